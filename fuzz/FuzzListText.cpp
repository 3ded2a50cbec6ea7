// The conversion of a value list's text into a byte, on arbitrary text: the first input byte
// says how the rest is read (UTF-8, UTF-16 or Latin-1), so that any QString can arise.
#include "EditorError.h"
#include "FuzzCheck.h"
#include "GameSettings.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The 256 items of the credits and boss lists, "0" to "255": exactly the texts to accept.
QStringList listItems;

QString textOf(const std::uint8_t *data, std::size_t size) {
    const auto *chars = reinterpret_cast<const char *>(data + 1);
    const auto n = qsizetype(size - 1);
    switch (data[0] % 3) {
    case 0:
        return QString::fromUtf8(chars, n);
    case 1: {
        QString text(n / 2, QChar());
        std::memcpy(text.data(), chars, std::size_t(n / 2) * sizeof(char16_t));
        return text;
    }
    default:
        return QString::fromLatin1(chars, n);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    for (int value = 0; value <= 255; ++value) {
        listItems.append(QString::number(value));
        FUZZ_REQUIRE(byteToListText(quint8(value)) == listItems.last(),
                     "a byte does not give its list item");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const QString text = textOf(data, size);
    const qsizetype item = listItems.indexOf(text);
    try {
        const quint8 value = listTextToByte(text);
        FUZZ_REQUIRE(item >= 0, "a text that is no list item was accepted");
        FUZZ_REQUIRE(value == item, "a list item gave another value");
    } catch (const EditorError &) {
        FUZZ_REQUIRE(item < 0, "a list item was refused");
    }
    return 0;
}
