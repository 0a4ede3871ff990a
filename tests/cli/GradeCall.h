// SPDX-License-Identifier: MIT
#pragma once

#include "cli/MainCall.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

// The grade command called in the test's own process, as the grading tests all call it.
namespace {

inline Call Grade(const QStringList& Args) {
    return Vendax(QStringList{QStringLiteral("grade")} + Args);
}

inline void Write(const QString& Path, const QByteArray& Bytes) {
    QFile F(Path);
    QVERIFY2(F.open(QIODevice::WriteOnly), qPrintable(Path));
    F.write(Bytes);
}

} // namespace
