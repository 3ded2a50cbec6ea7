/*
 * Pairs each sprite's pixels in the generated table with the sprite width, and returns an empty
 * value for codes outside 0..15.
 */
#include "BubblePixels.h"

// In the source that make-bubble-pixels writes.
extern const quint32 BubblePixelData[16][Sprite::Height * Sprite::Width];

namespace BubblePixels {

SpritePixels bubble(int code) {
    if (code < 0 || code >= 16)
        return {};
    return {BubblePixelData[code], Sprite::Width};
}

SpritePixelSet all() {
    SpritePixelSet set{};
    for (int code = 0; code < 16; ++code)
        set[std::size_t(code)] = bubble(code);
    return set;
}

} // namespace BubblePixels
