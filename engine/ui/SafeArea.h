#pragma once
// SafeArea: stretches its rectangle over the screen's safe area. Meant for a full-screen child
// of a root canvas; follows later changes of the safe area.

#include "engine/core/Event.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class SafeArea final : public UIBehaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    // Applies the current safe area now.
    void Apply();

private:
    Subscription _safeAreaChanged;  // while enabled
};

}  // namespace engine
