#pragma once
// ImageLoadingBar: shows progress as the fill amount of an image.

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/widgets/LoadingBar.h"

namespace app {

class ImageLoadingBar : public LoadingBar {
public:
    explicit ImageLoadingBar(engine::Image* image) : _image(image) {}

    void UpdateProgress(float value) override {
        if (auto* image = _image.Get()) image->SetFillAmount(value);
    }

private:
    engine::Ref<engine::Image> _image;
};

}  // namespace app
