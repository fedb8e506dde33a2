#include "test_movies.h"

#include <cstddef>

namespace binkw32_test {

moviewriters::FrameContent Solid(moviewriters::Rgb colour, uint8_t alpha) {
    return {moviewriters::FrameKind::Solid, colour, colour, alpha};
}

moviewriters::FrameContent Split(moviewriters::Rgb left, moviewriters::Rgb right, uint8_t alpha) {
    return {moviewriters::FrameKind::SplitLeftRight, left, right, alpha};
}

moviewriters::BikMoviePlan SolidPlan(int width, int height, int frames, uint32_t rate, double toneHz) {
    moviewriters::BikMoviePlan plan;
    plan.width = width;
    plan.height = height;
    plan.rateNumerator = rate;
    const moviewriters::Rgb colours[] = {kRed, kGreen, kBlue, kGrey};
    for (int i = 0; i < frames; ++i)
        plan.frames.push_back(Solid(colours[i % 4]));
    if (toneHz > 0)
        plan.sound = {true, 22050, toneHz};
    return plan;
}

ExpectedPicture ExpectedFrame(const moviewriters::BikMoviePlan& plan, const moviewriters::BikMovie& movie, int index) {
    const size_t luma = static_cast<size_t>(plan.width) * plan.height;
    const size_t chroma = static_cast<size_t>((plan.width + 1) / 2) * ((plan.height + 1) / 2);
    const size_t pictureSize = luma + 2 * chroma + (plan.withAlpha ? luma : 0);
    auto at = movie.pictures.begin() + static_cast<ptrdiff_t>(pictureSize * index);
    ExpectedPicture picture;
    auto take = [&at](std::vector<uint8_t>& plane, size_t size) {
        plane.assign(at, at + static_cast<ptrdiff_t>(size));
        at += static_cast<ptrdiff_t>(size);
    };
    take(picture.y, luma);
    take(picture.cb, chroma);
    take(picture.cr, chroma);
    if (plan.withAlpha)
        take(picture.a, luma);
    return picture;
}

}  // namespace binkw32_test
