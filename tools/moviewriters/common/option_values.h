// The values both writers' options take, each in one syntax. A parser refuses anything more or less than its syntax
// and leaves judging the value (a size the format cannot hold, say) to the writer.
#pragma once

#include <charconv>
#include <string_view>
#include <vector>

#include "common/frame_content.h"

namespace moviewriters {

// A whole number in decimal.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// RRGGBB in hexadecimal, either case.
bool ParseColour(std::string_view text, Rgb& colour);

// WxH.
bool ParseSize(std::string_view text, int& width, int& height);

// N/D, a frame rate as a fraction.
template <typename Number>
bool ParseFraction(std::string_view text, Number& numerator, Number& denominator) {
    const size_t slash = text.find('/');
    return slash != std::string_view::npos && ParseNumber(text.substr(0, slash), numerator) &&
           ParseNumber(text.substr(slash + 1), denominator);
}

// The parts of a value between separators, empty ones included: "a,,b" is three.
std::vector<std::string_view> SplitOptionValue(std::string_view text, char separator);

// What a frame shows: one of
//   solid:RRGGBB  split-lr:RRGGBB,RRGGBB  split-tb:RRGGBB,RRGGBB  pattern:RRGGBB,RRGGBB  moving-bar:RRGGBB,RRGGBB
//   flash:RRGGBB,RRGGBB,N (N > 0)  bars
bool ParseFrameContent(std::string_view text, FrameContent& content);

}  // namespace moviewriters
