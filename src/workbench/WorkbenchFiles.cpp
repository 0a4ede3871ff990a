// SPDX-License-Identifier: MIT
// The workbench's file, export and test-suite commands.
#include "analysis/PageDiagram.h"
#include "analysis/RunPicture.h"
#include "files/AppInfo.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "files/HtmlExport.h"
#include "workbench/Workbench.h"

#include <algorithm>

void Workbench::NewProgram() {
    // The Reset that New presses warns as the start state box last found it: an empty list
    // that is about to get its first line is no reason for a warning box, and neither is
    // the list just thrown away.
    m_holdFirstCheck = true;
    m_firstWarning = m_boxWarning;
    try {
        m_list.SetLines({});
        SetProgramFile(QString(), {});
        Reset();
    } catch (...) {
        m_holdFirstCheck = false;
        ListChanged();
        throw;
    }
    m_holdFirstCheck = false;
    ListChanged();
    AddInstruction();
}

bool Workbench::OpenInstructionFile(const QString& Path) {
    // Refused before any line is kept when it holds more than the machine takes.
    bool Mark = false;
    const QByteArrayList Lines = InstructionFile::Read(Path, &Mark);
    m_list.SetLines(Lines);
    SetProgramFile(Path, Lines);
    m_log.LogStatus(tr("Súbor %1 otvorený.").arg(ShownFileName(Path)));
    if (Mark)
        m_log.LogStatus(ByteOrderMarkText(Path));
    return Mark;
}

void Workbench::SaveInstructionFile(const QString& Path) {
    WriteFileAtomically(Path, InstructionFile::Serialize(m_list.Lines()));
    SetProgramFile(Path, m_list.Lines());
    m_log.LogStatus(tr("Súbor %1 uložený.").arg(ShownFileName(Path)));
}

void Workbench::OpenProgram() {
    const QString Path = m_port.OpenFileName(FileKind::Instructions);
    // A file that cannot be read ends the command here: the list stays, no Reset.
    if (!Path.isEmpty())
        OpenInstructionFile(Path);
    Reset();
}

void Workbench::SaveProgram() {
    const QString Path = m_port.SaveFileName(FileKind::Instructions);
    if (!Path.isEmpty())
        SaveInstructionFile(Path);
    Reset();
}

bool Workbench::LoadTapeFile(const QString& Path) {
    QByteArray Bytes;
    try {
        // The tape takes the file's first bytes only, however long the file is.
        Bytes = TapeFile::ReadHead(Path);
    } catch (const FileError&) {
        m_log.LogStatus(tr("Chyba: Súbor pásky nemožno otvoriť."));
        return false;
    }
    ApplyTapeFile(Bytes, Path);
    return true;
}

void Workbench::ApplyTapeFile(const QByteArray& Bytes, const QString& Path) {
    const TapeFile::Tape Tape = TapeFile::Parse(Bytes);
    for (int C = 0; C < static_cast<int>(BandLength); ++C) {
        m_grid.SetCell(C, 0, Tape.Cells[static_cast<std::size_t>(C)]);
        m_savedBand[static_cast<std::size_t>(C)] = Tape.Cells[static_cast<std::size_t>(C)];
    }
    m_log.LogStatus(tr("Súbor pásky otvorený."));
    if (Tape.ByteOrderMark)
        m_log.LogStatus(ByteOrderMarkText(Path.isEmpty() ? tr("pásky") : Path));
    if (Tape.RestIgnored)
        m_log.LogStatus(TapeFile::RestIgnoredText());
}

void Workbench::OpenTape() {
    const QString Path = m_port.OpenFileName(FileKind::Tape);
    if (Path.isEmpty())
        return;
    if (LoadTapeFile(Path))
        Reset();
}

bool Workbench::SaveTapeFile(const QString& Path) {
    TBand Row0;
    for (int C = 0; C < static_cast<int>(BandLength); ++C)
        Row0[static_cast<std::size_t>(C)] = m_grid.Cell(C, 0);
    try {
        WriteFileAtomically(Path, TapeFile::Serialize(Row0));
    } catch (const FileError&) {
        m_log.LogStatus(tr("Chyba: nemožno uložiť súbor pásky."));
        return false;
    }
    m_log.LogStatus(tr("Súbor pásky uložený."));
    return true;
}

void Workbench::SaveTape() {
    const QString Path = m_port.SaveFileName(FileKind::Tape);
    if (!Path.isEmpty())
        SaveTapeFile(Path);
}

QByteArray Workbench::HtmlPage(const ExportOptions& Options) const {
    GridView View;
    View.Rows = m_grid.RowCount();
    View.Columns = m_grid.ColumnCount();
    View.Cell = [this](int Col, int Row) -> const std::string& { return m_grid.Cell(Col, Row); };
    // The diagram's start arrow points where the start box does.
    QByteArray Diagram;
    if (Options.ExportDiagram)
        Diagram = HtmlExport::DiagramElement(m_list.Lines(), Cp1250::ToStd(m_first));
    // The picture of the trace the grid holds, pair by pair, as the window shows it.
    QByteArray Picture;
    // Nothing to draw before the grid holds a pair: the page stays as it was.
    const int Pairs = std::min(m_traceRow, m_grid.RowCount()) / 2;
    if (Options.ExportPicture && Pairs > 0) {
        RunPicture P;
        AddGridPairs(P, m_grid, 0, Pairs);
        Picture = P.PageElement(P.Title(QString()));
    }
    return HtmlExport::Document(m_list.Lines(), View, Options, AppInfo::ShownTitle(),
                                HtmlExport::LocalDateTimeText(), Diagram, Picture);
}

void Workbench::ExportHtml(const QString& Path, const ExportOptions& Options) {
    WriteFileAtomically(Path, HtmlPage(Options));
}

void Workbench::Export() {
    if (!m_port.ShowExportOptions(m_exportOptions))
        return;
    const QString Path = m_port.ExportFileName();
    if (Path.isEmpty())
        return;
    ExportHtml(Path, m_exportOptions);
    m_log.LogStatus(tr("Export do %1 bol úspešný. May 2 ptz B w/ye...").arg(ShownFileName(Path)));
    m_port.InfoBeep();
    if (m_exportOptions.ShowInBrowser && !m_port.OpenDocument(Path))
        m_log.LogStatus(tr("Chyba: Nemožno spustiť prehliadač. Súbor si musíte prezrieť ručne."));
}

void Workbench::OpenTestSuite() {
    if (m_port.ShowTestSuite(m_suiteOptions))
        RunTestSuite(m_suiteOptions);
}

void Workbench::RunTestSuite(const TestSuiteOptions& Options) {
    m_log.LogStatus(Hyphens61());
    m_log.LogStatus(tr("Spúštam testovaciu sadu. Get psyched..."));
    m_log.LogStatus(Hyphens61());
    // One line at a time: a suite of millions of inputs needs the memory of one.
    SuiteFile::Reader Inputs(Options.FileName);
    if (Inputs.ByteOrderMark())
        m_log.LogStatus(ByteOrderMarkText(Options.FileName));
    int N = 0;
    QByteArray Line;
    while (!StopSuite && Inputs.Next(Line)) {
        ++N;
        const QString Input = Cp1250::ToUnicode(Line);
        emit SuiteInputStarted(N, Input);
        Reset();
        try {
            InsertUnits(Input);
        } catch (const EConvertError&) {
            m_log.LogStatus(tr("Chyba: Nesprávny formát vstupu. Pokračuje sa ďalším "
                               "vstupom."));
            emit SuiteInputDone(N, Input, false);
            continue;
        }
        if (Options.ConfirmEachInput &&
            !m_port.QuestionBox(tr("Ďalší vstup?"),
                                tr("Želáte si spustiť Turingov stroj na nasledovnom "
                                   "vstupe?\n%1")
                                    .arg(Input))) {
            if (m_port.QuestionBox(tr("Ukončiť testovanie?"),
                                   tr("Želáte si spustiť ukončiť testovaciu sadu?\n%1").arg(Input)))
                return;
            emit SuiteInputDone(N, Input, false);
            continue;
        }
        m_log.LogStatus(tr("----- Spúšťam testovaciu sadu: vstup č. %1").arg(N));
        m_log.LogStatus(tr("Vstup: %1").arg(Input));
        Go();
        if (Options.DumpBand) {
            m_log.LogStatus(tr("Stav pásky po poslednom kroku:"));
            m_log.LogStatus(BandText());
        }
        emit SuiteInputDone(N, Input, true);
    }
}
