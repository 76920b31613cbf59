#pragma once
// Canvas: the root of a UI tree that is drawn and hit as one layer.
//
// A root canvas (no enabled canvas above it) covers the logical screen, 1080 x 1920, whatever
// its own rectangle's properties say: world units are logical pixels. Canvases are drawn from
// the lowest sorting order to the highest (equal orders in tree order), and raycasts go the
// other way. A nested canvas belongs to the canvas above it unless it overrides sorting; then
// it is drawn and hit as a layer of its own with its own order (a drop-down list above
// everything, say), still inheriting the canvas groups above it but not their clipping.

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class GameObject;

class Canvas final : public UIBehaviour {
public:
    int SortingOrder() const { return _sortingOrder; }  // default 0; takes effect next frame
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Only meaningful on a nested canvas. Default false.
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    bool IsRootCanvas() const { return _isRoot; }
    // A root canvas or a nested one that overrides sorting: a layer of its own.
    bool IsSortingCanvas() const { return _isRoot || _overrideSorting; }
    // The topmost enabled canvas at or above this one.
    Canvas& RootCanvas();
    // The layer this canvas's content is drawn in.
    Canvas& SortingCanvas();

    // The canvas (root, resp. layer) an object is drawn in; null outside every enabled canvas.
    static Canvas* RootCanvasOf(const GameObject& object);
    static Canvas* SortingCanvasOf(const GameObject& object);
    // The layers of the frame, bottom first.
    static std::vector<Canvas*> SortingCanvasesInDrawOrder();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    static void RefreshAll();
    void RefreshRoot();
    static Canvas* EnabledCanvasAbove(const GameObject& object);

    int _sortingOrder = 0;
    bool _overrideSorting = false;
    bool _isRoot = false;
};

}  // namespace engine
