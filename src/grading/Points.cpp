// SPDX-License-Identifier: MIT
#include "grading/Points.h"

namespace Points {

bool Parse(const QString& Text, qint64* Hundredths) {
    qint64 Whole = 0;
    qint64 Fraction = 0;
    int Decimals = -1; // -1: no decimal separator yet
    int Digits = 0;
    for (const QChar C : Text) {
        if (C == QLatin1Char('.') || C == QLatin1Char(',')) {
            if (Decimals >= 0 || Digits == 0)
                return false;
            Decimals = 0;
            continue;
        }
        if (C < QLatin1Char('0') || C > QLatin1Char('9'))
            return false;
        const int D = C.unicode() - '0';
        if (Decimals < 0) {
            Whole = Whole * 10 + D;
            ++Digits;
            if (Whole * One > Most)
                return false;
        } else if (++Decimals > 2) {
            return false;
        } else {
            Fraction = Fraction * 10 + D;
        }
    }
    if (Digits == 0 || Decimals == 0)
        return false;
    if (Decimals == 1)
        Fraction *= 10;
    const qint64 Value = Whole * One + Fraction;
    if (Value > Most)
        return false;
    *Hundredths = Value;
    return true;
}

QString Text(qint64 Hundredths, QChar Decimal) {
    QString S = QString::number(Hundredths / One);
    const qint64 Rest = Hundredths % One;
    if (Rest != 0) {
        S += Decimal;
        S += QLatin1Char(static_cast<char>('0' + Rest / 10));
        if (Rest % 10 != 0)
            S += QLatin1Char(static_cast<char>('0' + Rest % 10));
    }
    return S;
}

qint64 Worth(const GradedTests::Case& C) {
    return C.Points >= 0 ? C.Points : One;
}

qint64 Total(const QList<GradedTests::Case>& Cases) {
    qint64 Sum = 0;
    for (const GradedTests::Case& C : Cases)
        Sum += Worth(C);
    return Sum;
}

qint64 Earned(const QList<GradedTests::Case>& Cases,
              const QList<GradedTests::CaseResult>& Results) {
    qint64 Sum = 0;
    for (qsizetype I = 0; I < Cases.size() && I < Results.size(); ++I)
        Sum += Results[I].Pass ? Worth(Cases[I]) : 0;
    return Sum;
}

qint64 Scaled(qint64 Earned, qint64 Total, qint64 MaxGrade) {
    if (Total <= 0)
        return 0;
    // In hundredths the grade is Earned * MaxGrade / Total; the product of two sums of at
    // most 100,000 cases of Most each does not fit 64 bits, so it is taken in 128.
    __extension__ using Wide = unsigned __int128;
    const Wide Product = static_cast<Wide>(Earned) * static_cast<Wide>(MaxGrade);
    const Wide Rounded = (2 * Product + static_cast<Wide>(Total)) / (2 * static_cast<Wide>(Total));
    return static_cast<qint64>(Rounded);
}

Score ScoreOf(const QList<GradedTests::Case>& Cases, const QList<GradedTests::CaseResult>& Results,
              const Scheme& How) {
    Score S;
    S.Earned = Earned(Cases, Results);
    S.Total = Total(Cases);
    S.MaxGrade = How.MaxGrade;
    if (How.MaxGrade)
        S.Grade = Scaled(S.Earned, S.Total, *How.MaxGrade);
    return S;
}

QString ScoreText(const Score& S, GradedTests::Reader For) {
    using GradedTests::Say;
    const QChar Comma = QLatin1Char(',');
    QString T = Say(For, "Points", QT_TRANSLATE_NOOP("Points", "Body: %1 z %2"))
                    .arg(Text(S.Earned, Comma), Text(S.Total, Comma));
    if (S.Grade)
        T += Say(For, "Points", QT_TRANSLATE_NOOP("Points", ", hodnotenie %1 z %2"))
                 .arg(Text(*S.Grade, Comma), Text(*S.MaxGrade, Comma));
    return T;
}

} // namespace Points
