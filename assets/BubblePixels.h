#pragma once

#include "GridGeometry.h"
#include "LevelPixels.h"

// The sixteen bubble sprites as raw 32-bit pixels, decoded at build time from the same pictures
// as Assets::bubbleSprite and equal to it pixel for pixel. Qt Core only: for tarvelo-cli.
namespace BubblePixels {

// Code 0..15: the 12 x 14 sprite, row after row; null bits for any other code.
SpritePixels bubble(int code);

// All sixteen, indexed by code, for drawLevelPixels.
SpritePixelSet all();

} // namespace BubblePixels
