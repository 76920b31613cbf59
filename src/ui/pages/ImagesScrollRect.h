#pragma once
// ImagesScrollRect: the strip of an add-on's screenshots. LoadImages makes one screenshot per
// frame, in key order: a clone of the screenshot template, placed as the last child of the
// strip's content, loading its own picture. The routine stops when the component is destroyed
// with its page.
//
// Sits on the object of the strip's FixedScrollRect (added before it).

#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace app {

class FixedScrollRect;
class ImageLoader;

class ImagesScrollRect : public engine::Component {
public:
    // `imageTemplate`: one screenshot, set when the template is built.
    explicit ImagesScrollRect(engine::Template<ImageLoader> imageTemplate) : _imageTemplate(std::move(imageTemplate)) {}

    FixedScrollRect* ScrollRect() const { return _scrollRect.Get(); }

    // Starts making the screenshots (one per frame) and returns at once.
    void LoadImages(std::vector<std::string> keys);

    void Awake() override;

private:
    static engine::Task<> LoadImagesAsync(engine::Ref<ImagesScrollRect> self, std::vector<std::string> keys);

    engine::Template<ImageLoader> _imageTemplate;
    engine::Ref<FixedScrollRect> _scrollRect;
};

}  // namespace app
