#pragma once
// The templates of advertising's own pages and slots: the consent page, and the native-ad slot
// of the lists and of the dialogue box (a slot of the box also shows the ad's main image).

#include "engine/core/Template.h"
#include "scene/AnimationSettings.h"

namespace engine {
class RectTransform;
}

namespace app {

class AddonsListScrollRectWithNative;
class ConsentPageElementsContainer;
class NativeComponentsContainer;

struct AdTemplates {
    static engine::Template<ConsentPageElementsContainer> ConsentPage(const AnimationSettings& animations);
    // A slot as wide as a list card, for the lists' pool.
    static engine::Template<NativeComponentsContainer> NativeSlot();
    // Builds a slot with its main image under `parent` (the dialogue box's), `width` wide.
    static NativeComponentsContainer& NativeSlotWithImage(engine::RectTransform& parent, float width);
    // The add-ons list of a page, from `top` below its top edge to its bottom, with a native
    // slot after every `k`-th card.
    static AddonsListScrollRectWithNative& AddonsListWithNative(engine::RectTransform& root, float top, int k);
};

}  // namespace app
