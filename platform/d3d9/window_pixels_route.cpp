// The back buffer read back and stretched into the window's own pixels.
#include <SDL.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "d3d9/screen_route.h"
#include "d3d9/smooth_stretch.h"
#include "user32/window_pixels.h"

namespace d3d9 {

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

class WindowPixels final : public ScreenRoute {
public:
    explicit WindowPixels(SDL_Window* window) : window_(window) {}

    void Show(GLuint framebuffer, int width, int height) override {
        words_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        // Read as the back buffer holds its bytes, which the GL copies as they are, and put in the screen's order by
        // the stretch; on a machine whose words hold bytes the other way round, the GL orders them.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        if (kLittleEndian)
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, words_.data());
        else
            glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, words_.data());
        user32::ScreenPixels screen{};
        if (!user32::LockWindowPixels(window_, screen))
            return;
        // GL's rows run bottom up.
        const int rowBytes = width * 4;
        const auto* bottomRow =
            reinterpret_cast<const uint8_t*>(words_.data()) + static_cast<size_t>(height - 1) * rowBytes;
        stretch_.Show({bottomRow, -rowBytes, width, height, kLittleEndian}, screen);
        user32::ShowWindowPixels(window_);
    }

    bool OnWindowPixels() const override { return true; }

private:
    SDL_Window* window_;
    std::vector<uint32_t> words_;
    SmoothStretch stretch_;
};

}  // namespace

std::unique_ptr<ScreenRoute> WindowPixelsRoute(SDL_Window* window) {
    return user32::TakeWindowPixels(window) ? std::make_unique<WindowPixels>(window) : nullptr;
}

}  // namespace d3d9
