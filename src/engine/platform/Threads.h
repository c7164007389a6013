#pragma once

namespace engine {

// Whether this build can start threads. The web build runs on the browser's main thread alone
// (no shared memory, so the page needs no cross-origin isolation): there the work the desktop
// hands to worker threads (rasterising pictures, making music) is done on the calling thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine
