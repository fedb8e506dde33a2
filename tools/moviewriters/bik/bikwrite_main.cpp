// bikwrite: writes a small Bink movie with known content; see --help.
#include <cstdio>
#include <cstring>
#include <exception>

#include "bikwrite_options.h"

int main(int argc, char** argv) {
    using namespace moviewriters;
    std::string error;
    const auto options = ParseBikwriteOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "bikwrite: %s\n%s", error.c_str(), kBikwriteUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kBikwriteUsage, stdout);
        return 0;
    }
    BikMovie movie;
    try {
        movie = MakeBikMovie(options->plan);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bikwrite: %s\n", e.what());
        return 2;
    }
    std::vector<uint8_t> sampleBytes(movie.samples.size() * sizeof(float));
    if (!sampleBytes.empty())
        std::memcpy(sampleBytes.data(), movie.samples.data(), sampleBytes.size());
    const bool written = WriteBytes(options->moviePath, movie.file) &&
                         (options->picturesPath.empty() || WriteBytes(options->picturesPath, movie.pictures)) &&
                         (options->samplesPath.empty() || WriteBytes(options->samplesPath, sampleBytes));
    if (!written) {
        std::fprintf(stderr, "bikwrite: cannot write the output files\n");
        return 1;
    }
    if (options->plan.sound.present && options->plan.sound.toneHz > 0)
        std::printf("tone coded at %.2f Hz\n", movie.toneHz);
    return 0;
}
