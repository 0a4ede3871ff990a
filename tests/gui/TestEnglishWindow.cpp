// SPDX-License-Identifier: MIT
// The window in English: every control of the main window, its dialogs and the windows
// beside it holds its whole text in the place the Slovak text has, and no Slovak is left in
// what the program itself says. Qt's own dialogs speak the chosen language; the language
// item of the About window keeps the choice for the next start.
#include "InEnglish.h"
#include "WindowFixture.h"

#include "files/Language.h"
#include "gui/AppStyle.h"
#include "gui/FormAbout.h"
#include "gui/FormExport.h"
#include "gui/FormGradeResults.h"
#include "gui/FormInputBoxEx.h"
#include "gui/FormTestSuite.h"
#include "gui/GuiPort.h"
#include "gui/SideWindowHost.h"
#include "gui/StartLanguage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <functional>

namespace {

// A text as a control shows it: without the marks of its access key.
QString Shown(const QString& Text) {
    // A '&' with a character after it is dropped and that character is kept, whatever it is: "Add
    // &next" gives "Add next", and "&&" gives a single '&'. A '&' at the very end marks nothing
    // and stays.
    QString Result;
    for (int I = 0; I < Text.size(); ++I) {
        if (Text[I] == QLatin1Char('&') && I + 1 < Text.size())
            ++I;
        Result += Text[I];
    }
    return Result;
}

// Names the control in a message by its class and object name, for example "QLabel Label5", which
// is enough to find it in the form.
QString Describe(const QObject* O) {
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(O->metaObject()->className()),
                                       O->objectName());
}

// Each control whose text is cut, and each text that the program says in Slovak, in one
// window. The person's own data (what is typed into boxes, the program and the tape in the
// views, the memo's lines) is not looked at; nor the language item's names of the
// languages, each written in its own language.
class Walk {
public:
    // Findings are collected here instead of failing at the first one, so that a single run lists
    // everything wrong in a window. An empty list is what the test wants to see.
    QStringList Problems;

    // Looks at the window itself and then at what would be visible in it. Widgets that are windows
    // of their own, such as dialogs and menus that belong to Top, are passed over; they have no
    // place in its layout, and those to be checked are opened by a visit of their own.
    void Window(QWidget* Top) {
        Said(Top, QStringLiteral("title"), Top->windowTitle());
        Look(Top);
        for (QWidget* W : Top->findChildren<QWidget*>())
            if (W->isVisibleTo(Top) && !(W->isWindow() && W != Top))
                Look(W);
    }

    // A menu is a window of its own and so is skipped by Window, which is why the main window's
    // visit hands its menus over here. Their texts are checked for language, not for room.
    void Menu(const QMenu* M) {
        for (const QAction* A : M->actions()) {
            Said(A, QStringLiteral("item"), A->text());
            Said(A, QStringLiteral("tip"), A->toolTip());
        }
    }

private:
    void Said(const QObject* O, const QString& What, const QString& Text) {
        if (FirstSlovakLetter(Text) >= 0)
            Problems << QStringLiteral("%1: Slovak %2 \"%3\"").arg(Describe(O), What, Text);
    }
    // Both numbers are in pixels and a text that fills its room exactly still fits. For a label
    // that wraps its lines the caller passes heights instead of widths.
    void Cut(const QObject* O, const QString& Text, int Needed, int Room) {
        if (Needed > Room)
            Problems << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                            .arg(Describe(O), Text)
                            .arg(Needed)
                            .arg(Room);
    }

    // A text as wide as it is drawn must stay inside its window's part and off its
    // neighbours: a label made as wide as its text is never cut itself, but runs over the
    // control beside it or out of its group. A frame that holds it whole is its background.
    void Placed(const QWidget* W, const QString& Text, const QRect& Used) {
        // Used must be in the parent's coordinates, the same as geometry() has, because it is
        // compared both with the parent's own area and with the places of the neighbours.
        const QWidget* Parent = W->parentWidget();
        if (!Parent || W->isWindow())
            return;
        if (!Parent->rect().contains(Used))
            Problems << QStringLiteral("%1: \"%2\" runs out of %3")
                            .arg(Describe(W), Text, Describe(Parent));
        // children() also holds layouts, actions and other objects without a place, so whatever is
        // not a widget is skipped, along with hidden neighbours and windows of their own.
        for (const QObject* O : Parent->children()) {
            const auto* Other = qobject_cast<const QWidget*>(O);
            if (!Other || Other == W || Other->isWindow() || !Other->isVisibleTo(Parent))
                continue;
            // For a text that covers x from 0 to 100, a control starting at 90 on the same line is
            // reported. A frame from 0 to 200 that encloses the text is not, because it holds the
            // whole of it.
            if (Other->geometry().intersects(Used) && !Other->geometry().contains(Used))
                Problems << QStringLiteral("%1: \"%2\" runs over %3")
                                .arg(Describe(W), Text, Describe(Other));
        }
    }

    // The part of a label that its text covers.
    static QRect TextPart(const QLabel* L, int TextWidth) {
        // The label's place is narrowed by the room its text leaves free. With 100 pixels and a
        // text of 60 the spare is 40: right alignment moves the left edge in by 40, centring takes
        // 20 from either side, and otherwise 40 go from the right. An odd spare of 41 is split
        // into 20 and 21. A text that wraps or has no room to spare counts as covering the whole
        // label.
        QRect R = L->geometry();
        const int Spare = L->contentsRect().width() - TextWidth;
        if (Spare <= 0 || L->wordWrap())
            return R;
        if (L->alignment() & Qt::AlignRight)
            R.setLeft(R.left() + Spare);
        else if (L->alignment() & Qt::AlignHCenter)
            R.adjust(Spare / 2, 0, -(Spare - Spare / 2), 0);
        else
            R.setWidth(R.width() - Spare);
        return R;
    }

    // Hints, accessible names and actions are checked for whatever kind of widget comes in; after
    // that the kind decides how its text is measured. Some branches return early when there is
    // nothing to measure, so a check meant for every widget has to stand before them.
    void Look(QWidget* W) {
        Said(W, QStringLiteral("tooltip"), W->toolTip());
        Said(W, QStringLiteral("accessible name"), W->accessibleName());
        Said(W, QStringLiteral("accessible description"), W->accessibleDescription());
        for (const QAction* A : W->actions())
            Said(A, QStringLiteral("action"), A->text());
        // Widths are measured in the widget's own font, since a control may differ from the rest
        // of the window.
        const QFontMetrics Metrics(W->font());
        const QStyle* Style = W->style();
        if (auto* L = qobject_cast<QLabel*>(W)) {
            // A label without text, such as one that holds a picture, has nothing to measure.
            if (L->text().isEmpty())
                return;
            QTextDocument Document;
            Document.setDefaultFont(L->font());
            // Decides as the label itself would: markup counts only if the text looks like it and
            // the label was not set to plain text. Measuring the raw markup would count the tags
            // as if they were drawn.
            const bool Rich = Qt::mightBeRichText(L->text()) && L->textFormat() != Qt::PlainText;
            if (Rich)
                Document.setHtml(L->text());
            // A label treats '&' as the mark of an access key only when it has a buddy, and
            // otherwise draws it. The mark is therefore taken out in the first case and counted in
            // the second.
            const QString Text = Rich         ? Document.toPlainText()
                                 : L->buddy() ? Shown(L->text())
                                              : L->text();
            Said(L, QStringLiteral("text"), Text);
            // The margin is taken off on both sides and the indent once. A negative indent means
            // that the label chooses one itself, and it counts as nothing here.
            const int Room = L->contentsRect().width() - 2 * L->margin() - qMax(L->indent(), 0);
            // The ideal width of a document includes its margin on both sides, which the label's
            // text does not need, so twice the margin is taken off. The width may be a fraction
            // and is rounded up, so that it is not underrated.
            const int Width =
                Rich ? qCeil(Document.idealWidth()) - 2 * int(Document.documentMargin())
                     : Metrics.horizontalAdvance(Text);
            // A wrapped text is cut at the bottom and not at the side, so the height it needs at
            // the present width is compared with the height it has.
            if (L->wordWrap())
                Cut(L, Text, L->heightForWidth(L->width()), L->height());
            else
                Cut(L, Text, Width, Room);
            Placed(L, Text, TextPart(L, Width));
        } else if (auto* G = qobject_cast<QGroupBox*>(W)) {
            Said(G, QStringLiteral("title"), G->title());
            // The style needs the title and the parts of the box in the option to say where the
            // label goes. Only the left edge of its answer is used, and the width is measured from
            // the text: a title starting at 9 and 80 pixels wide needs a box of at least 89.
            QStyleOptionGroupBox Option;
            Option.initFrom(G);
            Option.text = G->title();
            Option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect Label =
                Style->subControlRect(QStyle::CC_GroupBox, &Option, QStyle::SC_GroupBoxLabel, G);
            // The title starts a little in from the frame's left edge and may not pass its
            // right one.
            Cut(G, Shown(G->title()), Label.left() + Metrics.horizontalAdvance(Shown(G->title())),
                G->width());
        } else if (auto* C = qobject_cast<QComboBox*>(W)) {
            // What stands in an editable box is typed by the person, so neither its language nor
            // its width is judged.
            if (C->isEditable())
                return;
            for (int I = 0; I < C->count(); ++I) {
                // The items of this one box are the names of the languages, and the Slovak one is
                // rightly written with Slovak letters even in an English window.
                if (C->objectName() != QLatin1String("cmbLanguage"))
                    Said(C, QStringLiteral("item"), C->itemText(I));
            }
            Cut(C, C->currentText(), C->sizeHint().width(), C->width());
            Placed(C, C->currentText(), C->geometry());
        } else if (auto* B = qobject_cast<QAbstractButton*>(W)) {
            Said(B, QStringLiteral("text"), B->text());
            const auto* Tool = qobject_cast<QToolButton*>(B);
            // A tool button that shows only its icon draws no text, so there is nothing to cut.
            // The text has been checked for Slovak above all the same.
            if (B->text().isEmpty() || (Tool && Tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                return;
            Placed(B, B->text(), B->geometry());
            // The size hint of these three follows what they show, so it can be compared with the
            // width directly, unlike that of a push button.
            if (qobject_cast<QCheckBox*>(B) || qobject_cast<QRadioButton*>(B) || Tool) {
                Cut(B, B->text(), B->sizeHint().width(), B->width());
            } else {
                // A push button's size hint has a minimum width of its own; the text needs
                // only its margins inside the frame.
                const int Frame = Style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, B);
                const int Margin = Style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, B);
                const int Icon = B->icon().isNull() ? 0 : B->iconSize().width() + 4;
                // A text of 60 pixels with a 16 pixel icon and a margin of 6 needs 60 + 16 + 4 + 6
                // = 86. With a frame of 2 on either side the button has to be at least 90 wide.
                Cut(B, B->text(), Metrics.horizontalAdvance(Shown(B->text())) + Icon + Margin,
                    B->width() - 2 * Frame);
            }
        } else if (auto* T = qobject_cast<QTabBar*>(W)) {
            const int Pad = Style->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, T);
            for (int I = 0; I < T->count(); ++I) {
                Said(T, QStringLiteral("tab"), T->tabText(I));
                Said(T, QStringLiteral("tab tip"), T->tabToolTip(I));
                // The tab's own rectangle is the measure, because tabs that are short of room are
                // narrowed one by one and then show a shortened text.
                Cut(T, T->tabText(I), Metrics.horizontalAdvance(Shown(T->tabText(I))) + Pad,
                    T->tabRect(I).width());
            }
        } else if (auto* H = qobject_cast<QHeaderView*>(W)) {
            // Without a model there are no captions to ask for.
            if (!H->model())
                return;
            const int Margin = Style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, H);
            for (int I = 0; I < H->count(); ++I) {
                // A hidden section has no width, so any caption in it would be reported as cut.
                if (H->isSectionHidden(I))
                    continue;
                const QString Text =
                    H->model()->headerData(I, H->orientation(), Qt::DisplayRole).toString();
                Said(H, QStringLiteral("header"), Text);
                const int Needed = Metrics.horizontalAdvance(Text) + 2 * Margin;
                // Captions of a horizontal header share its width, each having its own section's.
                // In a vertical header they stand one below another, and each has the full width
                // of the header.
                Cut(H, Text, Needed,
                    H->orientation() == Qt::Horizontal ? H->sectionSize(I) : H->width());
            }
        }
    }
};

// Where each window comes from: shows it, walks it, and puts it away again.
using Visit = std::function<void(WindowFixture&, Walk&)>;

// A dialog the window opens modally, walked while it is open, then cancelled.
Visit Modal(const char* Action) {
    // The walk is arranged before the action is triggered, because trigger returns only when the
    // dialog has closed. The reject is queued, so the dialog closes after the walk has finished
    // and not under it. Seen guards against an action that opens nothing, which would leave
    // Problems empty and look like success.
    return [Action](WindowFixture& F, Walk& W) {
        bool Seen = false;
        WhenModal([&](QWidget* D) {
            Seen = true;
            W.Window(D);
            QMetaObject::invokeMethod(D, "reject", Qt::QueuedConnection);
        });
        F.Child<QAction>(Action)->trigger();
        QVERIFY2(Seen, Action);
    };
}

// The same as Modal for a dialog opened by a tool button: the walk is set up first, the click
// returns once the queued reject has closed the dialog, and Seen shows that there was one.
Visit Pressed(const char* Button) {
    return [Button](WindowFixture& F, Walk& W) {
        bool Seen = false;
        WhenModal([&](QWidget* D) {
            Seen = true;
            W.Window(D);
            QMetaObject::invokeMethod(D, "reject", Qt::QueuedConnection);
        });
        F.Child<QToolButton>(Button)->click();
        QVERIFY2(Seen, Button);
    };
}

// A message box that Run opens, walked while it is open, then answered with Escape.
Visit Asked(const std::function<void(TForm1&)>& Run) {
    // Run is what makes the box appear, and it returns only after the box is answered. Escape is
    // sent to the box as a person would do it, so the code that asked gets the answer of its
    // cancelling button and can go on to its end.
    return [Run](WindowFixture& F, Walk& W) {
        bool Seen = false;
        WhenModal([&](QWidget* D) {
            Seen = true;
            W.Window(D);
            QTest::keyClick(D, Qt::Key_Escape);
        });
        Run(*F.Form);
        QVERIFY(Seen);
    };
}

// Replaces the program with a single line by way of SideWindowHost. It leaves the main window with
// a changed, unsaved program, which the questions need, and with an entry on the undo stack, which
// the row about the undo command reads.
void ChangeProgram(TForm1& Form) {
    static_cast<SideWindowHost&>(Form).ReplaceProgram({QByteArrayLiteral("0 1 1 0 R")});
}

// A window beside the main one, opened by its menu item or key.
Visit Beside(const char* Action, const char* Window) {
    // The window is looked up after the trigger, since the action may be what creates it, and it
    // has to be a descendant of the main window to be found. Waiting until it is exposed gives its
    // layout time to settle; widths measured earlier would not be the final ones.
    return [Action, Window](WindowFixture& F, Walk& W) {
        F.Child<QAction>(Action)->trigger();
        auto* Side = F.Form->findChild<QWidget*>(QString::fromLatin1(Window));
        QVERIFY2(Side && Side->isVisible(), Window);
        QVERIFY(QTest::qWaitForWindowExposed(Side));
        W.Window(Side);
        Side->close();
    };
}

} // namespace

// A test data column needs its type known to Qt's meta types, and a std::function is not. The
// macro has to stand at global scope, so the unnamed namespace is closed for it and opened again
// after.
Q_DECLARE_METATYPE(Visit)

namespace {

// A text the window shows, as read from the window and its dialogs made by the factory.
using Reading = std::function<QString(TForm1&)>;

// A name that is not found is written to the log before null is returned. The readings use the
// result at once, so that warning is what tells which name was wrong.
template <typename T> T* Named(const QObject* In, const char* Name) {
    T* Found = In->findChild<T*>(QString::fromLatin1(Name));
    if (!Found)
        qWarning("no %s", Name);
    return Found;
}

// W has to be a button, because the cast is not checked at run time; the callers pass controls
// found by the names of buttons.
QString ButtonText(const QWidget* W) {
    return static_cast<const QAbstractButton*>(W)->text();
}

} // namespace

Q_DECLARE_METATYPE(Reading)

class TestEnglishWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyTextFitsAndIsEnglish_data();
    void everyTextFitsAndIsEnglish();
    void representativeTextsAreEnglish_data();
    void representativeTextsAreEnglish();
    void aboutTextsAreEnglish();
    void qtDialogsFollowTheLanguage_data();
    void qtDialogsFollowTheLanguage();
    void languageItemKeepsTheChoice_data();
    void languageItemKeepsTheChoice();
    void languageItemReportsAFailedSave();
    void startLanguage_data();
    void startLanguage();
};

void TestEnglishWindow::initTestCase() {
    // Test mode comes before anything asks for a path, so that the saved choice is written to and
    // removed from a test folder and not the person's own settings. A choice left behind by a
    // broken run is removed so that the first test starts with none.
    QStandardPaths::setTestModeEnabled(true);
    QFile::remove(Language::SavedChoicePath());
    AppStyle::Apply(*qApp);
}

// Runs after each row, a failed one too, and undoes everything a row may have set: the program's
// language, Qt's translations and locale, the saved choice and the variable. The rows of
// startLanguage depend on it, since one that sets nothing expects to find nothing.
void TestEnglishWindow::cleanup() {
    Language::Use(Language::Lang::Slovak);
    AppStyle::UseQtLanguage(*qApp, Language::Lang::Slovak);
    QFile::remove(Language::SavedChoicePath());
    qunsetenv("VENDAX_LANG");
}

void TestEnglishWindow::everyTextFitsAndIsEnglish_data() {
    QTest::addColumn<Visit>("visit");
    // Each row carries a function that opens a window and walks it. The two menus are handed over
    // by name because they are windows of their own, which the walk of the main window leaves out.
    QTest::newRow("main window") << Visit([](WindowFixture& F, Walk& W) {
        W.Window(F.Form.get());
        W.Menu(F.Child<QMenu>("mlstIL"));
        W.Menu(F.Child<QMenu>("msgrdPaska"));
    });
    QTest::newRow("instruction editor") << Modal("actInstrAdd");
    QTest::newRow("units prompt") << Modal("menuIntToBand");
    QTest::newRow("export options") << Pressed("cmdExport");
    QTest::newRow("test suite") << Modal("mnuTestSuite");
    // The About window is not modal, so the click returns with it open. It can be walked directly
    // and is hidden afterwards.
    QTest::newRow("about") << Visit([](WindowFixture& F, Walk& W) {
        F.Child<QToolButton>("cmdAbout")->click();
        auto* About = F.Form->findChild<TfrmAbout*>();
        QVERIFY(QTest::qWaitForWindowExposed(About));
        W.Window(About);
        About->hide();
    });
    // The program has to be changed first, since the question is about losing changes; New then
    // asks before it clears the list.
    QTest::newRow("question before a changed program goes") << Asked([](TForm1& Form) {
        ChangeProgram(Form);
        Form.findChild<QToolButton*>(QStringLiteral("cmdILNew"))->click();
    });
    QTest::newRow("unsaved program offered back") << Asked([](TForm1& Form) {
        // The folder plays the part of the place where unsaved work is kept between two runs. It
        // is made first so that it outlives the window that is killed and is still there when the
        // second one looks into it.
        QTemporaryDir State;
        {
            // Gone without closing, as after a kill: its copy stays.
            const std::unique_ptr<TForm1> Killed = MakeMainWindow();
            // The folder is set before the program changes, so that the change is kept in it. The
            // end of the block then destroys the window without closing it, and the copy stays for
            // Form to offer.
            Killed->KeepUnsavedProgramIn(State.path());
            ChangeProgram(*Killed);
        }
        Form.KeepUnsavedProgramIn(State.path());
        Form.OfferUnsavedProgram();
    });
    // The ending .txt is neither a program nor a tape, so the window has to say that it cannot
    // open the file.
    QTest::newRow("file of an unknown kind")
        << Asked([](TForm1& Form) { Form.OpenFiles({QStringLiteral("notes.txt")}); });
    QTest::newRow("state diagram") << Beside("mnuDiagram", "frmDiagram");
    QTest::newRow("picture of the run") << Beside("mnuRunPicture", "frmRunPicture");
    QTest::newRow("guide") << Beside("actHelp", "frmHelp");
    QTest::newRow("program text") << Beside("mnuProgramText", "frmProgramText");
    // The results window is shown without grading anything. The captions, the buttons and the
    // column headers are there even while the table is empty.
    QTest::newRow("graded test results") << Visit([](WindowFixture& F, Walk& W) {
        TfrmGradeResults* Results = F.Form->frmGradeResults();
        Results->show();
        QVERIFY(QTest::qWaitForWindowExposed(Results));
        W.Window(Results);
        Results->close();
    });
}

void TestEnglishWindow::everyTextFitsAndIsEnglish() {
    QFETCH(Visit, visit);
    // Both languages are set before the fixture makes the window: the program's own for its texts
    // and Qt's for the standard buttons in its boxes. The visit then opens one window and fills W
    // with what it finds.
    Language::Use(Language::Lang::English);
    AppStyle::UseQtLanguage(*qApp, Language::Lang::English);
    WindowFixture F;
    Walk W;
    visit(F, W);
    QVERIFY2(W.Problems.isEmpty(), qPrintable(W.Problems.join(QLatin1Char('\n'))));
}

void TestEnglishWindow::representativeTextsAreEnglish_data() {
    QTest::addColumn<Reading>("read");
    QTest::addColumn<QString>("english");
    // One of each kind of text, among them the Slovak words that have no letter of their own
    // for the sweep above to find.
    const auto Main = [](const char* Name, QString (QWidget::*Text)() const) {
        // Text is a pointer to a QWidget getter, so one helper serves both the tooltips and the
        // accessible names. The value is read when the test calls the function, not while the rows
        // are being made.
        return Reading(
            [Name, Text](TForm1& Form) { return (Named<QWidget>(&Form, Name)->*Text)(); });
    };
    const auto Item = [](const char* Name) {
        return Reading([Name](TForm1& Form) { return Named<QAction>(&Form, Name)->text(); });
    };
    QTest::newRow("group title") << Reading([](TForm1& Form) {
        return Named<QGroupBox>(&Form, "grpRun")->title();
    }) << QStringLiteral("Run or step");
    QTest::newRow("caption: Premlka")
        << Reading([](TForm1& Form) { return Named<QLabel>(&Form, "Label5")->text(); })
        << QStringLiteral("Delay:");
    QTest::newRow("caption: Nekonečno")
        << Reading([](TForm1& Form) { return Named<QLabel>(&Form, "Label4")->text(); })
        << QStringLiteral("Limit:");
    QTest::newRow("button hint with its key")
        << Main("cmdILLoad", &QWidget::toolTip) << QStringLiteral("Open program file (Ctrl+O)");
    QTest::newRow("box hint") << Main("txtHeadPos", &QWidget::toolTip)
                              << QStringLiteral("Sets where the head starts before stepping");
    QTest::newRow("accessible name")
        << Main("lstIL", &QWidget::accessibleName) << QStringLiteral("Instruction list");
    // The box's buttons have no names to be found by, so their accessible names are joined in the
    // order the children come in: the one for more first, then the one for less.
    QTest::newRow("spinner's buttons") << Reading([](TForm1& Form) {
        QStringList Names;
        for (const QWidget* B :
             Named<QWidget>(&Form, "updnInfty")->findChildren<QAbstractButton*>())
            Names << B->accessibleName();
        return Names.join(QLatin1Char('/'));
    }) << QStringLiteral("More/Less");
    QTest::newRow("list menu item") << Item("actCheckProgram") << QStringLiteral("Check program");
    QTest::newRow("tape menu item")
        << Item("mnuRewind") << QStringLiteral("Rewind the machine to this step");
    // The text exists only after something can be undone, so the program is changed first and the
    // name of that step is read from the stack.
    QTest::newRow("undo command") << Reading([](TForm1& Form) {
        ChangeProgram(Form);
        return Form.UndoStack().undoText();
    }) << QStringLiteral("Apply program text");
    // The dialog is found as a child of the main window although nothing has opened it. Several
    // forms have a Label5, so the search has to start from the dialog and not from the main
    // window.
    QTest::newRow("editor caption: Smer") << Reading([](TForm1& Form) {
        return Named<QLabel>(Form.findChild<TfrmInstrEdit*>(), "Label5")->text();
    }) << QStringLiteral("Direction:");
    // The button's text is compared as it is stored, with the '&' of its access key, so a moved or
    // lost key fails the row as well.
    QTest::newRow("editor button") << Reading([](TForm1& Form) {
        return ButtonText(Named<QWidget>(Form.findChild<TfrmInstrEdit*>(), "cmdOKNext"));
    }) << QStringLiteral("Add &next");
    QTest::newRow("prompt button: Storno") << Reading([](TForm1& Form) {
        return ButtonText(Named<QWidget>(Form.findChild<TInputBoxEx*>(), "cmdCancel"));
    }) << QStringLiteral("Cancel");
    QTest::newRow("export check box") << Reading([](TForm1& Form) {
        return ButtonText(Named<QWidget>(Form.findChild<TfrmExport*>(), "chkExportDiagram"));
    }) << QStringLiteral("State diagram");
    QTest::newRow("dialog title: Testovacia sada")
        << Reading([](TForm1& Form) { return Form.findChild<TfrmTestSuite*>()->windowTitle(); })
        << QStringLiteral("Test suite");
    // The filters are joined as Qt writes them in one string, so a change in their order or in a
    // pattern is caught along with the wording.
    QTest::newRow("file filters") << Reading([](TForm1& Form) {
        return Form.Port().cdlOpen()->nameFilters().join(QStringLiteral(";;"));
    }) << QStringLiteral("Program files (*.tur);;Tape files (*.bnd);;All files (*.*)");
    QTest::newRow("about slogan") << Reading([](TForm1& Form) {
        return Named<QLabel>(Form.findChild<TfrmAbout*>(), "Label1")->text();
    }) << QStringLiteral("Vendax: count on us!");
}

void TestEnglishWindow::representativeTextsAreEnglish() {
    QFETCH(Reading, read);
    QFETCH(QString, english);
    Language::Use(Language::Lang::English);
    // Made after the switch to English, and anew for each row, so a reading that changes the
    // program cannot touch the next one.
    const std::unique_ptr<TForm1> Form = MakeMainWindow();
    QCOMPARE(read(*Form), english);
}

void TestEnglishWindow::aboutTextsAreEnglish() {
    // The product text, the history and the hidden message sit in boxes that the walk
    // leaves alone.
    Language::Use(Language::Lang::English);
    // These texts are asked for without any window, and they follow the language current at the
    // moment of the call. That is why switching to Slovak below is enough to get the other
    // wording.
    for (const QString& Text :
         {TfrmAbout::ProductText(), TfrmAbout::HistoryText(), TfrmAbout::HiddenMessage()}) {
        QVERIFY2(!Text.isEmpty() && FirstSlovakLetter(Text) < 0, qPrintable(Text));
    }
    QVERIFY(TfrmAbout::HistoryText().contains(QStringLiteral("first release")));
    QVERIFY(TfrmAbout::HiddenMessage().contains(QStringLiteral("secret message")));
    Language::Use(Language::Lang::Slovak);
    // The Slovak check shows that the two texts really change with the language and are not
    // English in both.
    QVERIFY(TfrmAbout::HistoryText().contains(QStringLiteral("prvé vydanie")));
    QVERIFY(TfrmAbout::HiddenMessage().contains(QStringLiteral("tajnú správu")));
}

void TestEnglishWindow::qtDialogsFollowTheLanguage_data() {
    QTest::addColumn<Language::Lang>("language");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QLocale::Language>("locale");
    QTest::newRow("English") << Language::Lang::English << QStringLiteral("&Yes")
                             << QStringLiteral("&Open") << QStringLiteral("Folder")
                             << QLocale::English;
    QTest::newRow("Slovak") << Language::Lang::Slovak << QStringLiteral("Án&o")
                            << QStringLiteral("&Otvoriť") << QStringLiteral("Priečinok")
                            << QLocale::Slovak;
}

void TestEnglishWindow::qtDialogsFollowTheLanguage() {
    QFETCH(Language::Lang, language);
    QFETCH(QString, yes);
    QFETCH(QString, open);
    QFETCH(QString, folder);
    QFETCH(QLocale::Language, locale);
    // From the other language, as a test switches within one process.
    const Language::Lang Other =
        language == Language::Lang::English ? Language::Lang::Slovak : Language::Lang::English;
    // The other language is put in first, so that the wanted one has to replace translations
    // already in use and not just be added to none.
    AppStyle::UseQtLanguage(*qApp, Other);
    // False means that Qt's own translation files could not be loaded. That depends on the machine
    // and not on the program, so the row is skipped and not failed.
    if (!AppStyle::UseQtLanguage(*qApp, language))
        QSKIP("Qt's Slovak translations (qt6-translations-l10n) are not installed");
    QCOMPARE(QLocale().language(), locale);

    QMessageBox Box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(Box.button(QMessageBox::Yes)->text(), yes);

    QTemporaryDir Dir;
    // The folder inside the temporary one is there to be listed: the dialog describes it in its
    // type column with the word the row expects.
    QVERIFY(QDir(Dir.path()).mkdir(QStringLiteral("inner")));
    QFileDialog Dialog(nullptr, QString(), Dir.path());
    // The system's own dialog would bring its own texts and has no Qt children to look into, so
    // Qt's dialog is asked for.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.show();
    auto* Buttons = Dialog.findChild<QDialogButtonBox*>();
    QVERIFY(Buttons);
    QCOMPARE(Buttons->button(QDialogButtonBox::Open)->text(), open);
    auto* Model = Dialog.findChild<QFileSystemModel*>(QStringLiteral("qt_filesystem_model"));
    QVERIFY(Model);
    const QModelIndex Inner = Model->index(QDir(Dir.path()).filePath(QStringLiteral("inner")));
    // Column 2 of a file system model is the type. The model reads folders in the background, so
    // the word may come a little later and is waited for.
    QTRY_COMPARE(Inner.siblingAtColumn(2).data().toString(), folder);
}

// Both directions are tried. The note is expected in the language that is running and not the one
// chosen, because the choice takes effect only at the next start.
void TestEnglishWindow::languageItemKeepsTheChoice_data() {
    QTest::addColumn<Language::Lang>("running");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("note");
    QTest::newRow("Slovak window, English chosen")
        << Language::Lang::Slovak << QStringLiteral("English")
        << QStringLiteral("Platí po reštarte.");
    QTest::newRow("English window, Slovak chosen")
        << Language::Lang::English << QStringLiteral("Slovenčina")
        << QStringLiteral("Applies on restart.");
}

void TestEnglishWindow::languageItemKeepsTheChoice() {
    QFETCH(Language::Lang, running);
    QFETCH(QString, chosen);
    QFETCH(QString, note);
    Language::Use(running);
    TfrmAbout About;
    About.show();
    QVERIFY(QTest::qWaitForWindowExposed(&About));
    auto* Box = About.findChild<QComboBox*>(QStringLiteral("cmbLanguage"));
    auto* Caption = About.findChild<QLabel*>(QStringLiteral("lblLanguage"));
    auto* Note = About.findChild<QLabel*>(QStringLiteral("lblLanguageNote"));
    QVERIFY(Box && Caption && Note);
    // The caption names the item in both languages whichever is running, so a person who cannot
    // read the current one still finds it.
    QCOMPARE(Caption->text(), QStringLiteral("&Jazyk / Language:"));
    // The access key in the caption moves the focus to its buddy, which is what the Alt+J below
    // relies on.
    QCOMPARE(Caption->buddy(), Box);
    QCOMPARE(Box->accessibleName(), QStringLiteral("Jazyk / Language"));
    QCOMPARE(Note->text(), note);
    // On the last line, between the guide's link and the small picture, touching neither.
    const QRect Help = About.findChild<QLabel*>(QStringLiteral("lblHelp"))->geometry();
    const QRect Picture = About.findChild<QLabel*>(QStringLiteral("Image2"))->geometry();
    // The checks go from left to right along the line: link, caption, box, note, picture. Each has
    // to end before the next begins. The note's right edge is printed on failure because its
    // length differs between the languages.
    QVERIFY(Caption->geometry().left() > Help.right());
    QVERIFY(Caption->geometry().right() < Box->geometry().left());
    QVERIFY(Box->geometry().right() < Note->geometry().left());
    QVERIFY2(Note->geometry().right() < Picture.left(),
             qPrintable(QString::number(Note->geometry().right())));
    QVERIFY(Box->geometry().bottom() < About.height());
    // Nothing saved yet: the box shows the language the window speaks.
    QCOMPARE(Box->currentIndex(), running == Language::Lang::English ? 1 : 0);
    // By the keyboard: Tab reaches it, the access key too, a key chooses.
    About.activateWindow();
    // Key presses with Alt move the focus only in the active window, and focusWidget() would be
    // null otherwise.
    QVERIFY(QTest::qWaitForWindowActive(&About));
    QTest::keyClick(&About, Qt::Key_J, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), Box);
    // The list has two items, so from English at index 1 the Up key leads to Slovak at 0, and from
    // Slovak at 0 the Down key leads to English at 1. The key also makes the choice, which is
    // saved at once without a button to confirm it.
    QTest::keyClick(Box, running == Language::Lang::English ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(Box->currentText(), chosen);
    const Language::Lang Expected =
        running == Language::Lang::English ? Language::Lang::Slovak : Language::Lang::English;
    QCOMPARE(Language::Saved(), std::optional<Language::Lang>(Expected));
    // Not now: the window speaks as it did.
    QCOMPARE(Language::Current(), running);
    // Opened again, it shows the saved choice.
    TfrmAbout Again;
    // The second window is made after the save, so it has to read the saved choice and not the
    // language still running, which is the other one.
    QCOMPARE(Again.findChild<QComboBox*>(QStringLiteral("cmbLanguage"))->currentText(), chosen);
    QVERIFY(Box->focusPolicy() & Qt::TabFocus);
}

void TestEnglishWindow::languageItemReportsAFailedSave() {
    // A folder where the file should be: the save cannot replace it.
    QVERIFY(QDir().mkpath(Language::SavedChoicePath()));
    TfrmAbout About;
    QStringList Shown;
    // Takes the place of the message box, which would wait for a click, and keeps the text for the
    // checks below.
    About.ShowMessage = [&](const QString&, const QString& Text) { Shown << Text; };
    auto* Box = About.findChild<QComboBox*>(QStringLiteral("cmbLanguage"));
    Box->setCurrentIndex(1);
    // Setting the index from code does not send activated, which Qt keeps for a choice made by the
    // person. It is sent by hand here to stand for that choice.
    emit Box->activated(1);
    // The folder goes before the results are checked, so that a failed check cannot leave it
    // behind; cleanup removes a file there, not a folder. rmdir takes only an empty folder, so it
    // also shows that nothing was written inside.
    QVERIFY(QDir().rmdir(Language::SavedChoicePath()));
    QCOMPARE(Shown.size(), 1);
    // The message has to name the path in the system's own separators, as a person would look for
    // it.
    QVERIFY2(Shown[0].contains(QDir::toNativeSeparators(Language::SavedChoicePath())),
             qPrintable(Shown[0]));
}

void TestEnglishWindow::startLanguage_data() {
    QTest::addColumn<QByteArray>("variable");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<Language::Lang>("expected");
    QTest::addColumn<bool>("warned");
    QTest::newRow("nothing: Slovak")
        << QByteArray() << QString() << Language::Lang::Slovak << false;
    QTest::newRow("saved choice") << QByteArray() << "en" << Language::Lang::English << false;
    QTest::newRow("variable wins over the saved choice")
        << QByteArray("sk") << "en" << Language::Lang::Slovak << false;
    QTest::newRow("variable in capitals")
        << QByteArray("EN") << QString() << Language::Lang::English << false;
    // An unknown code in the variable does not fall back to the saved English: the variable still
    // wins, the start is in Slovak, and the warning says why.
    QTest::newRow("unknown variable: Slovak and a warning")
        << QByteArray("de") << "en" << Language::Lang::Slovak << true;
}

void TestEnglishWindow::startLanguage() {
    QFETCH(QByteArray, variable);
    QFETCH(QString, saved);
    QFETCH(Language::Lang, expected);
    QFETCH(bool, warned);
    // An empty string in a row means that nothing is saved, or that the variable is not set at
    // all. A saved code has to be one that FromCode knows, since its result is used without a
    // check.
    if (!saved.isEmpty())
        QVERIFY(Language::Save(*Language::FromCode(saved)));
    if (!variable.isEmpty())
        qputenv("VENDAX_LANG", variable);
    QString Warning;
    QCOMPARE(StartLanguage(&Warning), expected);
    QCOMPARE(!Warning.isEmpty(), warned);
    // The warning has to repeat the value it could not use, "de" in the row that expects one, so
    // that a mistyped variable can be recognised.
    if (warned)
        QVERIFY2(Warning.contains(QString::fromLatin1(variable)), qPrintable(Warning));
}

QTEST_MAIN(TestEnglishWindow)
#include "TestEnglishWindow.moc"
