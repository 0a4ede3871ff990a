// SPDX-License-Identifier: MIT
#pragma once

#include "grading/GradedTests.h"

#include <QList>
#include <QString>

#include <optional>

// Points: what each case is worth and what a program earned. Points are counted in
// hundredths, so that a class's sums and the grade scaled from them are exact: 0.5 + 0.25
// is 0.75, never 0.7499999.
namespace Points {

// A case is worth this much unless it says otherwise (one point).
constexpr qint64 One = 100;
// The most a case, a point per input or a maximum grade may be: far beyond any course,
// and small enough that the scaled grade is computed without overflow.
constexpr qint64 Most = 1000000 * One;

// "2", "0.5", "0,5", "12.25": a number of 0 or more with at most two decimals, read with
// a decimal point or a decimal comma. False for anything else (a sign, a third decimal,
// an exponent, blanks).
bool Parse(const QString& Text, qint64* Hundredths);

// "7.5", "10", "6.67": as few decimals as the number needs, with Decimal between.
QString Text(qint64 Hundredths, QChar Decimal = QLatin1Char('.'));

// What the teacher asked for: points were written into the case file, given per input,
// or a maximum grade was set. Without any of them no output shows points, so that every
// report stays as it was.
struct Scheme {
    bool Asked = false;
    std::optional<qint64> MaxGrade; // hundredths
};

// A case's worth: its own points= term, or one point.
qint64 Worth(const GradedTests::Case& C);
// The worth of every case together.
qint64 Total(const QList<GradedTests::Case>& Cases);
// The worth of the cases passed (Results in the cases' order).
qint64 Earned(const QList<GradedTests::Case>& Cases, const QList<GradedTests::CaseResult>& Results);

// Earned out of Total scaled to MaxGrade, rounded to two decimals, a half up:
// 2 of 3 points to a maximum of 10 is 6.67, 1 of 8 to 1 is 0.13. A total of 0 scales to 0.
qint64 Scaled(qint64 Earned, qint64 Total, qint64 MaxGrade);

// One program's points, as every report shows them.
struct Score {
    qint64 Earned = 0;
    qint64 Total = 0;
    std::optional<qint64> Grade; // scaled to the maximum grade, when one was set
    std::optional<qint64> MaxGrade;
    // The number that goes into the learning system: the grade when scaled, else the points.
    qint64 Mark() const { return Grade ? *Grade : Earned; }
};
Score ScoreOf(const QList<GradedTests::Case>& Cases, const QList<GradedTests::CaseResult>& Results,
              const Scheme& How);

// "Body: 7,5 z 10" and, scaled, ", hodnotenie 15 z 20": for the text and the page.
QString ScoreText(const Score& S, GradedTests::Reader For = GradedTests::Reader::Person);

} // namespace Points
