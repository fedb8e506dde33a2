// The back buffer read back and stretched into the window's own pixels.
#include <SDL.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "d3d9/screen_route.h"
#include "d3d9/smooth_stretch.h"

namespace d3d9 {

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// 0xAARRGGBB words, alpha or not: what the stretch writes.
bool HoldsScreenWords(Uint32 format) { return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888; }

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
        // The window's pixels are made anew whenever its size changes, as when it goes full screen.
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr || !HoldsScreenWords(surface->format->format) || SDL_LockSurface(surface) != 0)
            return;
        // GL's rows run bottom up.
        const int rowBytes = width * 4;
        const auto* bottomRow =
            reinterpret_cast<const uint8_t*>(words_.data()) + static_cast<size_t>(height - 1) * rowBytes;
        stretch_.Show({bottomRow, -rowBytes, width, height, kLittleEndian},
                      {static_cast<uint8_t*>(surface->pixels), surface->pitch, surface->w, surface->h});
        SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window_);
    }

    bool OnWindowPixels() const override { return true; }

private:
    SDL_Window* window_;
    std::vector<uint32_t> words_;
    SmoothStretch stretch_;
};

}  // namespace

std::unique_ptr<ScreenRoute> WindowPixelsRoute(SDL_Window* window) {
    if (!HoldsScreenWords(SDL_GetWindowPixelFormat(window)))
        return nullptr;
    // SDL hands the window's pixels to the X server as they are only when told not to draw them through a GL
    // texture of its own; it reads this once, when it first makes a window's pixels.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || !HoldsScreenWords(surface->format->format))
        return nullptr;
    return std::make_unique<WindowPixels>(window);
}

}  // namespace d3d9
