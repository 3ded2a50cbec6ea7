// The BPS reader of tarvelo-cli on arbitrary patches, and the encoder on arbitrary pairs of
// images: whatever a patch holds, it is refused or gives a target of the size and CRC32 it
// names; whatever two images are, the patch of one into the other gives the other.
#include "Bps.h"
#include "BpsInput.h"
#include "Crc32.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        try {
            const QByteArray target = Bps::apply(rest, BpsInput::source());
            const Bps::Info info = Bps::readInfo(rest);
            FUZZ_REQUIRE(quint64(target.size()) == info.targetSize, "a target of another size");
            FUZZ_REQUIRE(crc32(target) == info.targetCrc, "a target of another CRC32");
        } catch (const Bps::Error &) {
        }
        return 0;
    }
    const QByteArray source = rest.left(rest.size() / 2);
    const QByteArray target = rest.mid(rest.size() / 2);
    const QByteArray patch = Bps::encode(source, target);
    try {
        FUZZ_REQUIRE(Bps::apply(patch, source) == target, "a patch that does not give its target");
    } catch (const Bps::Error &) {
        FUZZ_REQUIRE(false, "a patch of the encoder was refused");
    }
    return 0;
}
