// SPDX-License-Identifier: MIT
#include "gui/AppStyle.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolTip>
#include <QTranslator>

namespace AppStyle {

QFont DialogFont() {
    // Liberation Sans is metric-close to the classic 8-point dialog face; DejaVu Sans is
    // the fallback that every Debian desktop has.
    const QStringList Families = QFontDatabase::families();
    QFont Font(Families.contains(QStringLiteral("Liberation Sans"))
                   ? QStringLiteral("Liberation Sans")
                   : QStringLiteral("DejaVu Sans"));
    Font.setPointSize(8);
    Font.setStyleHint(QFont::SansSerif);
    return Font;
}

namespace {

// Fusion draws the focus of a picture button, a check box or a list row as a pale line
// that a keyboard user hardly finds: here it is two pixels in the focus colour, and it
// shows however the focus came, as a click may have put it there.
class FocusStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement Element, const QStyleOption* Option, QPainter* Painter,
                       const QWidget* Widget) const override {
        if (Element == PE_FrameLineEdit && (Option->state & State_HasFocus)) {
            // Fusion tints a focused box's one-pixel border, hardly apart from its grey.
            QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
            drawPrimitive(PE_FrameFocusRect, Option, Painter, Widget);
            return;
        }
        if (Element != PE_FrameFocusRect) {
            QProxyStyle::drawPrimitive(Element, Option, Painter, Widget);
            return;
        }
        Painter->save();
        Painter->setRenderHint(QPainter::Antialiasing, false);
        Painter->setPen(QPen(FocusColour, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        Painter->setBrush(Qt::NoBrush);
        // A two-pixel pen straddles its line: one pixel in from the edge keeps it whole.
        Painter->drawRect(Option->rect.adjusted(1, 1, -1, -1));
        Painter->restore();
    }

    // Fusion shows a focused slider only by a bluish handle edge, too close to its usual
    // grey: the slider gets the same frame as every other control.
    void drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option,
                            QPainter* Painter, const QWidget* Widget) const override {
        QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
        if (Control == CC_Slider && (Option->state & State_HasFocus)) {
            QStyleOptionFocusRect Focus;
            Focus.QStyleOption::operator=(*Option);
            drawPrimitive(PE_FrameFocusRect, &Focus, Painter, Widget);
        }
    }

    // The ring round a list or the memo (a QFocusFrame) in the same colour.
    void drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                     const QWidget* Widget) const override {
        if (Element == CE_FocusFrame) {
            Painter->fillRect(Option->rect, FocusColour);
            return;
        }
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
        // Fusion marks a focused push button only by a tinted edge.
        if (Element == CE_PushButton && (Option->state & State_HasFocus)) {
            QStyleOptionFocusRect Focus;
            Focus.QStyleOption::operator=(*Option);
            drawPrimitive(PE_FrameFocusRect, &Focus, Painter, Widget);
        }
    }
};

} // namespace

void Apply(QApplication& App) {
    if (QStyle* Fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        App.setStyle(new FocusStyle(Fusion));
    App.setFont(DialogFont());

    QPalette Palette = App.style()->standardPalette();
    Palette.setColor(QPalette::Window, WindowBackground);
    Palette.setColor(QPalette::Button, WindowBackground);
    Palette.setColor(QPalette::ToolTipBase, TipBackground);
    Palette.setColor(QPalette::ToolTipText, Qt::black);
    App.setPalette(Palette);
    QToolTip::setPalette(Palette);
    // Style sheets would override the palette for tooltips on some styles; pin the colour.
    App.setStyleSheet(QStringLiteral("QToolTip { background-color: #D6F4F5; color: black; "
                                     "border: 1px solid #808080; }"));
}

namespace {

// Debian's Slovak catalogue predates Qt 6, which asks for some texts under names of its
// own: the standard buttons (Yes, No, Cancel, Open, Save) under QPlatformTheme, which the
// catalogue keeps under QDialogButtonBox, and the kinds of file in the file dialogs
// (Folder, Drive, Unknown) under QAbstractFileIconProvider, which it keeps under
// QFileDialog, where Qt 5 asked. Without the fallback they stay English.
class SlovakQtTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* Context, const char* Source, const char* Disambiguation,
                      int N) const override {
        QString Text = QTranslator::translate(Context, Source, Disambiguation, N);
        if (!Text.isEmpty())
            return Text;
        if (qstrcmp(Context, "QPlatformTheme") == 0)
            return QTranslator::translate("QDialogButtonBox", Source, Disambiguation, N);
        if (qstrcmp(Context, "QAbstractFileIconProvider") == 0)
            return QTranslator::translate("QFileDialog", Source, Disambiguation, N);
        return Text;
    }
};

// The Slovak catalogue while it is installed, so that English can take it out again.
QPointer<QTranslator> SlovakCatalogue;

} // namespace

bool InstallQtTranslations(QApplication& App) {
    // The window speaks Slovak whatever the desktop's language, so Qt's own dialogs and
    // buttons (the file dialogs, Yes and No) must too. Without the translation files they
    // stay English and nothing else changes. The dates, sizes and kinds of file that the
    // file dialogs show follow the default locale, which Qt's data carries for Slovak
    // whether or not the translations are installed.
    const QLocale Slovak(QLocale::Slovak, QLocale::Slovakia);
    QLocale::setDefault(Slovak);
    if (SlovakCatalogue)
        return true;
    auto* Translator = new SlovakQtTranslator(&App);
    if (!Translator->load(Slovak, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete Translator;
        return false;
    }
    App.installTranslator(Translator);
    SlovakCatalogue = Translator;
    return true;
}

bool UseQtLanguage(QApplication& App, Language::Lang L) {
    if (L == Language::Lang::Slovak)
        return InstallQtTranslations(App);
    // Qt's texts are written in English, so English needs only that no Slovak catalogue
    // stands in front of them, and the dates and sizes of the file dialogs in English.
    delete SlovakCatalogue.data();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return true;
}

void FillBackground(QWidget* Widget, const QColor& Colour) {
    QPalette Palette = Widget->palette();
    Palette.setColor(QPalette::Window, Colour);
    Widget->setPalette(Palette);
    Widget->setAutoFillBackground(true);
}

void SetUpFixedDialog(QDialog* Dialog, int Width, int Height) {
    Dialog->setWindowFlags((Dialog->windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                           ~Qt::WindowContextHelpButtonHint);
    FillBackground(Dialog, WindowBackground);
    Dialog->setFixedSize(Width, Height);
}

} // namespace AppStyle
