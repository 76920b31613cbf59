#pragma once
// UIBehaviour: base of the UI's components. It finds (or adds) the object's RectTransform and
// receives the rectangle's size-change notification.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

class UIBehaviour : public Component {
public:
    // The RectTransform of this object; one is added when the object has none yet.
    RectTransform& GetRectTransform() const;

    // The width or the height of this object's rectangle changed (its own properties, its
    // parent's size through stretched anchors, or a new parent). Called at once, on active and
    // enabled components only, after the new size is in place.
    virtual void OnRectTransformDimensionsChange() {}

private:
    mutable Ref<RectTransform> _rectTransform;
};

}  // namespace engine
