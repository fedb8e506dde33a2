// The movie clock: wall time from where it starts, led by the sound's position while sound plays, filled in with
// wall time between the device's steps and after it stalls, held back by the sound's lead, never going back while
// it runs, standing still while it is stopped. Each case a script of calls at given moments on a clock of the test's
// own, which the sound leads as it leads the system's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "media/movie_clock.h"

namespace {

enum class Call { Start, Stop, Resume, Read };

struct Step {
    Call call;
    double now;                                  // on the test's clock
    double value = 0;                            // Start: where the clock starts; Read: what it must read
    std::optional<double> sound = std::nullopt;  // Read: the sound played so far
};

struct ClockCase {
    const char* name;
    double soundLead;
    std::vector<Step> steps;
};

double scriptNow = 0;
double ScriptNow() { return scriptNow; }
void NeverWaits(double) { ADD_FAILURE() << "the clock waited"; }
constexpr media::TimeSource kScriptTime = {ScriptNow, NeverWaits, false};

class Readings : public testing::TestWithParam<ClockCase> {};

TEST_P(Readings, FollowTheScript) {
    media::MovieClock clock(kScriptTime);
    clock.SetSoundLead(GetParam().soundLead);
    int number = 0;
    for (const Step& step : GetParam().steps) {
        ++number;
        scriptNow = step.now;
        switch (step.call) {
        case Call::Start: clock.Start(step.value); break;
        case Call::Stop: clock.Stop(); break;
        case Call::Resume: clock.Resume(); break;
        case Call::Read:
            EXPECT_NEAR(clock.Seconds(step.sound), step.value, 1e-9)
                << "step " << number << ", at " << step.now << " s";
            break;
        }
    }
}

const ClockCase clockCases[] = {
    {"WithoutSoundWallTimeFromWhereItStarts",
     0,
     {{Call::Start, 100, 0},
      {Call::Read, 100.5, 0.5},
      {Call::Read, 102, 2},
      {Call::Start, 103, 4},
      {Call::Read, 103.25, 4.25}}},
    {"SoundStepsWithWallTimeFilledInBetween",
     0,
     {{Call::Start, 10, 0},
      {Call::Read, 10.01, 0, 0.0},
      {Call::Read, 10.03, 0.02, 0.0},
      {Call::Read, 10.05, 0.023, 0.023},
      {Call::Read, 10.06, 0.033, 0.023},
      {Call::Read, 10.07, 0.046, 0.046}}},
    // A device that plays at 0.7 of real time, a step of 0.07 s every 0.1 s: each step falls behind the wall time
    // filled in since the last, and the clock waits for the sound rather than going back, keeping a step's worth
    // of wall time ahead of it at most.
    {"ADeviceThatPlaysSlowIsFollowedNotTheWallClock",
     0,
     {{Call::Start, 0, 0},
      {Call::Read, 0, 0, 0.0},
      {Call::Read, 0.1, 0.1, 0.0},
      {Call::Read, 0.1, 0.1, 0.07},
      {Call::Read, 0.2, 0.17, 0.07},
      {Call::Read, 0.2, 0.17, 0.14},
      {Call::Read, 0.3, 0.24, 0.14},
      {Call::Read, 0.3, 0.24, 0.21},
      {Call::Read, 0.4, 0.31, 0.21},
      {Call::Read, 0.4, 0.31, 0.28}}},
    {"ADeviceThatStallsLeavesItOnWallTimeFromWhereTheSoundStood",
     0,
     {{Call::Start, 0, 0}, {Call::Read, 0.5, 0.5, 0.5}, {Call::Read, 3.5, 3.5, 0.5}, {Call::Read, 4, 4, std::nullopt}}},
    {"TheSoundsLeadHoldsThePicturesBack",
     0.004,
     {{Call::Start, 0, 0}, {Call::Read, 1, 0.996, 1.0}, {Call::Read, 1.5, 1.496, 1.0}}},
    {"StoppedItStandsStillAndTheStoppedTimeDoesNotCount",
     0,
     {{Call::Start, 0, 0},
      {Call::Read, 1, 1},
      {Call::Stop, 1.5},
      {Call::Read, 4, 1.5},
      {Call::Read, 4, 1.5, 9.0},
      {Call::Resume, 5},
      {Call::Read, 5.25, 1.75}}},
    {"ResumedWithSoundBehindItWaitsForTheSound",
     0,
     {{Call::Start, 0, 0},
      {Call::Read, 1, 1.0},
      {Call::Stop, 1.01},
      {Call::Resume, 3},
      {Call::Read, 3, 1.01, 0.98},
      {Call::Read, 3.02, 1.01, 0.98},
      {Call::Read, 3.05, 1.03, 0.98}}},
    {"StartedAgainItMayGoBack",
     0,
     {{Call::Start, 0, 0}, {Call::Read, 2, 2}, {Call::Start, 2, 1.5}, {Call::Read, 2.1, 1.6}}},
    {"TheSoundsLeadHoldsTheFirstFrameBackToo",
     0.004,
     {{Call::Start, 0, 0}, {Call::Read, 0, -0.004, 0.0}, {Call::Read, 0.002, -0.002, 0.0}}},
};

INSTANTIATE_TEST_SUITE_P(Scripts, Readings, testing::ValuesIn(clockCases),
                         [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

}  // namespace
