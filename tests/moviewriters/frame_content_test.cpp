// What the writers' frames show, before any format codes them: the frame-dependent contents.
#include <gtest/gtest.h>

#include "common/frame_content.h"

namespace {

using moviewriters::FrameContent;
using moviewriters::FrameKind;
using moviewriters::Rgb;

Rgb TopLeft(const FrameContent& content, int index) {
    const auto image = moviewriters::RenderFrame(content, 8, 6, index);
    return {image.pixels[0], image.pixels[1], image.pixels[2]};
}

TEST(FrameContent, FlashFillsEveryNthFrameFromTheFirstWithTheSecondColour) {
    const Rgb background{0x20, 0x20, 0x20}, flash{0xff, 0xff, 0xff};
    const FrameContent content{FrameKind::Flash, background, flash, 255, 3};
    const Rgb expected[] = {flash, background, background, flash, background, background, flash};
    for (int index = 0; index < 7; ++index) {
        const auto image = moviewriters::RenderFrame(content, 8, 6, index);
        for (size_t at = 0; at < image.pixels.size(); at += 3)
            ASSERT_EQ((Rgb{image.pixels[at], image.pixels[at + 1], image.pixels[at + 2]}), expected[index])
                << "frame " << index << ", pixel " << at / 3;
    }
    EXPECT_EQ(TopLeft(FrameContent{FrameKind::Flash, background, flash, 255, 1}, 5), flash) << "every frame";
}

}  // namespace
