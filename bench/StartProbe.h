#pragma once

#include <QtGlobal>

#include <functional>

// Time stamps and peak memory of one start-up, recorded by the program that starts and printed
// for the start-up benchmark, which runs it as a child process.
namespace StartProbe {

// The environment variable in which the benchmark hands its child the moment it spawned it.
inline constexpr char SpawnVariable[] = "TARVELO_BENCH_SPAWN_NS";

// CLOCK_MONOTONIC in nanoseconds: one clock for parent and child.
qint64 now();

// VmHWM of /proc/self/status, in KiB; -1 when it cannot be read.
qint64 peakMemoryKiB();

// Calls shown() once the first window has been painted: a zero timer queued from the first
// paint event of any window runs after that paint, the window's children and the flush of its
// backing store included, have finished.
void whenFirstWindowPainted(std::function<void()> shown);

// Calls shown() once a file dialog has been painted with at least `rows` entries in its file
// list (0: its first paint): a zero timer queued from that paint, as above. The dialog may be
// anybody's, the editor's or a bare one; the same watch serves both. The dialog is then
// cancelled.
void whenFileDialogPainted(int rows, std::function<void()> shown);

// Keeps the offscreen platform's warning that it cannot pass size hints on, which every file
// dialog sets off, out of the output; every other message goes through.
void quietSizeHintWarning();

// Prints "spawn=NS main=NS ... peak_kib=KIB" to standard output; a moment not taken is -1.
struct Record {
    qint64 main = -1;
    qint64 dialog = -1;
    qint64 answer = -1;
    qint64 shown = -1;
    qint64 peakKiB = -1;
};
void print(const Record &record);

} // namespace StartProbe
