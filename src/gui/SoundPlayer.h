// SPDX-License-Identifier: MIT
#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QThread;
class SoundWorker;

// Where a built-in sound ends up. The window never waits for a sound, so Play and Stop must
// return at once; tests swap in a backend that only records what it was asked.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Silences any sound of the program that is still playing.
    virtual void Stop() = 0;
    // Starts the sound at a Qt resource path (":/sounds/START") and returns without waiting.
    virtual void Play(const QString& ResourcePath) = 0;
};

// A WAVE image turned into samples the audio output takes without a second thought: signed
// 16-bit, the file's own rate and channel count. Invalid (empty) when the image is not PCM
// WAVE the player understands.
struct DecodedWave {
    QAudioFormat Format;
    QByteArray Samples;
    bool IsValid() const { return Format.isValid() && !Samples.isEmpty(); }
};

// Reads an 8-bit unsigned or 16-bit signed PCM RIFF WAVE image. Anything else, or a file cut
// short, gives an invalid result rather than a partial sound.
DecodedWave DecodeWave(const QByteArray& Bytes);

// What the audio stream pulls its samples from: the sound now playing, then nothing. With
// nothing to give the stream runs dry and the sink stops asking until Begin wakes it, rather
// than the thread waking every period to hand over silence. Lives on the sound thread.
class SoundFeed : public QIODevice {
public:
    explicit SoundFeed(QObject* Parent = nullptr);

    // Told the serial of each sound whose last sample has been handed over.
    std::function<void(quint64 Serial)> Finished;

    // Replaces whatever is playing; the next read starts at the first sample. The samples
    // are shared, not copied.
    void Begin(const QByteArray& Samples, quint64 Serial);
    // Gives nothing more; what the stream already holds still plays, at most its buffer.
    void Clear();

    bool isSequential() const override { return true; }
    // Never at an end: the sink would drain the stream and leave it. Also asked from the
    // sound server's own thread, hence a constant.
    bool atEnd() const override { return false; }

protected:
    qint64 readData(char* Data, qint64 MaxSize) override;
    qint64 writeData(const char* Data, qint64 Size) override;

private:
    QByteArray Current;
    qint64 At = 0;
    quint64 Of = 0;
};

// Plays through one Qt Multimedia audio stream that is opened once and stays connected while
// the program runs, fed from a thread of its own. Between sounds the stream runs dry rather
// than closing: a sound server left without a stream renders far ahead (the null sink two
// seconds of silence), and a stream connected afterwards can win back only its own short
// latency, so its sound would wait behind the rest and the next command would cut it off.
// A machine without an audio output (a classroom VM, CI) gets silence rather than an error:
// the program must work the same with or without speakers.
class QtSoundBackend : public QObject, public SoundBackend {
    Q_OBJECT
public:
    explicit QtSoundBackend(QObject* Parent = nullptr);
    ~QtSoundBackend() override;

    void Stop() override;
    void Play(const QString& ResourcePath) override;

    // Connects the stream now, in the built-in sounds' format, so that the first sound does
    // not wait for the connection nor for the silence an idle server has rendered ahead.
    void Open();

    // The resource last started that has neither been stopped nor finished; empty when silent.
    QString PlayingPath() const;

private:
    friend class SoundWorker;
    const DecodedWave* SoundFor(const QString& ResourcePath);
    // The default output, or a null device when there is none to play on.
    static QAudioDevice Output();
    void StartWorker();
    void Ended(quint64 Serial);

    QHash<QString, DecodedWave> Sounds;
    QThread* Thread = nullptr;
    SoundWorker* Worker = nullptr;
    QString Playing;
    quint64 Serial = 0;
};

// The names the resources are compiled in under: "START", "TUTUT", "ZDOC".
QStringList BuiltInSoundNames();

// ":/sounds/<NAME>" for a built-in sound, the name taken without regard to case; empty otherwise.
QString BuiltInSoundPath(const QString& Name);

// Starts the built-in sound of that name and returns at once; a sound still playing is cut
// short. An unknown name or a sound missing from the binary does nothing.
void PlayWaveResource(const QString& Name);

// Connects the program's audio stream ahead of the first sound; the window calls it once it is
// shown. Does nothing without an audio output or while another backend is set.
void OpenSoundOutput();

// Routes PlayWaveResource to Backend, which the caller keeps alive; nullptr goes back to the
// Qt Multimedia backend. Returns the backend that was set before (nullptr for the built-in one).
SoundBackend* SetSoundBackend(SoundBackend* Backend);
