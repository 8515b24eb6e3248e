#pragma once
// Access to the committed skin for the tests, and measurements on pictures.

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <functional>
#include <string>

namespace skin_files {

/// The twelve files the skin folder holds.
extern const char* const kAll[12];

/// Bytes of a committed file; empty when it cannot be read.
QByteArray Bytes(const std::string& name);

/// A committed picture decoded by Qt, as RGB32.
QImage Picture(const std::string& name);

/// Smallest rectangle of `area` holding every pixel for which `is_ink` holds; null if none.
QRect Ink_Box(const QImage& img, const QRect& area, const std::function<bool(QRgb)>& is_ink);

/// Largest of red, green and blue.
int Brightness(QRgb c);

}  // namespace skin_files
