#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

/// Decodes a whole JPEG file held in memory with libjpeg. Returns a null image
/// and, when \a error is given, a readable reason for a damaged, truncated or
/// unsupported file; never ends the program.
QImage decodeJpeg(const QByteArray &data, QString *error = nullptr);
