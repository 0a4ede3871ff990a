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
inline const QString Hyphens = QString(61, QLatin1Char('-'));
inline const QString SuiteStart = QStringLiteral("Spúštam testovaciu sadu. Get psyched...");

} // namespace StatusLines
