// SPDX-License-Identifier: MIT
// What the window "Obraz behu" costs a person: the same keys with and without it open, in
// the same process, each pair of runs one after the other, so that a busy neighbour slows
// both alike. The machine sweeps the whole tape cycling every cell through three symbols:
// the widest picture, every row different. Prints its figures; run it offscreen or on a
// virtual display.
#include "gui/AppStyle.h"
#include "gui/FormRunPicture.h"
#include "gui/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

std::unique_ptr<TForm1> Sweeper() {
    auto Form = std::make_unique<TForm1>();
    Workbench& W = Form->Bench();
    QFile Program(QStringLiteral(CLI_FIXTURES "/sweep.tur"));
    if (!Program.open(QIODevice::ReadOnly))
        std::abort();
    QByteArrayList Lines;
    for (const QByteArray& Line : Program.readAll().split('\n'))
        if (!Line.trimmed().isEmpty())
            Lines << Line.trimmed();
    W.List().SetLines(Lines);
    if (!W.LoadTapeFile(QStringLiteral(CLI_FIXTURES "/sweep.bnd")))
        std::abort();
    W.Reset();
    W.SetHeadPos(2);
    Form->show();
    QApplication::processEvents();
    return Form;
}

// The command a run key stands for, as its button or menu item gives it (two windows are
// open, so a key would go to whichever has the focus).
void Key(TForm1& Form, Qt::Key K) {
    if (K == Qt::Key_F6)
        Form.findChild<QAction*>(QStringLiteral("mnuStepBack"))->trigger();
    else
        Form.findChild<QToolButton*>(K == Qt::Key_F9 ? QStringLiteral("cmdGo")
                                                     : QStringLiteral("cmdDebug"))
            ->click();
    QApplication::processEvents(); // the picture follows once the command returns
}

double Ms(const std::function<void()>& Fn) {
    QElapsedTimer T;
    T.start();
    Fn();
    return static_cast<double>(T.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> V) {
    std::sort(V.begin(), V.end());
    return V[V.size() / 2];
}

TfrmRunPicture* OpenPicture(TForm1& Form) {
    Form.findChild<QAction*>(QStringLiteral("mnuRunPicture"))->trigger();
    QApplication::processEvents();
    auto* P = Form.findChild<TfrmRunPicture*>();
    if (!P)
        std::abort();
    return P;
}

} // namespace

int main(int argc, char** argv) {
    QApplication App(argc, argv);
    AppStyle::Apply(App);

    // F9, 999 steps, from a fresh start: without the picture and with it.
    std::vector<double> Without, With, Ratio;
    for (int Round = 0; Round < 10; ++Round) {
        auto Plain = Sweeper();
        Plain->Bench().SetStepLimit(999);
        auto Pictured = Sweeper();
        Pictured->Bench().SetStepLimit(999);
        OpenPicture(*Pictured);
        const double A = Ms([&] { Key(*Plain, Qt::Key_F9); });
        const double B = Ms([&] { Key(*Pictured, Qt::Key_F9); });
        Without.push_back(A);
        With.push_back(B);
        Ratio.push_back(B / A);
    }
    if (std::getenv("BENCH_DEBUG")) {
        auto F = Sweeper();
        Key(*F, Qt::Key_F9);
        std::printf("%s\n", qPrintable(F->txtStatus()->toPlainText()));
    }
    std::printf("F9, 999 steps of the sweep: without the picture %.1f ms, with it %.1f ms, "
                "ratio %.2f (medians of 10)\n",
                Median(Without), Median(With), Median(Ratio));

    // A trace of 100,000 steps in the grid (as a teacher's limit allows), then single
    // steps, steps back and a rewind to the middle, each with and without the picture.
    auto Plain = Sweeper();
    auto Pictured = Sweeper();
    for (TForm1* F : {Plain.get(), Pictured.get()}) {
        F->Bench().AllowAnyStepLimit();
        F->Bench().SetStepLimit(100000);
    }
    const double RunPlain = Ms([&] { Key(*Plain, Qt::Key_F9); });
    const double RunPictured = Ms([&] { Key(*Pictured, Qt::Key_F9); });
    TfrmRunPicture* P = nullptr;
    const double Open = Ms([&] { P = OpenPicture(*Pictured); });
    std::printf("F9, 100,000 steps: without %.0f ms, with the window closed %.0f ms; F12 opening "
                "the picture of the %lld steps: %.0f ms (%d rows, %lld steps a row)\n",
                RunPlain, RunPictured, static_cast<long long>(P->Picture().Steps()), Open,
                P->Picture().RowCount(), static_cast<long long>(P->Picture().StepsPerRow()));

    for (Qt::Key K : {Qt::Key_F8, Qt::Key_F6}) {
        std::vector<double> A, B, R;
        for (int I = 0; I < 20; ++I) {
            const double X = Ms([&] { Key(*Plain, K); });
            const double Y = Ms([&] { Key(*Pictured, K); });
            A.push_back(X);
            B.push_back(Y);
            R.push_back(Y / X);
        }
        std::printf("%s on the long trace: without %.2f ms, with the picture %.2f ms, ratio %.1f "
                    "(medians of 20)\n",
                    K == Qt::Key_F8 ? "F8 (a step)" : "F6 (a step back)", Median(A), Median(B),
                    Median(R));
    }
    const int Middle = Pictured->Bench().TraceRow() / 4 * 2;
    const double RewindPlain = Ms([&] {
        Plain->Bench().RewindTo(Middle);
        QApplication::processEvents();
    });
    const double RewindPictured = Ms([&] {
        Pictured->Bench().RewindTo(Middle);
        QApplication::processEvents();
    });
    std::printf("rewind to the middle: without %.1f ms, with the picture %.1f ms\n", RewindPlain,
                RewindPictured);
    return 0;
}
