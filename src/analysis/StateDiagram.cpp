// SPDX-License-Identifier: MIT
#include "analysis/StateDiagram.h"

#include "analysis/ProgramChecker.h"
#include "files/Cp1250.h"
#include "files/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QLineF>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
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

// The diagram's texts, under one name for their translation.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(StateDiagram)
};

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

QString Transition(const TInstruction& I, QString (*Shown)(const QString&)) {
    return Shown(Cp1250::ToUnicode(I.ReadSymbol)) + QLatin1Char('/') +
           Shown(Cp1250::ToUnicode(I.WriteSymbol)) + QLatin1Char(',') +
           Shown(Cp1250::ToUnicode(I.Direction));
}

QString AsTyped(const QString& Text) {
    return Text;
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
        N.Shown = Shortened(Shown);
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
        Text.Text = Transition(I, &StateDiagram::Shortened);
        Text.Whole = Transition(I, &AsTyped);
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
               DotLabel({Nodes[I].Shown}) + "\"";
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

QString StateDiagram::Shortened(const QString& Text) {
    if (Text.size() <= DiagramStyle::LongestText)
        return Text;
    // A pair of surrogates is one character: it is kept whole or left out.
    qsizetype Keep = DiagramStyle::LongestText - 1;
    if (Text[Keep - 1].isHighSurrogate())
        --Keep;
    return Text.left(Keep) + QChar(0x2026);
}

namespace {

// The point of a cubic Bézier path nearest to P, sampled finely enough for a line of a
// few points' length to meet the drawn curve.
QPointF NearestOnPath(const QVector<QPointF>& Path, const QPointF& P) {
    QPointF Best = Path.isEmpty() ? P : Path[0];
    double BestDistance = QLineF(Best, P).length();
    for (int I = 0; I + 3 < Path.size(); I += 3) {
        for (int K = 1; K <= 16; ++K) {
            const double T = K / 16.0, U = 1 - T;
            const QPointF Q = U * U * U * Path[I] + 3 * U * U * T * Path[I + 1] +
                              3 * U * T * T * Path[I + 2] + T * T * T * Path[I + 3];
            const double D = QLineF(Q, P).length();
            if (D < BestDistance) {
                BestDistance = D;
                Best = Q;
            }
        }
    }
    return Best;
}

} // namespace

bool StateDiagram::FreeFor(const QRectF& Box, const Edge* Own) const {
    for (const Node& N : Nodes)
        if (Box.intersects(QRectF(N.Center.x() - N.Radius, N.Center.y() - N.Radius, 2 * N.Radius,
                                  2 * N.Radius)))
            return false;
    for (const Edge& E : Edges) {
        if (&E != Own && Box.intersects(E.LabelBox))
            return false;
        // The arrows themselves, by their points: an arrow through the box would cross
        // its text.
        for (const QPointF& P : E.Path)
            if (Box.contains(P))
                return false;
    }
    return true;
}

void StateDiagram::MoveLabel(Edge& E, const QPointF& By) {
    E.LabelBox.translate(By);
    for (Label& L : E.Labels)
        L.Center += By;
}

void StateDiagram::Layout() {
    QString Error;
    const DiagramDrawing* Drawing = DiagramLibrary::Get(&Error);
    if (!Drawing)
        throw std::runtime_error(Error.toStdString());
    Drawing->Layout(*this);
    // dot puts the labels of the arrows both ways between two states side by side between
    // the arrows; a reader could take either for either. A label between the two is
    // moved to the outer side of its own arrow, where nothing else is, and every such
    // label gets a line to its arrow.
    QHash<QPair<int, int>, int> Pairs;
    for (std::size_t I = 0; I < Edges.size(); ++I)
        Pairs.insert({Edges[I].From, Edges[I].To}, static_cast<int>(I));
    for (Edge& E : Edges) {
        E.Leader = QLineF();
        const int Other = Pairs.value({E.To, E.From}, -1);
        if (E.From == E.To || Other < 0 || E.Path.isEmpty() || E.LabelBox.isEmpty() ||
            Edges[static_cast<std::size_t>(Other)].Path.isEmpty())
            continue;
        const QPointF Centre = E.LabelBox.center();
        const QPointF Own = NearestOnPath(E.Path, Centre);
        const QPointF Theirs = NearestOnPath(Edges[static_cast<std::size_t>(Other)].Path, Own);
        const QPointF Away = Centre - Own, Across = Theirs - Own;
        const double Distance = QLineF(Own, Centre).length();
        if (Distance > 0 && QPointF::dotProduct(Away, Across) > 0) {
            const QPointF Unit = Away / Distance;
            const double Extent = std::abs(Unit.x()) * E.LabelBox.width() / 2 +
                                  std::abs(Unit.y()) * E.LabelBox.height() / 2;
            const QPointF Moved = Own - Unit * (Extent + 2);
            const QRectF Box = E.LabelBox.translated(Moved - Centre);
            if (FreeFor(Box, &E))
                MoveLabel(E, Moved - Centre);
        }
        const QPointF OnPath = NearestOnPath(E.Path, E.LabelBox.center());
        const QPointF OnBox(std::clamp(OnPath.x(), E.LabelBox.left(), E.LabelBox.right()),
                            std::clamp(OnPath.y(), E.LabelBox.top(), E.LabelBox.bottom()));
        E.Leader = QLineF(OnBox, OnPath);
    }
    // A label moved out past the picture's edge makes the picture larger.
    QRectF All = Bounds;
    for (const Edge& E : Edges)
        if (!E.LabelBox.isEmpty())
            All |= E.LabelBox.adjusted(-DiagramStyle::Margin, -DiagramStyle::Margin,
                                       DiagramStyle::Margin, DiagramStyle::Margin);
    if (All != Bounds) {
        const QPointF By(std::max(0.0, -All.left()), std::max(0.0, -All.top()));
        for (Node& N : Nodes)
            N.Center += By;
        for (Edge& E : Edges) {
            for (QPointF& P : E.Path)
                P += By;
            E.Tip += By;
            MoveLabel(E, By);
            E.Leader.translate(By);
        }
        for (QPointF& P : StartPath)
            P += By;
        StartTip += By;
        Bounds = QRectF(QPointF(0, 0), All.size());
    }
    m_laidOut = true;
}

QString StateDiagram::SvgElement(const DiagramMarks& Marks) const {
    using namespace DiagramStyle;
    QString S;
    const QString W = Num(Bounds.width()), H = Num(Bounds.height());
    S += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1pt\" height=\"%2pt\" "
                        "viewBox=\"0 0 %1 %2\" font-family=\"%3\">\n")
             .arg(W, H, QLatin1String(FontFamily));
    S += QStringLiteral("<title>%1</title>\n").arg(XmlText(Tr::tr("Diagram stavov")));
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
        if (E.Leader.length() > 0)
            S += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                                "stroke-width=\"%6\" stroke-dasharray=\"%7\"/>\n")
                     .arg(Num(E.Leader.x1()), Num(E.Leader.y1()), Num(E.Leader.x2()),
                          Num(E.Leader.y2()), QLatin1String(EdgeInk(E, Last)), Num(LeaderWidth),
                          QLatin1String(LeaderDashes));
        const double Step = LabelFontSize * LineSpacing;
        for (const Label& L : E.Labels) {
            // A shortened text keeps the whole one as its title (a browser's tooltip).
            const bool Short = L.Text != L.Whole;
            if (Short)
                S += QStringLiteral("<g><title>%1</title>\n").arg(XmlText(L.Whole));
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
            if (Short)
                S += QStringLiteral("</g>\n");
        }
        S += QStringLiteral("</g>\n");
    }
    for (std::size_t I = 0; I < Nodes.size(); ++I) {
        const Node& N = Nodes[I];
        const bool Current = static_cast<int>(I) == Marks.Node;
        const QString Fill = QLatin1String(Current ? CurrentFill : Paper);
        const double Width = Current ? StrongLineWidth : LineWidth;
        S += QStringLiteral("<g>\n");
        if (N.Shown != N.Name)
            S += QStringLiteral("<title>%1</title>\n").arg(XmlText(N.Name));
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
                      Num(StateFontSize), QLatin1String(Ink), XmlText(N.Shown));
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

namespace {

std::atomic<const DiagramDrawing*> Linked{nullptr};

// Where the library is installed, relative to the program's folder, and where the build
// puts it; the build defines both.
QStringList LibraryPlaces() {
    QStringList Places;
    const QString Program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString Folder =
        Program.isEmpty() ? QCoreApplication::applicationDirPath() : QFileInfo(Program).path();
#ifdef VENDAX_DIAGRAM_RELATIVE
    if (!Folder.isEmpty())
        Places << QDir(Folder).filePath(QStringLiteral(VENDAX_DIAGRAM_RELATIVE));
#endif
#ifdef VENDAX_DIAGRAM_BUILT
    Places << QStringLiteral(VENDAX_DIAGRAM_BUILT);
#endif
    return Places;
}

} // namespace

namespace DiagramLibrary {

void Use(const DiagramDrawing* Drawing) {
    Linked = Drawing;
}

const DiagramDrawing* Get(QString* Error) {
    if (const DiagramDrawing* D = Linked.load())
        return D;
    static std::mutex Loading;
    const std::lock_guard<std::mutex> Lock(Loading);
    static bool Tried = false;
    // Why the library could not be loaded, as the system says it; empty when none was found.
    static QString LoadError;
    if (!Tried) {
        Tried = true;
        for (const QString& Path : LibraryPlaces()) {
            if (!QFileInfo::exists(Path))
                continue;
            // Never unloaded: the layouts and pictures it made may outlive any one use.
            QLibrary Library(Path);
            using Entry = const DiagramDrawing* (*)();
            const auto Found = reinterpret_cast<Entry>(Library.resolve(VENDAX_DIAGRAM_ENTRY));
            if (!Found) {
                LoadError = Library.errorString();
                continue;
            }
            Linked = Found();
            // The library brings its own translation, which is only there from now on.
            if (QCoreApplication::instance() && Language::Current() != Language::Lang::Slovak)
                Language::Use(Language::Current());
            break;
        }
    }
    const DiagramDrawing* D = Linked.load();
    if (!D && Error)
        *Error = LoadError.isEmpty()
                     ? Tr::tr("knižnica na kreslenie diagramu sa nenašla")
                     : Tr::tr("knižnicu na kreslenie diagramu nemožno načítať: %1").arg(LoadError);
    return D;
}

} // namespace DiagramLibrary
