#pragma once
// OnLayoutRectSizeChangedNotifier: raises OnSizeChanged whenever the engine reports that its
// object's rectangle changed its width or height.

#include "engine/core/Event.h"
#include "engine/ui/UIBehaviour.h"

namespace app {

class OnLayoutRectSizeChangedNotifier : public engine::UIBehaviour {
public:
    engine::Event<> OnSizeChanged;

    void OnRectTransformDimensionsChange() override { OnSizeChanged.Invoke(); }
};

}  // namespace app
