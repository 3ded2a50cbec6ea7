// The IPS reader of tarvelo-cli on arbitrary patches, and the encoder on arbitrary pairs of
// images: whatever a patch holds, it is refused or gives a target of the size its records and
// its cut give, which the encoder turns into a patch again; whatever two images are, the patch
// of one into the other gives the other.
#include "FuzzCheck.h"
#include "Ips.h"
#include "IpsInput.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void roundTrip(const QByteArray &source, const QByteArray &target) {
    QByteArray patch;
    try {
        patch = Ips::encode(source, target);
    } catch (const Ips::Error &) {
        // Every target here lies within a record's reach.
        FUZZ_REQUIRE(false, "the encoder refused a target it can reach");
    }
    try {
        FUZZ_REQUIRE(Ips::apply(patch, source) == target, "a patch that does not give its target");
    } catch (const Ips::Error &) {
        FUZZ_REQUIRE(false, "a patch of the encoder was refused");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] % 2 == 0) {
        const QByteArray source = IpsInput::source();
        QByteArray target;
        try {
            target = Ips::apply(rest, source);
        } catch (const Ips::Error &) {
            return 0;
        }
        const Ips::Info info = Ips::readInfo(rest);
        quint64 expected = quint64(source.size());
        if (info.records > 0)
            expected = std::max(expected, info.highestOffset + 1);
        if (info.truncates)
            expected = std::min(expected, info.truncatedSize);
        FUZZ_REQUIRE(quint64(target.size()) == expected, "a target of another size");
        roundTrip(source, target);
        return 0;
    }
    roundTrip(rest.left(rest.size() / 2), rest.mid(rest.size() / 2));
    return 0;
}
