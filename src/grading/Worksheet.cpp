// SPDX-License-Identifier: MIT
#include "grading/Worksheet.h"

#include "files/Cp1250.h"
#include "files/FileFormats.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>

namespace Worksheet {

namespace {

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

bool IsLineEnd(char C) {
    return C == '\r' || C == '\n';
}

QString Shown(const QString& FileName) {
    return ShownFileName(FileName);
}

[[noreturn]] void Fail(const QString& FileName, int Line, const QString& Text) {
    throw WorksheetError(QStringLiteral("%1:%2: %3").arg(Shown(FileName)).arg(Line).arg(Text));
}

[[noreturn]] void Fail(const QString& FileName, const QString& Text) {
    throw WorksheetError(
        QCoreApplication::translate("Worksheet", "Hárok %1: %2").arg(Shown(FileName), Text));
}

// The separator Moodle was told to read with is not in the file; the header says it: of
// the four Moodle offers, the one that stands most often between the header's fields.
char GuessSeparator(const QByteArray& B, qsizetype From) {
    static const char Candidates[] = {',', ';', '\t', ':'};
    int Count[4] = {};
    bool Quoted = false;
    for (qsizetype I = From; I < B.size(); ++I) {
        const char C = B[I];
        if (C == '"') {
            Quoted = !Quoted;
        } else if (!Quoted) {
            if (IsLineEnd(C))
                break;
            for (int K = 0; K < 4; ++K)
                Count[K] += C == Candidates[K] ? 1 : 0;
        }
    }
    int Best = 0;
    for (int K = 1; K < 4; ++K)
        if (Count[K] > Count[Best])
            Best = K;
    return Candidates[Best];
}

// The file cut into rows and fields as RFC 4180 cuts it (and as PHP's fgetcsv, which
// Moodle reads with, does for the files Moodle writes): a field that begins with a quote
// runs to the quote that closes it, doubled quotes and line ends inside it included; CR LF,
// LF or a CR alone end a row.
struct Cut {
    QList<Sheet::Row> Rows;
};

Cut CutRows(const QByteArray& B, qsizetype From, char Sep, const QString& FileName) {
    Cut Out;
    const qsizetype N = B.size();
    qsizetype I = From;
    int Line = 1;
    while (I < N) {
        Sheet::Row R;
        R.Line = Line;
        for (;;) {
            Sheet::Field F;
            F.Begin = I;
            if (I < N && B[I] == '"') {
                const int Opened = Line;
                ++I;
                for (;;) {
                    if (I >= N)
                        Fail(FileName, Opened,
                             QCoreApplication::translate(
                                 "Worksheet", "úvodzovky otvorené v tomto riadku sa nikde "
                                              "nezatvárajú; hárok je asi neúplný"));
                    const char C = B[I];
                    if (C == '"') {
                        if (I + 1 < N && B[I + 1] == '"') {
                            I += 2;
                            continue;
                        }
                        ++I;
                        break;
                    }
                    if (C == '\r' && I + 1 < N && B[I + 1] == '\n')
                        ++I;
                    if (IsLineEnd(C))
                        ++Line;
                    ++I;
                }
            }
            // Unquoted, or what follows a closing quote: as fgetcsv, up to the separator.
            while (I < N && B[I] != Sep && !IsLineEnd(B[I]))
                ++I;
            F.End = I;
            R.Fields << F;
            if (I < N && B[I] == Sep) {
                ++I;
                continue;
            }
            break;
        }
        if (I < N) {
            I += B[I] == '\r' && I + 1 < N && B[I + 1] == '\n' ? 2 : 1;
            ++Line;
        }
        // Moodle skips an empty line; so does the check of the rows' width.
        const bool Blank = R.Fields.size() == 1 && R.Fields[0].Begin == R.Fields[0].End;
        if (!Blank)
            Out.Rows << R;
    }
    return Out;
}

// The participant number at the end of an identifier, "Participant 12345" -> "12345".
// Moodle cuts off its own words for "Participant " in the teacher's language; the number
// is what is left, so the digits at the end are the same number in any language.
QString TrailingNumber(const QString& Text) {
    qsizetype Start = Text.size();
    while (Start > 0 && Text[Start - 1] >= QLatin1Char('0') && Text[Start - 1] <= QLatin1Char('9'))
        --Start;
    return Text.mid(Start);
}

QString Quoted(const QString& Text) {
    return QCoreApplication::translate("Worksheet", "„%1“").arg(Text);
}

} // namespace

QString EnglishGrade() {
    return QStringLiteral("Grade");
}

QString EnglishFeedback() {
    return QStringLiteral("Feedback comments");
}

QString EnglishIdentifier() {
    return QStringLiteral("Identifier");
}

QString Sheet::Text(const Row& R, int Column) const {
    if (Column < 0 || Column >= R.Fields.size())
        return {};
    const Field& F = R.Fields[Column];
    const QByteArray Raw = Bytes.mid(F.Begin, F.End - F.Begin);
    QByteArray Value;
    if (Raw.startsWith('"')) {
        qsizetype I = 1;
        while (I < Raw.size()) {
            if (Raw[I] == '"') {
                if (I + 1 < Raw.size() && Raw[I + 1] == '"') {
                    Value += '"';
                    I += 2;
                    continue;
                }
                ++I;
                break;
            }
            Value += Raw[I++];
        }
        Value += Raw.mid(I);
    } else {
        Value = Raw;
    }
    return Utf8 ? QString::fromUtf8(Value) : Cp1250::ToUnicode(Value);
}

const Sheet::Row* Sheet::Find(const QString& Participant) const {
    for (const Row& R : Rows)
        if (!R.Participant.isEmpty() && R.Participant == Participant)
            return &R;
    return nullptr;
}

Sheet Parse(const QByteArray& Bytes, const QString& FileName, const ColumnNames& Names) {
    Sheet S;
    S.FileName = FileName;
    S.Bytes = Bytes;
    if (Bytes.startsWith("\xFF\xFE") || Bytes.startsWith("\xFE\xFF"))
        Fail(FileName, QCoreApplication::translate(
                           "Worksheet", "je v kódovaní UTF-16; uložte ho ako CSV v UTF-8, ako ho "
                                        "dáva Moodle"));
    const qsizetype From = Bytes.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    if (From == 0) {
        QStringDecoder Decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString Probe = Decoder.decode(Bytes);
        S.Utf8 = !Decoder.hasError();
    }
    S.Separator = GuessSeparator(Bytes, From);
    S.Rows = CutRows(Bytes, From, S.Separator, FileName).Rows;
    if (S.Rows.isEmpty())
        Fail(FileName, QCoreApplication::translate(
                           "Worksheet", "je prázdny, nemá ani riadok s názvami stĺpcov"));

    const Sheet::Row& Header = S.Rows.first();
    const int Width = static_cast<int>(Header.Fields.size());
    for (const Sheet::Row& R : S.Rows)
        if (R.Fields.size() != Width)
            Fail(FileName, R.Line,
                 QCoreApplication::translate(
                     "Worksheet", "riadok má iný počet polí (%1) ako hlavička (%2); Moodle by "
                                  "taký hárok neprijal")
                     .arg(R.Fields.size())
                     .arg(Width));

    QStringList Headers;
    for (int C = 0; C < Width; ++C)
        Headers << S.Text(Header, C);
    const QString GradeName = Names.Grade.isEmpty() ? EnglishGrade() : Names.Grade;
    const QString FeedbackName = Names.Feedback.isEmpty() ? EnglishFeedback() : Names.Feedback;
    S.Grade = static_cast<int>(Headers.indexOf(GradeName));
    S.Feedback = static_cast<int>(Headers.indexOf(FeedbackName));
    S.Identifier = static_cast<int>(Headers.indexOf(EnglishIdentifier()));
    if (S.Identifier < 0 && S.Rows.size() > 1) {
        // In another language the identifier's header is not known, but its values are:
        // the same words in every row, then the participant's number.
        for (int C = 0; C < Width && S.Identifier < 0; ++C) {
            QString Words;
            bool All = true;
            for (qsizetype I = 1; I < S.Rows.size() && All; ++I) {
                const QString Value = S.Text(S.Rows[I], C);
                const QString Number = TrailingNumber(Value);
                const QString Before = Value.left(Value.size() - Number.size());
                All = !Number.isEmpty() && std::any_of(Before.begin(), Before.end(), [](QChar Ch) {
                    return Ch.isLetter();
                }) && (I == 1 || Before == Words);
                Words = Before;
            }
            if (All)
                S.Identifier = C;
        }
    }

    QStringList Missing;
    if (S.Identifier < 0 && S.Rows.size() > 1)
        Missing << QCoreApplication::translate(
                       "Worksheet", "chýba stĺpec identifikátora účastníka (%1, v riadkoch "
                                    "„Participant 12345“)")
                       .arg(Quoted(EnglishIdentifier()));
    if (S.Grade < 0)
        Missing << QCoreApplication::translate("Worksheet", "chýba stĺpec %1%2")
                       .arg(Quoted(GradeName),
                            Names.Grade.isEmpty()
                                ? QCoreApplication::translate("Worksheet",
                                                              " (v inom jazyku ho pomenujte voľbou "
                                                              "--grade-column NÁZOV)")
                                : QString());
    if (S.Feedback < 0)
        Missing << QCoreApplication::translate("Worksheet", "chýba stĺpec %1%2")
                       .arg(Quoted(FeedbackName),
                            Names.Feedback.isEmpty()
                                ? QCoreApplication::translate(
                                      "Worksheet", " (v inom jazyku ho pomenujte voľbou "
                                                   "--feedback-column NÁZOV; v Moodli musí byť "
                                                   "zapnutý komentár spätnej väzby)")
                                : QString());
    if (!Missing.isEmpty()) {
        QStringList Quotes;
        for (const QString& H : Headers)
            Quotes << Quoted(H);
        Fail(FileName,
             QCoreApplication::translate("Worksheet", "%1; stĺpce hárku sú %2")
                 .arg(Missing.join(QStringLiteral("; ")), Quotes.join(QStringLiteral(", "))));
    }

    QHash<QString, int> Seen; // participant -> line
    for (qsizetype I = 1; I < S.Rows.size(); ++I) {
        Sheet::Row& R = S.Rows[I];
        R.Participant = TrailingNumber(S.Text(R, S.Identifier));
        if (R.Participant.isEmpty())
            continue;
        if (const auto It = Seen.constFind(R.Participant); It != Seen.constEnd())
            Fail(FileName, R.Line,
                 QCoreApplication::translate(
                     "Worksheet", "účastník %1 je v hárku druhý raz (prvý raz v riadku %2); "
                                  "nevedno, ktorý riadok je jeho")
                     .arg(R.Participant)
                     .arg(*It));
        Seen.insert(R.Participant, R.Line);
    }
    return S;
}

Sheet Read(const QString& Path, const ColumnNames& Names) {
    const QByteArray Bytes = ReadFileHead(Path, MaxBytes + 1);
    if (Bytes.size() > MaxBytes)
        throw FileError(QCoreApplication::translate(
                            "Worksheet", "Súbor %1 nemožno otvoriť: je väčší ako 16 MiB, čo je "
                                         "najviac pre hárok známok.")
                            .arg(ShownFileName(Path)),
                        FileError::TooLarge);
    return Parse(Bytes, Path, Names);
}

QByteArray FieldBytes(const QString& Value, const Sheet& S) {
    QString Text = Value;
    // As the spreadsheets' own advice goes (OWASP "CSV injection"): such a text is shown,
    // not computed.
    static const QString Formula = QStringLiteral("=+-@\t\r");
    if (!Text.isEmpty() && Formula.contains(Text[0]))
        Text.prepend(QLatin1Char('\''));
    const QByteArray Encoded = S.Utf8 ? Text.toUtf8() : Cp1250::FromUnicode(Text);
    const bool Quote = Encoded.contains(S.Separator) || Encoded.contains('"') ||
                       Encoded.contains('\r') || Encoded.contains('\n');
    if (!Quote)
        return Encoded;
    QByteArray Out = "\"";
    for (const char C : Encoded) {
        Out += C;
        if (C == '"')
            Out += '"';
    }
    return Out + '"';
}

Filled Fill(const Sheet& S, const QList<Entry>& Entries) {
    Filled F;
    struct Change {
        Sheet::Field Where;
        QByteArray Bytes;
    };
    QList<Change> Changes;
    QHash<QString, QString> Written; // participant -> who
    for (const Entry& E : Entries) {
        if (E.Participant.isEmpty()) {
            F.Notes << QCoreApplication::translate(
                           "Worksheet", "%1 nemá číslo účastníka z Moodlu, do hárku %2 sa jeho "
                                        "body nezapíšu.")
                           .arg(E.Who, Shown(S.FileName));
            continue;
        }
        if (Written.contains(E.Participant)) {
            F.Notes << QCoreApplication::translate(
                           "Worksheet", "%1 je ten istý účastník %2 ako %3; do hárku %4 sa "
                                        "zapíše len prvý.")
                           .arg(E.Who, E.Participant, Written.value(E.Participant),
                                Shown(S.FileName));
            continue;
        }
        const Sheet::Row* R = S.Find(E.Participant);
        if (!R) {
            F.Notes << QCoreApplication::translate(
                           "Worksheet", "Účastník %1 (%2) nie je v hárku %3; jeho body sa "
                                        "nezapíšu.")
                           .arg(E.Participant, E.Who, Shown(S.FileName));
            continue;
        }
        Written.insert(E.Participant, E.Who);
        Changes.append({R->Fields[S.Grade], FieldBytes(E.Grade, S)});
        Changes.append({R->Fields[S.Feedback], FieldBytes(E.Feedback, S)});
    }
    std::sort(Changes.begin(), Changes.end(),
              [](const Change& A, const Change& B) { return A.Where.Begin < B.Where.Begin; });
    qsizetype At = 0;
    for (const Change& C : Changes) {
        F.Bytes += S.Bytes.mid(At, C.Where.Begin - At);
        F.Bytes += C.Bytes;
        At = C.Where.End;
    }
    F.Bytes += S.Bytes.mid(At);
    return F;
}

} // namespace Worksheet
