// SPDX-License-Identifier: MIT
#pragma once

#include "cli/CliRunner.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

// vendax-cli called in the test's own process, through the same door as the program.
namespace {

struct Call {
    int Code = -1;
    QByteArray OutBytes; // the standard output as written
    QStringList Out;     // its lines, without the empty ones
    QString Err;
};

// Args without the program's name, as the command line gives them.
inline Call Vendax(const QStringList& Args) {
    QBuffer Out, Err;
    Out.open(QIODevice::WriteOnly);
    Err.open(QIODevice::WriteOnly);
    Call C;
    C.Code = Cli::Main(Args, Out, Err);
    C.OutBytes = Out.data();
    C.Out = QString::fromUtf8(C.OutBytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    C.Err = QString::fromUtf8(Err.data());
    return C;
}

} // namespace
