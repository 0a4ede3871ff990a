// SPDX-License-Identifier: MIT
#include "analysis/RunPicture.h"

#include "files/Cp1250.h"
#include "files/Language.h"

#include <QCoreApplication>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

// The picture's title and legend, under one name for their translation.
struct Tr {
    Q_DECLARE_TR_FUNCTIONS(RunPicture)
};

constexpr uint32_t White = 0xFFFFFF;
constexpr uint32_t Black = 0x000000;
constexpr uint32_t EmptyCell = 0xDDDDDD; // the empty symbol, which is not "0"
constexpr uint32_t GapColour = 0xBBBBBB;

// Colours that stay apart on paper, in grey print and for most colour-blind readers
// (Okabe and Ito's eight without black, then a few of ColorBrewer's); none is the head's red.
constexpr uint32_t Fixed[] = {0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xCC79A7,
                              0x999999, 0x8C510A, 0x80CDC1, 0x762A83, 0xB8E186, 0xF4A582};
constexpr int FixedCount = static_cast<int>(sizeof Fixed / sizeof Fixed[0]);

int32_t ShortIndex(const std::string& S) {
    return S.empty() ? 0 : S.size() == 1 ? 1 + static_cast<unsigned char>(S[0]) : -1;
}

uint32_t Blend(uint32_t A, uint32_t B) {
    uint32_t Out = 0;
    for (int Shift = 0; Shift <= 16; Shift += 8)
        Out |= ((((A >> Shift) & 0xFF) + ((B >> Shift) & 0xFF)) / 2) << Shift;
    return Out;
}

QString StepsText(int64_t N) {
    // Slovak's three forms, each a text of its own.
    if (N == 1)
        return Tr::tr("%1 krok").arg(N);
    if (N >= 2 && N <= 4)
        return Tr::tr("%1 kroky").arg(N);
    return Tr::tr("%1 krokov").arg(N);
}

QString ColourText(uint32_t C) {
    return QStringLiteral("#%1").arg(C, 6, 16, QLatin1Char('0'));
}

QString XmlEscaped(const QString& Text) {
    QString Out = Text.toHtmlEscaped();
    // Control characters are not allowed in XML at all.
    for (QChar& C : Out)
        if (C.unicode() < 0x20)
            C = QLatin1Char('?');
    return Out;
}

QString Shown(const std::string& Text) {
    return Text.empty() ? Tr::tr("(prázdny)") : Cp1250::ToUnicode(Text);
}

// PNG's CRC-32 (ISO 3309) in its usual table-driven form.
uint32_t Crc32(const QByteArray& Bytes, uint32_t Crc = 0xFFFFFFFFu) {
    static const std::array<uint32_t, 256> Table = [] {
        std::array<uint32_t, 256> T{};
        for (uint32_t N = 0; N < 256; ++N) {
            uint32_t C = N;
            for (int K = 0; K < 8; ++K)
                C = C & 1 ? 0xEDB88320u ^ (C >> 1) : C >> 1;
            T[N] = C;
        }
        return T;
    }();
    for (const char B : Bytes)
        Crc = Table[(Crc ^ static_cast<unsigned char>(B)) & 0xFF] ^ (Crc >> 8);
    return Crc;
}

void AppendU32(QByteArray& Out, uint32_t V) {
    char B[4];
    qToBigEndian(V, B);
    Out.append(B, 4);
}

void AppendChunk(QByteArray& Out, const char* Type, const QByteArray& Data) {
    AppendU32(Out, static_cast<uint32_t>(Data.size()));
    const QByteArray Typed = QByteArray(Type, 4) + Data;
    Out += Typed;
    AppendU32(Out, Crc32(Typed) ^ 0xFFFFFFFFu);
}

} // namespace

RunPicture::RunPicture(int MaxRows) : m_maxRows(std::max(2, MaxRows)) {
    m_shortSymbols.fill(-1);
    m_shortStates.fill(-1);
}

uint32_t RunPicture::PaletteColour(int Index) {
    if (Index < FixedCount)
        return Fixed[Index];
    // Past the palette: hues a golden angle apart, light enough for black text beside.
    const double Hue = std::fmod((Index - FixedCount) * 137.508, 360.0) / 60.0;
    const double S = 0.55, V = 0.85;
    const double C = V * S;
    const double X = C * (1 - std::fabs(std::fmod(Hue, 2.0) - 1));
    double R = 0, G = 0, B = 0;
    switch (static_cast<int>(Hue)) {
    case 0:
        R = C, G = X;
        break;
    case 1:
        R = X, G = C;
        break;
    case 2:
        G = C, B = X;
        break;
    case 3:
        G = X, B = C;
        break;
    case 4:
        R = X, B = C;
        break;
    default:
        R = C, B = X;
        break;
    }
    const double M = V - C;
    auto Byte = [M](double Part) { return static_cast<uint32_t>(std::lround((Part + M) * 255)); };
    return Byte(R) << 16 | Byte(G) << 8 | Byte(B);
}

QString RunPicture::ColourName(uint32_t Colour) {
    struct Named {
        uint32_t Colour;
        const char* Name;
    };
    static constexpr Named Names[] = {{White, QT_TRANSLATE_NOOP("RunPicture", "biela")},
                                      {Black, QT_TRANSLATE_NOOP("RunPicture", "čierna")},
                                      {EmptyCell, QT_TRANSLATE_NOOP("RunPicture", "svetlosivá")},
                                      {HeadColour, QT_TRANSLATE_NOOP("RunPicture", "červená")},
                                      {0xE69F00, QT_TRANSLATE_NOOP("RunPicture", "oranžová")},
                                      {0x56B4E9, QT_TRANSLATE_NOOP("RunPicture", "svetlomodrá")},
                                      {0x009E73, QT_TRANSLATE_NOOP("RunPicture", "modrozelená")},
                                      {0xF0E442, QT_TRANSLATE_NOOP("RunPicture", "žltá")},
                                      {0x0072B2, QT_TRANSLATE_NOOP("RunPicture", "modrá")},
                                      {0xCC79A7, QT_TRANSLATE_NOOP("RunPicture", "ružovofialová")},
                                      {0x999999, QT_TRANSLATE_NOOP("RunPicture", "sivá")},
                                      {0x8C510A, QT_TRANSLATE_NOOP("RunPicture", "hnedá")},
                                      {0x80CDC1, QT_TRANSLATE_NOOP("RunPicture", "tyrkysová")},
                                      {0x762A83, QT_TRANSLATE_NOOP("RunPicture", "fialová")},
                                      {0xB8E186, QT_TRANSLATE_NOOP("RunPicture", "svetlozelená")},
                                      {0xF4A582, QT_TRANSLATE_NOOP("RunPicture", "lososová")}};
    for (const Named& N : Names)
        if (N.Colour == Colour)
            return QCoreApplication::translate("RunPicture", N.Name);
    // The colours past the palette are told by their hue.
    const double R = (Colour >> 16 & 0xFF) / 255.0, G = (Colour >> 8 & 0xFF) / 255.0,
                 B = (Colour & 0xFF) / 255.0;
    const double Max = std::max({R, G, B}), Min = std::min({R, G, B});
    if (Max - Min < 0.08)
        return Tr::tr("sivá");
    double Hue = Max == R   ? std::fmod((G - B) / (Max - Min), 6.0)
                 : Max == G ? (B - R) / (Max - Min) + 2
                            : (R - G) / (Max - Min) + 4;
    Hue = std::fmod(Hue * 60 + 360, 360.0);
    static constexpr Named Hues[] = {{15, QT_TRANSLATE_NOOP("RunPicture", "červená")},
                                     {45, QT_TRANSLATE_NOOP("RunPicture", "oranžová")},
                                     {70, QT_TRANSLATE_NOOP("RunPicture", "žltá")},
                                     {160, QT_TRANSLATE_NOOP("RunPicture", "zelená")},
                                     {200, QT_TRANSLATE_NOOP("RunPicture", "tyrkysová")},
                                     {250, QT_TRANSLATE_NOOP("RunPicture", "modrá")},
                                     {290, QT_TRANSLATE_NOOP("RunPicture", "fialová")},
                                     {335, QT_TRANSLATE_NOOP("RunPicture", "ružová")},
                                     {360, QT_TRANSLATE_NOOP("RunPicture", "červená")}};
    for (const Named& H : Hues)
        if (Hue < H.Colour)
            return QCoreApplication::translate("RunPicture", H.Name);
    return Tr::tr("červená");
}

uint16_t RunPicture::SymbolOf(const std::string& Text) {
    const int32_t Key = ShortIndex(Text);
    if (Key >= 0 && m_shortSymbols[static_cast<std::size_t>(Key)] >= 0)
        return static_cast<uint16_t>(m_shortSymbols[static_cast<std::size_t>(Key)]);
    if (Key < 0) {
        const auto It = m_longSymbols.find(Text);
        if (It != m_longSymbols.end())
            return It->second;
    }
    // More symbols than a number holds cannot come from one run; a grid typed over by
    // hand shares the last one out.
    if (m_symbols.size() >= 0xFFFF)
        return 0xFFFE;
    const auto Id = static_cast<uint16_t>(m_symbols.size());
    m_symbols.push_back(Text);
    m_symbolSince.push_back(m_adding);
    if (Key >= 0)
        m_shortSymbols[static_cast<std::size_t>(Key)] = Id;
    else
        m_longSymbols.emplace(Text, Id);
    return Id;
}

uint16_t RunPicture::StateOf(const std::string& Text) {
    const int32_t Key = ShortIndex(Text);
    if (Key >= 0 && m_shortStates[static_cast<std::size_t>(Key)] >= 0)
        return static_cast<uint16_t>(m_shortStates[static_cast<std::size_t>(Key)]);
    if (Key < 0) {
        const auto It = m_longStates.find(Text);
        if (It != m_longStates.end())
            return It->second;
    }
    if (m_states.size() >= 0xFFFF)
        return 0xFFFE;
    const auto Id = static_cast<uint16_t>(m_states.size());
    m_states.push_back(Text);
    m_stateSince.push_back(m_adding);
    if (Key >= 0)
        m_shortStates[static_cast<std::size_t>(Key)] = Id;
    else
        m_longStates.emplace(Text, Id);
    return Id;
}

uint32_t RunPicture::SymbolColour(int Symbol) const {
    const std::string& Text = m_symbols[static_cast<std::size_t>(Symbol)];
    if (Text == "0")
        return White;
    if (Text == "1")
        return Black;
    if (Text.empty())
        return EmptyCell;
    // The palette goes to the other symbols in the order they appeared.
    int Others = 0;
    for (int I = 0; I < Symbol; ++I) {
        const std::string& Before = m_symbols[static_cast<std::size_t>(I)];
        Others += Before != "0" && Before != "1" && !Before.empty();
    }
    return PaletteColour(Others);
}

uint32_t RunPicture::StateColour(int State) const {
    return PaletteColour(State);
}

void RunPicture::Start(const TBand& Band, int32_t Head, const std::string& State) {
    *this = RunPicture(m_maxRows);
    m_rows.reserve(static_cast<std::size_t>(m_maxRows) + 2);
    Row R;
    for (std::size_t C = 0; C < BandLength; ++C)
        R.Cells[C] = SymbolOf(Band[C]);
    R.Head = R.HeadMin = R.HeadMax = Head;
    R.State = StateOf(State);
    R.Step = 0;
    Append(std::move(R));
}

// Puts the row in its place: into the last row while that one is still taking steps,
// otherwise as a new row; too many rows halve by pairs, doubling the steps a row holds.
void RunPicture::Append(Row&& R) {
    if (R.HeadMin > R.HeadMax)
        R.HeadMin = R.HeadMax = R.Head;
    m_rangeStale = true;
    if (m_rows.empty() || R.Step == 0) {
        m_rows.push_back(std::move(R));
        return;
    }
    Row& Last = m_rows.back();
    // The last row takes this step when it holds steps but has not yet its last one.
    const bool Open = Last.Step > 0 && Last.Step % m_perRow != 0;
    if (Open || R.Step == Last.Step) {
        R.HeadMin = std::min(R.HeadMin, Last.HeadMin);
        R.HeadMax = std::max(R.HeadMax, Last.HeadMax);
        Last = std::move(R);
        return;
    }
    m_rows.push_back(std::move(R));
    if (static_cast<int>(m_rows.size()) <= m_maxRows + 1)
        return;
    // Row 0 is the start alone; rows 2J - 1 and 2J become row J, which shows the later.
    std::size_t Out = 1;
    for (std::size_t In = 1; In < m_rows.size(); In += 2, ++Out) {
        Row Merged = std::move(m_rows[In]);
        if (In + 1 < m_rows.size()) {
            Row& Later = m_rows[In + 1];
            Later.HeadMin = std::min(Later.HeadMin, Merged.HeadMin);
            Later.HeadMax = std::max(Later.HeadMax, Merged.HeadMax);
            Merged = std::move(Later);
        }
        m_rows[Out] = std::move(Merged);
    }
    m_rows.resize(Out);
    m_perRow *= 2;
}

void RunPicture::AddStep(const TBand& Band, int32_t Head, const std::string& State) {
    if (m_rows.empty()) {
        Start(Band, Head, State);
        return;
    }
    Row R;
    m_adding = Steps() + 1;
    for (std::size_t C = 0; C < BandLength; ++C)
        R.Cells[C] = SymbolOf(Band[C]);
    R.Head = R.HeadMin = R.HeadMax = Head;
    R.State = StateOf(State);
    R.Step = m_adding;
    Append(std::move(R));
}

bool RunPicture::CanCutTo(int64_t Steps) const {
    if (m_rows.empty() || Steps < 0 || Steps > this->Steps())
        return false;
    // The steps a row would hold had the run stopped there: the fewest, a power of two,
    // that leave no more than MaxRows rows after the start.
    int64_t PerRow = 1;
    while ((Steps + PerRow - 1) / PerRow > m_maxRows)
        PerRow *= 2;
    return PerRow == m_perRow;
}

int64_t RunPicture::CutTo(int64_t Steps) {
    while (m_rows.size() > 1 && m_rows.back().Step > Steps)
        m_rows.pop_back();
    const int64_t Kept = this->Steps();
    // Symbols and states are numbered as they first come; those of the later steps go, so
    // that adding the steps again numbers and colours them as before.
    auto Forget = [Kept](std::vector<std::string>& Texts, std::vector<int64_t>& Since,
                         std::array<int32_t, 257>& Short,
                         std::unordered_map<std::string, uint16_t>& Long) {
        while (!Since.empty() && Since.back() > Kept) {
            const int32_t Key = ShortIndex(Texts.back());
            if (Key >= 0)
                Short[static_cast<std::size_t>(Key)] = -1;
            else
                Long.erase(Texts.back());
            Texts.pop_back();
            Since.pop_back();
        }
    };
    Forget(m_symbols, m_symbolSince, m_shortSymbols, m_longSymbols);
    Forget(m_states, m_stateSince, m_shortStates, m_longStates);
    m_rangeStale = true;
    return Kept;
}

int RunPicture::RowOfStep(int64_t Step) const {
    if (Step <= 0 || m_rows.empty())
        return 0;
    const int64_t Row = (Step + m_perRow - 1) / m_perRow;
    return static_cast<int>(std::min<int64_t>(Row, RowCount() - 1));
}

// Found when asked rather than row by row: a long run adds thousands of rows that are
// merged away before anyone looks.
void RunPicture::FindUsedRange() const {
    if (!m_rangeStale)
        return;
    m_rangeStale = false;
    m_usedMin = INT32_MAX;
    m_usedMax = INT32_MIN;
    std::vector<char> Inked(m_symbols.size());
    for (std::size_t S = 0; S < m_symbols.size(); ++S)
        Inked[S] = m_symbols[S] != "0" && !m_symbols[S].empty();
    constexpr int32_t Last = static_cast<int32_t>(BandLength) - 1;
    for (const Row& R : m_rows) {
        m_usedMin = std::min(m_usedMin, std::clamp(R.HeadMin, 0, Last));
        m_usedMax = std::max(m_usedMax, std::clamp(R.HeadMax, 0, Last));
        for (std::size_t C = 0; C < BandLength; ++C) {
            if (Inked[R.Cells[C]]) {
                m_usedMin = std::min(m_usedMin, static_cast<int32_t>(C));
                m_usedMax = std::max(m_usedMax, static_cast<int32_t>(C));
            }
        }
    }
}

int RunPicture::FirstColumn() const {
    FindUsedRange();
    if (m_usedMin > m_usedMax)
        return 0;
    return std::max(0, m_usedMin - Margin);
}

int RunPicture::LastColumn() const {
    constexpr int Last = static_cast<int>(BandLength) - 1;
    FindUsedRange();
    if (m_usedMin > m_usedMax)
        return std::min(Last, 2 * Margin);
    return std::min(Last, m_usedMax + Margin);
}

QString RunPicture::Title(const QString& Name) const {
    QString T = Name.isEmpty() ? Tr::tr("Obraz behu: %1").arg(StepsText(Steps()))
                               : Tr::tr("Obraz behu %1: %2").arg(Name, StepsText(Steps()));
    if (m_perRow > 1)
        T = Tr::tr("%1, %2 na riadok (riadok ukazuje posledný z nich)").arg(T, StepsText(m_perRow));
    return T;
}

// ---------------------------------------------------------------- drawing

int RunPicture::Geometry::StripWidth() const {
    return std::clamp(CellWidth / 2, 3, 8);
}

RunPicture::Geometry RunPicture::FileGeometry() const {
    Geometry G;
    G.CellWidth = std::clamp(640 / std::max(1, ColumnCount()), 2, 16);
    G.RowHeight = std::clamp(1600 / std::max(1, RowCount()), 1, G.CellWidth);
    return G;
}

RunPicture::Raster RunPicture::Render(const Geometry& G) const {
    Raster R;
    const int First = FirstColumn();
    const int Columns = ColumnCount();
    const int CW = std::max(1, G.CellWidth), RH = std::max(1, G.RowHeight);
    R.Width = G.Left() + Columns * CW;
    R.Height = RowCount() * RH;
    std::unordered_map<uint32_t, uint16_t> Index;
    auto Colour = [&](uint32_t C) {
        const auto [It, New] = Index.try_emplace(C, static_cast<uint16_t>(R.Palette.size()));
        if (New)
            R.Palette.push_back(C);
        return It->second;
    };
    Colour(White);
    std::vector<uint16_t> SymbolPen(m_symbols.size()), SpanPen(m_symbols.size());
    for (std::size_t S = 0; S < m_symbols.size(); ++S) {
        SymbolPen[S] = Colour(SymbolColour(static_cast<int>(S)));
        SpanPen[S] = Colour(Blend(SymbolColour(static_cast<int>(S)), HeadColour));
    }
    const uint16_t HeadPen = Colour(HeadColour);
    const uint16_t GapPen = Colour(GapColour);
    // A cell large enough keeps its symbol inside a frame; a small one turns red.
    const bool Framed = CW >= 5 && RH >= 5;
    const int Frame = Framed ? std::max(1, std::min(CW, RH) / 6) : 0;

    R.Pixels.assign(static_cast<std::size_t>(R.Width) * static_cast<std::size_t>(R.Height), 0);
    std::vector<uint16_t> Line(static_cast<std::size_t>(R.Width)), Edge;
    for (int Y = 0; Y < RowCount(); ++Y) {
        const Row& Rw = RowAt(Y);
        const uint16_t StatePen = Colour(StateColour(Rw.State));
        std::fill(Line.begin(), Line.begin() + G.StripWidth(), StatePen);
        std::fill(Line.begin() + G.StripWidth(), Line.begin() + G.Left(), GapPen);
        for (int C = 0; C < Columns; ++C) {
            const int Cell = First + C;
            const uint16_t Symbol = Rw.Cells[static_cast<std::size_t>(Cell)];
            const bool InSpan = Cell >= Rw.HeadMin && Cell <= Rw.HeadMax;
            const uint16_t Pen = Cell == Rw.Head && !Framed  ? HeadPen
                                 : InSpan && Cell != Rw.Head ? SpanPen[Symbol]
                                                             : SymbolPen[Symbol];
            std::fill_n(Line.begin() + G.Left() + C * CW, CW, Pen);
        }
        Edge = Line;
        const bool HeadShown = Framed && Rw.Head >= First && Rw.Head < First + Columns;
        if (HeadShown) {
            const auto X = Line.begin() + G.Left() + (Rw.Head - First) * CW;
            std::fill_n(X, Frame, HeadPen);
            std::fill_n(X + CW - Frame, Frame, HeadPen);
            std::fill_n(Edge.begin() + (X - Line.begin()), CW, HeadPen);
        }
        for (int K = 0; K < RH; ++K) {
            const bool AtEdge = HeadShown && (K < Frame || K >= RH - Frame);
            std::copy(AtEdge ? Edge.begin() : Line.begin(), AtEdge ? Edge.end() : Line.end(),
                      R.Pixels.begin() + static_cast<std::ptrdiff_t>(Y * RH + K) * R.Width);
        }
    }
    return R;
}

QByteArray RunPicture::EncodePng(const Raster& R, const QString& Title) {
    const bool Indexed = R.Palette.size() <= 256;
    const int BytesPerPixel = Indexed ? 1 : 3;
    const qsizetype Stride = 1 + static_cast<qsizetype>(R.Width) * BytesPerPixel;
    QByteArray Raw(Stride * R.Height, Qt::Uninitialized);
    char* Out = Raw.data();
    for (int Y = 0; Y < R.Height; ++Y) {
        // No filter: the rows are long runs of one byte, which deflate takes well as they are.
        *Out++ = 0;
        const uint16_t* P = R.Pixels.data() + static_cast<std::size_t>(Y) * R.Width;
        for (int X = 0; X < R.Width; ++X) {
            if (Indexed) {
                *Out++ = static_cast<char>(P[X]);
            } else {
                const uint32_t C = R.Palette[P[X]];
                *Out++ = static_cast<char>(C >> 16);
                *Out++ = static_cast<char>(C >> 8);
                *Out++ = static_cast<char>(C);
            }
        }
    }
    QByteArray Png("\x89PNG\r\n\x1a\n", 8);
    QByteArray Header;
    AppendU32(Header, static_cast<uint32_t>(R.Width));
    AppendU32(Header, static_cast<uint32_t>(R.Height));
    Header += char(8);               // bits per sample
    Header += char(Indexed ? 3 : 2); // palette or RGB
    Header += QByteArray(3, '\0');   // deflate, adaptive filtering, no interlace
    AppendChunk(Png, "IHDR", Header);
    if (Indexed) {
        QByteArray Palette;
        for (const uint32_t C : R.Palette) {
            Palette += static_cast<char>(C >> 16);
            Palette += static_cast<char>(C >> 8);
            Palette += static_cast<char>(C);
        }
        AppendChunk(Png, "PLTE", Palette);
    }
    if (!Title.isEmpty()) {
        // International text: keyword, no compression, the title's language, no translated
        // keyword.
        AppendChunk(Png, "iTXt",
                    QByteArray("Title\0\0\0", 8) + Language::Code(Language::Current()).toLatin1() +
                        QByteArray("\0\0", 2) + Title.toUtf8());
    }
    // qCompress gives a zlib stream behind four bytes of its own length.
    // The fastest level: the picture of a long run must not cost as much as the run, and
    // its runs of one colour shrink about as well at any level.
    AppendChunk(Png, "IDAT", qCompress(Raw, 1).mid(4));
    AppendChunk(Png, "IEND", QByteArray());
    return Png;
}

QByteArray RunPicture::Png(const QString& Title) const {
    return EncodePng(Render(FileGeometry()), Title);
}

QByteArray RunPicture::SvgBody(const QString& Title, bool ForPage) const {
    const Geometry G = FileGeometry();
    const int First = FirstColumn();
    const int Columns = ColumnCount();
    const int CW = G.CellWidth, RH = G.RowHeight;
    const int PicW = G.Left() + Columns * CW, PicH = RowCount() * RH;
    constexpr int Top = 28;
    constexpr int ItemWidth = 96;
    constexpr int LineHeight = 18;
    const int Width = std::max({PicW, 420, static_cast<int>(Title.size()) * 7 + 8});
    const int PerLine = std::max(1, (Width - 72) / ItemWidth);
    const int SymbolLines = (static_cast<int>(m_symbols.size()) + PerLine - 1) / PerLine;
    const int StateLines = (static_cast<int>(m_states.size()) + PerLine - 1) / PerLine;
    const int Height = Top + PicH + 12 + (SymbolLines + StateLines + 1) * LineHeight + 8;

    QString S;
    S += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" "
                        "viewBox=\"0 0 %1 %2\" font-family=\"sans-serif\" font-size=\"12\">\n")
             .arg(Width)
             .arg(Height);
    S += QStringLiteral("<title>%1</title>\n").arg(XmlEscaped(Title));
    S += QStringLiteral("<rect width=\"%1\" height=\"%2\" fill=\"#ffffff\"/>\n")
             .arg(Width)
             .arg(Height);
    S += QStringLiteral("<text x=\"4\" y=\"17\" font-size=\"13\">%1</text>\n")
             .arg(XmlEscaped(Title));
    S += QStringLiteral("<g transform=\"translate(0,%1)\" shape-rendering=\"crispEdges\">\n")
             .arg(Top);
    auto Rect = [&S](int X, int Y, int W, int H, uint32_t Fill) {
        S += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                 .arg(X)
                 .arg(Y)
                 .arg(W)
                 .arg(H)
                 .arg(ColourText(Fill));
    };
    // The state strip, one rectangle for each run of rows in one state.
    for (int Y = 0; Y < RowCount();) {
        int End = Y + 1;
        while (End < RowCount() && RowAt(End).State == RowAt(Y).State)
            ++End;
        Rect(0, Y * RH, G.StripWidth(), (End - Y) * RH, StateColour(RowAt(Y).State));
        Y = End;
    }
    Rect(G.StripWidth(), 0, G.Gap(), PicH, GapColour);
    for (int Y = 0; Y < RowCount(); ++Y) {
        const Row& Rw = RowAt(Y);
        // Each run of cells of one colour is one rectangle; white is the background.
        for (int C = 0; C < Columns;) {
            const uint32_t Fill = SymbolColour(Rw.Cells[static_cast<std::size_t>(First + C)]);
            int End = C + 1;
            while (End < Columns &&
                   SymbolColour(Rw.Cells[static_cast<std::size_t>(First + End)]) == Fill)
                ++End;
            if (Fill != White)
                Rect(G.Left() + C * CW, Y * RH, (End - C) * CW, RH, Fill);
            C = End;
        }
        const int Lo = std::max(Rw.HeadMin, First), Hi = std::min(Rw.HeadMax, First + Columns - 1);
        if (Lo < Hi)
            S += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\" "
                                "fill-opacity=\"0.5\"/>\n")
                     .arg(G.Left() + (Lo - First) * CW)
                     .arg(Y * RH)
                     .arg((Hi - Lo + 1) * CW)
                     .arg(RH)
                     .arg(ColourText(HeadColour));
        if (Rw.Head >= First && Rw.Head < First + Columns) {
            const int X = G.Left() + (Rw.Head - First) * CW;
            if (CW >= 5 && RH >= 5) {
                const double W = std::max(1, std::min(CW, RH) / 6);
                S += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                    "fill=\"none\" stroke=\"%5\" stroke-width=\"%6\"/>\n")
                         .arg(X + W / 2)
                         .arg(Y * RH + W / 2)
                         .arg(CW - W)
                         .arg(RH - W)
                         .arg(ColourText(HeadColour))
                         .arg(W);
            } else {
                Rect(X, Y * RH, CW, RH, HeadColour);
            }
        }
    }
    S += QStringLiteral("</g>\n");

    // The legend: the symbols, the states, the head.
    int Y = Top + PicH + 12;
    auto Legend = [&](const QString& Caption, const std::vector<std::string>& Names,
                      auto ColourOf) {
        S += QStringLiteral("<text x=\"4\" y=\"%1\">%2</text>\n").arg(Y + 12).arg(Caption);
        for (std::size_t I = 0; I < Names.size(); ++I) {
            const int Col = static_cast<int>(I) % PerLine;
            if (I > 0 && Col == 0)
                Y += LineHeight;
            const int X = 72 + Col * ItemWidth;
            S += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"12\" height=\"12\" fill=\"%3\" "
                                "stroke=\"#000000\" stroke-width=\"0.5\"/>\n")
                     .arg(X)
                     .arg(Y + 2)
                     .arg(ColourText(ColourOf(static_cast<int>(I))));
            S += QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>\n")
                     .arg(X + 16)
                     .arg(Y + 12)
                     .arg(XmlEscaped(Shown(Names[I])));
        }
        Y += LineHeight;
    };
    Legend(Tr::tr("Symboly:"), m_symbols, [this](int I) { return SymbolColour(I); });
    Legend(Tr::tr("Stavy:"), m_states, [this](int I) { return StateColour(I); });
    S += QStringLiteral("<rect x=\"72\" y=\"%1\" width=\"12\" height=\"12\" fill=\"none\" "
                        "stroke=\"%2\" stroke-width=\"2\"/>\n<text x=\"88\" y=\"%3\">%4</text>\n")
             .arg(Y + 2)
             .arg(ColourText(HeadColour))
             .arg(Y + 12)
             .arg(XmlEscaped(Tr::tr("hlava")));
    S += QStringLiteral("</svg>\n");
    if (ForPage) {
        QByteArray Out = Cp1250::FromUnicode(S);
        Out.replace("\n", "\r\n");
        return Out;
    }
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + S.toUtf8();
}

QByteArray RunPicture::Svg(const QString& Title) const {
    return SvgBody(Title, false);
}

QByteArray RunPicture::PageElement(const QString& Title) const {
    return SvgBody(Title, true);
}

// ---------------------------------------------------------------- the recorder

RunPicture::Recorder::Recorder(RunPicture& Picture, TTuringMachine& Machine)
    : m_picture(Picture), m_machine(Machine) {
    m_machine.Observer = this;
}

int64_t RunPicture::Recorder::Started() {
    m_started = true;
    m_startCount = m_machine.ExecutedCount;
    m_picture.Start(m_machine.Band, m_machine.Head, m_machine.State);
    for (std::size_t C = 0; C < BandLength; ++C)
        m_startSymbols[C] = m_picture.RowAt(0).Cells[C];
    return m_picture.StepsPerRow();
}

RunPicture::Recorder::~Recorder() {
    if (m_machine.Observer == this)
        m_machine.Observer = nullptr;
}

// The rows of the run hold the kernel's column numbers until the run ends (a report must
// cost next to nothing); then each column is looked up once.
void RunPicture::Recorder::Convert(Row& R) {
    const TInstrList::Compiled& Table = m_machine.Instructions.Table();
    if (m_columnSymbols.size() != Table.ColumnNames.size() + 1)
        m_columnSymbols.assign(Table.ColumnNames.size() + 1, -1);
    for (std::size_t C = 0; C < BandLength; ++C) {
        const uint16_t Column = R.Cells[C];
        if (static_cast<int32_t>(Column) == Table.OtherColumn) {
            R.Cells[C] = m_startSymbols[C];
            continue;
        }
        int32_t& Symbol = m_columnSymbols[Column];
        if (Symbol < 0)
            Symbol = m_picture.SymbolOf(Table.ColumnNames[Column]);
        R.Cells[C] = static_cast<uint16_t>(Symbol);
    }
}

int64_t RunPicture::Recorder::Reached(const Stretch& Now) {
    if (Now.StateRow < 0) {
        // The end: its state is known once Run has returned.
        m_pendingEnd = true;
        m_end = Now;
        std::copy_n(Now.Tape, BandLength, m_endTape.begin());
        return 0;
    }
    {
        const TInstrList::Compiled& Table = m_machine.Instructions.Table();
        RunPicture::Row R;
        std::copy_n(Now.Tape, BandLength, R.Cells.begin());
        R.Head = Now.Head;
        R.HeadMin = Now.HeadMin;
        R.HeadMax = Now.HeadMax;
        R.State = m_picture.StateOf(Table.RowNames[static_cast<std::size_t>(Now.StateRow)]);
        R.Step = Now.Steps;
        m_picture.Append(std::move(R));
    }
    // The end of the row after this one's.
    const int64_t PerRow = m_picture.StepsPerRow();
    return (Now.Steps / PerRow + 1) * PerRow;
}

void RunPicture::Recorder::Finish() {
    if (m_machine.Observer == this)
        m_machine.Observer = nullptr;
    // Run never came to its fast path (an event was wired): only the end is known.
    if (!m_started)
        Started();
    const int64_t Made = m_machine.ExecutedCount - m_startCount;
    RunPicture::Row R;
    if (m_pendingEnd) {
        m_pendingEnd = false;
        std::copy_n(m_endTape.begin(), BandLength, R.Cells.begin());
        R.Head = m_end.Head;
        R.HeadMin = m_end.HeadMin;
        R.HeadMax = m_end.HeadMax;
        R.Step = m_end.Steps;
        R.State = m_picture.StateOf(m_machine.State);
        if (R.Step > 0)
            m_picture.Append(std::move(R));
    }
    // Row 0, the start, was made from the tape's texts.
    for (std::size_t I = 1; I < m_picture.m_rows.size(); ++I)
        Convert(m_picture.m_rows[I]);
    m_picture.m_rangeStale = true;
    if (Made > m_picture.Steps()) {
        // A run that never reached the fast loop (a first step that halts).
        for (std::size_t C = 0; C < BandLength; ++C)
            R.Cells[C] = m_picture.SymbolOf(m_machine.Band[C]);
        R.Head = R.HeadMin = R.HeadMax = m_machine.Head;
        R.Step = Made;
        R.State = m_picture.StateOf(m_machine.State);
        m_picture.Append(std::move(R));
    }
}
