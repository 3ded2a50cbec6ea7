// What the installer's own step does to text, apart from the registry and the files: the user's
// PATH with one folder appended or taken out again (every other character of the value kept as
// it was, at any length), and the step's command line read as the installer writes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace setupstep {

// Whether two texts name the same folder; on Windows a comparison that ignores case as the file
// system does.
using SameText = bool (*)(std::u16string_view, std::u16string_view);

// An entry of PATH (split at ';' outside double quotes) names the folder when, without its
// quotes and trailing backslashes, it is the same text as the folder without its own.
bool namesFolder(std::u16string_view entry, std::u16string_view folder, SameText same);

// PATH with the folder appended, or nothing when an entry names it already. A value ending in
// ';' gets the folder and a ';' after it, so that taking it out gives that value back.
std::optional<std::u16string> pathWithFolder(std::u16string_view path, std::u16string_view folder,
                                             SameText same);

// PATH without the last entry that names the folder and the one ';' that joined it, or nothing
// when no entry names it.
std::optional<std::u16string> pathWithoutFolder(std::u16string_view path,
                                                std::u16string_view folder, SameText same);

// "PROGRAM VERB [WORD] REST": REST is everything after the words up to the line's end, one pair
// of double quotes around it dropped, so that a folder ending in a backslash ("C:\") is read as
// written; the usual argument rules would take its \" for a quote.
struct StepCommand {
    std::u16string verb;
    std::u16string word;
    std::u16string rest;
};
std::optional<StepCommand> parseStepCommand(std::u16string_view line, bool withWord);

} // namespace setupstep
