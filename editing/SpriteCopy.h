#pragma once

#include "GridGeometry.h"

#include <QImage>

// Copies the 12 x 14 block at 0,0 of source onto 24 x 28 pixels at 0,0 of target, every source
// pixel becoming a 2 x 2 block, with no blending and no smoothing. Both are 32-bit images of
// one format, as the picture boxes hold them.
void StretchBlt(QImage &target, const QImage &source);
