// SPDX-License-Identifier: MIT
#include "analysis/ProgramChecker.h"

#include "files/Cp1250.h"
#include "kernel/TuringMachine.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// The findings, under one name for their translation.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(ProgramChecker)
};

// Set while a check writes its findings for a file: those are Slovak whatever the
// language, like the rest of the files the program writes. Per thread, as jobs grading a
// class check programs side by side.
thread_local bool ForFile = false;

QString Said(const char* Source) {
    return ForFile ? QString::fromUtf8(Source)
                   : QCoreApplication::translate("ProgramChecker", Source);
}

// A state or symbol as the student typed it; the empty one has to be named, or the
// sentence would have a hole in it.
QString Name(const std::string& Text) {
    if (Text.empty())
        return Said(QT_TRANSLATE_NOOP("ProgramChecker", "(prázdny)"));
    // A blank at either end would vanish into the sentence's own spaces.
    if (Text.front() == ' ' || Text.back() == ' ')
        return Said(QT_TRANSLATE_NOOP("ProgramChecker", "„%1“")).arg(Cp1250::ToUnicode(Text));
    return Cp1250::ToUnicode(Text);
}

struct LineInfo {
    TInstruction Instr;
    int Pieces = 0;         // pieces the instruction part splits into
    bool ExtraText = false; // a non-empty piece after the fifth
    bool BlankStart = false;
    bool OnlyComment = false; // nothing before its ";"
    bool Shadowed = false;
};

LineInfo Inspect(const QByteArray& Line) {
    LineInfo Info;
    std::string Text = Line.toStdString();
    Info.Instr = TTuringMachine::ParseInstruction(Text);
    if (!Text.empty() && Text[0] == '*')
        Text.erase(0, 1);
    std::string Comment;
    ExtractComment(Text, CommentSeparator, Comment);
    const TStringArray Pieces = SplitText(Text, FieldSeparator);
    Info.Pieces = static_cast<int>(Pieces.size());
    // The printed form ends its fields with " ;", and a trailing blank is as harmless:
    // only text that the parser throws away counts as a sixth field.
    Info.ExtraText = std::any_of(Pieces.begin() + std::min<std::size_t>(5, Pieces.size()),
                                 Pieces.end(), [](const std::string& P) { return !P.empty(); });
    Info.BlankStart = !Text.empty() && Text[0] == FieldSeparator;
    Info.OnlyComment = Text.empty() && Line.contains(CommentSeparator);
    return Info;
}

} // namespace

QString CheckFinding::KindName(Kind What) {
    switch (What) {
    case Kind::NoStart:
        return QStringLiteral("no-start");
    case Kind::Fields:
        return QStringLiteral("fields");
    case Kind::BlankState:
        return QStringLiteral("blank-state");
    case Kind::Direction:
        return QStringLiteral("direction");
    case Kind::Shadowed:
        return QStringLiteral("shadowed");
    case Kind::Unreachable:
        return QStringLiteral("unreachable");
    case Kind::Halts:
        return QStringLiteral("halts");
    }
    return QString();
}

bool HasWarnings(const QVector<CheckFinding>& Findings) {
    return std::any_of(Findings.begin(), Findings.end(),
                       [](const CheckFinding& F) { return F.IsWarning(); });
}

QStringList CheckMemoLines(const QVector<CheckFinding>& Findings) {
    const QString Prefix = Tr::tr("Kontrola: %1");
    QStringList Lines;
    if (!HasWarnings(Findings))
        Lines << Prefix.arg(Tr::tr("program je v poriadku."));
    for (const CheckFinding& F : Findings)
        Lines << Prefix.arg(F.Text);
    return Lines;
}

int CheckMemoLineNumber(const QString& MemoLine) {
    // What every finding about a line begins with, in the language the memo speaks.
    QString Prefix = Tr::tr("Kontrola: %1").arg(Tr::tr("Riadok %1"));
    Prefix.truncate(Prefix.lastIndexOf(QLatin1String("%1")));
    if (Prefix.isEmpty() || !MemoLine.startsWith(Prefix))
        return 0;
    qsizetype End = Prefix.size();
    while (End < MemoLine.size() && MemoLine[End].isDigit())
        ++End;
    bool Ok = false;
    const int N = MemoLine.mid(Prefix.size(), End - Prefix.size()).toInt(&Ok);
    return Ok && N >= 1 ? N : 0;
}

QVector<CheckFinding> CheckProgram(const QByteArrayList& Lines, const std::string& StartState,
                                   bool ForAFile) {
    const bool Before = ForFile;
    ForFile = ForAFile;
    struct Restore {
        bool Value;
        ~Restore() { ForFile = Value; }
    } const Restored{Before};
    std::vector<LineInfo> Infos;
    Infos.reserve(static_cast<std::size_t>(Lines.size()));
    for (const QByteArray& Line : Lines)
        Infos.push_back(Inspect(Line));

    // Lines that can run at all: a state to start from, and the first for their pair.
    // A line with an empty state only ever halts the machine that reaches it.
    std::set<std::string> StatesWithLines;
    std::map<std::pair<std::string, std::string>, int> FirstForPair;
    std::vector<int> ShadowedBy(Infos.size(), -1);
    for (std::size_t I = 0; I < Infos.size(); ++I) {
        const TInstruction& In = Infos[I].Instr;
        if (In.StateId.empty())
            continue;
        StatesWithLines.insert(In.StateId);
        const auto Found =
            FirstForPair.emplace(std::make_pair(In.StateId, In.ReadSymbol), static_cast<int>(I));
        if (!Found.second) {
            Infos[I].Shadowed = true;
            ShadowedBy[I] = Found.first->second;
        }
    }
    // The machine's own rule for where it starts: any line whose state is the start state,
    // the empty one included (a line that begins with a blank, or an empty line). A run
    // that starts in the empty state makes its first step by the first such line for the
    // symbol under the head; coming back to the empty state later halts it.
    std::map<std::string, int> FirstEmptyFor; // symbol -> line, for the empty state
    for (std::size_t I = 0; I < Infos.size(); ++I)
        if (Infos[I].Instr.StateId.empty())
            FirstEmptyFor.emplace(Infos[I].Instr.ReadSymbol, static_cast<int>(I));
    const bool StartsEmpty = StartState.empty();
    const bool HasStart =
        StartsEmpty ? !FirstEmptyFor.empty() : StatesWithLines.count(StartState) > 0;
    // Whether line I is the one a run that starts in the empty state may begin with.
    const auto FirstStep = [&](std::size_t I) {
        const TInstruction& In = Infos[I].Instr;
        return StartsEmpty && In.StateId.empty() &&
               FirstEmptyFor.at(In.ReadSymbol) == static_cast<int>(I);
    };

    // States the machine can get into: the start state and whatever a runnable line of a
    // state it can get into leads to. Symbols are not followed, so this errs on the side
    // of "reachable".
    std::set<std::string> Reached;
    std::vector<std::string> Halting; // in the order they are first met
    if (HasStart) {
        std::vector<std::string> Work{StartState};
        Reached.insert(StartState);
        while (!Work.empty()) {
            const std::string State = Work.back();
            Work.pop_back();
            for (std::size_t I = 0; I < Infos.size(); ++I) {
                const LineInfo& Info = Infos[I];
                if (Info.Shadowed || Info.Instr.StateId != State ||
                    (State.empty() && !FirstStep(I)))
                    continue;
                const std::string& Next = Info.Instr.NextStateId;
                if (Reached.insert(Next).second)
                    Work.push_back(Next);
            }
        }
        // Listed in line order, so the sentence follows the program.
        std::set<std::string> Listed;
        for (std::size_t I = 0; I < Infos.size(); ++I) {
            const LineInfo& Info = Infos[I];
            const std::string& Next = Info.Instr.NextStateId;
            if (Info.Shadowed || (Info.Instr.StateId.empty() && !FirstStep(I)) ||
                !Reached.count(Info.Instr.StateId))
                continue;
            if (!StatesWithLines.count(Next) && Listed.insert(Next).second)
                Halting.push_back(Next);
        }
    }

    QVector<CheckFinding> Findings;
    using K = CheckFinding::Kind;
    if (!HasStart)
        Findings.push_back(
            {0, K::NoStart,
             Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                    "Počiatočný stav %1 nemá žiadny riadok: stroj nemá "
                                    "čím začať."))
                 .arg(Name(StartState))});

    for (std::size_t I = 0; I < Infos.size(); ++I) {
        const LineInfo& Info = Infos[I];
        const TInstruction& In = Info.Instr;
        const int N = static_cast<int>(I) + 1;
        if (Info.BlankStart && FirstStep(I)) {
            Findings.push_back(
                {N, K::BlankState,
                 Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                        "Riadok %1 začína medzerou, takže jeho stav je "
                                        "prázdny: vykoná sa len ako prvý krok behu z "
                                        "prázdneho stavu; stroj, ktorý do prázdneho "
                                        "stavu príde neskôr, sa zastaví."))
                     .arg(N)});
            continue;
        }
        if (Info.BlankStart) {
            // Everything else about such a line is moot: it never runs.
            Findings.push_back(
                {N, K::BlankState,
                 Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                        "Riadok %1 začína medzerou, takže jeho stav je "
                                        "prázdny: stroj, ktorý naň príde, sa zastaví, a "
                                        "riadok sa nikdy nevykoná."))
                     .arg(N)});
            continue;
        }
        if (Info.OnlyComment)
            Findings.push_back(
                {N, K::Fields,
                 Said(QT_TRANSLATE_NOOP("ProgramChecker", "Riadok %1 obsahuje len komentár."))
                     .arg(N)});
        else if (Info.Pieces == 1 && In.StateId.empty())
            Findings.push_back(
                {N, K::Fields,
                 Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                        "Riadok %1 je prázdny: chýba mu všetkých päť "
                                        "polí (stav, čítaný symbol, zapisovaný symbol, "
                                        "nový stav, smer)."))
                     .arg(N)});
        else if (Info.Pieces < 5)
            Findings.push_back(
                {N, K::Fields,
                 Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                        "Riadok %1 má len %2 z piatich polí (stav, čítaný symbol, "
                                        "zapisovaný symbol, nový stav, smer); chýbajúce polia sú "
                                        "prázdne."))
                     .arg(N)
                     .arg(Info.Pieces)});
        else if (Info.ExtraText)
            Findings.push_back(
                {N, K::Fields,
                 Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                        "Riadok %1 má viac ako päť polí: všetko za "
                                        "smerom stroj ignoruje. Poznámka patrí za „;“."))
                     .arg(N)});
        if (Info.Pieces >= 5 && In.Direction != "L" && In.Direction != "R" && In.Direction != "N")
            Findings.push_back(
                {N, K::Direction,
                 (In.Direction.empty()
                      ? Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                               "Riadok %1 nemá smer: hlava ostane stáť."))
                            .arg(N)
                      : Said(QT_TRANSLATE_NOOP(
                                 "ProgramChecker",
                                 "Riadok %1 má smer „%2“, ktorý nie je L, R ani N: hlava "
                                 "ostane stáť."))
                            .arg(N)
                            .arg(Cp1250::ToUnicode(In.Direction)))});
        if (Info.Shadowed)
            Findings.push_back({N, K::Shadowed,
                                Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                                       "Riadok %1 sa nikdy nevykoná: riadok %2 má "
                                                       "rovnaký stav %3 a symbol %4."))
                                    .arg(N)
                                    .arg(ShadowedBy[I] + 1)
                                    .arg(Name(In.StateId), Name(In.ReadSymbol))});
        else if (HasStart && !In.StateId.empty() && !Reached.count(In.StateId))
            Findings.push_back(
                {N, K::Unreachable,
                 Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                        "Riadok %1 sa nikdy nevykoná: do stavu %2 sa z "
                                        "počiatočného stavu %3 nedá dostať."))
                     .arg(N)
                     .arg(Name(In.StateId), Name(StartState))});
    }

    if (!Halting.empty()) {
        QStringList Names;
        for (const std::string& State : Halting)
            Names << Name(State);
        Findings.push_back(
            {0, K::Halts,
             Halting.size() == 1
                 ? Said(
                       QT_TRANSLATE_NOOP("ProgramChecker",
                                         "Stroj sa zastaví, keď príde do stavu %1: ten nemá žiadny "
                                         "riadok."))
                       .arg(Names.front())
                 : Said(QT_TRANSLATE_NOOP("ProgramChecker",
                                          "Stroj sa zastaví, keď príde do niektorého zo stavov %1: "
                                          "tie nemajú žiadny riadok."))
                       .arg(Names.join(QStringLiteral(", ")))});
    }
    return Findings;
}
