#pragma once

#include <QImage>
#include <QRgb>

// The round, big-eyed creature of the setting pictures, the window icon and the About picture,
// drawn at any size from one set of shapes.
namespace Creature {

enum class Colour { Green, Blue };
enum class Pose { Standing, Jumping };

// A size x size picture of the creature on `background`, outlined in its darkest tone.
QImage picture(int size, Colour colour, Pose pose, QRgb background);

} // namespace Creature
