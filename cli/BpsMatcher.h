#pragma once

#include "BpsFormat.h"

#include <QByteArrayView>

#include <vector>

namespace Bps {

// One action of a patch: target[start, start + length) read in place from the source
// (SourceRead), stored (TargetRead), or copied from the source or the target built so far at
// from (SourceCopy, TargetCopy). Lengths are never 0.
struct Op {
    Format::Action kind;
    qsizetype start;
    qsizetype length;
    qsizetype from;
};

// The actions that build target from source, in order, covering the whole target: runs read in
// place where nothing changed, copies of data that moved (in the source or repeated in the
// target), and the changed bytes stored. Matches are found through a hash of 8-byte blocks,
// extended both ways and chosen greedily by how far they reach for what they cost, with a look
// past a few changed bytes for the run that was interrupted.
std::vector<Op> matchActions(QByteArrayView source, QByteArrayView target);

} // namespace Bps
