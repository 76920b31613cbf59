#pragma once
// TextRasterizer: turns one run of a layout (a single style, one line) into pixels, and keeps
// the result for the next frames. The render back ends share it; each of them uploads a run
// once and keys its own texture cache by RunKey.
//
// Runs are rendered white on transparent (SDL_ttf "blended": anti-aliased, straight alpha), so
// a back end gets any colour by colour modulation. The cache is least-recently-used and bounded
// in bytes; a run still referenced by a caller stays valid after eviction.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/SdlHandles.h"

namespace engine {

struct TextRunPlacement;

struct RunKey {
    std::string Text;
    int PixelSize = 0;  // output pixels
    bool Bold = false, Italic = false;
    bool operator==(const RunKey&) const = default;
};

struct RunKeyHash {
    size_t operator()(const RunKey& key) const;
};

struct RasterizedRun {
    sdl::SurfacePtr Surface;  // SDL_PIXELFORMAT_ARGB8888, white glyphs
    int Width = 0, Height = 0;
    float Ascent = 0;  // the surface's top lies this far above the baseline
};

class TextRasterizer {
public:
    static TextRasterizer& Instance();

    // The raster a run needs on an output of `pixelScale` pixels per logical pixel: its font
    // size times the scale, in whole pixels.
    static RunKey KeyOf(const TextRunPlacement& run, float pixelScale = 1);
    // The pixels of a run; null for text without visible glyphs or when no font exists.
    // Main thread (it is called while drawing), though it locks and works on any thread.
    std::shared_ptr<const RasterizedRun> Rasterize(const RunKey& key);

    // Bytes of pixels the cache may hold before it evicts the least recently used runs.
    void SetBudget(size_t bytes);
    size_t CachedBytes() const;
    size_t CachedRuns() const;
    void Clear();

private:
    TextRasterizer() = default;
    void EvictLocked();

    struct Entry {
        RunKey Key;
        std::shared_ptr<const RasterizedRun> Run;  // null: nothing to draw (still cached)
        size_t Bytes = 0;
    };
    mutable std::mutex _mutex;
    std::list<Entry> _lru;  // most recent first
    std::unordered_map<RunKey, std::list<Entry>::iterator, RunKeyHash> _index;
    size_t _bytes = 0;
    size_t _budget = 48u << 20;
};

}  // namespace engine
