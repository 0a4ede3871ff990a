// SPDX-License-Identifier: MIT
// What a person sees: from the F9 key to the trace painted, and scrolling a long trace.
// Prints its figures; run it on a real or virtual display (xvfb-run) or offscreen.
#include "gui/AppStyle.h"
#include "gui/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    AppStyle::Apply(App);

    std::vector<double> KeyToPaint;
    for (int Round = 0; Round < 10; ++Round) {
        TForm1 Form;
        Form.Bench().SetStepLimit(999);
        Form.show();
        QApplication::processEvents();
        QElapsedTimer T;
        T.start();
        QKeyEvent Release(QEvent::KeyRelease, Qt::Key_F9, Qt::NoModifier);
        QApplication::sendEvent(&Form, &Release);
        QApplication::processEvents(); // the cursor follows the newest pair
        Form.sgrdPaska()->viewport()->repaint();
        KeyToPaint.push_back(T.nsecsElapsed() / 1e6);
    }
    std::sort(KeyToPaint.begin(), KeyToPaint.end());
    std::printf("F9 to painted trace, 999 steps: median %.1f ms, worst %.1f ms\n",
                KeyToPaint[KeyToPaint.size() / 2], KeyToPaint.back());

    // A trace of 200,000 rows, scrolled from top to bottom a page at a time.
    TForm1 Form;
    Workbench& W = Form.Bench();
    W.AllowAnyStepLimit();
    W.SetStepLimit(99999);
    Form.show();
    W.Go();
    QApplication::processEvents();
    QTableView* View = Form.sgrdPaska();
    QScrollBar* Bar = View->verticalScrollBar();
    std::printf("rows in the grid: %d, grid memory %.1f MiB\n", W.Grid().RowCount(),
                W.Grid().MemoryUse() / 1048576.0);
    std::vector<double> Frames;
    const int Pages = 2000;
    const int Stride = std::max(1, Bar->maximum() / Pages);
    for (int Value = 0; Value <= Bar->maximum(); Value += Stride) {
        QElapsedTimer T;
        T.start();
        Bar->setValue(Value);
        View->viewport()->repaint();
        Frames.push_back(T.nsecsElapsed() / 1e6);
    }
    std::sort(Frames.begin(), Frames.end());
    std::printf("scrolling %zu positions: median frame %.2f ms, 99th percentile %.2f ms, worst "
                "%.2f ms\n",
                Frames.size(), Frames[Frames.size() / 2], Frames[Frames.size() * 99 / 100],
                Frames.back());
    return 0;
}
