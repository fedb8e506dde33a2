// A GL's picture blitted onto the window's GL framebuffer and swapped.
#include <SDL.h>
#include <epoxy/gl.h>

#include "screen/fit_keeping_shape.h"
#include "screen/routes.h"

namespace screen {

namespace {

class GlRoute final : public Screen {
public:
    GlRoute(SDL_Window* window, Filter filter) : window_(window), filter_(filter) {}

    Route route() const override { return Route::Gl; }
    bool SetMode(int, int, PixelFormat) override { return true; }
    void ShowBlack() override { ShowGlFramebuffer(0, 0, 0); }
    // Pictures in memory never come this way (routes.h).
    void Show(const Picture&) override {}

    // An empty picture leaves the window black.
    void ShowGlFramebuffer(unsigned framebuffer, int width, int height) override {
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (width > 0 && height > 0 && drawableWidth > 0 && drawableHeight > 0) {
            const ScreenRect shown = FitKeepingShape(width, height, drawableWidth, drawableHeight);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glBlitFramebuffer(0, 0, width, height, shown.x, drawableHeight - shown.y - shown.height,
                              shown.x + shown.width, drawableHeight - shown.y, GL_COLOR_BUFFER_BIT,
                              filter_ == Filter::Bilinear ? GL_LINEAR : GL_NEAREST);
        }
        SDL_GL_SwapWindow(window_);
    }

private:
    SDL_Window* window_;
    Filter filter_;
};

}  // namespace

std::unique_ptr<Screen> OpenGlRoute(SDL_Window* window, Filter filter) {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0)
        return nullptr;
    return std::make_unique<GlRoute>(window, filter);
}

}  // namespace screen
