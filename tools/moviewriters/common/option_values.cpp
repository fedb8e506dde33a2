#include "option_values.h"

namespace moviewriters {

namespace {

bool ParseColours(const std::vector<std::string_view>& texts, Rgb& first, Rgb& second) {
    return ParseColour(texts[0], first) && ParseColour(texts[1], second);
}

}  // namespace

std::vector<std::string_view> SplitOptionValue(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    parts.push_back(text);
    return parts;
}

bool ParseColour(std::string_view text, Rgb& colour) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.size() != 6 || ec != std::errc() || end != text.data() + text.size())
        return false;
    colour = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height);
}

bool ParseFrameContent(std::string_view text, FrameContent& content) {
    content = FrameContent{};
    if (text == "bars") {
        content.kind = FrameKind::ColourBars;
        return true;
    }
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view kind = text.substr(0, colon);
    const std::vector<std::string_view> values = SplitOptionValue(text.substr(colon + 1), ',');
    if (kind == "solid") {
        content.kind = FrameKind::Solid;
        return values.size() == 1 && ParseColour(values[0], content.first);
    }
    if (kind == "flash") {
        content.kind = FrameKind::Flash;
        return values.size() == 3 && ParseColours(values, content.first, content.second) &&
               ParseNumber(values[2], content.flashEvery) && content.flashEvery > 0;
    }
    if (kind == "split-lr")
        content.kind = FrameKind::SplitLeftRight;
    else if (kind == "split-tb")
        content.kind = FrameKind::SplitTopBottom;
    else if (kind == "pattern")
        content.kind = FrameKind::Pattern;
    else if (kind == "moving-bar")
        content.kind = FrameKind::MovingBar;
    else
        return false;
    return values.size() == 2 && ParseColours(values, content.first, content.second);
}

}  // namespace moviewriters
