#pragma once
// RectTransform: the placement of a UI object as a rectangle relative to its parent's rectangle.
//
// Sections: creation | placement properties | laid-out geometry | hierarchy
//
// Placement follows the usual anchor model. The anchors (AnchorMin, AnchorMax) are fractions of
// the parent's rectangle, 0..1 per axis; equal anchors on an axis fix the size on that axis
// (SizeDelta is then the size), different anchors stretch with the parent (SizeDelta is then
// added to the stretched length). The pivot (fraction of this rectangle) is the point that
// AnchoredPosition places, relative to the pivot-weighted anchor point, and the point that
// scale and rotation turn about.
//
// Spaces: an object's local space has its origin at its pivot, x right and y up. World space is
// the logical screen in pixels with y up and the origin at the bottom-left (see Geometry.h). An
// object without a RectTransform ancestor is placed in the logical screen; a root Canvas covers
// the logical screen whatever its own properties say.
//
// Geometry is computed lazily and cached: reads are cheap and a setter costs O(1) plus the
// size-change notifications it causes. A size change is announced at once to this object's
// UIBehaviours (OnRectTransformDimensionsChange), to the layout group of the parent, and to the
// children stretched by it.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Geometry.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class HorizontalOrVerticalLayoutGroup;
class RectMask;

enum class RectEdge { Left, Right, Top, Bottom };

// How SetParent treats the object's placement.
enum class ParentPlacement {
    KeepLocal,  // local position, rotation and scale stay; the object moves with its new parent
    KeepWorld,  // the object stays where it is on the screen
};

class RectTransform final : public Component {
public:
    // ---- creation --------------------------------------------------------------------------
    // A new active object with a RectTransform, the last child of `parent` (null: a scene root).
    static RectTransform& Create(std::string name, GameObject* parent = nullptr);
    static RectTransform& Create(std::string name, RectTransform& parent);
    // The RectTransform on `object`, or null.
    static RectTransform* Find(const GameObject& object);
    // The RectTransform on `object`, added when missing.
    static RectTransform& Of(GameObject& object);
    // Places every rectangle anew after the logical screen's height changed and announces the
    // sizes that changed with it, from the topmost rectangles of the current scene down the
    // stretched ones. Screen::SetSize calls it.
    static void ScreenSizeChanged();

    // ---- placement properties (all take effect at once) ------------------------------------
    Vector2 AnchorMin() const { return _anchorMin; }  // fractions of the parent, default (0.5, 0.5)
    Vector2 AnchorMax() const { return _anchorMax; }  // default (0.5, 0.5)
    void SetAnchorMin(Vector2 value) { SetAnchors(value, _anchorMax); }
    void SetAnchorMax(Vector2 value) { SetAnchors(_anchorMin, value); }
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }  // fraction of this rectangle, default (0.5, 0.5)
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }  // logical pixels, parent's units
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const { return _sizeDelta; }  // logical pixels, default (100, 100)
    void SetSizeDelta(Vector2 value);
    // The pivot in the parent's local space. Setting it changes AnchoredPosition.
    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 value);
    void SetLocalX(float x) { SetLocalPosition({x, LocalPosition().Y}); }
    void SetLocalY(float y) { SetLocalPosition({LocalPosition().X, y}); }
    // Degrees, counter-clockwise about the axis out of the screen; default 0.
    float LocalRotation() const { return _rotation; }
    void SetLocalRotation(float degrees);
    void Rotate(float degrees) { SetLocalRotation(_rotation + degrees); }
    Vector2 LocalScale() const { return _scale; }  // default (1, 1)
    void SetLocalScale(Vector2 value);

    // ---- laid-out geometry -----------------------------------------------------------------
    // This rectangle in its local space (origin at the pivot).
    Rect GetRect() const;
    // Width and height as laid out.
    Vector2 Size() const;
    // Changes SizeDelta so that the laid-out size along `axis` becomes `size`, anchors kept.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the rectangle to one edge of the parent, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetLocalCorners() const;
    std::array<Vector2, 4> GetWorldCorners() const;
    // Bounding boxes: in world space, in the parent's local space and on the screen (y down).
    Rect WorldRect() const;
    Rect RectInParentSpace() const;
    ScreenRect GetScreenRect() const;
    // World position of the pivot.
    Vector2 Position() const;
    void SetPosition(Vector2 world);
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    Vector2 InverseTransformVector(Vector2 world) const;
    // A point of the logical screen (y down) in this rectangle's local space.
    Vector2 ScreenPointToLocalPoint(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    const Matrix2D& LocalToWorld() const;
    Matrix2D WorldToLocal() const { return LocalToWorld().Inverse(); }

    // ---- hierarchy -------------------------------------------------------------------------
    // The nearest ancestor with a RectTransform, or null.
    RectTransform* Parent() const;
    void SetParent(RectTransform* parent, ParentPlacement placement);
    size_t ChildCount() const;
    // The RectTransform of child `index`; throws InvalidOperationException when that child has
    // none and std::out_of_range for a bad index.
    RectTransform& GetChild(size_t index) const;
    // The layout group on this object, if one is enabled.
    HorizontalOrVerticalLayoutGroup* LayoutGroup() const { return _layoutGroup; }
    // True while a root Canvas on this object pins it to the logical screen.
    bool IsDrivenByCanvas() const { return _drivenByCanvas; }

    // The enabled UI components of this object that drawing and raycasts look at, kept here so
    // that a frame does not search components.
    struct Attached {
        Graphic* Drawn = nullptr;
        CanvasGroup* Group = nullptr;
        RectMask* Clip = nullptr;
        Canvas* Layer = nullptr;
    };
    const Attached& AttachedComponents() const { return _attached; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;

private:
    friend class Canvas;
    friend class CanvasGroup;
    friend class Graphic;
    friend class HorizontalOrVerticalLayoutGroup;
    friend class RectMask;

    struct Geometry {
        Rect LocalRect;         // own rect, local space
        Vector2 LocalPosition;  // pivot in the parent's local space
        Matrix2D World;         // local -> world
    };

    const Geometry& Ensure() const;
    void Changed();
    void AnnounceSize();
    void ResolveParent() const;
    void FlagStretchedChild();
    bool IsStretched() const { return _anchorMin.X != _anchorMax.X || _anchorMin.Y != _anchorMax.Y; }
    void SetDrivenByCanvas(bool driven);
    // Used by layout groups: anchors at the parent's top-left, size and position on one axis.
    void SetLayoutPlacement(int axis, float position, float size, bool setSize, float scaleFactor);

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector2 _scale{1, 1};
    float _rotation = 0;
    bool _drivenByCanvas = false;
    // Set once a child may be stretched by this rectangle; cleared when a scan finds none, so
    // that a size change of a long list's content does not visit its children.
    bool _mayHaveStretchedChildren = false;

    mutable Ref<RectTransform> _parent;
    mutable bool _parentResolved = false;
    mutable uint64_t _epoch = 0;
    mutable Geometry _geometry;
    mutable Vector2 _announcedSize{-1, -1};

    Attached _attached;
    HorizontalOrVerticalLayoutGroup* _layoutGroup = nullptr;
    size_t _layoutSlot = 0;  // hint: this child's index in the parent group's slots
};

}  // namespace engine
