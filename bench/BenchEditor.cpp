/*
 * Writes the benchmarks' temporary sample ROM and delivers Qt's pending events.
 */
#include "BenchEditor.h"

#include "SampleRom.h"

#include <QCoreApplication>

// mDir is declared before mPath, so the folder exists when the path is built.
BenchRom::BenchRom()
    : mPath(mDir.filePath(QStringLiteral("bench.sfc"))) {
    mValid = mDir.isValid() && SampleRom::write(mPath);
}

void flushPostedEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
