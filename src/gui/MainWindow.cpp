#include "MainWindow.h"

#include "AppInfo.h"
#include "AppStyle.h"
#include "FormAbout.h"
#include "GuiPort.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QPainter>
#include <qdrawutil.h>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// A panel that keeps its children where the layout table puts them and moves or
// stretches the anchored ones when the panel is resized.
class AnchorPanel : public QWidget {
public:
    AnchorPanel(const QString& Name, QSize DesignSize, QWidget* Parent = nullptr)
        : QWidget(Parent), m_design(DesignSize) {
        setObjectName(Name);
    }

    void Place(QWidget* Child, QRect Rect, Qt::Edges Anchors = Qt::LeftEdge | Qt::TopEdge) {
        Child->setParent(this);
        m_children.push_back({Child, Rect, Anchors});
        Child->setGeometry(Rect);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int Dx = width() - m_design.width();
        const int Dy = height() - m_design.height();
        for (const Entry& E : m_children) {
            QRect R = E.Rect;
            if (E.Anchors & Qt::RightEdge) {
                if (E.Anchors & Qt::LeftEdge)
                    R.setWidth(R.width() + Dx);
                else
                    R.moveLeft(R.left() + Dx);
            }
            if (E.Anchors & Qt::BottomEdge) {
                if (E.Anchors & Qt::TopEdge)
                    R.setHeight(R.height() + Dy);
                else
                    R.moveTop(R.top() + Dy);
            }
            E.Child->setGeometry(R);
        }
    }

private:
    struct Entry {
        QWidget* Child;
        QRect Rect;
        Qt::Edges Anchors;
    };
    QSize m_design;
    std::vector<Entry> m_children;
};

// The spinner beside an edit box: two small arrow buttons.
} // namespace

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(const QString& Name, QWidget* Parent = nullptr) : QWidget(Parent) {
        setObjectName(Name);
        auto* Layout = new QVBoxLayout(this);
        Layout->setContentsMargins(0, 0, 0, 0);
        Layout->setSpacing(0);
        for (int Delta : {+1, -1}) {
            auto* B = new QToolButton(this);
            B->setArrowType(Delta > 0 ? Qt::UpArrow : Qt::DownArrow);
            B->setAutoRepeat(true);
            B->setFocusPolicy(Qt::NoFocus);
            B->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            B->setAccessibleName(Delta > 0 ? QStringLiteral("Viac") : QStringLiteral("Menej"));
            Layout->addWidget(B);
            connect(B, &QToolButton::clicked, this, [this, Delta] { emit Step(Delta); });
        }
    }
signals:
    void Step(int Delta);
};

namespace {

// The tape grid's view: a right click opens the pop-up menu without moving the cursor.
class TapeView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void mousePressEvent(QMouseEvent* E) override {
        if (E->button() == Qt::RightButton) {
            E->accept();
            return;
        }
        QTableView::mousePressEvent(E);
    }
};

class ListView : public QListView {
public:
    using QListView::QListView;

protected:
    void mousePressEvent(QMouseEvent* E) override {
        // A click below the last line would clear the highlight while the workbench
        // still has its line selected, and commands would act on a line nobody sees.
        if (E->button() == Qt::RightButton || !indexAt(E->position().toPoint()).isValid()) {
            E->accept();
            return;
        }
        QListView::mousePressEvent(E);
    }
};

// A splitter whose bar is drawn raised in a colour of its own, so the eye finds it: the
// bar under the grid in the colour of an active window's border, the one between the
// panels in the window's colour.
class BevelSplitter : public QSplitter {
public:
    BevelSplitter(Qt::Orientation O, QColor Colour, QWidget* Parent = nullptr)
        : QSplitter(O, Parent), m_colour(Colour) {}

protected:
    QSplitterHandle* createHandle() override {
        class Handle : public QSplitterHandle {
        public:
            Handle(Qt::Orientation O, QSplitter* Parent, QColor Colour)
                : QSplitterHandle(O, Parent), m_colour(Colour) {}

        protected:
            void paintEvent(QPaintEvent*) override {
                QPainter P(this);
                QPalette Pal = palette();
                Pal.setColor(QPalette::Button, m_colour);
                qDrawShadePanel(&P, rect(), Pal, false, 1, &Pal.brush(QPalette::Button));
            }

        private:
            QColor m_colour;
        };
        return new Handle(orientation(), this, m_colour);
    }

private:
    QColor m_colour;
};

// Every keystroke in a cell reaches the workbench at once, so the typed tape is saved
// even if the editor never closes normally.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(TForm1* Form, QObject* Parent) : QStyledItemDelegate(Parent), m_form(Form) {}

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                          const QModelIndex& Index) const override {
        auto* Edit = new QLineEdit(Parent);
        Edit->setFrame(false);
        Edit->setObjectName(QStringLiteral("sgrdPaskaEditor"));
        const int Col = Index.column();
        const int Row = Index.row();
        QObject::connect(Edit, &QLineEdit::textEdited, Edit, [this, Col, Row](const QString& T) {
            m_form->Command([&] { m_form->Bench().sgrdPaskaSetEditText(Col, Row, T); });
        });
        return Edit;
    }
    void setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const override {
        const QString Text = static_cast<QLineEdit*>(Editor)->text();
        m_form->Command(
            [&] { m_form->Bench().sgrdPaskaSetEditText(Index.column(), Index.row(), Text); });
    }

private:
    TForm1* m_form;
};

class LineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& O, const QModelIndex& I) const override {
        return {QStyledItemDelegate::sizeHint(O, I).width(), 13};
    }
};

QToolButton* SpeedButton(const QString& Name, const QString& Hint, const QString& Icon,
                         int IconSize = 20) {
    auto* B = new QToolButton;
    B->setObjectName(Name);
    B->setToolTip(Hint);
    B->setAccessibleName(Hint);
    B->setAutoRaise(true);
    // Reachable with Tab and pressed with Space, so the keyboard can do what the mouse does.
    B->setFocusPolicy(Qt::TabFocus);
    B->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (!Icon.isEmpty())
        B->setIcon(QIcon(QStringLiteral(":/icons/") + Icon));
    B->setIconSize(QSize(IconSize, IconSize));
    return B;
}

QLabel* Caption(const QString& Name, const QString& Text) {
    auto* L = new QLabel(Text);
    L->setObjectName(Name);
    // Labels that sit on a group's frame line paint over it, as the classic ones do.
    L->setAutoFillBackground(true);
    L->adjustSize();
    return L;
}

QFrame* Bevel(const QString& Name) {
    auto* F = new QFrame;
    F->setObjectName(Name);
    F->setFrameShape(QFrame::VLine);
    F->setFrameShadow(QFrame::Sunken);
    return F;
}

QLineEdit* Edit(const QString& Name, const QString& Text, const QString& Hint) {
    auto* E = new QLineEdit(Text);
    E->setObjectName(Name);
    E->setToolTip(Hint);
    E->setAccessibleName(Hint);
    E->setTextMargins(0, 0, 0, 0);
    E->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #7A7A7A; padding: 0px; "
                                    "background: white; }"));
    return E;
}

QPixmap Picture(const QString& Icon, int Size) {
    return QIcon(QStringLiteral(":/icons/") + Icon).pixmap(QSize(Size, Size));
}

void PlaceIn(QWidget* Parent, QWidget* Child, QRect Rect) {
    Child->setParent(Parent);
    Child->setGeometry(Rect);
}

void PlaceIn(QWidget* Parent, QWidget* Child, QPoint At) {
    Child->setParent(Parent);
    Child->move(At);
}

} // namespace

TForm1::TForm1(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(AppInfo::MainCaption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/vendax.svg")));
    setAutoFillBackground(true);

    m_port = std::make_unique<GuiPort>(this);
    m_bench = std::make_unique<Workbench>(*m_port);
    m_bench->CommandGuard = [this](const std::function<void()>& Fn) { Command(Fn); };

    BuildControls();
    WireCommands();

    Command([this] { m_bench->FormCreate(); });
    MirrorControls();
    MirrorSelection();
    MirrorCursor();

    // The outer size of the classic window, 638 x 354, holds this client area.
    resize(630, 327);
    qApp->installEventFilter(this);
}

TForm1::~TForm1() { qApp->removeEventFilter(this); }

void TForm1::BuildControls() {
    auto* Root = new QVBoxLayout(this);
    Root->setContentsMargins(0, 0, 0, 0);
    Root->setSpacing(0);

    m_splTop = new BevelSplitter(Qt::Vertical, QColor(0xB4, 0xB4, 0xB4), this);
    m_splTop->setObjectName(QStringLiteral("splTop"));
    m_splTop->setHandleWidth(6);
    m_splTop->setOpaqueResize(true);
    m_splTop->setChildrenCollapsible(false);
    Root->addWidget(m_splTop);

    // The tape grid.
    m_grid = new TapeView;
    m_grid->setObjectName(QStringLiteral("sgrdPaska"));
    m_grid->setModel(&m_bench->Grid());
    m_grid->setItemDelegate(new CellDelegate(this, m_grid));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setMinimumSectionSize(1);
    m_grid->verticalHeader()->setMinimumSectionSize(1);
    m_grid->horizontalHeader()->setDefaultSectionSize(20);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setShowGrid(true);
    m_grid->setFrameShape(QFrame::NoFrame);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_grid->setWordWrap(false);
    m_grid->setTextElideMode(Qt::ElideNone);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->setToolTip(QStringLiteral("Páska a zároveň postup spracovania inštrukcií Turingovým "
                                      "strojom (viacero jednotiek vložíte dvojklikom)"));
    m_grid->setAccessibleName(m_grid->toolTip());
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setMinimumSize(630, 100);
    m_grid->setMaximumHeight(600);
    m_splTop->addWidget(m_grid);

    auto* panBottom = new QWidget;
    panBottom->setObjectName(QStringLiteral("panBottom"));
    panBottom->setMinimumHeight(200);
    auto* BottomLayout = new QHBoxLayout(panBottom);
    BottomLayout->setContentsMargins(0, 0, 0, 0);
    m_splitter1 = new BevelSplitter(Qt::Horizontal, AppStyle::WindowBackground, panBottom);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setHandleWidth(3);
    m_splitter1->setOpaqueResize(true);
    m_splitter1->setChildrenCollapsible(false);
    BottomLayout->addWidget(m_splitter1);
    m_splTop->addWidget(panBottom);
    m_splTop->setStretchFactor(0, 0);
    m_splTop->setStretchFactor(1, 1);
    m_splTop->setSizes({121, 200});
    m_splTop->handle(1)->setObjectName(QStringLiteral("splTopHandle"));

    // Left panel: the instruction group and the list.
    auto* panLeft = new AnchorPanel(QStringLiteral("panLeft"), QSize(145, 200));
    panLeft->setMinimumWidth(145);
    panLeft->setMaximumWidth(320);
    auto* fraInstr = new QGroupBox(QStringLiteral("Inštrukcie"));
    fraInstr->setObjectName(QStringLiteral("fraInstr"));
    panLeft->Place(fraInstr, QRect(4, -1, 138, 64), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    m_actInstrAdd = new QAction(QIcon(QStringLiteral(":/icons/instr-add.svg")),
                                QStringLiteral("Pridať inštrukciu"), this);
    m_actInstrAdd->setObjectName(QStringLiteral("actInstrAdd"));
    m_actInstrAdd->setToolTip(QStringLiteral("Pridať inštrukciu"));
    m_actInstrAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    m_actInstrAdd->setShortcutContext(Qt::WindowShortcut);
    m_actInstrDel = new QAction(QIcon(QStringLiteral(":/icons/instr-del.svg")),
                                QStringLiteral("Odstrániť inštrukciu"), this);
    m_actInstrDel->setObjectName(QStringLiteral("actInstrDel"));
    m_actInstrDel->setToolTip(QStringLiteral("Odstrániť inštrukciu"));
    m_actInstrDel->setShortcut(QKeySequence(Qt::Key_Delete));
    m_actInstrDel->setShortcutContext(Qt::WindowShortcut);
    // The buttons show the pictures; the list's pop-up menu has none.
    m_actInstrAdd->setIconVisibleInMenu(false);
    m_actInstrDel->setIconVisibleInMenu(false);
    addAction(m_actInstrAdd);
    addAction(m_actInstrDel);

    PlaceIn(fraInstr, SpeedButton("cmdILNew", "Nový súbor príkazov", "new.svg"), QRect(3, 13, 25, 24));
    PlaceIn(fraInstr, SpeedButton("cmdILLoad", "Otvoriť súbor inštrukcií", "open.svg"),
            QRect(27, 13, 26, 24));
    PlaceIn(fraInstr, SpeedButton("cmdILSave", "Uložiť inštrukcie do súboru", "save.svg"),
            QRect(52, 13, 25, 24));
    PlaceIn(fraInstr, SpeedButton("cmdExport", "Exportovať do HTML (pre Dorbina:-))", "export.svg"),
            QRect(79, 13, 23, 24));
    PlaceIn(fraInstr, Bevel("Bevel3"), QRect(105, 14, 2, 43));
    auto* cmdInstrAdd = SpeedButton("cmdInstrAdd", QString(), QString(), 22);
    cmdInstrAdd->setDefaultAction(m_actInstrAdd);
    cmdInstrAdd->setAccessibleName(m_actInstrAdd->toolTip());
    PlaceIn(fraInstr, cmdInstrAdd, QRect(110, 13, 25, 25));
    auto* cmdInstrDel = SpeedButton("cmdInstrDel", QString(), QString(), 22);
    cmdInstrDel->setDefaultAction(m_actInstrDel);
    cmdInstrDel->setAccessibleName(m_actInstrDel->toolTip());
    PlaceIn(fraInstr, cmdInstrDel, QRect(110, 37, 25, 25));
    m_lblFirst = new QLabel(QStringLiteral("Prvá inštrukcia:"));
    m_lblFirst->setObjectName(QStringLiteral("lblFirst"));
    m_lblFirst->adjustSize();
    // This face sets the caption a little wider than the classic one: it ends a few
    // pixels before its box instead of touching it.
    PlaceIn(fraInstr, m_lblFirst, QPoint(std::min(4, 75 - m_lblFirst->width()), 42));
    m_txtFirst = Edit("txtFirst", "0",
                      "Index prvej inštrukcie: inštrukcie s ktorou sa začne stroj vykonávať");
    PlaceIn(fraInstr, m_txtFirst, QRect(78, 40, 25, 17));

    m_list = new ListView;
    m_list->setObjectName(QStringLiteral("lstIL"));
    m_list->setModel(&m_bench->List());
    m_list->setItemDelegate(new LineDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setToolTip(
        QStringLiteral("Inštrukcie pre Turingov stroj (ďalšie možnosti v kontextovom menu)"));
    m_list->setAccessibleName(m_list->toolTip());
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setFrameShape(QFrame::Box);
    m_list->setLineWidth(1);
    panLeft->Place(m_list, QRect(5, 67, 138, 124), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    m_splitter1->addWidget(panLeft);

    // Right panel: run controls, tape controls, About button, status memo.
    auto* panRight = new AnchorPanel(QStringLiteral("panRight"), QSize(482, 200));
    panRight->setMinimumWidth(480);
    auto* grpRun = new QGroupBox(QStringLiteral("Spustiť či ladiť"));
    grpRun->setObjectName(QStringLiteral("grpRun"));
    panRight->Place(grpRun, QRect(3, -1, 207, 42));
    m_cmdGo = SpeedButton("cmdGo", "Spustiť (F9)", "go.svg");
    PlaceIn(grpRun, m_cmdGo, QRect(5, 13, 25, 25));
    m_cmdPause = SpeedButton("cmdPause", "Pozastaviť", QString());
    QIcon PauseIcon(QStringLiteral(":/icons/pause.svg"));
    PauseIcon.addFile(QStringLiteral(":/icons/pause-disabled.svg"), QSize(), QIcon::Disabled);
    m_cmdPause->setIcon(PauseIcon);
    m_cmdPause->setCheckable(true);
    PlaceIn(grpRun, m_cmdPause, QRect(30, 13, 25, 25));
    PlaceIn(grpRun, Bevel("Bevel1"), QRect(57, 15, 2, 22));
    m_cmdDebug = SpeedButton("cmdDebug", "Ladiť ručne (F8)", "debug.svg");
    PlaceIn(grpRun, m_cmdDebug, QRect(61, 13, 25, 25));
    m_cmdTimeDebug = SpeedButton("cmdTimeDebug", "Ladiť v čase (F7)", "timedebug.svg");
    PlaceIn(grpRun, m_cmdTimeDebug, QRect(85, 13, 25, 25));
    PlaceIn(grpRun, Bevel("Bevel2"), QRect(113, 15, 2, 22));
    m_cmdReset = SpeedButton("cmdReset", "Reset (Ctrl+F2)", "reset.svg");
    PlaceIn(grpRun, m_cmdReset, QRect(117, 13, 25, 25));
    PlaceIn(grpRun, Caption("Label5", "Premlka:"), QPoint(146, 0));
    m_trk = new QSlider(Qt::Horizontal);
    m_trk->setObjectName(QStringLiteral("trkTimeInterval"));
    m_trk->setRange(Workbench::TrackMin, Workbench::TrackMax);
    m_trk->setPageStep(3);
    m_trk->setValue(5);
    m_trk->setTickPosition(QSlider::NoTicks);
    m_trk->setToolTip(
        QStringLiteral("Premlka pri časovom ladení (viac vpravo = rýchlejšie ladenie)"));
    m_trk->setAccessibleName(m_trk->toolTip());
    PlaceIn(grpRun, m_trk, QRect(142, 18, 63, 17));

    auto* grpBand = new QGroupBox(QStringLiteral("Páska"));
    grpBand->setObjectName(QStringLiteral("grpBand"));
    panRight->Place(grpBand, QRect(215, -1, 186, 42));
    PlaceIn(grpBand, SpeedButton("cmdBandLoad", "Nahrať pásku zo súboru", "band-open.svg"),
            QRect(8, 13, 25, 25));
    PlaceIn(grpBand, SpeedButton("cmdBandSave", "Uložiť pásku do súboru", "band-save.svg"),
            QRect(33, 13, 25, 25));
    PlaceIn(grpBand, Caption("Label7", "Hlava:"), QPoint(64, 0));
    m_txtHeadPos = Edit("txtHeadPos", "0", "Zmení počiatočnú pozíciu hlavy pred ladením");
    PlaceIn(grpBand, m_txtHeadPos, QRect(64, 16, 33, 19));
    m_updnHeadPos = new UpDown(QStringLiteral("updnHeadPos"));
    PlaceIn(grpBand, m_updnHeadPos, QRect(97, 16, 15, 19));
    PlaceIn(grpBand, Caption("Label4", "Nekonečno:"), QPoint(120, 0));
    m_txtInfty = Edit("txtInfty", "500",
                      "Špecifikuje, po koľkých spracovaných inštrukciách bude stroj považovaný "
                      "za nezastavený.");
    PlaceIn(grpBand, m_txtInfty, QRect(120, 16, 33, 19));
    m_updnInfty = new UpDown(QStringLiteral("updnInfty"));
    PlaceIn(grpBand, m_updnInfty, QRect(153, 16, 15, 19));
    m_imgBusy = new QLabel;
    m_imgBusy->setObjectName(QStringLiteral("imgBusy"));
    m_imgBusy->setAlignment(Qt::AlignCenter);
    m_imgBusy->setToolTip(QStringLiteral("Ak dióda bliká, stroj je aktívny (hučí...)"));
    m_imgBusy->setAccessibleName(m_imgBusy->toolTip());
    PlaceIn(grpBand, m_imgBusy, QRect(173, 24, 10, 10));

    auto* cmdAbout = SpeedButton("cmdAbout", "Zobraziť informácie o \"produkte\"", "logo-small.svg");
    cmdAbout->setIconSize(QSize(71, 31));
    panRight->Place(cmdAbout, QRect(405, 0, 75, 33), Qt::TopEdge | Qt::RightEdge);
    m_imgInActive = new QLabel;
    m_imgInActive->setObjectName(QStringLiteral("imgInActive"));
    m_imgInActive->setPixmap(Picture("led-off.svg", 10));
    m_imgInActive->setAlignment(Qt::AlignCenter);
    panRight->Place(m_imgInActive, QRect(408, 32, 17, 17));
    m_imgInActive->hide();
    m_imgActive = new QLabel;
    m_imgActive->setObjectName(QStringLiteral("imgActive"));
    m_imgActive->setPixmap(Picture("led-on.svg", 10));
    m_imgActive->setAlignment(Qt::AlignCenter);
    panRight->Place(m_imgActive, QRect(424, 32, 17, 17));
    m_imgActive->hide();
    m_imgBusy->setPixmap(m_imgInActive->pixmap());

    auto* Label2 = new QLabel(QStringLiteral("Status:"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->adjustSize();
    panRight->Place(Label2, QRect(QPoint(3, 41), Label2->size()));
    m_status = new QPlainTextEdit;
    m_status->setObjectName(QStringLiteral("txtStatus"));
    m_status->setReadOnly(true);
    m_status->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_status->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_status->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_status->setFrameShape(QFrame::Box);
    m_status->setLineWidth(1);
    m_status->setAccessibleName(QStringLiteral("Status"));
    panRight->Place(m_status, QRect(3, 55, 464, 136),
                    Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    m_splitter1->addWidget(panRight);
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setSizes({145, 482});

    // Pop-up menus.
    m_mlstIL = new QMenu(this);
    m_mlstIL->setObjectName(QStringLiteral("mlstIL"));
    auto AddItem = [](QMenu* Menu, const char* Name, const QString& Text) {
        QAction* A = Menu->addAction(Text);
        A->setObjectName(QString::fromLatin1(Name));
        return A;
    };
    auto AddSeparator = [](QMenu* Menu, const char* Name) {
        Menu->addSeparator()->setObjectName(QString::fromLatin1(Name));
    };
    m_mlstIL->addAction(m_actInstrAdd);
    AddItem(m_mlstIL, "menuEdit", QStringLiteral("Upraviť inštrukciu"));
    m_mlstIL->addAction(m_actInstrDel);
    AddSeparator(m_mlstIL, "mnuSep1");
    AddItem(m_mlstIL, "menuSetBreakpoint", QStringLiteral("Nastaviť bod prerušenia"));
    AddItem(m_mlstIL, "menuMarkAsFirst", QStringLiteral("Označiť ako počiatočnú"));

    m_msgrdPaska = new QMenu(this);
    m_msgrdPaska->setObjectName(QStringLiteral("msgrdPaska"));
    AddItem(m_msgrdPaska, "menuMoveHead", QStringLiteral("Posunúť hlavu sem"));
    AddSeparator(m_msgrdPaska, "N2");
    AddItem(m_msgrdPaska, "menuIntToBand", QStringLiteral("Vložiť viacero jednotiek"));
    AddSeparator(m_msgrdPaska, "N1");
    AddItem(m_msgrdPaska, "menuLoadBand", QStringLiteral("Otvoriť súbor pásky"));
    AddItem(m_msgrdPaska, "menuSaveBand", QStringLiteral("Uložiť súbor pásky"));
    AddSeparator(m_msgrdPaska, "N3");
    AddItem(m_msgrdPaska, "mnuTestSuite", QStringLiteral("Otvoriť testovaciu sadu..."));

    setMinimumSize(630, 100 + 6 + 200);
}

void TForm1::WireCommands() {
    Workbench& W = *m_bench;
    auto OnClick = [this](const char* Name, std::function<void()> Fn) {
        auto* B = findChild<QToolButton*>(QString::fromLatin1(Name));
        connect(B, &QToolButton::clicked, this, [this, Fn] {
            FinishCellEdit();
            Command(Fn);
        });
    };
    auto OnItem = [this](QMenu* Menu, const char* Name, std::function<void()> Fn) {
        auto* A = Menu->findChild<QAction*>(QString::fromLatin1(Name));
        if (!A) {
            for (QAction* Candidate : Menu->actions())
                if (Candidate->objectName() == QLatin1String(Name))
                    A = Candidate;
        }
        connect(A, &QAction::triggered, this, [this, Fn] {
            FinishCellEdit();
            Command(Fn);
        });
    };

    OnClick("cmdILNew", [&W] { W.cmdILNewClick(); });
    OnClick("cmdILLoad", [&W] { W.cmdILLoadClick(); });
    OnClick("cmdILSave", [&W] { W.cmdILSaveClick(); });
    OnClick("cmdExport", [&W] { W.cmdExportClick(); });
    OnClick("cmdGo", [&W] { W.cmdGoClick(); });
    OnClick("cmdDebug", [&W] { W.cmdDebugClick(); });
    OnClick("cmdTimeDebug", [&W] { W.cmdTimeDebugClick(); });
    OnClick("cmdReset", [&W] { W.cmdResetClick(); });
    OnClick("cmdBandLoad", [&W] { W.cmdBandLoadClick(); });
    OnClick("cmdBandSave", [&W] { W.cmdBandSaveClick(); });
    OnClick("cmdAbout", [this] { SpeedButton1Click(); });
    connect(m_cmdPause, &QToolButton::clicked, this,
            [this](bool Down) { Command([&] { m_bench->cmdPauseClick(Down); }); });

    // Insert and Delete belong to the instruction list wherever the focus is, except in
    // a text box, where they edit text as everywhere else.
    connect(m_actInstrAdd, &QAction::triggered, this, [this] {
        if (!TextBoxHasFocus())
            Command([this] { m_bench->actInstrAddExecute(); });
    });
    connect(m_actInstrDel, &QAction::triggered, this, [this] {
        if (!TextBoxHasFocus())
            Command([this] { m_bench->actInstrDelExecute(); });
    });
    OnItem(m_mlstIL, "menuEdit", [&W] { W.menuEditClick(); });
    OnItem(m_mlstIL, "menuSetBreakpoint", [&W] { W.menuSetBreakpointClick(); });
    OnItem(m_mlstIL, "menuMarkAsFirst", [&W] { W.menuMarkAsFirstClick(); });
    OnItem(m_msgrdPaska, "menuMoveHead", [&W] { W.menuMoveHeadClick(); });
    OnItem(m_msgrdPaska, "menuIntToBand", [&W] { W.menuIntToBandClick(); });
    OnItem(m_msgrdPaska, "menuLoadBand", [&W] { W.cmdBandLoadClick(); });
    OnItem(m_msgrdPaska, "menuSaveBand", [&W] { W.cmdBandSaveClick(); });
    OnItem(m_msgrdPaska, "mnuTestSuite", [&W] { W.mnuTestSuiteClick(); });

    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { m_mlstIL->popup(m_list->viewport()->mapToGlobal(P)); });
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { m_msgrdPaska->popup(m_grid->viewport()->mapToGlobal(P)); });
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this] { Command([this] { m_bench->menuEditClick(); }); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this] { Command([this] { m_bench->menuIntToBandClick(); }); });

    // View to workbench: the user's selection and cursor.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Current) {
                if (!m_mirroring)
                    m_bench->List().Select(Current.row());
            });
    // Ctrl+click on the highlighted line deselects it in the view alone; the workbench's
    // line is what the commands act on, so the view shows it again.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_mirroring && !m_list->selectionModel()->hasSelection() &&
            m_bench->List().Selected() >= 0)
            QTimer::singleShot(0, this, &TForm1::MirrorSelection);
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& Current) {
                if (!m_mirroring && Current.isValid())
                    m_bench->Grid().SetCurrent(Current.column(), Current.row());
            });

    connect(m_txtFirst, &QLineEdit::textChanged, this, [this](const QString& T) {
        if (!m_mirroring)
            Command([&] { m_bench->txtFirstChange(T); });
    });
    connect(m_txtInfty, &QLineEdit::textChanged, this, [this](const QString& T) {
        if (!m_mirroring)
            Command([&] { m_bench->txtInftyChange(T); });
    });
    connect(m_txtHeadPos, &QLineEdit::textEdited, this,
            [this](const QString& T) { m_bench->HeadPosTyped(T); });
    connect(m_updnHeadPos, &UpDown::Step, this, [this](int D) {
        Command([&] { m_bench->SetHeadSpinner(m_bench->HeadPos() + D); });
    });
    connect(m_updnInfty, &UpDown::Step, this, [this](int D) {
        Command([&] { m_bench->SetInftySpinner(m_bench->Infty() + D); });
    });
    connect(m_trk, &QSlider::valueChanged, this, [this](int V) {
        if (!m_mirroring)
            Command([&] { m_bench->trkTimeIntervalChange(V); });
    });

    // Workbench to view.
    connect(&W, &Workbench::ControlsChanged, this, &TForm1::MirrorControls);
    connect(&W.Log(), &StatusLog::LineAppended, m_status, &QPlainTextEdit::appendPlainText);
    connect(&W.List(), &InstructionListModel::SelectionChanged, this, &TForm1::MirrorSelection);
    connect(&W.List(), &QAbstractItemModel::modelReset, this, &TForm1::MirrorSelection);
    connect(&W.Grid(), &TapeGridModel::CurrentChanged, this, [this] {
        // A run prints thousands of pairs inside one command; follow the cursor once,
        // when the command has returned.
        if (m_cursorPending)
            return;
        m_cursorPending = true;
        QTimer::singleShot(0, this, [this] {
            m_cursorPending = false;
            MirrorCursor();
        });
    });
}

void TForm1::Command(const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const WorkbenchError& E) {
        ShowError(this, E.Text());
    } catch (const std::exception& E) {
        ShowError(this, QString::fromUtf8(E.what()));
    }
}

void TForm1::ShowError(QWidget* Parent, const QString& Text) {
    QMessageBox Box(QMessageBox::Critical, QString::fromUtf8(AppInfo::Title), Text,
                    QMessageBox::Ok, Parent);
    Box.setObjectName(QStringLiteral("ErrorBox"));
    Box.exec();
}

void TForm1::Press(QToolButton* Button) { Button->click(); }

void TForm1::FinishCellEdit() {
    // Every keystroke has already reached the workbench; closing the editor now keeps it
    // from writing its old text over what the command is about to put into the grid.
    auto* Editor = m_grid->findChild<QLineEdit*>(QStringLiteral("sgrdPaskaEditor"));
    if (!Editor || !Editor->isVisible())
        return;
    auto* Delegate = static_cast<QStyledItemDelegate*>(m_grid->itemDelegate());
    emit Delegate->commitData(Editor);
    emit Delegate->closeEditor(Editor, QAbstractItemDelegate::NoHint);
}

void TForm1::FormKeyUp(int Key, Qt::KeyboardModifiers Shift) {
    switch (Key) {
    case Qt::Key_F9:
        Press(m_cmdGo);
        break;
    case Qt::Key_F8:
        Press(m_cmdDebug);
        break;
    case Qt::Key_F7:
        Press(m_cmdTimeDebug);
        break;
    case Qt::Key_F2:
        if (Shift & Qt::ControlModifier)
            Press(m_cmdReset);
        break;
    default:
        break;
    }
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        // Ctrl+F2 is Reset, not the grid's edit key. The Ctrl held at the press counts
        // even when it is let go before F2.
        if (Key->key() == Qt::Key_F2 && (Key->modifiers() & Qt::ControlModifier) &&
            qobject_cast<QWidget*>(Watched) && static_cast<QWidget*>(Watched)->window() == this) {
            m_ctrlF2 = true;
            return true;
        }
        const bool Up = Key->key() == Qt::Key_Up, Down = Key->key() == Qt::Key_Down;
        // The up and down keys in a spinner's box move the spinner, as its arrows do.
        if ((Up || Down) && (Watched == m_txtHeadPos || Watched == m_txtInfty)) {
            emit (Watched == m_txtHeadPos ? m_updnHeadPos : m_updnInfty)->Step(Up ? 1 : -1);
            return true;
        }
        // The pop-up menus open from the keyboard too, at the current line or cell.
        const bool MenuKey = Key->key() == Qt::Key_Menu ||
                             (Key->key() == Qt::Key_F10 && Key->modifiers() == Qt::ShiftModifier);
        if (MenuKey && (Watched == m_list || Watched == m_grid)) {
            QAbstractItemView* View = static_cast<QAbstractItemView*>(Watched);
            const QRect R = View->visualRect(View->currentIndex());
            const QPoint At = R.isValid() ? R.center() : QPoint(0, 0);
            (Watched == m_list ? m_mlstIL : m_msgrdPaska)->popup(View->viewport()->mapToGlobal(At));
            return true;
        }
    }
    if (Event->type() == QEvent::KeyPress)
        m_keyUpSeenByChild = nullptr;
    if (Event->type() == QEvent::KeyRelease) {
        auto* Key = static_cast<QKeyEvent*>(Event);
        auto* Target = qobject_cast<QWidget*>(Watched);
        // The key is seen once, on its way to the focused control of this window, and
        // still reaches that control afterwards. A release that no control takes climbs
        // on to the window itself; if the command opened a message box, the focus is
        // not back yet when it gets there, and the window must not take it for a key
        // released with no control focused.
        QWidget* Focus = QApplication::focusWidget();
        bool First = false;
        if (Target && Target != this && Target->window() == this) {
            First = Target == Focus && m_keyUpSeenByChild != Event;
            m_keyUpSeenByChild = Event;
        } else if (Target == this) {
            First = m_keyUpSeenByChild != Event && (!Focus || Focus->window() != this);
            m_keyUpSeenByChild = nullptr;
        }
        if (First && !Key->isAutoRepeat() && Target->window() == this &&
            !QApplication::activeModalWidget()) {
            Qt::KeyboardModifiers Mods = Key->modifiers();
            if (Key->key() == Qt::Key_F2 && m_ctrlF2)
                Mods |= Qt::ControlModifier;
            if (Key->key() == Qt::Key_F2)
                m_ctrlF2 = false;
            FormKeyUp(Key->key(), Mods);
        }
    }
    return QWidget::eventFilter(Watched, Event);
}

bool TForm1::TextBoxHasFocus() const {
    return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
}

void TForm1::SpeedButton1Click() {
    if (!m_about)
        return;
    m_about->show();
    m_about->raise();
    m_about->activateWindow();
}

void TForm1::MirrorControls() {
    const Workbench& W = *m_bench;
    m_mirroring = true;
    // The warning colours the label's own text only (a style sheet would colour its
    // tooltip too).
    QPalette LabelPalette = m_lblFirst->parentWidget()->palette();
    if (W.FirstWarning())
        LabelPalette.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    m_lblFirst->setPalette(LabelPalette);
    m_lblFirst->setToolTip(W.FirstWarning()
                               ? QStringLiteral("Pozor! Neexistuje inštrukcia s požadovaným indexom.")
                               : QString());
    if (m_txtFirst->text() != W.FirstState())
        m_txtFirst->setText(W.FirstState());
    // A box keeps what was typed into it as long as it means the spinner's value.
    auto Show = [](QLineEdit* Box, int Value) {
        bool Ok = false;
        if (Box->text().trimmed().toInt(&Ok) != Value || !Ok)
            Box->setText(QString::number(Value));
    };
    Show(m_txtHeadPos, W.HeadPos());
    Show(m_txtInfty, W.Infty());
    m_trk->setValue(W.TrackPos());
    m_cmdPause->setChecked(W.PauseDown());
    m_cmdPause->setEnabled(W.PauseEnabled());
    m_imgBusy->setPixmap(W.BusyLedRed() ? m_imgActive->pixmap() : m_imgInActive->pixmap());
    m_mirroring = false;
}

void TForm1::MirrorSelection() {
    m_mirroring = true;
    const int Row = m_bench->List().Selected();
    if (Row < 0) {
        m_list->selectionModel()->clearSelection();
        m_list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const QModelIndex I = m_bench->List().index(Row);
        m_list->selectionModel()->setCurrentIndex(I, QItemSelectionModel::ClearAndSelect);
        m_list->scrollTo(I);
    }
    m_mirroring = false;
}

void TForm1::MirrorCursor() {
    const TapeGridModel& G = m_bench->Grid();
    if (G.ColumnCount() == 0 || G.RowCount() == 0)
        return;
    const int Col = std::clamp(G.CurrentCol(), 0, G.ColumnCount() - 1);
    const int Row = std::clamp(G.CurrentRow(), 0, G.RowCount() - 1);
    m_mirroring = true;
    // The rows a run appended are laid out lazily; scrolling against the old scroll
    // range would stop short and leave the newest head row cut off at the bottom.
    m_grid->doItemsLayout();
    if (G.FollowRow() >= 0 && G.FollowRow() < G.RowCount())
        m_grid->scrollTo(G.index(G.FollowRow(), Col));
    m_grid->selectionModel()->setCurrentIndex(G.index(Row, Col),
                                              QItemSelectionModel::ClearAndSelect);
    m_grid->scrollTo(G.index(Row, Col));
    m_mirroring = false;
}

#include "MainWindow.moc"
