// SPDX-License-Identifier: MIT
// The windows beside the main one when the program speaks English: their captions, menu
// items, columns and messages, the parts a screen reader reads, and the guide with its
// links and pictures. Slovak, the texts the other window tests check, comes back after.
#include "InEnglish.h"
#include "WindowFixture.h"
#include "files/Language.h"
#include "gui/AppStyle.h"
#include "gui/FormDiagram.h"
#include "gui/FormGradeResults.h"
#include "gui/FormHelp.h"
#include "gui/FormProgramText.h"
#include "gui/FormRunPicture.h"
#include "gui/MainWindow.h"
#include "gui/ProgramTextEdit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest>

namespace {

// The names come back in child order, and initTestCase picks parts of the diagram by that
// position. A null Parent gives an empty list, since the loop tests it before asking for the child
// count.
QStringList ChildNames(QAccessibleInterface* Parent) {
    QStringList Names;
    for (int I = 0; Parent && I < Parent->childCount(); ++I)
        Names << Parent->child(I)->text(QAccessible::Name);
    return Names;
}

// A missing menu or action gives a placeholder naming the item instead of stopping the test. The
// placeholder then fails the comparison in the one row of textsAreEnglish_data that expects this
// item's text.
QString Item(const TForm1& Form, const char* Menu, const char* Name) {
    auto* M = Form.findChild<QMenu*>(QString::fromLatin1(Menu));
    auto* A = M ? M->findChild<QAction*>(QString::fromLatin1(Name)) : nullptr;
    return A ? A->text() : QStringLiteral("(no item %1)").arg(QString::fromLatin1(Name));
}

// What a window shows of its own in its controls: titles, captions, items, hints and the
// names a screen reader reads. Texts that other parts of the program make and the window
// only passes on (the picture's title, the grading's summary and results, a refusal's
// reason) are in its labels and cells, which are checked by what they begin with instead.
QStringList OwnTexts(const QWidget* Window) {
    QStringList Texts{Window->windowTitle(), Window->accessibleName()};
    QList<QWidget*> Widgets = Window->findChildren<QWidget*>();
    // findChildren leaves out the window itself, so it is put in front to have its own tooltip,
    // description and actions read as well. The const_cast only fits it into the list; nothing is
    // changed through it.
    Widgets.prepend(const_cast<QWidget*>(Window));
    for (const QWidget* W : std::as_const(Widgets)) {
        Texts << W->accessibleName() << W->accessibleDescription() << W->toolTip();
        if (const auto* B = qobject_cast<const QAbstractButton*>(W))
            Texts << B->text();
        for (const QAction* A : W->actions())
            Texts << A->text();
    }
    // Column captions belong to the table's model and not to a widget, so the loop above cannot
    // meet them. A table without a model adds nothing.
    for (const auto* Table : Window->findChildren<QTableView*>())
        for (int C = 0; Table->model() && C < Table->model()->columnCount(); ++C)
            Texts << Table->model()->headerData(C, Qt::Horizontal).toString();
    // Empty strings go, so that the count in noSlovakLeftInTheWindows is of real texts. Duplicates
    // stay; they do no harm to a search for Slovak letters.
    Texts.removeAll(QString());
    return Texts;
}

// A button shows its whole text.
void ButtonsFit(const QWidget* Window) {
    // The size hint is the width the button asks for with its present text, so a narrower button
    // would cut it. Hidden buttons are passed over, since a layout need not have given them their
    // width. A failure here returns from this helper alone: it is recorded, and the caller goes
    // on.
    for (const auto* B : Window->findChildren<QPushButton*>())
        if (B->isVisibleTo(Window))
            QVERIFY2(B->width() >= B->sizeHint().width(), qPrintable(B->text()));
}

// The addition, and a test of it that passes its first and third cases.
const QByteArrayList Sum{"0 1 1 0 R ;", "0 0 1 1 R ;", "1 1 1 1 R ;", "1 0 0 2 L ;", "2 1 0 3 N ;"};

// Each test that makes one gets a fresh main window with the addition loaded, and a temporary
// folder for the case file that goes when the window does.
struct Window : WindowFixture {
    QTemporaryDir Dir;

    Window() {
        Form->Bench().List().SetLines(Sum);
        Form->Bench().Reset();
    }
    // The items themselves: their keys are the other window tests' business.
    void Choose(const char* Item) {
        Form->findChild<QAction*>(QString::fromLatin1(Item))->trigger();
    }
    // Waits for up to five seconds until something is drawn and a state is marked, because the
    // diagram need not be ready when the menu item returns. Null means either that no window was
    // made or that the wait ran out, so callers check the result before use.
    TfrmDiagram* OpenDiagram() {
        Choose("mnuDiagram");
        auto* D = Form->findChild<TfrmDiagram*>();
        if (!D || !QTest::qWaitFor([D] { return D->Drawn() > 0 && D->Marks().Node >= 0; }, 5000))
            return nullptr;
        return D;
    }
    TfrmRunPicture* OpenRunPicture() {
        Choose("mnuRunPicture");
        return Form->findChild<TfrmRunPicture*>();
    }
    // Grades the loaded program without a real file dialog. The cases are written to a file first,
    // then RunOpenDialog is replaced by a function that answers with its path, and only then is
    // the menu item triggered, which asks for the file. The path is captured by value because the
    // window keeps the function after this method has returned.
    TfrmGradeResults* Grade() {
        const QString Cases = Dir.filePath(QStringLiteral("sucet.tsk"));
        QFile F(Cases);
        if (!F.open(QIODevice::WriteOnly))
            return nullptr;
        // The second case is the one meant to fail: 1 and 1 add up to two units, while the line
        // expects three. The others hold, 3 + 5 = 8 and 0 + 2 = 2. The second case is also the row
        // whose detail initTestCase reads.
        F.write("3 5 => halt units=8\r\n1 1 => units=3\r\n0 2 => units=2\r\n");
        F.close();
        TfrmGradeResults* R = Form->frmGradeResults();
        R->RunOpenDialog = [Cases](QFileDialog&) { return Cases; };
        Choose("mnuGradedTest");
        return R;
    }
    TfrmProgramText* OpenProgramText() {
        Choose("mnuProgramText");
        return Form->findChild<TfrmProgramText*>();
    }
};

} // namespace

class TestEnglishSideWindows : public QObject {
    Q_OBJECT
private slots:
    // Opens each window once and stores its texts, so textsAreEnglish and noSlovakLeftInTheWindows
    // only look into m_shown and m_own and make no window of their own. If a check fails in here,
    // Qt Test runs none of the test functions, so they never judge half-filled tables.
    void initTestCase();
    void cleanupTestCase() { Language::Use(Language::Lang::Slovak); }
    void textsAreEnglish_data();
    void textsAreEnglish();
    void noSlovakLeftInTheWindows();
    void guideOpensInEnglishAndItsLinksResolve();

private:
    // What the windows showed, by what it is; gathered once, in English.
    QHash<QString, QString> m_shown;
    // Every text the windows made themselves, by the window it was found in.
    QList<QPair<QString, QString>> m_own;
};

void TestEnglishSideWindows::initTestCase() {
    AppStyle::Apply(*qApp);
    // English is chosen before the main window is made, so that whatever it sets up while being
    // built is already in English. The choice holds for the whole process and stays on for the
    // tests that follow.
    Language::Use(Language::Lang::English);
    Window W;
    TForm1& Form = *W.Form;
    m_shown["diagram item"] = Item(Form, "mlstIL", "mnuDiagram");
    m_shown["program text item"] = Item(Form, "mlstIL", "mnuProgramText");
    m_shown["model item"] = Item(Form, "mlstIL", "mnuCompareWithModel");
    m_shown["picture item"] = Item(Form, "msgrdPaska", "mnuRunPicture");
    m_shown["test item"] = Item(Form, "msgrdPaska", "mnuGradedTest");

    // The diagram: the addition, then lines that share an arrow, one reading an empty cell.
    TfrmDiagram* D = W.OpenDiagram();
    QVERIFY(D);
    QAccessibleInterface* View = QAccessible::queryAccessibleInterface(D->View());
    // The addition has four states, 0 to 3, and five lines that each join a different pair of
    // states, so 4 + 5 = 9 parts. Position 0 is the start state, 2 the arrow from 0 to 1, and 8
    // the halting state 3.
    QTRY_COMPARE(View->childCount(), 9);
    const QStringList Parts = ChildNames(View);
    m_shown["diagram caption"] = D->windowTitle();
    // value() gives an empty string for a position that is not there, so a list in another order
    // or too short shows up as a wrong text in its row and not as a crash.
    m_shown["diagram start state"] = Parts.value(0);
    m_shown["diagram arrow"] = Parts.value(2);
    m_shown["diagram halting state"] = Parts.value(8);
    m_shown["diagram zoom"] = D->findChild<QAction*>(QStringLiteral("actFit"))->text();
    m_shown["diagram save"] = D->findChild<QAction*>(QStringLiteral("actSaveSvg"))->text();
    for (const QString& P : Parts)
        m_own << qMakePair(QStringLiteral("diagram"), P);
    for (const QString& T : OwnTexts(D))
        m_own << qMakePair(QStringLiteral("diagram"), T);
    // The window is already open and has a drawing, so a new one is known by the counter passing
    // this value. Without it the wait below could be content with the old picture.
    const int Before = D->Drawn();
    Form.Bench().List().SetLines({"a 1 1 a R", "a  x a L", "a 0 1 b N"});
    Form.Bench().SetStartState(QStringLiteral("a"));
    // Four parts are expected: states a and b, the arrow from a to b, and one arrow from a to
    // itself that stands for both of the first two lines. The second line has nothing between its
    // two spaces, which is the empty cell it reads.
    QVERIFY(QTest::qWaitFor([&] { return D->Drawn() > Before && View->childCount() == 4; }, 5000));
    QTRY_VERIFY(!View->child(1)->text(QAccessible::Name).isEmpty());
    m_shown["diagram shared arrow"] = View->child(1)->text(QAccessible::Name);
    m_own << qMakePair(QStringLiteral("diagram"), m_shown["diagram shared arrow"]);
    D->close();

    // The picture of a run over two units to the blank after them, halting there.
    Workbench& Bench = Form.Bench();
    Bench.List().SetLines({"0 1 1 0 R", "0 0 0 1 N"});
    Bench.SetStartState(QStringLiteral("0"));
    Bench.Reset();
    // The head is brought to cell 4 by way of the cursor, and the check after it matters because
    // the expected row texts name the cells 4 and 6.
    Bench.Grid().SetCurrent(4, 0);
    Bench.MoveHeadToCursor();
    QCOMPARE(Bench.HeadPos(), 4);
    Bench.InsertUnits(QStringLiteral("2"));
    // The units lie on cells 4 and 5. The head reads 1 twice and moves to 6, reads 0 there and
    // goes to state 1 without moving. State 1 has no line, so the run ends after three steps. With
    // step 0 that makes four rows, the last with state nil on cell 6.
    Bench.Go();
    TfrmRunPicture* P = W.OpenRunPicture();
    QVERIFY(P);
    QTRY_COMPARE(P->Picture().RowCount(), 4);
    QAccessibleInterface* Rows = QAccessible::queryAccessibleInterface(P->View());
    m_shown["picture caption"] = P->windowTitle();
    m_shown["picture first row"] = P->RowText(0);
    m_shown["picture halted row"] = P->RowText(3);
    m_shown["picture rewind"] = P->findChild<QAction*>(QStringLiteral("actRewind"))->text();
    auto* Legend = P->findChild<QListWidget*>(QStringLiteral("lstLegend"));
    QStringList Shown, Spoken;
    for (int I = 0; I < Legend->count(); ++I) {
        // The visible text and the spoken one are gathered side by side, so a position found in
        // Shown fits Spoken too.
        Shown << Legend->item(I)->text();
        Spoken << Legend->item(I)->data(Qt::AccessibleTextRole).toString();
    }
    m_shown["legend"] = Shown.join(QLatin1Char('|'));
    m_shown["legend head"] = Spoken.constLast();
    // The entries are Symbols, 0, 1, States, 0, nil, head. Position 1 is therefore the first
    // symbol, and the first state is the entry after the heading States, at 3 + 1 = 4. What
    // follows the first comma in the spoken text is cut off and not checked.
    m_shown["legend symbol"] = Spoken.value(1).section(QLatin1Char(','), 0, 0);
    m_shown["legend state"] =
        Spoken.value(Shown.indexOf(QStringLiteral("States")) + 1).section(QLatin1Char(','), 0, 0);
    for (const QString& R : ChildNames(Rows))
        m_own << qMakePair(QStringLiteral("picture of the run"), R);
    for (const QString& T : OwnTexts(P))
        m_own << qMakePair(QStringLiteral("picture of the run"), T);
    ButtonsFit(P);
    // A run longer than the picture's rows: a row holds several steps.
    Bench.List().SetLines({"0 0 0 1 R", "1 0 0 0 L"});
    Bench.Reset();
    Bench.SetStepLimit(999);
    for (int I = 0; I < 3; ++I)
        Bench.Go();
    P->Refresh();
    QVERIFY(P->Picture().StepsPerRow() > 1);
    // The step numbers depend on how many steps a row holds, so each run of digits becomes N:
    // "steps 4 to 7" would turn into "steps N to N". Only the wording is compared.
    m_shown["picture shared row"] =
        P->RowText(1).section(QLatin1Char(','), 0, 0).replace(QRegularExpression("\\d+"), "N");
    P->close();

    // The graded test of the addition, with a line whose direction the checker finds wrong.
    Bench.List().SetLines(Sum + QByteArrayList{"7 1 1 7 X ;"});
    Bench.Reset();
    TfrmGradeResults* R = W.Grade();
    QVERIFY(R && R->isVisible());
    QAbstractItemModel* M = R->tblResults()->model();
    QStringList Columns;
    for (int C = 0; C < M->columnCount(); ++C)
        Columns << M->headerData(C, Qt::Horizontal).toString();
    m_shown["test caption"] = R->windowTitle();
    m_shown["test columns"] = Columns.join(QLatin1Char('|'));
    R->tblResults()->setCurrentIndex(M->index(1, 0));
    // The part before the dash names the case and its input, and that is what the row expects.
    // What comes after the dash is the grading's own text and is left out.
    m_shown["test detail"] = R->findChild<QLabel*>(QStringLiteral("lblDetail"))
                                 ->text()
                                 .section(QString::fromUtf8(" – "), 0, 0);
    // Takes the second line of the summary and keeps what stands before its first colon, so
    // "Check: ..." on that line gives "Check". The rest is the checker's report.
    m_shown["test hint"] = R->findChild<QLabel*>(QStringLiteral("lblSummary"))
                               ->text()
                               .section(QLatin1Char('\n'), 1, 1)
                               .section(QLatin1Char(':'), 0, 0);
    for (const QString& T : OwnTexts(R))
        m_own << qMakePair(QStringLiteral("test results"), T);
    ButtonsFit(R);
    // The comparison's question, answered by closing it.
    R->RunReferenceDialog = [this](QDialog& Question) {
        m_shown["model question"] = Question.windowTitle();
        Question.show();
        for (const QString& T : OwnTexts(&Question))
            m_own << qMakePair(QStringLiteral("model question"), T);
        for (const auto* L : Question.findChildren<QLabel*>())
            m_own << qMakePair(QStringLiteral("model question"), L->text());
        ButtonsFit(&Question);
        return false;
    };
    W.Choose("mnuCompareWithModel");
    R->close();

    // The program as text: unchanged, changed, refused.
    TfrmProgramText* T = W.OpenProgramText();
    QVERIFY(T && T->isVisible());
    auto* State = T->findChild<QLabel*>(QStringLiteral("lblState"));
    m_shown["text caption"] = T->windowTitle();
    m_shown["text unchanged"] = State->text();
    // This notice is about a list changed elsewhere while the window is open, which has not
    // happened here. The label holds its text all the same, so it can be read without bringing
    // that about.
    m_shown["text reload"] = T->findChild<QLabel*>(QStringLiteral("lblReload"))->text();
    for (const QString& Own : OwnTexts(T))
        m_own << qMakePair(QStringLiteral("program as text"), Own);
    for (const auto* L : T->findChildren<QLabel*>())
        if (L != State)
            m_own << qMakePair(QStringLiteral("program as text"), L->text());
    ButtonsFit(T);
    // The new text differs from the list, which puts the star in the caption. Its first line also
    // begins with a star, the mark of a breakpoint, so one edit serves both the changed texts and
    // the margin's hint below.
    T->Editor()->setPlainText(QStringLiteral("*0 1 1 0 R\n0 0 1 1 R ;\n"));
    m_shown["text changed caption"] = T->windowTitle();
    m_shown["text changed"] = State->text();
    m_own << qMakePair(QStringLiteral("program as text"), State->text());
    QString Tip;
    // The cursor's rectangle at the start of the document lies on the first line, so its centre is
    // a point that belongs to the line with the breakpoint.
    const QRect First = T->Editor()->cursorRect(QTextCursor(T->Editor()->document()->begin()));
    QVERIFY(T->Editor()->MarginTip(First.center(), Tip));
    m_shown["text breakpoint"] = Tip;
    T->Editor()->setPlainText(QString::fromUtf8("0 1 1 0 R\n0 → 1 1 R\n"));
    QVERIFY(!T->Apply());
    // Keeps the first sentence with its full stop and drops the reason after it. Without a full
    // stop indexOf gives -1, the length becomes 0 and the empty text fails its row.
    m_shown["text refused"] = State->text().left(State->text().indexOf(QLatin1Char('.')) + 1);
    T->Reload();
    T->close();

    W.Choose("actHelp");
    m_shown["guide caption"] = W.Form->frmHelp()->windowTitle();
    for (const QString& Own : OwnTexts(W.Form->frmHelp()))
        m_own << qMakePair(QStringLiteral("guide"), Own);
    W.Form->frmHelp()->close();
}

void TestEnglishSideWindows::textsAreEnglish_data() {
    QTest::addColumn<QString>("What");
    QTest::addColumn<QString>("English");
    // The first string is both the row's name in the test log and the key in m_shown, so it has to
    // match the key used in initTestCase to the letter. The expected text is read as UTF-8 because
    // one of them has curly quotation marks.
    const auto Row = [](const char* What, const char* English) {
        QTest::newRow(What) << QString::fromLatin1(What) << QString::fromUtf8(English);
    };
    Row("diagram item", "Show state diagram");
    Row("program text item", "Program as text");
    Row("model item", "Compare with a model solution...");
    Row("picture item", "Picture of the run");
    Row("test item", "Open test...");

    Row("diagram caption", "State diagram");
    Row("diagram start state", "state 0, start, current");
    Row("diagram arrow", "from 0 to 1: reads 0, writes 1, R");
    Row("diagram halting state", "state 3, halting");
    Row("diagram shared arrow", "from a to a: reads 1, writes 1, R; reads empty, writes x, L");
    Row("diagram zoom", "Fit to window");
    Row("diagram save", "Save SVG image...");

    Row("picture caption", "Picture of the run");
    Row("picture first row", "step 0, state 0, head on cell 4, under the head 1");
    Row("picture halted row", "step 3, state nil, head on cell 6, under the head 0");
    Row("picture shared row", "steps N to N");
    Row("picture rewind", "Rewind the machine to this step");
    Row("legend", "Symbols|0|1|States|0|nil|head");
    Row("legend symbol", "symbol 0");
    Row("legend state", "state 0");
    Row("legend head", "head, red frame");

    Row("test caption", "Test results");
    Row("test columns", "Case|Line|Input|Expected|Result|Steps");
    Row("test detail", "Case 2 (line 2): “1 1”");
    Row("test hint", "Check");
    Row("model question", "Compare with a model solution");

    Row("text caption", "Program as text");
    Row("text unchanged", "The text matches the instruction list.");
    Row("text reload",
        "The instruction list has changed in the meantime. The text still shows the previous "
        "program with your changes.");
    Row("text changed caption", "Program as text*");
    Row("text changed", "The changes in the text are not in the instruction list yet.");
    Row("text breakpoint", "Breakpoint: the machine stops before this line.");
    Row("text refused", "The text cannot be applied.");

    Row("guide caption", "Guide");
}

void TestEnglishSideWindows::textsAreEnglish() {
    QFETCH(QString, What);
    QFETCH(QString, English);
    // Tells a text that was never gathered from one that is worded wrongly; value() alone would
    // give an empty string for both a missing key and an empty text.
    QVERIFY2(m_shown.contains(What), "the window never showed it");
    QCOMPARE(m_shown.value(What), English);
}

void TestEnglishSideWindows::noSlovakLeftInTheWindows() {
    // With nothing gathered the loop below would find no Slovak and pass, so a fair number of
    // texts is demanded first. The offending texts are then listed together, each with its window,
    // so that one run shows them all.
    QVERIFY(m_own.size() > 50);
    QStringList Slovak;
    for (const auto& [Where, Text] : std::as_const(m_own))
        if (FirstSlovakLetter(Text) >= 0)
            Slovak << Where + QStringLiteral(": ") + Text;
    QVERIFY2(Slovak.isEmpty(), qPrintable(Slovak.join(QLatin1Char('\n'))));
}

void TestEnglishSideWindows::guideOpensInEnglishAndItsLinksResolve() {
    Window W;
    QTest::keyClick(W.Form.get(), Qt::Key_F1);
    TfrmHelp* Help = W.Form->frmHelp();
    QTextBrowser* Browser = Help->Browser();
    QCOMPARE(Browser->source(), QUrl(QStringLiteral("qrc:/help/en/index.html")));
    QCOMPARE(Browser->documentTitle(), QStringLiteral("Vendax – guide"));

    // Every link leads to a place in the English guide; every picture is there.
    QStringList Anchors, Links, Pictures;
    QTextDocument* Doc = Browser->document();
    // Links, anchor names and pictures are all kept in the character formats of a document's
    // fragments, so one pass over blocks and fragments finds the three of them.
    for (QTextBlock B = Doc->begin(); B.isValid(); B = B.next())
        for (auto F = B.begin(); !F.atEnd(); ++F) {
            const QTextCharFormat C = F.fragment().charFormat();
            Anchors << C.anchorNames();
            if (C.isAnchor() && !C.anchorHref().isEmpty())
                Links << C.anchorHref();
            if (C.isImageFormat()) {
                Pictures << C.toImageFormat().name();
                const QString Alt = C.property(QTextFormat::ImageAltText).toString();
                // A picture needs a description of more than 20 characters, in English, for those
                // who cannot see it.
                QVERIFY2(Alt.size() > 20 && FirstSlovakLetter(Alt) < 0, qPrintable(Alt));
            }
        }
    // A floor for the number of links, since the loop below would have nothing to check in a page
    // that failed to load.
    QVERIFY(Links.size() >= 10);
    for (const QString& Href : std::as_const(Links)) {
        // A link such as "#diagram" resolves against the open page to
        // qrc:/help/en/index.html#diagram. Without its fragment that has to equal the page itself,
        // so a link to the Slovak guide or to another page fails here; the fragment must then be
        // one of the anchors found.
        const QUrl To = Browser->source().resolved(QUrl(Href));
        QCOMPARE(To.adjusted(QUrl::RemoveFragment), Browser->source());
        QVERIFY2(Anchors.contains(To.fragment()), qPrintable(Href));
    }
    QVERIFY(Pictures.size() >= 4);
    for (const QString& Name : std::as_const(Pictures)) {
        const QByteArray Bytes =
            Browser->loadResource(QTextDocument::ImageResource, QUrl(Name)).toByteArray();
        // Bytes that are missing or cannot be read as an image both give a null QImage, so this
        // covers a wrong name as well as a broken picture.
        QVERIFY2(!QImage::fromData(Bytes).isNull(), qPrintable(Name));
    }
    // The whole guide is English; it names the example programs by their files.
    const QString Text = Browser->toPlainText();
    // The message shows 80 characters of the guide, starting 40 before the letter found, to make
    // the place easy to find in a long page.
    QVERIFY2(FirstSlovakLetter(Text) < 0, qPrintable(Text.mid(FirstSlovakLetter(Text) - 40, 80)));

    // A link followed stays in the English guide.
    QAccessibleInterface* Guide = QAccessible::queryAccessibleInterface(Browser);
    // The link is looked up and pressed the way a screen reader would do it, so this also checks
    // that links are offered there under their visible text.
    QAccessibleInterface* Link = nullptr;
    for (int I = 0; I < Guide->childCount() && !Link; ++I)
        if (Guide->child(I)->text(QAccessible::Name) == QLatin1String("State diagram"))
            Link = Guide->child(I);
    QVERIFY(Link && Link->actionInterface());
    Link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(Browser->source(), QUrl(QStringLiteral("qrc:/help/en/index.html#diagram")));

    // The same sections as the Slovak guide, under the same names.
    QTextBrowser Slovak;
    Slovak.setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
    QStringList SlovakAnchors;
    for (QTextBlock B = Slovak.document()->begin(); B.isValid(); B = B.next())
        for (auto F = B.begin(); !F.atEnd(); ++F)
            SlovakAnchors << F.fragment().charFormat().anchorNames();
    // Both lists are sorted because only the names have to agree, not their order. A name that is
    // missing or doubled in one of the guides still makes them differ.
    SlovakAnchors.sort();
    Anchors.sort();
    QCOMPARE(Anchors, SlovakAnchors);

    // Back in Slovak, the guide is the Slovak one.
    Language::Use(Language::Lang::Slovak);
    QCOMPARE(TfrmHelp::GuideUrl(), QUrl(QStringLiteral("qrc:/help/index.html")));
    Language::Use(Language::Lang::English);
}

QTEST_MAIN(TestEnglishSideWindows)
#include "TestEnglishSideWindows.moc"
