// SPDX-License-Identifier: MIT
#include "grading/ClassReport.h"

#include "files/FileFormats.h"
#include "files/Language.h"
#include "grading/Points.h"
#include "grading/ProgramCanonical.h"
#include "grading/ReferenceGrading.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace ClassReport {

namespace {

QString Esc(const QString& Text) {
    return Text.toHtmlEscaped();
}

QString Percent(int Part, int Whole) {
    return Whole > 0 ? QString::number(100.0 * Part / Whole, 'f', 0) + QLatin1Char('%')
                     : QStringLiteral("–");
}

const char* const Style = R"(
body{font-family:sans-serif;margin:1.5em;color:#222}
h1{font-size:1.4em}
dl{display:grid;grid-template-columns:max-content auto;gap:.2em 1em}
dt{font-weight:bold}
dd{margin:0;font-family:monospace;word-break:break-all}
table{border-collapse:separate;border-spacing:0;border-top:1px solid #bbb;margin-top:1em}
th,td{border-right:1px solid #bbb;border-bottom:1px solid #bbb;padding:2px 6px;text-align:center}
th.name,td.name{text-align:left;position:-webkit-sticky;position:sticky;left:0;z-index:1;
background:#fff;border-left:1px solid #bbb;box-shadow:2px 0 3px rgba(0,0,0,.15)}
td.note{text-align:left;font-size:.85em;min-width:16em;max-width:28em}
th small{display:block;font-weight:normal;font-size:.75em;max-width:8em;overflow:hidden;
text-overflow:ellipsis;white-space:nowrap}
td.pass{background:#c6efce;color:#006100}
td.fail{background:#ffc7ce;color:#9c0006}
th button{font:inherit;font-weight:bold;border:none;background:none;cursor:pointer}
tfoot td{font-weight:bold}
svg text{font-family:sans-serif;font-size:11px}
)";

// Sorting works on the rows' data attributes; "#sort=score" in the address sorts at
// load, which lets a headless browser check the script.
const char* const Script = R"(
function sortBy(key){
  var body=document.getElementById('students');
  var rows=Array.prototype.slice.call(body.rows);
  var dir=body.getAttribute('data-sorted')===key?-1:1;
  rows.sort(function(a,b){
    var x,y;
    if(key==='score'){x=-Number(a.dataset.score);y=-Number(b.dataset.score);}
    else{x=a.dataset.name;y=b.dataset.name;}
    var c=typeof x==='number'?x-y:x.localeCompare(y);
    if(c===0)c=Number(a.dataset.order)-Number(b.dataset.order);
    return c*dir;
  });
  rows.forEach(function(r){body.appendChild(r);});
  body.setAttribute('data-sorted',dir===1?key:'');
}
var m=/sort=(name|score)/.exec(location.hash);
if(m)sortBy(m[1]);
)";

// Bars for each tenth of the cases passed, and one for all of them.
QString Chart(const QList<int>& Scores, int Cases) {
    constexpr int Bins = 11;
    int Count[Bins] = {};
    for (int S : Scores) {
        const int Bin = Cases > 0 ? std::min(10, S * 10 / Cases) : 10;
        ++Count[S == Cases ? 10 : std::min(Bin, 9)];
    }
    const int Most = std::max(1, *std::max_element(std::begin(Count), std::end(Count)));
    constexpr int W = 36, H = 120, Top = 16, Bottom = 32;
    QString Svg = QStringLiteral("<svg id=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" "
                                 "width=\"%1\" height=\"%2\" role=\"img\" "
                                 "aria-label=\"%3\">")
                      .arg(W * Bins + 10)
                      .arg(H + Top + Bottom)
                      .arg(Esc(QCoreApplication::translate("ClassReport", "Rozdelenie bodov")));
    for (int B = 0; B < Bins; ++B) {
        const int Height = Count[B] * H / Most;
        const int X = 5 + B * W;
        const QString Label =
            B == 10 ? QStringLiteral("100") : QStringLiteral("%1–%2").arg(B * 10).arg(B * 10 + 9);
        Svg += QStringLiteral("<rect class=\"bar\" data-count=\"%1\" x=\"%2\" y=\"%3\" "
                              "width=\"%4\" height=\"%5\" fill=\"#4a7ebb\"><title>%6 %: %1"
                              "</title></rect>")
                   .arg(Count[B])
                   .arg(X + 3)
                   .arg(Top + H - Height)
                   .arg(W - 6)
                   .arg(Height)
                   .arg(Label);
        if (Count[B] > 0)
            Svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                       .arg(X + W / 2)
                       .arg(Top + H - Height - 3)
                       .arg(Count[B]);
        Svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>")
                   .arg(X + W / 2)
                   .arg(Top + H + 14)
                   .arg(Label);
    }
    Svg += QStringLiteral("<text x=\"5\" y=\"%1\">%2</text></svg>")
               .arg(Top + H + 28)
               .arg(Esc(QCoreApplication::translate("ClassReport", "% prípadov, ktoré prešli")));
    return Svg;
}

} // namespace

int Score(const Student& S) {
    return static_cast<int>(std::count_if(S.Results.begin(), S.Results.end(),
                                          [](const GradedTests::CaseResult& R) { return R.Pass; }));
}

// The score column with points: "7,5 / 10", and the grade scaled from them after it.
static QString PointsCell(const Report& R, const Student& S, qint64* Earned) {
    const QChar Comma = QLatin1Char(',');
    qint64 Total = 0;
    *Earned = 0;
    for (qsizetype I = 0; I < R.Worth.size(); ++I) {
        Total += R.Worth[I];
        *Earned += I < S.Results.size() && S.Results[I].Pass ? R.Worth[I] : 0;
    }
    QString Cell =
        QStringLiteral("%1 / %2").arg(Points::Text(*Earned, Comma), Points::Text(Total, Comma));
    if (R.MaxGrade)
        Cell += QStringLiteral(" (%1 / %2)")
                    .arg(Points::Text(Points::Scaled(*Earned, Total, *R.MaxGrade), Comma),
                         Points::Text(*R.MaxGrade, Comma));
    return Cell;
}

QByteArray Html(const Report& R) {
    const int Cases = static_cast<int>(R.Cases.size());
    QList<int> Scores;
    for (const Student& S : R.Students)
        Scores << Score(S);

    QString H;
    const QString Heading = QCoreApplication::translate("ClassReport", "Výsledky triedy");
    H += QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
                        "<title>%2: %3</title><style>%4</style></head><body>\n")
             .arg(Language::Code(Language::Current()), Esc(Heading),
                  Esc(ShownFileName(R.CasesName)), QString::fromUtf8(Style));
    H += QStringLiteral("<h1>%1</h1>\n<dl>").arg(Esc(Heading));
    auto Item = [&H](const QString& Term, const QString& Value, const char* Id) {
        H += QStringLiteral("<dt>%1</dt><dd id=\"%2\">%3</dd>")
                 .arg(Esc(Term), QLatin1String(Id), Esc(Value));
    };
    const auto T = [](const char* Source) {
        return QCoreApplication::translate("ClassReport", Source);
    };
    if (!R.ModelName.isEmpty()) {
        Item(T(QT_TRANSLATE_NOOP("ClassReport", "Vzorové riešenie")), ShownFileName(R.ModelName),
             "model");
        Item(T(QT_TRANSLATE_NOOP("ClassReport", "Vstupy")), ShownFileName(R.CasesName), "cases");
    } else {
        Item(T(QT_TRANSLATE_NOOP("ClassReport", "Súbor skúšky")), ShownFileName(R.CasesName),
             "cases");
    }
    Item(T(QT_TRANSLATE_NOOP("ClassReport", "Dátum")),
         QLocale::c().toString(R.When, QStringLiteral("yyyy-MM-dd HH:mm")), "date");
    Item(T(QT_TRANSLATE_NOOP("ClassReport", "Príkaz")), R.CommandLine, "command");
    H += QStringLiteral("</dl>\n");
    H += Chart(Scores, Cases) + QLatin1Char('\n');

    H += QStringLiteral("<table id=\"grades\"><thead><tr><th class=\"name\"><button "
                        "onclick=\"sortBy('name')\" title=\"%1\">%2</button>"
                        "</th><th><button onclick=\"sortBy('score')\" title=\"%3\">%4</button>"
                        "</th><th class=\"note\">%5</th>")
             .arg(Esc(T(QT_TRANSLATE_NOOP("ClassReport", "Zoradiť podľa mena"))),
                  Esc(T(QT_TRANSLATE_NOOP("ClassReport", "Študent"))),
                  Esc(T(QT_TRANSLATE_NOOP("ClassReport", "Zoradiť podľa bodov"))),
                  Esc(T(QT_TRANSLATE_NOOP("ClassReport", "Body"))),
                  Esc(T(QT_TRANSLATE_NOOP("ClassReport", "Poznámka"))));
    // Once for the page, not once a case: a class's page has a column for every input.
    const QString LineTitle = T(QT_TRANSLATE_NOOP("ClassReport", "riadok %1: „%2“ => %3"));
    const QString InputTitle = T(QT_TRANSLATE_NOOP("ClassReport", "vstup %1: %2 => %3"));
    const QString WorthTitle = T(QT_TRANSLATE_NOOP("ClassReport", " (body: %1)"));
    const QString Ok = T(QT_TRANSLATE_NOOP("ClassReport", "ok, "));
    for (int C = 0; C < Cases; ++C) {
        const GradedTests::Case& K = R.Cases[C];
        // A generated word is shown as the word; its groups and what it must give on hover.
        QString Title =
            K.Word.isEmpty()
                ? LineTitle.arg(QString::number(K.Line), K.Input, K.Expected)
                : InputTitle.arg(QString::number(K.Line),
                                 ReferenceGrading::InputShown(K.Input, K.Word), K.Expected);
        if (C < R.Worth.size())
            Title += WorthTitle.arg(Points::Text(R.Worth[C], QLatin1Char(',')));
        H += QStringLiteral("<th title=\"%1\">%2<small>%3</small></th>")
                 .arg(Esc(Title), QString::number(C + 1), Esc(K.Word.isEmpty() ? K.Input : K.Word));
    }
    H += QStringLiteral("</tr></thead>\n<tbody id=\"students\">\n");
    for (qsizetype I = 0; I < R.Students.size(); ++I) {
        const Student& S = R.Students[I];
        if (R.Worth.isEmpty()) {
            H += QStringLiteral("<tr data-name=\"%1\" data-score=\"%2\" data-order=\"%3\"><td "
                                "class=\"name\">%1</td><td class=\"score\">%2 / %4</td>")
                     .arg(Esc(S.Name), QString::number(Scores[I]), QString::number(I),
                          QString::number(Cases));
        } else {
            // Sorted by the points, in hundredths.
            qint64 Earned = 0;
            const QString Cell = PointsCell(R, S, &Earned);
            H += QStringLiteral("<tr data-name=\"%1\" data-score=\"%2\" data-order=\"%3\"><td "
                                "class=\"name\">%1</td><td class=\"score\">%4</td>")
                     .arg(Esc(S.Name), QString::number(Earned), QString::number(I), Esc(Cell));
        }
        QStringList Notes;
        if (!S.Note.isEmpty())
            Notes << S.Note;
        if (!S.SameAs.isEmpty())
            Notes << ProgramCanonical::SameAsText(S.SameAs, S.OtherResults);
        if (!S.Verdict.isEmpty())
            Notes << S.Verdict;
        H +=
            QStringLiteral("<td class=\"note\">%1</td>").arg(Esc(Notes.join(QStringLiteral("; "))));
        for (const GradedTests::CaseResult& C : S.Results) {
            const QString Why = C.Pass ? Ok + GradedTests::OutcomeName(C.Outcome) : C.Explanation();
            H += QStringLiteral("<td class=\"%1\" title=\"%2\">%3</td>")
                     .arg(C.Pass ? QStringLiteral("pass") : QStringLiteral("fail"), Esc(Why),
                          C.Pass ? QStringLiteral("✓") : QStringLiteral("✗"));
        }
        H += QStringLiteral("</tr>\n");
    }
    H += QStringLiteral("</tbody><tfoot><tr><td class=\"name\">%1</td><td>%2</td>")
             .arg(Esc(T(QT_TRANSLATE_NOOP("ClassReport", "Úspešnosť"))))
             .arg(Percent(std::accumulate(Scores.begin(), Scores.end(), 0),
                          Cases * static_cast<int>(R.Students.size())));
    H += QStringLiteral("<td class=\"note\"></td>");
    for (int C = 0; C < Cases; ++C) {
        int Passed = 0;
        for (const Student& S : R.Students)
            Passed += C < S.Results.size() && S.Results[C].Pass ? 1 : 0;
        H += QStringLiteral("<td class=\"rate\" data-passed=\"%1\">%2</td>")
                 .arg(Passed)
                 .arg(Percent(Passed, static_cast<int>(R.Students.size())));
    }
    H += QStringLiteral("</tr></tfoot></table>\n<script>%1</script>\n</body></html>\n")
             .arg(QString::fromUtf8(Script));
    return H.toUtf8();
}

} // namespace ClassReport
