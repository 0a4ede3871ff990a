// SPDX-License-Identifier: MIT
#include "workbench/StateDiagram.h"

#include "workbench/Cp1250.h"
#include "workbench/ProgramChecker.h"

#include <QHash>
#include <QLineF>
#include <QSet>

#include <gvc.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
// Graphviz keeps its plug-in configuration, and its pango plug-in the fonts it has looked
// up, for the life of the process and never frees them; dot loses the virtual edges it
// made for turned-round edges (a few hundred bytes a layout). The leak checker of a
// sanitizer build is told so rather than failing every program that draws a diagram.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:gvconfig\n"
           "leak:libgvplugin_dot_layout.so\n"
           "leak:libgvc.so\n"
           "leak:libgvplugin_pango.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libfontconfig.so\n";
}
// The table of suppressions used would end every such program's standard error.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace {

// One Graphviz context for the whole process: creating one reads the plug-in
// configuration from disk, which would cost more than laying out a small program.
GVC_t* Context() {
    struct Holder {
        GVC_t* Gvc = nullptr;
        Holder() {
            // Graphviz reports a problem of a graph on standard error; the diagram is made
            // from our own DOT text, and a failed layout is reported by its result.
            agseterr(AGMAX);
            Gvc = gvContext();
        }
        ~Holder() {
            if (Gvc)
                gvFreeContext(Gvc);
        }
    };
    static Holder H;
    return H.Gvc;
}

// A text in Graphviz's label language inside a quoted DOT string. A backslash starts an
// escape in a label and a quote ends the string; every line ends with "\n" (centred), so
// that a text ending in a backslash never puts a backslash right before the closing
// quote, where the DOT reader would take the pair for an escaped quote.
QByteArray DotLabel(const QStringList& Lines) {
    QByteArray Out;
    for (const QString& Line : Lines) {
        for (const QChar C : Line) {
            if (C == QLatin1Char('\\'))
                Out += "\\\\";
            else if (C == QLatin1Char('"'))
                Out += "\\\"";
            else
                Out += QString(C).toUtf8();
        }
        Out += "\\n";
    }
    return Out;
}

QString Transition(const TInstruction& I) {
    return Cp1250::ToUnicode(I.ReadSymbol) + QLatin1Char('/') + Cp1250::ToUnicode(I.WriteSymbol) +
           QLatin1Char(',') + Cp1250::ToUnicode(I.Direction);
}

// Characters that XML does not allow anywhere, not even as references.
bool AllowedInXml(QChar C) {
    const char16_t U = C.unicode();
    if (U < 0x20)
        return U == 0x09 || U == 0x0A || U == 0x0D;
    return U != 0xFFFE && U != 0xFFFF;
}

QString XmlText(const QString& Text) {
    QString Out;
    Out.reserve(Text.size());
    for (const QChar C : Text) {
        if (C == QLatin1Char('&'))
            Out += QLatin1String("&amp;");
        else if (C == QLatin1Char('<'))
            Out += QLatin1String("&lt;");
        else if (C == QLatin1Char('>'))
            Out += QLatin1String("&gt;");
        else if (C == QLatin1Char('"'))
            Out += QLatin1String("&quot;");
        else if (!AllowedInXml(C))
            Out += QChar::ReplacementCharacter;
        else
            Out += C;
    }
    return Out;
}

QString Num(double V) {
    // Two decimals are finer than a screen pixel; "-0.00" would read oddly.
    if (std::fabs(V) < 0.005)
        V = 0;
    return QString::number(V, 'f', 2);
}

QString Point(const QPointF& P) {
    return Num(P.x()) + QLatin1Char(',') + Num(P.y());
}

QString PathData(const QVector<QPointF>& Path) {
    if (Path.isEmpty())
        return {};
    QString D = QLatin1String("M") + Point(Path[0]);
    for (int I = 1; I + 2 < Path.size(); I += 3)
        D += QLatin1String(" C") + Point(Path[I]) + QLatin1Char(' ') + Point(Path[I + 1]) +
             QLatin1Char(' ') + Point(Path[I + 2]);
    return D;
}

// The arrow head: a triangle from the end of the path to the tip.
QString ArrowPoints(const QPointF& From, const QPointF& Tip) {
    QLineF Axis(Tip, From);
    if (Axis.length() <= 0)
        return {};
    Axis.setLength(DiagramStyle::ArrowLength);
    const QLineF Normal = Axis.normalVector().unitVector();
    const QPointF Side = (Normal.p2() - Normal.p1()) * DiagramStyle::ArrowHalfWidth;
    return Point(Axis.p2() + Side) + QLatin1Char(' ') + Point(Tip) + QLatin1Char(' ') +
           Point(Axis.p2() - Side);
}

double Baseline(double CenterY, double FontSize) {
    return CenterY + 0.35 * FontSize;
}

} // namespace

StateDiagram StateDiagram::FromInstructions(const std::vector<TInstruction>& Lines,
                                            const std::string& Start) {
    StateDiagram D;
    QHash<QString, int> Index;
    std::vector<bool> HasLine;
    const auto NodeFor = [&](const std::string& Name) {
        const QString Shown = Cp1250::ToUnicode(Name);
        const auto It = Index.constFind(Shown);
        if (It != Index.constEnd())
            return *It;
        Node N;
        N.Name = Shown;
        D.Nodes.push_back(N);
        HasLine.push_back(false);
        const int I = static_cast<int>(D.Nodes.size()) - 1;
        Index.insert(Shown, I);
        return I;
    };

    // The start state first: dot then tends to put it at the left edge.
    if (!Start.empty()) {
        D.StartNode = NodeFor(Start);
        D.Nodes[static_cast<std::size_t>(D.StartNode)].Start = true;
    }
    QHash<QPair<int, int>, int> EdgeIndex;
    for (std::size_t L = 0; L < Lines.size(); ++L) {
        const TInstruction& I = Lines[L];
        const int From = I.StateId.empty() ? -1 : NodeFor(I.StateId);
        const int To = I.NextStateId.empty() ? -1 : NodeFor(I.NextStateId);
        if (From >= 0)
            HasLine[static_cast<std::size_t>(From)] = true;
        if (From < 0 || To < 0)
            continue;
        int E = EdgeIndex.value({From, To}, -1);
        if (E < 0) {
            Edge New;
            New.From = From;
            New.To = To;
            D.Edges.push_back(New);
            E = static_cast<int>(D.Edges.size()) - 1;
            EdgeIndex.insert({From, To}, E);
        }
        Label Text;
        Text.Line = static_cast<int>(L);
        Text.Text = Transition(I);
        Text.BreakPoint = I.IsBreakPoint;
        Edge& Into = D.Edges[static_cast<std::size_t>(E)];
        Into.Labels.push_back(Text);
        Into.BreakPoint = Into.BreakPoint || I.IsBreakPoint;
    }
    for (std::size_t N = 0; N < D.Nodes.size(); ++N)
        D.Nodes[N].Halting = !HasLine[N];
    return D;
}

StateDiagram StateDiagram::FromLines(const QByteArrayList& Lines, const std::string& Start) {
    std::vector<TInstruction> Parsed;
    Parsed.reserve(static_cast<std::size_t>(Lines.size()));
    for (const QByteArray& L : Lines)
        Parsed.push_back(TTuringMachine::ParseInstruction(L.toStdString()));
    StateDiagram D = FromInstructions(Parsed, Start);
    QSet<int> Dead;
    for (const CheckFinding& F : CheckProgram(Lines, Start))
        if (F.What == CheckFinding::Kind::Shadowed || F.What == CheckFinding::Kind::Unreachable)
            Dead.insert(F.Line - 1);
    for (Edge& E : D.Edges) {
        E.Dead = !E.Labels.empty();
        for (Label& L : E.Labels) {
            L.Dead = Dead.contains(L.Line);
            E.Dead = E.Dead && L.Dead;
        }
    }
    return D;
}

QByteArray StateDiagram::Dot() const {
    using namespace DiagramStyle;
    QByteArray Out = "digraph vendax {\n";
    Out += "  graph [rankdir=LR, pad=0.05];\n";
    Out += QByteArray("  node [shape=circle, margin=0.04, fontname=\"") + FontFamily +
           "\", fontsize=" + QByteArray::number(StateFontSize) + "];\n";
    Out += QByteArray("  edge [fontname=\"") + FontFamily +
           "\", fontsize=" + QByteArray::number(LabelFontSize) + "];\n";
    if (StartNode >= 0) {
        Out += "  start [shape=point, style=invis, width=0.05, label=\"\"];\n";
        Out += "  start -> n" + QByteArray::number(StartNode) + " [id=\"s\"];\n";
    }
    for (std::size_t I = 0; I < Nodes.size(); ++I) {
        Out += "  n" + QByteArray::number(static_cast<qulonglong>(I)) + " [label=\"" +
               DotLabel({Nodes[I].Name}) + "\"";
        if (Nodes[I].Halting)
            Out += ", shape=doublecircle";
        Out += "];\n";
    }
    for (std::size_t I = 0; I < Edges.size(); ++I) {
        const Edge& E = Edges[I];
        QStringList Texts;
        for (const Label& L : E.Labels)
            Texts << L.Text;
        Out += "  n" + QByteArray::number(E.From) + " -> n" + QByteArray::number(E.To) +
               " [id=\"e" + QByteArray::number(static_cast<qulonglong>(I)) + "\", label=\"" +
               DotLabel(Texts) + "\"";
        if (E.BreakPoint)
            Out += QByteArray(", color=\"") + BreakPointInk + "\", fontcolor=\"" + BreakPointInk +
                   "\"";
        else if (E.Dead)
            Out += QByteArray(", color=\"") + DeadInk + "\", fontcolor=\"" + DeadInk + "\"";
        if (E.Dead)
            Out += ", style=dashed";
        Out += "];\n";
    }
    Out += "}\n";
    return Out;
}

void StateDiagram::Layout() {
    // Graphviz keeps global state: one layout at a time, whichever thread asks.
    static std::mutex Busy;
    const std::lock_guard<std::mutex> Lock(Busy);
    GVC_t* Gvc = Context();
    if (!Gvc)
        throw std::runtime_error("Graphviz context");
    const QByteArray Text = Dot();
    std::unique_ptr<Agraph_t, int (*)(Agraph_t*)> G(agmemread(Text.constData()), agclose);
    if (!G)
        throw std::runtime_error("Graphviz could not read the diagram");
    if (gvLayout(Gvc, G.get(), "dot") != 0)
        throw std::runtime_error("Graphviz has no dot layout");

    const boxf Box = GD_bb(G.get());
    const auto Map = [&](pointf P) {
        return QPointF(P.x - Box.LL.x + DiagramStyle::Margin,
                       Box.UR.y - P.y + DiagramStyle::Margin);
    };
    Bounds = QRectF(0, 0, Box.UR.x - Box.LL.x + 2 * DiagramStyle::Margin,
                    Box.UR.y - Box.LL.y + 2 * DiagramStyle::Margin);

    const auto EdgePath = [&](Agedge_t* E, QVector<QPointF>& Path, QPointF& Tip) {
        Path.clear();
        const splines* Spl = ED_spl(E);
        if (!Spl || Spl->size < 1)
            return;
        const bezier& Bz = Spl->list[0];
        for (int P = 0; P < Bz.size; ++P)
            Path << Map(Bz.list[P]);
        Tip = Bz.eflag ? Map(Bz.ep) : Path.last();
    };

    for (Agnode_t* N = agfstnode(G.get()); N; N = agnxtnode(G.get(), N)) {
        const QByteArray Name = agnameof(N);
        if (Name.startsWith('n')) {
            const int I = Name.mid(1).toInt();
            Node& Into = Nodes[static_cast<std::size_t>(I)];
            Into.Center = Map(ND_coord(N));
            Into.Radius = ND_width(N) * 72.0 / 2;
        }
        for (Agedge_t* E = agfstout(G.get(), N); E; E = agnxtout(G.get(), E)) {
            const QByteArray Id = agget(E, const_cast<char*>("id"));
            if (Id == "s") {
                EdgePath(E, StartPath, StartTip);
                continue;
            }
            Edge& Into = Edges[static_cast<std::size_t>(Id.mid(1).toInt())];
            EdgePath(E, Into.Path, Into.Tip);
            const textlabel_t* L = ED_label(E);
            if (!L)
                continue;
            const QPointF C = Map(L->pos);
            Into.LabelBox =
                QRectF(C.x() - L->dimen.x / 2, C.y() - L->dimen.y / 2, L->dimen.x, L->dimen.y);
            // Graphviz stacks the lines from the middle of the label.
            const double Step = DiagramStyle::LabelFontSize * DiagramStyle::LineSpacing;
            const double Top = C.y() - Step * static_cast<double>(Into.Labels.size()) / 2;
            for (std::size_t K = 0; K < Into.Labels.size(); ++K)
                Into.Labels[K].Center = QPointF(C.x(), Top + Step * (static_cast<double>(K) + 0.5));
        }
    }
    gvFreeLayout(Gvc, G.get());
    m_laidOut = true;
}

QString StateDiagram::SvgElement(const DiagramMarks& Marks) const {
    using namespace DiagramStyle;
    QString S;
    const QString W = Num(Bounds.width()), H = Num(Bounds.height());
    S += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1pt\" height=\"%2pt\" "
                        "viewBox=\"0 0 %1 %2\" font-family=\"%3\">\n")
             .arg(W, H, QLatin1String(FontFamily));
    S += QStringLiteral("<title>Diagram stavov</title>\n");
    S += QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"%3\"/>\n")
             .arg(W, H, QLatin1String(Paper));

    const auto Arrow = [&](const QVector<QPointF>& Path, const QPointF& Tip, const QString& Ink,
                           double Width, bool Dashed = false) {
        if (Path.isEmpty())
            return;
        S +=
            QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\"%4/>\n")
                .arg(PathData(Path), Ink, Num(Width),
                     Dashed
                         ? QStringLiteral(" stroke-dasharray=\"%1\"").arg(QLatin1String(DeadDashes))
                         : QString());
        const QString Head = ArrowPoints(Path.last(), Tip);
        if (!Head.isEmpty())
            S += QStringLiteral("<polygon points=\"%1\" fill=\"%2\" stroke=\"%2\" "
                                "stroke-width=\"%3\"/>\n")
                     .arg(Head, Ink, Num(Width));
    };

    if (StartNode >= 0)
        Arrow(StartPath, StartTip, QLatin1String(Ink), LineWidth);
    for (std::size_t I = 0; I < Edges.size(); ++I) {
        const Edge& E = Edges[I];
        const bool Last = static_cast<int>(I) == Marks.LastEdge;
        bool Selected = false;
        for (const Label& L : E.Labels)
            Selected = Selected || L.Line == Marks.SelectedLine;
        S += QStringLiteral("<g>\n");
        Arrow(E.Path, E.Tip, QLatin1String(EdgeInk(E, Last)),
              Last || Selected ? StrongLineWidth : LineWidth, E.Dead && !Last);
        const double Step = LabelFontSize * LineSpacing;
        for (const Label& L : E.Labels) {
            if (L.Line == Marks.SelectedLine)
                S += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                    "fill=\"%5\"/>\n")
                         .arg(Num(E.LabelBox.left()), Num(L.Center.y() - Step / 2),
                              Num(E.LabelBox.width()), Num(Step), QLatin1String(SelectedFill));
            S += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" font-size=\"%3\" "
                                "fill=\"%4\">%5</text>\n")
                     .arg(Num(L.Center.x()), Num(Baseline(L.Center.y(), LabelFontSize)),
                          Num(LabelFontSize),
                          QLatin1String(LabelInk(
                              L, Last && (Marks.LastLine < 0 || L.Line == Marks.LastLine))),
                          XmlText(L.Text));
        }
        S += QStringLiteral("</g>\n");
    }
    for (std::size_t I = 0; I < Nodes.size(); ++I) {
        const Node& N = Nodes[I];
        const bool Current = static_cast<int>(I) == Marks.Node;
        const QString Fill = QLatin1String(Current ? CurrentFill : Paper);
        const double Width = Current ? StrongLineWidth : LineWidth;
        S += QStringLiteral("<g>\n");
        S += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\" stroke=\"%5\" "
                            "stroke-width=\"%6\"/>\n")
                 .arg(Num(N.Center.x()), Num(N.Center.y()), Num(N.Radius), Fill, QLatin1String(Ink),
                      Num(Width));
        if (N.Halting)
            S += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"none\" stroke=\"%4\" "
                                "stroke-width=\"%5\"/>\n")
                     .arg(Num(N.Center.x()), Num(N.Center.y()), Num(N.Radius - RingGap),
                          QLatin1String(Ink), Num(Width));
        S += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\" font-size=\"%3\" "
                            "fill=\"%4\">%5</text>\n")
                 .arg(Num(N.Center.x()), Num(Baseline(N.Center.y(), StateFontSize)),
                      Num(StateFontSize), QLatin1String(Ink), XmlText(N.Name));
        S += QStringLiteral("</g>\n");
    }
    S += QStringLiteral("</svg>\n");
    return S;
}

QByteArray StateDiagram::Svg(const DiagramMarks& Marks) const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n" +
           SvgElement(Marks).toUtf8();
}

const char* StateDiagram::EdgeInk(const Edge& E, bool LastStep) {
    using namespace DiagramStyle;
    return LastStep ? LastStepInk : E.BreakPoint ? BreakPointInk : E.Dead ? DeadInk : Ink;
}

const char* StateDiagram::LabelInk(const Label& L, bool LastStep) {
    using namespace DiagramStyle;
    // A breakpoint stays red on the taken edge: it is why the run stopped there.
    return L.BreakPoint ? BreakPointInk : LastStep ? LastStepInk : L.Dead ? DeadInk : Ink;
}

int StateDiagram::NodeOf(const QString& Name) const {
    for (std::size_t I = 0; I < Nodes.size(); ++I)
        if (Nodes[I].Name == Name)
            return static_cast<int>(I);
    return -1;
}

int StateDiagram::EdgeOfLine(int Line) const {
    for (std::size_t I = 0; I < Edges.size(); ++I)
        for (const Label& L : Edges[I].Labels)
            if (L.Line == Line)
                return static_cast<int>(I);
    return -1;
}

int StateDiagram::LineOf(const std::vector<TInstruction>& Lines, const TInstruction& Instr) {
    // Only the first line of a state and a symbol ever runs.
    QSet<QPair<std::string, std::string>> Seen;
    int ByFields = -1;
    for (std::size_t I = 0; I < Lines.size(); ++I) {
        const TInstruction& L = Lines[I];
        if (L.StateId.empty() || Seen.contains({L.StateId, L.ReadSymbol}))
            continue;
        Seen.insert({L.StateId, L.ReadSymbol});
        const bool SameMove = L.ReadSymbol == Instr.ReadSymbol &&
                              L.WriteSymbol == Instr.WriteSymbol &&
                              L.NextStateId == Instr.NextStateId && L.Direction == Instr.Direction;
        if (SameMove && L.StateId == Instr.StateId)
            return static_cast<int>(I);
        // The machine overwrites the state of its last instruction when it halts; the rest
        // of the record still tells which line it was.
        if (SameMove && ByFields < 0)
            ByFields = static_cast<int>(I);
    }
    return ByFields;
}
