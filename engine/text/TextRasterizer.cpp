/*
 * Renders text runs through SDL_ttf and keeps the results in a cache shared by its callers. A list
 * holds the entries by recency, and a hash index points into it, so the two must change together
 * under the mutex. A miss is rendered without that mutex, under the font library's lock, and then
 * entered in the cache, which may push out older entries.
 */
#include "engine/text/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

namespace engine {

size_t RunKeyHash::operator()(const RunKey& key) const {
    size_t h = std::hash<std::string>()(key.Text);
    // Bold and italic take the two low bits below the pixel size, so the four styles of one size
    // hash different numbers.
    h ^= std::hash<int>()(key.PixelSize * 4 + (key.Bold ? 1 : 0) + (key.Italic ? 2 : 0)) + 0x9e3779b97f4a7c15ull +
         (h << 6) + (h >> 2);
    return h;
}

TextRasterizer& TextRasterizer::Instance() {
    static TextRasterizer* rasterizer = new TextRasterizer();  // outlives every back end
    return *rasterizer;
}

// Colour, position and link are left out of the key, so runs that differ only in those share one
// raster.
RunKey TextRasterizer::KeyOf(const TextRunPlacement& run, float pixelScale) {
    return {run.Text, FontLibrary::PixelSize(run.FontSize * pixelScale), run.Bold, run.Italic};
}

std::shared_ptr<const RasterizedRun> TextRasterizer::Rasterize(const RunKey& key) {
    {
        std::lock_guard lock(_mutex);
        if (auto it = _index.find(key); it != _index.end()) {
            // splice moves the list node without copying it, so the iterator held by the index
            // stays valid.
            _lru.splice(_lru.begin(), _lru, it->second);
            return it->second->Run;
        }
    }

    std::shared_ptr<RasterizedRun> run;
    if (key.Text.find_first_not_of(" \t") != std::string::npos) {
        FontLibrary& fonts = FontLibrary::Instance();
        // Held until the ascent has been read, since the font is used up to that point.
        auto fontLock = fonts.Lock();
        if (TTF_Font* font = fonts.Font(key.PixelSize, key.Bold, key.Italic)) {
            sdl::SurfacePtr rendered(TTF_RenderUTF8_Blended(font, key.Text.c_str(), SDL_Color{255, 255, 255, 255}));
            if (rendered) {
                // SDL_ttf already renders ARGB8888; converting keeps that an invariant.
                if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888)
                    rendered.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_ARGB8888, 0));
                if (rendered) {
                    run = std::make_shared<RasterizedRun>();
                    run->Width = rendered->w;
                    run->Height = rendered->h;
                    run->Ascent = static_cast<float>(TTF_FontAscent(font));
                    run->Surface = std::move(rendered);
                }
            }
        }
    }

    std::lock_guard lock(_mutex);
    // The mutex was free during rendering, so another thread may have added the same key. Its
    // entry wins and this raster is dropped, which keeps one list entry per key.
    if (auto it = _index.find(key); it != _index.end()) return it->second->Run;  // raced
    // Four bytes a pixel: a run of 200 x 50 counts as 40000 bytes, a null run as 0.
    size_t bytes = run ? static_cast<size_t>(run->Width) * run->Height * 4 : 0;
    _lru.push_front({key, run, bytes});
    _index.emplace(key, _lru.begin());
    _bytes += bytes;
    EvictLocked();
    return run;
}

// The caller must hold _mutex. The index entry is erased before the list node because the key used
// for the lookup lives in that node.
void TextRasterizer::EvictLocked() {
    // The newest entry always stays, however large.
    while (_bytes > _budget && _lru.size() > 1) {
        Entry& last = _lru.back();
        _bytes -= last.Bytes;
        _index.erase(last.Key);
        _lru.pop_back();
    }
    // Empty entries cost nothing in pixels but should not grow without bound either.
    while (_lru.size() > 20000) {
        Entry& last = _lru.back();
        _bytes -= last.Bytes;
        _index.erase(last.Key);
        _lru.pop_back();
    }
}

void TextRasterizer::SetBudget(size_t bytes) {
    std::lock_guard lock(_mutex);
    _budget = bytes;
    EvictLocked();
}

size_t TextRasterizer::CachedBytes() const {
    std::lock_guard lock(_mutex);
    return _bytes;
}

size_t TextRasterizer::CachedRuns() const {
    std::lock_guard lock(_mutex);
    return _lru.size();
}

void TextRasterizer::Clear() {
    std::lock_guard lock(_mutex);
    _lru.clear();
    _index.clear();
    _bytes = 0;
}

}  // namespace engine
