// SPDX-License-Identifier: MIT
#include "gui/SoundPlayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QResource>
#include <QThread>
#include <QTimer>
#include <QtEndian>

namespace {

const char* const SoundPrefix = ":/sounds/";

// How much sound the stream holds ahead of the speaker. Asked for afresh at every start: the
// PulseAudio sink otherwise asks for what it was granted last time, gets a little less each
// time, and after a handful of sounds its buffer is too small to feed and the sound breaks up.
const qint64 StreamBufferUs = 100000;

// How long the sink stays open once the last sample has been handed over. What is still queued
// in the sound server plays out meanwhile; closing sooner would cut off the sound's end, and
// keeping it open for good would stop the sound card from ever going idle.
const int DrainMs = 1000;

SoundBackend* InjectedBackend = nullptr;

// Owned by the application object so the sink goes away while Qt Multimedia still exists,
// not during static destruction after it.
QPointer<QtSoundBackend> DefaultBackend;

SoundBackend* ActiveBackend() {
    if (InjectedBackend)
        return InjectedBackend;
    if (!DefaultBackend) {
        QCoreApplication* App = QCoreApplication::instance();
        if (!App)
            return nullptr;
        DefaultBackend = new QtSoundBackend(App);
    }
    return DefaultBackend.data();
}

quint16 U16(const QByteArray& Bytes, qsizetype At) {
    return qFromLittleEndian<quint16>(Bytes.constData() + At);
}

quint32 U32(const QByteArray& Bytes, qsizetype At) {
    return qFromLittleEndian<quint32>(Bytes.constData() + At);
}

} // namespace

// Owns the audio sink on the sound thread. The window's thread spends whole automatic runs
// inside one command; a sink fed from there starves until the run ends, so the sound would
// start late and break up. Here it is fed whatever the window is doing.
class SoundWorker : public QObject {
public:
    explicit SoundWorker(QtSoundBackend* Owner) : Owner(Owner) {
        Drain.setSingleShot(true);
        Drain.setInterval(DrainMs);
        connect(&Drain, &QTimer::timeout, this, [this] {
            Halt();
            Report();
        });
    }

    ~SoundWorker() override {
        Halt();
        // Gone before the buffer it reads from, which is a member and dies first.
        delete Sink;
    }

    void Play(const QAudioDevice& Device, const DecodedWave& Sound, quint64 Serial) {
        Current = Serial;
        Halt();
        if (Sink && (SinkDevice != Device || Sink->format() != Sound.Format)) {
            delete Sink;
            Sink = nullptr;
        }
        if (!Sink) {
            Sink = new QAudioSink(Device, Sound.Format, this);
            SinkDevice = Device;
            connect(Sink, &QAudioSink::stateChanged, this, &SoundWorker::StateChanged);
        }
        // The samples are shared with the backend's copy, not copied.
        Source.setData(Sound.Samples);
        Source.open(QIODevice::ReadOnly);
        Sink->setBufferSize(Sound.Format.bytesForDuration(StreamBufferUs));
        Sink->start(&Source);
    }

    void Stop() { Halt(); }

private:
    // Stopping drops whatever the server still holds: right when a new sound replaces the old
    // one, and after the drain time when only silence is left.
    void Halt() {
        Drain.stop();
        if (Sink && Sink->state() != QAudio::StoppedState) {
            Halting = true;
            Sink->stop();
            Halting = false;
        }
        Source.close();
    }

    void StateChanged(QAudio::State State) {
        switch (State) {
        case QAudio::IdleState:
            // Idle also means a late feed in the middle of a sound; only the end starts the
            // drain.
            if (Source.isOpen() && Source.atEnd() && !Drain.isActive())
                Drain.start();
            break;
        case QAudio::ActiveState:
            Drain.stop();
            break;
        case QAudio::StoppedState:
            // The sink gave up on its own (no server, the device went away).
            if (!Halting) {
                Drain.stop();
                Source.close();
                Report();
            }
            break;
        default:
            break;
        }
    }

    void Report() {
        QtSoundBackend* To = Owner;
        const quint64 Serial = Current;
        // The backend waits for this thread before it goes away, so the pointer is alive
        // when the call is queued; a call still queued then is dropped with the backend.
        QMetaObject::invokeMethod(
            To, [To, Serial] { To->Ended(Serial); }, Qt::QueuedConnection);
    }

    QtSoundBackend* Owner;
    QAudioSink* Sink = nullptr;
    QAudioDevice SinkDevice;
    QBuffer Source{this};
    QTimer Drain{this};
    quint64 Current = 0;
    bool Halting = false;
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
    // Without an output nothing is started, so nothing can complain for every sound. The
    // device list is cached by Qt after the first look, so asking each time costs nothing and
    // notices speakers plugged in later.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    const DecodedWave* Sound = SoundFor(ResourcePath);
    if (!Sound)
        return;
    const QAudioDevice Device = QMediaDevices::defaultAudioOutput();
    if (Device.isNull())
        return;
    StartWorker();
    Playing = ResourcePath;
    const quint64 Now = ++Serial;
    // The samples are shared, not copied; the copy in Sounds keeps them alive meanwhile.
    QMetaObject::invokeMethod(
        Worker, [W = Worker, Device, S = *Sound, Now] { W->Play(Device, S, Now); },
        Qt::QueuedConnection);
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

SoundBackend* SetSoundBackend(SoundBackend* Backend) {
    SoundBackend* Previous = InjectedBackend;
    InjectedBackend = Backend;
    return Previous;
}
