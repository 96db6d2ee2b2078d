// The floor for a whole-process start of the window backend: the least any program of ours can
// do to show a first frame offscreen. It opens SDL's offscreen driver with the software renderer,
// loads the shipped font through the engine's text module, draws one Korean line, presents one
// frame and quits. The start-up benchmark runs it beside the app and reports the app's ratio to it.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/backend/sdl/FontRasterizer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/DrawList.h"

int main() {
    using namespace engine;
    auto fonts = text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
    if (!fonts) {
        std::fprintf(stderr, "floor: no fonts (Debian package fonts-noto-cjk)\n");
        return 1;
    }
    sdl::SdlBackendConfig config;
    config.offscreen = true;
    config.rasterizer = sdl::fontRasterizer(*fonts);
    std::string error;
    auto backend = sdl::SdlBackend::create(std::move(config), error);
    if (!backend) {
        std::fprintf(stderr, "floor: %s\n", error.c_str());
        return 1;
    }
    text::TextLayout layout;
    text::TextSettings settings;
    settings.fontSize = 48;
    fonts->layout("비즈니스 한국어를 배워요", settings, 1000, 200, layout);
    DrawList list;
    DrawCommand line;
    line.kind = DrawKind::Text;
    line.rect = {40, 80, 1000, 200};
    line.text = &layout;
    list.commands.push_back(line);
    backend->presentList(&list);
    return backend->framesDrawn() == 1 ? 0 : 1;
}
