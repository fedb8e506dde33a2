// The option values both movie writers share, each syntax from a table of good and bad texts, and the command line
// they are read from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/command_line.h"
#include "common/option_values.h"

namespace {

using moviewriters::FrameContent;
using moviewriters::FrameKind;
using moviewriters::Rgb;

struct ColourCase {
    const char* text;
    bool valid;
    Rgb colour;
};

class Colour : public testing::TestWithParam<ColourCase> {};

TEST_P(Colour, IsSixHexadecimalDigitsAndNothingElse) {
    const ColourCase& c = GetParam();
    Rgb colour{1, 2, 3};
    ASSERT_EQ(moviewriters::ParseColour(c.text, colour), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(colour, c.colour);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Colour,
                         testing::Values(ColourCase{"ff8000", true, {0xFF, 0x80, 0x00}},
                                         ColourCase{"A0b1C2", true, {0xA0, 0xB1, 0xC2}},
                                         ColourCase{"000000", true, {0, 0, 0}}, ColourCase{"12345", false, {}},
                                         ColourCase{"1234567", false, {}}, ColourCase{"12345g", false, {}},
                                         ColourCase{"-12345", false, {}}, ColourCase{"+12345", false, {}},
                                         ColourCase{"", false, {}}));

// Sizes (WxH) and rates as fractions (N/D): two numbers either side of a separator.
enum class Pair { Size, Fraction };

struct PairCase {
    Pair pair;
    const char* text;
    bool valid;
    uint32_t first, second;
};

class NumberPair : public testing::TestWithParam<PairCase> {};

TEST_P(NumberPair, IsTwoWholeNumbersAroundItsSeparator) {
    const PairCase& c = GetParam();
    uint32_t first = 0, second = 0;
    bool valid = false;
    if (c.pair == Pair::Size) {
        int width = 0, height = 0;
        valid = moviewriters::ParseSize(c.text, width, height);
        first = static_cast<uint32_t>(width);
        second = static_cast<uint32_t>(height);
    } else {
        valid = moviewriters::ParseFraction(c.text, first, second);
    }
    ASSERT_EQ(valid, c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberPair,
    testing::Values(PairCase{Pair::Size, "320x240", true, 320, 240}, PairCase{Pair::Size, "1x1", true, 1, 1},
                    PairCase{Pair::Size, "320", false, 0, 0}, PairCase{Pair::Size, "320x", false, 0, 0},
                    PairCase{Pair::Size, "x240", false, 0, 0}, PairCase{Pair::Size, "320X240", false, 0, 0},
                    PairCase{Pair::Size, "320x240x2", false, 0, 0}, PairCase{Pair::Size, "320 x240", false, 0, 0},
                    PairCase{Pair::Size, "99999999999x1", false, 0, 0},
                    PairCase{Pair::Fraction, "30000/1001", true, 30000, 1001},
                    PairCase{Pair::Fraction, "25/1", true, 25, 1}, PairCase{Pair::Fraction, "25", false, 0, 0},
                    PairCase{Pair::Fraction, "/1", false, 0, 0}, PairCase{Pair::Fraction, "25/", false, 0, 0},
                    PairCase{Pair::Fraction, "1/2/3", false, 0, 0}, PairCase{Pair::Fraction, "-25/1", false, 0, 0},
                    PairCase{Pair::Fraction, "12.5/1", false, 0, 0}));

struct ContentCase {
    const char* text;
    bool valid;
    FrameContent content;
};

class Content : public testing::TestWithParam<ContentCase> {};

TEST_P(Content, NamesAKindThenItsColoursAndPeriod) {
    const ContentCase& c = GetParam();
    FrameContent content;
    ASSERT_EQ(moviewriters::ParseFrameContent(c.text, content), c.valid) << c.text;
    if (!c.valid)
        return;
    EXPECT_EQ(content.kind, c.content.kind);
    EXPECT_EQ(content.first, c.content.first);
    EXPECT_EQ(content.second, c.content.second);
    EXPECT_EQ(content.flashEvery, c.content.flashEvery);
}

constexpr Rgb kRed{0xFF, 0, 0};
constexpr Rgb kGreen{0, 0xFF, 0};

INSTANTIATE_TEST_SUITE_P(
    Texts, Content,
    testing::Values(ContentCase{"bars", true, {FrameKind::ColourBars, {}, {}}},
                    ContentCase{"solid:ff0000", true, {FrameKind::Solid, kRed, {}}},
                    ContentCase{"split-lr:ff0000,00ff00", true, {FrameKind::SplitLeftRight, kRed, kGreen}},
                    ContentCase{"split-tb:ff0000,00ff00", true, {FrameKind::SplitTopBottom, kRed, kGreen}},
                    ContentCase{"pattern:ff0000,00ff00", true, {FrameKind::Pattern, kRed, kGreen}},
                    ContentCase{"moving-bar:ff0000,00ff00", true, {FrameKind::MovingBar, kRed, kGreen}},
                    ContentCase{"flash:ff0000,00ff00,30", true, {FrameKind::Flash, kRed, kGreen, 255, 30}},
                    ContentCase{"bars:ff0000", false, {}},          // bars take no colour
                    ContentCase{"solid", false, {}},                // no colour
                    ContentCase{"solid:", false, {}},               //
                    ContentCase{"solid:ff0000,00ff00", false, {}},  // one colour too many
                    ContentCase{"split-lr:ff0000", false, {}},      // one colour of two
                    ContentCase{"pattern:ff0000,", false, {}},      //
                    ContentCase{"moving-bar:ff0000,00ff00,0000ff", false, {}},
                    ContentCase{"flash:ff0000,00ff00", false, {}},       // no period
                    ContentCase{"flash:ff0000,00ff00,0", false, {}},     // flashes never
                    ContentCase{"flash:ff0000,00ff00,-2", false, {}},    //
                    ContentCase{"flash:ff0000,00ff00,30,1", false, {}},  //
                    ContentCase{"stripes:ff0000,00ff00", false, {}},     // unknown kind
                    ContentCase{"Solid:ff0000", false, {}},              //
                    ContentCase{"", false, {}}));

struct CommandLineCase {
    const char* name;
    std::vector<std::string_view> arguments;
    bool valid;
    std::string_view outputPath;
    std::vector<std::string_view> names;  // of the options read, in order
    bool help;
};

class WriterCommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(WriterCommandLine, IsOneOutputFileAndOptionsWithTheirValuesButForFlags) {
    const CommandLineCase& c = GetParam();
    moviewriters::CommandLine commandLine;
    std::string error;
    ASSERT_EQ(moviewriters::ReadCommandLine(c.arguments, {"--silence"}, commandLine, error), c.valid);
    EXPECT_EQ(error.empty(), c.valid) << error;
    if (!c.valid)
        return;
    EXPECT_EQ(commandLine.outputPath, c.outputPath);
    std::vector<std::string_view> names;
    for (const moviewriters::CommandLineOption& option : commandLine.options)
        names.push_back(option.name);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(commandLine.help, c.help);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, WriterCommandLine,
    testing::Values(
        CommandLineCase{"OutputAnywhere",
                        {"--size", "8x8", "out", "--silence", "--tone", "440"},
                        true,
                        "out",
                        {"--size", "--silence", "--tone"},
                        false},
        CommandLineCase{"AValueThatLooksLikeAnOption", {"out", "--title", "--size"}, true, "out", {"--title"}, false},
        CommandLineCase{"Help", {"--help", "out"}, true, "", {}, true},
        CommandLineCase{"ShortHelpAfterOptions", {"out", "--size", "8x8", "-h"}, true, "out", {"--size"}, true},
        CommandLineCase{"NoOutputFile", {"--size", "8x8"}, false, "", {}, false},
        CommandLineCase{"TwoOutputFiles", {"a", "b"}, false, "", {}, false},
        CommandLineCase{"AValueMissing", {"out", "--size"}, false, "", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
