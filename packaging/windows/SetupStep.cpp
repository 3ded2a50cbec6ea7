/*
 * Edits a PATH value as plain text and takes the step's command line apart. Both PATH functions
 * split the value into spans with entries and ask namesFolder about each; they then change a copy
 * of the whole value, so the text around the folder is never rebuilt from its parts. The caller
 * supplies the comparison of names, and an empty optional means nothing to change or a line that
 * cannot be read.
 */
#include "SetupStep.h"

#include <vector>

namespace setupstep {

namespace {

// Offsets from start up to but not including end, so that erasing can also reach the separator
// beside an entry.
struct Span {
    size_t start;
    size_t end;
};

// There is one more span than separators, and an empty path gives one empty span. The text a;"b;c"
// gives 0 to 1 and 2 to 7, quotes included.
std::vector<Span> entries(std::u16string_view path) {
    std::vector<Span> found;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] == u'"')
            quoted = !quoted;
        else if (path[i] == u';' && !quoted) {
            found.push_back({start, i});
            start = i + 1;
        }
    }
    found.push_back({start, path.size()});
    return found;
}

std::u16string_view withoutTrailingBackslashes(std::u16string_view text) {
    while (!text.empty() && text.back() == u'\\')
        text.remove_suffix(1);
    return text;
}

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t';
}

std::u16string_view skipSpaces(std::u16string_view text) {
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

// Moves text on to the start of the next word. Quotes mean nothing here, and an empty text gives
// an empty word.
std::u16string takeWord(std::u16string_view &text) {
    size_t end = 0;
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    std::u16string word(text.substr(0, end));
    text = skipSpaces(text.substr(end));
    return word;
}

} // namespace

bool namesFolder(std::u16string_view entry, std::u16string_view folder, SameText same) {
    if (entry.size() >= 2 && entry.front() == u'"' && entry.back() == u'"')
        entry = entry.substr(1, entry.size() - 2);
    entry = withoutTrailingBackslashes(entry);
    folder = withoutTrailingBackslashes(folder);
    // An empty entry, as between two separators, names no folder, even when the folder is empty
    // too.
    return !entry.empty() && same(entry, folder);
}

std::optional<std::u16string> pathWithFolder(std::u16string_view path, std::u16string_view folder,
                                             SameText same) {
    for (const Span &e : entries(path))
        if (namesFolder(path.substr(e.start, e.end - e.start), folder, same))
            return std::nullopt;
    // A folder whose name holds ';' would otherwise be read as two entries.
    std::u16string entry(folder);
    if (entry.find(u';') != std::u16string::npos)
        entry = u'"' + entry + u'"';
    std::u16string result(path);
    if (path.empty())
        result = entry;
    else if (path.back() == u';')
        result += entry + u';';
    else
        result += u';' + entry;
    return result;
}

std::optional<std::u16string> pathWithoutFolder(std::u16string_view path,
                                                std::u16string_view folder, SameText same) {
    const std::vector<Span> all = entries(path);
    for (size_t i = all.size(); i-- > 0;) {
        const Span e = all[i];
        if (!namesFolder(path.substr(e.start, e.end - e.start), folder, same))
            continue;
        // With T as the folder, "A;T;" loses "T;" and becomes "A;", while "A;T" loses ";T" and
        // becomes "A".
        std::u16string result(path);
        // The separator after it when there is one (as appended to a value ending in ';'),
        // else the one before it.
        if (e.end < path.size())
            result.erase(e.start, e.end + 1 - e.start);
        else if (e.start > 0)
            result.erase(e.start - 1, e.end - e.start + 1);
        else
            result.clear();
        return result;
    }
    return std::nullopt;
}

std::optional<StepCommand> parseStepCommand(std::u16string_view line, bool withWord) {
    line = skipSpaces(line);
    // The program's own name, quoted or not.
    if (!line.empty() && line.front() == u'"') {
        const size_t close = line.find(u'"', 1);
        if (close == std::u16string_view::npos)
            return std::nullopt;
        line = skipSpaces(line.substr(close + 1));
    } else {
        takeWord(line);
    }
    StepCommand command;
    command.verb = takeWord(line);
    if (withWord)
        command.word = takeWord(line);
    while (!line.empty() && isSpace(line.back()))
        line.remove_suffix(1);
    // A lone quote is too short to be a pair; it stays and is refused below, like any quote left
    // inside the rest.
    if (line.size() >= 2 && line.front() == u'"' && line.back() == u'"')
        line = line.substr(1, line.size() - 2);
    if (command.verb.empty() || (withWord && command.word.empty()) || line.empty() ||
        line.find(u'"') != std::u16string_view::npos)
        return std::nullopt;
    command.rest = std::u16string(line);
    return command;
}

} // namespace setupstep
