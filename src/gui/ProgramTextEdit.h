// SPDX-License-Identifier: MIT
#pragma once

#include <QMap>
#include <QPlainTextEdit>
#include <QString>
#include <QSyntaxHighlighter>

class QPaintEvent;

// Colours a program's line the way the machine reads it: the five fields each in its own
// colour (pieces split at single blanks, so two blanks visibly shift the fields), what
// stands after the fifth field before the ";" as ignored, the comment, and the breakpoint
// mark.
class ProgramHighlighter : public QSyntaxHighlighter {
public:
    explicit ProgramHighlighter(QTextDocument* Document);

protected:
    void highlightBlock(const QString& Text) override;
};

// The text box of "Program ako text": a margin with the line numbers, a red dot for a
// line with a breakpoint and a mark for a line the checker found something on; those
// lines are underlined, and the finding is the line's tooltip. Text taken in from
// elsewhere (pasted, dropped) is put into the file's form first.
class ProgramTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ProgramTextEdit(QWidget* Parent = nullptr);

    // The checker's findings by line (from 1): the text shown for the line, and whether
    // any of them points at a fault (marked) rather than only informs.
    struct Finding {
        QString Text;
        bool Warning = false;
    };
    void SetFindings(const QMap<int, Finding>& Findings);
    const QMap<int, Finding>& Findings() const { return m_findings; }
    // The tooltip of the line (from 1): its findings, empty when it has none.
    QString LineTip(int Line) const;
    // Puts the cursor at the start of the line (from 1), at its Column (from 1) when given.
    void GoTo(int Line, int Column = 0);

    int MarginWidth() const;
    // The margin is a widget of its own, drawn by the editor.
    void PaintMargin(QPaintEvent* Event);
    bool MarginTip(const QPoint& At, QString& Tip) const;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    bool viewportEvent(QEvent* Event) override;
    void insertFromMimeData(const QMimeData* Source) override;

private:
    void UpdateMarginWidth();
    void UpdateMargin(const QRect& Rect, int Dy);
    void UpdateMarks();
    // Whether the block is a line of the program: the empty block after the last line
    // end is not.
    bool IsLine(const QTextBlock& Block) const;

    QWidget* m_margin;
    QMap<int, Finding> m_findings;
};
