// SPDX-License-Identifier: MIT
#include "gui/FormAbout.h"

#include "gui/AppStyle.h"

#include "files/AppInfo.h"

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

struct TBuild {
    const char* Header;
    std::vector<const char*> Items;
};

// Newest first.
const std::vector<TBuild>& Builds() {
    static const std::vector<TBuild> List = {
        {"Build 12.11.2002 (Quorbit)",
         {"vydanie si vynútila oprava domácich úloh",
          "zvukové efekty: stroj bzučí, štartuje a trúbi",
          "testovacie sady: jeden stroj na mnohých vstupoch (v kontextovom menu pásky)",
          "páska sa správne vymaže, aj keď bol predošlý vstup dlhší"}},
        {"Build 22.10.2002 (Parsec)",
         {"vydanie si vynútila prednáška", "opravené preklepy",
          "opravená chyba pri vybehnutí z pásky vľavo pri priamom spustení",
          "opravený posun hlavy z kontextového menu"}},
        {"Build LS2002 (tiché vydanie)", {"ošetrené vybehnutie hlavy z pásky vľavo"}},
        {"Build 1.2.2002 (Kvazar)",
         {"vyskúšané na skúške",
          "komentáre k inštrukciám za znakom \";\", napr. "
          "\"0\u00A01\u00A01\u00A01\u00A0R\u00A0;\u00A0toto\u00A0je\u00A0OK\"; "
          "upravujú sa spolu s inštrukciou a exportujú sa do HTML",
          "krajší export, po exporte sa spustí prehliadač, prázdne stĺpce na konci pásky "
          "sa neexportujú",
          "lepšie kontextové menu pásky",
          "skupiny jednotiek sa vkladajú na pásku pravým tlačidlom myši", "širší zoznam inštrukcií",
          "už žiadne chyby indexu v mriežke",
          "stroj sa nespustí, ak nie je definovaná prvá inštrukcia",
          "prvú inštrukciu možno označiť z kontextového menu"}},
        {"Build 25.11.2001 (rc3)",
         {"nastaviteľný index prvej inštrukcie", "tlačidlo a dialóg pre export",
          "desiatkové číslo sa dá vložiť na pásku ako jednotky", "Reset obnoví ručne zadanú pásku",
          "logá a citáty"}},
        {"Build 19.11.2001 (stále rc2)",
         {"lepší export do HTML", "opravený presun medzi políčkami editora inštrukcií"}},
        {"Build 18.11.2001 (rc2)",
         {"Reset obnoví pásku spred spustenia, namiesto toho aby ju vymazal",
          "posuvníky veľkosti pásky nahradilo rozpoznanie nezastavenia stroja",
          "štandardné dialógy na otvorenie a uloženie",
          "lepšie dialógy na pridanie a úpravu inštrukcií",
          "štandardné ladiace skratky (uvedené v bublinovej nápovede)", "zmeny rozhrania"}},
        {"Build 15.11.2001 (rc1 verzie 2)",
         {"prepracované jadro", "nastaviteľná počiatočná pozícia hlavy",
          "posuvník rýchlosti funguje opačne", "nový citát"}},
        {"Build 4.11.2001 (beta 2)",
         {"indexy stavov 10 a viac, a nielen čísla", "ukladanie pásky"}},
        {"Build 24.10.2001 (beta 1)",
         {"táto história", "posuvník rýchlosti krokovania s časovačom",
          "body prerušenia z kontextového menu inštrukcie", "správna zmena veľkosti okna",
          "drobné zmeny rozhrania",
          "nastaviteľná dĺžka pásky a výška záznamu, od ktorých závisí rozpoznanie "
          "nezastavenia"}},
        {"Build 21.10.2001 (alfa)", {"prvé vydanie"}},
    };
    return List;
}

const std::vector<const char*> ToDo = {
    "zistiť, či sa stroj na danom vstupe zastaví, aby sa počet krokov nemusel nastavovať "
    "ručne",
    "didaktické zobrazenie pásky v jednom riadku s nakreslenou hlavou"};

// Hand-wrapped so that a continuation keeps its indent, which the memo's own wrapping
// would lose. A no-break space glues words that must stay on one line (an instruction
// quoted as an example) and turns back into a blank once the item is wrapped.
constexpr int HistoryColumns = 36;

QString ItemLines(const char* Item) {
    const QStringList Words = QString::fromUtf8(Item).split(QLatin1Char(' '), Qt::SkipEmptyParts);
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
    for (const char16_t* C = ScrambledMessage; *C; ++C)
        Result += QChar(static_cast<char16_t>(*C - 1));
    return Result;
}

QString TfrmAbout::ProductText() {
    return QStringLiteral(
        "Vendax 2: Emulátor Turingovho stroja\n"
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
    QString Text = QStringLiteral("Historia magistra vitae.\n");
    const QString Separator = QString(43, QLatin1Char('-')) + QLatin1Char('\n');
    bool First = true;
    for (const TBuild& Build : Builds()) {
        if (!First)
            Text += Separator;
        First = false;
        Text += QString::fromUtf8(Build.Header) + QLatin1Char('\n');
        for (const char* Item : Build.Items)
            Text += ItemLines(Item);
    }
    Text += QLatin1Char('\n') + QString(27, QLatin1Char('=')) + QLatin1Char('\n');
    Text += QStringLiteral("To Do:\n");
    for (const char* Item : ToDo)
        Text += ItemLines(Item);
    Text.chop(1);
    return Text;
}

TfrmAbout::TfrmAbout(QWidget* Parent) : QDialog(Parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("O aplikácii"));
    AppStyle::SetUpFixedDialog(this, 513, 371);
    setModal(false);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 496, 313);

    const QString Slogans[] = {
        QStringLiteral("Vendax: počítajte s nami!"),
        QStringLiteral("What do you want to count today?"),
        QStringLiteral("Aj Alan Turing by si vybral Vendax."),
        QStringLiteral("Vendax: nezradí Vás..."),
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
    Label2 = MakeLabel("Label2", QStringLiteral("„Turingov stroj je program pre Turingov stroj.”"),
                       16, 82);
    Label3 =
        MakeLabel("Label3", QStringLiteral("-- profesor na prednáške z vypočítateľnosti"), 56, 99);
    Label4 = MakeLabel("Label4",
                       QStringLiteral("„Kto navrhol Turingov stroj? Predsa iný Turingov stroj.”"),
                       16, 116);
    Label5 = MakeLabel("Label5", QStringLiteral("-- Anonym"), 56, 133);
    Label6 = MakeLabel("Label6",
                       QStringLiteral("„Jeden Turing vládne všetkým, jeden ich všetky vypočíta, "
                                      "jeden všetky pásky popíše a v nekonečnom cykle ich "
                                      "zviaže.”"),
                       16, 150);
    Label7 = MakeLabel("Label7", QStringLiteral("-- J. R. R. Tolkien, Pán Turingov"), 56, 193);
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
    Memo1->setAccessibleName(QStringLiteral("O programe"));
    txtHistory->setAccessibleName(QStringLiteral("História verzií"));

    // Both texts read as part of the window rather than as boxes to type into, and a
    // right click on them must not pop up anything.
    for (QAbstractScrollArea* Memo : {static_cast<QAbstractScrollArea*>(Memo1),
                                      static_cast<QAbstractScrollArea*>(txtHistory)}) {
        QPalette MP = Memo->palette();
        MP.setColor(QPalette::Base, AppStyle::WindowBackground);
        Memo->setPalette(MP);
        Memo->setContextMenuPolicy(Qt::NoContextMenu);
    }

    cmdOK = new QPushButton(QStringLiteral("So Be It!"), this);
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
    lblHelp = new QLabel(QStringLiteral("<a href=\"help\">Pomocník (F1)</a>"), this);
    lblHelp->setObjectName(QStringLiteral("lblHelp"));
    lblHelp->setAccessibleName(QStringLiteral("Pomocník"));
    lblHelp->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblHelp->setFocusPolicy(Qt::TabFocus);
    lblHelp->setGeometry(8, 354, 150, 17);
    connect(lblHelp, &QLabel::linkActivated, this, &TfrmAbout::HelpRequested);
    auto* F1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(F1, &QShortcut::activated, this, &TfrmAbout::HelpRequested);

    ShowMessage = [this](const QString& Caption, const QString& Text) {
        QMessageBox Box(QMessageBox::NoIcon, Caption, Text, QMessageBox::Ok, this);
        Box.exec();
    };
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
        ShowMessage(QString::fromUtf8(AppInfo::Title), HiddenMessage());
}

bool TfrmAbout::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == cmdOK && Event->type() == QEvent::MouseButtonRelease)
        cmdOKMouseUp(static_cast<QMouseEvent*>(Event)->button());
    return QDialog::eventFilter(Watched, Event);
}
