/*
 * Turns layered draw lists into SDL render calls and caches the SDL textures made for pictures and
 * text runs. RenderLayers counts the frame, draws it, copies the lists if the back end loses its
 * pixels, lets the back end finish, then sweeps stale cache entries. DrawLayers settles the
 * renderer and pixel scale before DrawCommands runs, because text is rasterized and placed by that
 * scale. SaveScreenshot reads the output back, drawing the copied lists again first where needed.
 * Cached textures belong to the attached renderer, so Detach drops both together.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// Cache entries not drawn for this many frames are dropped (about five seconds at 60 fps).
constexpr uint64_t UnusedFramesBeforeEviction = 300;
// Half of one 8-bit step, about 0.00196: an alpha below it rounds to 0 in Channel, and one at or
// above 1 - HalfStep rounds to 255.
constexpr float HalfStep = 0.5f / 255.0f;

// Clamped after scaling, so a tint of 1.2 becomes 306 and then 255 instead of wrapping around in
// the 8-bit cast.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

SDL_FRect ToSdl(const ScreenRect& r) { return {r.X, r.Y, r.Width, r.Height}; }

// Pixel edges are rounded, so that two clips that share an edge share a pixel column.
SDL_Rect ToPixels(const ScreenRect& r) {
    // The edges are rounded, not the width: X 10.4 with width 10.4 covers 10 to 21, and a
    // neighbour starting at 20.8 begins at 21, with neither gap nor overlap.
    int x0 = static_cast<int>(std::lround(r.X)), y0 = static_cast<int>(std::lround(r.Y));
    int x1 = static_cast<int>(std::lround(r.Right())), y1 = static_cast<int>(std::lround(r.Bottom()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

ScreenRect LogicalScreen() { return {0, 0, LogicalScreenWidth(), LogicalScreenHeight()}; }

// The logical coordinate SDL maps onto output pixel `pixel` at `scale`. SDL's software renderer
// truncates the scaled coordinate, so the result is the smallest float that scales to at least
// `pixel`; a GPU renderer lands within a rounding error of it.
float LogicalOf(float pixel, float scale) {
    if (scale == 1) return pixel;
    float logical = pixel / scale;
    // A division rounds by at most half a unit in the last place: a step or two up is enough.
    for (int step = 0; step < 4 && logical * scale < pixel; ++step)
        logical = std::nextafter(logical, std::numeric_limits<float>::infinity());
    return logical;
}

}  // namespace

// Does nothing more when a derived destructor has already detached.
SdlRenderer::~SdlRenderer() { Detach(); }

void SdlRenderer::Attach(sdl::RendererPtr renderer) {
    // The caches are not cleared here, and their textures belong to the renderer that made them: a
    // back end that already has one must call Detach before attaching another.
    _renderer = std::move(renderer);
    SDL_RenderSetLogicalSize(_renderer.get(), static_cast<int>(LogicalScreenWidth()),
                             static_cast<int>(LogicalScreenHeight()));
}

void SdlRenderer::FollowLogicalScreen() {
    if (!_renderer) return;
    int width = 0, height = 0;
    SDL_RenderGetLogicalSize(_renderer.get(), &width, &height);
    // Both sides are whole numbers, truncated as in Attach, so a fractional logical height does
    // not set the size again every frame.
    if (width != static_cast<int>(LogicalScreenWidth()) || height != static_cast<int>(LogicalScreenHeight()))
        SDL_RenderSetLogicalSize(_renderer.get(), static_cast<int>(LogicalScreenWidth()),
                                 static_cast<int>(LogicalScreenHeight()));
}

void SdlRenderer::Detach() {
    // Textures go before the renderer: SDL_DestroyRenderer frees the textures that are left, and
    // the handles would then free them a second time.
    _textures.clear();
    _runs.clear();
    _lastFrame.clear();
    _renderer.reset();
}

void SdlRenderer::Render(const DrawList& list) {
    const DrawList* layers[] = {&list};
    RenderLayers(layers);
}

void SdlRenderer::RenderLayers(std::span<const DrawList* const> layers) {
    if (!_renderer) return;
    // Counted before drawing, so that entries used in this frame carry its number and have age 0
    // in Sweep.
    ++_frames;
    DrawLayers(layers);
    // The lists are copied because their owners may clear and refill them before a screenshot is
    // asked for. The copies share ownership of the pictures and layouts, which therefore live at
    // least until the next frame replaces them.
    if (LosesFrameOnFinish()) {
        _lastFrame.clear();
        for (const DrawList* layer : layers) _lastFrame.push_back(*layer);
    }
    FinishFrame();
    Sweep();
}

void SdlRenderer::DrawLayers(std::span<const DrawList* const> layers) {
    FollowLogicalScreen();  // may make the renderer anew
    // Read only after FollowLogicalScreen, since a pointer taken earlier could belong to a
    // destroyed renderer.
    SDL_Renderer* r = _renderer.get();
    // SDL follows the output's size itself (a resized window, a drawable denser than the window).
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(r, &scaleX, &scaleY);
    // One scale serves both axes for text. It must stay above zero because LogicalOf divides by
    // it.
    _pixelScale = scaleX > 0 ? scaleX : 1;
    // The logical screen follows the window's aspect, so what lies outside it is at most the
    // pixel that rounding leaves at an edge: it gets the background too, never a black line.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    Color background = layers.empty() ? Color::Black() : layers.front()->Background();
    SDL_SetRenderDrawColor(r, Channel(background.R), Channel(background.G), Channel(background.B), 255);
    SDL_RenderClear(r);
    SDL_FRect screen = ToSdl(LogicalScreen());
    SDL_RenderFillRectF(r, &screen);
    for (const DrawList* layer : layers) DrawCommands(*layer);
    // A list that leaves a PushClip open would otherwise leave its clip set on the renderer.
    SDL_RenderSetClipRect(r, nullptr);
}

void SdlRenderer::ApplyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer.get(), nullptr);
        return;
    }
    // Each entry on the stack is already cut to the ones below it, so the top one alone is the
    // whole clip.
    SDL_Rect clip = ToPixels(_clips.back());
    SDL_RenderSetClipRect(_renderer.get(), &clip);
}

void SdlRenderer::DrawCommands(const DrawList& list) {
    SDL_Renderer* r = _renderer.get();
    // Every list starts unclipped, whatever the layer before it left on the stack.
    _clips.clear();
    ApplyClip();
    // Tested before any cache lookup, so a picture or run outside the clip is neither uploaded nor
    // marked as used, and its cached texture can age out.
    auto visible = [&](const ScreenRect& rect) {
        ScreenRect clip = _clips.empty() ? LogicalScreen() : _clips.back();
        return !clip.IsEmpty() && !rect.IsEmpty() && rect.Overlaps(clip);
    };

    for (const DrawCommand& c : list.Commands()) {
        switch (c.Type) {
            case DrawCommand::Kind::Fill: {
                if (c.Tint.A < HalfStep || !visible(c.Rect)) break;
                bool opaque = c.Tint.A >= 1 - HalfStep;
                SDL_SetRenderDrawBlendMode(r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, Channel(c.Tint.R), Channel(c.Tint.G), Channel(c.Tint.B), Channel(c.Tint.A));
                SDL_FRect rect = ToSdl(c.Rect);
                SDL_RenderFillRectF(r, &rect);
                break;
            }
            case DrawCommand::Kind::Image: {
                if (!c.Image || c.Tint.A < HalfStep || !visible(c.Rect)) break;
                SDL_Texture* texture = TextureFor(c.Image);
                if (!texture) break;
                // Tint and scale mode are state of the cached SDL texture, which several commands
                // may share, so they are set anew before each copy.
                SDL_SetTextureColorMod(texture, Channel(c.Tint.R), Channel(c.Tint.G), Channel(c.Tint.B));
                SDL_SetTextureAlphaMod(texture, Channel(c.Tint.A));
                const float w = static_cast<float>(c.Image->Width()), h = static_cast<float>(c.Image->Height());
                bool whole = c.Uv == ScreenRect{0, 0, 1, 1};
                // Source rectangle in texels: for a picture 100 wide, U 0.25 with width 0.5 gives
                // texels 25 to 75.
                SDL_Rect source = ToPixels({c.Uv.X * w, c.Uv.Y * h, c.Uv.Width * w, c.Uv.Height * h});
                // A very thin part can round to no texels at all, for example 25 to 25.1, and is
                // then not drawn.
                if (!whole && (source.w <= 0 || source.h <= 0)) break;
                SDL_SetTextureScaleMode(
                    texture, c.ImageSampling == Sampling::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                SDL_FRect dest = ToSdl(c.Rect);
                SDL_RenderCopyF(r, texture, whole ? nullptr : &source, &dest);
                break;
            }
            case DrawCommand::Kind::Text: {
                if (!c.Text || c.Tint.A < HalfStep) break;
                for (const TextRunPlacement& run : c.Text->Runs()) {
                    Color color{run.RunColor.R * c.Tint.R, run.RunColor.G * c.Tint.G, run.RunColor.B * c.Tint.B,
                                run.RunColor.A * c.Tint.A};
                    if (color.A < HalfStep) continue;
                    // The box reaches one run height further right than the run's width, so glyphs
                    // that overhang their end are not culled too early: a run 100 wide and 40 high
                    // is tested as 140 wide.
                    if (!visible({c.Rect.X + run.X, c.Rect.Y + run.Y, run.Width + run.Height, run.Height})) continue;
                    RunEntry* entry = RunFor(run);
                    if (!entry) continue;
                    SDL_SetTextureColorMod(entry->Handle.get(), Channel(color.R), Channel(color.G), Channel(color.B));
                    SDL_SetTextureAlphaMod(entry->Handle.get(), Channel(color.A));
                    // At whole output pixels, one texel each: glyphs are rasterized for the grid.
                    const float s = _pixelScale;
                    const float left = std::round((c.Rect.X + run.X) * s);
                    // The baseline is scaled first and the ascent, already in output pixels, taken
                    // off after: with y 10, baseline 30, scale 2 and ascent 60.4, the top is 80 -
                    // 60.4 = 19.6, rounded to 20.
                    const float top = std::round((c.Rect.Y + run.Y + run.Baseline) * s - entry->Ascent);
                    const float x = LogicalOf(left, s), y = LogicalOf(top, s);
                    // The raster's size goes back to logical units, which SDL scales up again: 81
                    // texels at scale 2 become 40.5 units and cover 81 output pixels.
                    SDL_FRect dest{x, y, LogicalOf(static_cast<float>(entry->Width), s),
                                   LogicalOf(static_cast<float>(entry->Height), s)};
                    SDL_RenderCopyF(r, entry->Handle.get(), nullptr, &dest);
                }
                break;
            }
            case DrawCommand::Kind::PushClip: {
                ScreenRect current = _clips.empty() ? LogicalScreen() : _clips.back();
                // An empty intersection is pushed as well: it hides everything up to its PopClip
                // and keeps pushes and pops paired.
                _clips.push_back(current.Intersect(c.Rect));
                ApplyClip();
                break;
            }
            case DrawCommand::Kind::PopClip: {
                // A PopClip without a matching push is ignored.
                if (!_clips.empty()) _clips.pop_back();
                ApplyClip();
                break;
            }
        }
    }
}

// Returns the cached upload, renewed when the texture's version has moved on, as it does when
// released pixels are restored. Null means there is nothing to draw. The cache keeps ownership of
// the result.
SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<Texture>& texture) {
    auto it = _textures.find(texture->Id());
    bool current = it != _textures.end() && it->second.Version == texture->Version();
    if (!current) {
        const std::vector<uint8_t>* pixels = texture->Pixels();
        if (!pixels || texture->Width() <= 0 || texture->Height() <= 0) {
            // Released: draw the upload we have, even if older; otherwise nothing.
            if (it == _textures.end()) return nullptr;
        } else {
            // RGBA32 means the bytes R, G, B, A in memory order on any machine, which is how
            // Texture stores its pixels, without padding between rows.
            sdl::TexturePtr handle(SDL_CreateTexture(_renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                     texture->Width(), texture->Height()));
            if (!handle) {
                Log::Warning(std::string("Render: cannot create a texture: ") + SDL_GetError());
                return nullptr;
            }
            SDL_UpdateTexture(handle.get(), nullptr, pixels->data(), texture->Width() * 4);
            SDL_SetTextureBlendMode(handle.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(handle.get(), SDL_ScaleModeLinear);
            ++_uploads;
            TextureEntry& entry = _textures[texture->Id()];
            entry.Handle = std::move(handle);
            // Held weakly, so the cache does not keep a picture alive; Sweep drops the entry once
            // the owner is gone.
            entry.Owner = texture;
            entry.Version = texture->Version();
            // Looked up again because the insertion may have rehashed the map, and for a new
            // picture the iterator was still end().
            it = _textures.find(texture->Id());
        }
    }
    it->second.LastUsed = _frames;
    return it->second.Handle.get();
}

// The entry pointer stays valid while other runs are added, since unordered_map does not move its
// elements, but not past a Sweep or Detach.
SdlRenderer::RunEntry* SdlRenderer::RunFor(const TextRunPlacement& run) {
    // The scale is part of what makes the key, so after a change of scale runs are rasterized
    // afresh and the old entries age out.
    RunKey key = TextRasterizer::KeyOf(run, _pixelScale);
    auto it = _runs.find(key);
    if (it == _runs.end()) {
        auto raster = TextRasterizer::Instance().Rasterize(key);
        // Failures are not cached: the run is tried again the next time it is drawn.
        if (!raster) return nullptr;
        sdl::TexturePtr handle(SDL_CreateTextureFromSurface(_renderer.get(), raster->Surface.get()));
        if (!handle) return nullptr;
        SDL_SetTextureBlendMode(handle.get(), SDL_BLENDMODE_BLEND);
        ++_uploads;
        it =
            _runs.emplace(std::move(key), RunEntry{std::move(handle), raster->Width, raster->Height, raster->Ascent, 0})
                .first;
    }
    it->second.LastUsed = _frames;
    return &it->second;
}

void SdlRenderer::Sweep() {
    // Cheap enough every frame for the sizes we see (a few hundred entries), but there is no
    // need: once a second of frames.
    if (_frames % 60 != 0) return;
    // LastUsed is never ahead of the frame count, so the unsigned difference cannot wrap. An entry
    // last used in frame 60 has age 300 at frame 360 and stays; the check at frame 420 drops it.
    std::erase_if(_textures, [&](const auto& item) {
        return item.second.Owner.expired() || _frames - item.second.LastUsed > UnusedFramesBeforeEviction;
    });
    std::erase_if(_runs, [&](const auto& item) { return _frames - item.second.LastUsed > UnusedFramesBeforeEviction; });
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& file) {
    if (!_renderer) {
        Log::Error("Screenshot: no renderer");
        return false;
    }
    if (LosesFrameOnFinish() && !_lastFrame.empty()) {
        std::vector<const DrawList*> layers;
        layers.reserve(_lastFrame.size());
        for (const DrawList& layer : _lastFrame) layers.push_back(&layer);
        // DrawLayers rather than RenderLayers: the redraw must not count as a frame, present
        // anything, or refill the copies that `layers` points into.
        DrawLayers(layers);
    }
    SDL_Renderer* r = _renderer.get();
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(r, &outputW, &outputH);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(r, &scaleX, &scaleY);
    // Without a rectangle SDL reads the letterboxed screen area, in output pixels.
    int viewW = std::min(outputW, static_cast<int>(std::floor(LogicalScreenWidth() * scaleX)));
    // The minimum keeps a scale that was rounded up from reaching past the output's edge.
    int viewH = std::min(outputH, static_cast<int>(std::floor(LogicalScreenHeight() * scaleY)));
    sdl::SurfacePtr output(SDL_CreateRGBSurfaceWithFormat(0, outputW, outputH, 32, SDL_PIXELFORMAT_ARGB8888));
    // A picture never smaller than the logical screen; a denser output keeps all its pixels.
    const bool dense = viewW > static_cast<int>(LogicalScreenWidth());
    // A view 2160 wide is saved at its own size, while one 540 wide is enlarged to the logical
    // 1080.
    sdl::SurfacePtr logical(SDL_CreateRGBSurfaceWithFormat(0, dense ? viewW : static_cast<int>(LogicalScreenWidth()),
                                                           dense ? viewH : static_cast<int>(LogicalScreenHeight()), 32,
                                                           SDL_PIXELFORMAT_ARGB8888));
    if (!output || !logical ||
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, output->pixels, output->pitch) != 0) {
        Log::Error(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
        return false;
    }
    // The read starts writing at the buffer's first pixel, so the screen area lies at 0, 0 here
    // even when it is letterboxed in the output.
    SDL_Rect view{0, 0, viewW, viewH};
    // Without this the blit would blend by alpha with the blank target instead of copying the
    // pixels.
    SDL_SetSurfaceBlendMode(output.get(), SDL_BLENDMODE_NONE);
    if (viewW == logical->w && viewH == logical->h)
        SDL_BlitSurface(output.get(), &view, logical.get(), nullptr);
    else
        SDL_BlitScaled(output.get(), &view, logical.get(), nullptr);

    std::error_code ec;
    // The error code is not looked at: if the folder could not be made, opening the file fails and
    // is reported below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Closed by hand: IMG_SavePNG ignores the close, where a full disk shows as the last buffer
    // is written out.
    SDL_RWops* out = SDL_RWFromFile(file.c_str(), "wb");
    // The 0 tells SDL_image not to close the stream, which leaves the one close to the next line.
    const bool saved = out && IMG_SavePNG_RW(logical.get(), out, 0) == 0;
    // Closes even after a failed save, so the file handle is not leaked.
    const bool closed = out && SDL_RWclose(out) == 0;
    if (!saved || !closed) {
        Log::Error("Screenshot: cannot write '" + file.string() + "': " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
