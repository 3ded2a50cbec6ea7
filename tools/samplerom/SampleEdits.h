#pragma once

#include <QByteArray>

#include <vector>

// Synthetic edits of a synthetic image, the kinds a ROM hack makes: levels changed, moved,
// copied and reordered, bytes changed here and there, a block inserted that shifts the rest.
// The patch encoder's tests and benchmarks measure patches of them.
namespace SampleEdits {

// The sample image with an internal header, grown to size (at least 1 MiB), every level given
// cells of its own, and something in every bank: sparse bytes, then noise in the upper half.
QByteArray clean(int size);

struct Edit {
    const char *name;
    QByteArray hack;
};

// Every kind of edit, each made of clean; the same clean gives the same edits.
std::vector<Edit> edits(const QByteArray &clean);

} // namespace SampleEdits
