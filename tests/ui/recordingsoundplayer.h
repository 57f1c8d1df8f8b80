#pragma once

#include "soundplayer.h"

#include <QStringList>

// A sound player for tests: remembers every name it was asked to play.
class RecordingSoundPlayer : public SoundPlayer {
public:
    /** Records the name as given. */
    void play(const QString &name) override { played << name; }

    QStringList played;
};
