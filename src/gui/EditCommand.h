// SPDX-License-Identifier: MIT
#pragma once

#include "workbench/Workbench.h"

#include <QUndoCommand>

// One edit of the program or of the typed tape, as the workbench's states before and after
// it. The edit has already been made when the command is pushed, so its first redo does
// nothing; later ones put the after state back.
class EditCommand : public QUndoCommand {
public:
    // Edits that may run together: keystrokes into one tape cell.
    enum { CellEditId = 1 };

    // Parts: the parts the edit changed (Workbench::EditPart). ReloadTable: the edit loaded
    // the list into the machine's table (a breakpoint), so taking it back does as well.
    EditCommand(Workbench& Bench, const QString& Text, Workbench::EditState Before,
                Workbench::EditState After, int Parts, bool ReloadTable = false,
                int MergeId = -1, qint64 MergeKey = 0);

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand* Other) override;

private:
    void Restore(const Workbench::EditState& S);

    Workbench& m_bench;
    Workbench::EditState m_before;
    Workbench::EditState m_after;
    int m_parts;
    bool m_reloadTable;
    int m_mergeId;
    qint64 m_mergeKey;
    bool m_done = true;
};
