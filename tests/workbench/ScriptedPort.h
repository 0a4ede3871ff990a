// SPDX-License-Identifier: MIT
#pragma once

#include "files/Cp1250.h"
#include "workbench/Workbench.h"
#include "workbench/WorkbenchPort.h"

#include <QByteArrayList>
#include <QList>
#include <QStringList>
#include <QTest>

#include <functional>
#include <string>

// A person at the workbench, played from a script: it hears the sounds, reads the boxes,
// and answers the editor, the prompt and the questions from queues. Every showing is
// recorded, so a test can tell what the workbench asked and in which order.
class ScriptedPort : public QuietPort {
public:
    // Gets the editor's Instr as the dialog shows it, may change it like a user typing,
    // and returns the button pressed.
    using EditorScript = std::function<EditorResult(bool AddMode, TInstruction& Instr)>;

    struct Box {
        QString Caption, Text;
    };
    struct EditorShowing {
        bool AddMode;
        TInstruction Shown;
    };
    struct PromptShowing {
        QString Caption, Prompt, Text;
    };
    struct PromptAnswer {
        bool Ok;
        QString Text;
    };

    // What happened, in order: "sound NAME", "warning", "question", "busy", "idle",
    // "editor", "prompt". The lists below hold the details.
    QStringList Journal;
    QStringList Sounds;
    QList<Box> Warnings;
    QList<Box> Questions;
    QList<EditorShowing> EditorShowings;
    QList<PromptShowing> PromptShowings;
    int ProcessEventsCalls = 0;
    bool Busy = false;

    // Scripted answers, taken from the front. An empty queue cancels, says No.
    QList<EditorScript> Editor;
    QList<bool> Answers;
    QList<PromptAnswer> PromptAnswers;

    // Things a person does while a box is open or while the window handles its events.
    std::function<void()> DuringWarning;
    std::function<void()> DuringProcessEvents;

    static EditorScript Press(EditorResult Result) {
        return [Result](bool, TInstruction&) { return Result; };
    }
    // Types a whole line into the six boxes; the breakpoint flag is never shown, so it
    // keeps whatever the dialog held.
    static EditorScript Type(const std::string& Line, EditorResult Result) {
        return [Line, Result](bool, TInstruction& Instr) {
            const bool Mark = Instr.IsBreakPoint;
            Instr = TTuringMachine::ParseInstruction(Line);
            Instr.IsBreakPoint = Mark;
            return Result;
        };
    }

    void PlaySound(const QString& Name) override {
        Sounds << Name;
        Journal << QStringLiteral("sound ") + Name;
    }
    void WarningBox(const QString& Caption, const QString& Text) override {
        Warnings << Box{Caption, Text};
        Journal << QStringLiteral("warning");
        if (DuringWarning)
            DuringWarning();
    }
    bool QuestionBox(const QString& Caption, const QString& Text) override {
        Questions << Box{Caption, Text};
        Journal << QStringLiteral("question");
        return Answers.isEmpty() ? false : Answers.takeFirst();
    }
    void ProcessEvents() override {
        ++ProcessEventsCalls;
        if (DuringProcessEvents)
            DuringProcessEvents();
    }
    void SetBusyCursor(bool On) override {
        Busy = On;
        Journal << (On ? QStringLiteral("busy") : QStringLiteral("idle"));
    }
    EditorResult ShowInstrEditor(bool AddMode, TInstruction& Instr) override {
        EditorShowings << EditorShowing{AddMode, Instr};
        Journal << QStringLiteral("editor");
        return Editor.isEmpty() ? EditorResult::Cancel : Editor.takeFirst()(AddMode, Instr);
    }
    bool ShowPrompt(const QString& Caption, const QString& Prompt, QString& Text) override {
        PromptShowings << PromptShowing{Caption, Prompt, Text};
        Journal << QStringLiteral("prompt");
        if (PromptAnswers.isEmpty())
            return false;
        const PromptAnswer A = PromptAnswers.takeFirst();
        if (A.Ok)
            Text = A.Text;
        return A.Ok;
    }
};

// A workbench as the program starts it, with the helpers the tests read it through.
struct StartedWorkbench {
    ScriptedPort Port;
    Workbench W{Port};

    StartedWorkbench() { W.Start(); }

    // Presses the keys of a sequence like "F7 tick tick": F9, F8 and F7 are the run
    // commands, "tick" is one tick of the step timer, "reset" is Ctrl+F2.
    void Press(const QString& Keys) {
        for (const QString& Key : Keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (Key == QLatin1String("F9"))
                W.Go();
            else if (Key == QLatin1String("F8"))
                W.StepOnce();
            else if (Key == QLatin1String("F7"))
                W.StartTimedStepping();
            else if (Key == QLatin1String("tick"))
                W.TimerTick();
            else if (Key == QLatin1String("reset"))
                W.Reset();
            else
                QFAIL(qPrintable(QStringLiteral("unknown key ") + Key));
        }
    }

    // Replaces the list, as opening an instruction file would, and selects line 0.
    void SetProgram(const QByteArrayList& Lines) {
        W.List().SetLines(Lines);
        W.List().Select(0);
    }
    QByteArrayList Lines() { return W.List().Lines(); }

    QString Cell(int Col, int Row) const { return Cp1250::ToUnicode(W.Grid().Cell(Col, Row)); }
    // The first Count cells of a row back to back: "01110" for a short tape.
    QString Cells(int Row, int Count, int From = 0) const {
        QString Out;
        for (int C = From; C < From + Count; ++C)
            Out += Cell(C, Row);
        return Out;
    }
    // The non-empty cells of a row as "column:text", e.g. "4:nil^" for a head row.
    QStringList Marks(int Row) const {
        QStringList Out;
        for (int C = 0; C < TapeGridModel::MaxColumns; ++C)
            if (!W.Grid().Cell(C, Row).empty())
                Out << QStringLiteral("%1:%2").arg(C).arg(Cell(C, Row));
        return Out;
    }
    QString Tape(int Cell) { return Cp1250::ToUnicode(W.Machine()->Band[std::size_t(Cell)]); }

    int LogMark() { return static_cast<int>(W.Log().Lines().size()); }
    QStringList LogSince(int Mark) { return W.Log().Lines().mid(Mark); }
};
