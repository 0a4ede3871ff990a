// SPDX-License-Identifier: MIT
#pragma once

#include <QRegularExpression>
#include <QString>

// The letters only Slovak writes among the program's texts: English output holds none of
// them outside the person's own data.
inline const QRegularExpression& SlovakLetter() {
    static const QRegularExpression Letter(QStringLiteral("[áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ]"));
    return Letter;
}

// Where the first of them stands in Text, or -1.
inline qsizetype FirstSlovakLetter(const QString& Text) {
    return Text.indexOf(SlovakLetter());
}
