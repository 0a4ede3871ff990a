#include "CliRunner.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication App(argc, argv);
    QFile Out;
    QFile Err;
    Out.open(stdout, QIODevice::WriteOnly);
    Err.open(stderr, QIODevice::WriteOnly | QIODevice::Unbuffered);
    const int Code = Cli::Main(QCoreApplication::arguments().mid(1), Out, Err);
    Out.flush();
    return Code;
}
