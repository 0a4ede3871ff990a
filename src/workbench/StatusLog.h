// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QStringList>

// The status memo's content. Lines are only ever appended.
class StatusLog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void LogStatus(const QString& Text);
    // Appends the line of a status code; an unknown code appends nothing.
    void ShowStatus(int Code);
    static QString StatusText(int Code);

    const QStringList& Lines() const { return m_lines; }
    // The window's memo keeps every line. A front end that prints each line as it comes
    // and forgets it (the command line, over a suite of any length) turns keeping off;
    // Lines() then stays empty.
    void SetKeepLines(bool Keep) { m_keep = Keep; }

signals:
    void LineAppended(const QString& Line);

private:
    QStringList m_lines;
    bool m_keep = true;
};
