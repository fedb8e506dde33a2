// Sound: a movie's tone track plays through SDL2 (its disk driver here) for as long as the movie runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "media/audio_system.h"
#include "test_movies.h"

namespace {

using namespace binkw32_test;

TEST(Sound, AToneTrackPlaysThroughSdlForTheMoviesLengthAndStopsOnClose) {
    constexpr int kFrames = 20;
    constexpr double kSeconds = 1.0;
    constexpr int kRate = 22050;
    TempFile movieFile("tone.bik");
    TempFile audioFile("tone.raw");
    const moviewriters::BikMovie written = moviewriters::MakeBikMovie(SolidPlan(32, 32, kFrames, 20, 440));
    movieFile.Write(written.file);
    UseDiskAudio(audioFile.Path());
    ASSERT_NE(BinkSetSoundSystem(reinterpret_cast<void*>(&BinkOpenDirectSound), 0), 0);
    HBINK movie = BinkOpen(movieFile.Path().c_str(), 0x4000);
    ASSERT_NE(movie, nullptr);
    for (int i = 0; i <= kFrames; ++i) {
        while (BinkWait(movie) != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        BinkDoFrame(movie);
        BinkNextFrame(movie);
    }
    BinkPause(movie, 1);
    BinkClose(movie);
    // The device falls silent at once and SDL lets go of it a moment later, behind BinkClose's back.
    media::AwaitAudioClosed();
    const auto sizeAtClose = std::filesystem::file_size(audioFile.Path());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(std::filesystem::file_size(audioFile.Path()), sizeAtClose) << "the device went on after BinkClose";

    const std::vector<int16_t> samples = ReadSamples(audioFile.Path());
    auto loud = [](int16_t s) { return std::abs(s) > 300; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    ASSERT_NE(first, samples.end()) << "only silence was played";
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud).base();
    const double span = static_cast<double>(last - first) / kRate;
    EXPECT_NEAR(span, kSeconds, 0.15);

    int crossings = 0;
    for (auto s = first + 1; s < last; ++s)
        crossings += (*(s - 1) < 0) != (*s < 0);
    EXPECT_NEAR(crossings / 2.0 / span, written.toneHz, written.toneHz * 0.05);
    const float writtenPeak = std::abs(*std::max_element(written.samples.begin(), written.samples.end(),
                                                         [](float a, float b) { return std::abs(a) < std::abs(b); }));
    const int16_t playedPeak =
        *std::max_element(first, last, [](int16_t a, int16_t b) { return std::abs(a) < std::abs(b); });
    EXPECT_NEAR(std::abs(playedPeak) / 32768.0, writtenPeak, 0.05);
}

}  // namespace
