// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/TuringMachine.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// The whole run at a glance: one row of cells per step, each symbol a colour, the head
// marked on top and the state as a strip at the left. A run longer than MaxRows rows is
// drawn several steps to a row, a power of two that doubles as the run grows, so that a
// run of any length takes the memory of MaxRows rows. Such a row shows the tape after the
// last of its steps and marks every cell the head stood on in them.
//
// The command line, the window and the page draw the same picture from this model; it
// writes PNG and SVG itself, so that the command line needs no graphics library to run.
class RunPicture {
public:
    static constexpr int DefaultMaxRows = 2000;
    // Blank cells shown on each side of the part of the tape the run used.
    static constexpr int Margin = 2;

    explicit RunPicture(int MaxRows = DefaultMaxRows);

    // Starts the picture anew at the configuration before the first step.
    void Start(const TBand& Band, int32_t Head, const std::string& State);
    // One step more: the tape, the head and the state after it.
    void AddStep(const TBand& Band, int32_t Head, const std::string& State);

    struct Row {
        int64_t Step = 0; // the last step the row shows (0: the start)
        int32_t Head = 0;
        int32_t HeadMin = 0, HeadMax = 0; // where the head stood in the row's steps
        uint16_t State = 0;
        std::array<uint16_t, BandLength> Cells; // symbol numbers
    };

    // Pictures a machine's run on the fast path (Run with no event wired): made before Run,
    // it watches; Finish after Run adds the end, and the picture may be read only then. The
    // machine must outlive it.
    class Recorder : public TRunObserver {
    public:
        Recorder(RunPicture& Picture, TTuringMachine& Machine);
        ~Recorder() override;
        Recorder(const Recorder&) = delete;
        Recorder& operator=(const Recorder&) = delete;
        int64_t Started() override;
        int64_t Reached(const Stretch& Now) override;
        void Finish();

    private:
        void Convert(Row& R);
        RunPicture& m_picture;
        TTuringMachine& m_machine;
        std::array<uint16_t, BandLength> m_startSymbols{};
        std::vector<int32_t> m_columnSymbols;
        int64_t m_startCount = 0;
        bool m_started = false;
        bool m_pendingEnd = false;
        Stretch m_end;
        std::array<uint16_t, BandLength> m_endTape{};
    };

    bool Empty() const { return m_rows.empty(); }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    const Row& RowAt(int I) const { return m_rows[static_cast<std::size_t>(I)]; }
    // Steps pictured, and how many share a row (the first row is the start alone).
    int64_t Steps() const { return m_rows.empty() ? 0 : m_rows.back().Step; }
    int64_t StepsPerRow() const { return m_perRow; }
    // The row that shows Step.
    int RowOfStep(int64_t Step) const;

    // Going back in a run: the picture of its first Steps steps, as drawing those steps
    // anew would make it. CutTo keeps the rows up to the last whole row within Steps and
    // returns the steps they show; the caller adds the rest again. It may be used only when
    // CanCutTo says the rows would keep their size; otherwise the picture is drawn anew.
    bool CanCutTo(int64_t Steps) const;
    int64_t CutTo(int64_t Steps);

    const std::vector<std::string>& Symbols() const { return m_symbols; }
    const std::vector<std::string>& States() const { return m_states; }
    // Colours as 0xRRGGBB: "0" white, "1" black, every other symbol and every state one of
    // a fixed palette in the order they first appear, then colours of their own.
    uint32_t SymbolColour(int Symbol) const;
    uint32_t StateColour(int State) const;
    static constexpr uint32_t HeadColour = 0xD7191C;
    // A colour of the picture in words, for a screen reader: "biela", "oranžová".
    static QString ColourName(uint32_t Colour);

    // The columns shown: the cells the run used, with the margin, within the tape.
    int FirstColumn() const;
    int LastColumn() const;
    int ColumnCount() const { return LastColumn() - FirstColumn() + 1; }

    // "Obraz behu NAME: 37 krokov", and for a sampled run how many steps a row holds.
    QString Title(const QString& Name) const;

    // The picture as pixels: a palette and one palette number per pixel, row by row.
    struct Raster {
        int Width = 0, Height = 0;
        std::vector<uint32_t> Palette;
        std::vector<uint16_t> Pixels;
    };
    struct Geometry {
        int CellWidth = 1, RowHeight = 1;
        int StripWidth() const;
        int Gap() const { return 1; }
        int Left() const { return StripWidth() + Gap(); } // where column FirstColumn begins
    };
    // What a file gets: cells up to 16 pixels, smaller for a wide or long picture.
    Geometry FileGeometry() const;
    Raster Render(const Geometry& G) const;

    // PNG and SVG files, and the SVG as an element of the HTML page (Windows-1250, CR LF).
    QByteArray Png(const QString& Title) const;
    QByteArray Svg(const QString& Title) const;
    QByteArray PageElement(const QString& Title) const;

    // A PNG of any raster, with the title as its text; written with Qt Core alone.
    static QByteArray EncodePng(const Raster& R, const QString& Title);

private:
    uint16_t SymbolOf(const std::string& Text);
    uint16_t StateOf(const std::string& Text);
    void Append(Row&& R);
    static uint32_t PaletteColour(int Index);
    QByteArray SvgBody(const QString& Title, bool ForPage) const;

    int m_maxRows;
    int64_t m_perRow = 1;
    std::vector<Row> m_rows;
    std::vector<std::string> m_symbols, m_states;
    // The step each symbol and state first came in, and the step being added now.
    std::vector<int64_t> m_symbolSince, m_stateSince;
    int64_t m_adding = 0;
    // Texts of up to one byte are found by length and byte, longer ones by hashing.
    std::array<int32_t, 257> m_shortSymbols{}, m_shortStates{};
    std::unordered_map<std::string, uint16_t> m_longSymbols, m_longStates;
    // The cells the rows use: their heads and every symbol but "0" and the empty one.
    void FindUsedRange() const;
    mutable bool m_rangeStale = true;
    mutable int32_t m_usedMin = INT32_MAX, m_usedMax = INT32_MIN;
};
