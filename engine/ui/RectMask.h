#pragma once
// RectMask: clips the drawing and the hit-testing of its object's descendants to its rectangle
// (the bounding box on the screen), inside any clip above it. A scroll view's viewport carries
// one; what lies entirely outside is neither drawn nor visited.

#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask final : public UIBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
