// SPDX-License-Identifier: MIT
#include "gui/FormInstrEdit.h"

#include "gui/AppStyle.h"

#include "files/Cp1250.h"
#include "workbench/WorkbenchPort.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <utility>

namespace {

// The machine compares fields byte for byte, so a stray blank or tab pasted around a
// state would make it a different state.
QString TrimControls(const QString& Text) {
    qsizetype First = 0;
    qsizetype Last = Text.size();
    while (First < Last && Text.at(First).unicode() <= 32)
        ++First;
    while (Last > First && Text.at(Last - 1).unicode() <= 32)
        --Last;
    return Text.mid(First, Last - First);
}

} // namespace

TfrmInstrEdit::TfrmInstrEdit(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmInstrEdit"));
    setWindowTitle(tr("Upraviť inštrukciu"));
    AppStyle::SetUpFixedDialog(this, 380, 176);

    fraInstr = new QGroupBox(tr("Inštrukcia"), this);
    fraInstr->setObjectName(QStringLiteral("fraInstr"));
    fraInstr->setGeometry(8, 8, 361, 129);

    auto MakeLabel = [this](const char* Name, const QString& Text, int X, int Y) {
        auto* L = new QLabel(Text, fraInstr);
        L->setObjectName(QString::fromLatin1(Name));
        L->move(X, Y);
        L->resize(L->sizeHint());
        return L;
    };
    auto MakeBox = [this](const char* Name, int X, int Y, int W) {
        auto* E = new QLineEdit(fraInstr);
        E->setObjectName(QString::fromLatin1(Name));
        E->setGeometry(X, Y, W, 19);
        return E;
    };

    Label1 = MakeLabel("Label1", tr("Index stavu:"), 8, 16);
    txtID = MakeBox("txtID", 8, 32, 55);
    Label2 = MakeLabel("Label2", tr("Čítať čo:"), 80, 16);
    txtRead = MakeBox("txtRead", 80, 32, 55);
    Label3 = MakeLabel("Label3", tr("Prepísať na:"), 152, 16);
    txtWrite = MakeBox("txtWrite", 152, 32, 55);
    Label4 = MakeLabel("Label4", tr("Ďalší stav:"), 224, 16);
    txtNext = MakeBox("txtNext", 224, 32, 55);
    Label5 = MakeLabel("Label5", tr("Smer:"), 296, 16);
    txtDirection = MakeBox("txtDirection", 296, 32, 55);
    Label7 = MakeLabel("Label7", tr("Komentár:"), 8, 56);
    txtComment = MakeBox("txtComment", 8, 72, 345);

    Label6 = new QLabel(tr("Trik: Na ďalšie políčko sa môžete posunúť stlačením "
                           "šípky vpravo (alebo klasicky tabulátorom)"),
                        fraInstr);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    Label6->setGeometry(8, 96, 345, 27);
    AppStyle::FillBackground(Label6, AppStyle::TipBackground);

    cmdOK = new QPushButton(tr("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(120, 144, 73, 25);
    cmdCancel = new QPushButton(tr("&Storno"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(200, 144, 73, 25);
    cmdOKNext = new QPushButton(tr("&Pridať ďalšiu"), this);
    cmdOKNext->setObjectName(QStringLiteral("cmdOKNext"));
    cmdOKNext->setGeometry(280, 144, 81, 25);

    setTabOrder(txtID, txtRead);
    setTabOrder(txtRead, txtWrite);
    setTabOrder(txtWrite, txtNext);
    setTabOrder(txtNext, txtDirection);
    setTabOrder(txtDirection, txtComment);
    // The buttons in the order they stand, left to right.
    setTabOrder(txtComment, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdOKNext);

    // Each box is named by the caption above it, not by the group around them all.
    const std::pair<QLabel*, QLineEdit*> Captions[] = {
        {Label1, txtID},   {Label2, txtRead},      {Label3, txtWrite},
        {Label4, txtNext}, {Label5, txtDirection}, {Label7, txtComment}};
    for (const auto& [Caption, Box] : Captions)
        Caption->setBuddy(Box);

    connect(txtID, &QLineEdit::textChanged, this, &TfrmInstrEdit::txtIDChange);
    connect(txtRead, &QLineEdit::textChanged, this, &TfrmInstrEdit::txtReadChange);
    connect(txtWrite, &QLineEdit::textChanged, this, &TfrmInstrEdit::txtWriteChange);
    connect(txtNext, &QLineEdit::textChanged, this, &TfrmInstrEdit::txtNextChange);
    connect(txtDirection, &QLineEdit::textChanged, this, &TfrmInstrEdit::txtDirectionChange);
    connect(txtComment, &QLineEdit::textChanged, this, &TfrmInstrEdit::txtCommentChange);
    for (QLineEdit* Box : {txtID, txtRead, txtWrite, txtNext, txtDirection})
        Box->installEventFilter(this);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmInstrEdit::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &TfrmInstrEdit::reject);
    connect(cmdOKNext, &QPushButton::clicked, this, [this] { done(int(EditorResult::AddNext)); });

    SetAddMode(false);
}

void TfrmInstrEdit::SetAddMode(bool AddMode) {
    // A dialog has one default button at a time: clear the old one before naming the new.
    if (AddMode) {
        cmdOK->setDefault(false);
        cmdOKNext->setDefault(true);
    } else {
        cmdOKNext->setDefault(false);
        cmdOK->setDefault(true);
    }
    cmdOKNext->setVisible(AddMode);
}

EditorResult TfrmInstrEdit::Execute(bool AddMode, TInstruction& Instr) {
    SetAddMode(AddMode);
    m_instr = &Instr;
    const int Result = exec();
    m_instr = nullptr;
    return static_cast<EditorResult>(Result);
}

void TfrmInstrEdit::reject() {
    done(int(EditorResult::Cancel));
}

void TfrmInstrEdit::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    FormShow();
}

void TfrmInstrEdit::FormShow() {
    if (m_instr) {
        // The caller may have changed its instruction since the last showing (Edit
        // parses the chosen line into it), so the boxes never trust what they held.
        const TInstruction Shown = *m_instr;
        const std::pair<QLineEdit*, std::string TInstruction::*> Fields[] = {
            {txtID, &TInstruction::StateId},          {txtRead, &TInstruction::ReadSymbol},
            {txtWrite, &TInstruction::WriteSymbol},   {txtNext, &TInstruction::NextStateId},
            {txtDirection, &TInstruction::Direction}, {txtComment, &TInstruction::Comment}};
        for (const auto& [Box, Field] : Fields) {
            Box->setText(Cp1250::ToUnicode(Shown.*Field));
            // setText stays silent when the text is the same, yet a field shown is a field
            // trimmed, so write it back either way.
            WriteField(Field, Box->text());
        }
    }
    txtID->setFocus(Qt::OtherFocusReason);
    txtID->selectAll();
}

void TfrmInstrEdit::WriteField(std::string TInstruction::*Field, const QString& Text) {
    if (m_instr)
        m_instr->*Field = Cp1250::ToStd(TrimControls(Text));
}

void TfrmInstrEdit::txtIDChange(const QString& Text) {
    WriteField(&TInstruction::StateId, Text);
}

void TfrmInstrEdit::txtReadChange(const QString& Text) {
    WriteField(&TInstruction::ReadSymbol, Text);
}

void TfrmInstrEdit::txtWriteChange(const QString& Text) {
    WriteField(&TInstruction::WriteSymbol, Text);
}

void TfrmInstrEdit::txtNextChange(const QString& Text) {
    WriteField(&TInstruction::NextStateId, Text);
}

void TfrmInstrEdit::txtDirectionChange(const QString& Text) {
    WriteField(&TInstruction::Direction, Text);
}

void TfrmInstrEdit::txtCommentChange(const QString& Text) {
    WriteField(&TInstruction::Comment, Text);
}

bool TfrmInstrEdit::txtIDKeyDown(QLineEdit*, int Key) {
    // The short boxes hold a symbol or two, so the arrow is worth more as "next field"
    // than as a caret move.
    if (Key != Qt::Key_Right)
        return false;
    focusNextChild();
    return true;
}

void TfrmInstrEdit::cmdOKClick() {
    done(int(EditorResult::Ok));
}

bool TfrmInstrEdit::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(Watched, Event);
    auto* Box = qobject_cast<QLineEdit*>(Watched);
    auto* Key = static_cast<QKeyEvent*>(Event);
    if (Box && txtIDKeyDown(Box, Key->key()))
        return true;
    if (Box == txtDirection) {
        // Only R and L move the head and the machine is case-sensitive: a typed "r" would
        // quietly make the head stand still.
        const QString Upper = Key->text().toUpper();
        if (Upper != Key->text()) {
            QKeyEvent Capital(Key->type(), Key->key(), Key->modifiers(), Upper, Key->isAutoRepeat(),
                              Key->count());
            QCoreApplication::sendEvent(Box, &Capital);
            return true;
        }
    }
    return QDialog::eventFilter(Watched, Event);
}
