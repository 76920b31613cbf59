/*
 * Lays out the children of a rectangle in a row, a column or a grid of equal columns, redoing as
 * little as it can. Notifications record what became stale in _structure, _dirtySlots and
 * _measureAll, then queue a pass. Measure brings the slots up to date, totals their sizes for the
 * parent layout and lowers _arrangeFrom to the first slot affected; Arrange turns the totals and
 * the actual size into shared parameters and places slots from there on. Positions build on the
 * slot or row before, so slots must stay in child order. Culling searches that order and needs a
 * group with no work pending.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Clamp that tolerates min > max (the minimum wins), as layout sizes may ask for.
float ClampSize(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float PaddingOn(const RectOffset& p, int axis) { return static_cast<float>(axis == 0 ? p.Horizontal() : p.Vertical()); }
float LeadingPadding(const RectOffset& p, int axis) { return static_cast<float>(axis == 0 ? p.Left : p.Top); }

}  // namespace

// ---- settings ------------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::MarkDirty() {
    // A setting can affect the size or the place of any child: the first flag renews sizes and
    // totals, the second makes Arrange start at the first slot even if its parameters compare
    // equal.
    _measureAll = true;
    _fullArrange = true;
    QueueMeasure();
}

void HorizontalOrVerticalLayoutGroup::SetFlag(bool& flag, bool value) {
    if (flag == value) return;
    flag = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetPadding(RectOffset padding) {
    if (padding == _padding) return;
    _padding = padding;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing == _spacing) return;
    _spacing = spacing;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetColumns(int columns) {
    // At least 1, because row code divides by the count. A horizontal group ignores the call,
    // which lets the row code take axis 1 as its main axis.
    columns = std::max(1, columns);
    if (!_vertical || columns == _columns) return;
    _columns = columns;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildrenDirty() {
    _structure = Structure::Full;
    QueueMeasure();
}

// ---- lifecycle and notifications -----------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Awake() {
    const GameObject& object = GetGameObject();
    // The baseline against which OnChildrenChanged recognises an append.
    _knownChildCount = object.ChildCount();
    _knownLast = _knownChildCount ? &object.GetChild(_knownChildCount - 1) : nullptr;
    _structure = Structure::Full;
}

void HorizontalOrVerticalLayoutGroup::OnEnable() {
    GetRectTransform()._layoutGroup = this;
    _structure = Structure::Full;
    _fullArrange = true;
    QueueMeasure();
}

void HorizontalOrVerticalLayoutGroup::OnDisable() {
    RectTransform& rt = GetRectTransform();
    // Another group may have registered on this rectangle since; its entry must survive.
    if (rt._layoutGroup == this) rt._layoutGroup = nullptr;
    // The sizes this group reported to its parent are gone with it.
    LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void HorizontalOrVerticalLayoutGroup::OnDestroy() {
    RectTransform& rt = GetRectTransform();
    if (rt._layoutGroup == this) rt._layoutGroup = nullptr;
}

// Each structural edit of the tree notifies once, so an edit that leaves one more child whose
// predecessor is the child that used to be last is an append; anything else is laid out anew.
void HorizontalOrVerticalLayoutGroup::OnChildrenChanged() {
    const GameObject& object = GetGameObject();
    const size_t n = object.ChildCount();
    // With A, B, C known, adding D gives 4 children with C before the last: an append. Inserting D
    // in front puts B there, and a removal gives a smaller count; both mean a full rebuild. Once a
    // full rebuild is pending, an append cannot downgrade it.
    const bool appended =
        _structure != Structure::Full && n == _knownChildCount + 1 && (n == 1 || &object.GetChild(n - 2) == _knownLast);
    if (!appended)
        _structure = Structure::Full;
    else if (_structure == Structure::Clean)
        _structure = Structure::Appended;
    _knownChildCount = n;
    _knownLast = n ? &object.GetChild(n - 1) : nullptr;
    QueueMeasure();
}

void HorizontalOrVerticalLayoutGroup::ChildActivityChanged(RectTransform& child) {
    // A child that was just appended gets its RectTransform (and so this call) right after the
    // append; the pending append covers it.
    const bool inPendingAppend =
        _structure != Structure::Full && _builtChildCount < _knownChildCount && &child.GetGameObject() == _knownLast;
    // A child that starts or stops taking part shifts the indices of the slots after it, so the
    // slots are rebuilt.
    if (!inPendingAppend) _structure = Structure::Full;
    QueueMeasure();
}

void HorizontalOrVerticalLayoutGroup::ChildSizeChanged(RectTransform& child) {
    if (_arranging) return;  // the group is writing that size itself
    ChildLayoutChanged(child);
}

void HorizontalOrVerticalLayoutGroup::ChildLayoutChanged(RectTransform& child) {
    const size_t index = SlotOf(child);
    if (index == None) return;  // not laid out by this group, or picked up by a pending append
    // The same child may be listed more than once; Measure then just measures it again.
    if (!_measureAll) _dirtySlots.push_back(index);
    // When most children changed, measuring them all is cheaper than keeping the list.
    if (_dirtySlots.size() > _slots.size() / 2 + 8) {
        // With 100 slots the switch comes at the 59th entry. The list is dropped because measuring
        // everything covers it.
        _measureAll = true;
        _dirtySlots.clear();
    }
    QueueMeasure();
}

void HorizontalOrVerticalLayoutGroup::OnRectTransformDimensionsChange() {
    // Whether the children move depends on what the new size does to the distribution of space;
    // Arrange compares and lays out only what changed.
    QueueArrange();
}

// Finds the slot without a search. The index stored in the child may be outdated, or belong to
// another group, so it counts only if that slot points back at the child.
size_t HorizontalOrVerticalLayoutGroup::SlotOf(const RectTransform& child) const {
    const size_t hint = child._layoutSlot;
    return hint < _slots.size() && _slots[hint].Rt == &child ? hint : None;
}

bool HorizontalOrVerticalLayoutGroup::IsClean() const {
    return _structure == Structure::Clean && _dirtySlots.empty() && !_measureAll && _arrangeFrom == None &&
           !IsQueued() && IsActiveAndEnabled();
}

// ---- measuring -----------------------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::RefreshSlots() {
    const GameObject& object = GetGameObject();
    // After appends only the children past the last build are visited; a full rebuild starts over
    // at 0.
    size_t start = _builtChildCount;
    if (_structure == Structure::Full) {
        _slots.clear();
        _unslotted.clear();
        start = 0;
    }
    const size_t n = object.ChildCount();
    for (size_t i = start; i < n; ++i) {
        GameObject& child = object.GetChild(i);
        // This group's object is active, so a child's own flag is its activity in the hierarchy.
        if (!child.ActiveSelf()) continue;
        RectTransform* rt = RectTransform::Find(child);
        if (!rt || LayoutUtility::IsIgnoringLayout(*rt)) {
            // The stored number is the slot index that the next laid-out child will get: for A, an
            // ignored X, then B, X is kept with 1. Inactive children are in neither list.
            _unslotted.push_back({&child, _slots.size()});
            continue;
        }
        // Taken before the push, so it equals the index the slot is about to have; SlotOf relies
        // on that.
        rt->_layoutSlot = _slots.size();
        Slot slot;
        slot.Rt = rt;
        _slots.push_back(slot);
    }
    _builtChildCount = n;
    _knownChildCount = n;
    _knownLast = n ? &object.GetChild(n - 1) : nullptr;
    _structure = Structure::Clean;
}

// Fills in what the child asks on both axes. On an axis whose size the group controls, the layout
// elements answer; otherwise the child's own size serves as both minimum and preferred, with
// nothing flexible.
void HorizontalOrVerticalLayoutGroup::MeasureSlot(Slot& slot) const {
    const RectTransform& rt = *slot.Rt;
    for (int axis = 0; axis < 2; ++axis) {
        Sizes& s = slot.Axis[axis];
        if (_controlSize[axis]) {
            s.Min = LayoutUtility::GetMinSize(rt, axis);
            s.Preferred = LayoutUtility::GetPreferredSize(rt, axis);
            s.Flexible = LayoutUtility::GetFlexibleSize(rt, axis);
        } else {
            s.Min = s.Preferred = Coord(rt.SizeDelta(), axis);
            s.Flexible = 0;
        }
        // Force-expand grants at least one share of the surplus. A child whose size is not
        // controlled then gets a larger cell, not a larger size.
        if (_forceExpand[axis]) s.Flexible = std::max(s.Flexible, 1.0f);
        slot.Scale[axis] = _useScale[axis] ? Coord(rt.LocalScale(), axis) : 1.0f;
    }
    ++LayoutRebuilder::Statistics().ChildrenMeasured;
}

// Adds up along the main axis and takes the maximum across it. Spacing is charged in front of a
// child, so the first slot goes without; flexible shares carry none.
void HorizontalOrVerticalLayoutGroup::AddToTotals(const Slot& slot, bool first) {
    const int main = _vertical ? 1 : 0, cross = 1 - main;
    const Sizes& m = slot.Axis[main];
    const float ms = slot.Scale[main];
    const float spacing = first ? 0 : _spacing;
    _sum.Min += m.Min * ms + spacing;
    _sum.Preferred += m.Preferred * ms + spacing;
    _sum.Flexible += m.Flexible * ms;
    const Sizes& c = slot.Axis[cross];
    const float cs = slot.Scale[cross];
    _max.Min = std::max(_max.Min, c.Min * cs);
    _max.Preferred = std::max(_max.Preferred, c.Preferred * cs);
    _max.Flexible = std::max(_max.Flexible, c.Flexible * cs);
}

void HorizontalOrVerticalLayoutGroup::RecomputeTotals() {
    _sum = {};
    _max = {};
    if (_columns == 1) {
        for (size_t i = 0; i < _slots.size(); ++i) AddToTotals(_slots[i], i == 0);
        FinishTotals();
        return;
    }
    // Rows: a row asks along the main axis what its tallest child asks; across, every cell is
    // as wide as the widest child asks.
    const size_t columns = static_cast<size_t>(_columns);
    // With two columns, spacing 5 and heights 10, 30, 20, the rows ask 30 and 20, and the sum is
    // 55.
    for (size_t rowStart = 0; rowStart < _slots.size(); rowStart += columns) {
        Sizes row;
        for (size_t i = rowStart; i < std::min(_slots.size(), rowStart + columns); ++i) {
            const Slot& slot = _slots[i];
            const Sizes& m = slot.Axis[1];
            row.Min = std::max(row.Min, m.Min * slot.Scale[1]);
            row.Preferred = std::max(row.Preferred, m.Preferred * slot.Scale[1]);
            row.Flexible = std::max(row.Flexible, m.Flexible * slot.Scale[1]);
            const Sizes& c = slot.Axis[0];
            _max.Min = std::max(_max.Min, c.Min * slot.Scale[0]);
            _max.Preferred = std::max(_max.Preferred, c.Preferred * slot.Scale[0]);
            _max.Flexible = std::max(_max.Flexible, c.Flexible * slot.Scale[0]);
        }
        const float spacing = rowStart == 0 ? 0 : _spacing;
        _sum.Min += row.Min + spacing;
        _sum.Preferred += row.Preferred + spacing;
        _sum.Flexible += row.Flexible;
    }
    // A widest child of 50 in three columns with spacing 10 asks 170. From here on _max describes
    // the whole row and no longer one child, so AddToTotals cannot continue from it; Measure
    // recomputes grids for that reason.
    const float gaps = _spacing * static_cast<float>(_columns - 1);
    _max.Min = _max.Min * static_cast<float>(_columns) + gaps;
    _max.Preferred = _max.Preferred * static_cast<float>(_columns) + gaps;
    FinishTotals();
}

// Padding goes into _total and stays out of _sum and _max, so an append can keep adding to those
// without counting it twice.
void HorizontalOrVerticalLayoutGroup::FinishTotals() {
    const int main = _vertical ? 1 : 0, cross = 1 - main;
    Sizes& m = _total[main];
    m.Min = PaddingOn(_padding, main) + _sum.Min;
    m.Preferred = std::max(m.Min, PaddingOn(_padding, main) + _sum.Preferred);
    m.Flexible = _sum.Flexible;
    Sizes& c = _total[cross];
    c.Min = PaddingOn(_padding, cross) + _max.Min;
    c.Preferred = std::max(c.Min, PaddingOn(_padding, cross) + _max.Preferred);
    c.Flexible = _max.Flexible;
}

void HorizontalOrVerticalLayoutGroup::Measure() {
    // Read before RefreshSlots, which resets _structure. `before` marks where the slots added by
    // an append begin.
    const bool all = _structure == Structure::Full || _measureAll;
    const size_t before = _structure == Structure::Full ? 0 : _slots.size();
    const Sizes previous[2] = {_total[0], _total[1]};
    RefreshSlots();
    const size_t n = _slots.size();
    size_t from = before;
    if (all) {
        from = 0;
        for (size_t i = 0; i < n; ++i) MeasureSlot(_slots[i]);
        RecomputeTotals();
    } else {
        for (size_t index : _dirtySlots) {
            if (index >= before) continue;
            MeasureSlot(_slots[index]);
            // Every later position builds on the earlier ones, so arranging must restart at the
            // lowest slot that was measured again.
            from = std::min(from, index);
        }
        for (size_t i = before; i < n; ++i) MeasureSlot(_slots[i]);
        // A changed old slot may have held the maximum, which cannot be lowered without looking at
        // all slots; new slots can only raise it.
        if (from == before && _columns == 1) {  // appended only: the totals grow by the new children
            for (size_t i = before; i < n; ++i) AddToTotals(_slots[i], i == 0);
            FinishTotals();
        } else {
            RecomputeTotals();
        }
    }
    _dirtySlots.clear();
    _measureAll = false;
    // Keeps an earlier start that no Arrange has used yet.
    _arrangeFrom = std::min(_arrangeFrom, from);
    QueueArrange();
    // The parent is involved only when the totals differ, which stops a change without outward
    // effect from spreading up the tree.
    if (!(previous[0] == _total[0]) || !(previous[1] == _total[1]))
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// ---- arranging -----------------------------------------------------------------------------

float HorizontalOrVerticalLayoutGroup::AlignmentOnAxis(int axis) const {
    // Value 5 is column 2, row 1: 1.0 (the far edge) horizontally and 0.5 (the middle) vertically.
    const int a = static_cast<int>(_alignment);
    // The alignments run row by row over a 3 x 3 grid.
    const int column = a % 3;
    const int row = a / 3;
    return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

// In a size of 100 with padding 10 on both sides, content of 40 leaves 40; centred it starts at 10
// + 20 = 30. Content that is too large makes the surplus negative, and centring then overflows
// both sides equally.
float HorizontalOrVerticalLayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding, float size) const {
    const float surplus = size - (requiredSpaceWithoutPadding + PaddingOn(_padding, axis));
    return LeadingPadding(_padding, axis) + surplus * AlignmentOnAxis(axis);
}

// Condenses the main-axis size into what all children share. With a minimum total of 100 and a
// preferred total of 200, a size of 150 gives a lerp of 0.5, halfway for every child. A size of
// 260 leaves 60: with 2 flexible shares each is worth 30, with none the whole block is aligned.
// Without a surplus, children start at the leading padding.
HorizontalOrVerticalLayoutGroup::MainParameters HorizontalOrVerticalLayoutGroup::ComputeMainParameters(
    float size) const {
    const int main = _vertical ? 1 : 0;
    const Sizes& total = _total[main];
    MainParameters p;
    p.Start = LeadingPadding(_padding, main);
    const float surplus = size - total.Preferred;
    if (surplus > 0) {
        if (total.Flexible == 0)
            p.Start = StartOffset(main, total.Preferred - PaddingOn(_padding, main), size);
        else if (total.Flexible > 0)
            p.FlexibleMultiplier = surplus / total.Flexible;
    }
    // With equal totals every child's minimum equals its preferred size and the lerp does not
    // matter; 1 keeps the parameters stable while such a list grows.
    if (total.Min != total.Preferred)
        p.MinMaxLerp = std::clamp((size - total.Min) / (total.Preferred - total.Min), 0.0f, 1.0f);
    return p;
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    if (_structure != Structure::Clean || _measureAll || !_dirtySlots.empty()) Measure();
    const Vector2 size = GetRectTransform().Size();
    const int main = _vertical ? 1 : 0, cross = 1 - main;
    const float mainSize = Coord(size, main), crossSize = Coord(size, cross);
    const MainParameters params = ComputeMainParameters(mainSize);
    // Compares the parameters, not the main size: a top-aligned list that grows with its content
    // keeps the same ones, so slots before _arrangeFrom stay where they are. The cross size enters
    // each child's placement directly and must match.
    const bool unchanged = !_fullArrange && params == _lastMain && crossSize == _lastSize[cross];
    const size_t n = _slots.size();
    const size_t from = unchanged ? std::min(_arrangeFrom, n) : 0;

    if (_columns > 1) {
        ArrangeRows(from, params, crossSize);
    } else {
        ArrangeColumn(from, params, crossSize);
    }
    _lastMain = params;
    _lastSize[0] = size.X;
    _lastSize[1] = size.Y;
    _fullArrange = false;
    _arrangeFrom = None;
}

void HorizontalOrVerticalLayoutGroup::ArrangeColumn(size_t from, const MainParameters& params, float crossSize) {
    const int main = _vertical ? 1 : 0, cross = 1 - main;
    const size_t n = _slots.size();
    const float crossInner = crossSize - PaddingOn(_padding, cross);
    const float crossAlignment = AlignmentOnAxis(cross), mainAlignment = AlignmentOnAxis(main);
    // Placing a child can come back as ChildSizeChanged, which would mark it for measuring again;
    // the flag silences that.
    _arranging = true;
    for (size_t i = from; i < n; ++i) {
        Slot& slot = _slots[i];
        RectTransform& rt = *slot.Rt;
        {
            const Sizes& c = slot.Axis[cross];
            const float scale = slot.Scale[cross];
            // With 180 inside the padding, a child of minimum 50 and preferred 120 gets 120, or
            // 180 if it is flexible. A minimum of 200 wins and overflows.
            const float required = ClampSize(crossInner, c.Min, c.Flexible > 0 ? crossSize : c.Preferred);
            const float start = StartOffset(cross, required * scale, crossSize);
            if (_controlSize[cross]) {
                rt.SetLayoutPlacement(cross, start, required, true, scale);
            } else {
                // The child keeps its own size and is aligned in its cell: 40 in a cell of 100,
                // centred, is moved by 30.
                const float offsetInCell = (required - Coord(rt.SizeDelta(), cross)) * crossAlignment;
                rt.SetLayoutPlacement(cross, start + offsetInCell, 0, false, scale);
            }
        }
        {
            const Sizes& m = slot.Axis[main];
            const float scale = slot.Scale[main];
            // Reads the values stored for the slot before, which is what lets the loop start at
            // `from`. They describe the cell, without the offset of an uncontrolled child.
            const float position =
                i == 0 ? params.Start
                       : _slots[i - 1].Position + _slots[i - 1].Length * _slots[i - 1].Scale[main] + _spacing;
            const float length = Lerp(m.Min, m.Preferred, params.MinMaxLerp) + m.Flexible * params.FlexibleMultiplier;
            if (_controlSize[main]) {
                rt.SetLayoutPlacement(main, position, length, true, scale);
            } else {
                const float offsetInCell = (length - Coord(rt.SizeDelta(), main)) * mainAlignment;
                rt.SetLayoutPlacement(main, position + offsetInCell, 0, false, scale);
            }
            slot.Position = position;
            slot.Length = length;
        }
        ++LayoutRebuilder::Statistics().RectsArranged;
    }
    _arranging = false;
}

void HorizontalOrVerticalLayoutGroup::ArrangeRows(size_t from, const MainParameters& params, float crossSize) {
    const size_t n = _slots.size(), columns = static_cast<size_t>(_columns);
    const float gaps = _spacing * static_cast<float>(_columns - 1);
    // A width of 320 with padding 20, three columns and spacing 15 gives cells of 90.
    const float cell = std::max(0.0f, (crossSize - PaddingOn(_padding, 0) - gaps) / static_cast<float>(_columns));
    const float crossAlignment = AlignmentOnAxis(0), mainAlignment = AlignmentOnAxis(1);
    // The row's own extent along the main axis, as placed: its tallest child.
    auto rowLength = [&](size_t rowStart) {
        float length = 0;
        for (size_t i = rowStart; i < std::min(n, rowStart + columns); ++i)
            length = std::max(length, _slots[i].Length * _slots[i].Scale[1]);
        return length;
    };
    _arranging = true;
    // Starts with the whole row that holds `from`, as its height depends on all its children: 7
    // with three columns becomes 6.
    for (size_t rowStart = from - from % columns; rowStart < n; rowStart += columns) {
        const size_t rowEnd = std::min(n, rowStart + columns);
        const float position = rowStart == 0
                                   ? params.Start
                                   : _slots[rowStart - columns].Position + rowLength(rowStart - columns) + _spacing;
        // Lengths for the entire row come first; rowLength below needs them before any child can
        // be aligned in the row.
        for (size_t i = rowStart; i < rowEnd; ++i) {
            const Sizes& m = _slots[i].Axis[1];
            _slots[i].Length = Lerp(m.Min, m.Preferred, params.MinMaxLerp) + m.Flexible * params.FlexibleMultiplier;
            _slots[i].Position = position;
        }
        const float row = rowLength(rowStart);
        for (size_t i = rowStart; i < rowEnd; ++i) {
            Slot& slot = _slots[i];
            RectTransform& rt = *slot.Rt;
            const float start = LeadingPadding(_padding, 0) + static_cast<float>(i - rowStart) * (cell + _spacing);
            if (_controlSize[0]) {
                rt.SetLayoutPlacement(0, start, cell, true, slot.Scale[0]);
            } else {
                const float offsetInCell = (cell - rt.SizeDelta().X) * crossAlignment;
                rt.SetLayoutPlacement(0, start + offsetInCell, 0, false, slot.Scale[0]);
            }
            if (_controlSize[1]) {
                // A controlled child gets its own length and stays at the top of the row; it is
                // not stretched to the tallest one.
                rt.SetLayoutPlacement(1, position, slot.Length, true, slot.Scale[1]);
            } else {
                const float offsetInCell = (row - rt.SizeDelta().Y) * mainAlignment;
                rt.SetLayoutPlacement(1, position + offsetInCell, 0, false, slot.Scale[1]);
            }
            ++LayoutRebuilder::Statistics().RectsArranged;
        }
    }
    _arranging = false;
}

// ---- culling -------------------------------------------------------------------------------

bool HorizontalOrVerticalLayoutGroup::FindChildrenInside(const Rect& clip, size_t& first, size_t& end) const {
    // Pending work may mean outdated slots or positions. On false, `first` and `end` are not set
    // and the caller cannot use them.
    if (!IsClean()) return false;
    const size_t n = _slots.size();
    if (_columns > 1) {
        // Rows follow each other down the group, so the same holds row by row.
        const size_t columns = static_cast<size_t>(_columns);
        first = std::min(n, RowsBefore(clip, false) * columns);
        // The last row may be short: 3 rows of 3 with 7 slots end at 7.
        end = std::min(n, RowsBefore(clip, true) * columns);
        return true;
    }
    // Children follow each other along the main axis, so "entirely before the clip" holds for a
    // prefix of the slots and "entirely after it" for a suffix.
    auto before = [&](size_t i) {
        // y points up, so a vertical list runs towards smaller values and a child comes before the
        // clip when its lower edge is at or above the clip's top. Merely touching counts as
        // outside.
        const Rect r = _slots[i].Rt->RectInParentSpace();
        return _vertical ? r.YMin() >= clip.YMax() : r.XMax() <= clip.XMin();
    };
    auto after = [&](size_t i) {
        const Rect r = _slots[i].Rt->RectInParentSpace();
        return _vertical ? r.YMax() <= clip.YMin() : r.XMin() >= clip.XMax();
    };
    size_t lo = 0, hi = n;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    first = lo;
    // `lo` stays at `first`, so the range [first, end) can be empty but never reversed.
    hi = n;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (after(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    end = lo;
    return true;
}

// The number of leading rows that lie entirely above the clip (with `after` false), or that do
// not lie entirely below it (with `after` true).
size_t HorizontalOrVerticalLayoutGroup::RowsBefore(const Rect& clip, bool after) const {
    const size_t n = _slots.size(), columns = static_cast<size_t>(_columns);
    auto test = [&](size_t row) {
        bool all = true;
        for (size_t i = row * columns; i < std::min(n, (row + 1) * columns); ++i) {
            const Rect r = _slots[i].Rt->RectInParentSpace();
            all = all && (after ? r.YMax() <= clip.YMin() : r.YMin() >= clip.YMax());
        }
        // Negated for `after`, so that in both modes the test holds for leading rows and fails
        // from some row on, as the search below requires.
        return after ? !all : all;
    };
    // Rounded up to count a short last row: 7 slots in three columns make 3 rows.
    size_t lo = 0, hi = (n + columns - 1) / columns;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (test(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace engine
