// The back buffer blitted onto the window's GL framebuffer and swapped.
#include <SDL.h>

#include "d3d9/screen_route.h"
#include "user32/fit_keeping_shape.h"

namespace d3d9 {

namespace {

class GlFramebuffer final : public ScreenRoute {
public:
    explicit GlFramebuffer(SDL_Window* window) : window_(window) {}

    void Show(GLuint framebuffer, int width, int height) override {
        int drawableWidth = 0;
        int drawableHeight = 0;
        SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (drawableWidth > 0 && drawableHeight > 0) {
            const user32::ScreenRect shown = user32::FitKeepingShape(width, height, drawableWidth, drawableHeight);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glBlitFramebuffer(0, 0, width, height, shown.x, drawableHeight - shown.y - shown.height,
                              shown.x + shown.width, drawableHeight - shown.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        }
        SDL_GL_SwapWindow(window_);
    }

    bool OnWindowPixels() const override { return false; }

private:
    SDL_Window* window_;
};

}  // namespace

std::unique_ptr<ScreenRoute> GlRoute(SDL_Window* window) { return std::make_unique<GlFramebuffer>(window); }

}  // namespace d3d9
