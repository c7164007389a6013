#pragma once

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

// The pictures of the game, read from "<art>/<name>.svg" and rasterised on demand at the pixel
// size they are drawn at (rounded up on a PixelLadder), kept as textures by name and size. Each
// file is read once; textures not drawn for a while, or the least recently drawn ones when the
// cache holds more than its budget, are dropped at the end of a frame.
class SpriteCache {
  public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0;  // texture pixels
        int height = 0;
        bool opaque = false;   // every pixel fully covers: drawn without blending
        std::uint64_t id = 0;  // a serial of its own (1 modulo 4): an address may be reused
        bool pending = false;  // queued to be rasterised (see Defer): nothing to draw yet
    };

    static constexpr std::size_t kBudgetBytes = std::size_t{96} << 20;
    static constexpr std::uint64_t kUnusedFrames = 1800;  // about half a minute at 60 frames a second

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDirectory);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;
    ~SpriteCache();

    // The sprite rasterised to cover at least this many pixels each way (its own aspect is kept
    // and the picture is stretched into the drawn rectangle); no texture when the file is missing
    // or cannot be read.
    Sprite Get(std::string_view name, int pixelWidth, int pixelHeight);
    // The sprite rasterised at exactly this size (stretched to it, as it is drawn) and mirrored
    // or flipped as it is drawn, so that it is copied pixel for pixel: for pictures drawn at a
    // steady size.
    Sprite GetExact(std::string_view name, int pixelWidth, int pixelHeight, bool mirror = false,
                    bool flip = false);
    // While deferring, GetExact does not rasterise a size it lacks but queues it and answers a
    // pending sprite; RasteriseQueued then rasterises the whole queue on several threads at
    // once (the first frame needs every picture) and answers whether it made anything.
    void Defer(bool defer) { defer_ = defer; }
    bool RasteriseQueued();
    // The same in two halves: the workers start on the queue and this thread goes on (a cache
    // with no renderer yet can queue and start); Finish waits for them and makes the textures.
    void StartRasterising();
    bool FinishRasterising();
    static constexpr Uint32 kNoFormat = SDL_PIXELFORMAT_UNKNOWN;
    // The renderer the textures are made for; a cache made without one only queues sizes.
    // `opaqueFormat` (not kNoFormat): the pixel format opaque pictures are kept in, one with
    // the output's channel order, so that copying one needs no channel swapped.
    void SetRenderer(SDL_Renderer* renderer, Uint32 opaqueFormat = kNoFormat) {
        renderer_ = renderer;
        opaqueFormat_ = opaqueFormat;
    }

    // Whether "<name>.svg" exists and can be read (found once per name).
    bool Exists(std::string_view name);
    // Whether a missing sprite should be reported now: true once per name.
    bool FirstMiss(std::string_view name);

    // Ends a frame: counts it and drops what has not been used for a while.
    void EndFrame();
    void Clear();

    std::size_t TextureCount() const;
    std::size_t Bytes() const { return bytes_; }

  private:
    struct Sized {
        bool byWidth = true;  // rasterised to this width (else to this height)
        int pixels = 0;
        int exactWidth = 0;  // rasterised to exactly this size (0: to `pixels` along one axis)
        int exactHeight = 0;
        bool mirror = false;  // an exact one turned left for right, or upside down
        bool flip = false;
        Sprite sprite;
        std::uint64_t lastUsed = 0;
    };
    struct Entry {
        bool read = false;
        bool exists = false;
        bool reported = false;
        bool exactFails = false;  // the picture cannot be rasterised at an exact size
        std::string svg;
        float aspect = 0.0f;  // width / height, once known
        std::vector<Sized> sizes;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Entry& Find(std::string_view name);
    bool Rasterise(Entry& entry, bool byWidth, int pixels, Sprite& out);
    struct Request {
        std::string name;
        const std::string* svg = nullptr;
        int width = 0;
        int height = 0;
        bool mirror = false;
        bool flip = false;
        SDL_Surface* surface = nullptr;  // made by RasteriseQueued
        bool opaque = false;
    };

    // Rasterises a picture at exactly this size, turned as asked; null when it cannot be.
    // Touches nothing but its arguments: it runs on worker threads.
    static SDL_Surface* RasteriseExact(const std::string& svg, int width, int height, bool mirror, bool flip,
                                       bool& opaque);
    // Rows [top, top + rows) of the picture rasterised at width x height, untouched.
    static SDL_Surface* RasteriseBand(const std::string& svg, int width, int height, int top, int rows);
    static constexpr int kBandPixels = 48 * 1024;  // a piece of work: about a millisecond
    static constexpr std::size_t kMaxHelpers = 7;
    // A band of rows of a queued request: one piece of the workers' work.
    struct Piece {
        std::size_t request = 0;
        int top = 0;
        int rows = 0;
        SDL_Surface* surface = nullptr;
    };
    void Work();
    void StopWorkers();

    // Takes a made exact size in (or notes that it could not be made).
    Sized* AdoptExact(Entry& entry, const Request& request);
    bool Adopt(SDL_Surface* surface, bool opaque, Sprite& out);
    static void Turn(SDL_Surface& surface, bool mirror, bool flip);
    Sized* Remember(Entry& entry, const Sized& made);
    // Whether a rasterised picture covers every pixel: all of them fully opaque but for its last
    // column and row, which a picture rasterised at a fractional size covers only in part. Those
    // are then made fully opaque, so that the picture can be copied without blending.
    static bool MakeOpaque(SDL_Surface& surface);
    void Drop(Sized& sized);
    void Evict(bool overBudgetOnly);

    SDL_Renderer* renderer_;
    Uint32 opaqueFormat_ = kNoFormat;
    std::filesystem::path art_;
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t serial_ = 1;
    bool defer_ = false;
    std::vector<Request> queue_;
    std::vector<Piece> pieces_;  // of the queue, while the workers are on it
    std::vector<std::thread> workers_;
    std::atomic<std::size_t> nextPiece_{0};
};

}  // namespace engine::sdl
