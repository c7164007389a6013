// The floor of the web benchmark: an SDL page built as the game's is (the same libraries, flags
// and canvas in device pixels) that only clears and presents, one frame per animation frame.
#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>

namespace {

struct Bare {
    SDL_Renderer* renderer = nullptr;
    unsigned frame = 0;
};

void Tick(void* data) {
    Bare& bare = *static_cast<Bare*>(data);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    SDL_SetRenderDrawColor(bare.renderer, 0, 0, static_cast<Uint8>(bare.frame++ & 0xff), 255);
    SDL_RenderClear(bare.renderer);
    SDL_RenderPresent(bare.renderer);
}

}  // namespace

int main() {
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    const int width = EM_ASM_INT(
        { return Math.round(Module.canvas.getBoundingClientRect().width * (window.devicePixelRatio || 1)); });
    const int height = EM_ASM_INT({
        return Math.round(Module.canvas.getBoundingClientRect().height * (window.devicePixelRatio || 1));
    });
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height, 0);
    static Bare bare;
    bare.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    EM_ASM({
        if (Module.stockpotStarted)
            Module.stockpotStarted();
    });
    emscripten_set_main_loop_arg(Tick, &bare, 0, 0);
    return 0;
}
