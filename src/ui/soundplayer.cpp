#include "soundplayer.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

const QStringList &soundNames()
{
    static const QStringList names{
        QStringLiteral("bomb"), QStringLiteral("chain"), QStringLiteral("cleared"),
        QStringLiteral("gameover"), QStringLiteral("gamestart"), QStringLiteral("nomove"),
        QStringLiteral("outtime"), QStringLiteral("remove"), QStringLiteral("turn"),
    };
    return names;
}

QString soundResource(const QString &name)
{
    const QString lower = name.toLower();
    if (!soundNames().contains(lower))
        return {};
    return QStringLiteral(":/sounds/%1.wav").arg(lower);
}

EffectSoundPlayer::EffectSoundPlayer(QObject *parent)
    : QObject(parent)
    , m_hasAudio(!QMediaDevices::audioOutputs().isEmpty())
{
    if (!m_hasAudio)
        return;
    // Loaded now, so the first explosion of a game is heard at once.
    for (const QString &name : soundNames()) {
        auto *effect = new QSoundEffect(this);
        effect->setSource(QUrl(QStringLiteral("qrc") + soundResource(name)));
        m_effects.insert(name, effect);
    }
}

void EffectSoundPlayer::play(const QString &name)
{
    QSoundEffect *effect = m_effects.value(name.toLower());
    if (!effect)
        return;
    // Only stop and start: with a device that went away isPlaying() may
    // stay true for ever, so nothing here waits on it.
    if (m_last)
        m_last->stop();
    effect->play();
    m_last = effect;
}
