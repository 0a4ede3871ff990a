// SPDX-License-Identifier: MIT
#include "gui/FormInputBoxEx.h"

#include "gui/AppStyle.h"
#include "gui/DeferredIcon.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>

namespace {

// Builds a fixed-size modal question box and lays it out afresh each time it is shown, because the
// prompt may need more or fewer lines than before. The prompt must be set before Execute, since
// the show event measures it and moves the answer box and buttons to fit. On closing, the focused
// control is remembered, and the next showing starts from it.
constexpr int ClientWidth = 319;
constexpr int PromptWidth = 300;
// The buttons keep their distance from the bottom right corner as the dialog grows.
constexpr int OKRightGap = ClientWidth - (120 + 73);
// The gaps come to 126 and 30 from the right and 18 from the bottom. A client height of 112 thus
// puts the buttons at 112 - 18 - 25 = 69.
constexpr int CancelRightGap = ClientWidth - (208 + 81);
constexpr int ButtonBottomGap = 99 - (56 + 25);

} // namespace

TInputBoxEx::TInputBoxEx(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("InputBoxEx"));
    AppStyle::SetUpFixedDialog(this, ClientWidth, 99);
    move(234, 275);

    lblPrompt = new QLabel(this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    lblPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblPrompt->setMinimumWidth(PromptWidth);
    lblPrompt->setGeometry(8, 8, PromptWidth, 13);

    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    txtInput->setGeometry(8, 24, 297, 19);
    txtInput->installEventFilter(this);
    // The prompt names the box for a screen reader.
    lblPrompt->setBuddy(txtInput);

    cmdOK = new QPushButton(tr("OK"), this);
    DeferredIcon::SetStandardIcon(cmdOK, QStyle::SP_DialogOkButton);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(120, 56, 73, 25);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Storno"), this);
    DeferredIcon::SetStandardIcon(cmdCancel, QStyle::SP_DialogCancelButton);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(208, 56, 81, 25);

    setTabOrder(txtInput, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    connect(cmdOK, &QPushButton::clicked, this, &TInputBoxEx::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &TInputBoxEx::reject);
}

void TInputBoxEx::SetPrompt(const QString& Text) {
    // Prompts come with bare carriage returns between their lines, which a label would
    // not break at.
    QString Lines = Text;
    // Pairs go first: replacing the single returns first would turn each "\r\n" into two breaks
    // and leave a blank line.
    Lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lblPrompt->setText(Lines);
}

bool TInputBoxEx::Execute(QString& Text) {
    txtInput->setText(Text);
    const bool Accepted = exec() == QDialog::Accepted;
    Text = txtInput->text();
    return Accepted;
}

void TInputBoxEx::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    FormShow();
}

// Everything follows from the wrapped prompt height. With 13 for the prompt and 19 for the box,
// the height is 13 + 19 + 100 - 33 = 99 and the buttons stand at 56; each further pixel of prompt
// moves both down by one.
void TInputBoxEx::FormShow() {
    const int PromptHeight = lblPrompt->heightForWidth(PromptWidth);
    lblPrompt->setGeometry(8, 8, PromptWidth, PromptHeight);
    txtInput->move(8, lblPrompt->y() + PromptHeight + 10);
    const int Height = PromptHeight + txtInput->height() + 100 - FrameHeight;
    setFixedSize(ClientWidth, Height);
    const int ButtonTop = Height - ButtonBottomGap - cmdOK->height();
    cmdOK->move(ClientWidth - OKRightGap - cmdOK->width(), ButtonTop);
    cmdCancel->move(ClientWidth - CancelRightGap - cmdCancel->width(), ButtonTop);

    QWidget* Target = m_lastFocus ? m_lastFocus.data() : txtInput;
    Target->setFocus(Qt::OtherFocusReason);
    // Selected here as well, because setFocus sends no FocusIn when the box already has the focus.
    if (Target == txtInput)
        txtInput->selectAll();
}

// OK, Storno and Esc all end here, so this one override sees each of them. The focus is read
// before the base class hides the dialog.
void TInputBoxEx::done(int Result) {
    m_lastFocus = focusWidget();
    QDialog::done(Result);
}

bool TInputBoxEx::eventFilter(QObject* Watched, QEvent* Event) {
    // Typing replaces the last answer unless the user clicked into it to edit.
    if (Watched == txtInput && Event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(Event)->reason() != Qt::MouseFocusReason)
        txtInput->selectAll();
    // The event is passed on, so the box still does its own focus handling.
    return QDialog::eventFilter(Watched, Event);
}
