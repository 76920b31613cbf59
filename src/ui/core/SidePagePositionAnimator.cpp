/*
 * Slides a side panel with tween sequences that all come from BuildMove. Show and Hide run the
 * base step, set whether the panel can be dragged, and hand the sequence to Play with a callback
 * that raises the end event. ShowAgain, reached through the panel's swipe event, stores its
 * sequence directly instead. With no panel set, Show and Hide still play an empty sequence.
 */
#include "ui/core/SidePagePositionAnimator.h"

#include "engine/ui/RectTransform.h"
#include "ui/core/SidePageDraggableElement.h"

namespace app {

void SidePagePositionAnimator::Awake() {
    SidePageAnimator::Awake();
    _created = true;
    Follow();
}

void SidePagePositionAnimator::SetSideMenuElement(SidePageDraggableElement* element) {
    // Released first, so that setting a null panel also ends the link to the old one.
    _showSwipe.Reset();
    _sideMenuElement = element;
    if (_created) Follow();
}

void SidePagePositionAnimator::Follow() {
    auto* element = _sideMenuElement.Get();
    if (!element) return;
    engine::Ref<SidePagePositionAnimator> self(this);
    _showSwipe = element->OnEndShowSwipe.Listen([self] {
        if (self) self->ShowAgain();
    });
}

std::shared_ptr<engine::Sequence> SidePagePositionAnimator::BuildMove(engine::Vector2 target) {
    auto sequence = engine::Sequence::Create();
    SidePageDraggableElement* element = _sideMenuElement.Get();
    if (!element) return sequence;
    const GeneralAnimationPositionParameter& parameters = _animationParameters.AnimationParameters;
    engine::RectTransform& panel = element->GetRectTransform();
    auto x = engine::Tween::LocalX(panel, target.X, parameters.Duration);
    x->SetEase(parameters.AnimationXPositionCurve);
    auto y = engine::Tween::LocalY(panel, target.Y, parameters.Duration);
    y->SetEase(parameters.AnimationYPositionCurve);
    // The tweens run one after the other, and both borders have 0 on the axis that does not slide.
    // With a Duration of 0.3, a Left panel at y = 0 slides for 0.3 seconds and then rests for 0.3
    // before the sequence ends; a Top panel at x = 0 rests first and then slides.
    sequence->Append(x).Append(y);
    engine::Ref<SidePageDraggableElement> panelRef(element);
    // The panel is held through a Ref and looked up at each update, so the callback does nothing
    // once the panel is gone.
    sequence->OnUpdate([panelRef] {
        if (auto* e = panelRef.Get()) e->ReportProgress();
    });
    return sequence;
}

void SidePagePositionAnimator::Show() {
    SidePageAnimator::Show();
    SidePageDraggableElement* element = _sideMenuElement.Get();
    if (element) {
        element->SetIsDraggable(true);
        // Placed before the move is built and played, so the slide starts at the hide border
        // wherever the panel was left.
        element->GetRectTransform().SetLocalPosition(element->HidePositionBorder());
    }
    const engine::Vector2 target = element ? element->ShowPositionBorder() : engine::Vector2{};
    Play(BuildMove(target), [this] { InvokeOnShowAnimationEnd(); });
}

void SidePagePositionAnimator::Hide() {
    SidePageAnimator::Hide();
    SidePageDraggableElement* element = _sideMenuElement.Get();
    if (element) element->SetIsDraggable(false);
    const engine::Vector2 target = element ? element->HidePositionBorder() : engine::Vector2{};
    engine::Ref<SidePageDraggableElement> panelRef(element);
    Play(BuildMove(target), [this, panelRef] {
        if (auto* e = panelRef.Get()) e->SetIsDraggable(true);
        InvokeOnHideAnimationEnd();
    });
}

void SidePagePositionAnimator::ShowAgain() {
    SidePageDraggableElement* element = _sideMenuElement.Get();
    if (!element) return;
    // Stored as the current sequence without a kill callback: the one still running (if any)
    // plays on, and this move raises no event of its own.
    _nowAnimation = BuildMove(element->ShowPositionBorder());
}

}  // namespace app
