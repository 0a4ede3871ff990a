// SPDX-License-Identifier: MIT
#include "gui/GuideAccessible.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The browsers read as guides carry this property; it counts the pages they have shown.
constexpr const char* GuideKey = "vendaxGuidePage";
// The link last told as the focus.
constexpr const char* ToldKey = "vendaxGuideLink";

// A link or a picture of the page, by where it is in the text.
struct Part {
    bool Link = false;
    QString Name; // the link's text, the picture's alternative text
    QString Href;
    int Start = 0, End = 0;
};

std::vector<Part> PartsOf(const QTextDocument* Doc) {
    std::vector<Part> Parts;
    for (QTextBlock B = Doc->begin(); B.isValid(); B = B.next())
        for (auto It = B.begin(); !It.atEnd(); ++It) {
            const QTextFragment F = It.fragment();
            const QTextCharFormat Format = F.charFormat();
            const int Start = F.position(), End = F.position() + F.length();
            if (Format.isImageFormat()) {
                Parts.push_back(
                    {false, Format.property(QTextFormat::ImageAltText).toString(), {}, Start, End});
            } else if (Format.isAnchor() && !Format.anchorHref().isEmpty()) {
                // A link's text may come in several fragments (a word in bold within it).
                if (!Parts.empty() && Parts.back().Link && Parts.back().End == Start &&
                    Parts.back().Href == Format.anchorHref()) {
                    Parts.back().Name += F.text();
                    Parts.back().End = End;
                } else {
                    Parts.push_back({true, F.text(), Format.anchorHref(), Start, End});
                }
            }
        }
    for (Part& P : Parts)
        P.Name = P.Name.simplified();
    return Parts;
}

int Page(const QTextBrowser* Browser) {
    return Browser->property(GuideKey).toInt();
}

QRect TextRect(const QTextBrowser* Browser, int Start, int End) {
    QTextCursor C(Browser->document());
    C.setPosition(Start);
    QRect R = Browser->cursorRect(C);
    C.setPosition(End);
    R = R.united(Browser->cursorRect(C));
    return QRect(Browser->viewport()->mapToGlobal(R.topLeft()), R.size());
}

// What a click on a link does in the guide: a place in the guide is shown there, a web
// address goes to the browser.
void Follow(QTextBrowser* Browser, const QString& Href) {
    const QUrl Url = Browser->source().resolved(QUrl(Href));
    const QString Scheme = Url.scheme();
    if (Scheme == QLatin1String("http") || Scheme == QLatin1String("https") ||
        Scheme == QLatin1String("mailto"))
        QDesktopServices::openUrl(Url);
    else
        Browser->setSource(Url);
}

class GuidePartAccessible : public QAccessibleInterface,
                            public QAccessibleActionInterface,
                            public QAccessibleImageInterface {
public:
    GuidePartAccessible(QTextBrowser* Browser, int Index, const Part& P)
        : m_browser(Browser), m_index(Index), m_page(Page(Browser)), m_part(P) {}

    int Index() const { return m_index; }

    bool isValid() const override { return m_browser && Page(m_browser) == m_page; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_browser ? m_browser->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return m_browser ? QAccessible::queryAccessibleInterface(m_browser) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text Kind) const override {
        if (!isValid())
            return {};
        if (Kind == QAccessible::Name)
            return m_part.Name;
        if (Kind == QAccessible::Value && m_part.Link)
            return m_browser->source().resolved(QUrl(m_part.Href)).toString();
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        return isValid() ? TextRect(m_browser, m_part.Start, m_part.End) : QRect();
    }
    QAccessible::Role role() const override {
        return m_part.Link ? QAccessible::Link : QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State S;
        if (!isValid()) {
            S.invalid = true;
            return S;
        }
        S.readOnly = true;
        if (m_part.Link) {
            S.focusable = true;
            S.linked = true;
            const QTextCursor C = m_browser->textCursor();
            S.focused = m_browser->hasFocus() && C.selectionStart() == m_part.Start &&
                        C.selectionEnd() == m_part.End;
        }
        return S;
    }
    void* interface_cast(QAccessible::InterfaceType Type) override {
        if (Type == QAccessible::ActionInterface && m_part.Link)
            return static_cast<QAccessibleActionInterface*>(this);
        if (Type == QAccessible::ImageInterface && !m_part.Link)
            return static_cast<QAccessibleImageInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& Name) override {
        if (!isValid())
            return;
        if (Name == pressAction()) {
            Follow(m_browser, m_part.Href);
        } else if (Name == setFocusAction()) {
            QTextCursor C(m_browser->document());
            C.setPosition(m_part.Start);
            C.setPosition(m_part.End, QTextCursor::KeepAnchor);
            m_browser->setTextCursor(C);
            m_browser->setFocus(Qt::OtherFocusReason);
        }
    }
    QStringList keyBindingsForAction(const QString& Name) const override {
        return Name == pressAction() ? QStringList{QStringLiteral("Return")} : QStringList();
    }

    QString imageDescription() const override { return text(QAccessible::Name); }
    QSize imageSize() const override { return rect().size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

private:
    QPointer<QTextBrowser> m_browser;
    int m_index;
    int m_page;
    Part m_part;
};

// The guide's text box: its text as Qt's own text box gives it to a screen reader, and its
// links and pictures as its children.
class GuideAccessibleIface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit GuideAccessibleIface(QTextBrowser* Browser)
        : QAccessibleWidget(Browser, QAccessible::EditableText) {}
    ~GuideAccessibleIface() override { Forget(); }

    QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType Type) override {
        if (Type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }
    QAccessible::State state() const override {
        QAccessible::State S = QAccessibleWidget::state();
        S.readOnly = true;
        S.multiLine = true;
        S.selectableText = true;
        return S;
    }
    QString text(QAccessible::Text Kind) const override {
        if (Kind == QAccessible::Value)
            return Browser()->toPlainText();
        return QAccessibleWidget::text(Kind);
    }

    int childCount() const override {
        Refresh();
        return static_cast<int>(m_parts.size());
    }
    QAccessibleInterface* child(int Index) const override {
        if (Index < 0 || Index >= childCount())
            return nullptr;
        if (const QAccessible::Id Id = m_children.value(Index))
            return QAccessible::accessibleInterface(Id);
        auto* Child =
            new GuidePartAccessible(Browser(), Index, m_parts[static_cast<std::size_t>(Index)]);
        m_children.insert(Index, QAccessible::registerAccessibleInterface(Child));
        return Child;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        const auto* P = dynamic_cast<const GuidePartAccessible*>(Child);
        return P && P->isValid() && Child->parent() == this ? P->Index() : -1;
    }
    QAccessibleInterface* childAt(int X, int Y) const override {
        for (int I = 0; I < childCount(); ++I)
            if (child(I)->rect().contains(X, Y))
                return child(I);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        for (int I = 0; I < childCount(); ++I)
            if (child(I)->state().focused)
                return child(I);
        return nullptr;
    }
    // The link the text cursor covers, -1 for none.
    int LinkAtCursor() const {
        const QTextCursor C = Browser()->textCursor();
        for (int I = 0; I < childCount(); ++I) {
            const Part& P = m_parts[static_cast<std::size_t>(I)];
            if (P.Link && C.selectionStart() == P.Start && C.selectionEnd() == P.End)
                return I;
        }
        return -1;
    }

    // The text, as Qt's own text box gives it.
    void selection(int Index, int* Start, int* End) const override {
        *Start = *End = 0;
        const QTextCursor C = Browser()->textCursor();
        if (Index == 0 && C.hasSelection()) {
            *Start = C.selectionStart();
            *End = C.selectionEnd();
        }
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int Start, int End) override { setSelection(0, Start, End); }
    void removeSelection(int) override {
        QTextCursor C = Browser()->textCursor();
        C.clearSelection();
        Browser()->setTextCursor(C);
    }
    void setSelection(int, int Start, int End) override {
        Browser()->setTextCursor(Range(Start, End));
    }
    int cursorPosition() const override { return Browser()->textCursor().position(); }
    void setCursorPosition(int Position) override {
        Browser()->setTextCursor(Range(Position, Position));
    }
    QString text(int Start, int End) const override {
        return Range(Start, End)
            .selectedText()
            .replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    int characterCount() const override { return Browser()->document()->characterCount() - 1; }
    QRect characterRect(int Offset) const override {
        return TextRect(Browser(), Clamped(Offset), Clamped(Offset + 1));
    }
    int offsetAtPoint(const QPoint& Point) const override {
        const QPoint Local = Browser()->viewport()->mapFromGlobal(Point);
        return Browser()->cursorForPosition(Local).position();
    }
    void scrollToSubstring(int Start, int End) override {
        Browser()->setTextCursor(Range(Start, End));
        Browser()->ensureCursorVisible();
    }
    QString attributes(int Offset, int* Start, int* End) const override {
        *Start = *End = Clamped(Offset);
        return {};
    }

private:
    int Clamped(int Offset) const { return std::clamp(Offset, 0, characterCount()); }
    QTextCursor Range(int Start, int End) const {
        QTextCursor C(Browser()->document());
        C.setPosition(Clamped(Start));
        C.setPosition(Clamped(End), QTextCursor::KeepAnchor);
        return C;
    }
    void Refresh() const {
        if (m_page == Page(Browser()) && m_read)
            return;
        Forget();
        m_parts = PartsOf(Browser()->document());
        m_page = Page(Browser());
        m_read = true;
    }
    void Forget() const {
        for (const QAccessible::Id Id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(Id);
        m_children.clear();
    }

    mutable std::vector<Part> m_parts;
    mutable QHash<int, QAccessible::Id> m_children;
    mutable int m_page = 0;
    mutable bool m_read = false;
};

// Runs Then after every Tab and Shift+Tab the text box has handled.
class TabWatcher : public QObject {
public:
    TabWatcher(QTextBrowser* Browser, std::function<void()> Then)
        : QObject(Browser), m_then(std::move(Then)) {}

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress) {
            const int Key = static_cast<QKeyEvent*>(Event)->key();
            if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab)
                QTimer::singleShot(0, this, m_then);
        }
        return QObject::eventFilter(Watched, Event);
    }

private:
    std::function<void()> m_then;
};

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    auto* Browser = qobject_cast<QTextBrowser*>(Object);
    return Browser && Browser->property(GuideKey).isValid() ? new GuideAccessibleIface(Browser)
                                                            : nullptr;
}

} // namespace

namespace GuideAccessible {

void Attach(QTextBrowser* Browser) {
    QAccessible::installFactory(Factory);
    Browser->setProperty(GuideKey, 0);
    // An interface Qt made for the text box before it was a guide would stay in its cache.
    QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Browser);
    if (Old && !dynamic_cast<GuideAccessibleIface*>(Old)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
        QAccessible::queryAccessibleInterface(Browser);
    }
    QObject::connect(Browser, &QTextBrowser::sourceChanged, Browser,
                     [Browser] { Browser->setProperty(GuideKey, Page(Browser) + 1); });
    // Tab moves from link to link, selecting the one reached: it is told as the focus, once.
    auto Tell = [Browser] {
        auto* Guide =
            dynamic_cast<GuideAccessibleIface*>(QAccessible::queryAccessibleInterface(Browser));
        const int Link = Guide && Browser->hasFocus() ? Guide->LinkAtCursor() : -1;
        const QVariant Told = Browser->property(ToldKey);
        Browser->setProperty(ToldKey, Link);
        if (Link < 0 || (Told.isValid() && Told.toInt() == Link))
            return;
        QAccessibleEvent Event(Guide->child(Link), QAccessible::Focus);
        QAccessible::updateAccessibility(&Event);
    };
    // The text box moves to a link by Tab without a signal: the key is watched instead.
    Browser->installEventFilter(new TabWatcher(Browser, Tell));
    QObject::connect(Browser, &QTextBrowser::cursorPositionChanged, Browser, Tell);
}

} // namespace GuideAccessible
