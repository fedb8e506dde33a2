#include "journal.h"

namespace doubles {

namespace {
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}
}  // namespace

void Record(std::string line) { Lines().push_back(std::move(line)); }

const std::vector<std::string>& Journal() { return Lines(); }

void ClearJournal() { Lines().clear(); }

std::vector<std::string> JournalFrom(size_t from) {
    const auto& lines = Lines();
    if (from >= lines.size())
        return {};
    return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end()};
}

std::vector<std::string> JournalLinesStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& line : Lines())
        if (line.rfind(prefix, 0) == 0)
            found.push_back(line);
    return found;
}

}  // namespace doubles
