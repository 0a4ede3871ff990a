// SPDX-License-Identifier: MIT
#pragma once

#include "kernel/TuringMachine.h"

class QCoreApplication;

#include <QByteArray>
#include <QByteArrayList>
#include <QLineF>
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
// A state name or a symbol longer than this many characters is shortened with "…" in the
// picture (the whole text stays in its title): one long name would otherwise make the whole
// diagram as wide as it is.
inline constexpr int LongestText = 16;
// The thin line that joins a label to its arrow where two states have arrows both ways.
inline constexpr const char* LeaderDashes = "1,2";
inline constexpr double LeaderWidth = 0.6;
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
        QString Shown; // Name as the picture shows it, shortened when long
        bool Start = false;
        // No line starts from it: the machine stops there.
        bool Halting = false;
        // Geometry, y downwards, margins included.
        QPointF Center;
        double Radius = 0;
    };
    struct Label {
        int Line = -1; // index in the instruction list
        QString Text;  // READ/WRITE,DIR, long symbols shortened
        QString Whole; // READ/WRITE,DIR as typed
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
        // Set when the two states also have the arrow the other way: a line from the label
        // to the middle of its own arrow, so that neither label is read for the other.
        QLineF Leader;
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
    // Places everything with Graphviz's dot, through the drawing library (DiagramLibrary).
    // Throws std::runtime_error when the library or Graphviz cannot lay the graph out. May
    // run on any thread; layouts take turns. A graph whose layered drawing would take dot
    // seconds or minutes (long arrows back across many states) gets a cheaper one instead,
    // so every program within the machine's limits is laid out in a fraction of a second.
    void Layout();
    bool IsLaidOut() const { return m_laidOut; }
    // The layout was the cheaper one: straight arrows, less untangled.
    bool Simplified = false;

    // Text as the picture shows it: at most DiagramStyle::LongestText characters.
    static QString Shortened(const QString& Text);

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
    // Box lies inside the picture and clear of every state, every other label and the
    // arrows' points.
    bool FreeFor(const QRectF& Box, const Edge* Own) const;
    static void MoveLabel(Edge& E, const QPointF& By);

    bool m_laidOut = false;
};

// What the drawing library gives: the layout by Graphviz and the PNG drawn with Qt Gui and
// Qt Svg. Those libraries take longer to load than most commands take to run, so only the
// programs that draw load them: the window links the library in, the command line loads it
// as a plug-in when a command draws.
struct DiagramDrawing {
    // Fills in the geometry of Diagram; throws std::runtime_error.
    void (*Layout)(StateDiagram& Diagram);
    // The picture as PNG bytes, or empty with the reason in Error (Slovak, for the user).
    // Needs a QGuiApplication.
    QByteArray (*Png)(const StateDiagram& Diagram, const DiagramMarks& Marks, QString* Error);
    // A QGuiApplication, for a command line that draws a PNG.
    QCoreApplication* (*MakeApplication)(int& Argc, char** Argv);
};

namespace DiagramLibrary {
// For a program that links the drawing library in.
void Use(const DiagramDrawing* Linked);
// The library linked in or, the first time it is asked for, loaded from beside the program
// (installed, or in the build tree); nullptr when it cannot be found, Error says why.
const DiagramDrawing* Get(QString* Error = nullptr);
} // namespace DiagramLibrary

// The drawing library's entry point, looked up by name when it is loaded as a plug-in.
#define VENDAX_DIAGRAM_ENTRY "vendax_diagram_drawing"
