// SPDX-License-Identifier: MIT
#include "grading/FeedbackPages.h"

#include "analysis/RunPicture.h"
#include "files/Cp1250.h"
#include "files/FileFormats.h"
#include "files/Language.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <exception>

namespace FeedbackPages {

namespace {

// Escaped for HTML, and a control character shown as its picture (␀, ␉...): a program or
// a name may hold one, and the page must show it rather than drop it or break on it.
QString Esc(const QString& Text) {
    QString Out;
    Out.reserve(Text.size());
    for (const QChar C : Text) {
        const char16_t U = C.unicode();
        if (U < 0x20 && U != '\t')
            Out += QChar(0x2400 + U);
        else if (U == 0x7F)
            Out += QChar(0x2421);
        else if (C == QLatin1Char('<'))
            Out += QStringLiteral("&lt;");
        else if (C == QLatin1Char('>'))
            Out += QStringLiteral("&gt;");
        else if (C == QLatin1Char('&'))
            Out += QStringLiteral("&amp;");
        else if (C == QLatin1Char('"'))
            Out += QStringLiteral("&quot;");
        else
            Out += C;
    }
    return Out;
}

// Points as the page writes them, with a decimal comma: "14", "7,5", "6,67".
QString PointsText(qint64 Hundredths) {
    return Points::Text(Hundredths, QLatin1Char(','));
}

const char* const Style = R"(
body{font-family:sans-serif;margin:1.5em;color:#222;max-width:80em}
h1{font-size:1.4em}
h2{font-size:1.15em;margin-top:1.6em}
dl{display:grid;grid-template-columns:max-content auto;gap:.2em 1em}
dt{font-weight:bold}
dd{margin:0}
.missing,.error{background:#ffc7ce;color:#9c0006;padding:.4em .6em;display:inline-block}
table{border-collapse:collapse;margin-top:.5em}
th,td{border:1px solid #bbb;padding:2px 6px;text-align:left;vertical-align:top}
tr.pass td.verdict{background:#c6efce;color:#006100}
tr.fail td.verdict{background:#ffc7ce;color:#9c0006}
code,pre,td.tape{font-family:monospace}
td.tape,td.tape code{word-break:break-all}
pre{background:#f4f4f4;padding:.6em;overflow-x:auto}
.runs{display:flex;flex-wrap:wrap;gap:1.5em;align-items:flex-start;margin-top:1em}
.runs figure{flex:1 1 22em;min-width:0;margin:0}
.runs figcaption{font-weight:bold;margin-bottom:.3em}
.runs svg{max-width:100%;height:auto}
footer{margin-top:2em;font-size:.85em;color:#666}
)";

// The teacher's files by their own names: where they lie on the teacher's disk is no
// business of the page. A generator's text has no folder and stays whole.
QString OwnName(const QString& Path) {
    return ShownFileName(Path.mid(Path.lastIndexOf(QLatin1Char('/')) + 1));
}

// A run drawn as `run --picture` draws it: the picture's SVG without its XML declaration,
// which has no place inside a page.
QString PictureElement(const RunPicture& Picture, const QString& Name) {
    const QByteArray Svg = Picture.Svg(Picture.Title(Name));
    return QString::fromUtf8(Svg.mid(std::max<qsizetype>(0, Svg.indexOf("<svg"))));
}

struct Drawn {
    GradedTests::CaseResult Result;
    RunPicture Picture;
};

Drawn Draw(const QByteArrayList& Program, const GradedTests::Case& C,
           const GradedTests::Settings& How) {
    Drawn D;
    D.Result = GradedTests::GradeDrawn(Program, C, How, D.Picture);
    return D;
}

// The page's words, looked up once for the page rather than once for each of its cases.
struct Words {
    QString NotRun = QCoreApplication::translate("FeedbackPages", "Stroj sa nespustil: %1");
    QString EmptyTape = QCoreApplication::translate("FeedbackPages", "(prázdna)");
    QString NotRunShort = QCoreApplication::translate("FeedbackPages", "nespustené");
    QString Run = QCoreApplication::translate("FeedbackPages",
                                              "%1, krokov: %2, stav: %3, hlava: %4, jednotiek: %5");
    QString Ok = QCoreApplication::translate("FeedbackPages", "ok");
    QString Failed = QCoreApplication::translate("FeedbackPages", "chyba");
    QString Model = QCoreApplication::translate("FeedbackPages", "Vzorové riešenie");
    QString Program = QCoreApplication::translate("FeedbackPages", "Program");
    QString Result = QCoreApplication::translate("FeedbackPages", "Výsledok");
    QString FinalTape = QCoreApplication::translate("FeedbackPages", "Páska na konci");
    QString Input = QCoreApplication::translate("FeedbackPages", "Vstup");
};

QString Figure(const Words& W, const QString& Caption, const Drawn& D, const QString& Name) {
    QString H = QStringLiteral("<figure><figcaption>%1</figcaption>").arg(Esc(Caption));
    if (D.Picture.Empty())
        H += QStringLiteral("<p>%1</p>").arg(Esc(W.NotRun.arg(D.Result.Message)));
    else
        H += PictureElement(D.Picture, Name);
    return H + QStringLiteral("</figure>");
}

// The final tape from cell 0, its trailing "0" cells left out.
QString Tape(const Words& W, const GradedTests::CaseResult& R) {
    if (!R.Ran)
        return QStringLiteral("–");
    return R.Tape.isEmpty() ? Esc(W.EmptyTape) : QStringLiteral("<code>%1</code>").arg(Esc(R.Tape));
}

QString RunText(const Words& W, const GradedTests::CaseResult& R) {
    if (!R.Ran)
        return W.NotRunShort;
    return W.Run.arg(GradedTests::OutcomeName(R.Outcome), QString::number(R.Steps), R.State,
                     QString::number(R.Head), QString::number(R.Units));
}

QString InputText(const GradedTests::CaseResult& R, const QString& Word) {
    return ReferenceGrading::InputShown(R.Input, Word);
}

// Against a model: the smallest input on which the program answers otherwise, both
// answers and final tapes, and both runs side by side.
QString Smallest(const Words& W, const Task& T, const Submission& S, int Index) {
    const ReferenceGrading::Plan& P = *T.Plan;
    const GradedTests::Case& C = P.Cases[Index];
    const GradedTests::CaseResult& Model = P.Model[Index];
    const GradedTests::CaseResult& Own = S.Results[Index];
    QString H =
        QStringLiteral("<h2>%1</h2>\n<p id=\"smallest\">%2</p>\n")
            .arg(Esc(QCoreApplication::translate(
                     "FeedbackPages", "Najmenší vstup, na ktorom sa program líši od vzoru")),
                 Esc(QCoreApplication::translate("FeedbackPages", "Vstup %1")
                         .arg(ReferenceGrading::InputShown(C.Input, C.Word))));
    H += QStringLiteral("<table id=\"tapes\"><thead><tr><th></th><th>%1</th><th>%2</th></tr>"
                        "</thead><tbody>\n")
             .arg(Esc(W.Result), Esc(W.FinalTape));
    H += QStringLiteral("<tr><th>%1</th><td>%2</td><td class=\"tape\">%3</td></tr>\n")
             .arg(Esc(W.Model), Esc(ReferenceGrading::ResultShown(Model, P.What)), Tape(W, Model));
    H += QStringLiteral("<tr><th>%1</th><td>%2</td><td class=\"tape\">%3</td></tr>\n")
             .arg(Esc(W.Program), Esc(ReferenceGrading::ResultShown(Own, P.What)), Tape(W, Own));
    H += QStringLiteral("</tbody></table>\n<div class=\"runs\">");
    H += Figure(W, W.Model, Draw(T.Model, C, T.How), OwnName(T.ModelName));
    H += Figure(W, W.Program, Draw(S.Program, C, T.How), S.ProgramName);
    return H + QStringLiteral("</div>\n");
}

// By a case file: the run of the first case that failed.
QString FirstFailed(const Words& W, const Task& T, const Submission& S, int Index) {
    const GradedTests::CaseResult& R = S.Results[Index];
    GradedTests::Case C;
    C.Line = R.Line;
    C.Input = R.Input;
    C.Limit = R.Limit;
    QString H =
        QStringLiteral("<h2>%1</h2>\n<p>%2</p>\n<div class=\"runs\">")
            .arg(Esc(QCoreApplication::translate("FeedbackPages", "Prvý prípad, ktorý neprešiel")),
                 Esc(QCoreApplication::translate("FeedbackPages", "Riadok %1, vstup %2: %3")
                         .arg(QString::number(R.Line), InputText(R, QString()), R.Explanation())));
    H += Figure(W, W.Program, Draw(S.Program, C, T.How), S.ProgramName);
    return H + QStringLiteral("</div>\n");
}

QString CaseRows(const Words& W, const Task& T, const Submission& S) {
    QString H =
        QStringLiteral("<h2>%1</h2>\n<table id=\"results\"><thead><tr><th>%2</th><th>%3</th>"
                       "<th>%4</th><th>%5</th><th>%6</th><th>%7</th><th>%8</th></tr>"
                       "</thead><tbody>\n")
            .arg(Esc(QCoreApplication::translate("FeedbackPages", "Prípady")),
                 Esc(T.Plan ? QCoreApplication::translate("FeedbackPages", "Vstup č.")
                            : QCoreApplication::translate("FeedbackPages", "Riadok")),
                 Esc(W.Input), Esc(QCoreApplication::translate("FeedbackPages", "Očakávané")),
                 Esc(W.Result), Esc(QCoreApplication::translate("FeedbackPages", "Beh")),
                 Esc(W.FinalTape), Esc(QCoreApplication::translate("FeedbackPages", "Dôvod")));
    for (qsizetype I = 0; I < S.Results.size(); ++I) {
        const GradedTests::CaseResult& R = S.Results[I];
        const QString Word = T.Plan && I < T.Plan->Cases.size() ? T.Plan->Cases[I].Word : QString();
        const QString Why = R.Pass ? R.Reason() : R.Explanation();
        H += QStringLiteral("<tr class=\"%1\"><td>%2</td><td>%3</td><td>%4</td><td "
                            "class=\"verdict\">%5</td><td>%6</td><td class=\"tape\">%7</td>"
                            "<td>%8</td></tr>\n")
                 .arg(R.Pass ? QStringLiteral("pass") : QStringLiteral("fail"),
                      QString::number(R.Line), Esc(InputText(R, Word)), Esc(R.Expected),
                      Esc(R.Pass ? W.Ok : W.Failed), Esc(RunText(W, R)), Tape(W, R), Esc(Why));
    }
    return H + QStringLiteral("</tbody></table>\n");
}

int Passed(const Submission& S) {
    return static_cast<int>(std::count_if(S.Results.begin(), S.Results.end(),
                                          [](const GradedTests::CaseResult& R) { return R.Pass; }));
}

} // namespace

QByteArray Page(const Task& T, const Submission& S) {
    const bool Has = !S.ProgramName.isEmpty();
    const QString Who = !S.Who.FullName.isEmpty() ? S.Who.FullName
                        : Has                     ? S.ProgramName
                                                  : QStringLiteral("?");
    const Words W;
    const auto Tr = [](const char* Source) {
        return QCoreApplication::translate("FeedbackPages", Source);
    };
    const QString Heading = Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Spätná väzba"));
    QString H;
    H += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
                        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                        "<title>%2: %3</title><style>%4</style></head><body>\n")
             .arg(Language::Code(Language::Current()), Esc(Heading), Esc(Who),
                  QString::fromUtf8(Style));
    H += QStringLiteral("<h1>%1</h1>\n<dl>").arg(Esc(Heading));
    auto Item = [&H](const QString& Term, const QString& Value, const char* Id) {
        H += QStringLiteral("<dt>%1</dt><dd id=\"%2\">%3</dd>")
                 .arg(Esc(Term), QLatin1String(Id), Esc(Value));
    };
    const QString NoProgram = Tr(QT_TRANSLATE_NOOP("FeedbackPages", "žiadny program"));
    const QString OutOf = Tr(QT_TRANSLATE_NOOP("FeedbackPages", "%1 z %2"));
    if (!S.Who.FullName.isEmpty())
        Item(Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Študent")), S.Who.FullName, "student");
    Item(W.Program, Has ? S.ProgramName : NoProgram, "program-name");
    if (T.Plan) {
        Item(W.Model, OwnName(T.ModelName), "model");
        Item(Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Vstupy")), OwnName(T.CasesName), "cases");
    } else {
        Item(Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Súbor skúšky")), OwnName(T.CasesName), "cases");
    }
    if (!S.Note.isEmpty())
        Item(Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Odovzdané")), S.Note, "note");
    if (S.Score) {
        Item(Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Body")),
             OutOf.arg(PointsText(S.Score->Earned), PointsText(S.Score->Total)), "points");
        if (S.Score->Grade)
            Item(Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Hodnotenie")),
                 OutOf.arg(PointsText(*S.Score->Grade), PointsText(*S.Score->MaxGrade)), "grade");
    }
    std::optional<ReferenceGrading::Verdict> V;
    if (Has) {
        if (T.Plan) {
            V = ReferenceGrading::Judge(*T.Plan, S.Results);
            Item(W.Result, ReferenceGrading::VerdictText(*T.Plan, S.Results, *V), "summary");
        } else {
            Item(W.Result,
                 Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Prešlo %1 z %2 prípadov"))
                     .arg(Passed(S))
                     .arg(S.Results.size()),
                 "summary");
        }
    }
    Item(Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Dátum")),
         QLocale::c().toString(T.When, QStringLiteral("yyyy-MM-dd HH:mm")), "date");
    H += QStringLiteral("</dl>\n");

    if (!Has) {
        H += QStringLiteral("<p class=\"missing\" id=\"no-program\">%1</p>\n")
                 .arg(Esc(S.NoProgram.isEmpty() ? NoProgram : S.NoProgram));
    } else {
        if (!S.Error.isEmpty())
            H += QStringLiteral("<p class=\"error\" id=\"error\">%1</p>\n").arg(Esc(S.Error));
        if (!S.Hints.isEmpty()) {
            H += QStringLiteral("<h2>%1</h2>\n<ul id=\"hints\">")
                     .arg(Esc(Tr(QT_TRANSLATE_NOOP("FeedbackPages", "Kontrola programu"))));
            for (const QString& Hint : S.Hints)
                H += QStringLiteral("<li>%1</li>").arg(Esc(Hint));
            H += QStringLiteral("</ul>\n");
        }
        if (S.Error.isEmpty()) {
            if (V && V->Smallest >= 0)
                H += Smallest(W, T, S, V->Smallest);
            else if (!T.Plan)
                for (qsizetype I = 0; I < S.Results.size(); ++I)
                    if (!S.Results[I].Pass) {
                        H += FirstFailed(W, T, S, static_cast<int>(I));
                        break;
                    }
        }
        H += CaseRows(W, T, S);
        H += QStringLiteral("<h2>%1</h2>\n<pre id=\"program\">").arg(Esc(W.Program));
        for (const QByteArray& Line : S.Program)
            H += Esc(Cp1250::ToUnicode(Line)) + QLatin1Char('\n');
        H += QStringLiteral("</pre>\n");
    }
    H += QStringLiteral("<footer>Vendax, vendax-cli grade</footer>\n</body></html>\n");
    return H.toUtf8();
}

namespace {

// Where the learning system would look for a student, and the page in that folder.
const QString SubmissionKind = QStringLiteral("_assignsubmission_file_");
const QString PageName = QStringLiteral("feedback.html");

// A program from outside is named after its file, in words the importer can never read as
// a participant (no "_" to split at, nothing that starts as a hidden file) and that every
// system can unpack (none of the characters Windows refuses in a name).
QString OutsideName(const QString& ProgramName) {
    QString Stem = ProgramName.mid(ProgramName.lastIndexOf(QLatin1Char('/')) + 1);
    if (Stem.endsWith(QLatin1String(".tur"), Qt::CaseInsensitive))
        Stem.chop(4);
    for (QChar& C : Stem)
        if (C.unicode() < 0x20 || C.unicode() == 0x7F || QStringView(u"_\\<>:\"|?*").contains(C))
            C = QLatin1Char('-');
    if (Stem.startsWith(QLatin1Char('.')) || Stem.startsWith(QLatin1Char('~')))
        Stem[0] = QLatin1Char('-');
    if (Stem.isEmpty())
        Stem = QStringLiteral("program");
    return OutsideFolder + QLatin1Char('/') + Stem + QStringLiteral(".html");
}

// A page made when the zip reads it and let go when it is read, so that packing a class
// holds one uncompressed page at a time. libzip asks for the size before it reads; the
// page is made then (without a size, libzip marks the entry's local header ZIP64, as if
// the page might pass 4 GiB).
struct PageSource {
    const Task* T = nullptr;
    const Submission* S = nullptr;
    time_t When = 0;
    QByteArray Bytes;
    bool Made = false;
    zip_uint64_t Size = 0;
    zip_uint64_t At = 0;
    zip_error_t Error;
    std::exception_ptr Failed;

    bool Make() {
        if (Made)
            return true;
        try {
            Bytes = Page(*T, *S);
        } catch (...) {
            Failed = std::current_exception();
            zip_error_set(&Error, ZIP_ER_INTERNAL, 0);
            return false;
        }
        Made = true;
        Size = static_cast<zip_uint64_t>(Bytes.size());
        return true;
    }
};

zip_int64_t ReadPage(void* User, void* Data, zip_uint64_t Length, zip_source_cmd_t Command) {
    auto* P = static_cast<PageSource*>(User);
    switch (Command) {
    case ZIP_SOURCE_OPEN:
        P->At = 0;
        return P->Make() ? 0 : -1;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t N = std::min(Length, static_cast<zip_uint64_t>(P->Bytes.size()) - P->At);
        std::memcpy(Data, P->Bytes.constData() + P->At, N);
        P->At += N;
        return static_cast<zip_int64_t>(N);
    }
    case ZIP_SOURCE_CLOSE:
        // Read once; the size stays known for a later question.
        P->Bytes = QByteArray();
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* St = ZIP_SOURCE_GET_ARGS(zip_stat_t, Data, Length, &P->Error);
        if (!St)
            return -1;
        if (!P->Made && !P->Make())
            return -1;
        zip_stat_init(St);
        St->size = P->Size;
        St->mtime = P->When;
        St->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&P->Error, Data, Length);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&P->Error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

QString ZipErrorText(zip_error_t* Error) {
    return QCoreApplication::translate("FeedbackPages",
                                       "Zip so spätnou väzbou sa nepodarilo vytvoriť: %1.")
        .arg(QString::fromUtf8(zip_error_strerror(Error)));
}

} // namespace

QString EntryName(const Submission& S) {
    if (S.Who.Participant.isEmpty())
        return OutsideName(S.ProgramName);
    QString Folder = S.Who.Folder;
    if (Folder.isEmpty())
        Folder = QString(S.Who.FullName).replace(QLatin1Char('_'), QLatin1Char(' ')) +
                 QLatin1Char('_') + S.Who.Participant + SubmissionKind;
    return Folder + QLatin1Char('/') + PageName;
}

Packed Zip(const Task& T, const QList<Submission>& Submissions) {
    Packed Out;
    QHash<QString, int> Used;
    for (const Submission& S : Submissions) {
        QString Name = EntryName(S);
        if (const int Seen = Used[Name]++; Seen > 0)
            Name.insert(Name.size() - 5, QStringLiteral("-%1").arg(Seen + 1));
        Out.Entries << Name;
        if (S.Who.Participant.isEmpty())
            ++Out.Outside;
    }
    if (Submissions.isEmpty()) {
        // libzip writes nothing for an archive without files; an empty zip is its end
        // record alone.
        Out.Zip = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
        return Out;
    }

    zip_error_t Error;
    zip_error_init(&Error);
    zip_source_t* Buffer = zip_source_buffer_create(nullptr, 0, 0, &Error);
    if (!Buffer)
        throw ZipError(ZipErrorText(&Error));
    // Kept past zip_close, which writes into it, to be read back.
    zip_source_keep(Buffer);
    zip_t* Archive = zip_open_from_source(Buffer, ZIP_TRUNCATE, &Error);
    if (!Archive) {
        zip_source_free(Buffer);
        zip_source_free(Buffer);
        throw ZipError(ZipErrorText(&Error));
    }
    std::vector<PageSource> Sources(static_cast<std::size_t>(Submissions.size()));
    const time_t When = static_cast<time_t>(T.When.toSecsSinceEpoch());
    auto Fail = [&](zip_error_t* E) {
        const QString Text = ZipErrorText(E);
        zip_discard(Archive);
        zip_source_free(Buffer);
        throw ZipError(Text);
    };
    for (qsizetype I = 0; I < Submissions.size(); ++I) {
        PageSource& P = Sources[static_cast<std::size_t>(I)];
        P.T = &T;
        P.S = &Submissions[I];
        P.When = When;
        zip_error_init(&P.Error);
        zip_source_t* Source = zip_source_function_create(ReadPage, &P, &Error);
        if (!Source)
            Fail(&Error);
        const zip_int64_t Index =
            zip_file_add(Archive, Out.Entries[I].toUtf8().constData(), Source, ZIP_FL_ENC_UTF_8);
        if (Index < 0) {
            zip_source_free(Source);
            Fail(zip_get_error(Archive));
        }
        // The fastest level: a page is mostly the pictures' rectangles, which shrink about as
        // well at any level, and packing must not cost more than making the pages.
        if (zip_set_file_compression(Archive, static_cast<zip_uint64_t>(Index), ZIP_CM_DEFLATE,
                                     1) != 0)
            Fail(zip_get_error(Archive));
    }
    if (zip_close(Archive) != 0) {
        // A page that could not be made says why itself.
        for (PageSource& P : Sources)
            if (P.Failed) {
                zip_discard(Archive);
                zip_source_free(Buffer);
                std::rethrow_exception(P.Failed);
            }
        Fail(zip_get_error(Archive));
    }
    for (PageSource& P : Sources)
        zip_error_fini(&P.Error);

    zip_stat_t St;
    zip_stat_init(&St);
    if (zip_source_stat(Buffer, &St) != 0 || zip_source_open(Buffer) != 0) {
        const QString Text = ZipErrorText(zip_source_error(Buffer));
        zip_source_free(Buffer);
        throw ZipError(Text);
    }
    Out.Zip.resize(static_cast<qsizetype>(St.size));
    const zip_int64_t Read = zip_source_read(Buffer, Out.Zip.data(), St.size);
    zip_source_close(Buffer);
    zip_source_free(Buffer);
    if (Read != static_cast<zip_int64_t>(St.size))
        throw ZipError(ZipErrorText(&Error));
    return Out;
}

} // namespace FeedbackPages
