# The web build: the game and Portico compiled to WebAssembly with Emscripten (emcmake), against
# the libraries scripts/web builds from Debian's sources into its cache (STOCKPOT_WEB_PREFIX).
# Only the game's program is built: no server, tests, benchmarks or tools.
set(STOCKPOT_TESTS OFF CACHE BOOL "" FORCE)
set(STOCKPOT_BENCH OFF CACHE BOOL "" FORCE)
set(STOCKPOT_SERVER OFF CACHE BOOL "" FORCE)
set(STOCKPOT_SANITIZE OFF CACHE BOOL "" FORCE)

if(NOT STOCKPOT_WEB_PREFIX)
  message(FATAL_ERROR "the web build needs -DSTOCKPOT_WEB_PREFIX=<the libraries' prefix> (scripts/web sets it)")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${STOCKPOT_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${STOCKPOT_WEB_PREFIX}")

# nlohmann-json is headers only; scripts/web copies Debian's beside the other libraries.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${STOCKPOT_WEB_PREFIX}/include")

# This C++ library has <coroutine> only as <experimental/coroutine>: engine/web/compat brings its
# names into std, and the compiler's word that the experimental form is deprecated is not an
# error, nor are the "$0" and empty argument lists of Emscripten's EM_ASM. Exceptions are caught
# (a damaged save or tuning file is reported, not fatal).
add_compile_options(-isystem "${CMAKE_SOURCE_DIR}/src/engine/web/compat" -fexceptions -mtail-call)
# After the project's warnings (stockpot_settings), so that -Wpedantic does not turn them on again.
set(STOCKPOT_WEB_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension
                          -Wno-gnu-zero-variadic-macro-arguments)
# Routines hand control from one coroutine to the next (symmetric transfer): a tail call, which
# WebAssembly has as a feature of its own (in every current browser).
add_link_options(-mtail-call)
add_link_options(-fexceptions)
