#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The CRC-32 of zip, PNG and BPS patches (reflected polynomial 0xEDB88320, initial and final
// value 0xFFFFFFFF).
quint32 crc32(QByteArrayView bytes);
