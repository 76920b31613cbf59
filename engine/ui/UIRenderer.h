#pragma once
// UIRenderer: turns the canvases into the frame's draw list (the Render phase).
//
// Layers (sorting canvases) are drawn bottom first; inside a layer the tree is walked in order,
// a parent before its children. Graphics entirely outside the current clip are skipped, a
// RectMask pushes its rectangle as the clip for its descendants (and nothing of them is visited
// when it is empty or off the screen), and a canvas group's alpha multiplies everything below
// it (a subtree at alpha 0 is not visited).

#include <cstdint>
#include <vector>

namespace engine {

class DrawList;
class GameObject;

struct UIRenderStatistics {
    uint64_t ObjectsVisited = 0;
    uint64_t GraphicsDrawn = 0;
    uint64_t GraphicsCulled = 0;
    uint64_t Layers = 0;
};

class UIRenderer {
public:
    // Clears `list` and fills it with the current frame.
    static void Render(DrawList& list);
    // Counters of the last Render.
    static const UIRenderStatistics& LastFrame();
    // Every active object of every layer in draw order, nothing culled (for dumps and tours).
    static std::vector<GameObject*> ObjectsInDrawOrder();
};

}  // namespace engine
