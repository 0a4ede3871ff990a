// SPDX-License-Identifier: MIT
#pragma once

#include "analysis/StateDiagram.h"
#include "gui/SideWindow.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

class QAction;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsPathItem;
class QGraphicsPolygonItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class Workbench;

// The non-modal window "Diagram stavov": the program drawn as a state diagram that follows
// the list (redrawn a moment after any change, laid out off the window's thread), with the
// machine's current state, the edge of its last step and the list's selected line marked.
// A click on an edge selects its line, a double click edits it.
class TfrmDiagram : public SideWindow {
    Q_OBJECT
public:
    explicit TfrmDiagram(Workbench& Bench, QWidget* Parent = nullptr);
    ~TfrmDiagram() override;

    // Set by the main window: select a list line, and open the editor on it.
    std::function<void(int Line)> OnSelectLine;
    std::function<void(int Line)> OnEditLine;

    const StateDiagram& Diagram() const { return m_diagram; }
    DiagramMarks Marks() const { return m_marks; }
    QGraphicsView* View() const { return m_view; }
    // The scene position of a label line, for a click on it; null when it has none.
    QPointF LabelPos(int Line) const;
    // How many layouts have been drawn since the window was made.
    int Drawn() const { return m_drawn; }
    // How many layouts were thrown away because the list changed while they were made.
    int Dropped() const { return m_dropped; }

    // The parts the keys walk through and a screen reader reads: every state followed by
    // the arrows that leave it, in the order of the diagram's states.
    int ItemCount() const { return static_cast<int>(m_walk.size()); }
    // "stav 0, počiatočný", "z 1 do 2: číta 0, píše 1, R".
    QString ItemName(int Item) const;
    QRectF ItemSceneRect(int Item) const;
    // The state or the arrow of a part, -1 for the other kind.
    int ItemNode(int Item) const;
    int ItemEdge(int Item) const;
    // The part the arrow keys move and the picture marks while it has the focus, -1 for none.
    int CurrentItem() const { return m_current; }
    void SetCurrentItem(int Item);
    // Enter: the list selects the part's line (an arrow's first, the first leaving a state).
    void ActivateItem(int Item);
    int ItemGeneration() const { return m_generation; }

    void ZoomIn() override;
    void ZoomOut() override;
    void FitToWindow() override;
    void SaveSvg() override;
    void SavePng() override;
    // Writes the plain diagram to Path; false (and an error box) when it cannot.
    bool SaveTo(const QString& Path, bool Png);

signals:
    // A new layout is on the screen.
    void DiagramDrawn();

protected:
    void showEvent(QShowEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    // The window's text made larger with the main window's: the diagram follows it.
    void changeEvent(QEvent* Event) override;

private:
    // The window's text size against the program's usual one.
    double TextScale() const;
    struct EdgeItems {
        QGraphicsPathItem* Path = nullptr;
        QGraphicsPolygonItem* Head = nullptr;
        QGraphicsLineItem* Leader = nullptr;
        std::vector<QGraphicsSimpleTextItem*> Texts;
        std::vector<QGraphicsRectItem*> Backs;
    };
    struct NodeItems {
        QGraphicsEllipseItem* Outer = nullptr;
        QGraphicsEllipseItem* Inner = nullptr;
    };

    void ListChanged();
    void StartLayout();
    void LayoutDone(const StateDiagram& Diagram, const QString& Error);
    void Draw();
    void UpdateMarks();
    void ApplyMarks();
    void Zoom(double Factor);
    void Save(bool Png);
    friend class DiagramView;
    void LineClicked(int Line, bool Double);
    // The part the keys start from: the arrow of the list's line, else the machine's state.
    int FirstItem() const;
    void ShowFocusMark();
    void ViewFocusChanged(bool In);

    // The words a part is read with, translated once for the window rather than for every
    // part a screen reader asks for.
    struct Words {
        QString State, Start, Halting, Current, Step, Dead, Edge, Empty;
    };
    Words m_words;

    Workbench& m_bench;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsView* m_view = nullptr;

    StateDiagram m_diagram;
    DiagramMarks m_marks;
    std::vector<EdgeItems> m_edges;
    std::vector<NodeItems> m_nodes;
    QTimer m_relayout;
    bool m_stale = true;    // the list changed since the last layout began
    bool m_running = false; // a layout is on its way
    bool m_zoomed = false;  // the user zoomed: redraws keep the scale
    double m_textScale = 1; // TextScale() the diagram is shown for
    int m_drawn = 0;
    int m_dropped = 0;
    QString m_start; // the start state the shown layout was made for
    bool m_marksPending = false;
    struct WalkItem {
        int Node = -1, Edge = -1;
    };
    std::vector<WalkItem> m_walk;
    int m_current = -1;
    int m_generation = 0;
    QGraphicsPathItem* m_focusMark = nullptr;
};
