// SPDX-License-Identifier: MIT
#include "gui/FormAbout.h"

#include "gui/AppStyle.h"

#include "files/AppInfo.h"
#include "files/Language.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSvgRenderer>
#include <QTextCursor>
#include <QTextEdit>

#include <vector>

namespace {

// Kept one code higher per character, so that the message does not turn up when
// someone greps the binary.
const char16_t ScrambledMessage[] =
    u"Qtu\"!Ob\u0162mj!tuf!ubko\u00FB!tqs\u00E2wv/!Bl!kv!ojlpnv!ofqsf{sbe\u00EEuf-!W\u00E2\u0162!"
    u"tuspk!tb!w\u017Fez!{btubw\u00EE/";
// The same in English, kept the same way.
const char16_t ScrambledMessageEnglish[] =
    u"Qtu\"!Zpv!gpvoe!b!tfdsfu!nfttbhf/!Jg!zpv!ufmm!op!pof-!zpvs!nbdijof!xjmm!bmxbzt!ibmu/";

struct TBuild {
    const char* Header;
    std::vector<const char*> Items;
};

// Newest first.
const std::vector<TBuild>& Builds() {
    static const std::vector<TBuild> List = {
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 12.11.2002 (Quorbit)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "vydanie si vynútila oprava domácich úloh"),
          QT_TRANSLATE_NOOP("TfrmAbout", "zvukové efekty: stroj bzučí, štartuje a trúbi"),
          QT_TRANSLATE_NOOP(
              "TfrmAbout",
              "testovacie sady: jeden stroj na mnohých vstupoch (v kontextovom menu pásky)"),
          QT_TRANSLATE_NOOP("TfrmAbout",
                            "páska sa správne vymaže, aj keď bol predošlý vstup dlhší")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 22.10.2002 (Parsec)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "vydanie si vynútila prednáška"),
          QT_TRANSLATE_NOOP("TfrmAbout", "opravené preklepy"),
          QT_TRANSLATE_NOOP("TfrmAbout",
                            "opravená chyba pri vybehnutí z pásky vľavo pri priamom spustení"),
          QT_TRANSLATE_NOOP("TfrmAbout", "opravený posun hlavy z kontextového menu")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build LS2002 (tiché vydanie)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "ošetrené vybehnutie hlavy z pásky vľavo")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 1.2.2002 (Kvazar)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "vyskúšané na skúške"),
          QT_TRANSLATE_NOOP("TfrmAbout", "komentáre k inštrukciám za znakom \";\", napr. \"%1\"; "
                                         "upravujú sa spolu s inštrukciou a exportujú sa do HTML"),
          QT_TRANSLATE_NOOP(
              "TfrmAbout",
              "krajší export, po exporte sa spustí prehliadač, prázdne stĺpce na konci pásky "
              "sa neexportujú"),
          QT_TRANSLATE_NOOP("TfrmAbout", "lepšie kontextové menu pásky"),
          QT_TRANSLATE_NOOP("TfrmAbout",
                            "skupiny jednotiek sa vkladajú na pásku pravým tlačidlom myši"),
          QT_TRANSLATE_NOOP("TfrmAbout", "širší zoznam inštrukcií"),
          QT_TRANSLATE_NOOP("TfrmAbout", "už žiadne chyby indexu v mriežke"),
          QT_TRANSLATE_NOOP("TfrmAbout", "stroj sa nespustí, ak nie je definovaná prvá inštrukcia"),
          QT_TRANSLATE_NOOP("TfrmAbout", "prvú inštrukciu možno označiť z kontextového menu")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 25.11.2001 (rc3)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "nastaviteľný index prvej inštrukcie"),
          QT_TRANSLATE_NOOP("TfrmAbout", "tlačidlo a dialóg pre export"),
          QT_TRANSLATE_NOOP("TfrmAbout", "desiatkové číslo sa dá vložiť na pásku ako jednotky"),
          QT_TRANSLATE_NOOP("TfrmAbout", "Reset obnoví ručne zadanú pásku"),
          QT_TRANSLATE_NOOP("TfrmAbout", "logá a citáty")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 19.11.2001 (stále rc2)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "lepší export do HTML"),
          QT_TRANSLATE_NOOP("TfrmAbout", "opravený presun medzi políčkami editora inštrukcií")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 18.11.2001 (rc2)"),
         {QT_TRANSLATE_NOOP("TfrmAbout",
                            "Reset obnoví pásku spred spustenia, namiesto toho aby ju vymazal"),
          QT_TRANSLATE_NOOP("TfrmAbout",
                            "posuvníky veľkosti pásky nahradilo rozpoznanie nezastavenia stroja"),
          QT_TRANSLATE_NOOP("TfrmAbout", "štandardné dialógy na otvorenie a uloženie"),
          QT_TRANSLATE_NOOP("TfrmAbout", "lepšie dialógy na pridanie a úpravu inštrukcií"),
          QT_TRANSLATE_NOOP("TfrmAbout",
                            "štandardné ladiace skratky (uvedené v bublinovej nápovede)"),
          QT_TRANSLATE_NOOP("TfrmAbout", "zmeny rozhrania")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 15.11.2001 (rc1 verzie 2)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "prepracované jadro"),
          QT_TRANSLATE_NOOP("TfrmAbout", "nastaviteľná počiatočná pozícia hlavy"),
          QT_TRANSLATE_NOOP("TfrmAbout", "posuvník rýchlosti funguje opačne"),
          QT_TRANSLATE_NOOP("TfrmAbout", "nový citát")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 4.11.2001 (beta 2)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "indexy stavov 10 a viac, a nielen čísla"),
          QT_TRANSLATE_NOOP("TfrmAbout", "ukladanie pásky")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 24.10.2001 (beta 1)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "táto história"),
          QT_TRANSLATE_NOOP("TfrmAbout", "posuvník rýchlosti krokovania s časovačom"),
          QT_TRANSLATE_NOOP("TfrmAbout", "body prerušenia z kontextového menu inštrukcie"),
          QT_TRANSLATE_NOOP("TfrmAbout", "správna zmena veľkosti okna"),
          QT_TRANSLATE_NOOP("TfrmAbout", "drobné zmeny rozhrania"),
          QT_TRANSLATE_NOOP(
              "TfrmAbout",
              "nastaviteľná dĺžka pásky a výška záznamu, od ktorých závisí rozpoznanie "
              "nezastavenia")}},
        {QT_TRANSLATE_NOOP("TfrmAbout", "Build 21.10.2001 (alfa)"),
         {QT_TRANSLATE_NOOP("TfrmAbout", "prvé vydanie")}},
    };
    return List;
}

const std::vector<const char*> ToDo = {
    QT_TRANSLATE_NOOP(
        "TfrmAbout",
        "zistiť, či sa stroj na danom vstupe zastaví, aby sa počet krokov nemusel nastavovať "
        "ručne"),
    QT_TRANSLATE_NOOP("TfrmAbout",
                      "didaktické zobrazenie pásky v jednom riadku s nakreslenou hlavou")};

// Hand-wrapped so that a continuation keeps its indent, which the memo's own wrapping
// would lose. A no-break space glues words that must stay on one line (an instruction
// quoted as an example) and turns back into a blank once the item is wrapped.
constexpr int HistoryColumns = 36;

// An item with %1 quotes an instruction as an example.
QString Example() {
    const QString Instruction =
        QStringLiteral("0 1 1 1 R ; ") + QCoreApplication::translate("TfrmAbout", "toto je OK");
    return QString(Instruction).replace(QLatin1Char(' '), QChar(0x00A0));
}

QString ItemLines(QString Item) {
    if (Item.contains(QLatin1String("%1")))
        Item = Item.arg(Example());
    const QStringList Words = Item.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString Text;
    QString Line = QStringLiteral("-");
    for (const QString& Word : Words) {
        if (Line.size() + 1 + Word.size() > HistoryColumns && Line.trimmed().size() > 1) {
            Text += Line + QLatin1Char('\n');
            Line = QStringLiteral(" ");
        }
        Line += QLatin1Char(' ') + Word;
    }
    Text += Line + QLatin1Char('\n');
    return Text.replace(QChar(0x00A0), QLatin1Char(' '));
}

QPixmap Picture(const QString& Resource, const QSize& Size, qreal Ratio) {
    if (!QFile::exists(Resource))
        return {};
    QSvgRenderer Renderer(Resource);
    if (!Renderer.isValid())
        return {};
    QPixmap Pixmap(Size * Ratio);
    Pixmap.setDevicePixelRatio(Ratio);
    Pixmap.fill(Qt::transparent);
    QPainter Painter(&Pixmap);
    Renderer.render(&Painter, QRectF(QPointF(0, 0), QSizeF(Size)));
    return Pixmap;
}

} // namespace

QString TfrmAbout::HiddenMessage() {
    QString Result;
    const char16_t* Scrambled =
        Language::Current() == Language::Lang::English ? ScrambledMessageEnglish : ScrambledMessage;
    for (const char16_t* C = Scrambled; *C; ++C)
        Result += QChar(static_cast<char16_t>(*C - 1));
    return Result;
}

QString TfrmAbout::ProductText() {
    return tr("Vendax 2: Emulátor Turingovho stroja\n"
              "(Quorbit Edition)\n"
              "---------\n"
              "Navrhol a naprogramoval tím Vendax\n"
              "Poháňané jazykom C++ a knižnicou Qt\n"
              "\n"
              "Licenčné podmienky: Program smiete používať, kopírovať a šíriť zadarmo. Ak Vám "
              "ušetril čas, zaplaťte autorovi v kreditoch: stačí tých šesť, čo mu chýbajú do "
              "štátnic. Hotovosť ani zápočtové listy sa neprijímajú.\n"
              "\n"
              "Upozornenie:\n"
              "Autor nezodpovedá za žiadne škody spôsobené používaním ani nepoužívaním programu, "
              "najmä za zaseknuté stroje, nekonečné cykly, pretrhnuté pásky a nezískané zápočty.");
}

QString TfrmAbout::HistoryText() {
    QString Text = tr("Historia magistra vitae.") + QLatin1Char('\n');
    const QString Separator = QString(43, QLatin1Char('-')) + QLatin1Char('\n');
    bool First = true;
    for (const TBuild& Build : Builds()) {
        if (!First)
            Text += Separator;
        First = false;
        Text += tr(Build.Header) + QLatin1Char('\n');
        for (const char* Item : Build.Items)
            Text += ItemLines(tr(Item));
    }
    Text += QLatin1Char('\n') + QString(27, QLatin1Char('=')) + QLatin1Char('\n');
    Text += tr("To Do:") + QLatin1Char('\n');
    for (const char* Item : ToDo)
        Text += ItemLines(tr(Item));
    Text.chop(1);
    return Text;
}

TfrmAbout::TfrmAbout(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("O aplikácii"));
    AppStyle::SetUpFixedDialog(this, 513, 371);
    setModal(false);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 496, 313);

    const QString Slogans[] = {
        tr("Vendax: počítajte s nami!"),
        tr("What do you want to count today?"),
        tr("Aj Alan Turing by si vybral Vendax."),
        tr("Vendax: nezradí Vás..."),
    };
    const char* SloganNames[] = {"Label1", "Label8", "Label9", "Label10"};
    QLabel** SloganLabels[] = {&Label1, &Label8, &Label9, &Label10};
    QFont Bold = font();
    Bold.setBold(true);
    for (int I = 0; I < 4; ++I) {
        auto* L = new QLabel(Slogans[I], this);
        L->setObjectName(QString::fromLatin1(SloganNames[I]));
        L->setFont(Bold);
        QPalette LP = L->palette();
        LP.setColor(QPalette::WindowText, QColor(0xC0, 0xC0, 0xC0));
        L->setPalette(LP);
        L->move(16 + 16 * I, 12 + 16 * I);
        L->resize(L->sizeHint());
        *SloganLabels[I] = L;
    }

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(308, 12, 192, 62);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setPixmap(
        Picture(QStringLiteral(":/icons/about-logo.svg"), QSize(192, 62), devicePixelRatioF()));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(10, 76, 492, 1);
    QPalette Black = Shape1->palette();
    Black.setColor(QPalette::Window, Qt::black);
    Shape1->setPalette(Black);
    Shape1->setAutoFillBackground(true);

    QFont Quote(QStringLiteral("Arial"), 10);
    Quote.setItalic(true);
    auto MakeLabel = [this](const char* Name, const QString& Text, int X, int Y) {
        auto* L = new QLabel(Text, this);
        L->setObjectName(QString::fromLatin1(Name));
        L->move(X, Y);
        return L;
    };
    Label2 = MakeLabel("Label2", tr("„Turingov stroj je program pre Turingov stroj.”"), 16, 82);
    Label3 = MakeLabel("Label3", tr("-- profesor na prednáške z vypočítateľnosti"), 56, 99);
    Label4 = MakeLabel("Label4", tr("„Kto navrhol Turingov stroj? Predsa iný Turingov stroj.”"), 16,
                       116);
    Label5 = MakeLabel("Label5", tr("-- Anonym"), 56, 133);
    Label6 = MakeLabel("Label6",
                       tr("„Jeden Turing vládne všetkým, jeden ich všetky vypočíta, "
                          "jeden všetky pásky popíše a v nekonečnom cykle ich "
                          "zviaže.”"),
                       16, 150);
    Label7 = MakeLabel("Label7", tr("-- J. R. R. Tolkien, Pán Turingov"), 56, 193);
    for (QLabel* L : {Label2, Label4, Label6})
        L->setFont(Quote);
    for (QLabel* L : {Label2, Label3, Label4, Label5, Label7})
        L->resize(L->sizeHint());
    Label6->setWordWrap(true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label6->resize(380, 41);

    Memo1 = new QTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(16, 217, 257, 96);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setAcceptRichText(false);
    Memo1->setPlainText(ProductText());
    {
        QTextCursor All(Memo1->document());
        All.select(QTextCursor::Document);
        QTextBlockFormat Centred;
        Centred.setAlignment(Qt::AlignHCenter);
        All.mergeBlockFormat(Centred);
    }

    txtHistory = new QPlainTextEdit(this);
    txtHistory->setObjectName(QStringLiteral("txtHistory"));
    txtHistory->setGeometry(280, 216, 217, 97);
    txtHistory->setReadOnly(true);
    txtHistory->setFrameShape(QFrame::NoFrame);
    txtHistory->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHistory->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtHistory->setPlainText(HistoryText());

    // No caption stands over the two texts, so a screen reader gets names of their own.
    Memo1->setAccessibleName(tr("O programe"));
    txtHistory->setAccessibleName(tr("História verzií"));

    // Both texts read as part of the window rather than as boxes to type into, and a
    // right click on them must not pop up anything.
    for (QAbstractScrollArea* Memo : {static_cast<QAbstractScrollArea*>(Memo1),
                                      static_cast<QAbstractScrollArea*>(txtHistory)}) {
        QPalette MP = Memo->palette();
        MP.setColor(QPalette::Base, AppStyle::WindowBackground);
        Memo->setPalette(MP);
        Memo->setContextMenuPolicy(Qt::NoContextMenu);
    }

    cmdOK = new QPushButton(tr("So Be It!"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(8, 328, 497, 25);
    cmdOK->setDefault(true);
    cmdOK->installEventFilter(this);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmAbout::cmdOKClick);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Two pixels higher than the classic place: there the marker under the tape sat on
    // the window's bottom edge and looked cut off.
    Image2->setGeometry(368, 354, 137, 17);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setPixmap(
        Picture(QStringLiteral(":/icons/about-small.svg"), QSize(135, 14), devicePixelRatioF()));

    // The guide, from the window a newcomer opens first; reachable with Tab and Enter too.
    lblHelp = new QLabel(QStringLiteral("<a href=\"help\">%1</a>").arg(tr("Pomocník (F1)")), this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setAccessibleName(tr("Pomocník"));
    lblHelp->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblHelp->setFocusPolicy(Qt::TabFocus);
    // As wide as its text: the language item follows it on the same line.
    lblHelp->setGeometry(8, 354, lblHelp->sizeHint().width(), 17);
    connect(lblHelp, &QLabel::linkActivated, this, &TfrmAbout::HelpRequested);
    auto* F1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(F1, &QShortcut::activated, this, &TfrmAbout::HelpRequested);

    BuildLanguageItem();

    ShowMessage = [this](const QString& Caption, const QString& Text) {
        QMessageBox Box(QMessageBox::NoIcon, Caption, Text, QMessageBox::Ok, this);
        Box.exec();
    };
}

void TfrmAbout::BuildLanguageItem() {
    // Between the guide's link and the small picture, the last thing in the window. The
    // caption speaks both languages, so that a person who reads only one of them finds it;
    // each language is named in itself.
    const int Left = lblHelp->geometry().right() + 12;
    lblLanguage = new QLabel(QStringLiteral("&Jazyk / Language:"), this);
    lblLanguage->setObjectName(QStringLiteral("lblLanguage"));
    lblLanguage->adjustSize();
    lblLanguage->move(Left, 355);
    cmbLanguage = new QComboBox(this);
    cmbLanguage->setObjectName(QStringLiteral("cmbLanguage"));
    cmbLanguage->addItem(QStringLiteral("Slovenčina"), Language::Code(Language::Lang::Slovak));
    cmbLanguage->addItem(QStringLiteral("English"), Language::Code(Language::Lang::English));
    cmbLanguage->setAccessibleName(QStringLiteral("Jazyk / Language"));
    // The language is chosen before the first window is made, so a new choice waits for
    // the next start. The box shows the choice kept for it, or with none kept the language
    // spoken now.
    const Language::Lang Next = Language::Saved().value_or(Language::Current());
    cmbLanguage->setCurrentIndex(cmbLanguage->findData(Language::Code(Next)));
    cmbLanguage->setGeometry(lblLanguage->geometry().right() + 4, 353,
                             cmbLanguage->sizeHint().width(), 18);
    lblLanguage->setBuddy(cmbLanguage);
    lblLanguageNote = new QLabel(tr("Platí po reštarte."), this);
    lblLanguageNote->setObjectName(QStringLiteral("lblLanguageNote"));
    lblLanguageNote->adjustSize();
    lblLanguageNote->move(cmbLanguage->geometry().right() + 5, 355);
    cmbLanguage->setAccessibleDescription(lblLanguageNote->text());
    connect(cmbLanguage, &QComboBox::activated, this, &TfrmAbout::cmbLanguageChange);
}

void TfrmAbout::cmbLanguageChange(int Index) {
    const std::optional<Language::Lang> Chosen =
        Language::FromCode(cmbLanguage->itemData(Index).toString());
    if (!Chosen || Language::Save(*Chosen))
        return;
    ShowMessage(QCoreApplication::translate("AppInfo", AppInfo::Title),
                tr("Voľbu jazyka sa nepodarilo uložiť do súboru %1.")
                    .arg(QDir::toNativeSeparators(Language::SavedChoicePath())));
}

void TfrmAbout::Open() {
    show();
    raise();
    activateWindow();
}

void TfrmAbout::cmdOKClick() {
    hide();
}

void TfrmAbout::cmdOKMouseUp(Qt::MouseButton Button) {
    if (Button == Qt::RightButton)
        ShowMessage(QCoreApplication::translate("AppInfo", AppInfo::Title), HiddenMessage());
}

bool TfrmAbout::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == cmdOK && Event->type() == QEvent::MouseButtonRelease)
        cmdOKMouseUp(static_cast<QMouseEvent*>(Event)->button());
    return QDialog::eventFilter(Watched, Event);
}
