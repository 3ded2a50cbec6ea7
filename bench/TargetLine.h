#pragma once

#include <string>
#include <vector>

// One checked target: the measured ratio against its baseline and the most it may be.
struct TargetLine {
    std::string name;
    double ratio;
    double target;

    // "NAME ratio=R target=T ok", or MISS; a ratio that could not be measured is a MISS.
    std::string text() const;
};

// Takes "--targets=FILE" out of the arguments, if given: where the target lines go instead of
// standard output, appended, so that a script can print them after every table.
std::string takeTargetsFile(int &argc, char **argv);

// Prints the lines to the file named, or to standard output when there is none. False when
// the file cannot be written.
bool writeTargetLines(const std::vector<TargetLine> &lines, const std::string &file);
