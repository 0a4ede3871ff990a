// SPDX-License-Identifier: MIT
#include "cli/CliDiagram.h"

#include "analysis/StateDiagram.h"
#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "cli/CliRunner.h"
#include "cli/OutputPath.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"

#include <QCoreApplication>

#include <optional>

namespace Cli {

namespace {

struct Request {
    QString Program;
    QString Output;
    QString Start = QStringLiteral("0"); // the window's start box after start-up
    enum Format { Svg, Png, Dot } Kind = Svg;
};

Request Parse(const QStringList& Args) {
    Request R;
    const Arguments A =
        ReadArguments(Args, QStringLiteral("diagram"), {{"--output", true}, {"--start", true}});
    ExpectFiles(A.Files, {QCoreApplication::translate("Cli", "chýba súbor inštrukcií")});
    const std::optional<QString> Output = A.Value("--output");
    if (!Output || Output->isEmpty())
        throw UsageError{QCoreApplication::translate("Cli", "diagram potrebuje --output SÚBOR")};
    R.Program = A.Files[0];
    R.Output = *Output;
    R.Start = A.Value("--start").value_or(R.Start);
    const QString Lower = R.Output.toLower();
    if (Lower.endsWith(QLatin1String(".svg")))
        R.Kind = Request::Svg;
    else if (Lower.endsWith(QLatin1String(".png")))
        R.Kind = Request::Png;
    else if (Lower.endsWith(QLatin1String(".dot")))
        R.Kind = Request::Dot;
    else
        throw UsageError{QCoreApplication::translate(
                             "Cli", "diagram zapisuje súbory .svg, .png alebo .dot, nie „%1“")
                             .arg(ShownFileName(R.Output))};
    RefuseOutputsOverInputs({R.Program},
                            {{QStringLiteral("--output"), R.Output, OutputKind::Diagram}});
    return R;
}

} // namespace

bool NeedsGui(const QStringList& Args) {
    if (Args.isEmpty() || Args.first() != QLatin1String("diagram"))
        return false;
    // Only a PNG is drawn; an SVG or DOT file is text, and Qt's start-up messages about a
    // desktop session would only be noise for them.
    for (const QString& A : Args)
        if (A.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return true;
    return false;
}

std::unique_ptr<QCoreApplication> MakeApplication(int& Argc, char** Argv, const QStringList& Args) {
    if (NeedsGui(Args)) {
        if (const DiagramDrawing* Drawing = DiagramLibrary::Get()) {
            // Qt's warnings about the desktop session (no XDG_RUNTIME_DIR under cron or
            // ssh) mean nothing for a picture written to a file; the command says its own
            // errors.
            static const QtMessageHandler Previous = qInstallMessageHandler(nullptr);
            qInstallMessageHandler(
                [](QtMsgType Type, const QMessageLogContext& Context, const QString& Text) {
                    if (Type == QtCriticalMsg || Type == QtFatalMsg)
                        Previous(Type, Context, Text);
                });
            qputenv("QT_QPA_PLATFORM", "offscreen");
            return std::unique_ptr<QCoreApplication>(Drawing->MakeApplication(Argc, Argv));
        }
        // Without the library the command reports it once it runs.
    }
    return std::make_unique<QCoreApplication>(Argc, Argv);
}

int Diagram(const QStringList& Args, QIODevice&, QIODevice& Err) {
    const Request R = Parse(Args);
    bool Mark = false;
    const QByteArrayList Lines = InstructionFile::Read(R.Program, &Mark);
    if (Mark)
        SayLine(Err, ByteOrderMarkText(R.Program));
    // The start state as the window's box would hold it, in the program's code page.
    StateDiagram D = StateDiagram::FromLines(Lines, Cp1250::ToStd(R.Start));
    QByteArray Bytes;
    if (R.Kind == Request::Dot) {
        Bytes = D.Dot();
    } else {
        QString Why;
        const DiagramDrawing* Drawing = DiagramLibrary::Get(&Why);
        if (!Drawing)
            throw Failure{
                ExitSoftware,
                QCoreApplication::translate("Cli", "Diagram nemožno nakresliť: %1.").arg(Why)};
        D.Layout();
        if (R.Kind == Request::Svg) {
            Bytes = D.Svg();
        } else {
            Bytes = Drawing->Png(D, DiagramMarks(), &Why);
            if (Bytes.isEmpty())
                throw Failure{ExitSoftware, Why};
        }
    }
    Creating([&] { WriteFileAtomically(R.Output, Bytes); });
    return ExitHalt;
}

} // namespace Cli
