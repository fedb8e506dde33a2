#include "command_line.h"

#include <algorithm>

namespace moviewriters {

bool ReadCommandLine(const std::vector<std::string_view>& arguments, const std::vector<std::string_view>& flags,
                     CommandLine& commandLine, std::string& error) {
    commandLine = CommandLine{};
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            commandLine.help = true;
            return true;
        }
        if (!argument.starts_with("--")) {
            if (!commandLine.outputPath.empty()) {
                error = "more than one output file: " + std::string(argument);
                return false;
            }
            commandLine.outputPath = argument;
            continue;
        }
        if (std::find(flags.begin(), flags.end(), argument) != flags.end()) {
            commandLine.options.push_back({argument, {}});
            continue;
        }
        if (i + 1 == arguments.size()) {
            error = "missing value after " + std::string(argument);
            return false;
        }
        commandLine.options.push_back({argument, arguments[++i]});
    }
    if (commandLine.outputPath.empty()) {
        error = "no output file given";
        return false;
    }
    return true;
}

std::string UnknownOption(const CommandLineOption& option) { return "unknown option " + std::string(option.name); }

std::string BadValue(const CommandLineOption& option) {
    return "bad value for " + std::string(option.name) + ": " + std::string(option.value);
}

}  // namespace moviewriters
