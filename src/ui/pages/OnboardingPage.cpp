/*
 * Drives the onboarding overlay: clicks raise the page's own events, swipes come from the
 * container's swipe component, and both end in ShowScreen, the one place that changes
 * _nowScreenIndex. The container keeps its widgets as references that can become empty, so each
 * use checks them first. Closing goes through the parent's local page stack, and disposal records
 * that onboarding is done.
 */
#include "ui/pages/OnboardingPage.h"

#include "base/OnboardingRequirementController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/core/LocalPageStack.h"

namespace app {

void OnboardingPageElementsContainer::SetWidgets(const Widgets& widgets) {
    _onboardingScreens.assign(widgets.OnboardingScreens.begin(), widgets.OnboardingScreens.end());
    _previousButton = widgets.PreviousButton;
    _nextButton = widgets.NextButton;
    _skipButton = widgets.SkipButton;
    _nextButtonText = widgets.NextButtonText;
    _nextText = widgets.NextText;
    _lastNextText = widgets.LastNextText;
    _swipe = widgets.Swipe;
}

std::vector<OnboardingScreen*> OnboardingPageElementsContainer::OnboardingScreens() const {
    std::vector<OnboardingScreen*> screens;
    // Destroyed screens are skipped, so an index counts the screens still alive and not the places
    // in the template.
    for (const auto& screen : _onboardingScreens)
        if (screen) screens.push_back(screen.Get());
    return screens;
}

OnboardingPage::OnboardingPage(UISimplePage& parent) : OverlayBox(parent) {
    // The events are this page's own, so the handlers cannot outlive it.
    OnNextButton.Subscribe([this] { NextScreenOrClose(); });
    OnPreviousButton.Subscribe([this] { ShowPreviousScreen(); });
    OnSkipButton.Subscribe([this] { Close(); });
}

void OnboardingPage::Dispose() {
    OverlayBox::Dispose();
    OnboardingRequirementController::SetNotNeed();
}

void OnboardingPage::Wire(OnboardingPageElementsContainer& container) {
    RaiseOnClick(container.PreviousButton(), &OnboardingPage::OnPreviousButton);
    RaiseOnClick(container.NextButton(), &OnboardingPage::OnNextButton);
    RaiseOnClick(container.SkipButton(), &OnboardingPage::OnSkipButton);
    if (OnboardingSwipe* swipe = container.Swipe()) {
        std::weak_ptr<UIBasePage> weak = weak_from_this();
        swipe->OnSwipeToNext.Subscribe([weak] {
            // Goes straight to ShowScreen, which ignores an index past the end: a swipe on the
            // last screen does nothing, where the Next button would close the page.
            if (auto self = std::static_pointer_cast<OnboardingPage>(weak.lock()))
                self->ShowScreen(self->_nowScreenIndex + 1);
        });
        swipe->OnSwipeToPrevious.Subscribe([weak] {
            if (auto self = std::static_pointer_cast<OnboardingPage>(weak.lock())) self->ShowPreviousScreen();
        });
    }
    // All screens are hidden first, whatever state the template left them in; the index is still
    // -1, so the call below opens screen 0.
    for (OnboardingScreen* screen : container.OnboardingScreens()) screen->Hide();
    NextScreenOrClose();
}

void OnboardingPage::NextScreenOrClose() {
    OnboardingPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    // With no screens, -1 + 1 equals 0 and the page closes at once; with three, Next closes it
    // from index 2.
    if (_nowScreenIndex + 1 == static_cast<int>(container->OnboardingScreens().size())) {
        Close();
        return;
    }
    ShowNextScreen();
}

// Closes this page only: the call may come while the page is still being shown.
void OnboardingPage::Close() {
    std::shared_ptr<UISimplePage> parent = Parent();
    // HideLast acts on whatever is on top, so without this check a late call could close another
    // page.
    if (parent && parent->LocalPageStack().Last().get() == this) parent->LocalPageStack().HideLast();
}

void OnboardingPage::ShowNextScreen() { ShowScreen(_nowScreenIndex + 1); }

void OnboardingPage::ShowPreviousScreen() {
    if (_nowScreenIndex <= 0) return;
    ShowScreen(_nowScreenIndex - 1);
}

// Hides the current screen (if any) and shows the one at `index`, which must exist.
void OnboardingPage::ShowScreen(int index) {
    OnboardingPageElementsContainer* container = ElementsContainer();
    if (!container) return;
    std::vector<OnboardingScreen*> screens = container->OnboardingScreens();
    if (index < 0 || index >= static_cast<int>(screens.size())) return;
    // The old index is checked again because the list is rebuilt on each call and may have become
    // shorter.
    if (_nowScreenIndex >= 0 && _nowScreenIndex < static_cast<int>(screens.size())) screens[_nowScreenIndex]->Hide();
    _nowScreenIndex = index;
    screens[_nowScreenIndex]->Show();
    UpdateNextButtonText(*container, screens.size());
    // There is nothing before the first screen: Previous looks and acts switched off there.
    if (engine::Button* previous = container->PreviousButton()) {
        const bool any = _nowScreenIndex > 0;
        previous->SetInteractable(any);
        if (auto* group = previous->GetGameObject().GetComponent<engine::CanvasGroup>())
            group->SetAlpha(any ? 1.0f : 0.4f);
    }
}

void OnboardingPage::UpdateNextButtonText(const OnboardingPageElementsContainer& container, size_t screens) const {
    engine::LocalizedTextBinding* text = container.NextButtonText();
    if (!text) return;
    const bool last = _nowScreenIndex + 1 == static_cast<int>(screens);
    text->SetStringReference(last ? container.LastNextText() : container.NextText());
}

}  // namespace app
