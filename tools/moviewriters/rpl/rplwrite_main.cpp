// rplwrite: command-line front end of the RPL writer.
#include <iostream>

#include "rplwrite_options.h"

using namespace moviewriters::rpl;

int main(int argc, char** argv) {
    RplwriteOptions options;
    std::string error;
    if (!ParseRplwriteArguments(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "rplwrite: " << error << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << RplwriteUsage();
        return 0;
    }
    RplFile file;
    if (!BuildRpl(options.movie, file, error) || !SaveBytes(options.outputPath, file.bytes, error) ||
        (!options.planesPath.empty() && !SaveBytes(options.planesPath, file.intendedPlanes, error)) ||
        (!options.pcmPath.empty() && !SaveBytes(options.pcmPath, file.pcm, error))) {
        std::cerr << "rplwrite: " << error << "\n";
        return 1;
    }
    return 0;
}
