#pragma once

#include <QImage>

// Enlarges pixel art by a whole factor: every source pixel becomes a factor x factor block of the
// same colour, with no smoothing, and a palette image keeps its palette. A null image or a factor
// below 1 gives a null image.
QImage scaleWholePixels(const QImage &source, int factor);
