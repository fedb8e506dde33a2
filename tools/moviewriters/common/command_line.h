// A writer's command line read the one way both writers take it: one output file, and options each followed by its
// value but for the flags named. What an option means is the writer's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace moviewriters {

struct CommandLineOption {
    std::string_view name;   // "--size"
    std::string_view value;  // empty for a flag
};

struct CommandLine {
    std::string_view outputPath;
    std::vector<CommandLineOption> options;  // in the order given: where two say the same, the later wins
    bool help = false;                       // --help or -h, which ends the reading
};

// `arguments` without the program's name; false with `error` set for a second output file, an option without its
// value, or no output file.
bool ReadCommandLine(const std::vector<std::string_view>& arguments, const std::vector<std::string_view>& flags,
                     CommandLine& commandLine, std::string& error);

// The errors both writers give for an option.
std::string UnknownOption(const CommandLineOption& option);
std::string BadValue(const CommandLineOption& option);

}  // namespace moviewriters
