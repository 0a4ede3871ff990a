// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliGrade.h"

#include <QBuffer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

// The grade command called in the test's own process, as the grading tests all call it.
namespace {

struct Call {
    int Code = -1;
    QStringList Out;
    QString Err;
};

inline Call Grade(const QStringList& Args) {
    QBuffer Out, Err;
    Out.open(QIODevice::WriteOnly);
    Err.open(QIODevice::WriteOnly);
    Call C;
    C.Code = Cli::Grade(Args, Out, Err);
    C.Out = QString::fromUtf8(Out.data()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    C.Err = QString::fromUtf8(Err.data());
    return C;
}

inline void Write(const QString& Path, const QByteArray& Bytes) {
    QFile F(Path);
    QVERIFY2(F.open(QIODevice::WriteOnly), qPrintable(Path));
    F.write(Bytes);
}

} // namespace
