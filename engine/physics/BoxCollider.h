#pragma once
// BoxCollider: an axis-aligned box on the logical screen that reports when it starts and stops
// overlapping other boxes.
//
// The box is centred on the centre of its object's screen rectangle (given by a rect source,
// usually the object's layout rectangle) plus Center(), and has the source's size unless a size
// of its own is set. Contacts are worked out once a frame, in the Physics phase, between every
// two enabled colliders of active objects whose boxes overlap (touching edges do not count):
//   OnContactBegin(other)  the first frame two boxes overlap
//   OnContactEnd(other)    the first frame they no longer do, or at once when either collider
//                          is disabled, deactivated or destroyed -- every begin gets its end
// Both colliders of a pair hear each event, in the order the pair was found. Main thread.

#include <functional>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class BoxCollider : public Component {
public:
    using RectSource = std::function<ScreenRect()>;

    // The object's rectangle on the screen; without one the box is centred on (0, 0).
    void SetRectSource(RectSource source) { _source = std::move(source); }
    // Own size of the box (logical pixels), instead of the source's.
    void SetSize(Vector2 size) { _size = size; }
    void ClearSize() { _size.reset(); }
    Vector2 Size() const;
    // Offset of the box's centre from the source rectangle's centre.
    void SetCenter(Vector2 offset) { _center = offset; }
    Vector2 Center() const { return _center; }
    // A free number for the app to sort colliders by (engines call it a layer); default 0.
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // The box on the logical screen now.
    ScreenRect WorldRect() const;
    bool IsTouching(const BoxCollider& other) const;
    size_t ContactCount() const;

    Event<BoxCollider&> OnContactBegin;
    Event<BoxCollider&> OnContactEnd;

    void OnEnable() override;
    void OnDisable() override;

private:
    RectSource _source;
    std::optional<Vector2> _size;
    Vector2 _center;
    int _layer = 0;
};

}  // namespace engine
