// SPDX-License-Identifier: MIT
#include "gui/FormHelp.h"

#include "files/Language.h"
#include "gui/GuideAccessible.h"
#include "gui/SideWindow.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

TfrmHelp::TfrmHelp(QWidget* Parent) : QWidget(Parent, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(tr("Pomocník"));
    setAccessibleName(windowTitle());
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("txtHelp"));
    m_browser->setAccessibleName(tr("Pomocník k programu Vendax"));
    // Links within the guide stay here; a web address goes to the browser.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(true);
    GuideAccessible::Attach(m_browser);
    Layout->addWidget(m_browser);
    m_browser->setSource(GuideUrl());
    // Wide enough for the pictures of the main window, which are taken at their size.
    resize(780, 600);
}

QUrl TfrmHelp::GuideUrl() {
    // The English guide shows the Slovak one's pictures, one folder up.
    return QUrl(Language::Current() == Language::Lang::English
                    ? QStringLiteral("qrc:/help/en/index.html")
                    : QStringLiteral("qrc:/help/index.html"));
}

void TfrmHelp::Open() {
    ShowBeside(this, parentWidget() ? parentWidget()->window() : nullptr);
    m_browser->setFocus();
}

void TfrmHelp::keyPressEvent(QKeyEvent* Event) {
    if (Event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(Event);
}
