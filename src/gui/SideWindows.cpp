// SPDX-License-Identifier: MIT
#include "gui/SideWindows.h"

#include "files/FileFormats.h"
#include "gui/FormDiagram.h"
#include "gui/FormGradeResults.h"
#include "gui/FormHelp.h"
#include "gui/FormProgramText.h"
#include "gui/FormRunPicture.h"
#include "gui/SideWindow.h"
#include "gui/SideWindowHost.h"
#include "gui/WindowZoom.h"
#include "workbench/Workbench.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>

namespace {

// The graded program as its file is named, for the results a person saves.
QString ProgramName(Workbench& Bench) {
    const QString Path = Bench.ProgramPath();
    return Path.isEmpty() ? QString() : ShownFileName(QFileInfo(Path).fileName());
}

void ShowBesideHost(SideWindows& Sides, const char* Name) {
    ShowBeside(Sides.Window(Name), Sides.Host().HostWindow());
}

QWidget* MakeDiagram(SideWindowHost& Host) {
    auto* Diagram = new TfrmDiagram(Host.Bench(), Host.HostWindow());
    Diagram->OnSelectLine = [&Host](int Line) { Host.Bench().List().Select(Line); };
    Diagram->OnEditLine = [&Host](int Line) {
        Host.Bench().List().Select(Line);
        Host.Command([&Host] { Host.EditSelectedInstruction(); });
    };
    return Diagram;
}

QWidget* MakeRunPicture(SideWindowHost& Host) {
    auto* Picture = new TfrmRunPicture(Host.Bench(), Host.HostWindow());
    Picture->OnSelectRow = [&Host](int Row) {
        TapeGridModel& Grid = Host.Bench().Grid();
        Grid.SetCurrent(Grid.CurrentCol(), Row);
    };
    Picture->OnRewind = [&Host](int Row) {
        Host.FinishCellEdit();
        Host.Command([&] { Host.Bench().RewindTo(Row); });
    };
    return Picture;
}

QWidget* MakeGradeResults(SideWindowHost& Host) {
    auto* Results = new TfrmGradeResults(Host.HostWindow());
    // The chosen case goes onto the main window's tape, ready for F8.
    QObject::connect(Results, &TfrmGradeResults::CaseChosen, Host.HostWindow(),
                     [&Host](const QString& Input) {
                         Host.FinishCellEdit();
                         Host.Command([&] { GradedTests::SetUpCase(Host.Bench(), Input); });
                         Host.HostWindow()->raise();
                         Host.HostWindow()->activateWindow();
                     });
    return Results;
}

QWidget* MakeProgramText(SideWindowHost& Host) {
    auto* Text = new TfrmProgramText(Host.Bench(), Host.HostWindow());
    Text->OnApply = [&Host](const QByteArrayList& Lines) {
        Host.FinishCellEdit();
        Host.Command([&] { Host.ReplaceProgram(Lines); });
    };
    return Text;
}

void GradeAskedCaseFile(SideWindows& Sides) {
    const QString Path = Sides.GradeResults()->AskCaseFile();
    if (!Path.isEmpty())
        Sides.GradeCaseFile(Path);
}

void CompareWithModel(SideWindows& Sides) {
    TfrmGradeResults* Results = Sides.GradeResults();
    TfrmGradeResults::ReferenceQuestion Q;
    if (!Results->AskReference(Q))
        return;
    SideWindowHost& Host = Sides.Host();
    Host.Command([&] {
        Results->ShowComparison(
            ReferenceGrading::GradeWorkbench(Host.Bench(), Q.Model, Q.Inputs, Q.Compare),
            ProgramName(Host.Bench()));
    });
}

} // namespace

const std::vector<SideWindows::Entry>& SideWindows::Table() {
    // Each item stands where it always stood in its menu: the diagram with the list's other
    // views of the program, the comparison and the graded test with the other tests, the
    // picture of the run last in the tape's menu.
    static const std::vector<Entry> Entries = {
        {"frmDiagram",
         MakeDiagram,
         {{"mnuDiagram", QT_TRANSLATE_NOOP("SideWindows", "Zobraziť diagram stavov"), Menu::Program,
           "actCheckProgram", nullptr, QKeySequence(Qt::Key_F11),
           [](SideWindows& S) { ShowBesideHost(S, "frmDiagram"); }}}},
        {"frmRunPicture",
         MakeRunPicture,
         {{"mnuRunPicture", QT_TRANSLATE_NOOP("SideWindows", "Obraz behu"), Menu::Tape, nullptr,
           "N5", QKeySequence(Qt::Key_F12),
           [](SideWindows& S) { ShowBesideHost(S, "frmRunPicture"); }}}},
        {"frmHelp",
         [](SideWindowHost& Host) -> QWidget* { return new TfrmHelp(Host.HostWindow()); },
         {{"actHelp", QT_TRANSLATE_NOOP("SideWindows", "Pomocník"), Menu::None, nullptr, nullptr,
           QKeySequence(Qt::Key_F1), [](SideWindows& S) { S.Help()->Open(); }}}},
        {"frmGradeResults",
         MakeGradeResults,
         {{"mnuGradedTest", QT_TRANSLATE_NOOP("SideWindows", "Otvoriť skúšku..."), Menu::Tape, "N4",
           nullptr, QKeySequence(), GradeAskedCaseFile},
          {"mnuCompareWithModel",
           QT_TRANSLATE_NOOP("SideWindows", "Porovnať so vzorovým riešením..."), Menu::Program,
           "mnuSep4", "mnuSep3", QKeySequence(), CompareWithModel}}},
        // Last in the list's menu: the whole program as text, beside the line-by-line editor.
        {"frmProgramText",
         MakeProgramText,
         {{"mnuProgramText", QT_TRANSLATE_NOOP("SideWindows", "Program ako text"), Menu::Program,
           nullptr, "mnuSep5", QKeySequence(Qt::CTRL | Qt::Key_T),
           [](SideWindows& S) { ShowBesideHost(S, "frmProgramText"); }}}},
    };
    return Entries;
}

SideWindows::SideWindows(SideWindowHost& Host) : m_host(Host) {}

void SideWindows::AddItems(QMenu& ProgramMenu, QMenu& TapeMenu) {
    QWidget* Main = m_host.HostWindow();
    for (const Entry& E : Table()) {
        for (const Item& I : E.Items) {
            QMenu* Target = I.In == Menu::Program ? &ProgramMenu
                            : I.In == Menu::Tape  ? &TapeMenu
                                                  : nullptr;
            auto* A = new QAction(QCoreApplication::translate("SideWindows", I.Text),
                                  Target ? static_cast<QObject*>(Target) : Main);
            A->setObjectName(QString::fromLatin1(I.Name));
            if (Target) {
                QAction* Before =
                    I.Before ? Target->findChild<QAction*>(QString::fromLatin1(I.Before)) : nullptr;
                if (I.Separator)
                    Target->insertSeparator(Before)->setObjectName(
                        QString::fromLatin1(I.Separator));
                Target->insertAction(Before, A);
            }
            // The key opens it from anywhere in the main window, not only from the open menu.
            if (!I.Key.isEmpty()) {
                A->setShortcut(I.Key);
                A->setShortcutContext(Qt::WindowShortcut);
                Main->addAction(A);
            }
            const auto Choose = I.Choose;
            QObject::connect(A, &QAction::triggered, Main, [this, Choose] {
                m_host.FinishCellEdit();
                m_host.Command([&] { Choose(*this); });
            });
        }
    }
}

QWidget* SideWindows::Window(const char* Name) {
    QPointer<QWidget>& Made = m_made[Name];
    if (Made)
        return Made;
    for (const Entry& E : Table()) {
        if (qstrcmp(E.Name, Name) != 0)
            continue;
        Made = E.Make(m_host);
        if (m_zoom != 1)
            Zoom(Name, 1);
        // The run keys released in a window that watches the run act as in the main window,
        // so that a run can be driven from where it is watched.
        if (auto* Side = dynamic_cast<SideWindow*>(Made.data()))
            Side->OnRunKey = [this](int Key, Qt::KeyboardModifiers Modifiers) {
                m_host.FormKeyUp(Key, Modifiers);
            };
        return Made;
    }
    return nullptr;
}

void SideWindows::SetZoom(double Factor) {
    const double Before = m_zoom;
    m_zoom = Factor;
    for (const auto& [Name, Made] : m_made)
        if (Made)
            Zoom(Name, Before);
}

void SideWindows::Zoom(const std::string& Name, double Before) {
    QWidget* W = m_made[Name];
    // The window grows with its text, as far as the screen has room; first, so that a
    // picture fitted to the window is fitted to its new size.
    ZoomedSize& Size = m_sizes[Name];
    if (W->size() != Size.Set)
        Size.Classic = W->size() / Before;
    QSize Wanted = Size.Classic * m_zoom;
    if (const QScreen* Screen = m_host.HostWindow()->screen())
        Wanted = Wanted.boundedTo(Screen->availableGeometry().size());
    W->resize(Wanted);
    Size.Set = W->size();
    ZoomFonts(W, Before, m_zoom);
}

void SideWindows::Choose(const char* Name) {
    for (const Entry& E : Table())
        for (const Item& I : E.Items)
            if (qstrcmp(I.Name, Name) == 0)
                I.Choose(*this);
}

TfrmHelp* SideWindows::Help() {
    return static_cast<TfrmHelp*>(Window("frmHelp"));
}

TfrmGradeResults* SideWindows::GradeResults() {
    return static_cast<TfrmGradeResults*>(Window("frmGradeResults"));
}

void SideWindows::GradeCaseFile(const QString& Path) {
    GradeResults()->ShowResults(GradedTests::GradeWorkbench(m_host.Bench(), Path), Path,
                                ProgramName(m_host.Bench()));
}
