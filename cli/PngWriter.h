#pragma once

#include "Picture.h"

#include <QByteArray>

// A whole PNG file of the picture, each pixel enlarged to a scale x scale block: 8-bit
// truecolour without alpha, not interlaced, one zlib stream. Empty when the stream cannot be
// made (memory).
QByteArray pngOf(const Picture &picture, int scale = 1);
