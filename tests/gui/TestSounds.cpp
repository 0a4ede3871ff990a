// SPDX-License-Identifier: MIT
#include "gui/SoundPlayer.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>
#include <QtTest>

namespace {

// Records what the player asked for instead of making a noise.
class FakeBackend : public SoundBackend {
public:
    // In order of arrival, so a test can check that the stop comes before the play and not only
    // that both happened.
    QStringList Calls;
    void Stop() override { Calls << QStringLiteral("stop"); }
    void Play(const QString& ResourcePath) override { Calls << "play " + ResourcePath; }
};

// Keeps a fake in place for one test, even when a check fails half-way.
class BackendSwap {
public:
    // SetSoundBackend() returns the backend it replaces, which is kept for the destructor. Declare
    // the fake before the swap: locals are destroyed in reverse order, so the old backend is back
    // before the fake is gone.
    explicit BackendSwap(SoundBackend* Backend) : Previous(SetSoundBackend(Backend)) {}
    ~BackendSwap() { SetSoundBackend(Previous); }

private:
    // Only remembered, not owned; nothing here deletes it.
    SoundBackend* Previous;
};

// At file scope because a Qt message handler is a plain function pointer and cannot carry an
// object along.
QStringList Captured;

// Keeps warnings and worse, drops debug and info lines. Nothing is passed on to the former
// handler, so messages are not printed while this one is installed.
void Capture(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type != QtDebugMsg && Type != QtInfoMsg)
        Captured << Message;
}

// What ReadWave() found in the file. The starting values of Format and DataBytes mark a chunk that
// was not met: 0 for the format tag, and -1 for the data size because an empty data chunk has a
// legal size of 0.
struct WaveInfo {
    quint16 Format = 0;
    quint16 Channels = 0;
    quint32 SampleRate = 0;
    quint32 ByteRate = 0;
    quint16 BlockAlign = 0;
    quint16 Bits = 0;
    qint64 DataBytes = -1;
    qsizetype DataOffset = -1;
};

// Walks the chunks rather than assuming a 44-byte header, so an extra chunk in front of the
// samples would not fool the length check.
bool ReadWave(const QByteArray& Bytes, WaveInfo& Info, QString& Why) {
    // The fields are read byte by byte in little-endian order, so neither the machine's byte order
    // nor the alignment of the offset matters. The caller must have checked that the bytes are
    // there.
    const auto U32 = [&](qsizetype At) {
        return qFromLittleEndian<quint32>(Bytes.constData() + At);
    };
    const auto U16 = [&](qsizetype At) {
        return qFromLittleEndian<quint16>(Bytes.constData() + At);
    };
    if (Bytes.size() < 12 || !Bytes.startsWith("RIFF") || Bytes.mid(8, 4) != "WAVE") {
        Why = QStringLiteral("not a RIFF WAVE file");
        return false;
    }
    // The RIFF size counts everything after itself, that is, the file without its first 8 bytes
    // (the tag and the size).
    if (U32(4) != quint32(Bytes.size() - 8)) {
        Why = QStringLiteral("RIFF size %1 for a file of %2 bytes").arg(U32(4)).arg(Bytes.size());
        return false;
    }
    // Starts after the 12 bytes of RIFF, size and WAVE. A chunk needs 8 bytes for its id and size,
    // so a shorter remainder ends the walk.
    for (qsizetype At = 12; At + 8 <= Bytes.size();) {
        const QByteArray Id = Bytes.mid(At, 4);
        // Held in 64 bits, because a 32-bit size near its maximum added to Body could otherwise
        // overflow and slip past the check below.
        const qint64 Size = U32(At + 4);
        const qsizetype Body = At + 8;
        if (Body + Size > Bytes.size()) {
            Why = QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(Id));
            return false;
        }
        // A fmt chunk shorter than the 16 bytes read here is passed over, which leaves Format at 0
        // and makes the final check refuse the file.
        if (Id == "fmt " && Size >= 16) {
            Info.Format = U16(Body);
            Info.Channels = U16(Body + 2);
            Info.SampleRate = U32(Body + 4);
            Info.ByteRate = U32(Body + 8);
            Info.BlockAlign = U16(Body + 12);
            Info.Bits = U16(Body + 14);
        } else if (Id == "data") {
            Info.DataBytes = Size;
            Info.DataOffset = Body;
        }
        // Chunks start at even offsets: a body of 3 bytes is followed by one pad byte that its
        // size does not count, so the walk moves on by 4.
        At = Body + Size + (Size & 1);
    }
    if (Info.Format == 0 || Info.DataBytes < 0) {
        Why = QStringLiteral("no fmt or no data chunk");
        return false;
    }
    return true;
}

QByteArray Le16(quint16 Value) {
    QByteArray Bytes(2, Qt::Uninitialized);
    qToLittleEndian(Value, Bytes.data());
    return Bytes;
}

QByteArray Le32(quint32 Value) {
    QByteArray Bytes(4, Qt::Uninitialized);
    qToLittleEndian(Value, Bytes.data());
    return Bytes;
}

// The size field holds the length without the pad byte. Chunk("LIST", "abc") states 3 but takes 8
// + 3 + 1 = 12 bytes.
QByteArray Chunk(const char* Id, const QByteArray& Body) {
    QByteArray Bytes = Id + Le32(quint32(Body.size())) + Body;
    if (Body.size() % 2)
        Bytes += '\0';
    return Bytes;
}

// Builds the 16-byte body of a fmt chunk. With BlockAlign left at -1 it is derived: 2 channels of
// 16 bits give 4 bytes a frame, and at 22050 frames a second a byte rate of 88200. A value passed
// in lets a row describe a header that contradicts itself.
QByteArray FmtBody(quint16 Tag, quint16 Channels, quint32 Rate, quint16 Bits, int BlockAlign = -1) {
    const quint16 Align = BlockAlign >= 0 ? quint16(BlockAlign) : quint16(Channels * Bits / 8);
    return Le16(Tag) + Le16(Channels) + Le32(Rate) + Le32(Rate * Align) + Le16(Align) + Le16(Bits);
}

// The 4 added to the size is the WAVE tag, which the RIFF size counts together with the chunks.
QByteArray Riff(const QByteArray& Chunks) {
    return "RIFF" + Le32(quint32(4 + Chunks.size())) + "WAVE" + Chunks;
}

// What the player should hand to the audio output: signed 16-bit little-endian samples.
QByteArray Int16Samples(std::initializer_list<qint16> Values) {
    QByteArray Bytes;
    for (qint16 Value : Values)
        Bytes += Le16(quint16(Value));
    return Bytes;
}

} // namespace

// Covers the sounds from file to output: the built-in resources and DecodeWave(), the lookup of
// names, the feed the stream reads from, and the real backend. ReadWave() above is a second,
// independent reader, so the decoder is not checked against itself. Tests of the lookup put a
// FakeBackend in place through BackendSwap, because PlayWaveResource() plays through one backend
// shared by the whole program.
class TestSounds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void builtInSoundsAreEightBitMono11kPcm_data();
    void builtInSoundsAreEightBitMono11kPcm();
    void decodedBuiltInSoundHoldsTheWholeSound_data();
    void decodedBuiltInSoundHoldsTheWholeSound();
    void decodeWave_data();
    void decodeWave();
    void namesMatchWithoutRegardToCase_data();
    void namesMatchWithoutRegardToCase();
    void newSoundStopsThePlayingOne();
    void feedGivesTheNewestSoundFromItsFirstSample_data();
    void feedGivesTheNewestSoundFromItsFirstSample();
    void soundMissingFromTheBinaryIsSkipped();
    void withoutAudioOutputPlayingIsQuietAndImmediate();
    void realBackendCutsThePlayingSound();
    void realBackendReportsTheEndOfASound();
};

void TestSounds::initTestCase() {
    // Qt reports a missing sound server once, on the first look at the devices; that line is
    // Qt's and belongs to start-up, not to a sound being played.
    QMediaDevices::audioOutputs();
}

void TestSounds::builtInSoundsAreEightBitMono11kPcm_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("seconds");
    QTest::newRow("start of an automatic run") << "START" << 3.76;
    QTest::newRow("halt") << "TUTUT" << 0.58;
    QTest::newRow("no halt") << "ZDOC" << 2.74;
}

void TestSounds::builtInSoundsAreEightBitMono11kPcm() {
    QFETCH(QString, name);
    QFETCH(double, seconds);
    QVERIFY(BuiltInSoundNames().contains(name));

    // Opened by its resource path directly, so this test does not lean on BuiltInSoundPath().
    QFile File(":/sounds/" + name);
    QVERIFY2(File.open(QIODevice::ReadOnly), qPrintable(File.errorString()));
    WaveInfo Info;
    QString Why;
    QVERIFY2(ReadWave(File.readAll(), Info, Why), qPrintable(Why));
    QCOMPARE(Info.Format, quint16(1));
    QCOMPARE(Info.Channels, quint16(1));
    QCOMPARE(Info.Bits, quint16(8));
    QCOMPARE(Info.SampleRate, quint32(11025));
    QCOMPARE(Info.BlockAlign, quint16(1));
    QCOMPARE(Info.ByteRate, quint32(11025));
    // One byte is one sample here, so the data size is the length in samples.
    const double Expected = seconds * 11025;
    const QString Found = QStringLiteral("%1 samples, expected about %2");
    // The lengths are given in hundredths of a second and need not come to a whole sample: 0.58 s
    // is 6394.5 samples, so both 6394 and 6395 pass.
    QVERIFY2(qAbs(double(Info.DataBytes) - Expected) <= 1.0,
             qPrintable(Found.arg(Info.DataBytes).arg(Expected)));
}

// The rows come from the program's own list, so a sound added there is tested without a change
// here.
void TestSounds::decodedBuiltInSoundHoldsTheWholeSound_data() {
    QTest::addColumn<QString>("name");
    for (const QString& Name : BuiltInSoundNames())
        QTest::newRow(qPrintable(Name)) << Name;
}

// Every sample of the file reaches the output, in order, and nothing more: a sound decoded short
// would end early however well the output plays it.
void TestSounds::decodedBuiltInSoundHoldsTheWholeSound() {
    QFETCH(QString, name);
    QFile File(BuiltInSoundPath(name));
    QVERIFY(File.open(QIODevice::ReadOnly));
    const QByteArray Bytes = File.readAll();
    WaveInfo Info;
    QString Why;
    QVERIFY2(ReadWave(Bytes, Info, Why), qPrintable(Why));

    const DecodedWave Sound = DecodeWave(Bytes);
    QVERIFY(Sound.IsValid());
    QCOMPARE(Sound.Format.sampleFormat(), QAudioFormat::Int16);
    QCOMPARE(Sound.Format.channelCount(), 1);
    QCOMPARE(Sound.Format.sampleRate(), 11025);
    // Each 8-bit sample becomes 16 bits, hence twice the bytes. This check must stay ahead of the
    // loop, which reads Out up to DataBytes and would run past a shorter buffer.
    QCOMPARE(Sound.Samples.size(), 2 * Info.DataBytes);
    const auto* Out = reinterpret_cast<const qint16*>(Sound.Samples.constData());
    for (qint64 I = 0; I < Info.DataBytes; ++I) {
        // char may be signed, so without the cast a byte of 0x80 or more could come out negative.
        const int Byte = quint8(Bytes.at(Info.DataOffset + I));
        // 8-bit WAVE samples are unsigned with silence at 128. Byte 0 becomes -128 * 256 = -32768,
        // and byte 255 becomes 127 * 256 = 32512, not 32767.
        if (Out[I] != qint16((Byte - 128) * 256))
            QFAIL(qPrintable(
                QStringLiteral("sample %1: %2 from byte %3").arg(I).arg(Out[I]).arg(Byte)));
    }
}

// Each refused image differs from a good one in the point its row names, so a row that starts to
// pass shows which check was lost.
void TestSounds::decodeWave_data() {
    QTest::addColumn<QByteArray>("wave");
    QTest::addColumn<int>("channels"); // 0: the image must be refused
    QTest::addColumn<QByteArray>("samples");

    const QByteArray Fmt8 = Chunk("fmt ", FmtBody(1, 1, 11025, 8));
    // The length is given because the bytes begin with a zero, at which a plain C string would
    // end.
    const QByteArray Bytes8("\x00\x80\xff\x7f", 4);
    const QByteArray Data8 = Chunk("data", Bytes8);
    const QByteArray Samples8 = Int16Samples({-32768, 0, 32512, -256});
    const QByteArray NoSamples;

    QTest::newRow("8-bit mono, the built-in format") << Riff(Fmt8 + Data8) << 1 << Samples8;
    // 16-bit samples are already in the output's format and must come through unchanged, both
    // channels interleaved.
    QTest::newRow("16-bit stereo") << Riff(Chunk("fmt ", FmtBody(1, 2, 22050, 16)) +
                                           Chunk("data", Int16Samples({1, -2, 300, -32768})))
                                   << 2 << Int16Samples({1, -2, 300, -32768});
    QTest::newRow("odd-sized chunk with its pad byte before the data")
        << Riff(Fmt8 + Chunk("LIST", "abc") + Data8) << 1 << Samples8;
    QTest::newRow("chunk after the data")
        << Riff(Fmt8 + Data8 + Chunk("LIST", "abcd")) << 1 << Samples8;
    // Chunk() adds a pad byte after the three samples. It must not turn up as a fourth.
    QTest::newRow("odd number of 8-bit samples")
        << Riff(Fmt8 + Chunk("data", QByteArray("\x80\x81\x7f", 3))) << 1
        << Int16Samples({0, 256, -256});

    QTest::newRow("empty") << QByteArray() << 0 << NoSamples;
    QTest::newRow("not RIFF") << QByteArray("RIFX") + Riff(Fmt8 + Data8).mid(4) << 0 << NoSamples;
    QTest::newRow("no data chunk") << Riff(Fmt8) << 0 << NoSamples;
    QTest::newRow("no fmt chunk") << Riff(Data8) << 0 << NoSamples;
    QTest::newRow("empty data chunk") << Riff(Fmt8 + Chunk("data", {})) << 0 << NoSamples;
    // The last sample byte is gone while the data chunk still states 4, so the chunk runs past the
    // end of the image.
    QTest::newRow("data chunk cut short") << Riff(Fmt8 + Data8).chopped(1) << 0 << NoSamples;
    QTest::newRow("float samples")
        << Riff(Chunk("fmt ", FmtBody(3, 1, 11025, 32)) + Chunk("data", QByteArray(8, '\0'))) << 0
        << NoSamples;
    // Six bytes are two whole 24-bit samples, so an incomplete frame cannot be the reason for the
    // refusal.
    QTest::newRow("24-bit samples")
        << Riff(Chunk("fmt ", FmtBody(1, 1, 11025, 24)) + Chunk("data", QByteArray(6, '\0'))) << 0
        << NoSamples;
    // The block size is set to 1 by hand, since the one derived from no channels would be 0 as
    // well.
    QTest::newRow("no channels") << Riff(Chunk("fmt ", FmtBody(1, 0, 11025, 8, 1)) + Data8) << 0
                                 << NoSamples;
    QTest::newRow("block size that does not fit the channels")
        << Riff(Chunk("fmt ", FmtBody(1, 1, 11025, 8, 2)) + Data8) << 0 << NoSamples;
    // The chunk states 3 bytes: one full 16-bit frame and half of the next. The pad byte makes it
    // 4 in the file but does not complete the frame.
    QTest::newRow("half a 16-bit frame at the end")
        << Riff(Chunk("fmt ", FmtBody(1, 1, 11025, 16)) + Chunk("data", QByteArray(3, '\0'))) << 0
        << NoSamples;
    QTest::newRow("sample rate of zero")
        << Riff(Chunk("fmt ", FmtBody(1, 1, 0, 8)) + Data8) << 0 << NoSamples;
}

void TestSounds::decodeWave() {
    QFETCH(QByteArray, wave);
    QFETCH(int, channels);
    QFETCH(QByteArray, samples);

    const DecodedWave Sound = DecodeWave(wave);

    // The channels column doubles as the verdict, 0 meaning refused. A refused image has no
    // expected format or samples, so the test ends there.
    QCOMPARE(Sound.IsValid(), channels > 0);
    if (channels == 0)
        return;
    QCOMPARE(Sound.Format.sampleFormat(), QAudioFormat::Int16);
    QCOMPARE(Sound.Format.channelCount(), channels);
    QCOMPARE(Sound.Samples, samples);
}

void TestSounds::namesMatchWithoutRegardToCase_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("resource"); // empty: nothing may be played or stopped

    // Turns the literals into QString, the type the columns were declared with; Qt Test stops on a
    // value of another type.
    const auto Row = [](const char* Case, const char* Name, const char* Resource) {
        QTest::newRow(Case) << QString(Name) << QString(Resource);
    };
    Row("the run command's lower case", "start", ":/sounds/START");
    Row("capitalised", "Start", ":/sounds/START");
    Row("the resource's own spelling", "START", ":/sounds/START");
    Row("mixed case halt", "tUtUt", ":/sounds/TUTUT");
    Row("no-halt lower case", "zdoc", ":/sounds/ZDOC");
    Row("no-halt upper case", "ZDOC", ":/sounds/ZDOC");

    Row("empty name", "", "");
    Row("unknown name", "beep", "");
    Row("trailing space is not trimmed", "start ", "");
    Row("leading space is not trimmed", " tutut", "");
    Row("file name with extension", "START.wav", "");
    Row("resource path instead of a name", ":/sounds/START", "");
    Row("prefix of a name", "zdo", "");
    Row("name with a suffix", "zdocx", "");
}

void TestSounds::namesMatchWithoutRegardToCase() {
    QFETCH(QString, name);
    QFETCH(QString, resource);
    FakeBackend Fake;
    BackendSwap Swap(&Fake);

    PlayWaveResource(name);

    // The whole list is compared, so a known name must give exactly one stop followed by one play,
    // and an unknown name must not even stop the sound that is playing.
    const QStringList Expected =
        resource.isEmpty() ? QStringList() : QStringList{"stop", "play " + resource};
    QCOMPARE(Fake.Calls, Expected);
    QCOMPARE(BuiltInSoundPath(name), resource);
}

void TestSounds::newSoundStopsThePlayingOne() {
    FakeBackend Fake;
    BackendSwap Swap(&Fake);

    // A machine that halts within the start sound: the halt sound cuts it short, and a name
    // that finds no sound leaves the halt sound playing.
    PlayWaveResource("start");
    // Each name that is found adds its own stop and play pair. The one that is not found adds
    // neither, so four calls remain from three requests.
    PlayWaveResource("tutut");
    PlayWaveResource("nothing");

    const QStringList Expected{"stop", "play :/sounds/START", "stop", "play :/sounds/TUTUT"};
    QCOMPARE(Fake.Calls, Expected);
}

// Sound A is abcdef with serial 1, sound B is XYZ with serial 2. In "A r2 B r9 r9" the reads give
// ab, then XYZ, then nothing, and only serial 2 is reported as ended because A was replaced before
// its last byte.
void TestSounds::feedGivesTheNewestSoundFromItsFirstSample_data() {
    QTest::addColumn<QString>("script"); // A, B: begin that sound; rN: read N bytes; c: clear
    QTest::addColumn<QByteArray>("heard");
    QTest::addColumn<QList<quint64>>("ended");

    QTest::newRow("a sound read to its end, then nothing")
        << "A r4 r4 r4" << QByteArray("abcdef") << QList<quint64>{1};
    QTest::newRow("replaced half-way: the new one from its first sample, the old one never ends")
        << "A r2 B r9 r9" << QByteArray("abXYZ") << QList<quint64>{2};
    QTest::newRow("the same sound again starts over")
        << "A r4 A r9" << QByteArray("abcdabcdef") << QList<quint64>{1};
    QTest::newRow("cleared half-way: nothing more, and no end is reported")
        << "A r2 c r9" << QByteArray("ab") << QList<quint64>{};
    QTest::newRow("nothing begun: nothing to read, not an error")
        << "r9" << QByteArray() << QList<quint64>{};
}

// The stream's source: it must never look finished (the sink would drain the stream and drop
// it), and each sound begun must wake the sink and start at its first sample.
void TestSounds::feedGivesTheNewestSoundFromItsFirstSample() {
    QFETCH(QString, script);
    QFETCH(QByteArray, heard);
    QFETCH(QList<quint64>, ended);

    SoundFeed Feed;
    QList<quint64> Ended;
    // Collects the serials in the order their ends are reported. A sound that was replaced or
    // cleared must leave none.
    Feed.Finished = [&](quint64 Serial) { Ended << Serial; };
    QSignalSpy Woken(&Feed, &QIODevice::readyRead);
    QByteArray Heard;
    int Begun = 0;
    for (const QString& Step : script.split(' ')) {
        if (Step == "A" || Step == "B") {
            // The serial belongs to the letter and not to the call, so beginning A twice uses 1
            // both times, and a second end reported for it would show as an extra 1.
            Feed.Begin(Step == "A" ? QByteArray("abcdef") : QByteArray("XYZ"), Step == "A" ? 1 : 2);
            ++Begun;
        } else if (Step == "c") {
            Feed.Clear();
        } else {
            // The number after the r is the most bytes wanted. The feed may return fewer, or none
            // once the sound is over.
            Heard += Feed.read(Step.mid(1).toInt());
        }
        // Checked after each step, also when the sound has run out, has been cleared or was never
        // begun.
        QVERIFY(!Feed.atEnd());
    }
    QCOMPARE(Heard, heard);
    QCOMPARE(Ended, ended);
    // One readyRead for each Begin(), also when it replaces a sound that is still being read.
    // Clear() is not counted, so it must not wake the reader.
    QCOMPARE(Woken.count(), Begun);
}

void TestSounds::soundMissingFromTheBinaryIsSkipped() {
    FakeBackend Fake;
    BackendSwap Swap(&Fake);

    // Takes the sounds out of Qt's resource system for the length of one call, as if they had not
    // been linked in.
    Q_CLEANUP_RESOURCE(vendax_sounds);
    // Only noted here and checked after the resource is back: a failing QVERIFY returns at once
    // and would leave the later tests without sounds.
    const bool Gone = !QFile::exists(":/sounds/START");
    PlayWaveResource("start");
    Q_INIT_RESOURCE(vendax_sounds);

    QVERIFY(Gone);
    QCOMPARE(Fake.Calls, QStringList());
    QVERIFY(QFile::exists(":/sounds/START"));
}

void TestSounds::withoutAudioOutputPlayingIsQuietAndImmediate() {
    QtSoundBackend Own;
    // Installed after Own is constructed, so only messages from opening, playing and stopping are
    // collected.
    const QtMessageHandler Previous = qInstallMessageHandler(Capture);
    Captured.clear();
    QElapsedTimer Clock;
    Clock.start();

    // Both the program's own player and one made here, the stream opened ahead, every sound,
    // cut short twice over.
    QVERIFY_THROWS_NO_EXCEPTION({
        OpenSoundOutput();
        Own.Open();
        for (const QString& Name : BuiltInSoundNames()) {
            // The first call goes by name through the shared backend, the second by path straight
            // to Own, so both players get each sound while the previous one has had no time to
            // end.
            PlayWaveResource(Name.toLower());
            Own.Play(BuiltInSoundPath(Name));
        }
        Own.Stop();
    });
    // Taken before the waits below, so only the calls themselves count towards the limit of 1000
    // ms.
    const qint64 CallsTook = Clock.elapsed();

    // Give anything started in the background time to act: a player that reached for the
    // missing device would complain then.
    QTest::qWait(300);
    // Played once more after the event loop has run, when whatever the first calls set going has
    // had its effect on the player.
    QVERIFY_THROWS_NO_EXCEPTION(PlayWaveResource("zdoc"));
    QTest::qWait(100);
    // Put back ahead of the two checks below, because a failing check returns at once and would
    // leave Capture in place for the next tests.
    qInstallMessageHandler(Previous);

    QVERIFY2(CallsTook < 1000, qPrintable(QStringLiteral("took %1 ms").arg(CallsTook)));
    QVERIFY2(Captured.isEmpty(), qPrintable(Captured.join(" | ")));
}

void TestSounds::realBackendCutsThePlayingSound() {
    if (QMediaDevices::audioOutputs().isEmpty())
        QSKIP("no audio output on this machine");
    QtSoundBackend Backend;
    Backend.Play(":/sounds/START");
    // Asked without running the event loop in between: the path must be set by the time Play()
    // returns, not when the output starts.
    QCOMPARE(Backend.PlayingPath(), QStringLiteral(":/sounds/START"));
    Backend.Play(":/sounds/TUTUT");
    QCOMPARE(Backend.PlayingPath(), QStringLiteral(":/sounds/TUTUT"));
    // Something that is not a sound leaves the playing one alone.
    Backend.Play(":/sounds/NOTHING");
    QCOMPARE(Backend.PlayingPath(), QStringLiteral(":/sounds/TUTUT"));
    Backend.Stop();
    // Stop() must clear the path at once too; an empty path stands for nothing playing.
    QCOMPARE(Backend.PlayingPath(), QString());
}

void TestSounds::realBackendReportsTheEndOfASound() {
    if (QMediaDevices::audioOutputs().isEmpty())
        QSKIP("no audio output on this machine");
    QtSoundBackend Backend;
    // Replaced at once, then played to its end: the sink is closed and the backend knows.
    Backend.Play(":/sounds/START");
    Backend.Play(":/sounds/TUTUT");
    QCOMPARE(Backend.PlayingPath(), QStringLiteral(":/sounds/TUTUT"));
    // The end is noticed only while events are processed, which this macro does as it polls. The
    // sound lasts about 0.58 s, so ten seconds leave ample room for a slow device.
    QTRY_VERIFY_WITH_TIMEOUT(Backend.PlayingPath().isEmpty(), 10000);
}

// Supplies main() with the application object, whose event loop the waiting checks above need.
QTEST_MAIN(TestSounds)
#include "TestSounds.moc"
