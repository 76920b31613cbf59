#pragma once
// HeadlessRenderer: draws frames into an off-screen surface of the logical screen size with
// SDL's software renderer. It needs no display and no video subsystem, and its pixels are the
// same on every machine, which is what screenshot tests compare against.
//
// A pixel scale other than 1 stands in for a high-density display: the surface has that many
// pixels per logical pixel (2160 x 3840 at 2), so that text and pictures are drawn as a dense
// screen draws them. The surface follows the logical screen's size (Screen::SetSize).

#include "engine/render/SdlRenderer.h"

namespace engine {

class HeadlessRenderer final : public SdlRenderer {
public:
    // `pixelScale`: output pixels per logical pixel, from 0.25 to 4 (values outside are
    // clamped). Throws InvalidOperationException when SDL cannot make the surface or the renderer.
    explicit HeadlessRenderer(float pixelScale = 1);
    ~HeadlessRenderer() override;

    // Makes a new surface when the logical screen's height changed since the last one.
    void FollowLogicalScreen() override;

    // The colour of one pixel of the last frame, in the surface's pixels (logical coordinates
    // at scale 1), for tests.
    Color PixelAt(int x, int y) const;
    int SurfaceWidth() const;
    int SurfaceHeight() const;

private:
    void MakeSurface();

    float _scale = 1;
    sdl::SurfacePtr _surface;
};

}  // namespace engine
