// SPDX-License-Identifier: MIT
#include "gui/EditCommand.h"

#include <utility>

EditCommand::EditCommand(Workbench& Bench, const QString& Text, Workbench::EditState Before,
                         Workbench::EditState After, int Parts, bool ReloadTable, int MergeId,
                         qint64 MergeKey)
    : QUndoCommand(Text), m_bench(Bench), m_before(std::move(Before)), m_after(std::move(After)),
      m_parts(Parts), m_reloadTable(ReloadTable), m_mergeId(MergeId), m_mergeKey(MergeKey) {}

void EditCommand::undo() {
    Restore(m_before);
}

void EditCommand::redo() {
    if (m_done) {
        m_done = false;
        return;
    }
    Restore(m_after);
}

bool EditCommand::mergeWith(const QUndoCommand* Other) {
    const auto* O = static_cast<const EditCommand*>(Other);
    if (O->m_mergeKey != m_mergeKey)
        return false;
    m_after = O->m_after;
    m_parts = Workbench::EditDifference(m_before, m_after);
    // Typing a cell back to what it held leaves nothing to take back.
    if (m_parts == 0)
        setObsolete(true);
    return true;
}

void EditCommand::Restore(const Workbench::EditState& S) {
    m_bench.RestoreEdit(S, m_parts);
    if (m_reloadTable && m_bench.Machine()) {
        try {
            m_bench.ReloadIL();
        } catch (const WorkbenchError&) {
            // A list the table cannot hold was refused when it was made; the next run
            // command says so again.
        }
    }
}
