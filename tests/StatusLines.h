// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// The status memo's lines that several tests wait for, spelt once.
namespace StatusLines {

inline const QString StartGo = QStringLiteral(">Turingov stroj naštartoval (automatický mód).");
inline const QString StartManual =
    QStringLiteral(">Turingov stroj naštartoval v ladiacom móde (ručný).");
inline const QString StartTimed =
    QStringLiteral(">Turingov stroj naštartoval v ladiacom móde (časový).");
inline const QString NoHalt = QStringLiteral("Turingov stroj sa zrejme nezastaví...");
// Follows NoHalt when the run came back to a configuration: the one after step At is the
// one after step Before.
inline QString Proof(qint64 At, qint64 Before) {
    return QStringLiteral("Dôkaz: konfigurácia po kroku %1 sa zhoduje s konfiguráciou po kroku "
                          "%2; stroj sa nikdy nezastaví.")
        .arg(At)
        .arg(Before);
}
// The list a new window holds, "0 0 0 0 N", stands still: after its first step it is where
// it started.
inline const QString ProofStandsStill = Proof(1, 0);
inline const QString Hyphens = QString(61, QLatin1Char('-'));
inline const QString SuiteStart = QStringLiteral("Spúštam testovaciu sadu. Get psyched...");

} // namespace StatusLines
