#pragma once
// DrawList: what one frame draws, in order, on the logical screen (1080 x 1920, origin top-left,
// y down). The UI walks its canvases (by sorting order, then tree order), culls what lies
// outside the clip rectangles, and appends commands; a back end (window or headless) consumes
// the list. Both back ends draw a list alike.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

class Texture;
class TextLayout;

// How an image's pixels are sampled when it is drawn at another size. A small picture blown up
// (pixel art: 64 px or less on its longer side, drawn at twice its size or more) keeps its hard
// pixel edges; everything else is filtered smoothly.
enum class Sampling { Smooth, Nearest };

// The sampling DrawList::Image picks for a texture of `width` x `height` pixels whose UV
// rectangle `uv` is drawn into `rect` (logical pixels): Nearest when that part of the texture is
// at most 64 px on its longer side and drawn at least twice its size on both axes.
Sampling SamplingFor(int width, int height, const ScreenRect& uv, const ScreenRect& rect);

struct DrawCommand {
    enum class Kind {
        Fill,      // Rect filled with Tint
        Image,     // Texture's UV rectangle (0..1, top-left origin) drawn into Rect, tinted
        Text,      // Layout drawn with its top-left at (Rect.X, Rect.Y), colours times Tint
        PushClip,  // Rect intersected with the current clip becomes the clip
        PopClip,
    };
    Kind Type = Kind::Fill;
    ScreenRect Rect;
    Color Tint;
    std::shared_ptr<Texture> Image;
    ScreenRect Uv{0, 0, 1, 1};
    Sampling ImageSampling = Sampling::Smooth;  // Image only
    std::shared_ptr<const TextLayout> Text;
};

class DrawList {
public:
    void Clear() { _commands.clear(); }
    void Fill(const ScreenRect& rect, Color color);
    void Image(std::shared_ptr<Texture> texture, const ScreenRect& rect, Color tint = Color::White(),
               const ScreenRect& uv = {0, 0, 1, 1});
    void Text(std::shared_ptr<const TextLayout> layout, float x, float y, Color tint = Color::White());
    void PushClip(const ScreenRect& rect);
    void PopClip();
    // Solid background of the frame, drawn before the commands.
    void SetBackground(Color color) { _background = color; }

    const std::vector<DrawCommand>& Commands() const { return _commands; }
    bool Empty() const { return _commands.empty(); }

    // The list of the current frame: the UI's Render-phase hook clears and fills it, the host
    // hands it to its back end after the frame.
    static DrawList& Frame();
    Color Background() const { return _background; }

    // Overlays: lists drawn after Frame(), above every canvas, in the order they were added.
    // Engine-drawn effects (particle bursts, toasts) own one list each and refill it in their
    // own Render-phase hook, so they never depend on the order of the hooks. Main thread; a
    // list must be removed before it is destroyed. Adding a list twice adds it once.
    static void AddOverlay(const DrawList* list);
    static void RemoveOverlay(const DrawList* list);
    // Frame() followed by the overlays: what a back end draws for one frame.
    static std::vector<const DrawList*> FrameLayers();

private:
    std::vector<DrawCommand> _commands;
    Color _background = Color::Black();
};

// A back end that turns a draw list into pixels.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void Render(const DrawList& list) = 0;
    // Writes the last rendered frame as a PNG of the logical screen size, or of the output's
    // size when that is larger (a high-density output). Returns false (and logs why) when it
    // cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;
};

}  // namespace engine
