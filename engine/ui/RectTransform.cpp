/*
 * Works out where UI rectangles lie and tells interested objects when a size changes. Setters
 * store a property and bump a file-wide epoch, and Ensure() recomputes a rectangle on its next
 * read, asking its parent chain first. Setters that can alter the size end in Changed(), which
 * compares the new size with _announcedSize and lets AnnounceSize() carry a difference to
 * components, the parent's layout group and stretched children. Position, rotation and scale
 * cannot alter a size, so they only bump the epoch. The parent link is cached too and looked up
 * again after a reparenting or the parent's destruction.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/base/Guard.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
namespace {

// Every change of any rectangle's placement bumps the epoch; a cached geometry is valid while
// its epoch is current. This keeps invalidation O(1) however deep the tree below a change is,
// and a frame recomputes only the rectangles somebody reads (the visible ones, when drawing).
uint64_t g_epoch = 1;

Rect ScreenSpace() { return {0, 0, LogicalScreenWidth(), LogicalScreenHeight()}; }

Vector2 Mul(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }

float WorldRotationOf(const Matrix2D& m) { return std::atan2(m.B, m.A) * 180.0f / 3.14159265358979323846f; }
// These are the lengths of the matrix's two axis vectors, so they are never negative; a mirrored
// axis loses its sign here.
Vector2 WorldScaleOf(const Matrix2D& m) { return {std::hypot(m.A, m.B), std::hypot(m.C, m.D)}; }

}  // namespace

// ---- UIBehaviour ---------------------------------------------------------------------------

RectTransform& UIBehaviour::GetRectTransform() const {
    // The lookup is cached, and runs again only while the reference yields null. Of() adds a
    // missing RectTransform, so there is always one to return.
    if (auto* rt = _rectTransform.Get()) return *rt;
    RectTransform& rt = RectTransform::Of(GetGameObject());
    _rectTransform = Ref<RectTransform>(rt);
    return rt;
}

// ---- creation ------------------------------------------------------------------------------

RectTransform& RectTransform::Create(std::string name, GameObject* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    return object.AddComponent<RectTransform>();
}

RectTransform& RectTransform::Create(std::string name, RectTransform& parent) {
    return Create(std::move(name), &parent.GetGameObject());
}

RectTransform* RectTransform::Find(const GameObject& object) {
    // The RectTransform is nearly always the first component, so try that before the search.
    const auto& components = object.Components();
    // A destroyed component can still be listed, hence the IsDestroyed() test before the shortcut
    // is taken.
    if (!components.empty())
        if (auto* rt = dynamic_cast<RectTransform*>(components.front().get()); rt && !rt->IsDestroyed()) return rt;
    return object.GetComponent<RectTransform>();
}

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = Find(object)) return *rt;
    return object.AddComponent<RectTransform>();
}

// ---- lifecycle -----------------------------------------------------------------------------

void RectTransform::Awake() {
    ++g_epoch;
    _parentResolved = false;
    // The parent skips its children on a size change unless this flag is set, so a stretched child
    // has to report itself.
    if (IsStretched()) FlagStretchedChild();
    // Records the starting size without announcing it; later changes are measured against this.
    _announcedSize = Size();
}

void RectTransform::OnEnable() {
    if (auto* p = Parent(); p && p->_layoutGroup) p->_layoutGroup->ChildActivityChanged(*this);
}

void RectTransform::OnDisable() {
    if (auto* p = Parent(); p && p->_layoutGroup) p->_layoutGroup->ChildActivityChanged(*this);
}

// Descendants have cached geometry built on this rectangle, so they must compute theirs again.
void RectTransform::OnDestroy() { ++g_epoch; }

void RectTransform::OnParentChanged() {
    ++g_epoch;
    // Must come before Size() below, which would otherwise measure against the old parent.
    _parentResolved = false;
    if (IsStretched()) FlagStretchedChild();
    // With fixed anchors the size survives the move. A rectangle stretched over a parent 300 wide
    // that moves to one 500 wide grows by 200 and is announced.
    if (Size() != _announcedSize) AnnounceSize();
}

void RectTransform::ScreenSizeChanged() {
    ++g_epoch;
    if (!Scene::HasCurrent()) return;
    // The topmost rectangles: the first below each chain of plain objects.
    auto visit = [](auto& self, GameObject& object) -> void {
        if (RectTransform* rt = Find(object)) {
            // The walk stops at this rectangle: AnnounceSize() reaches the stretched ones below,
            // and if its size is unchanged they have nothing to follow.
            if (rt->Size() != rt->_announcedSize) rt->AnnounceSize();
            return;
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) self(self, object.GetChild(i));
    };
    const auto& roots = Scene::Current().Roots();
    // Indexed, with the size read anew on each pass, because handlers run by the walk may change
    // the list.
    for (size_t i = 0; i < roots.size(); ++i) visit(visit, *roots[i]);
}

// ---- geometry ------------------------------------------------------------------------------

void RectTransform::ResolveParent() const {
    // Set even when no ancestor is found, so a top-level rectangle does not climb the hierarchy on
    // every read.
    _parentResolved = true;
    _parent = nullptr;
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        if (auto* rt = Find(*o)) {
            _parent = Ref<RectTransform>(rt);
            return;
        }
}

RectTransform* RectTransform::Parent() const {
    // The second test catches a parent that was found earlier but has since been destroyed. A
    // plain null means there is none, and that answer stays cached.
    if (!_parentResolved || (_parent.GetUnchecked() && !_parent)) ResolveParent();
    return _parent.Get();
}

const RectTransform::Geometry& RectTransform::Ensure() const {
    // _epoch starts at 0 and g_epoch at 1, so the first read always computes.
    if (_epoch == g_epoch) return _geometry;
    if (_drivenByCanvas) {
        const Rect screen = ScreenSpace();
        // Anchors, pivot, scale and parent are ignored here. On a 1000 by 2000 screen the local
        // rectangle starts at (-500, -1000) and the pivot lies at (500, 1000).
        _geometry.LocalRect = {-screen.Width / 2, -screen.Height / 2, screen.Width, screen.Height};
        _geometry.LocalPosition = screen.Center();
        _geometry.World = Matrix2D::TRS(_geometry.LocalPosition, 0, {1, 1});
    } else {
        // Without a parent the screen stands in for its rectangle, and world space for its local
        // space.
        Rect parentRect = ScreenSpace();
        Matrix2D parentWorld;
        if (RectTransform* p = Parent()) {
            const Geometry& pg = p->Ensure();
            parentRect = pg.LocalRect;
            parentWorld = pg.World;
        }
        const Vector2 parentSize = parentRect.Size();
        // For example, a parent 400 wide with anchors 0 and 1 and a delta of -40 gives 360; with
        // equal anchors the first term is 0 and the delta is the size.
        const Vector2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
        _geometry.LocalRect = {-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
        // The pivot picks the reference point between the anchors: 0.2 and 0.8 with a pivot of 0.5
        // give 0.2 + 0.6 * 0.5 = 0.5 of the parent.
        const Vector2 anchor{_anchorMin.X + (_anchorMax.X - _anchorMin.X) * _pivot.X,
                             _anchorMin.Y + (_anchorMax.Y - _anchorMin.Y) * _pivot.Y};
        _geometry.LocalPosition = parentRect.Min() + Mul(parentSize, anchor) + _anchoredPosition;
        _geometry.World = parentWorld * Matrix2D::TRS(_geometry.LocalPosition, _rotation, _scale);
    }
    _epoch = g_epoch;
    return _geometry;
}

Rect RectTransform::GetRect() const { return Ensure().LocalRect; }
Vector2 RectTransform::Size() const { return Ensure().LocalRect.Size(); }
Vector2 RectTransform::LocalPosition() const { return Ensure().LocalPosition; }
const Matrix2D& RectTransform::LocalToWorld() const { return Ensure().World; }

std::array<Vector2, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector2{r.X, r.Y}, Vector2{r.X, r.YMax()}, Vector2{r.XMax(), r.YMax()}, Vector2{r.XMax(), r.Y}};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    const Matrix2D& m = LocalToWorld();
    for (auto& c : corners) c = m.TransformPoint(c);
    return corners;
}

Rect RectTransform::WorldRect() const { return LocalToWorld().TransformRect(GetRect()); }

Rect RectTransform::RectInParentSpace() const {
    const Geometry& g = Ensure();
    return Matrix2D::TRS(g.LocalPosition, _rotation, _scale).TransformRect(g.LocalRect);
}

ScreenRect RectTransform::GetScreenRect() const { return WorldToScreenRect(WorldRect()); }

Vector2 RectTransform::Position() const {
    const Matrix2D& m = LocalToWorld();
    return {m.Tx, m.Ty};
}

void RectTransform::SetPosition(Vector2 world) {
    const RectTransform* p = Parent();
    // A local position is measured in the parent's space, which is world space itself when there
    // is no parent.
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Vector2 RectTransform::TransformPoint(Vector2 local) const { return LocalToWorld().TransformPoint(local); }
Vector2 RectTransform::InverseTransformPoint(Vector2 world) const { return WorldToLocal().TransformPoint(world); }
Vector2 RectTransform::InverseTransformVector(Vector2 world) const { return WorldToLocal().TransformVector(world); }

Vector2 RectTransform::ScreenPointToLocalPoint(Vector2 screen) const {
    return InverseTransformPoint(ScreenToWorldPoint(screen));
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    // The point is taken into local space, so a rotated rectangle is tested by its true shape and
    // not by its bounding box.
    return GetRect().Contains(ScreenPointToLocalPoint(screen));
}

// ---- setters -------------------------------------------------------------------------------

void RectTransform::Changed() {
    // The bump comes first, or Size() would return the cached old size and the change would go
    // unnoticed.
    ++g_epoch;
    if (Size() != _announcedSize) AnnounceSize();
}

void RectTransform::AnnounceSize() {
    // Recorded before the handlers run, so one that resizes this object again is compared with the
    // size being announced now.
    _announcedSize = Size();
    GameObject& object = GetGameObject();
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        auto* ui = dynamic_cast<UIBehaviour*>(components[i].get());
        if (ui && ui->IsActiveAndEnabled())
            RunGuarded("OnRectTransformDimensionsChange", [ui] { ui->OnRectTransformDimensionsChange(); });
    }
    if (RectTransform* p = Parent(); p && p->_layoutGroup) p->_layoutGroup->ChildSizeChanged(*this);
    if (!_mayHaveStretchedChildren) return;
    bool anyStretched = false;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        RectTransform* child = Find(object.GetChild(i));
        if (!child || !child->IsStretched()) continue;
        anyStretched = true;
        // A child stretched on one axis only may keep its size when the other axis changes; its
        // subtree is then left alone.
        if (child->Size() != child->_announcedSize) child->AnnounceSize();
    }
    // Handlers run in the loop only after a stretched child was found, so a flag they set
    // meanwhile is not lost here.
    _mayHaveStretchedChildren = anyStretched;
}

void RectTransform::FlagStretchedChild() {
    if (RectTransform* p = Parent()) p->_mayHaveStretchedChildren = true;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == _anchorMin && max == _anchorMax) return;
    _anchorMin = min;
    _anchorMax = max;
    // Needed even if the size happens to stay the same now, since the parent's next change will
    // affect it.
    if (IsStretched()) FlagStretchedChild();
    Changed();
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == _pivot) return;
    // AnchoredPosition is kept, so the rectangle itself moves: with equal anchors, no offset and a
    // width of 100, going from pivot 0.5 to 0 shifts the left edge from -50 to 0 relative to the
    // anchor.
    _pivot = value;
    Changed();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value == _anchoredPosition) return;
    _anchoredPosition = value;
    ++g_epoch;
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == _sizeDelta) return;
    _sizeDelta = value;
    Changed();
}

void RectTransform::SetLocalPosition(Vector2 value) {
    const Geometry& g = Ensure();
    // The two positions differ by a constant offset from the parent and anchors, so the same step
    // applies to both. At local 30 and anchored 10, asking for local 50 gives anchored 30.
    SetAnchoredPosition(_anchoredPosition + (value - g.LocalPosition));
}

void RectTransform::SetLocalRotation(float degrees) {
    if (degrees == _rotation) return;
    _rotation = degrees;
    ++g_epoch;
}

void RectTransform::SetLocalScale(Vector2 value) {
    if (value == _scale) return;
    _scale = value;
    ++g_epoch;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const RectTransform* p = Parent();
    const Vector2 parentSize = p ? p->Size() : ScreenSpace().Size();
    Vector2 delta = _sizeDelta;
    // Solves the size formula of Ensure() for the delta: a parent of 400 with anchors 0.25 and
    // 0.75 gives 200, so a size of 300 needs a delta of 100.
    Coord(delta, a) = size - Coord(parentSize, a) * (Coord(_anchorMax, a) - Coord(_anchorMin, a));
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchorValue = end ? 1.0f : 0.0f;
    Vector2 min = _anchorMin, max = _anchorMax;
    Coord(min, axis) = anchorValue;
    Coord(max, axis) = anchorValue;
    // Equal anchors make the delta below the plain size. This call and SetSizeDelta() can each
    // announce a size, so handlers may see the one in between.
    SetAnchors(min, max);
    Vector2 delta = _sizeDelta;
    Coord(delta, axis) = size;
    SetSizeDelta(delta);
    Vector2 position = _anchoredPosition;
    const float pivot = Coord(_pivot, axis);
    // The far edges count inward, hence the minus. Right edge, inset 10, size 100 and pivot 0.5
    // give -10 - 50 = -60, which puts the right side at -10.
    Coord(position, axis) = end ? -inset - size * (1 - pivot) : inset + size * pivot;
    SetAnchoredPosition(position);
}

void RectTransform::SetLayoutPlacement(int axis, float position, float size, bool setSize, float scaleFactor) {
    const Vector2 topLeft{0, 1};
    Vector2 delta = _sizeDelta;
    // Otherwise the child keeps its own delta, which then counts as its size.
    if (setSize) Coord(delta, axis) = size;
    const float used = Coord(delta, axis);
    Vector2 anchored = _anchoredPosition;
    // Positions run right and down from the parent's top-left corner while y points up, so y is
    // negated: position 20, size 100, pivot 0.5 and factor 1 give -20 - 50 = -70.
    Coord(anchored, axis) =
        axis == 0 ? position + used * _pivot.X * scaleFactor : -position - used * (1 - _pivot.Y) * scaleFactor;
    // A layout pass that changes nothing must not bump the epoch, which would discard every cached
    // geometry.
    if (_anchorMin == topLeft && _anchorMax == topLeft && delta == _sizeDelta && anchored == _anchoredPosition) return;
    _anchorMin = _anchorMax = topLeft;
    _sizeDelta = delta;
    _anchoredPosition = anchored;
    // All fields are written before this single call, so handlers do not see a half-placed child.
    Changed();
}

void RectTransform::SetDrivenByCanvas(bool driven) {
    if (driven == _drivenByCanvas) return;
    _drivenByCanvas = driven;
    Changed();
}

// ---- hierarchy -----------------------------------------------------------------------------

void RectTransform::SetParent(RectTransform* parent, ParentPlacement placement) {
    GameObject* target = parent ? &parent->GetGameObject() : nullptr;
    if (placement == ParentPlacement::KeepLocal) {
        // The stored anchors, offset, delta, rotation and scale stay as they are and are read
        // against the new parent.
        GetGameObject().SetParent(target);
        return;
    }
    // A copy, because the cached matrix behind the reference is overwritten once the parent
    // changes.
    const Matrix2D world = LocalToWorld();
    GetGameObject().SetParent(target);
    const Matrix2D parentWorld = parent ? parent->LocalToWorld() : Matrix2D{};
    const Vector2 worldScale = WorldScaleOf(world), parentScale = WorldScaleOf(parentWorld);
    SetLocalRotation(WorldRotationOf(world) - WorldRotationOf(parentWorld));
    // World scale 2 under a parent of scale 4 becomes 0.5; a parent scale of 0 cannot be divided
    // out, so the world scale is taken as it is. SizeDelta is not adjusted, so a stretched
    // rectangle still takes its size from the new parent.
    SetLocalScale({parentScale.X != 0 ? worldScale.X / parentScale.X : worldScale.X,
                   parentScale.Y != 0 ? worldScale.Y / parentScale.Y : worldScale.Y});
    SetPosition({world.Tx, world.Ty});
}

// Counts children without a RectTransform too, for which GetChild() throws.
size_t RectTransform::ChildCount() const { return GetGameObject().ChildCount(); }

RectTransform& RectTransform::GetChild(size_t index) const {
    GameObject& child = GetGameObject().GetChild(index);
    if (RectTransform* rt = Find(child)) return *rt;
    throw InvalidOperationException("GetChild: '" + child.Name() + "' has no RectTransform");
}

}  // namespace engine
