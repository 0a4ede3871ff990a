// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/RunPicture.h"
#include "gui/PictureAccessible.h"
#include "gui/SideWindow.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAction;
class QLabel;
class QListWidget;
class QScrollArea;
class RunPictureView;
class Workbench;

// The non-modal window "Obraz behu": the trace the grid holds as a space-time picture, a
// row per pair, redrawn as the run grows or goes back. A click on a row selects its pair
// in the grid; the pop-up menu rewinds the machine to it.
class TfrmRunPicture : public SideWindow {
    Q_OBJECT
public:
    explicit TfrmRunPicture(Workbench& Bench, QWidget* Parent = nullptr);
    ~TfrmRunPicture() override;

    // Set by the main window: select the pair of a grid row, and rewind the machine to it.
    std::function<void(int Row)> OnSelectRow;
    std::function<void(int Row)> OnRewind;

    const RunPicture& Picture() const { return m_picture; }
    const QImage& Image() const { return m_image; }
    double Scale() const { return m_scale; }
    // How wide a cell of the tape is on the screen.
    double CellPixels() const { return m_scale * m_geometry.CellWidth; }
    RunPictureView* View() const { return m_view; }
    // The grid's tape row of the pair a picture row shows last, and back.
    int GridRowOfPictureRow(int Row) const;
    int PictureRowOfGridRow(int GridRow) const;

    void ZoomIn() override;
    void ZoomOut() override;
    void FitToWindow() override;
    void SavePng() override;
    void SaveSvg() override;
    // Writes the picture to Path; false (and an error box) when it cannot.
    bool SaveTo(const QString& Path, bool Png);
    // "Obraz behu PROGRAM: N krokov", as the label above the picture and the saved files say.
    QString Title() const;
    // Brings the picture up to the grid now rather than after the command.
    void Refresh();
    // How often the picture was built anew from the first pair (a step adds to it instead).
    int Rebuilds() const { return m_rebuilds; }
    // A row as a screen reader says it: "krok 5, stav 1, hlava na políčku 3, pod hlavou 0".
    QString RowText(int Row) const;
    // Changes when rows already shown may show something else (a step back, a rebuild, more
    // steps to a row).
    int RowsGeneration() const { return m_rowsGeneration; }

protected:
    void showEvent(QShowEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    friend class RunPictureView;
    void GridChanged(int FromRow);
    void Redraw();
    void SetScale(double Scale);
    // A zoom the user chose: kept until Ctrl+0 fits the picture again.
    void ZoomBy(double Factor);
    void PopUp(int Row, const QPoint& Global);
    void Save(bool Png);

    Workbench& m_bench;
    RunPicture m_picture;
    RunPicture::Geometry m_geometry;
    QImage m_image;
    double m_scale = 1;
    bool m_fitted = true; // follows the window's size until the user zooms
    // The pairs drawn, and the first pair the grid changed since (a rebuild from there).
    int m_pairs = 0;
    int m_dirtyFrom = 0;
    int m_rebuilds = 0;
    int m_rowsGeneration = 0;
    QTimer m_refresh;
    QLabel* m_title = nullptr;
    QScrollArea* m_scroll = nullptr;
    RunPictureView* m_view = nullptr;
    QListWidget* m_legend = nullptr;
    QAction* m_actRewind = nullptr;
    // The words rows and legend entries are made of, translated once for the window rather
    // than for every row a screen reader asks for.
    struct Words {
        QString Step, Steps, Row, Empty, EmptyShown, Symbols, States, Symbol, State, Head,
            HeadSpoken;
    };
    Words m_words;
};

// The picture itself: scaled without smoothing, the selected row outlined; the arrow keys
// move the selection, a click selects, the menu key or a right click opens the pop-up. A
// screen reader reads its rows as the items of a list, the selected one focused.
class RunPictureView : public QWidget, public PictureItems {
    Q_OBJECT
public:
    explicit RunPictureView(TfrmRunPicture* Form);
    QSize sizeHint() const override;
    int SelectedRow() const { return m_selected; }
    void SetSelectedRow(int Row);
    int RowAt(const QPoint& P) const;

    int ItemCount() const override;
    QString ItemName(int Item) const override;
    QRect ItemRect(int Item) const override;
    int CurrentItem() const override { return m_selected; }
    void SetCurrentItem(int Item) override;
    void ActivateItem(int Item) override;
    int Generation() const override;

protected:
    void focusInEvent(QFocusEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;

private:
    TfrmRunPicture* m_form;
    int m_selected = -1;
};
