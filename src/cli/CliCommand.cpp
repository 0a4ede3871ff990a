// SPDX-License-Identifier: MIT
#include "cli/CliCommand.h"

#include "cli/CliArgs.h"
#include "cli/CliRunner.h"
#include "files/FileFormats.h"
#include "grading/ReferenceGrading.h"
#include "workbench/Workbench.h"

#include <QCoreApplication>

#include <cerrno>
#include <exception>

namespace Cli {

void SayLine(QIODevice& Device, const QString& Text) {
    Device.write((Text + QLatin1Char('\n')).toUtf8());
}

int LostErrno(const QIODevice& Out) {
    const auto* Stream = dynamic_cast<const StreamDevice*>(&Out);
    return Stream && Stream->ErrorNumber() ? Stream->ErrorNumber() : EIO;
}

void Creating(const std::function<void()>& Write) {
    try {
        Write();
    } catch (const FileError& E) {
        throw Failure{ExitCantCreate, E.Text()};
    }
}

int Command(QIODevice& Err, QString (*Usage)(), const std::function<int()>& Fn) {
    const auto Say = [&Err](const QString& Text) { SayLine(Err, Text); };
    try {
        return Fn();
    } catch (const UsageError& U) {
        Err.write((QStringLiteral("vendax-cli: ") + U.Text + QStringLiteral("\n\n")).toUtf8());
        Err.write(Usage().toUtf8());
        return ExitUsage;
    } catch (const OutputLost& L) {
        Say(OutputLostText(L.Errno));
        return ExitIoErr;
    } catch (const Failure& F) {
        Say(F.Text);
        return F.Code;
    } catch (const FileError& E) {
        // A file that holds more than the machine takes is bad data; one that cannot be
        // reached or read is a missing input.
        Say(E.Text());
        return E.Reason() == FileError::TooLarge ? ExitDataErr : ExitNoInput;
    } catch (const ReferenceGrading::InputsError& E) {
        // A wrong --inputs text is a wrong call; its text says all there is to say.
        Say(QStringLiteral("vendax-cli: ") + E.Text());
        return ExitUsage;
    } catch (const WorkbenchError& E) {
        // A case file or list the machine cannot take, or another error the window would
        // show in its error box.
        Say(E.Text());
        return ExitDataErr;
    } catch (const std::exception& E) {
        const QString Text = ErrorText(E);
        if (Text == OutOfMemoryText()) {
            Say(Text);
            return ExitOsErr;
        }
        Say(QCoreApplication::translate("Cli", "Vnútorná chyba programu: %1").arg(Text));
        return ExitSoftware;
    }
}

} // namespace Cli
