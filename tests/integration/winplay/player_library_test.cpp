#include <dlfcn.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "ddraw/ddraw_api.h"
#include "ddraw/ddraw_testing.h"
#include "replay/replay_entry_points.h"
#include "ffmpeg_shells.h"
#include "disk_audio.h"
#include "media/sound_device.h"
#include "rpl/rpl_writer.h"
#include "sound_pipe.h"

using namespace moviewriters;
using namespace moviewriters::rpl;

namespace {

constexpr Rgb red = {224, 32, 32};
constexpr Rgb blue = {32, 64, 224};

const RECT playRect = {0, 0, 640, 480};

using Clock = std::chrono::steady_clock;

// A sound device may run up to 1 % fast, SDL's disk device waiting whole milliseconds per buffer.
constexpr double kSoundDeviceLead = 0.01;
// How late the last frame may be shown beyond the movie's end on a busy machine, sanitizers included: the time to
// wake from the wait and draw it.
constexpr double kLastFrameSlack = 0.2;
// While sound paces the movie, its clock is the sound played, which trails the wall clock by what the device holds
// and what SDL's disk driver waits.
constexpr double kSoundClockLag = 0.2;
// The sound the device has taken runs ahead of the clock by the buffer it is playing and the 4 ms the program's sync
// adjustment sets.
constexpr double kSoundTakenAhead = media::kLongestBufferSeconds + 0.004;
// How late a frame may be shown on the clock that paces it, beyond what the clock's own steps allow: a busy machine
// delays a frame here and there by about this much.
constexpr double kFrameLate = 0.06;

// No frame shown before it falls due after the timer started, and the last played (its time on the screen over) by
// the movie's end and `lateBy`, not before.
void ExpectPaced(const std::vector<double>& shownAt, double rate, double lateBy) {
    ASSERT_FALSE(shownAt.empty());
    for (size_t frame = 0; frame < shownAt.size(); ++frame) {
        const double due = frame / rate;
        if (shownAt[frame] < due * (1 - kSoundDeviceLead)) {
            ADD_FAILURE() << "frame " << frame << " shown at " << shownAt[frame] << " s, before it fell due at " << due
                          << " s";
            break;
        }
    }
    const double length = shownAt.size() / rate;
    EXPECT_LE(shownAt.back(), length + lateBy) << "the last frame of a " << length << " s movie";
    EXPECT_GE(shownAt.back(), length * (1 - kSoundDeviceLead))
        << "the last frame of a " << length << " s movie was over before its time";
}

// The movie's last frames keep to its clock: at least one of the last five shown within `step` and kFrameLate of
// falling due on the clock that paces it (`clockAt`: where that clock stood as each frame was shown). A clock a
// tenth slow shows each of them 0.17 s late or more in a 2 s movie; load delays a frame here and there, not all
// five. A clock a tenth fast shows frames before they fall due, which ExpectPaced finds.
void ExpectKeepsPace(const std::vector<double>& clockAt, double rate, double step, const char* clock) {
    ASSERT_GE(clockAt.size(), 5u);
    std::string lateness;
    double best = 1e9;
    for (size_t frame = clockAt.size() - 5; frame < clockAt.size(); ++frame) {
        const double late = clockAt[frame] - frame / rate;
        best = std::min(best, late);
        lateness += " " + std::to_string(static_cast<int>(std::lround(late * 1000)));
    }
    std::printf("last five frames shown after falling due on %s, ms:%s (allowed %.0f)\n", clock, lateness.c_str(),
                (step + kFrameLate) * 1000);
    EXPECT_LE(best, step + kFrameLate) << "the last five frames were shown late on " << clock
                                       << ", each by more than allowed; by (ms):" << lateness;
}

struct SoundTrack {
    int rate;
    int bits;
    int channels;
};

struct MovieCase {
    const char* name;
    RplVideoCodec codec;
    int width;
    int height;
    std::optional<SoundTrack> sound;
    Rgb colour{};  // the colour the movie is written in
    Rgb shown{};   // and the colour it shows, worked out once from the codec's levels for it
};

// Names a case by its name alone in test output.
void PrintTo(const MovieCase& c, std::ostream* os) { *os << c.name; }

// Movie files of this test program's own, as test programs running side by side must not write over each other's;
// removed when the program's tests are done.
std::vector<std::string> moviePaths;

std::string MoviePath(const std::string& name) {
    moviePaths.push_back(
        (std::filesystem::temp_directory_path() / ("winplay-test-" + std::to_string(getpid()) + "-" + name + ".rpl"))
            .string());
    return moviePaths.back();
}

// Where SDL's disk device writes the sound it takes from the library, for this test program alone.
const std::string& SoundFile() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("winplay-test-" + std::to_string(getpid()) + "-sound.raw")).string();
    return path;
}

// Seconds of sound the device has taken so far, from the first sound on: a device paused before the timer starts
// may write silence. The C library holds back up to 4 KiB of its writes, a tenth of a second, until flushed.
double SoundTaken(int rate, int channels) {
    std::fflush(nullptr);
    std::ifstream file(SoundFile(), std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    size_t first = 0;
    while (first + 1 < bytes.size() && bytes[first] == 0 && bytes[first + 1] == 0)
        first += 2;
    return static_cast<double>(bytes.size() - first) / (2.0 * rate * channels);
}

std::string WriteMovie(const std::string& name, const RplMovie& movie) {
    RplFile file;
    std::string error;
    EXPECT_TRUE(BuildRpl(movie, file, error)) << error;
    const std::string path = MoviePath(name);
    EXPECT_TRUE(SaveBytes(path, file.bytes, error)) << error;
    return path;
}

RplMovie SolidMovie(const MovieCase& c, int frames, Rgb colour) {
    RplMovie movie;
    movie.width = c.width;
    movie.height = c.height;
    movie.codec = c.codec;
    movie.frames.assign(frames, FrameContent{FrameKind::Solid, colour, {}, 255});
    if (c.sound) {
        PcmSound sound;
        sound.sampleRate = c.sound->rate;
        sound.bitsPerSample = c.sound->bits;
        sound.channels = c.sound->channels;
        sound.toneHz = 440;
        movie.sound = sound;
    }
    return movie;
}

uint32_t Pixel(int x, int y) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!LastPresentedPicture(pixels, width, height) || x >= width || y >= height)
        return 0xDEADBEEF;
    return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF;
}

void ExpectColour(uint32_t pixel, Rgb expected, int tolerance, const char* where) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    EXPECT_NEAR(r, expected.r, tolerance) << where;
    EXPECT_NEAR(g, expected.g, tolerance) << where;
    EXPECT_NEAR(b, expected.b, tolerance) << where;
}

// The library, loaded and bound as the RPL program does, on the DirectDraw stand-in's exclusive display.
class PlayerLibraryTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // No screen and no speaker needed: SDL's offscreen video, and its disk audio taken at real-time pace.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform_test::UseDiskAudio(SoundFile());
        // LoadLibraryA looks beside the program only; the test is elsewhere, so it opens the file itself.
        library = static_cast<HMODULE>(dlopen(WINPLAY_LIBRARY, RTLD_NOW | RTLD_LOCAL));
        ASSERT_NE(library, nullptr);
        ASSERT_TRUE(BindReplayEntryPoints(library, player));
        IDirectDraw* directDraw = nullptr;
        ASSERT_EQ(DirectDrawCreate(nullptr, &directDraw, nullptr), DD_OK);
        ASSERT_EQ(directDraw->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&display)), S_OK);
        ASSERT_EQ(display->SetCooperativeLevel(nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
        directDraw->Release();
        RecordPresentedPictures();
    }

    static void TearDownTestSuite() {
        if (display != nullptr)
            display->Release();
        display = nullptr;
        for (const std::string& path : moviePaths)
            std::filesystem::remove(path);
        std::filesystem::remove(SoundFile());
    }

    void TearDown() override {
        player.Player_StopTimer(movie);
        player.Player_ShutDownSound(&sound);
        player.Player_ShutDownVideo(&video);
        player.Player_ShutDownMovie(&movie);
        player.Player_ShutDownSoundSystem();
    }

    // The set-up calls with the values the RPL program passes; the last result, as it keeps it.
    int32_t SetUpPlayback(const std::string& path, int32_t displayBits = 0) {
        EXPECT_EQ(player.Player_PassInDirectDrawObject(display), 0);
        if (player.Player_InitMovie(&movie, 0, 0, path.c_str(), 0x200000) != 0)
            return -1;
        const int32_t height = player.Movie_GetYSize(movie);
        EXPECT_EQ(player.Player_InitVideo(&video, movie, player.Movie_GetXSize(movie), height, 0, 240 - height, 0, 0,
                                          640, 480, 0, 1, 13),
                  0);
        EXPECT_EQ(player.Player_InitPlaybackMode(nullptr, video, 1, displayBits), 0);
        player.Player_BlankScreen(playRect);
        soundSystemResult = player.Player_InitSoundSystem(nullptr);
        const int32_t precision = player.Movie_GetSoundPrecision(movie);
        soundResult = player.Player_InitSound(&sound, 0x4000, precision == 4 ? 4 : 1, precision == 4 ? 0 : 1, 4096,
                                              player.Movie_GetSoundChannels(movie), player.Movie_GetSoundRate(movie),
                                              precision, 0);
        EXPECT_EQ(player.Movie_SetSyncAdjust(movie, sound, 4), 0);
        const int32_t result = player.Player_InitMoviePlayback(movie, video, sound);
        timerStarting = Clock::now();
        player.Player_StartTimer(movie);
        player.Player_BlankScreen(playRect);
        return result;
    }

    // Plays every frame as the RPL program's loop does; when each was shown (the last: when its time was over), in
    // seconds after the timer started. A call moves on by one frame, or by none when the frame was not due after its
    // longest wait. While the sound plays into SoundFile(), soundTakenAt gets how much of it the device had taken as
    // each frame was shown.
    std::vector<double> PlayAll() {
        RECT rect = playRect;
        std::vector<double> shownAt;
        const char* soundGoesTo = std::getenv("SDL_DISKAUDIOFILE");
        const bool soundToFile = soundResult == 0 && soundGoesTo != nullptr && soundGoesTo == SoundFile();
        const int soundRate = player.Movie_GetSoundRate(movie);
        const int soundChannels = player.Movie_GetSoundChannels(movie);
        soundTakenAt.clear();
        int32_t frame = 0;
        while (player.Movie_GetCurrentFrame(movie) < player.Movie_GetTotalFrames(movie)) {
            EXPECT_EQ(player.Movie_GetCurrentFrame(movie), frame);
            const int32_t result = player.Player_PlayFrame(movie, video, sound, 0, &rect, 0, 0, 0);
            EXPECT_EQ(result, 0) << "frame " << frame;
            if (result != 0)
                break;
            const int32_t next = player.Movie_GetCurrentFrame(movie);
            EXPECT_TRUE(next == frame || next == frame + 1) << "from frame " << frame << " to " << next;
            if (next == frame + 1) {
                shownAt.push_back(std::chrono::duration<double>(Clock::now() - timerStarting).count());
                if (soundToFile)
                    soundTakenAt.push_back(SoundTaken(soundRate, soundChannels));
            }
            frame = next;
        }
        return shownAt;
    }

    static inline HMODULE library = nullptr;
    static inline ReplayEntryPoints player = {};
    static inline IDirectDraw2* display = nullptr;
    Clock::time_point timerStarting;
    std::vector<double> soundTakenAt;
    PlayerHandle movie = 0;
    PlayerHandle video = 0;
    PlayerHandle sound = 0;
    int32_t soundSystemResult = -1;
    int32_t soundResult = -1;
};

class PlayerMovieTest : public PlayerLibraryTest, public testing::WithParamInterface<MovieCase> {};

TEST_P(PlayerMovieTest, ReportsTheMovieAndPlaysEveryFrameInTimeFullScreen) {
    const MovieCase& c = GetParam();
    constexpr int frames = 30;  // two seconds at the writer's 15 frames a second
    const std::string path = WriteMovie(c.name, SolidMovie(c, frames, c.colour));

    ASSERT_EQ(SetUpPlayback(path), 0);

    EXPECT_EQ(player.Movie_GetFormat(movie), c.codec == RplVideoCodec::Escape124 ? 124 : 130);
    EXPECT_EQ(player.Movie_GetXSize(movie), c.width);
    EXPECT_EQ(player.Movie_GetYSize(movie), c.height);
    EXPECT_EQ(player.Movie_GetTotalFrames(movie), frames);
    EXPECT_EQ(player.Movie_GetSoundPrecision(movie), c.sound ? c.sound->bits : 0);
    EXPECT_EQ(player.Movie_GetSoundChannels(movie), c.sound ? c.sound->channels : 0);
    EXPECT_EQ(player.Movie_GetSoundRate(movie), c.sound ? c.sound->rate : 0);
    EXPECT_EQ(soundResult, 0);

    const std::vector<double> shownAt = PlayAll();

    EXPECT_EQ(player.Movie_GetCurrentFrame(movie), frames);
    ExpectPaced(shownAt, 15, kLastFrameSlack + (c.sound ? kSoundClockLag : 0));
    if (c.sound) {
        ASSERT_EQ(soundTakenAt.size(), static_cast<size_t>(frames));
        ExpectKeepsPace(soundTakenAt, 15, kSoundTakenAhead, "the sound's clock");
    } else {
        ExpectKeepsPace(shownAt, 15, 0, "the system clock");
    }
    // libswscale's fixed-point conversion of Escape 130's planes rounds near the standard one; a conversion
    // coefficient 5 % off moves these colours by 6 or more. Escape 124's doubler is exact.
    constexpr int tolerance = 3;
    ExpectColour(Pixel(2, 2), c.shown, tolerance, "top left");
    ExpectColour(Pixel(320, 240), c.shown, tolerance, "centre");
    ExpectColour(Pixel(637, 477), c.shown, tolerance, "bottom right");

    RECT rect = playRect;
    EXPECT_NE(player.Player_PlayFrame(movie, video, sound, 0, &rect, 0, 0, 0), 0);
    EXPECT_EQ(player.Movie_GetCurrentFrame(movie), frames);
}

// Escape 124 keeps 5 bits a channel, widened again by repeating the top bits: red shows as 222, 33, 33. Escape 130's
// colours are ones its 6-bit luma and chroma levels hold exactly, turned to RGB by the BT.601 studio-range
// conversion: 228, 51, 75 as Y 108, Cb 112, Cr 204, far from grey in Cr; 93, 66, 231 as Y 96, Cb 196, Cr 128, far
// from grey in Cb; every channel clear of 0 and 255.
const MovieCase movieCases[] = {
    {"Escape124Wide16BitMono", RplVideoCodec::Escape124, 320, 240, SoundTrack{22050, 16, 1}, red, {222, 33, 33}},
    {"Escape130Square8BitStereo",
     RplVideoCodec::Escape130,
     320,
     320,
     SoundTrack{11025, 8, 2},
     {228, 51, 75},
     {228, 52, 75}},
    {"Escape124Square16BitStereo", RplVideoCodec::Escape124, 320, 320, SoundTrack{22050, 16, 2}, red, {222, 33, 33}},
    {"Escape130WideSilent", RplVideoCodec::Escape130, 320, 240, std::nullopt, {93, 66, 231}, {93, 67, 230}},
};

INSTANTIATE_TEST_SUITE_P(Movies, PlayerMovieTest, testing::ValuesIn(movieCases),
                         [](const testing::TestParamInfo<MovieCase>& info) { return info.param.name; });

TEST_F(PlayerLibraryTest, TallPictureSitsWithItsBottomOnTheRectanglesBottomEdge) {
    const MovieCase c = {"TopBottom", RplVideoCodec::Escape124, 320, 320, std::nullopt};
    RplMovie tall = SolidMovie(c, 2, red);
    for (FrameContent& frame : tall.frames)
        frame = {FrameKind::SplitTopBottom, red, blue, 255};
    ASSERT_EQ(SetUpPlayback(WriteMovie(c.name, tall)), 0);

    PlayAll();

    // Scaled twice, moved up 80 movie rows: the red top half ends 160 display rows down, not 240 as centred.
    ExpectColour(Pixel(320, 150), red, 8, "above the seam");
    ExpectColour(Pixel(320, 170), blue, 8, "below the seam");
    ExpectColour(Pixel(320, 470), blue, 8, "bottom");
}

TEST_F(PlayerLibraryTest, ASixteenBitDisplayModeShowsTheSameColours) {
    const MovieCase c = {"SixteenBit", RplVideoCodec::Escape124, 320, 240, std::nullopt};
    RplMovie halves = SolidMovie(c, 2, red);
    for (FrameContent& frame : halves.frames)
        frame = {FrameKind::SplitLeftRight, red, blue, 255};
    ASSERT_EQ(SetUpPlayback(WriteMovie(c.name, halves), 16), 0);

    PlayAll();
    display->SetDisplayMode(640, 480, 32, 0, 0);

    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(LastPresentedPicture(pixels, width, height));
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    ExpectColour(Pixel(100, 240), red, 12, "left half");
    ExpectColour(Pixel(540, 240), blue, 12, "right half");
}

TEST_F(PlayerLibraryTest, WithoutASoundDeviceTheMoviePlaysSilentOnTheSystemClock) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string savedDriver = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const MovieCase c = {"NoDevice", RplVideoCodec::Escape124, 320, 240, SoundTrack{22050, 16, 1}};
    // Four seconds: long enough that a clock a tenth off ends the movie later than the slack allows.
    constexpr int frames = 60;
    const std::string path = WriteMovie(c.name, SolidMovie(c, frames, blue));

    const int32_t setUpResult = SetUpPlayback(path);
    const std::vector<double> shownAt = PlayAll();
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);

    EXPECT_NE(soundSystemResult, 0);
    EXPECT_NE(soundResult, 0);
    EXPECT_EQ(setUpResult, 0);
    EXPECT_EQ(player.Movie_GetCurrentFrame(movie), frames);
    ExpectPaced(shownAt, 15, kLastFrameSlack);
    ExpectKeepsPace(shownAt, 15, 0, "the system clock");
}

// A device that plays slow but plays: the pictures keep to what is heard, not to the wall clock.
TEST_F(PlayerLibraryTest, PicturesKeepToASoundDeviceThatPlaysSlow) {
    const MovieCase c = {"SlowDevice", RplVideoCodec::Escape124, 320, 240, SoundTrack{22050, 16, 1}};
    constexpr int frames = 30;
    constexpr double pace = 0.7;  // of real time: the movie's 2 s of sound take 2.86 s to be heard
    const std::string path = WriteMovie(c.name, SolidMovie(c, frames, blue));
    std::vector<double> shownAt;
    double takenAhead = 0;
    {
        platform_test::SoundPipe pipe;
        ASSERT_EQ(SetUpPlayback(path), 0);
        ASSERT_EQ(soundResult, 0);
        pipe.Start(0, pace * c.sound->rate * sizeof(int16_t));
        shownAt = PlayAll();
        // What the device has taken beyond the reader: SDL's buffer, the C library's and the pipe's.
        takenAhead = (2 * 4096 + pipe.Capacity()) / 2.0 / c.sound->rate;
        player.Player_ShutDownSound(&sound);
    }
    setenv("SDL_DISKAUDIOFILE", SoundFile().c_str(), 1);

    ASSERT_EQ(shownAt.size(), static_cast<size_t>(frames));
    const double lastHeardAt = (frames - 1) / 15.0 / pace;
    EXPECT_GE(shownAt.back(), lastHeardAt - takenAhead) << "the last frame came before its sound was heard";
    EXPECT_LE(shownAt.back(), lastHeardAt + kLastFrameSlack + kSoundClockLag);
}

// The picture packets read ahead with the sound wait in shells the library keeps: once playing, it makes no frame
// or packet shells, however long the movie.
TEST_F(PlayerLibraryTest, PlayingOnMakesNoFrameOrPacketShells) {
    const MovieCase c = {"LongPlaying", RplVideoCodec::Escape124, 320, 240, SoundTrack{22050, 16, 1}};
    constexpr int frames = 30;
    const std::string path = WriteMovie(c.name, SolidMovie(c, frames, blue));
    ASSERT_EQ(SetUpPlayback(path), 0);
    ASSERT_EQ(soundResult, 0);
    RECT rect = playRect;
    int64_t atFrame10 = -1;
    while (player.Movie_GetCurrentFrame(movie) < frames) {
        if (atFrame10 < 0 && player.Movie_GetCurrentFrame(movie) == 10)
            atFrame10 = platform_test::FfmpegShellsMade();
        ASSERT_EQ(player.Player_PlayFrame(movie, video, sound, 0, &rect, 0, 0, 0), 0);
    }
    EXPECT_EQ(platform_test::FfmpegShellsMade() - atFrame10, 0) << "in frames 10 to 30";
}

TEST_F(PlayerLibraryTest, TruncatedMovieEndsWithANonzeroResultBeforeItsFrameCount) {
    const MovieCase c = {"Truncated", RplVideoCodec::Escape130, 320, 240, std::nullopt};
    RplFile file;
    std::string error;
    ASSERT_TRUE(BuildRpl(SolidMovie(c, 10, red), file, error)) << error;
    file.bytes.resize(file.bytes.size() * 6 / 10);
    const std::string path = MoviePath("truncated");
    ASSERT_TRUE(SaveBytes(path, file.bytes, error)) << error;
    ASSERT_EQ(SetUpPlayback(path), 0);
    ASSERT_EQ(player.Movie_GetTotalFrames(movie), 10);

    RECT rect = playRect;
    int32_t result = 0;
    while (result == 0 && player.Movie_GetCurrentFrame(movie) < 10)
        result = player.Player_PlayFrame(movie, video, sound, 1, &rect, 0, 0, 0);

    EXPECT_NE(result, 0);
    EXPECT_LT(player.Movie_GetCurrentFrame(movie), 10);
}

TEST_F(PlayerLibraryTest, AFileThatIsNoMovieIsNotOpened) {
    const std::string path = MoviePath("not-a-movie");
    std::string error;
    ASSERT_TRUE(SaveBytes(path, std::vector<uint8_t>(4096, 0x5A), error)) << error;

    EXPECT_NE(player.Player_InitMovie(&movie, 0, 0, path.c_str(), 0x200000), 0);
    EXPECT_EQ(movie, 0u);
    EXPECT_NE(player.Player_InitMovie(&movie, 0, 0, "/no/such/movie.rpl", 0x200000), 0);
}

TEST_F(PlayerLibraryTest, ShutDownTwiceIsHarmlessAndSoundCanBeOpenedAgain) {
    const MovieCase c = {"Twice", RplVideoCodec::Escape124, 320, 240, SoundTrack{22050, 16, 1}};
    ASSERT_EQ(SetUpPlayback(WriteMovie(c.name, SolidMovie(c, 2, red))), 0);

    player.Player_StopTimer(movie);
    player.Player_ShutDownSound(&sound);
    player.Player_ShutDownVideo(&video);
    player.Player_ShutDownMovie(&movie);
    player.Player_ShutDownSoundSystem();
    player.FinalShutDown();

    EXPECT_EQ(movie, 0u);
    EXPECT_EQ(video, 0u);
    EXPECT_EQ(sound, 0u);
    EXPECT_EQ(player.Player_InitSoundSystem(nullptr), 0);
}

}  // namespace
