// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayList>
#include <QTimer>
#include <QWidget>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class ProgramTextEdit;
class Workbench;

// The non-modal window "Program ako text": the whole program as one text to edit, one
// instruction a line in the file's own form, coloured and numbered, with the checker's
// findings marked as the person types. "Použiť" puts the text in place of the list; until
// then the window says that the text has changes, and closing it asks. When the list
// changes behind it, an unchanged text follows it; a changed one is offered the new list.
class TfrmProgramText : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProgramText(Workbench& Bench, QWidget* Parent = nullptr);

    // Set by the main window: puts the lines in place of the list, as one edit that can be
    // undone.
    std::function<void(const QByteArrayList& Lines)> OnApply;

    ProgramTextEdit* Editor() const { return m_edit; }
    // Whether the text says something else than the list it was loaded from or last put
    // into.
    bool HasUnapplied() const;
    // "Použiť": false, with the line and the reason shown and the cursor on it, when the
    // text cannot become the list; the list is then left as it was.
    bool Apply();
    // The list's lines into the text; changes not yet applied go.
    void Reload();
    // How many times the checker has looked at the text, for a test that waits for it.
    int Checks() const { return m_checks; }

protected:
    void showEvent(QShowEvent* Event) override;
    void closeEvent(QCloseEvent* Event) override;
    // The main window closing takes the text with it: it asks first, as closing this one does.
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;

private:
    // Asks what becomes of changes not yet applied: false when the person would rather keep
    // the window open (or the text was refused).
    bool MayClose();
    void TextChanged();
    void ListChanged();
    void ShowState();
    void Check();
    // The window's caption, a star after it while the text has changes.
    static QString Title();

    Workbench& m_bench;
    ProgramTextEdit* m_edit;
    QFrame* m_barReload;
    QLabel* m_lblState;
    QPushButton* m_cmdApply;
    QTimer m_checkTimer;
    // The list's lines as the text last matched them: loaded, or applied.
    QByteArrayList m_shown;
    // Why the last "Použiť" was refused, until the text changes.
    QString m_refused;
    bool m_applying = false;
    int m_checks = 0;
};
