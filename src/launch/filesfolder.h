#pragma once

#include <QString>

/// The folder for the game's own files (settings, tally, downloads):
/// QUENZAR_HOME when set, else the executable's folder when writable, else the
/// per-user data folder; created when missing.
QString filesFolder();
