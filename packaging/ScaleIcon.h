#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// Enlarges pixel art by a whole factor: every source pixel becomes a factor x factor block of the
// same colour, with no smoothing, and a palette image keeps its palette. A null image or a factor
// below 1 gives a null image.
QImage scaleWholePixels(const QImage &source, int factor);

// Reduces a picture by a whole factor: each factor x factor block becomes one pixel, the average
// of its pixels weighted by their opacity (a transparent pixel lends the block no colour). The
// result is ARGB32. A null image, a factor below 1 or a size the factor does not divide gives a
// null image.
QImage reduceWholePixels(const QImage &source, int factor);

// A Windows icon file holding the pictures, in the order given, each stored as PNG (which
// Windows reads in icons of every size since Vista). Every picture must be square, 1 to 256
// pixels wide, and no two of one size; otherwise the result is empty.
QByteArray windowsIconFile(const QList<QImage> &pictures);
