#pragma once
// SdlRenderer: the drawing routine both back ends share. It turns draw lists into calls on an
// SDL_Renderer whose logical size is the logical screen (1080 x 1920): fills, images and text
// runs, with clip rectangles. The window and headless back ends differ only in where that
// renderer draws and in presenting.
//
// Pixel scale. The renderer's output (a window's drawable, which on a high-density display has
// more pixels than the window has points, or the headless surface) holds PixelScale() output
// pixels per logical pixel. Fills and images are mapped onto it by SDL, so a picture samples its
// own pixels at the output's resolution; text is rasterized at the output's pixel size (a 40 px
// font at scale 2 is rasterized at 80 px) and copied one texel per output pixel, never a
// logical-size raster stretched.
//
// Drawing rules, the same for every SDL renderer:
//   Fill   opaque colours overwrite (no blending, the cheap path); translucent ones blend;
//          fully transparent ones (alpha below half a step of 255) are skipped.
//   Image  straight-alpha blending; the tint multiplies colour and alpha; the UV rectangle
//          (0..1, top-left origin) selects the source pixels. Uploaded once per texture id and
//          version; a texture whose pixels are released keeps drawing from its upload.
//   Text   each run is rasterized once per pixel size (TextRasterizer) and uploaded once; run
//          colour times tint, placed on the layout's baseline at a whole output pixel.
//   Clip   PushClip intersects with the current clip; commands outside it are culled.
// Caches drop textures whose owner is gone and entries unused for a few seconds of frames.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/base/SdlHandles.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

class SdlRenderer : public IRenderer {
public:
    ~SdlRenderer() override;

    // Draws one list (background first) as the whole frame.
    void Render(const DrawList& list) override;
    // Draws several lists on top of each other as one frame; the first one's background counts.
    void RenderLayers(std::span<const DrawList* const> layers);
    bool SaveScreenshot(const std::filesystem::path& file) override;

    // Maps the output onto the logical screen's current size (1080 x LogicalScreenHeight()),
    // letterboxed; every frame does it too. Returns early when the size is already current.
    virtual void FollowLogicalScreen();
    // Output pixels per logical pixel as of the last frame (1 for the phone-sized headless
    // surface; a window 540 pixels wide draws at 0.5, a high-density one at 2 or more).
    float PixelScale() const { return _pixelScale; }

    // Counters for tests and diagnostics.
    size_t CachedTextureCount() const { return _textures.size(); }
    size_t CachedRunCount() const { return _runs.size(); }
    uint64_t UploadCount() const { return _uploads; }
    uint64_t FrameCount() const { return _frames; }

protected:
    SdlRenderer() = default;
    // The derived back end hands over the renderer it made; the logical size is set here.
    void Attach(sdl::RendererPtr renderer);
    // Frees the caches and the renderer; derived destructors call it before their window or
    // surface goes.
    void Detach();
    SDL_Renderer* Renderer() const { return _renderer.get(); }
    // Called after a frame is drawn (the window presents it).
    virtual void FinishFrame() {}
    // Whether the pixels of the last frame are lost after FinishFrame, so that a screenshot must
    // draw the frame again.
    virtual bool LosesFrameOnFinish() const { return false; }

private:
    struct TextureEntry {
        sdl::TexturePtr Handle;
        std::weak_ptr<Texture> Owner;
        uint64_t Version = 0;
        uint64_t LastUsed = 0;
    };
    struct RunEntry {
        sdl::TexturePtr Handle;
        int Width = 0, Height = 0;  // output pixels
        float Ascent = 0;           // output pixels
        uint64_t LastUsed = 0;
    };

    void DrawLayers(std::span<const DrawList* const> layers);
    void DrawCommands(const DrawList& list);
    void ApplyClip();
    SDL_Texture* TextureFor(const std::shared_ptr<Texture>& texture);
    RunEntry* RunFor(const TextRunPlacement& run);
    void Sweep();

    sdl::RendererPtr _renderer;
    std::unordered_map<uint64_t, TextureEntry> _textures;
    std::unordered_map<RunKey, RunEntry, RunKeyHash> _runs;
    std::vector<ScreenRect> _clips;
    std::vector<DrawList> _lastFrame;  // kept only when the back end loses its pixels
    uint64_t _frames = 0;
    uint64_t _uploads = 0;
    float _pixelScale = 1;
};

}  // namespace engine
