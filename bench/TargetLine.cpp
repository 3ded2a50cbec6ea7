/*
 * Turns measured ratios into ok or MISS lines and writes them to standard output, or to the file
 * named by an option that is first taken out of the arguments.
 */
#include "TargetLine.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

std::string TargetLine::text() const {
    const bool measured = std::isfinite(ratio) && ratio > 0;
    char buffer[256];
    // The verdict uses the unrounded ratio: 1.304 against 1.3 prints as 1.30 and is a MISS.
    std::snprintf(buffer, sizeof buffer, "%s ratio=%.2f target=%.2f %s", name.c_str(), ratio,
                  target, measured && ratio <= target ? "ok" : "MISS");
    return buffer;
}

std::string takeTargetsFile(int &argc, char **argv) {
    static constexpr char option[] = "--targets=";
    std::string file;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, sizeof option - 1) == 0)
            file = argv[i] + sizeof option - 1;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // Keeps argv ended by a null pointer at its new, shorter length.
    argv[argc] = nullptr;
    return file;
}

bool writeTargetLines(const std::vector<TargetLine> &lines, const std::string &file) {
    std::ofstream out;
    if (!file.empty()) {
        out.open(file, std::ios::app);
        if (!out)
            return false;
    }
    std::ostream &stream = file.empty() ? std::cout : out;
    for (const TargetLine &line : lines)
        stream << line.text() << '\n';
    stream.flush();
    return bool(stream);
}
