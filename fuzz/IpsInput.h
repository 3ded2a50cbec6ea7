#pragma once

#include "SampleRom.h"

#include <QByteArray>

// The inputs of the IPS fuzzer: the first byte chooses the mode. Even: the rest is a patch,
// applied to the fixed source below. Odd: the rest is split in half into a source and a
// target, which are encoded and the patch applied again.
namespace IpsInput {

// 4 KiB of the sample image around its level table.
inline QByteArray source() {
    static const QByteArray bytes = SampleRom::image().mid(0xBB00, 4096);
    return bytes;
}

} // namespace IpsInput
