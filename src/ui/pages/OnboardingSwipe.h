#pragma once
// OnboardingSwipe: turns a horizontal swipe across the onboarding into a step between its
// screens: a swipe to the left asks for the next screen, to the right for the previous one. It
// sits on the page's background, under the screens' pictures and texts, which take no drags.
// A swipe counts when it ends MinDistance or more from where it began and moved more across than
// up or down. The Right key asks for the next screen and the Left key for the previous one, as
// swipes do.

#include "engine/core/Event.h"
#include "engine/ui/ArrowKeyHandler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace app {

class OnboardingSwipe : public engine::UIBehaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IArrowKeyHandler {
public:
    static constexpr float MinDistance = 140;  // logical pixels

    engine::Event<> OnSwipeToNext;
    engine::Event<> OnSwipeToPrevious;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    bool OnArrowKey(engine::ArrowKey key) override;
};

}  // namespace app
