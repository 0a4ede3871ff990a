// SPDX-License-Identifier: MIT
#include "gui/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QPointer>
#include <QResource>
#include <QThread>
#include <QtEndian>

#include <cstring>

// QT_LOGGING_RULES="vendax.sound.debug=true" shows when each sound is asked for, reaches the
// sound thread and is handed to the stream, to tell a late sound from a late key.
Q_LOGGING_CATEGORY(LcSound, "vendax.sound", QtWarningMsg)

namespace {

const char* const SoundPrefix = ":/sounds/";

// How much sound the stream holds ahead of the speaker. It bounds how long the tail of a sound
// that is being replaced still plays before the new one; a stream that has run dry starts the
// next sound as soon as it arrives, whatever this is.
const qint64 StreamBufferUs = 100000;

SoundBackend* InjectedBackend = nullptr;

// Owned by the application object so the sink goes away while Qt Multimedia still exists,
// not during static destruction after it.
QPointer<QtSoundBackend> DefaultBackend;

QtSoundBackend* DefaultQtBackend() {
    if (!DefaultBackend) {
        QCoreApplication* App = QCoreApplication::instance();
        if (!App)
            return nullptr;
        DefaultBackend = new QtSoundBackend(App);
    }
    return DefaultBackend.data();
}

SoundBackend* ActiveBackend() {
    if (InjectedBackend)
        return InjectedBackend;
    return DefaultQtBackend();
}

quint16 U16(const QByteArray& Bytes, qsizetype At) {
    return qFromLittleEndian<quint16>(Bytes.constData() + At);
}

quint32 U32(const QByteArray& Bytes, qsizetype At) {
    return qFromLittleEndian<quint32>(Bytes.constData() + At);
}

} // namespace

SoundFeed::SoundFeed(QObject* Parent) : QIODevice(Parent) {
    // Unbuffered: a read-ahead would hold samples of a sound already replaced.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void SoundFeed::Begin(const QByteArray& Samples, quint64 Serial) {
    Current = Samples;
    At = 0;
    Of = Serial;
    emit readyRead();
}

void SoundFeed::Clear() {
    Current.clear();
    At = 0;
}

qint64 SoundFeed::readData(char* Data, qint64 MaxSize) {
    const qint64 Count = qMin(MaxSize, qint64(Current.size()) - At);
    if (Count <= 0)
        return 0;
    if (At == 0)
        qCDebug(LcSound) << "first samples of" << Of << "handed to the stream";
    memcpy(Data, Current.constData() + At, size_t(Count));
    At += Count;
    if (At == Current.size()) {
        Clear();
        if (Finished)
            Finished(Of);
    }
    return Count;
}

qint64 SoundFeed::writeData(const char*, qint64) {
    return -1;
}

// Owns the audio sink on the sound thread. The window's thread spends whole automatic runs
// inside one command; a sink fed from there starves until the run ends, so the sound would
// start late and break up. Here it is fed whatever the window is doing.
class SoundWorker : public QObject {
public:
    explicit SoundWorker(QtSoundBackend* Owner) : Owner(Owner) {
        Source.Finished = [this](quint64 Serial) { Report(Serial); };
    }

    ~SoundWorker() override {
        if (Sink)
            Sink->stop();
        // Gone before the source it reads from, which is a member and dies first.
        delete Sink;
    }

    void Open(const QAudioDevice& Device, const QAudioFormat& Format) {
        const bool Usable = Sink && Sink->state() != QAudio::StoppedState && SinkDevice == Device &&
                            Sink->format() == Format;
        if (Usable)
            return;
        delete Sink;
        Sink = new QAudioSink(Device, Format, this);
        SinkDevice = Device;
        connect(Sink, &QAudioSink::stateChanged, this, &SoundWorker::StateChanged,
                Qt::QueuedConnection);
        Sink->setBufferSize(Format.bytesForDuration(StreamBufferUs));
        Sink->start(&Source);
        qCDebug(LcSound) << "stream opened on" << Device.description() << "state" << Sink->state();
    }

    void Play(const QAudioDevice& Device, const DecodedWave& Sound, quint64 Serial) {
        qCDebug(LcSound) << "sound" << Serial << "on the sound thread";
        Current = Serial;
        Open(Device, Sound.Format);
        Source.Begin(Sound.Samples, Serial);
    }

    void Stop() { Source.Clear(); }

private:
    void StateChanged(QAudio::State State) {
        // The sink gave up on its own (no server, the device went away): the sound will not
        // finish, and the next one opens the stream again.
        if (State == QAudio::StoppedState && Sink && Sink->state() == QAudio::StoppedState) {
            Source.Clear();
            Report(Current);
        }
    }

    void Report(quint64 Serial) {
        qCDebug(LcSound) << "sound" << Serial << "ended";
        QtSoundBackend* To = Owner;
        // The backend waits for this thread before it goes away, so the pointer is alive
        // when the call is queued; a call still queued then is dropped with the backend.
        QMetaObject::invokeMethod(
            To, [To, Serial] { To->Ended(Serial); }, Qt::QueuedConnection);
    }

    QtSoundBackend* Owner;
    QAudioSink* Sink = nullptr;
    QAudioDevice SinkDevice;
    SoundFeed Source;
    quint64 Current = 0;
};

DecodedWave DecodeWave(const QByteArray& Bytes) {
    DecodedWave Result;
    if (Bytes.size() < 12 || !Bytes.startsWith("RIFF") || Bytes.mid(8, 4) != "WAVE")
        return Result;
    quint16 Tag = 0, Channels = 0, BlockAlign = 0, Bits = 0;
    quint32 Rate = 0;
    bool HaveFormat = false;
    QByteArray Data;
    bool HaveData = false;
    // Chunks are walked rather than a 44-byte header assumed; odd-sized chunks carry a pad
    // byte.
    for (qsizetype At = 12; At + 8 <= Bytes.size();) {
        const QByteArray Id = Bytes.mid(At, 4);
        const qint64 Size = U32(Bytes, At + 4);
        const qsizetype Body = At + 8;
        if (Body + Size > Bytes.size())
            return Result;
        if (Id == "fmt " && Size >= 16) {
            Tag = U16(Bytes, Body);
            Channels = U16(Bytes, Body + 2);
            Rate = U32(Bytes, Body + 4);
            BlockAlign = U16(Bytes, Body + 12);
            Bits = U16(Bytes, Body + 14);
            HaveFormat = true;
        } else if (Id == "data" && !HaveData) {
            Data = Bytes.mid(Body, Size);
            HaveData = true;
        }
        At = Body + Size + (Size & 1);
    }
    const bool Pcm = Tag == 1 && (Bits == 8 || Bits == 16);
    if (!HaveFormat || !HaveData || !Pcm || Channels < 1 || Channels > 8 || Rate < 1000 ||
        Rate > 192000 || BlockAlign != Channels * (Bits / 8) || Data.isEmpty() ||
        Data.size() % BlockAlign != 0)
        return Result;

    const qsizetype Count = Data.size() / (Bits / 8);
    QByteArray Samples(Count * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    auto* Out = reinterpret_cast<qint16*>(Samples.data());
    const auto* In = reinterpret_cast<const uchar*>(Data.constData());
    for (qsizetype I = 0; I < Count; ++I)
        Out[I] =
            Bits == 8 ? qint16((int(In[I]) - 128) * 256) : qFromLittleEndian<qint16>(In + 2 * I);

    Result.Format.setSampleFormat(QAudioFormat::Int16);
    Result.Format.setSampleRate(int(Rate));
    Result.Format.setChannelCount(Channels);
    Result.Samples = Samples;
    return Result;
}

QtSoundBackend::QtSoundBackend(QObject* Parent) : QObject(Parent) {}

QtSoundBackend::~QtSoundBackend() {
    if (!Thread)
        return;
    // The worker's own clean-up (the sink stopped and closed) runs as the thread finishes.
    Thread->quit();
    if (Thread->wait(QDeadlineTimer(3000)))
        delete Thread;
    // Otherwise the sound system hangs in a call of its own: leave the thread to the end of
    // the process rather than hold up quitting.
}

void QtSoundBackend::Stop() {
    Playing.clear();
    ++Serial;
    if (Worker)
        QMetaObject::invokeMethod(
            Worker, [W = Worker] { W->Stop(); }, Qt::QueuedConnection);
}

void QtSoundBackend::Play(const QString& ResourcePath) {
    const QAudioDevice Device = Output();
    if (Device.isNull())
        return;
    const DecodedWave* Sound = SoundFor(ResourcePath);
    if (!Sound)
        return;
    StartWorker();
    Playing = ResourcePath;
    const quint64 Now = ++Serial;
    qCDebug(LcSound) << "sound" << Now << ResourcePath << "asked for";
    // The samples are shared, not copied; the copy in Sounds keeps them alive meanwhile.
    QMetaObject::invokeMethod(
        Worker, [W = Worker, Device, S = *Sound, Now] { W->Play(Device, S, Now); },
        Qt::QueuedConnection);
}

void QtSoundBackend::Open() {
    const QAudioDevice Device = Output();
    if (Device.isNull())
        return;
    // The built-in sounds share one format, so the first of them stands for all.
    const DecodedWave* Sound = SoundFor(BuiltInSoundPath(BuiltInSoundNames().constFirst()));
    if (!Sound)
        return;
    StartWorker();
    QMetaObject::invokeMethod(
        Worker, [W = Worker, Device, Format = Sound->Format] { W->Open(Device, Format); },
        Qt::QueuedConnection);
}

QAudioDevice QtSoundBackend::Output() {
    // Without an output nothing is started, so nothing can complain for every sound. The
    // device list is cached by Qt after the first look, so asking each time costs nothing and
    // notices speakers plugged in later.
    if (QMediaDevices::audioOutputs().isEmpty())
        return QAudioDevice();
    return QMediaDevices::defaultAudioOutput();
}

QString QtSoundBackend::PlayingPath() const {
    return Playing;
}

const DecodedWave* QtSoundBackend::SoundFor(const QString& ResourcePath) {
    auto It = Sounds.find(ResourcePath);
    if (It == Sounds.end()) {
        // Decoded once; a sound that cannot be read stays remembered as invalid, so it is not
        // read again for every run.
        QFile File(ResourcePath);
        DecodedWave Sound;
        if (File.open(QIODevice::ReadOnly))
            Sound = DecodeWave(File.readAll());
        It = Sounds.insert(ResourcePath, Sound);
    }
    return It->IsValid() ? &*It : nullptr;
}

void QtSoundBackend::StartWorker() {
    if (Thread)
        return;
    Thread = new QThread;
    Thread->setObjectName(QStringLiteral("VendaxSound"));
    Worker = new SoundWorker(this);
    Worker->moveToThread(Thread);
    connect(Thread, &QThread::finished, Worker, &QObject::deleteLater);
    Thread->start();
}

void QtSoundBackend::Ended(quint64 Of) {
    // A sound that was stopped or replaced meanwhile no longer counts.
    if (Of == Serial)
        Playing.clear();
}

QStringList BuiltInSoundNames() {
    return {QStringLiteral("START"), QStringLiteral("TUTUT"), QStringLiteral("ZDOC")};
}

QString BuiltInSoundPath(const QString& Name) {
    const QStringList Names = BuiltInSoundNames();
    for (const QString& Known : Names)
        if (Known.compare(Name, Qt::CaseInsensitive) == 0)
            return QLatin1String(SoundPrefix) + Known;
    return QString();
}

void PlayWaveResource(const QString& Name) {
    const QString Path = BuiltInSoundPath(Name);
    if (Path.isEmpty())
        return;
    // A sound that did not make it into the binary must not silence the one still playing.
    if (!QResource(Path).isValid())
        return;
    SoundBackend* Backend = ActiveBackend();
    if (!Backend)
        return;
    Backend->Stop();
    Backend->Play(Path);
}

void OpenSoundOutput() {
    if (InjectedBackend)
        return;
    if (QtSoundBackend* Backend = DefaultQtBackend())
        Backend->Open();
}

SoundBackend* SetSoundBackend(SoundBackend* Backend) {
    SoundBackend* Previous = InjectedBackend;
    InjectedBackend = Backend;
    return Previous;
}
