// SPDX-License-Identifier: MIT
#include "gui/FormDiagram.h"

#include "diagram/DiagramImage.h"
#include "files/AppInfo.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "gui/PictureAccessible.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainterPathStroker>
#include <QPointer>
#include <QScrollBar>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Which list line an item stands for: a label line its own, an edge its first line.
constexpr int LineKey = 0;
// A redraw waits this long after the last change, so typing in the editor or a pasted
// program costs one layout.
constexpr int RelayoutDelayMs = 150;
constexpr double MinScale = 0.05;
constexpr double MaxScale = 8;
// Fitting a small program to a large window would blow its text up past the list's;
// it is shown at its own size instead (times the size the window's text is shown at).
constexpr double MaxFitScale = 1;
// The mark of the part the keys reached: a dark blue frame on the white paper (over 10:1),
// drawn around the part so that it covers none of its text.
constexpr const char* FocusInk = "#1f3a93";
constexpr double FocusWidth = 2;
constexpr double FocusGap = 4;

// The window draws with the drawing library linked in; the command line loads it.
const bool LibraryLinked = (DiagramLibrary::Use(DiagramImage::Drawing()), true);

QColor Colour(const char* Name) {
    return QColor(QLatin1String(Name));
}

QFont DiagramFont(double Size) {
    QFont F(QString::fromLatin1(DiagramStyle::FontFamily));
    F.setPixelSize(static_cast<int>(Size));
    return F;
}

// An edge is a thin line; a click a few pixels beside it still means it.
class EdgePathItem : public QGraphicsPathItem {
public:
    using QGraphicsPathItem::QGraphicsPathItem;
    QPainterPath shape() const override {
        QPainterPathStroker Stroker;
        Stroker.setWidth(8);
        return Stroker.createStroke(path());
    }
};

QPainterPath BezierPath(const QVector<QPointF>& Points) {
    QPainterPath P;
    if (Points.isEmpty())
        return P;
    P.moveTo(Points[0]);
    for (int I = 1; I + 2 < Points.size(); I += 3)
        P.cubicTo(Points[I], Points[I + 1], Points[I + 2]);
    return P;
}

QPolygonF ArrowHead(const QPointF& From, const QPointF& Tip) {
    QLineF Axis(Tip, From);
    if (Axis.length() <= 0)
        return {};
    Axis.setLength(DiagramStyle::ArrowLength);
    const QLineF Normal = Axis.normalVector().unitVector();
    const QPointF Side = (Normal.p2() - Normal.p1()) * DiagramStyle::ArrowHalfWidth;
    return QPolygonF({Axis.p2() + Side, Tip, Axis.p2() - Side});
}

// A text centred on a point, its baseline where the SVG puts it.
QGraphicsSimpleTextItem* CentredText(QGraphicsScene* Scene, const QString& Text,
                                     const QPointF& Centre, double Size) {
    auto* Item = Scene->addSimpleText(Text, DiagramFont(Size));
    const QFontMetricsF M(Item->font());
    const double Baseline = Centre.y() + 0.35 * Size;
    Item->setPos(Centre.x() - M.horizontalAdvance(Text) / 2, Baseline - M.ascent());
    return Item;
}

// A field of an instruction as a screen reader says it; Empty for an empty one.
QString Spoken(const std::string& Field, const QString& Empty) {
    return Field.empty() ? Empty : Cp1250::ToUnicode(Field);
}

} // namespace

// The view: Ctrl+wheel zooms, a click on an edge or a label line picks its line. The arrow
// keys walk through the states and arrows, Enter selects the line of the one reached; Tab
// comes in and goes on to the next control as everywhere.
class DiagramView : public QGraphicsView, public PictureItems {
public:
    DiagramView(QGraphicsScene* Scene, TfrmDiagram* Form) : QGraphicsView(Scene), m_form(Form) {}

    // The window is going: the view, closed after it, asks it nothing more.
    void Detach() { m_form = nullptr; }

    int ItemCount() const override { return m_form ? m_form->ItemCount() : 0; }
    QString ItemName(int Item) const override {
        return m_form ? m_form->ItemName(Item) : QString();
    }
    QRect ItemRect(int Item) const override {
        if (!m_form)
            return {};
        const QRect InViewport = mapFromScene(m_form->ItemSceneRect(Item)).boundingRect();
        return InViewport.translated(viewport()->pos());
    }
    int CurrentItem() const override { return m_form ? m_form->CurrentItem() : -1; }
    void SetCurrentItem(int Item) override {
        if (m_form)
            m_form->SetCurrentItem(Item);
    }
    void ActivateItem(int Item) override {
        if (m_form)
            m_form->ActivateItem(Item);
    }
    int Generation() const override { return m_form ? m_form->ItemGeneration() : -1; }

protected:
    void keyPressEvent(QKeyEvent* Event) override {
        const int Count = ItemCount();
        const bool Plain = !(Event->modifiers() & ~Qt::KeypadModifier);
        if (Count == 0 || !Plain) {
            QGraphicsView::keyPressEvent(Event);
            return;
        }
        const int Now = CurrentItem();
        int Next = Now;
        switch (Event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            Next = Now < 0 ? Count - 1 : std::max(0, Now - 1);
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            Next = Now < 0 ? 0 : std::min(Count - 1, Now + 1);
            break;
        case Qt::Key_Home:
            Next = 0;
            break;
        case Qt::Key_End:
            Next = Count - 1;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (Now >= 0)
                ActivateItem(Now);
            Event->accept();
            return;
        default:
            QGraphicsView::keyPressEvent(Event);
            return;
        }
        Event->accept();
        if (Next != Now)
            SetCurrentItem(Next);
    }
    void focusInEvent(QFocusEvent* Event) override {
        QGraphicsView::focusInEvent(Event);
        if (m_form)
            m_form->ViewFocusChanged(true);
    }
    void focusOutEvent(QFocusEvent* Event) override {
        QGraphicsView::focusOutEvent(Event);
        if (m_form)
            m_form->ViewFocusChanged(false);
    }
    void wheelEvent(QWheelEvent* Event) override {
        if (Event->modifiers() & Qt::ControlModifier) {
            const double Steps = Event->angleDelta().y() / 120.0;
            if (Steps != 0)
                m_form->Zoom(std::pow(1.15, Steps));
            Event->accept();
            return;
        }
        QGraphicsView::wheelEvent(Event);
    }
    void mousePressEvent(QMouseEvent* Event) override {
        const int Line = LineAt(Event->position().toPoint());
        if (Event->button() == Qt::LeftButton && Line >= 0) {
            m_form->LineClicked(Line, false);
            Event->accept();
            return;
        }
        QGraphicsView::mousePressEvent(Event);
    }
    void mouseDoubleClickEvent(QMouseEvent* Event) override {
        const int Line = LineAt(Event->position().toPoint());
        if (Event->button() == Qt::LeftButton && Line >= 0) {
            m_form->LineClicked(Line, true);
            Event->accept();
            return;
        }
        QGraphicsView::mouseDoubleClickEvent(Event);
    }

private:
    int LineAt(const QPoint& P) const {
        for (QGraphicsItem* Item : items(P)) {
            const QVariant Line = Item->data(LineKey);
            if (Line.isValid())
                return Line.toInt();
        }
        return -1;
    }

    TfrmDiagram* m_form;
};

TfrmDiagram::TfrmDiagram(Workbench& Bench, QWidget* Parent)
    : SideWindow(Parent), m_words{tr("stav %1"),
                                  tr(", počiatočný"),
                                  tr(", koncový"),
                                  tr(", aktuálny"),
                                  tr("číta %1, píše %2, %3"),
                                  tr(" (nikdy sa nevykoná)"),
                                  tr("z %1 do %2: %3"),
                                  tr("prázdny")},
      m_bench(Bench) {
    setObjectName(QStringLiteral("frmDiagram"));
    setWindowTitle(tr("Diagram stavov"));
    setAccessibleName(windowTitle());
    resize(720, 420);

    m_scene = new QGraphicsScene(this);
    m_scene->setBackgroundBrush(Colour(DiagramStyle::Paper));
    m_view = new DiagramView(m_scene, this);
    m_view->setObjectName(QStringLiteral("viewDiagram"));
    PictureAccessible::Install(m_view);
    m_view->setAccessibleName(tr("Diagram stavov programu"));
    m_view->setAccessibleDescription(
        tr("Kruhy sú stavy, šípky inštrukcie. Kliknutie na šípku vyberie jej "
           "inštrukciu v zozname, dvojklik ju otvorí na úpravu."));
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_view->setFocusPolicy(Qt::StrongFocus);
    // The context menu is the window's own, also for the keyboard's menu key.
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addWidget(m_view);

    AddPictureActions(true);

    m_relayout.setSingleShot(true);
    m_relayout.setInterval(RelayoutDelayMs);
    connect(&m_relayout, &QTimer::timeout, this, &TfrmDiagram::StartLayout);

    InstructionListModel& List = m_bench.List();
    connect(&List, &QAbstractItemModel::rowsInserted, this, &TfrmDiagram::ListChanged);
    connect(&List, &QAbstractItemModel::rowsRemoved, this, &TfrmDiagram::ListChanged);
    connect(&List, &QAbstractItemModel::dataChanged, this, &TfrmDiagram::ListChanged);
    connect(&List, &QAbstractItemModel::modelReset, this, &TfrmDiagram::ListChanged);
    // A run prints thousands of steps inside one command: the marks follow once it returns.
    connect(&List, &InstructionListModel::SelectionChanged, this, &TfrmDiagram::UpdateMarks);
    connect(&m_bench.Grid(), &TapeGridModel::CurrentChanged, this, &TfrmDiagram::UpdateMarks);
    connect(&m_bench, &Workbench::ControlsChanged, this, [this] {
        // The start state lives in a control of the main window; a new one moves the arrow.
        if (m_bench.FirstState() != m_start)
            ListChanged();
        UpdateMarks();
    });
}

TfrmDiagram::~TfrmDiagram() {
    static_cast<DiagramView*>(m_view)->Detach();
}

void TfrmDiagram::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (m_stale && !m_running)
        StartLayout();
}

void TfrmDiagram::contextMenuEvent(QContextMenuEvent* Event) {
    QMenu Menu(this);
    Menu.setObjectName(QStringLiteral("mDiagram"));
    AddPictureItems(Menu);
    Menu.exec(Event->globalPos());
}

void TfrmDiagram::ListChanged() {
    m_stale = true;
    // Hidden, the window draws nothing; it catches up when shown.
    if (isVisible())
        m_relayout.start();
}

void TfrmDiagram::StartLayout() {
    if (m_running) {
        // The layout on its way is already out of date; another follows it.
        return;
    }
    m_stale = false;
    m_running = true;
    const QByteArrayList Lines = m_bench.List().Lines();
    const QString Start = m_bench.FirstState();
    const std::string StartBytes = Cp1250::ToStd(Start);
    QPointer<TfrmDiagram> Self(this);
    // Graphviz takes up to a few tenths of a second for the largest programs: the window
    // stays responsive meanwhile and draws the result when it comes.
    QThreadPool::globalInstance()->start([Self, Lines, StartBytes, Start] {
        auto D = std::make_shared<StateDiagram>(StateDiagram::FromLines(Lines, StartBytes));
        QString Error;
        try {
            D->Layout();
        } catch (const std::exception& E) {
            Error = QString::fromLocal8Bit(E.what());
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [Self, D, Error, Start] {
                if (!Self)
                    return;
                Self->m_start = Start;
                Self->LayoutDone(*D, Error);
            },
            Qt::QueuedConnection);
    });
}

void TfrmDiagram::LayoutDone(const StateDiagram& Diagram, const QString& Error) {
    m_running = false;
    if (m_stale && isVisible()) {
        // The list changed while this layout was made: it is dropped unseen, and the
        // layout of the list as it is now follows at once.
        ++m_dropped;
        StartLayout();
        return;
    }
    if (Error.isEmpty()) {
        m_diagram = Diagram;
        Draw();
    } else {
        m_scene->clear();
        m_focusMark = nullptr;
        m_edges.clear();
        m_nodes.clear();
        m_walk.clear();
        m_current = -1;
        ++m_generation;
        m_diagram = StateDiagram();
        m_scene->addSimpleText(tr("Diagram nemožno nakresliť: %1").arg(Error));
    }
    ++m_drawn;
    emit DiagramDrawn();
}

void TfrmDiagram::Draw() {
    using namespace DiagramStyle;
    // The whole scene is rebuilt in one turn of the event loop, so no half-drawn diagram is
    // ever painted; the scroll position and the zoom stay.
    m_scene->clear();
    m_focusMark = nullptr;
    m_edges.assign(m_diagram.Edges.size(), EdgeItems());
    m_nodes.assign(m_diagram.Nodes.size(), NodeItems());
    m_scene->setSceneRect(m_diagram.Bounds);
    const QPen Ink(Colour(DiagramStyle::Ink), LineWidth);

    if (m_diagram.StartNode >= 0 && !m_diagram.StartPath.isEmpty()) {
        m_scene->addPath(BezierPath(m_diagram.StartPath), Ink);
        m_scene->addPolygon(ArrowHead(m_diagram.StartPath.last(), m_diagram.StartTip), Ink,
                            Colour(DiagramStyle::Ink));
    }
    const double Step = LabelFontSize * LineSpacing;
    for (std::size_t I = 0; I < m_diagram.Edges.size(); ++I) {
        const StateDiagram::Edge& E = m_diagram.Edges[I];
        EdgeItems& Items = m_edges[I];
        const int First = E.Labels.empty() ? -1 : E.Labels.front().Line;
        auto* Path = new EdgePathItem(BezierPath(E.Path));
        Path->setData(LineKey, First);
        m_scene->addItem(Path);
        Items.Path = Path;
        if (!E.Path.isEmpty()) {
            Items.Head = m_scene->addPolygon(ArrowHead(E.Path.last(), E.Tip));
            Items.Head->setData(LineKey, First);
        }
        if (E.Leader.length() > 0) {
            Items.Leader = m_scene->addLine(E.Leader);
            Items.Leader->setData(LineKey, First);
        }
        for (const StateDiagram::Label& L : E.Labels) {
            auto* Back = m_scene->addRect(
                QRectF(E.LabelBox.left(), L.Center.y() - Step / 2, E.LabelBox.width(), Step),
                Qt::NoPen, Colour(SelectedFill));
            Back->setData(LineKey, L.Line);
            auto* Text = CentredText(m_scene, L.Text, L.Center, LabelFontSize);
            Text->setData(LineKey, L.Line);
            if (L.Text != L.Whole)
                Text->setToolTip(L.Whole);
            Items.Backs.push_back(Back);
            Items.Texts.push_back(Text);
        }
    }
    for (std::size_t I = 0; I < m_diagram.Nodes.size(); ++I) {
        const StateDiagram::Node& N = m_diagram.Nodes[I];
        NodeItems& Items = m_nodes[I];
        const QRectF Box(N.Center.x() - N.Radius, N.Center.y() - N.Radius, 2 * N.Radius,
                         2 * N.Radius);
        Items.Outer = m_scene->addEllipse(Box);
        if (N.Halting)
            Items.Inner = m_scene->addEllipse(Box.adjusted(RingGap, RingGap, -RingGap, -RingGap));
        auto* Name = CentredText(m_scene, N.Shown, N.Center, StateFontSize);
        if (N.Shown != N.Name) {
            Name->setToolTip(N.Name);
            Items.Outer->setToolTip(N.Name);
        }
    }
    m_walk.clear();
    for (std::size_t N = 0; N < m_diagram.Nodes.size(); ++N) {
        m_walk.push_back({static_cast<int>(N), -1});
        for (std::size_t E = 0; E < m_diagram.Edges.size(); ++E)
            if (m_diagram.Edges[E].From == static_cast<int>(N))
                m_walk.push_back({-1, static_cast<int>(E)});
    }
    ++m_generation;
    m_focusMark = m_scene->addPath(QPainterPath(), QPen(Colour(FocusInk), FocusWidth));
    m_focusMark->setZValue(1);
    m_current = -1;
    if (!m_zoomed)
        FitToWindow();
    m_marks = DiagramMarks();
    UpdateMarks();
    ApplyMarks();
    // A new program under the keys: they start again where the list and the machine are.
    if (m_view->hasFocus())
        SetCurrentItem(FirstItem());
}

int TfrmDiagram::ItemNode(int Item) const {
    return Item >= 0 && Item < ItemCount() ? m_walk[static_cast<std::size_t>(Item)].Node : -1;
}

int TfrmDiagram::ItemEdge(int Item) const {
    return Item >= 0 && Item < ItemCount() ? m_walk[static_cast<std::size_t>(Item)].Edge : -1;
}

QString TfrmDiagram::ItemName(int Item) const {
    if (const int N = ItemNode(Item); N >= 0) {
        const StateDiagram::Node& Node = m_diagram.Nodes[static_cast<std::size_t>(N)];
        QString Name = m_words.State.arg(Node.Name);
        if (Node.Start)
            Name += m_words.Start;
        if (Node.Halting)
            Name += m_words.Halting;
        if (N == m_marks.Node)
            Name += m_words.Current;
        return Name;
    }
    const int E = ItemEdge(Item);
    if (E < 0)
        return {};
    const StateDiagram::Edge& Edge = m_diagram.Edges[static_cast<std::size_t>(E)];
    const std::vector<TInstruction>& Lines = m_bench.List().Parsed();
    QStringList Steps;
    for (const StateDiagram::Label& L : Edge.Labels) {
        if (L.Line < 0 || L.Line >= static_cast<int>(Lines.size()))
            continue;
        const TInstruction& I = Lines[static_cast<std::size_t>(L.Line)];
        QString Step = m_words.Step.arg(Spoken(I.ReadSymbol, m_words.Empty),
                                        Spoken(I.WriteSymbol, m_words.Empty),
                                        Spoken(I.Direction, m_words.Empty));
        if (L.Dead)
            Step += m_words.Dead;
        Steps << Step;
    }
    return m_words.Edge.arg(m_diagram.Nodes[static_cast<std::size_t>(Edge.From)].Name,
                            m_diagram.Nodes[static_cast<std::size_t>(Edge.To)].Name,
                            Steps.join(QStringLiteral("; ")));
}

QRectF TfrmDiagram::ItemSceneRect(int Item) const {
    if (const int N = ItemNode(Item); N >= 0) {
        const StateDiagram::Node& Node = m_diagram.Nodes[static_cast<std::size_t>(N)];
        return QRectF(Node.Center.x() - Node.Radius, Node.Center.y() - Node.Radius, 2 * Node.Radius,
                      2 * Node.Radius);
    }
    const int E = ItemEdge(Item);
    if (E < 0)
        return {};
    // An arrow is known by its label; one without a label by its whole line.
    const StateDiagram::Edge& Edge = m_diagram.Edges[static_cast<std::size_t>(E)];
    if (!Edge.LabelBox.isEmpty())
        return Edge.LabelBox;
    return m_edges[static_cast<std::size_t>(E)].Path->sceneBoundingRect();
}

int TfrmDiagram::FirstItem() const {
    if (ItemCount() == 0)
        return -1;
    const int Edge = m_diagram.EdgeOfLine(m_bench.List().Selected());
    for (int I = 0; I < ItemCount(); ++I)
        if ((Edge >= 0 && ItemEdge(I) == Edge) || (Edge < 0 && ItemNode(I) == m_marks.Node))
            return I;
    return 0;
}

void TfrmDiagram::SetCurrentItem(int Item) {
    if (Item < -1 || Item >= ItemCount())
        return;
    m_current = Item;
    ShowFocusMark();
    if (Item >= 0) {
        m_view->ensureVisible(ItemSceneRect(Item), 30, 30);
        PictureAccessible::CurrentChanged(m_view);
    }
}

void TfrmDiagram::ActivateItem(int Item) {
    int Line = -1;
    if (const int E = ItemEdge(Item); E >= 0) {
        Line = m_diagram.Edges[static_cast<std::size_t>(E)].Labels.front().Line;
    } else if (const int N = ItemNode(Item); N >= 0) {
        // A state's first line is the first of the arrows that leave it, as the walk goes.
        if (ItemEdge(Item + 1) >= 0)
            Line =
                m_diagram.Edges[static_cast<std::size_t>(ItemEdge(Item + 1))].Labels.front().Line;
    }
    if (Line >= 0)
        LineClicked(Line, false);
}

void TfrmDiagram::ViewFocusChanged(bool In) {
    if (In && (m_current < 0 || m_current >= ItemCount())) {
        m_current = FirstItem();
        if (m_current >= 0)
            m_view->ensureVisible(ItemSceneRect(m_current), 30, 30);
    }
    ShowFocusMark();
    // Qt tells of the view itself taking the focus; the part inside it follows that.
    if (In)
        QTimer::singleShot(0, this, [this] {
            if (m_view->hasFocus())
                PictureAccessible::CurrentChanged(m_view);
        });
}

void TfrmDiagram::ShowFocusMark() {
    if (!m_focusMark)
        return;
    QPainterPath Mark;
    const QRectF Around =
        ItemSceneRect(m_current).adjusted(-FocusGap, -FocusGap, FocusGap, FocusGap);
    // A square frame for a state too: a ring around it would read as a halting state.
    if (m_current >= 0 && m_current < ItemCount())
        Mark.addRoundedRect(Around, 3, 3);
    m_focusMark->setPath(Mark);
    m_focusMark->setVisible(m_view->hasFocus() && !Mark.isEmpty());
}

void TfrmDiagram::UpdateMarks() {
    // Signals come by the thousand during a run; the marks are worked out once after it.
    if (m_marksPending)
        return;
    m_marksPending = true;
    QTimer::singleShot(0, this, [this] {
        m_marksPending = false;
        DiagramMarks New;
        const TTuringMachine* M = m_bench.Machine();
        const QString State =
            M && !M->State.empty() ? Cp1250::ToUnicode(M->State) : m_bench.FirstState();
        New.Node = m_diagram.NodeOf(State);
        if (M && M->ExecutedCount > 0) {
            New.LastLine = StateDiagram::LineOf(m_bench.List().Parsed(), M->LastInstr);
            New.LastEdge = m_diagram.EdgeOfLine(New.LastLine);
        }
        New.SelectedLine = m_bench.List().Selected();
        const bool Moved = New.Node != m_marks.Node;
        if (New.Node == m_marks.Node && New.LastEdge == m_marks.LastEdge &&
            New.LastLine == m_marks.LastLine && New.SelectedLine == m_marks.SelectedLine)
            return;
        const int Was = m_marks.Node;
        m_marks = New;
        ApplyMarks();
        // The state the machine is in is named so: the two states' names have changed.
        if (Moved)
            for (int I = 0; I < ItemCount(); ++I)
                if (ItemNode(I) >= 0 && (ItemNode(I) == Was || ItemNode(I) == New.Node))
                    PictureAccessible::NameChanged(m_view, I);
        // Timed stepping may walk the machine out of the part of a large diagram on the
        // screen: the current state is brought back into view.
        if (Moved && New.Node >= 0 && New.Node < static_cast<int>(m_nodes.size()))
            m_view->ensureVisible(m_nodes[static_cast<std::size_t>(New.Node)].Outer, 30, 30);
    });
}

void TfrmDiagram::ApplyMarks() {
    using namespace DiagramStyle;
    for (std::size_t I = 0; I < m_edges.size() && I < m_diagram.Edges.size(); ++I) {
        const StateDiagram::Edge& E = m_diagram.Edges[I];
        EdgeItems& Items = m_edges[I];
        const bool Last = static_cast<int>(I) == m_marks.LastEdge;
        bool Selected = false;
        for (std::size_t K = 0; K < E.Labels.size(); ++K) {
            const bool This = E.Labels[K].Line == m_marks.SelectedLine;
            Selected = Selected || This;
            Items.Backs[K]->setVisible(This);
            const bool Taken = Last && E.Labels[K].Line == m_marks.LastLine;
            Items.Texts[K]->setBrush(Colour(StateDiagram::LabelInk(E.Labels[K], Taken)));
        }
        const QColor C = Colour(StateDiagram::EdgeInk(E, Last));
        QPen Pen(C, Last || Selected ? StrongLineWidth : LineWidth);
        if (E.Dead && !Last)
            Pen.setDashPattern({4.0 / Pen.widthF(), 3.0 / Pen.widthF()});
        Items.Path->setPen(Pen);
        if (Items.Head) {
            Items.Head->setPen(QPen(C, Pen.widthF()));
            Items.Head->setBrush(C);
        }
        if (Items.Leader) {
            QPen Thin(C, LeaderWidth);
            Thin.setDashPattern({1 / LeaderWidth, 2 / LeaderWidth});
            Items.Leader->setPen(Thin);
        }
    }
    for (std::size_t I = 0; I < m_nodes.size(); ++I) {
        const bool Current = static_cast<int>(I) == m_marks.Node;
        const QPen Pen(Colour(DiagramStyle::Ink), Current ? StrongLineWidth : LineWidth);
        m_nodes[I].Outer->setPen(Pen);
        m_nodes[I].Outer->setBrush(Colour(Current ? CurrentFill : Paper));
        if (m_nodes[I].Inner)
            m_nodes[I].Inner->setPen(Pen);
    }
}

QPointF TfrmDiagram::LabelPos(int Line) const {
    for (const EdgeItems& E : m_edges)
        for (const QGraphicsSimpleTextItem* T : E.Texts)
            if (T->data(LineKey).toInt() == Line)
                return T->sceneBoundingRect().center();
    return {};
}

void TfrmDiagram::LineClicked(int Line, bool Double) {
    if (Double) {
        if (OnEditLine)
            OnEditLine(Line);
    } else if (OnSelectLine) {
        OnSelectLine(Line);
    }
}

void TfrmDiagram::Zoom(double Factor) {
    const double Now = m_view->transform().m11();
    const double Wanted = std::clamp(Now * Factor, MinScale, MaxScale);
    m_view->scale(Wanted / Now, Wanted / Now);
    m_zoomed = true;
}

void TfrmDiagram::ZoomIn() {
    Zoom(1.25);
}
void TfrmDiagram::ZoomOut() {
    Zoom(1 / 1.25);
}

void TfrmDiagram::FitToWindow() {
    const QRectF Rect = m_scene->sceneRect();
    if (Rect.isEmpty())
        return;
    m_view->resetTransform();
    const QSize Room = m_view->viewport()->size();
    const double Scale =
        std::clamp(std::min(Room.width() / Rect.width(), Room.height() / Rect.height()), MinScale,
                   MaxFitScale * m_textScale);
    m_view->scale(Scale, Scale);
    m_view->centerOn(Rect.center());
    m_zoomed = false;
}

double TfrmDiagram::TextScale() const {
    const double Usual = QApplication::font().pointSizeF(), Now = font().pointSizeF();
    return Usual > 0 && Now > 0 ? Now / Usual : 1;
}

void TfrmDiagram::changeEvent(QEvent* Event) {
    SideWindow::changeEvent(Event);
    if (Event->type() != QEvent::FontChange || TextScale() == m_textScale)
        return;
    const double Ratio = TextScale() / m_textScale;
    m_textScale = TextScale();
    // A diagram zoomed by hand keeps its size against the text; a fitted one is fitted again.
    if (m_zoomed)
        Zoom(Ratio);
    else
        FitToWindow();
}

void TfrmDiagram::SaveSvg() {
    Save(false);
}
void TfrmDiagram::SavePng() {
    Save(true);
}

void TfrmDiagram::Save(bool Png) {
    const QString Path = AskPicturePath(this, tr("Uložiť diagram stavov"), m_bench.ProgramPath(),
                                        QStringLiteral("diagram"), Png);
    if (!Path.isEmpty())
        SaveTo(Path, Png);
}

bool TfrmDiagram::SaveTo(const QString& Path, bool Png) {
    // The picture is the plain diagram, as the command line draws it: the marks belong to
    // this moment of a run, not to the program.
    QString Why;
    const QByteArray Bytes =
        Png ? DiagramImage::Png(m_diagram, DiagramMarks(), &Why) : m_diagram.Svg();
    try {
        if (Bytes.isEmpty())
            throw FileError(Why);
        WriteFileAtomically(Path, Bytes);
    } catch (const FileError& E) {
        QMessageBox::critical(this, QString::fromUtf8(AppInfo::Title), E.Text());
        return false;
    }
    return true;
}
