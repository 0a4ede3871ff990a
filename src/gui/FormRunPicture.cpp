// SPDX-License-Identifier: MIT
#include "gui/FormRunPicture.h"

#include "files/AppInfo.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Turns the trace held in the workbench's grid into a picture of the run, shown in a side window
// with a legend and kept in step with the grid. Grid signals only note the first changed pair and
// start a timer; Refresh then cuts, extends or rebuilds m_picture, Redraw renders it into m_image
// and refills the legend, and SetScale sizes the view. The view paints that image and turns clicks
// and keys into picture rows, which it reports through OnSelectRow as grid rows. A pair takes two
// grid rows, so each crossing between the two numberings goes through GridRowOfPictureRow or
// PictureRowOfGridRow.
constexpr double MinScale = 0.05;
constexpr double MaxScale = 32;
constexpr double ZoomStep = 1.25;

QIcon Swatch(uint32_t Colour, bool Frame = false) {
    QPixmap P(14, 14);
    P.fill(Qt::white);
    QPainter G(&P);
    if (Frame) {
        G.setPen(QPen(QColor(QRgb(Colour)), 3));
        // The pen is 3 wide and centred on the line, so an inset of 1.5 makes the frame fill the
        // outer 3 pixels of the 14 and no part of it is cut off.
        G.drawRect(QRectF(1.5, 1.5, 11, 11));
    } else {
        G.fillRect(QRect(0, 0, 14, 14), QColor(QRgb(Colour)));
        G.setPen(Qt::black);
        // An outline with a one-pixel pen reaches one pixel past its width, so 13 covers pixels 0
        // to 13.
        G.drawRect(QRect(0, 0, 13, 13));
    }
    return QIcon(P);
}

QString Shown(const std::string& Text, const QString& Empty) {
    return Text.empty() ? Empty : Cp1250::ToUnicode(Text);
}

} // namespace

// ---------------------------------------------------------------- the view

RunPictureView::RunPictureView(TfrmRunPicture* Form) : QWidget(Form), m_form(Form) {
    setObjectName(QStringLiteral("viewRunPicture"));
    PictureAccessible::Install(this);
    setAccessibleName(tr("Obraz behu stroja"));
    setAccessibleDescription(
        tr("Riadok je krok, stĺpec políčko pásky, farba symbol; červená je hlava, "
           "pás vľavo stav. Šípky a kliknutie vyberú krok v mriežke, ponuka naň "
           "vráti stroj."));
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill everything
    // that is exposed, also beside the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize RunPictureView::sizeHint() const {
    // Rounding up keeps the last, partly covered pixel: an image 101 wide at scale 1.25 needs
    // 126.25 and gets 127. Before the first Redraw the image is null and the result is 1 by 1.
    const QImage& Image = m_form->Image();
    return QSize(std::max(1, static_cast<int>(std::ceil(Image.width() * m_form->Scale()))),
                 std::max(1, static_cast<int>(std::ceil(Image.height() * m_form->Scale()))));
}

// Geometry rows are in image pixels and the point is in view pixels, hence the scale. With rows 4
// high at scale 2.5 a row takes 10 pixels, so y = 37 is row 3. A point below the last row gives
// -1.
int RunPictureView::RowAt(const QPoint& P) const {
    const double RowHeight = m_form->m_geometry.RowHeight * m_form->Scale();
    const int Row = static_cast<int>(P.y() / RowHeight);
    return Row >= 0 && Row < m_form->Picture().RowCount() ? Row : -1;
}

// Does not call OnSelectRow: the window uses this to follow the grid, and a call back from here
// would send the selection round again. Callers that act for the user report the row themselves.
// -1 clears the selection without scrolling.
void RunPictureView::SetSelectedRow(int Row) {
    if (Row == m_selected)
        return;
    m_selected = Row;
    update();
    if (Row >= 0) {
        const double RowHeight = m_form->m_geometry.RowHeight * m_form->Scale();
        // Aims at the middle of the row with a margin of one row and 8 pixels. Row 3 at 10 pixels
        // a row has its middle at 35, so 17 to 53 is brought into sight and the neighbouring rows
        // show too.
        m_form->m_scroll->ensureVisible(width() / 2, static_cast<int>((Row + 0.5) * RowHeight), 0,
                                        static_cast<int>(RowHeight) + 8);
        PictureAccessible::CurrentChanged(this);
    }
}

int RunPictureView::ItemCount() const {
    return m_form->Picture().RowCount();
}

QString RunPictureView::ItemName(int Item) const {
    return m_form->RowText(Item);
}

QRect RunPictureView::ItemRect(int Item) const {
    const double RowHeight = m_form->m_geometry.RowHeight * m_form->Scale();
    // Scaled rows seldom start on a whole pixel; the aligned rectangle grows outwards, so it holds
    // the whole row and may overlap the next one by a pixel.
    return QRectF(0, Item * RowHeight, width(), RowHeight).toAlignedRect();
}

// The path for a selection made from outside the mouse and key handlers: unlike SetSelectedRow
// alone, it moves the grid along.
void RunPictureView::SetCurrentItem(int Item) {
    SetSelectedRow(Item);
    if (m_form->OnSelectRow)
        m_form->OnSelectRow(m_form->GridRowOfPictureRow(Item));
}

// Activating a row only selects it. Rewinding the machine stays with the pop-up menu.
void RunPictureView::ActivateItem(int Item) {
    SetCurrentItem(Item);
}

int RunPictureView::Generation() const {
    return m_form->RowsGeneration();
}

void RunPictureView::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    // Qt tells of the picture taking the focus; the selected row inside it follows that.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            PictureAccessible::CurrentChanged(this);
    });
}

void RunPictureView::paintEvent(QPaintEvent* Event) {
    QPainter P(this);
    P.fillRect(Event->rect(), palette().window());
    const QImage& Image = m_form->Image();
    const double S = m_form->Scale();
    if (Image.isNull())
        return;
    // Only what is exposed, without smoothing: each cell stays a sharp block at any zoom.
    const QRectF Target =
        QRectF(Event->rect()).intersected(QRectF(0, 0, Image.width() * S, Image.height() * S));
    // The same rectangle in image pixels: 100 exposed pixels at scale 2.5 read 40 pixels of the
    // image. Both rectangles must come from the same S, or the cells would shift between partial
    // repaints.
    const QRectF Source(Target.x() / S, Target.y() / S, Target.width() / S, Target.height() / S);
    P.drawImage(Target, Image, Source);
    if (m_selected >= 0) {
        const double RowHeight = m_form->m_geometry.RowHeight * S;
        P.setPen(QPen(QColor(0x1F3A93), 2));
        P.setBrush(Qt::NoBrush);
        // The 2-pixel pen runs one pixel outside the row above and below, so it covers the edges
        // of the neighbouring rows and leaves the colours of the selected one visible.
        P.drawRect(QRectF(1, m_selected * RowHeight - 1, Image.width() * S - 2, RowHeight + 2));
    }
    if (hasFocus()) {
        P.setPen(QPen(palette().highlight().color(), 1, Qt::DashLine));
        P.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void RunPictureView::mousePressEvent(QMouseEvent* Event) {
    setFocus(Qt::MouseFocusReason);
    const int Row = RowAt(Event->position().toPoint());
    // A press with another button, or below the last row, goes to the base class. The right button
    // selects its row later, in contextMenuEvent.
    if (Event->button() == Qt::LeftButton && Row >= 0) {
        SetSelectedRow(Row);
        if (m_form->OnSelectRow)
            m_form->OnSelectRow(m_form->GridRowOfPictureRow(Row));
        Event->accept();
        return;
    }
    QWidget::mousePressEvent(Event);
}

void RunPictureView::wheelEvent(QWheelEvent* Event) {
    if (Event->modifiers() & Qt::ControlModifier) {
        // One notch of a usual wheel is 120 units. Finer devices send parts of it: 60 gives half a
        // step, a factor of about 1.12, and two of those make one full ZoomStep.
        const double Steps = Event->angleDelta().y() / 120.0;
        if (Steps != 0)
            m_form->ZoomBy(std::pow(ZoomStep, Steps));
        Event->accept();
        return;
    }
    Event->ignore(); // the scroll area scrolls
}

// Each key only proposes a row, which may lie outside the picture; the clamp below brings it back.
// With nothing selected, Up starts at the last row and Down at the first.
void RunPictureView::keyPressEvent(QKeyEvent* Event) {
    const int Rows = m_form->Picture().RowCount();
    int Row = m_selected;
    switch (Event->key()) {
    case Qt::Key_Up:
        Row = Row < 0 ? Rows - 1 : Row - 1;
        break;
    case Qt::Key_Down:
        Row = Row < 0 ? 0 : Row + 1;
        break;
    case Qt::Key_PageUp:
        Row -= 20;
        break;
    case Qt::Key_PageDown:
        Row += 20;
        break;
    case Qt::Key_Home:
        Row = 0;
        break;
    case Qt::Key_End:
        Row = Rows - 1;
        break;
    case Qt::Key_F10:
        // Shift+F10 opens the menu, as the menu key does, for the selected row.
        if (Event->modifiers() & Qt::ShiftModifier) {
            // The position may stay empty, because contextMenuEvent works out its own for any
            // reason but the mouse.
            QContextMenuEvent Menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
            contextMenuEvent(&Menu);
            return;
        }
        QWidget::keyPressEvent(Event);
        return;
    default:
        QWidget::keyPressEvent(Event);
        return;
    }
    // Must come before the clamp, whose upper bound would be -1, below the lower one, and
    // std::clamp is undefined for that.
    if (Rows == 0)
        return;
    // With 5 rows, PageDown from row 4 proposes 24 and stays at 4; Up from row 0 proposes -1 and
    // stays at 0.
    Row = std::clamp(Row, 0, Rows - 1);
    SetSelectedRow(Row);
    if (m_form->OnSelectRow)
        m_form->OnSelectRow(m_form->GridRowOfPictureRow(Row));
}

void RunPictureView::contextMenuEvent(QContextMenuEvent* Event) {
    // From the keyboard the menu belongs to the selected row, from the mouse to the row under it.
    int Row = m_selected;
    QPoint Global = Event->globalPos();
    if (Event->reason() == QContextMenuEvent::Mouse) {
        // A right click below the last row gives -1: the selection stays as it was and the menu
        // opens with rewinding disabled.
        Row = RowAt(Event->pos());
        if (Row >= 0)
            SetSelectedRow(Row);
    } else {
        // Beside the selected row, within the part of the picture in sight.
        const QRect Seen = visibleRegion().boundingRect();
        const double RowHeight = m_form->m_geometry.RowHeight * m_form->Scale();
        const int Y = Row < 0 ? Seen.top() : static_cast<int>((Row + 1) * RowHeight);
        // The selected row may be scrolled out of sight, so its lower edge is clamped to the
        // visible part. The inner max keeps the bounds in order when nothing is visible, as an
        // empty rectangle has its bottom above its top.
        Global =
            mapToGlobal(QPoint(Seen.left() + std::min(Seen.width(), width()) / 4,
                               std::clamp(Y, Seen.top(), std::max(Seen.top(), Seen.bottom()))));
    }
    m_form->PopUp(Row, Global);
}

// ---------------------------------------------------------------- the window

TfrmRunPicture::TfrmRunPicture(Workbench& Bench, QWidget* Parent)
    : SideWindow(Parent), m_bench(Bench) {
    setObjectName(QStringLiteral("frmRunPicture"));
    setWindowTitle(tr("Obraz behu"));
    setAccessibleName(windowTitle());
    // Filled by position: the order here must match the fields of Words, and a new word has to go
    // to the same place in both.
    m_words = {tr("krok %1"),
               tr("kroky %1 až %2"),
               tr("%1, stav %2, hlava na políčku %3, pod hlavou %4"),
               tr("prázdny"),
               tr("(prázdny)"),
               tr("Symboly"),
               tr("Stavy"),
               tr("symbol %1, %2"),
               tr("stav %1, %2"),
               tr("hlava"),
               tr("hlava, červený rámik")};
    resize(640, 520);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setWordWrap(true);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrRunPicture"));
    m_scroll->setAccessibleName(windowTitle());
    // SetScale alone decides the view's size; a resizable widget would be stretched to the
    // viewport by the scroll area.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The keys belong to the view, so the scroll area around it must not be a stop of its own.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_view = new RunPictureView(this);
    // setWidget reparents the view into the scroll area, which owns it from here on. That is why
    // the view keeps the form in m_form and does not rely on its parent.
    m_scroll->setWidget(m_view);
    m_legend = new QListWidget(this);
    m_legend->setObjectName(QStringLiteral("lstLegend"));
    m_legend->setAccessibleName(tr("Legenda farieb"));
    m_legend->setFixedWidth(150);
    m_legend->setSelectionMode(QAbstractItemView::NoSelection);

    auto* Row = new QHBoxLayout;
    Row->addWidget(m_scroll, 1);
    Row->addWidget(m_legend);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(6, 6, 6, 6);
    Layout->addWidget(m_title);
    Layout->addLayout(Row, 1);
    // What the picture answers to, for whoever opens it the first time.
    auto* Hint =
        new QLabel(tr("Kliknutie alebo šípky vyberú krok v mriežke. Ctrl+koliesko a Ctrl+plus/"
                      "mínus zväčšujú, Ctrl+0 prispôsobí oknu. Pravé tlačidlo alebo Shift+F10: "
                      "vrátiť stroj na krok, uložiť obrázok."),
                   this);
    Hint->setObjectName(QStringLiteral("lblHint"));
    Hint->setWordWrap(true);
    Layout->addWidget(Hint);
    m_title->setBuddy(m_view);
    setTabOrder(m_view, m_legend);

    AddPictureActions(false);
    m_actRewind = new QAction(tr("Vrátiť stroj na tento krok"), this);
    m_actRewind->setObjectName(QStringLiteral("actRewind"));

    // A run prints thousands of pairs inside one command: the picture follows once it returns.
    m_refresh.setSingleShot(true);
    // With a zero interval the timer fires when the event loop next runs. Starting it again while
    // it waits only restarts it, so a burst of grid signals ends in one Refresh.
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &TfrmRunPicture::Refresh);
    TapeGridModel& Grid = m_bench.Grid();
    // Only the first changed row is passed on; everything from its pair to the end counts as
    // changed.
    connect(&Grid, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& TopLeft) { GridChanged(TopLeft.row()); });
    connect(&Grid, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int First) { GridChanged(First); });
    connect(&Grid, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int First) { GridChanged(First); });
    connect(&Grid, &QAbstractItemModel::modelReset, this, [this] { GridChanged(0); });
    // A waiting Refresh sets the selection itself once the new rows exist. Before the first one
    // there are no pairs to select.
    connect(&Grid, &TapeGridModel::CurrentChanged, this, [this] {
        if (m_pairs > 0 && !m_refresh.isActive())
            m_view->SetSelectedRow(PictureRowOfGridRow(m_bench.Grid().CurrentRow()));
    });
}

TfrmRunPicture::~TfrmRunPicture() = default;

// A row that holds several steps stands for its last one: if that is step 7, the grid row is 14. A
// row outside the picture gives -1.
int TfrmRunPicture::GridRowOfPictureRow(int Row) const {
    return Row < 0 || Row >= m_picture.RowCount() ? -1
                                                  : static_cast<int>(2 * m_picture.RowAt(Row).Step);
}

// Both grid rows of a pair lead to the same step, 14 and 15 to step 7. A pair not drawn yet gives
// -1, which clears the selection.
int TfrmRunPicture::PictureRowOfGridRow(int GridRow) const {
    if (GridRow < 0 || GridRow / 2 >= m_pairs)
        return -1;
    return m_picture.RowOfStep(GridRow / 2);
}

void TfrmRunPicture::GridChanged(int FromRow) {
    // Keeps the earliest change since the last Refresh: changes at grid rows 20 and then 9 leave
    // pair 4. A negative row counts as 0.
    m_dirtyFrom = std::min(m_dirtyFrom, std::max(0, FromRow) / 2);
    // Hidden, the window draws nothing; it catches up when shown.
    if (isVisible())
        m_refresh.start();
}

void TfrmRunPicture::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    // Changes made while hidden are only noted in m_dirtyFrom, so the picture has to catch up
    // here.
    Refresh();
}

void TfrmRunPicture::Refresh() {
    m_refresh.stop();
    const TapeGridModel& Grid = m_bench.Grid();
    // Counts whole pairs up to the trace row, never past the grid's end: trace row 10 of 12 rows
    // gives 5 pairs. At least one pair is always drawn.
    const int Pairs = std::max(1, std::min(m_bench.TraceRow(), Grid.RowCount()) / 2);
    // The pairs at the top that the picture still shows as the grid has them. A step back
    // or a rewind cuts the picture there rather than reading a long trace again, when the
    // rows keep their size.
    const int Valid = std::min(m_dirtyFrom, Pairs);
    const int64_t PerRow = m_picture.StepsPerRow();
    // Rows already shown are about to be cut or replaced, so whoever remembers them by number has
    // to be told. Plain growth leaves the number alone.
    if (Valid < m_pairs || m_pairs == 0)
        ++m_rowsGeneration;
    // Picks the cheapest way. With 100 pairs drawn, a change at pair 60 and 80 pairs now in the
    // grid, Valid is 60: the picture is cut after pair 59 and reads the rest again. It starts from
    // nothing when no pair is still valid or the cut is not possible.
    if (m_pairs == 0 || Valid == 0 || (Valid < m_pairs && !m_picture.CanCutTo(Valid - 1))) {
        m_picture = RunPicture();
        AddGridPairs(m_picture, Grid, 0, Pairs);
        ++m_rebuilds;
    } else if (Valid < m_pairs) {
        // Reading goes on right after the pair CutTo returns, not after the one asked for, so no
        // pair is skipped or added twice.
        const auto Kept = static_cast<int>(m_picture.CutTo(Valid - 1));
        AddGridPairs(m_picture, Grid, Kept + 1, Pairs);
    } else if (Pairs > m_pairs) {
        // Growth without an earlier change, the usual case after a step: only the pairs past
        // m_pairs are read.
        AddGridPairs(m_picture, Grid, m_pairs, Pairs);
    }
    // Adding or cutting may change how many steps share a row; the same row number then means
    // other steps, even if nothing was cut.
    if (m_picture.StepsPerRow() != PerRow)
        ++m_rowsGeneration;
    m_pairs = Pairs;
    // INT_MAX stands for no change, so the next GridChanged always wins the min. It is set only
    // after the pairs were read.
    m_dirtyFrom = INT_MAX;
    Redraw();
    // Comes after Redraw, because scrolling to the row needs the new geometry, scale and view
    // size.
    m_view->SetSelectedRow(PictureRowOfGridRow(Grid.CurrentRow()));
}

QString TfrmRunPicture::RowText(int Row) const {
    if (Row < 0 || Row >= m_picture.RowCount())
        return {};
    // An index past the list and a blank name both read as the word for empty, so the sentence
    // never has a gap.
    auto Named = [this](const std::vector<std::string>& Names, uint16_t Index) {
        if (Index >= Names.size() || Names[Index].empty())
            return m_words.Empty;
        return Cp1250::ToUnicode(Names[Index]);
    };
    const RunPicture::Row& R = m_picture.RowAt(Row);
    // A row of a long run shows several steps: it is read as the steps it holds.
    const int64_t First = Row == 0 ? 0 : m_picture.RowAt(Row - 1).Step + 1;
    const QString Steps =
        First == R.Step ? m_words.Step.arg(R.Step) : m_words.Steps.arg(First).arg(R.Step);
    // Only the index into the cells is clamped to the tape; the position read aloud stays R.Head
    // as recorded.
    const auto Cell = static_cast<std::size_t>(std::clamp<int32_t>(R.Head, 0, BandLength - 1));
    return m_words.Row.arg(Steps, Named(m_picture.States(), R.State))
        .arg(R.Head)
        .arg(Named(m_picture.Symbols(), R.Cells[Cell]));
}

QString TfrmRunPicture::Title() const {
    const QString Program = m_bench.ProgramPath();
    return m_picture.Title(
        Program.isEmpty() ? QString() : ShownFileName(QFileInfo(Program).completeBaseName()));
}

void TfrmRunPicture::Redraw() {
    // The picture's cells narrow as the run widens it; a zoom the user chose keeps the
    // cells as wide on the screen as they were.
    const RunPicture::Geometry Before = m_geometry;
    m_geometry = m_picture.FileGeometry();
    // If cells go from 8 to 4 image pixels at scale 1.5, the scale becomes 3 and a cell still
    // takes 12 pixels on the screen. A fitted picture needs none of this, as its scale is worked
    // out anew below.
    if (!m_fitted && m_geometry.CellWidth != Before.CellWidth)
        m_scale = m_scale * Before.CellWidth / m_geometry.CellWidth;
    const RunPicture::Raster R = m_picture.Render(m_geometry);
    QImage Image(R.Width, R.Height, QImage::Format_RGB32);
    // The raster holds palette indexes, looked up here pixel by pixel. The top byte is set because
    // Format_RGB32 expects 0xFF there.
    for (int Y = 0; Y < R.Height; ++Y) {
        auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
        const uint16_t* Pixels = R.Pixels.data() + static_cast<std::size_t>(Y) * R.Width;
        for (int X = 0; X < R.Width; ++X)
            Line[X] = 0xFF000000u | R.Palette[Pixels[X]];
    }
    m_image = Image;
    m_title->setText(Title());

    // The legend is filled anew each time, since a longer run may bring in further symbols and
    // states.
    m_legend->clear();
    auto Heading = [this](const QString& Text) {
        auto* Item = new QListWidgetItem(Text, m_legend);
        QFont F = Item->font();
        F.setBold(true);
        Item->setFont(F);
        Item->setFlags(Qt::ItemIsEnabled);
    };
    // The swatches show the colours; a screen reader hears the kind and the colour with
    // the name, so that the symbol "0" and the state "0" are two different items.
    auto Entry = [this](uint32_t Colour, const QString& Text, const QString& Spoken,
                        bool Frame = false) {
        auto* Item = new QListWidgetItem(Swatch(Colour, Frame), Text, m_legend);
        Item->setData(Qt::AccessibleTextRole, Spoken);
    };
    Heading(m_words.Symbols);
    for (std::size_t I = 0; I < m_picture.Symbols().size(); ++I) {
        const uint32_t C = m_picture.SymbolColour(static_cast<int>(I));
        const QString Text = Shown(m_picture.Symbols()[I], m_words.EmptyShown);
        Entry(C, Text, m_words.Symbol.arg(Text, RunPicture::ColourName(C)));
    }
    Heading(m_words.States);
    for (std::size_t I = 0; I < m_picture.States().size(); ++I) {
        const uint32_t C = m_picture.StateColour(static_cast<int>(I));
        const QString Text = Shown(m_picture.States()[I], m_words.EmptyShown);
        Entry(C, Text, m_words.State.arg(Text, RunPicture::ColourName(C)));
    }
    Entry(RunPicture::HeadColour, m_words.Head, m_words.HeadSpoken, true);

    // Either branch ends in SetScale, which the view needs to take on the size of the new image
    // even when the scale stays the same.
    if (m_fitted)
        FitToWindow();
    else
        SetScale(m_scale);
}

// The one place that resizes the view, so m_scale and the view's size cannot drift apart.
// Out-of-range values are clamped, not refused.
void TfrmRunPicture::SetScale(double Scale) {
    m_scale = std::clamp(Scale, MinScale, MaxScale);
    m_view->resize(m_view->sizeHint());
    m_view->update();
}

void TfrmRunPicture::ZoomBy(double Factor) {
    // Cleared first, so that later redraws and window resizes keep the user's zoom.
    m_fitted = false;
    SetScale(m_scale * Factor);
}

void TfrmRunPicture::ZoomIn() {
    ZoomBy(ZoomStep);
}

void TfrmRunPicture::ZoomOut() {
    ZoomBy(1 / ZoomStep);
}

void TfrmRunPicture::FitToWindow() {
    // Set even without an image, so the first Redraw fits the picture.
    m_fitted = true;
    if (m_image.isNull())
        return;
    // sizeHint rounds up; the two spare pixels keep that from pushing the view past the viewport
    // and bringing up scroll bars.
    const QSize Room = m_scroll->viewport()->size() - QSize(2, 2);
    // The smaller ratio lets both sides fit: 400 by 300 pixels of room for an image of 200 by 300
    // gives 2 and 1, so 1 is used. A viewport with no room ends at MinScale.
    SetScale(std::min(static_cast<double>(Room.width()) / m_image.width(),
                      static_cast<double>(Room.height()) / m_image.height()));
}

void TfrmRunPicture::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    if (m_fitted)
        FitToWindow();
}

void TfrmRunPicture::PopUp(int Row, const QPoint& Global) {
    QMenu Menu(this);
    Menu.setObjectName(QStringLiteral("mRunPicture"));
    Menu.addAction(m_actRewind);
    m_actRewind->setEnabled(Row >= 0);
    Menu.addSeparator();
    AddPictureItems(Menu);
    // exec blocks until the menu closes and returns null when nothing was chosen. The action
    // belongs to the window, so it outlives this local menu.
    if (Menu.exec(Global) == m_actRewind && OnRewind)
        OnRewind(GridRowOfPictureRow(Row));
}

void TfrmRunPicture::SavePng() {
    Save(true);
}
void TfrmRunPicture::SaveSvg() {
    Save(false);
}

void TfrmRunPicture::Save(bool Png) {
    //: The picture's suggested file name is "PROGRAM-beh.png": a short word, no blanks.
    const QString Kind = tr("beh");
    const QString Path =
        AskPicturePath(this, tr("Uložiť obraz behu"), m_bench.ProgramPath(), Kind, Png);
    if (!Path.isEmpty())
        SaveTo(Path, Png);
}

bool TfrmRunPicture::SaveTo(const QString& Path, bool Png) {
    try {
        // The file is made from m_picture and not from the image on the screen, so zoom and
        // selection do not affect it. Only FileError is turned into a message; other exceptions
        // pass on to the caller.
        WriteFileAtomically(Path, Png ? m_picture.Png(Title()) : m_picture.Svg(Title()));
    } catch (const FileError& E) {
        QMessageBox::critical(this, QString::fromUtf8(AppInfo::Title), E.Text());
        return false;
    }
    return true;
}
