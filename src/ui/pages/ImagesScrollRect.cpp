/*
 * Clones a template into the strip's content for each key in a coroutine that waits a frame after
 * each clone and checks its component again before the next.
 */
#include "ui/pages/ImagesScrollRect.h"

#include "engine/async/Awaitables.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "loaders/ImageLoader.h"
#include "ui/scrolls/FixedScrollRect.h"
#include "ui/scrolls/ScrollRectWithEvents.h"

namespace app {

// Until this has run, ScrollRect() is null and LoadImagesAsync ends at its first key.
void ImagesScrollRect::Awake() { _scrollRect = GetGameObject().GetComponent<FixedScrollRect>(); }

void ImagesScrollRect::LoadImages(std::vector<std::string> keys) {
    engine::FireAndForget(LoadImagesAsync(engine::Ref<ImagesScrollRect>(this), std::move(keys)));
}

engine::Task<> ImagesScrollRect::LoadImagesAsync(engine::Ref<ImagesScrollRect> self, std::vector<std::string> keys) {
    for (std::string& key : keys) {
        if (!self) co_return;
        FixedScrollRect* strip = self->ScrollRect();
        ScrollRectWithEvents* scroll = strip ? strip->ScrollRect() : nullptr;
        engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
        // A missing content or template ends the whole routine, not just this key.
        if (!content || !self->_imageTemplate) co_return;
        ImageLoader& screenshot = self->_imageTemplate.Instantiate(nullptr);
        engine::RectTransform::Of(screenshot.GetGameObject()).SetParent(content, engine::ParentPlacement::KeepLocal);
        // The key can be moved out because the coroutine owns its copy of the list, which also
        // keeps the loop valid across the waits.
        screenshot.Load(std::move(key));
        co_await engine::NextFrame();
    }
}

}  // namespace app
