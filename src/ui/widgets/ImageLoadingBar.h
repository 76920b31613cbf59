#pragma once
// ImageLoadingBar: shows progress as the fill amount of an image; failed, the fill is empty and
// the bar's track (an image under the fill, optional) takes the failure colour.

#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "ui/widgets/LoadingBar.h"

namespace app {

class ImageLoadingBar : public LoadingBar {
public:
    explicit ImageLoadingBar(engine::Image* image, engine::Image* track = nullptr,
                             engine::Color failedTrackColor = engine::Color::White())
        : _image(image), _track(track), _failedTrackColor(failedTrackColor) {}

    void UpdateProgress(float value) override {
        if (auto* image = _image.Get()) image->SetFillAmount(value);
    }

    void SetLook(Look look) override {
        if (look == Look::Failed) UpdateProgress(0);
        auto* track = _track.Get();
        if (!track) return;
        if (look == Look::Failed) {
            if (!_progressTrackColor) _progressTrackColor = track->GetColor();
            track->SetColor(_failedTrackColor);
        } else if (_progressTrackColor) {
            track->SetColor(*_progressTrackColor);
        }
    }

private:
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Image> _track;
    engine::Color _failedTrackColor;
    std::optional<engine::Color> _progressTrackColor;  // the track's own, kept while failed
};

}  // namespace app
