// The calls the doubles receive, in order, each as one readable line: Name(arg, arg, ...).
// Tests build the lines they expect with the same Call() so that both sides format alike.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace doubles {

// A pointer to a NUL-terminated text, journaled as its contents.
struct Text {
    const char* text;
};

inline std::string FormatArg(Text t) { return t.text == nullptr ? "null" : "\"" + std::string(t.text) + "\""; }
inline std::string FormatArg(const std::string& s) { return "\"" + s + "\""; }
inline std::string FormatArg(const char* s) { return FormatArg(Text{s}); }
inline std::string FormatArg(std::nullptr_t) { return "null"; }
inline std::string FormatArg(bool b) { return b ? "true" : "false"; }
inline std::string FormatArg(float f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(f));
    return buffer;
}
inline std::string FormatArg(double d) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", d);
    return buffer;
}

template <typename T>
std::string FormatArg(T value) {
    if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr)
            return "null";
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%p", static_cast<const void*>(value));
        return buffer;
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<std::underlying_type_t<T>>(value));
    } else {
        static_assert(std::is_integral_v<T>, "journal arguments are numbers, texts or pointers");
        return std::to_string(value);
    }
}

template <typename... Args>
std::string Call(const std::string& name, const Args&... args) {
    std::string line = name + "(";
    bool first = true;
    ((line += (first ? "" : ", ") + FormatArg(args), first = false), ...);
    return line + ")";
}

void Record(std::string line);
const std::vector<std::string>& Journal();
void ClearJournal();

// The lines recorded since `from`, for tests that only care about what followed a point.
std::vector<std::string> JournalFrom(size_t from);

// Every recorded line that starts with `prefix`, e.g. "SetRenderState(".
std::vector<std::string> JournalLinesStartingWith(const std::string& prefix);

}  // namespace doubles
