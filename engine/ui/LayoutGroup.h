#pragma once
// Vertical and horizontal layout groups: the children of the object are placed one after the
// other along the group's axis, inside the padding, with `Spacing` between them.
//
// Children that take part are the active ones with a RectTransform that do not ignore layout.
// Each child is anchored to the group's top-left corner and placed there. With "control child
// size" on an axis the group also sets the child's size on that axis from what the child asks
// (LayoutElement.h): between minimum and preferred when space is short, plus a share of the
// space left over by flexible size (at least 1 with "force expand"). Without it the child's
// own size stays and only its position is set (aligned inside its cell). Child alignment places
// the children when they do not fill the group. With "use child scale" the child's scale counts.
//
// The group keeps what it measured and placed per child, so a change lays out only the
// children from the first changed one on, as long as the group's own size, its settings and the
// distribution of leftover space stay as they were; otherwise it lays out all its children.
// The same records let the renderer and raycasts find the children inside a clip rectangle by
// binary search (FindChildrenInside) instead of visiting every child; the few active children
// the group does not place (ignoring layout) are listed beside them (UnslottedChildren).

#include <cstddef>
#include <limits>
#include <vector>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Integer padding, logical pixels.
struct RectOffset {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    constexpr int Horizontal() const { return Left + Right; }
    constexpr int Vertical() const { return Top + Bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class HorizontalOrVerticalLayoutGroup : public LayoutController, public ILayoutElement {
public:
    bool IsVertical() const { return _vertical; }

    // ---- settings (each marks the group for the next layout pass) --------------------------
    RectOffset Padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    float Spacing() const { return _spacing; }  // logical pixels between children, default 0
    void SetSpacing(float spacing);
    TextAnchor ChildAlignment() const { return _alignment; }  // default UpperLeft
    void SetChildAlignment(TextAnchor alignment);
    bool ChildControlWidth() const { return _controlSize[0]; }   // default true
    bool ChildControlHeight() const { return _controlSize[1]; }  // default true
    void SetChildControlWidth(bool value) { SetFlag(_controlSize[0], value); }
    void SetChildControlHeight(bool value) { SetFlag(_controlSize[1], value); }
    bool ChildForceExpandWidth() const { return _forceExpand[0]; }   // default true
    bool ChildForceExpandHeight() const { return _forceExpand[1]; }  // default true
    void SetChildForceExpandWidth(bool value) { SetFlag(_forceExpand[0], value); }
    void SetChildForceExpandHeight(bool value) { SetFlag(_forceExpand[1], value); }
    // Vertical groups only: children flow into rows of `Columns` equal cells across the group,
    // in child order (child i in row i / Columns, cell i % Columns), `Spacing` apart both ways;
    // a row is as tall as its tallest child and a short last row starts at the left. Default 1:
    // one child a row, as above. At least 1; a horizontal group ignores it.
    int Columns() const { return _columns; }
    void SetColumns(int columns);
    bool ChildScaleWidth() const { return _useScale[0]; }   // default false
    bool ChildScaleHeight() const { return _useScale[1]; }  // default false
    void SetChildScaleWidth(bool value) { SetFlag(_useScale[0], value); }
    void SetChildScaleHeight(bool value) { SetFlag(_useScale[1], value); }

    // ---- what the group asks of its own parent (valid after a layout pass) -----------------
    float MinWidth() const override { return _total[0].Min; }
    float PreferredWidth() const override { return _total[0].Preferred; }
    float FlexibleWidth() const override { return _total[0].Flexible; }
    float MinHeight() const override { return _total[1].Min; }
    float PreferredHeight() const override { return _total[1].Preferred; }
    float FlexibleHeight() const override { return _total[1].Flexible; }

    // ---- children as of the last layout pass -----------------------------------------------
    size_t LaidOutChildCount() const { return _slots.size(); }
    RectTransform& LaidOutChild(size_t index) const { return *_slots.at(index).Rt; }
    // The child's index among the laid-out children; LaidOutChildCount() when it is not one.
    size_t LaidOutIndexOf(const RectTransform& child) const {
        const size_t index = SlotOf(child);
        return index == None ? _slots.size() : index;
    }
    // True when the records are current, so that the laid-out children whose rectangles overlap
    // `clip` (in this object's local space) are exactly the slots [first, end); the active
    // children the group does not place may lie anywhere and are in UnslottedChildren. False
    // when the caller has to look at every child instead.
    bool FindChildrenInside(const Rect& clip, size_t& first, size_t& end) const;
    // An active child that the group does not lay out (it ignores layout or has no
    // RectTransform), with the index of the first slot after it in child order.
    struct UnslottedChild {
        GameObject* Object = nullptr;
        size_t BeforeSlot = 0;
    };
    // As of the last layout pass, in child order; valid while FindChildrenInside succeeds.
    const std::vector<UnslottedChild>& UnslottedChildren() const { return _unslotted; }
    // Forgets the records of the children and lays them all out again.
    void SetChildrenDirty();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnChildrenChanged() override;
    void OnRectTransformDimensionsChange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void Measure() override;
    void Arrange() override;
    int ArrangeOrder() const override { return 1; }

private:
    friend class RectTransform;
    friend class LayoutRebuilder;
    static constexpr size_t None = std::numeric_limits<size_t>::max();

    enum class Structure { Clean, Appended, Full };

    struct Sizes {
        float Min = 0, Preferred = 0, Flexible = 0;
        bool operator==(const Sizes&) const = default;
    };
    struct Slot {
        RectTransform* Rt = nullptr;
        Sizes Axis[2];  // as this group uses them: control, force-expand and scale applied
        float Scale[2] = {1, 1};
        float Position = 0;  // along the main axis, from the group's top (left) edge
        float Length = 0;    // along the main axis, unscaled
    };
    struct MainParameters {
        float Start = 0, FlexibleMultiplier = 0, MinMaxLerp = 1;
        bool operator==(const MainParameters&) const = default;
    };

    void ChildActivityChanged(RectTransform& child);
    void ChildSizeChanged(RectTransform& child);
    void ChildLayoutChanged(RectTransform& child);
    size_t SlotOf(const RectTransform& child) const;
    void MarkDirty();
    void SetFlag(bool& flag, bool value);
    void RefreshSlots();
    void MeasureSlot(Slot& slot) const;
    void RecomputeTotals();
    void AddToTotals(const Slot& slot, bool first);
    void FinishTotals();
    void ArrangeColumn(size_t from, const MainParameters& params, float crossSize);
    void ArrangeRows(size_t from, const MainParameters& params, float crossSize);
    size_t RowsBefore(const Rect& clip, bool after) const;
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding, float size) const;
    MainParameters ComputeMainParameters(float size) const;
    bool IsClean() const;

    const bool _vertical;
    RectOffset _padding;
    float _spacing = 0;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _controlSize[2] = {true, true};
    bool _forceExpand[2] = {true, true};
    bool _useScale[2] = {false, false};
    int _columns = 1;

    std::vector<Slot> _slots;
    std::vector<UnslottedChild> _unslotted;  // active children that are not laid out
    Structure _structure = Structure::Full;
    size_t _builtChildCount = 0;  // object children covered by _slots
    size_t _knownChildCount = 0;  // object children at the last change notification
    const GameObject* _knownLast = nullptr;
    std::vector<size_t> _dirtySlots;  // children whose sizes changed since the last measure
    bool _measureAll = true;
    size_t _arrangeFrom = None;
    bool _fullArrange = true;
    bool _arranging = false;

    // Running sums along the main axis and maxima across it, without padding and spacing.
    Sizes _sum;
    Sizes _max;
    Sizes _total[2];
    MainParameters _lastMain;
    float _lastSize[2] = {-1, -1};
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace engine
