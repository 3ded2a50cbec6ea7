#pragma once

#include <QImage>

// The four pictures beside the game-wide values, each on the key colour PixelArt::Key, which
// marks the pixels through which the main background shows.
namespace SettingPictures {

constexpr int Count = 4;

// 0 the aiming arrow (39 x 45), 1 the small yellow bubble (12 x 14), 2 the boss portrait
// (47 x 48), 3 the green creature (48 x 48).
QImage picture(int index);

} // namespace SettingPictures
