// SPDX-License-Identifier: MIT
#include "gui/MainWindow.h"

#include "files/AppInfo.h"
#include "files/FileFormats.h"
#include "files/ProgramRecovery.h"
#include "gui/Accessibility.h"
#include "gui/AnchorPanel.h"
#include "gui/AppStyle.h"
#include "gui/BevelSplitter.h"
#include "gui/ControlFactory.h"
#include "gui/Delegates.h"
#include "gui/EditCommand.h"
#include "gui/ErrorBox.h"
#include "gui/FormAbout.h"
#include "gui/GuiPort.h"
#include "gui/ItemViews.h"
#include "gui/SideWindows.h"
#include "gui/UpDown.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace ControlFactory;

TForm1::TForm1(QWidget* Parent) : QWidget(Parent) {
    // Before the title is set: Qt makes a control's accessible interface as soon as a
    // text of it changes, and keeps the first one made.
    Accessibility::Install();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QCoreApplication::translate("AppInfo", AppInfo::MainCaption));
    setWindowIcon(QIcon(QStringLiteral(":/icons/vendax.svg")));
    setAutoFillBackground(true);

    m_port = std::make_unique<GuiPort>(this);
    m_bench = std::make_unique<Workbench>(*m_port);
    m_bench->SetCommandGuard([this](const std::function<void()>& Fn) { Command(Fn); });
    m_undo = new QUndoStack(this);
    m_sides = std::make_unique<SideWindows>(*this);

    BuildControls();
    BuildZoomKeys();
    m_zoom.Remember(this);
    WireModels();

    Command([this] { m_bench->Start(); });
    connect(m_bench.get(), &Workbench::ProgramChanged, this, &TForm1::ProgramChanged);
    ProgramChanged();
    MirrorControls();
    MirrorSelection();
    MirrorCursor();

    // The outer size of the classic window, 638 x 354, holds this client area.
    resize(630, 327);
    qApp->installEventFilter(this);
}

TForm1::~TForm1() {
    qApp->removeEventFilter(this);
}

void TForm1::OnClick(QToolButton* Button, void (TForm1::*Handler)()) {
    connect(Button, &QToolButton::clicked, this, [this, Handler] {
        FinishCellEdit();
        Command([this, Handler] { (this->*Handler)(); });
    });
}

void TForm1::OnItem(QAction* Item, void (TForm1::*Handler)()) {
    connect(Item, &QAction::triggered, this, [this, Handler] {
        FinishCellEdit();
        Command([this, Handler] { (this->*Handler)(); });
    });
}

void TForm1::BuildControls() {
    auto* Root = new QVBoxLayout(this);
    Root->setContentsMargins(0, 0, 0, 0);
    Root->setSpacing(0);

    // The bar under the grid in the colour of an active window's border, the one between
    // the panels in the window's own colour.
    m_splTop = new BevelSplitter(Qt::Vertical, QColor(0xB4, 0xB4, 0xB4), this);
    m_splTop->setObjectName(QStringLiteral("splTop"));
    m_splTop->setHandleWidth(6);
    m_splTop->setOpaqueResize(true);
    m_splTop->setChildrenCollapsible(false);
    Root->addWidget(m_splTop);

    BuildGrid();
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

    m_splitter1->addWidget(BuildLeftPanel());
    m_splitter1->addWidget(BuildRightPanel());
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setSizes({145, 482});

    BuildMenus();
    setMinimumSize(630, 100 + 6 + 200);
}

void TForm1::BuildZoomKeys() {
    // The keys every browser and editor zooms with. Ctrl held makes them no text: typing a
    // plus or a minus into a cell or a box stays typing.
    const auto Key = [this](const char* Name, const QString& Text, const QList<QKeySequence>& Keys,
                            bool (WindowZoom::*Step)()) {
        auto* A = new QAction(Text, this);
        A->setObjectName(QString::fromLatin1(Name));
        A->setShortcuts(Keys);
        A->setShortcutContext(Qt::WindowShortcut);
        addAction(A);
        connect(A, &QAction::triggered, this, [this, Step] {
            const double Before = m_zoom.Factor();
            if ((m_zoom.*Step)())
                ShowZoomed(Before);
        });
    };
    // The keypad's plus and minus come as the same keys with the keypad flag, which the
    // shortcuts match as well.
    Key("actZoomIn", tr("Zväčšiť obsah okna"),
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        &WindowZoom::StepIn);
    Key("actZoomOut", tr("Zmenšiť obsah okna"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        &WindowZoom::StepOut);
    Key("actZoomReset", tr("Pôvodná veľkosť obsahu okna"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
        &WindowZoom::Reset);
}

void TForm1::ShowZoomed(double Before) {
    FinishCellEdit();
    // Before anything below moves them: a larger minimum size alone resizes the window.
    TakeZoomBase(Before);
    const double F = m_zoom.Factor();
    const auto S = [this](int Length) { return m_zoom.Scaled(Length); };
    for (QWidget* W : std::initializer_list<QWidget*>{this, m_mlstIL, m_msgrdPaska})
        ZoomFonts(W, Before, F);

    static_cast<LineDelegate*>(m_list->itemDelegate())->SetScale(F);
    m_list->doItemsLayout();
    m_grid->horizontalHeader()->setDefaultSectionSize(S(20));
    m_grid->verticalHeader()->setDefaultSectionSize(S(20));
    m_grid->setMinimumSize(S(630), S(100));
    m_grid->setMaximumHeight(S(600));
    auto* panLeft = static_cast<AnchorPanel*>(m_splitter1->widget(0));
    auto* panRight = static_cast<AnchorPanel*>(m_splitter1->widget(1));
    panLeft->setMinimumWidth(S(145));
    panLeft->setMaximumWidth(S(320));
    panRight->setMinimumWidth(S(480));
    m_splTop->widget(1)->setMinimumHeight(S(200));
    setMinimumSize(S(630), S(100) + m_splTop->handleWidth() + S(200));
    m_zoom.PlaceControls();
    panLeft->SetScale(F);
    panRight->SetScale(F);
    m_imgInActive->setPixmap(Picture(QStringLiteral("led-off.svg"), S(10)));
    m_imgActive->setPixmap(Picture(QStringLiteral("led-on.svg"), S(10)));

    ResizeZoomed();
    m_sides->SetZoom(F);
    MirrorControls();
    MirrorCursor();
}

void TForm1::TakeZoomBase(double Before) {
    const auto Unscaled = [Before](QList<int> Sizes) {
        for (int& Size : Sizes)
            Size = static_cast<int>(std::lround(Size / Before));
        return Sizes;
    };
    if (size() != m_zoomSet.Window)
        m_zoomBase.Window = QSize(static_cast<int>(std::lround(width() / Before)),
                                  static_cast<int>(std::lround(height() / Before)));
    if (m_splTop->sizes() != m_zoomSet.Top)
        m_zoomBase.Top = Unscaled(m_splTop->sizes());
    if (m_splitter1->sizes() != m_zoomSet.Bottom)
        m_zoomBase.Bottom = Unscaled(m_splitter1->sizes());
}

void TForm1::ResizeZoomed() {
    // The window grows with its content as far as the screen has room; its frame stays on
    // the screen.
    QSize Wanted = m_zoom.Scaled(m_zoomBase.Window);
    if (const QScreen* Screen = screen()) {
        const QRect Free = Screen->availableGeometry();
        const QSize Frame = frameGeometry().size() - size();
        Wanted = Wanted.boundedTo(Free.size() - Frame);
        resize(Wanted);
        QRect Outer = frameGeometry();
        Outer.moveRight(std::min(Outer.right(), Free.right()));
        Outer.moveBottom(std::min(Outer.bottom(), Free.bottom()));
        Outer.moveLeft(std::max(Outer.left(), Free.left()));
        Outer.moveTop(std::max(Outer.top(), Free.top()));
        if (Outer.topLeft() != frameGeometry().topLeft())
            move(Outer.topLeft());
    } else {
        resize(Wanted);
    }
    const auto Scaled = [this](QList<int> Sizes) {
        for (int& Size : Sizes)
            Size = m_zoom.Scaled(Size);
        return Sizes;
    };
    m_splTop->setSizes(Scaled(m_zoomBase.Top));
    m_splitter1->setSizes(Scaled(m_zoomBase.Bottom));
    m_zoomSet = {size(), m_splTop->sizes(), m_splitter1->sizes()};
}

void TForm1::BuildGrid() {
    m_grid = new TapeView;
    m_grid->setObjectName(QStringLiteral("sgrdPaska"));
    m_grid->setModel(&m_bench->Grid());
    m_grid->setItemDelegate(new CellDelegate(
        [this](int Col, int Row, const QString& Text) {
            Command([&] { sgrdPaskaSetEditText(Col, Row, Text); });
        },
        m_grid));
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
    // The arrows move between cells; Tab goes on to the next control, as everywhere else.
    m_grid->setTabKeyNavigation(false);
    m_grid->setTextElideMode(Qt::ElideNone);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->setToolTip(tr("Páska a zároveň postup spracovania inštrukcií Turingovým "
                          "strojom (viacero jednotiek vložíte dvojklikom)"));
    // No caption names the grid; the hint describes it.
    m_grid->setAccessibleName(tr("Páska a postup spracovania inštrukcií"));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setMinimumSize(630, 100);
    m_grid->setMaximumHeight(600);
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this] { Command([this] { sgrdPaskaDblClick(); }); });
}

QWidget* TForm1::BuildLeftPanel() {
    auto* panLeft = new AnchorPanel(QStringLiteral("panLeft"), QSize(145, 200));
    panLeft->setMinimumWidth(145);
    panLeft->setMaximumWidth(320);
    auto* fraInstr = new QGroupBox(tr("Inštrukcie"));
    fraInstr->setObjectName(QStringLiteral("fraInstr"));
    panLeft->Place(fraInstr, QRect(4, -1, 138, 64), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    // Insert and Delete belong to the instruction list wherever the focus is, except in
    // a text box, where they edit text as everywhere else.
    auto MakeAction = [this](const char* Name, const QString& Text, const char* Icon, Qt::Key Key,
                             void (TForm1::*Handler)()) {
        auto* A = new QAction(QIcon(QStringLiteral(":/icons/") + QLatin1String(Icon)), Text, this);
        A->setObjectName(QString::fromLatin1(Name));
        A->setToolTip(Text);
        A->setShortcut(QKeySequence(Key));
        A->setShortcutContext(Qt::WindowShortcut);
        // The buttons show the pictures; the list's pop-up menu has none.
        A->setIconVisibleInMenu(false);
        addAction(A);
        connect(A, &QAction::triggered, this, [this, Handler] {
            if (!TextBoxHasFocus())
                Command([this, Handler] { (this->*Handler)(); });
        });
        return A;
    };
    m_actInstrAdd = MakeAction("actInstrAdd", tr("Pridať inštrukciu"), "instr-add.svg",
                               Qt::Key_Insert, &TForm1::actInstrAddExecute);
    m_actInstrDel = MakeAction("actInstrDel", tr("Odstrániť inštrukciu"), "instr-del.svg",
                               Qt::Key_Delete, &TForm1::actInstrDelExecute);

    // The file buttons answer the keys every desktop editor has; the hints name them, as
    // the run buttons' hints name theirs.
    auto Button = [this, fraInstr](const char* Name, const QString& Hint, const char* Icon,
                                   QRect Rect, void (TForm1::*Handler)(), QKeySequence Key) {
        const QString Shown = Key.toString(QKeySequence::NativeText);
        QToolButton* B = SpeedButton(Name, Hint + QStringLiteral(" (") + Shown + QLatin1Char(')'),
                                     QLatin1String(Icon));
        PlaceIn(fraInstr, B, Rect);
        OnClick(B, Handler);
        auto* A = new QAction(this);
        A->setObjectName(QString::fromLatin1(Name) + QStringLiteral("Key"));
        A->setShortcut(Key);
        A->setShortcutContext(Qt::WindowShortcut);
        addAction(A);
        connect(A, &QAction::triggered, this, [this, B] { Press(B); });
    };
    Button("cmdILNew", tr("Nový súbor príkazov"), "new.svg", QRect(3, 13, 25, 24),
           &TForm1::cmdILNewClick, QKeySequence(Qt::CTRL | Qt::Key_N));
    Button("cmdILLoad", tr("Otvoriť súbor inštrukcií"), "open.svg", QRect(27, 13, 26, 24),
           &TForm1::cmdILLoadClick, QKeySequence(Qt::CTRL | Qt::Key_O));
    Button("cmdILSave", tr("Uložiť inštrukcie do súboru"), "save.svg", QRect(52, 13, 25, 24),
           &TForm1::cmdILSaveClick, QKeySequence(Qt::CTRL | Qt::Key_S));
    Button("cmdExport", tr("Exportovať do HTML (pre Dorbina:-))"), "export.svg",
           QRect(79, 13, 23, 24), &TForm1::cmdExportClick, QKeySequence(Qt::CTRL | Qt::Key_E));
    PlaceIn(fraInstr, Bevel("Bevel3"), QRect(105, 14, 2, 43));
    for (QAction* A : {m_actInstrAdd, m_actInstrDel}) {
        const bool Add = A == m_actInstrAdd;
        QToolButton* B = SpeedButton(Add ? "cmdInstrAdd" : "cmdInstrDel", QString(), QString(), 22);
        B->setDefaultAction(A);
        B->setAccessibleName(A->toolTip());
        PlaceIn(fraInstr, B, QRect(110, Add ? 13 : 37, 25, 25));
    }
    m_lblFirst = new QLabel(tr("Prvá inštrukcia:"));
    m_lblFirst->setObjectName(QStringLiteral("lblFirst"));
    m_lblFirst->adjustSize();
    // This face sets the caption a little wider than the classic one: it ends a few
    // pixels before its box instead of touching it.
    PlaceIn(fraInstr, m_lblFirst, QPoint(std::min(4, 75 - m_lblFirst->width()), 42));
    m_txtFirst = Edit("txtFirst", QStringLiteral("0"),
                      tr("Index prvej inštrukcie: inštrukcie s ktorou sa začne stroj "
                         "vykonávať"));
    PlaceIn(fraInstr, m_txtFirst, QRect(78, 40, 25, 17));
    // A state's name may be any text, so the box stays a text box and not a spin button.
    m_lblFirst->setBuddy(m_txtFirst);
    connect(m_txtFirst, &QLineEdit::textChanged, this, [this](const QString& T) {
        if (!m_mirroring)
            Command([&] { txtFirstChange(T); });
    });

    m_list = new ListView;
    m_list->setObjectName(QStringLiteral("lstIL"));
    m_list->setModel(&m_bench->List());
    m_list->setItemDelegate(new LineDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setToolTip(tr("Inštrukcie pre Turingov stroj (ďalšie možnosti v kontextovom menu)"));
    // The group above is "Inštrukcie"; the list is named apart from it, and the hint
    // describes it.
    m_list->setAccessibleName(tr("Zoznam inštrukcií"));
    Accessibility::ShowFocusOnFrame(m_list);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->setFrameShape(QFrame::Box);
    m_list->setLineWidth(1);
    panLeft->Place(m_list, QRect(5, 67, 138, 124),
                   Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    connect(m_list, &QAbstractItemView::doubleClicked, this,
            [this] { Command([this] { lstILDblClick(); }); });
    static_cast<ListView*>(m_list)->EditKey = [this] { Command([this] { menuEditClick(); }); };
    return panLeft;
}

QWidget* TForm1::BuildRightPanel() {
    auto* panRight = new AnchorPanel(QStringLiteral("panRight"), QSize(482, 200));
    panRight->setMinimumWidth(480);

    auto* grpRun = new QGroupBox(tr("Spustiť či ladiť"));
    grpRun->setObjectName(QStringLiteral("grpRun"));
    panRight->Place(grpRun, QRect(3, -1, 207, 42));
    auto RunButton = [this, grpRun](const char* Name, const QString& Hint, const char* Icon,
                                    QRect Rect, void (TForm1::*Handler)()) {
        QToolButton* B = SpeedButton(Name, Hint, QLatin1String(Icon));
        PlaceIn(grpRun, B, Rect);
        OnClick(B, Handler);
        return B;
    };
    m_cmdGo =
        RunButton("cmdGo", tr("Spustiť (F9)"), "go.svg", QRect(5, 13, 25, 25), &TForm1::cmdGoClick);
    m_cmdPause = SpeedButton("cmdPause", tr("Pozastaviť"), QString());
    QIcon PauseIcon(QStringLiteral(":/icons/pause.svg"));
    PauseIcon.addFile(QStringLiteral(":/icons/pause-disabled.svg"), QSize(), QIcon::Disabled);
    m_cmdPause->setIcon(PauseIcon);
    m_cmdPause->setCheckable(true);
    PlaceIn(grpRun, m_cmdPause, QRect(30, 13, 25, 25));
    connect(m_cmdPause, &QToolButton::clicked, this,
            [this](bool Down) { Command([&] { cmdPauseClick(Down); }); });
    PlaceIn(grpRun, Bevel("Bevel1"), QRect(57, 15, 2, 22));
    m_cmdDebug = RunButton("cmdDebug", tr("Ladiť ručne (F8)"), "debug.svg", QRect(61, 13, 25, 25),
                           &TForm1::cmdDebugClick);
    m_cmdTimeDebug = RunButton("cmdTimeDebug", tr("Ladiť v čase (F7)"), "timedebug.svg",
                               QRect(85, 13, 25, 25), &TForm1::cmdTimeDebugClick);
    PlaceIn(grpRun, Bevel("Bevel2"), QRect(113, 15, 2, 22));
    m_cmdReset = RunButton("cmdReset", tr("Reset (Ctrl+F2)"), "reset.svg", QRect(117, 13, 25, 25),
                           &TForm1::cmdResetClick);
    QLabel* Label5 = Caption("Label5", tr("Premlka:"));
    PlaceIn(grpRun, Label5, QPoint(146, 0));
    m_trk = new QSlider(Qt::Horizontal);
    m_trk->setObjectName(QStringLiteral("trkTimeInterval"));
    m_trk->setRange(Workbench::TrackMin, Workbench::TrackMax);
    m_trk->setPageStep(3);
    m_trk->setValue(5);
    m_trk->setTickPosition(QSlider::NoTicks);
    m_trk->setToolTip(tr("Premlka pri časovom ladení (viac vpravo = rýchlejšie ladenie)"));
    Label5->setBuddy(m_trk);
    PlaceIn(grpRun, m_trk, QRect(142, 18, 63, 17));
    connect(m_trk, &QSlider::valueChanged, this, [this](int V) {
        if (!m_mirroring)
            Command([&] { trkTimeIntervalChange(V); });
    });

    auto* grpBand = new QGroupBox(tr("Páska"));
    grpBand->setObjectName(QStringLiteral("grpBand"));
    panRight->Place(grpBand, QRect(215, -1, 186, 42));
    auto* cmdBandLoad = SpeedButton("cmdBandLoad", tr("Nahrať pásku zo súboru"), "band-open.svg");
    PlaceIn(grpBand, cmdBandLoad, QRect(8, 13, 25, 25));
    OnClick(cmdBandLoad, &TForm1::cmdBandLoadClick);
    auto* cmdBandSave = SpeedButton("cmdBandSave", tr("Uložiť pásku do súboru"), "band-save.svg");
    PlaceIn(grpBand, cmdBandSave, QRect(33, 13, 25, 25));
    OnClick(cmdBandSave, &TForm1::cmdBandSaveClick);
    QLabel* Label7 = Caption("Label7", tr("Hlava:"));
    PlaceIn(grpBand, Label7, QPoint(64, 0));
    m_txtHeadPos =
        Edit("txtHeadPos", QStringLiteral("0"), tr("Zmení počiatočnú pozíciu hlavy pred ladením"));
    PlaceIn(grpBand, m_txtHeadPos, QRect(64, 16, 33, 19));
    connect(m_txtHeadPos, &QLineEdit::textEdited, this,
            [this](const QString& T) { m_bench->HeadPosTyped(T); });
    m_updnHeadPos = new UpDown(QStringLiteral("updnHeadPos"));
    PlaceIn(grpBand, m_updnHeadPos, QRect(97, 16, 15, 19));
    Label7->setBuddy(m_txtHeadPos);
    Accessibility::MarkSpinBox(m_txtHeadPos, m_updnHeadPos, Workbench::HeadMin, Workbench::HeadMax);
    connect(m_updnHeadPos, &UpDown::Step, this,
            [this](int D) { Command([&] { m_bench->SetHeadPos(m_bench->HeadPos() + D); }); });
    QLabel* Label4 = Caption("Label4", tr("Nekonečno:"));
    PlaceIn(grpBand, Label4, QPoint(120, 0));
    m_txtInfty = Edit("txtInfty", QStringLiteral("500"),
                      tr("Špecifikuje, po koľkých spracovaných inštrukciách bude stroj "
                         "považovaný za nezastavený."));
    PlaceIn(grpBand, m_txtInfty, QRect(120, 16, 33, 19));
    connect(m_txtInfty, &QLineEdit::textChanged, this, [this](const QString& T) {
        if (!m_mirroring)
            Command([&] { txtInftyChange(T); });
    });
    m_updnInfty = new UpDown(QStringLiteral("updnInfty"));
    PlaceIn(grpBand, m_updnInfty, QRect(153, 16, 15, 19));
    Label4->setBuddy(m_txtInfty);
    Accessibility::MarkSpinBox(m_txtInfty, m_updnInfty, Workbench::InftyMin, Workbench::InftyMax);
    connect(m_updnInfty, &UpDown::Step, this,
            [this](int D) { Command([&] { m_bench->SetStepLimit(m_bench->Infty() + D); }); });
    m_imgBusy = new QLabel;
    m_imgBusy->setObjectName(QStringLiteral("imgBusy"));
    m_imgBusy->setAlignment(Qt::AlignCenter);
    m_imgBusy->setToolTip(tr("Ak dióda bliká, stroj je aktívny (hučí...)"));
    m_imgBusy->setAccessibleName(tr("Dióda činnosti stroja"));
    PlaceIn(grpBand, m_imgBusy, QRect(173, 24, 10, 10));

    auto* cmdAbout = SpeedButton("cmdAbout", tr("Zobraziť informácie o \"produkte\""),
                                 QStringLiteral("logo-small.svg"));
    cmdAbout->setIconSize(QSize(71, 31));
    panRight->Place(cmdAbout, QRect(405, 0, 75, 33), Qt::TopEdge | Qt::RightEdge);
    OnClick(cmdAbout, &TForm1::SpeedButton1Click);
    m_imgInActive = new QLabel;
    m_imgInActive->setObjectName(QStringLiteral("imgInActive"));
    m_imgInActive->setPixmap(Picture(QStringLiteral("led-off.svg"), 10));
    m_imgInActive->setAlignment(Qt::AlignCenter);
    panRight->Place(m_imgInActive, QRect(408, 32, 17, 17));
    m_imgInActive->hide();
    m_imgActive = new QLabel;
    m_imgActive->setObjectName(QStringLiteral("imgActive"));
    m_imgActive->setPixmap(Picture(QStringLiteral("led-on.svg"), 10));
    m_imgActive->setAlignment(Qt::AlignCenter);
    panRight->Place(m_imgActive, QRect(424, 32, 17, 17));
    m_imgActive->hide();
    m_imgBusy->setPixmap(m_imgInActive->pixmap());

    auto* Label2 = new QLabel(tr("Status:"));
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
    Label2->setBuddy(m_status);
    Accessibility::ShowFocusOnFrame(m_status);
    // The memo follows its newest line while it shows it, also when a splitter makes it
    // lower: Qt follows only while the last line is in view, and a memo made lower keeps
    // its top line, which would push the last one out. A person who scrolls up to read
    // stops the following until they scroll back down.
    QScrollBar* StatusBar = m_status->verticalScrollBar();
    connect(StatusBar, &QScrollBar::valueChanged, this,
            [this, StatusBar](int Value) { m_statusFollows = Value == StatusBar->maximum(); });
    connect(StatusBar, &QScrollBar::rangeChanged, this, [this, StatusBar] {
        if (m_statusFollows)
            StatusBar->setValue(StatusBar->maximum());
    });
    panRight->Place(m_status, QRect(3, 55, 464, 136),
                    Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
    return panRight;
}

void TForm1::BuildMenus() {
    auto AddItem = [this](QMenu* Menu, const char* Name, const QString& Text,
                          void (TForm1::*Handler)()) {
        QAction* A = Menu->addAction(Text);
        A->setObjectName(QString::fromLatin1(Name));
        OnItem(A, Handler);
        return A;
    };
    auto AddSeparator = [](QMenu* Menu, const char* Name) {
        Menu->addSeparator()->setObjectName(QString::fromLatin1(Name));
    };

    m_mlstIL = new QMenu(this);
    m_mlstIL->setObjectName(QStringLiteral("mlstIL"));
    m_mlstIL->addAction(m_actInstrAdd);
    AddItem(m_mlstIL, "menuEdit", tr("Upraviť inštrukciu"), &TForm1::menuEditClick);
    m_mlstIL->addAction(m_actInstrDel);
    AddSeparator(m_mlstIL, "mnuSep1");
    AddItem(m_mlstIL, "menuSetBreakpoint", tr("Nastaviť bod prerušenia"),
            &TForm1::menuSetBreakpointClick);
    AddItem(m_mlstIL, "menuMarkAsFirst", tr("Označiť ako počiatočnú"),
            &TForm1::menuMarkAsFirstClick);
    AddSeparator(m_mlstIL, "mnuSep2");
    // The check only reads the program and writes to the memo, so F4 works wherever the
    // focus is, a text box included.
    QAction* Check = AddItem(m_mlstIL, "actCheckProgram", tr("Skontrolovať program"),
                             &TForm1::actCheckProgramExecute);
    Check->setShortcut(QKeySequence(Qt::Key_F4));
    Check->setShortcutContext(Qt::WindowShortcut);
    addAction(Check);

    m_msgrdPaska = new QMenu(this);
    m_msgrdPaska->setObjectName(QStringLiteral("msgrdPaska"));
    AddItem(m_msgrdPaska, "menuMoveHead", tr("Posunúť hlavu sem"), &TForm1::menuMoveHeadClick);
    AddSeparator(m_msgrdPaska, "N2");
    AddItem(m_msgrdPaska, "menuIntToBand", tr("Vložiť viacero jednotiek"),
            &TForm1::menuIntToBandClick);
    AddSeparator(m_msgrdPaska, "N1");
    AddItem(m_msgrdPaska, "menuLoadBand", tr("Otvoriť súbor pásky"), &TForm1::cmdBandLoadClick);
    AddItem(m_msgrdPaska, "menuSaveBand", tr("Uložiť súbor pásky"), &TForm1::cmdBandSaveClick);
    AddSeparator(m_msgrdPaska, "N3");
    AddItem(m_msgrdPaska, "mnuTestSuite", tr("Otvoriť testovaciu sadu..."),
            &TForm1::mnuTestSuiteClick);
    AddSeparator(m_msgrdPaska, "N4");
    AddItem(m_msgrdPaska, "mnuStepBack", tr("Krok späť"), &TForm1::mnuStepBackClick);
    AddItem(m_msgrdPaska, "mnuRewind", tr("Vrátiť stroj na tento krok"), &TForm1::mnuRewindClick);

    // Undo and redo of the program and the typed tape; in a text box the keys stay the
    // box's own.
    AddSeparator(m_mlstIL, "mnuSep4");
    QAction* Undo = AddItem(m_mlstIL, "actUndo", tr("Späť"), &TForm1::actUndoExecute);
    Undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* Redo = AddItem(m_mlstIL, "actRedo", tr("Znova"), &TForm1::actRedoExecute);
    Redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* A : {Undo, Redo}) {
        A->setShortcutContext(Qt::WindowShortcut);
        addAction(A);
    }
    Undo->setEnabled(false);
    Redo->setEnabled(false);
    connect(m_undo, &QUndoStack::canUndoChanged, Undo, &QAction::setEnabled);
    connect(m_undo, &QUndoStack::canRedoChanged, Redo, &QAction::setEnabled);
    // The windows beside this one bring their own items and keys.
    m_sides->AddItems(*m_mlstIL, *m_msgrdPaska);

    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& P) { m_mlstIL->popup(m_list->viewport()->mapToGlobal(P)); });
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& P) {
        // The right click does not move the cursor; the rewind takes the row that
        // was clicked on.
        m_menuRow = m_grid->indexAt(P).row();
        m_msgrdPaska->popup(m_grid->viewport()->mapToGlobal(P));
    });
}

void TForm1::WireModels() {
    Workbench& W = *m_bench;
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
                ++m_cellSession;
                if (!m_mirroring && Current.isValid())
                    m_bench->Grid().SetCurrent(Current.column(), Current.row());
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

// The controls' handlers: each forwards to the workbench's operation, which holds the
// behaviour.
void TForm1::cmdILNewClick() {
    if (MayDropProgram())
        UndoableEdit(tr("Nový program"), Workbench::ListPart | Workbench::FilePart,
                     [this] { m_bench->NewProgram(); });
}
void TForm1::cmdILLoadClick() {
    if (MayDropProgram())
        UndoableEdit(tr("Otvoriť program"), Workbench::ListPart | Workbench::FilePart,
                     [this] { m_bench->OpenProgram(); });
}
void TForm1::cmdILSaveClick() {
    m_bench->SaveProgram();
}
void TForm1::cmdExportClick() {
    m_bench->Export();
}
void TForm1::cmdGoClick() {
    m_bench->Go();
}
void TForm1::cmdDebugClick() {
    m_bench->StepOnce();
}
void TForm1::cmdTimeDebugClick() {
    m_bench->StartTimedStepping();
}
void TForm1::cmdPauseClick(bool Down) {
    m_bench->TogglePause(Down);
}
void TForm1::cmdResetClick() {
    m_bench->Reset();
}
void TForm1::cmdBandLoadClick() {
    UndoableEdit(tr("Nahrať pásku"), Workbench::TapePart, [this] { m_bench->OpenTape(); });
}
void TForm1::cmdBandSaveClick() {
    m_bench->SaveTape();
}
void TForm1::actCheckProgramExecute() {
    m_bench->CheckProgram();
}
void TForm1::actInstrAddExecute() {
    UndoableEdit(tr("Pridať inštrukciu"), Workbench::ListPart,
                 [this] { m_bench->AddInstruction(); });
}
void TForm1::actInstrDelExecute() {
    UndoableEdit(tr("Odstrániť inštrukciu"), Workbench::ListPart,
                 [this] { m_bench->DeleteInstruction(); });
}
void TForm1::menuEditClick() {
    UndoableEdit(tr("Upraviť inštrukciu"), Workbench::ListPart,
                 [this] { m_bench->EditInstruction(); });
}
void TForm1::lstILDblClick() {
    menuEditClick();
}
void TForm1::menuSetBreakpointClick() {
    UndoableEdit(
        tr("Nastaviť bod prerušenia"), Workbench::ListPart, [this] { m_bench->ToggleBreakpoint(); },
        true);
}
void TForm1::menuMarkAsFirstClick() {
    UndoableEdit(tr("Označiť ako počiatočnú"), Workbench::FirstPart,
                 [this] { m_bench->MarkAsStart(); });
}
void TForm1::actUndoExecute() {
    m_undo->undo();
}
void TForm1::actRedoExecute() {
    m_undo->redo();
}

TfrmHelp* TForm1::frmHelp() {
    return m_sides->Help();
}

TfrmGradeResults* TForm1::frmGradeResults() {
    return m_sides->GradeResults();
}

void TForm1::SetAbout(TfrmAbout* About) {
    m_about = About;
    if (m_about)
        connect(m_about, &TfrmAbout::HelpRequested, this, [this] { m_sides->Choose("actHelp"); });
}

void TForm1::UndoableEdit(const QString& Text, int Parts, const std::function<void()>& Fn,
                          bool ReloadTable, int MergeId, qint64 MergeKey) {
    // An edit made inside another (a file opened from a command that is itself one) is
    // part of the outer step.
    if (m_editDepth > 0) {
        Fn();
        return;
    }
    Workbench::EditState Before = m_bench->CaptureEdit();
    ++m_editDepth;
    struct Depth {
        int& D;
        ~Depth() { --D; }
    } Guard{m_editDepth};
    // Whatever the edit changed before an error stopped it is undone as one step, too.
    struct Push {
        TForm1& F;
        Workbench::EditState& Before;
        const QString& Text;
        int Parts;
        bool ReloadTable;
        int MergeId;
        qint64 MergeKey;
        ~Push() {
            Workbench::EditState After = F.m_bench->CaptureEdit();
            const int Changed = Workbench::EditDifference(Before, After) & Parts;
            if (Changed)
                F.m_undo->push(new EditCommand(*F.m_bench, Text, std::move(Before),
                                               std::move(After), Changed, ReloadTable, MergeId,
                                               MergeKey));
        }
    } Pusher{*this, Before, Text, Parts, ReloadTable, MergeId, MergeKey};
    Fn();
}

void TForm1::ProgramChanged() {
    const Workbench& W = *m_bench;
    const bool Modified = W.ProgramModified();
    const QString Caption = QCoreApplication::translate("AppInfo", AppInfo::MainCaption);
    const QString Mark = Modified ? QStringLiteral("*") : QString();
    // The caption stays first, as it was before titles named the file: whatever finds the
    // window by its caption (a window list, a script) still does.
    if (W.ProgramPath().isEmpty())
        setWindowTitle(Caption + Mark);
    else
        setWindowTitle(Caption + QStringLiteral(" – ") +
                       ShownFileName(QFileInfo(W.ProgramPath()).fileName()) + Mark);
    if (m_recovery) {
        if (Modified)
            m_recovery->Keep(m_bench->List().Lines(), W.ProgramPath());
        else
            m_recovery->Discard();
    }
}

void TForm1::KeepUnsavedProgramIn(const QString& Folder) {
    m_recovery = std::make_unique<ProgramRecovery>(Folder);
}

void TForm1::OfferUnsavedProgram() {
    if (!m_recovery)
        return;
    const auto Lines = m_recovery->Find();
    if (!Lines)
        return;
    QMessageBox Box(QMessageBox::Question, QCoreApplication::translate("AppInfo", AppInfo::Title),
                    tr("Vendax sa minule neukončil obvyklým spôsobom a program v ňom "
                       "nebol uložený. Obnoviť ho?"),
                    QMessageBox::NoButton, this);
    Box.setObjectName(QStringLiteral("RecoveryBox"));
    QPushButton* Yes = Box.addButton(tr("&Obnoviť"), QMessageBox::YesRole);
    QPushButton* No = Box.addButton(tr("&Zahodiť"), QMessageBox::NoRole);
    Box.setDefaultButton(Yes);
    Box.setEscapeButton(No);
    Box.exec();
    // Taken, it lives on as this window's own copy; either way the old one goes.
    if (Box.clickedButton() == Yes)
        UndoableEdit(tr("Obnoviť neuložený program"), Workbench::ListPart | Workbench::FilePart,
                     [&] { m_bench->TakeUnsavedProgram(*Lines, m_recovery->FoundFilePath()); });
    m_recovery->DropFound();
}

bool TForm1::MayDropProgram() {
    if (!m_bench->ProgramModified())
        return true;
    const KeepAnswer Answer =
        AskBeforeDropping(this, QStringLiteral("SaveChangesBox"), tr("Uložiť zmeny v programe?"),
                          tr("&Uložiť"), QStringLiteral("cmdSaveChanges"), tr("&Neuložiť"));
    if (Answer == KeepAnswer::Drop)
        return true;
    if (Answer != KeepAnswer::Keep)
        return false;
    // The file it came from is where it goes back, as a person expects of Save here; a
    // program without one gets the save dialog.
    QString Path = m_bench->ProgramPath();
    if (Path.isEmpty())
        Path = m_port->SaveFileName(FileKind::Instructions);
    if (Path.isEmpty())
        return false;
    m_bench->SaveInstructionFile(Path);
    return true;
}

void TForm1::closeEvent(QCloseEvent* Event) {
    bool May = false;
    Command([&] { May = MayDropProgram(); });
    if (!May) {
        Event->ignore();
        return;
    }
    // Closed on purpose: nothing is left to offer back at the next start.
    if (m_recovery)
        m_recovery->Discard();
    QWidget::closeEvent(Event);
}

void TForm1::txtStatusDblClick(const QPoint& At) {
    const QString Line = m_status->cursorForPosition(At).block().text();
    const int Row = Workbench::FindingLine(Line);
    if (Row < 0 || Row >= m_bench->List().Count())
        return;
    m_bench->List().Select(Row);
    m_list->setFocus();
}

void TForm1::menuMoveHeadClick() {
    m_bench->MoveHeadToCursor();
}
void TForm1::menuIntToBandClick() {
    UndoableEdit(tr("Vložiť viacero jednotiek"), Workbench::TapePart,
                 [this] { m_bench->PromptUnits(); });
}
void TForm1::sgrdPaskaDblClick() {
    menuIntToBandClick();
}
void TForm1::mnuTestSuiteClick() {
    m_bench->OpenTestSuite();
}
void TForm1::mnuStepBackClick() {
    m_bench->StepBack();
}
// The row the menu was opened on; from the keyboard, the cursor's.
void TForm1::mnuRewindClick() {
    m_bench->RewindTo(m_menuRow >= 0 ? m_menuRow : m_bench->Grid().CurrentRow());
}

void TForm1::txtFirstChange(const QString& Text) {
    m_bench->SetStartState(Text);
}
void TForm1::txtInftyChange(const QString& Text) {
    m_bench->StepLimitTyped(Text);
}
void TForm1::trkTimeIntervalChange(int Position) {
    m_bench->SetTrackPos(Position);
}
void TForm1::sgrdPaskaSetEditText(int Col, int Row, const QString& Value) {
    UndoableEdit(
        tr("Upraviť políčko pásky"), Workbench::TapePart,
        [&] { m_bench->SetCellText(Col, Row, Value); }, false, EditCommand::CellEditId,
        (m_cellSession << 16) | Col);
}
void TForm1::SpeedButton1Click() {
    if (m_about)
        m_about->Open();
}

void TForm1::Command(const std::function<void()>& Fn) {
    try {
        Fn();
    } catch (const WorkbenchError& E) {
        ShowError(this, E.Text());
    } catch (const std::exception& E) {
        // Out of memory and other failures the command did not foresee read in Slovak.
        ShowError(this, ErrorText(E));
    }
}

void TForm1::Press(QToolButton* Button) {
    Button->click();
}

const std::vector<TForm1::FileOpener>& TForm1::FileOpeners() {
    // A kind added here belongs in the desktop entry's MimeType= as well, so that file
    // managers offer the program for it; a kind left out is refused with the list below.
    static const std::vector<FileOpener> Openers = {
        {"tur", &TForm1::OpenProgramFile},
        {"bnd", &TForm1::OpenTapeFile},
        {"tsk", &TForm1::OpenGradedTestsFile},
    };
    return Openers;
}

void TForm1::OpenGradedTestsFile(const QString& Path) {
    m_sides->GradeCaseFile(Path);
}

QWidget* TForm1::HostWindow() {
    return this;
}

void TForm1::EditSelectedInstruction() {
    menuEditClick();
}

void TForm1::ReplaceProgram(const QByteArrayList& Lines) {
    UndoableEdit(tr("Použiť text programu"), Workbench::ListPart,
                 [&] { m_bench->ReplaceProgram(Lines); });
}

void TForm1::OpenFiles(const QStringList& Paths) {
    for (const QString& Path : Paths) {
        FinishCellEdit();
        Command([&] { OpenFile(Path); });
    }
}

void TForm1::OpenFile(const QString& Path) {
    // By the extension alone, in any case: files from old Windows archives are often
    // named SUCET.TUR, and the content of a tape or a program says nothing certain.
    const QString Suffix = QFileInfo(Path).suffix().toLower();
    for (const FileOpener& Opener : FileOpeners()) {
        if (Suffix == QLatin1String(Opener.Suffix)) {
            (this->*Opener.Open)(Path);
            return;
        }
    }
    QStringList Known;
    for (const FileOpener& Opener : FileOpeners())
        Known << QStringLiteral("*.") + QLatin1String(Opener.Suffix);
    const QString List =
        Known.size() < 2
            ? Known.join(QString())
            : tr("%1 a %2").arg(Known.mid(0, Known.size() - 1).join(QStringLiteral(", ")),
                                Known.last());
    throw WorkbenchError(tr("Súbor %1 nemožno otvoriť: Vendax otvára len súbory %2.")
                             .arg(ShownFileName(Path), List));
}

void TForm1::OpenProgramFile(const QString& Path) {
    // As "Otvoriť súbor inštrukcií" with this file chosen: a file that cannot be read ends
    // the command in the error box, with the list kept and no Reset.
    if (!MayDropProgram())
        return;
    UndoableEdit(tr("Otvoriť program"), Workbench::ListPart | Workbench::FilePart,
                 [&] { m_bench->OpenInstructionFile(Path); });
    cmdResetClick();
}

void TForm1::OpenTapeFile(const QString& Path) {
    // As "Nahrať pásku zo súboru": a tape that cannot be read is a status line, and only a
    // tape that was loaded presses Reset.
    bool Loaded = false;
    UndoableEdit(tr("Nahrať pásku"), Workbench::TapePart,
                 [&] { Loaded = m_bench->LoadTapeFile(Path); });
    if (Loaded)
        cmdResetClick();
}

void TForm1::FinishCellEdit() {
    // Every keystroke has already reached the workbench; closing the editor now keeps it
    // from writing its old text over what the command is about to put into the grid.
    auto* Editor = m_grid->findChild<QLineEdit*>(QString::fromLatin1(CellDelegate::EditorName));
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
    case Qt::Key_F6:
        FinishCellEdit();
        Command([this] { mnuStepBackClick(); });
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
    if (Event->type() == QEvent::MouseButtonDblClick && Watched == m_status->viewport())
        txtStatusDblClick(static_cast<QMouseEvent*>(Event)->position().toPoint());
    if (Event->type() == QEvent::KeyPress) {
        m_keyUpSeenByChild = nullptr;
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
            emit(Watched == m_txtHeadPos ? m_updnHeadPos : m_updnInfty)->Step(Up ? 1 : -1);
            return true;
        }
    }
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

void TForm1::MirrorControls() {
    const Workbench& W = *m_bench;
    m_mirroring = true;
    // The warning colours the label's own text only (a style sheet would colour its
    // tooltip too).
    QPalette LabelPalette = m_lblFirst->parentWidget()->palette();
    if (W.FirstWarning())
        LabelPalette.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    m_lblFirst->setPalette(LabelPalette);
    m_lblFirst->setToolTip(
        W.FirstWarning() ? tr("Pozor! Neexistuje inštrukcia s požadovaným indexom.") : QString());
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
