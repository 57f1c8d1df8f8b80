#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QSoundEffect;

// Plays the game's sounds by event name: "bomb", "chain", "cleared",
// "gameover", "gamestart", "nomove", "outtime", "remove", "turn" (any case).
// The caller decides whether sounds are on.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    /** Starts the named sound and returns at once; an unknown name plays nothing. */
    virtual void play(const QString &name) = 0;
};

/** The nine sound names in lower case. */
const QStringList &soundNames();

/** The resource path of a sound ("BOMB" and "bomb" alike), or an empty text for an unknown name. */
QString soundResource(const QString &name);

// The sounds from the program's resources through QSoundEffect. A sound that
// starts cuts off the one still playing; without an audio device it is silent.
class EffectSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit EffectSoundPlayer(QObject *parent = nullptr);

    void play(const QString &name) override;

    /** False when there is no audio output and every sound is silence. */
    bool hasAudio() const { return m_hasAudio; }

private:
    bool m_hasAudio = false;
    QHash<QString, QSoundEffect *> m_effects;
    QSoundEffect *m_last = nullptr;
};
