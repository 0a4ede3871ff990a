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

signals:
    void LineAppended(const QString& Line);

private:
    QStringList m_lines;
};
