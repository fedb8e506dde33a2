// Pictures stretched straight into the window's own pixels, by the processor; a GL's read back first.
#include <epoxy/gl.h>

#include <bit>
#include <vector>

#include "screen/routes.h"
#include "screen/stretch.h"
#include "screen/window_pixels.h"

namespace screen {

namespace {

constexpr bool kLittleEndian = std::endian::native == std::endian::little;

class WindowPixelsRoute final : public Screen {
public:
    WindowPixelsRoute(SDL_Window* window, Filter filter) : window_(window), stretch_(filter, ProcessorSimdLevel()) {}

    Route route() const override { return Route::WindowPixels; }

    // The stretch follows each picture's own size.
    bool SetMode(int, int, PixelFormat) override { return true; }

    void ShowBlack() override {
        WindowPixels screen{};
        if (!LockWindowPixels(window_, screen))
            return;
        PaintBlack(screen);
        ShowWindowPixels(window_);
    }

    void Show(const Picture& picture) override {
        WindowPixels screen{};
        if (!LockWindowPixels(window_, screen))
            return;
        stretch_.Show(picture, screen);
        ShowWindowPixels(window_);
    }

    void ShowGlFramebuffer(unsigned framebuffer, int width, int height) override {
        words_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        // Read as the framebuffer holds its bytes, which the GL copies as they are, and put in the screen's order by
        // the stretch; on a machine whose words hold bytes the other way round, the GL orders them.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        if (kLittleEndian)
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, words_.data());
        else
            glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, words_.data());
        // GL's rows run bottom up.
        const int rowBytes = width * 4;
        const auto* bottomRow =
            reinterpret_cast<const uint8_t*>(words_.data()) + static_cast<size_t>(height - 1) * rowBytes;
        Show({bottomRow, -rowBytes, width, height, kLittleEndian ? PixelFormat::Rgba8888 : PixelFormat::Xrgb8888});
    }

private:
    SDL_Window* window_;
    Stretch stretch_;
    std::vector<uint32_t> words_;  // a GL's picture, read back
};

}  // namespace

std::unique_ptr<Screen> OpenWindowPixelsRoute(SDL_Window* window, Filter filter) {
    return MakeWindowPixels(window) ? std::make_unique<WindowPixelsRoute>(window, filter) : nullptr;
}

}  // namespace screen
