// SPDX-License-Identifier: MIT
#include "workbench/StatusLog.h"

// Turns run status codes into translated lines and hands each line to listeners through
// LineAppended. A kept line is stored before the signal goes out, so a slot that reads Lines()
// already finds it.
void StatusLog::LogStatus(const QString& Text) {
    if (m_keep)
        m_lines.append(Text);
    emit LineAppended(Text);
}

QString StatusLog::StatusText(int Code) {
    switch (Code) {
    case 0:
        return tr(">Turingov stroj naštartoval (automatický mód).");
    case 2:
        return tr(">Turingov stroj naštartoval v ladiacom móde (ručný).");
    case 3:
        return tr(">Turingov stroj naštartoval v ladiacom móde (časový).");
    case 4:
        return tr("Turingov stroj vyliezol z pásky doľava.");
    case -1:
        return tr("Turingov stroj sa zrejme nezastaví...");
    case 99:
        return tr("Pozastavené na bode zastavenia.");
    default:
        // The empty string means an unknown code, which ShowStatus tests for.
        return QString();
    }
}

void StatusLog::ShowStatus(int Code) {
    const QString Text = StatusText(Code);
    if (!Text.isEmpty())
        LogStatus(Text);
}
