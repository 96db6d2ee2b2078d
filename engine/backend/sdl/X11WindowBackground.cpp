/*
 * Paints a picture into an X11 pixmap the size of the window and installs it as the window's
 * background. The picture is first converted to packed 32-bit pixels in client memory, then sent
 * to the server through a temporary image. Each check before the conversion returns without
 * touching the window, and a build without SDL's X11 driver does nothing here.
 */
#include "engine/backend/sdl/X11WindowBackground.h"

#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace engine::sdl {

void setX11WindowBackground(SDL_Window* window, const Picture& picture, int x, int y) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!window || picture.empty()) return;
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it has to be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const ::Window xwindow = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes)) return;
    // Only the common true-colour visual (8 bits a channel, red highest) is filled in here.
    if (attributes.depth != 24 || !attributes.visual || attributes.visual->red_mask != 0xff0000 ||
        attributes.visual->green_mask != 0x00ff00 || attributes.visual->blue_mask != 0x0000ff)
        return;
    const int width = attributes.width, height = attributes.height;
    if (width <= 0 || height <= 0) return;
    // The window's picture: black bars around the canvas at (x, y), as the presented frame has.
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height), 0);
    const auto rgba = picture.bytes();
    for (int row = 0; row < picture.height(); ++row) {
        // Rows outside the window are dropped: with y at -10, rows 0 to 9 are skipped and row 10
        // lands on window row 0.
        const int wy = y + row;
        if (wy < 0 || wy >= height) continue;
        for (int column = 0; column < picture.width(); ++column) {
            const int wx = x + column;
            if (wx < 0 || wx >= width) continue;
            const std::size_t i = (std::size_t(row) * std::size_t(picture.width()) + std::size_t(column)) * 4;
            // Red 0x12, green 0x34 and blue 0x56 pack to 0x123456, matching the masks checked
            // above; alpha is ignored.
            pixels[std::size_t(wy) * std::size_t(width) + std::size_t(wx)] =
                std::uint32_t(rgba[i]) << 16 | std::uint32_t(rgba[i + 1]) << 8 | std::uint32_t(rgba[i + 2]);
        }
    }
    XImage* image = XCreateImage(display, attributes.visual, 24, ZPixmap, 0, reinterpret_cast<char*>(pixels.data()),
                                 unsigned(width), unsigned(height), 32, 0);
    if (!image) return;
    const Pixmap pixmap = XCreatePixmap(display, xwindow, unsigned(width), unsigned(height), 24);
    GC gc = XCreateGC(display, pixmap, 0, nullptr);
    XPutImage(display, pixmap, gc, image, 0, 0, 0, 0, unsigned(width), unsigned(height));
    XFreeGC(display, gc);
    // XDestroyImage frees the data it still points to, so the pointer is cleared first.
    image->data = nullptr;  // the pixels are the vector's
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(display, xwindow, pixmap);
    XFreePixmap(display, pixmap);  // the window keeps it as long as it needs it
    XFlush(display);
#else
    (void)window;
    (void)picture;
    (void)x;
    (void)y;
#endif
}

}  // namespace engine::sdl
