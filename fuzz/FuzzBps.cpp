// The BPS reader of tarvelo-cli on arbitrary patches, and the encoder on pairs of images:
// whatever a patch holds, it is refused or gives a target of the size and CRC32 it names;
// whatever two images are, the patch of one into the other gives the other, keeps its
// metadata, and is no larger than storing the target whole.
#include "Bps.h"
#include "BpsInput.h"
#include "Crc32.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

namespace {

void roundTrip(const QByteArray &source, const QByteArray &target, const QByteArray &metadata) {
    const QByteArray patch = Bps::encode(source, target, metadata);
    try {
        FUZZ_REQUIRE(Bps::apply(patch, source) == target, "a patch that does not give its target");
        FUZZ_REQUIRE(Bps::readInfo(patch).metadata == metadata, "metadata that did not survive");
    } catch (const Bps::Error &) {
        FUZZ_REQUIRE(false, "a patch of the encoder was refused");
    }
    // The header, one TargetRead of the whole target, the footer.
    const qsizetype stored = 4 + 3 * 10 + metadata.size() + 10 + target.size() + 12;
    FUZZ_REQUIRE(patch.size() <= stored, "a patch larger than the target stored whole");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
    case 2:
        try {
            const QByteArray target = Bps::apply(rest, BpsInput::source());
            const Bps::Info info = Bps::readInfo(rest);
            FUZZ_REQUIRE(quint64(target.size()) == info.targetSize, "a target of another size");
            FUZZ_REQUIRE(crc32(target) == info.targetCrc, "a target of another CRC32");
        } catch (const Bps::Error &) {
        }
        return 0;
    case 1:
        roundTrip(rest.left(rest.size() / 2), rest.mid(rest.size() / 2), {});
        return 0;
    default: {
        const BpsInput::Edited edited = BpsInput::edited(rest);
        roundTrip(BpsInput::source(), edited.target, edited.metadata);
        return 0;
    }
    }
}
