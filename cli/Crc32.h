#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The CRC-32 of zip, PNG and BPS patches (reflected polynomial 0xEDB88320, initial and final
// value 0xFFFFFFFF).
quint32 crc32(QByteArrayView bytes);
// The same over bytes that follow others whose CRC-32 is previous, for a file read in parts.
quint32 crc32(QByteArrayView bytes, quint32 previous);
