// The journal a Windows test double keeps of the calls it receives, one line a call in the format of the unit
// tests' doubles: Name(arg, arg) = result, written to a file beside the movie (its path + ".journal") so that
// an end-to-end test can read it once the program has ended.
#pragma once

#include <string>

#include "journal.h"

namespace testdoubles {

using doubles::Call;

// An argument written as a name: a value the double knows ("movie", "&video", "BinkOpenDirectSound").
struct Name {
    std::string text;
};
inline std::string FormatArg(const Name& name) { return name.text; }

// A text argument, quoted; null when there is none.
inline Name Quoted(const char* text) {
    if (text == nullptr)
        return {"null"};
    std::string quoted = "\"";
    quoted += text;
    quoted += '"';
    return {quoted};
}

// Writes the journal to `path` from now on, starting with what was recorded before; ends the journal
// written until now, if any.
void OpenJournal(const std::string& path);

// Records one line. A line equal to the one before is counted instead: "line  (57 times)".
void RecordCall(const std::string& line);

// The journal of a movie file.
inline std::string JournalPathOf(const std::string& moviePath) { return moviePath + ".journal"; }

}  // namespace testdoubles
