#pragma once
// SliderLoadingBar: shows progress as the value of a slider.

#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "ui/widgets/LoadingBar.h"

namespace app {

class SliderLoadingBar : public LoadingBar {
public:
    explicit SliderLoadingBar(engine::Slider* loadingBar) : _loadingBar(loadingBar) {}

    void UpdateProgress(float value) override {
        if (auto* slider = _loadingBar.Get()) slider->SetValue(value);
    }

private:
    engine::Ref<engine::Slider> _loadingBar;
};

}  // namespace app
