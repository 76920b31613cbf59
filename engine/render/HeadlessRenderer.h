#pragma once
// HeadlessRenderer: draws frames into an off-screen surface of the logical screen size with
// SDL's software renderer. It needs no display and no video subsystem, and its pixels are the
// same on every machine, which is what screenshot tests compare against.

#include "engine/render/SdlRenderer.h"

namespace engine {

class HeadlessRenderer final : public SdlRenderer {
public:
    // Throws InvalidOperationException when SDL cannot make the surface or the renderer.
    HeadlessRenderer();
    ~HeadlessRenderer() override;

    // The colour of one pixel of the last frame (logical coordinates), for tests.
    Color PixelAt(int x, int y) const;

private:
    sdl::SurfacePtr _surface;
};

}  // namespace engine
