// SPDX-License-Identifier: MIT
#include "gui/FormProgramText.h"

#include "analysis/ProgramChecker.h"
#include "files/AppInfo.h"
#include "files/Cp1250.h"
#include "files/ProgramText.h"
#include "gui/ErrorBox.h"
#include "gui/ProgramTextEdit.h"
#include "workbench/Workbench.h"
#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

// Keeps an editable text copy of the bench's instruction list and tracks whether the two have
// parted. The lines last loaded or applied are the baseline: text that converts to other lines, or
// does not convert at all, counts as unapplied. Reload and Apply move that baseline, and a change
// of the list either reloads an untouched text or offers a bar for an edited one. A restarted
// timer runs the checker apart from this, and closing this window or its parent first settles
// unapplied changes. OnApply has to be set before Apply can alter the list.
TfrmProgramText::TfrmProgramText(Workbench& Bench, QWidget* Parent)
    : QWidget(Parent, Qt::Window), m_bench(Bench), m_edit(new ProgramTextEdit(this)),
      m_barReload(new QFrame(this)), m_lblState(new QLabel(this)),
      m_cmdApply(new QPushButton(tr("&Použiť"), this)) {
    setObjectName(QStringLiteral("frmProgramText"));
    setWindowTitle(Title());
    setAccessibleName(Title());
    resize(560, 460);

    m_edit->setObjectName(QStringLiteral("txtProgramText"));
    m_edit->setAccessibleName(tr("Text programu"));
    m_edit->setAccessibleDescription(
        tr("Jedna inštrukcia na riadok: stav, čítaný symbol, zapisovaný symbol, "
           "nový stav a smer oddelené medzerou, za „;“ komentár, na začiatku „*“ "
           "bod prerušenia."));

    // The list changed while the text has changes of its own: offered, never forced.
    m_barReload->setObjectName(QStringLiteral("barReload"));
    m_barReload->setFrameShape(QFrame::StyledPanel);
    m_barReload->setAutoFillBackground(true);
    QPalette Bar = m_barReload->palette();
    Bar.setColor(QPalette::Window, QColor(255, 244, 200));
    Bar.setColor(QPalette::WindowText, Qt::black);
    // The pale yellow is fixed, so the text colour is fixed too; a theme with light text would be
    // unreadable on it.
    m_barReload->setPalette(Bar);
    auto* lblReload = new QLabel(tr("Zoznam inštrukcií sa medzitým zmenil. Text ešte ukazuje "
                                    "predošlý program s vašimi zmenami."),
                                 m_barReload);
    lblReload->setObjectName(QStringLiteral("lblReload"));
    lblReload->setWordWrap(true);
    auto* cmdReload = new QPushButton(tr("&Načítať zo zoznamu"), m_barReload);
    cmdReload->setObjectName(QStringLiteral("cmdReload"));
    cmdReload->setAccessibleDescription(
        tr("Nahradí text programom, ktorý je teraz v zozname inštrukcií; zmeny v "
           "texte sa zahodia."));
    connect(cmdReload, &QPushButton::clicked, this, &TfrmProgramText::Reload);
    auto* BarLayout = new QHBoxLayout(m_barReload);
    BarLayout->addWidget(lblReload, 1);
    BarLayout->addWidget(cmdReload);
    m_barReload->hide();

    m_lblState->setObjectName(QStringLiteral("lblState"));
    m_lblState->setWordWrap(true);
    // The label also shows refusal reasons, which must appear literally and not be read as markup.
    m_lblState->setTextFormat(Qt::PlainText);
    m_cmdApply->setObjectName(QStringLiteral("cmdApply"));
    m_cmdApply->setToolTip(tr("Nahradiť zoznam inštrukcií týmto textom (Ctrl+Enter)"));
    m_cmdApply->setAccessibleDescription(m_cmdApply->toolTip());
    connect(m_cmdApply, &QPushButton::clicked, this, &TfrmProgramText::Apply);
    auto* Apply = new QAction(tr("Použiť"), this);
    Apply->setObjectName(QStringLiteral("actApply"));
    Apply->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    // Works wherever the focus is in this window, the editor included, but not from other windows.
    Apply->setShortcutContext(Qt::WindowShortcut);
    connect(Apply, &QAction::triggered, this, &TfrmProgramText::Apply);
    addAction(Apply);
    auto* cmdClose = new QPushButton(tr("&Zavrieť"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(m_lblState, 1);
    Buttons->addWidget(m_cmdApply);
    Buttons->addWidget(cmdClose);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(m_barReload);
    Layout->addWidget(m_edit, 1);
    Layout->addLayout(Buttons);
    setTabOrder(m_edit, m_cmdApply);
    setTabOrder(m_cmdApply, cmdClose);
    setTabOrder(cmdClose, cmdReload);

    // The checker runs when the typing pauses, not on every key.
    m_checkTimer.setSingleShot(true);
    // Each start begins the wait again, so a burst of keys leads to one check, 400 ms after the
    // last.
    m_checkTimer.setInterval(400);
    connect(&m_checkTimer, &QTimer::timeout, this, &TfrmProgramText::Check);
    connect(m_edit, &QPlainTextEdit::textChanged, this, &TfrmProgramText::TextChanged);
    connect(&m_bench, &Workbench::ProgramChanged, this, &TfrmProgramText::ListChanged);
    // The start state decides whether a line can ever run.
    connect(&m_bench, &Workbench::ControlsChanged, this, [this] { m_checkTimer.start(); });
    // Lets eventFilter see the parent's close event before the parent does.
    if (Parent)
        Parent->installEventFilter(this);
    // Comes after the connections, so filling the editor also runs TextChanged and starts the
    // first check.
    Reload();
}

// Converts the whole text on every call. Text that cannot be converted counts as changed, so it is
// never dropped without a question.
bool TfrmProgramText::HasUnapplied() const {
    const ProgramText::Lines Lines = ProgramText::ToLines(m_edit->toPlainText());
    return !Lines.Ok || Lines.Bytes != m_shown;
}

void TfrmProgramText::Reload() {
    // Set before the text is replaced: setPlainText calls TextChanged at once, and that compares
    // the new text with this baseline.
    m_shown = m_bench.List().Lines();
    m_refused.clear();
    // The cursor and the view stay on the line they were on, as far as the new text reaches:
    // an undo in the main window should not send the person back to the first line.
    const QTextCursor Was = m_edit->textCursor();
    const int Line = Was.blockNumber() + 1;
    const int Column = Was.positionInBlock() + 1;
    const int Scrolled = m_edit->verticalScrollBar()->value();
    m_edit->setPlainText(ProgramText::FromLines(m_shown));
    m_edit->GoTo(qMin(Line, m_edit->blockCount()), Column);
    // Restored after the cursor move, so the old view wins; the scroll bar itself limits the value
    // to its new range.
    m_edit->verticalScrollBar()->setValue(Scrolled);
    m_barReload->hide();
    ShowState();
}

QString TfrmProgramText::Title() {
    return tr("Program ako text");
}

bool TfrmProgramText::Apply() {
    const ProgramText::Lines Lines = ProgramText::ToLines(m_edit->toPlainText());
    if (!Lines.Ok) {
        m_refused = tr("Text nemožno použiť. ") + Lines.Reason;
        m_edit->GoTo(Lines.Line, Lines.Column);
        m_edit->setFocus();
        ShowState();
        return false;
    }
    // Text equal to the list makes no edit, so it adds no empty step to undo.
    if (Lines.Bytes != m_bench.List().Lines() && OnApply) {
        m_applying = true;
        // The destructor clears the flag on every way out, an exception included; left set, it
        // would make ListChanged ignore all later changes.
        struct Done {
            bool& Flag;
            ~Done() { Flag = false; }
        } Guard{m_applying};
        OnApply(Lines.Bytes);
    }
    // What the list holds now: an error that stopped the edit leaves the text changed.
    m_shown = m_bench.List().Lines();
    m_barReload->hide();
    ShowState();
    // False also when the list did not take the lines, which keeps MayClose from closing over
    // them.
    return !HasUnapplied();
}

void TfrmProgramText::TextChanged() {
    m_refused.clear();
    // Typed back to what the list now holds: nothing is left to offer.
    if (m_barReload->isVisibleTo(this) && !m_applying) {
        const ProgramText::Lines Lines = ProgramText::ToLines(m_edit->toPlainText());
        if (Lines.Ok && Lines.Bytes == m_bench.List().Lines()) {
            // The baseline moves to the new list, so ShowState below finds nothing unapplied.
            m_shown = Lines.Bytes;
            m_barReload->hide();
        }
    }
    ShowState();
    m_checkTimer.start();
}

// While Apply runs, the change is its own and Apply updates the state afterwards. Otherwise the
// list may be back at the baseline, for example after an undo, and the offer is withdrawn while
// the text keeps its edits.
void TfrmProgramText::ListChanged() {
    if (m_applying)
        return;
    const QByteArrayList& Now = m_bench.List().Lines();
    if (Now == m_shown) {
        m_barReload->hide();
        return;
    }
    if (!HasUnapplied())
        Reload();
    else
        m_barReload->show();
}

// A refusal takes precedence over the changed or unchanged message. The palette starts from the
// window's own each time, so the red goes once the refusal is cleared.
void TfrmProgramText::ShowState() {
    const bool Changed = HasUnapplied();
    setWindowTitle(Title() + (Changed ? QStringLiteral("*") : QString()));
    QPalette P = palette();
    if (!m_refused.isEmpty()) {
        m_lblState->setText(m_refused);
        P.setColor(QPalette::WindowText, QColor(180, 0, 0));
    } else {
        m_lblState->setText(Changed ? tr("Zmeny v texte ešte nie sú v zozname inštrukcií.")
                                    : tr("Text zodpovedá zoznamu inštrukcií."));
    }
    m_lblState->setPalette(P);
    m_lblState->setAccessibleName(m_lblState->text());
}

void TfrmProgramText::Check() {
    // The checker reads the lines as the list would hold them; a character the code page
    // cannot store is checked as the "?" it would otherwise become.
    QStringList Typed = m_edit->toPlainText().split(QLatin1Char('\n'));
    // A final line break ends the last line and starts no new one: "a\nb\n" splits into three
    // parts and is checked as two lines. Empty text gives no lines.
    if (Typed.last().isEmpty())
        Typed.removeLast();
    QByteArrayList Lines;
    for (const QString& Line : Typed)
        Lines << Cp1250::FromUnicode(Line);
    QMap<int, ProgramTextEdit::Finding> ByLine;
    for (const CheckFinding& F : CheckProgram(Lines, Cp1250::ToStd(m_bench.FirstState()))) {
        // A finding without a line number has no place in the editor to be marked.
        if (F.Line <= 0)
            continue;
        ProgramTextEdit::Finding& Line = ByLine[F.Line];
        if (!Line.Text.isEmpty())
            Line.Text += QLatin1Char('\n');
        Line.Text += F.Text;
        // Several findings on one line share one mark, their texts joined by line breaks; a single
        // warning among them makes the whole mark a warning.
        Line.Warning = Line.Warning || F.IsWarning();
    }
    m_edit->SetFindings(ByLine);
    // Counted last, so whoever waits for the number finds the marks already set.
    ++m_checks;
}

// Unapplied changes survive a hidden spell: the text is then left alone even if the list differs.
void TfrmProgramText::showEvent(QShowEvent* Event) {
    // Closed, it stopped following the list; opened again, it shows the list as it is.
    if (m_bench.List().Lines() != m_shown && !HasUnapplied())
        Reload();
    m_checkTimer.start();
    QWidget::showEvent(Event);
}

void TfrmProgramText::closeEvent(QCloseEvent* Event) {
    Event->setAccepted(MayClose());
}

bool TfrmProgramText::eventFilter(QObject* Watched, QEvent* Event) {
    // MayClose stands last because it can open a question; a hidden window must not ask. Returning
    // true keeps the refused close from reaching the parent.
    if (Watched == parentWidget() && Event->type() == QEvent::Close && isVisible() && !MayClose()) {
        Event->ignore();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

// Dropping reloads the list's lines, so no changes remain to ask about again. Apply runs only for
// the keep answer; any other answer leaves the window open.
bool TfrmProgramText::MayClose() {
    if (!HasUnapplied())
        return true;
    const KeepAnswer Answer = AskBeforeDropping(
        this, QStringLiteral("ApplyChangesBox"),
        tr("Text programu má zmeny, ktoré ešte nie sú v zozname inštrukcií. Použiť "
           "ich?"),
        tr("&Použiť"), QStringLiteral("cmdApplyChanges"), tr("&Zahodiť"));
    if (Answer == KeepAnswer::Drop) {
        Reload();
        return true;
    }
    // A refused text stays open with its reason shown.
    return Answer == KeepAnswer::Keep && Apply();
}

void TfrmProgramText::keyPressEvent(QKeyEvent* Event) {
    // Goes through closeEvent like the button, so Esc cannot skip the question.
    if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
}
