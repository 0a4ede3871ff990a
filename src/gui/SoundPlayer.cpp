#include "SoundPlayer.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QResource>
#include <QSoundEffect>
#include <QUrl>

#include <utility>

namespace {

const char* const SoundPrefix = ":/sounds/";

SoundBackend* InjectedBackend = nullptr;

// Owned by the application object so the effects go away while Qt Multimedia still exists,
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

} // namespace

QtSoundBackend::QtSoundBackend(QObject* Parent) : QObject(Parent) {}

QtSoundBackend::~QtSoundBackend() {
    Stop();
}

void QtSoundBackend::Stop() {
    for (QSoundEffect* Effect : std::as_const(Effects))
        Effect->stop();
}

void QtSoundBackend::Play(const QString& ResourcePath) {
    // Without an output QSoundEffect still "plays" but writes a warning for every effect; the
    // device list is cached by Qt after the first look, so asking each time costs nothing and
    // notices speakers plugged in later.
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    Stop();
    if (QSoundEffect* Effect = EffectFor(ResourcePath))
        Effect->play(); // while the sample still loads, Qt starts it as soon as it is ready
}

QString QtSoundBackend::PlayingPath() const {
    for (auto It = Effects.cbegin(); It != Effects.cend(); ++It)
        if (It.value()->isPlaying())
            return It.key();
    return QString();
}

QSoundEffect* QtSoundBackend::EffectFor(const QString& ResourcePath) {
    QSoundEffect*& Effect = Effects[ResourcePath];
    if (!Effect) {
        // Made on first use: a session that never halts a machine never needs to load TUTUT.
        Effect = new QSoundEffect(this);
        Effect->setSource(QUrl(QStringLiteral("qrc") + ResourcePath));
    }
    if (Effect->status() == QSoundEffect::Error)
        return nullptr;
    return Effect;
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
