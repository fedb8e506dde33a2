// Which frames playback behind its clock passes over undrawn: none of the first and last, and no more in a row than
// the video allows.
#include <gtest/gtest.h>

#include "winplay/play_frame.h"

namespace {

struct SkipCase {
    const char* name;
    int frame, totalFrames, skippedInARow, maxSkippedFrames;
    bool undrawn;
};

class FrameSkipping : public testing::TestWithParam<SkipCase> {};

TEST_P(FrameSkipping, LeavesUndrawnOnlyWhatAViewerCanSpare) {
    const SkipCase& c = GetParam();
    EXPECT_EQ(winplay::GoesUndrawn(c.frame, c.totalFrames, c.skippedInARow, c.maxSkippedFrames), c.undrawn);
}

const SkipCase skipCases[] = {
    {"AFrameInTheMiddle", 5, 90, 0, 13, true},
    {"TheLastOfARowTheVideoAllows", 5, 90, 12, 13, true},
    {"OneMoreThanTheVideoAllowsInARow", 5, 90, 13, 13, false},
    {"AVideoThatMayPassOverNone", 5, 90, 0, 0, false},
    {"TheFirstFrame", 0, 90, 0, 13, false},
    {"TheSecondFrame", 1, 90, 0, 13, true},
    {"TheLastFrame", 89, 90, 0, 13, false},
    {"TheFrameBeforeTheLast", 88, 90, 0, 13, true},
    {"TheOnlyFrame", 0, 1, 0, 13, false},
};

INSTANTIATE_TEST_SUITE_P(Frames, FrameSkipping, testing::ValuesIn(skipCases),
                         [](const testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

}  // namespace
