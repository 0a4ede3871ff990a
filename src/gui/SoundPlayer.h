// SPDX-License-Identifier: MIT
#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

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

// Plays through one Qt Multimedia audio sink that lives on a thread of its own. A machine
// without an audio output (a classroom VM, CI) gets silence rather than an error: the program
// must work the same with or without speakers.
class QtSoundBackend : public QObject, public SoundBackend {
    Q_OBJECT
public:
    explicit QtSoundBackend(QObject* Parent = nullptr);
    ~QtSoundBackend() override;

    void Stop() override;
    void Play(const QString& ResourcePath) override;

    // The resource last started that has neither been stopped nor finished; empty when silent.
    QString PlayingPath() const;

private:
    friend class SoundWorker;
    const DecodedWave* SoundFor(const QString& ResourcePath);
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

// Routes PlayWaveResource to Backend, which the caller keeps alive; nullptr goes back to the
// Qt Multimedia backend. Returns the backend that was set before (nullptr for the built-in one).
SoundBackend* SetSoundBackend(SoundBackend* Backend);
