// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/TuringMachine.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <string>
#include <vector>

// How the diagram looks, shared by the SVG writer and the window's scene so that the
// picture in a file and the one on the screen are the same. Sizes are in points, the
// unit Graphviz lays out in.
namespace DiagramStyle {
inline constexpr const char* FontFamily = "DejaVu Sans";
inline constexpr double StateFontSize = 12;
inline constexpr double LabelFontSize = 10;
// Graphviz stacks the lines of a label this far apart, in font sizes.
inline constexpr double LineSpacing = 1.2;
// The gap between the two rings of a halting state.
inline constexpr double RingGap = 4;
inline constexpr double ArrowLength = 10;
inline constexpr double ArrowHalfWidth = 3.5;
inline constexpr double Margin = 4;
inline constexpr double LineWidth = 1;
inline constexpr double StrongLineWidth = 2.5;
inline constexpr const char* Ink = "#000000";
inline constexpr const char* Paper = "#ffffff";
inline constexpr const char* BreakPointInk = "#d00000";
// The current state is filled like the head's cell in the exported trace.
inline constexpr const char* CurrentFill = "#ffff66";
inline constexpr const char* LastStepInk = "#1565c0";
inline constexpr const char* SelectedFill = "#cce4f7";
// Lines that never run (shadowed by an earlier line, or from a state never reached).
inline constexpr const char* DeadInk = "#9a9a9a";
inline constexpr const char* DeadDashes = "4,3";
} // namespace DiagramStyle

// What the window marks on top of the plain diagram; -1 marks nothing.
struct DiagramMarks {
    int Node = -1;         // the current state
    int LastEdge = -1;     // the edge the last step took
    int LastLine = -1;     // and its line: of a shared edge's label, only it is coloured
    int SelectedLine = -1; // the list's selected line
};

// The machine's program as a state diagram: a circle for every state named in the list,
// one arrow for every pair of states that lines lead between, labelled with those lines as
// READ/WRITE,DIR in list order. The layout comes from Graphviz's dot, left to right; the
// window, the SVG and the page all draw the same geometry.
class StateDiagram {
public:
    struct Node {
        QString Name;
        bool Start = false;
        // No line starts from it: the machine stops there.
        bool Halting = false;
        // Geometry, y downwards, margins included.
        QPointF Center;
        double Radius = 0;
    };
    struct Label {
        int Line = -1; // index in the instruction list
        QString Text;  // READ/WRITE,DIR
        bool BreakPoint = false;
        bool Dead = false; // the checker finds that it never runs
        QPointF Center;    // centre of this text line
    };
    struct Edge {
        int From = -1, To = -1; // node indices
        std::vector<Label> Labels;
        bool BreakPoint = false; // any of its lines carries the mark
        bool Dead = false;       // none of its lines ever runs
        // A cubic Bézier path: the start point, then three points per segment. The arrow
        // head goes from the last point to Tip.
        QVector<QPointF> Path;
        QPointF Tip;
        QRectF LabelBox;
    };

    // Lines as the machine reads them; Start is the start state as typed (Windows-1250).
    // States named by empty fields are left out, and so are the lines that need one.
    static StateDiagram FromInstructions(const std::vector<TInstruction>& Lines,
                                         const std::string& Start);
    // The list's lines as stored (Windows-1250), with the lines the program checker finds
    // shadowed or unreachable marked dead.
    static StateDiagram FromLines(const QByteArrayList& Lines, const std::string& Start);

    std::vector<Node> Nodes;
    std::vector<Edge> Edges;
    int StartNode = -1;
    // The arrow from nowhere into the start state, laid out like an edge.
    QVector<QPointF> StartPath;
    QPointF StartTip;
    QRectF Bounds; // the whole picture, from (0, 0)

    // The graph in Graphviz's language, UTF-8: what Layout hands to dot, and what the
    // command line writes for a .dot file.
    QByteArray Dot() const;
    // Places everything with dot. Throws std::runtime_error when Graphviz cannot lay the
    // graph out (its plug-ins are missing). May run on any thread; layouts take turns.
    void Layout();
    bool IsLaidOut() const { return m_laidOut; }

    // A standalone SVG file, UTF-8: every state name and label line is a text element.
    QByteArray Svg(const DiagramMarks& Marks = DiagramMarks()) const;
    // The same picture as one <svg> element, for a page that has its own encoding.
    QString SvgElement(const DiagramMarks& Marks = DiagramMarks()) const;

    // The colours of an edge and of one of its label lines; LastStep: the last step took it.
    // Dead edges are drawn dashed unless the last step took them.
    static const char* EdgeInk(const Edge& E, bool LastStep);
    static const char* LabelInk(const Label& L, bool LastStep);

    int NodeOf(const QString& Name) const;
    // The edge that carries a list line, or -1 when the line has none.
    int EdgeOfLine(int Line) const;
    // The line the machine ran for Instr, its last instruction: among the lines that can
    // run (the first for a state and a symbol), the one with Instr's fields; when the state
    // does not match (the machine writes "nil" there when it halts), the first that matches
    // in the other four fields. -1 for none.
    static int LineOf(const std::vector<TInstruction>& Lines, const TInstruction& Instr);

private:
    bool m_laidOut = false;
};
