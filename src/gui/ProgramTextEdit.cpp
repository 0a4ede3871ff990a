// SPDX-License-Identifier: MIT
#include "gui/ProgramTextEdit.h"

#include "files/ProgramText.h"
#include "kernel/TuringMachine.h"

#include <QFontDatabase>
#include <QHelpEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>

namespace {

QTextCharFormat Format(const QColor& Colour, bool Bold = false, bool Italic = false) {
    QTextCharFormat F;
    F.setForeground(Colour);
    if (Bold)
        F.setFontWeight(QFont::Bold);
    F.setFontItalic(Italic);
    return F;
}

// The margin beside the text; the editor draws it and answers its tooltips.
class LineMargin : public QWidget {
public:
    explicit LineMargin(ProgramTextEdit* Editor) : QWidget(Editor), m_editor(Editor) {
        setObjectName(QStringLiteral("marginProgramText"));
    }
    QSize sizeHint() const override { return {m_editor->MarginWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* Event) override { m_editor->PaintMargin(Event); }
    bool event(QEvent* Event) override {
        if (Event->type() == QEvent::ToolTip) {
            auto* Help = static_cast<QHelpEvent*>(Event);
            QString Tip;
            if (m_editor->MarginTip(Help->pos(), Tip))
                QToolTip::showText(Help->globalPos(), Tip, this);
            else
                QToolTip::hideText();
            return true;
        }
        return QWidget::event(Event);
    }

private:
    ProgramTextEdit* m_editor;
};

const QColor BreakpointRed(200, 0, 0);
const QColor FindingOrange(230, 120, 0);

} // namespace

ProgramHighlighter::ProgramHighlighter(QTextDocument* Document) : QSyntaxHighlighter(Document) {}

void ProgramHighlighter::highlightBlock(const QString& Text) {
    // The five fields: state, read symbol, written symbol, next state, direction.
    static const QTextCharFormat Fields[] = {
        Format(QColor(0, 0, 160), true), Format(QColor(0, 110, 0)), Format(QColor(150, 0, 150)),
        Format(QColor(0, 110, 130), true), Format(QColor(160, 80, 0), true)};
    static const QTextCharFormat Ignored = [] {
        QTextCharFormat F = Format(QColor(128, 128, 128));
        F.setFontStrikeOut(true);
        return F;
    }();
    static const QTextCharFormat Comment = Format(QColor(110, 110, 110), false, true);
    static const QTextCharFormat Mark = Format(BreakpointRed, true);

    qsizetype At = 0;
    if (Text.startsWith(QLatin1Char('*'))) {
        setFormat(0, 1, Mark);
        At = 1;
    }
    qsizetype End = Text.indexOf(QLatin1Char(CommentSeparator), At);
    if (End < 0)
        End = Text.size();
    else
        setFormat(static_cast<int>(End), static_cast<int>(Text.size() - End), Comment);
    for (int Piece = 0; At <= End; ++Piece) {
        qsizetype Next = Text.indexOf(QLatin1Char(FieldSeparator), At);
        if (Next < 0 || Next > End)
            Next = End;
        setFormat(static_cast<int>(At), static_cast<int>(Next - At),
                  Piece < 5 ? Fields[Piece] : Ignored);
        At = Next + 1;
    }
}

ProgramTextEdit::ProgramTextEdit(QWidget* Parent)
    : QPlainTextEdit(Parent), m_margin(new LineMargin(this)) {
    // Tab moves on to the window's next control, as everywhere else in the program; a tab
    // in a line would be part of a field, not a separator.
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont Mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    setFont(Mono);
    new ProgramHighlighter(document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, &ProgramTextEdit::UpdateMarginWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &ProgramTextEdit::UpdateMargin);
    UpdateMarginWidth();
}

bool ProgramTextEdit::IsLine(const QTextBlock& Block) const {
    return !(Block == document()->lastBlock() && Block.text().isEmpty());
}

int ProgramTextEdit::MarginWidth() const {
    const int Digits = static_cast<int>(QString::number(qMax(1, blockCount())).size());
    const int Digit = fontMetrics().horizontalAdvance(QLatin1Char('9'));
    // The dot, the finding's mark, the number, a gap.
    return 2 * fontMetrics().height() + Digits * Digit + 6;
}

void ProgramTextEdit::UpdateMarginWidth() {
    setViewportMargins(MarginWidth(), 0, 0, 0);
}

void ProgramTextEdit::UpdateMargin(const QRect& Rect, int Dy) {
    if (Dy)
        m_margin->scroll(0, Dy);
    else
        m_margin->update(0, Rect.y(), m_margin->width(), Rect.height());
    if (Rect.contains(viewport()->rect()))
        UpdateMarginWidth();
}

void ProgramTextEdit::resizeEvent(QResizeEvent* Event) {
    QPlainTextEdit::resizeEvent(Event);
    const QRect R = contentsRect();
    m_margin->setGeometry(QRect(R.left(), R.top(), MarginWidth(), R.height()));
}

void ProgramTextEdit::PaintMargin(QPaintEvent* Event) {
    QPainter P(m_margin);
    P.setFont(font());
    P.fillRect(Event->rect(), palette().color(QPalette::Window));
    P.setRenderHint(QPainter::Antialiasing);
    const int Line = fontMetrics().height();
    QTextBlock Block = firstVisibleBlock();
    int Top = qRound(blockBoundingGeometry(Block).translated(contentOffset()).top());
    while (Block.isValid() && Top <= Event->rect().bottom()) {
        const int Height = qRound(blockBoundingRect(Block).height());
        if (Block.isVisible() && Top + Height >= Event->rect().top() && IsLine(Block)) {
            const int Number = Block.blockNumber() + 1;
            if (Block.text().startsWith(QLatin1Char('*'))) {
                const int D = Line * 3 / 5;
                P.setPen(Qt::NoPen);
                P.setBrush(BreakpointRed);
                P.drawEllipse(QRect((Line - D) / 2 + 1, Top + (Line - D) / 2, D, D));
            }
            const auto Found = m_findings.constFind(Number);
            if (Found != m_findings.constEnd() && Found->Warning) {
                // A small warning triangle: the line's tooltip says what was found.
                const qreal X = Line + 1, S = Line * 0.6, Y = Top + (Line - S) / 2;
                const QPointF Tri[] = {{X + S / 2, Y}, {X + S, Y + S}, {X, Y + S}};
                P.setPen(Qt::NoPen);
                P.setBrush(FindingOrange);
                P.drawPolygon(Tri, 3);
            }
            P.setPen(palette().color(QPalette::PlaceholderText));
            P.drawText(QRect(0, Top, m_margin->width() - 4, Line),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(Number));
        }
        Block = Block.next();
        Top += Height;
    }
}

bool ProgramTextEdit::MarginTip(const QPoint& At, QString& Tip) const {
    const QTextBlock Block = cursorForPosition(QPoint(0, At.y())).block();
    if (!IsLine(Block))
        return false;
    QStringList Parts;
    if (Block.text().startsWith(QLatin1Char('*')))
        Parts << tr("Bod prerušenia: stroj sa pred týmto riadkom zastaví.");
    const QString Found = LineTip(Block.blockNumber() + 1);
    if (!Found.isEmpty())
        Parts << Found;
    Tip = Parts.join(QLatin1Char('\n'));
    return !Tip.isEmpty();
}

bool ProgramTextEdit::viewportEvent(QEvent* Event) {
    if (Event->type() == QEvent::ToolTip) {
        auto* Help = static_cast<QHelpEvent*>(Event);
        const QTextBlock Block = cursorForPosition(Help->pos()).block();
        const QString Tip = IsLine(Block) ? LineTip(Block.blockNumber() + 1) : QString();
        if (Tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(Help->globalPos(), Tip, viewport());
        return true;
    }
    return QPlainTextEdit::viewportEvent(Event);
}

void ProgramTextEdit::insertFromMimeData(const QMimeData* Source) {
    if (!Source->hasText()) {
        QPlainTextEdit::insertFromMimeData(Source);
        return;
    }
    QMimeData Clean;
    Clean.setText(ProgramText::Pasted(Source->text()));
    QPlainTextEdit::insertFromMimeData(&Clean);
}

QString ProgramTextEdit::LineTip(int Line) const {
    return m_findings.value(Line).Text;
}

void ProgramTextEdit::SetFindings(const QMap<int, Finding>& Findings) {
    if (Findings.size() == m_findings.size() &&
        std::equal(Findings.keyValueBegin(), Findings.keyValueEnd(), m_findings.keyValueBegin(),
                   [](const auto& A, const auto& B) {
                       return A.first == B.first && A.second.Text == B.second.Text;
                   }))
        return;
    m_findings = Findings;
    UpdateMarks();
    m_margin->update();
}

void ProgramTextEdit::UpdateMarks() {
    QList<QTextEdit::ExtraSelection> Marks;
    for (auto It = m_findings.constBegin(); It != m_findings.constEnd(); ++It) {
        const QTextBlock Block = document()->findBlockByNumber(It.key() - 1);
        if (!It->Warning || !Block.isValid())
            continue;
        QTextEdit::ExtraSelection Mark;
        Mark.cursor = QTextCursor(Block);
        if (Block.text().isEmpty()) {
            // An empty line has no text to underline: the whole line is tinted.
            Mark.format.setBackground(QColor(255, 230, 200));
            Mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        } else {
            Mark.cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            Mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            Mark.format.setUnderlineColor(FindingOrange);
        }
        Marks << Mark;
    }
    setExtraSelections(Marks);
}

void ProgramTextEdit::GoTo(int Line, int Column) {
    const QTextBlock Block = document()->findBlockByNumber(Line - 1);
    if (!Block.isValid())
        return;
    QTextCursor C(Block);
    if (Column > 1)
        C.setPosition(Block.position() + qMin(Column - 1, Block.length() - 1));
    setTextCursor(C);
    ensureCursorVisible();
}
