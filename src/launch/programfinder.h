#pragma once

#include <QString>

/// The path of the program \a name: beside the running executable first, then
/// on PATH; empty when neither has an executable file of that name.
QString findProgram(const QString &name);
