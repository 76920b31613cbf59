#pragma once
// OnboardingPage: an overlay that walks a first-time user through a fixed series of screens with
// Previous and Next buttons. Next on the last screen closes it; closing it in any way (that
// Next, the back key, or the parent page disposing it) records that onboarding is no longer
// needed (OnboardingRequirementController).
//
// States (_nowScreenIndex): -1, no screen -- container made --> 0 -- Next --> 1 ... last
// -- Next --> closing (hidden, disposed when its hide ends). Previous steps back down to 0 and
// does nothing there. Exactly one screen is active from the container's making on; a template
// without screens closes the page as soon as its container is made.
//
// Callers: construct it with the page it covers and show it with ShowLast on that page's local
// stack. The container is made when the page is shown, placed under the parent page's
// transform, and destroyed (not pooled) on Dispose. Owned by std::shared_ptr, as every page.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "ui/core/OverlayPageElementsContainer.h"
#include "ui/pages/OnboardingSwipe.h"
#include "ui/pages/OverlayBox.h"
#include "ui/widgets/OnboardingScreen.h"

namespace app {

class OnboardingPageElementsContainer : public OverlayPageElementsContainer {
public:
    struct Widgets {
        std::vector<OnboardingScreen*> OnboardingScreens;  // in the order they are walked
        engine::Button* PreviousButton = nullptr;
        engine::Button* NextButton = nullptr;
        // Optional: closes the page from any screen.
        engine::Button* SkipButton = nullptr;
        // Optional: the Next button's caption, which reads NextText on every screen but the last
        // and LastNextText there.
        engine::LocalizedTextBinding* NextButtonText = nullptr;
        engine::LocalizedString NextText;
        engine::LocalizedString LastNextText;
        // Optional: the swipes between screens (a swipe never closes the page).
        OnboardingSwipe* Swipe = nullptr;
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets);

    // The screens that still exist, in order.
    std::vector<OnboardingScreen*> OnboardingScreens() const;
    engine::Button* PreviousButton() const { return _previousButton.Get(); }
    engine::Button* NextButton() const { return _nextButton.Get(); }
    engine::Button* SkipButton() const { return _skipButton.Get(); }
    engine::LocalizedTextBinding* NextButtonText() const { return _nextButtonText.Get(); }
    const engine::LocalizedString& NextText() const { return _nextText; }
    const engine::LocalizedString& LastNextText() const { return _lastNextText; }
    OnboardingSwipe* Swipe() const { return _swipe.Get(); }

private:
    std::vector<engine::Ref<OnboardingScreen>> _onboardingScreens;
    engine::Ref<engine::Button> _previousButton;
    engine::Ref<engine::Button> _nextButton;
    engine::Ref<engine::Button> _skipButton;
    engine::Ref<engine::LocalizedTextBinding> _nextButtonText;
    engine::LocalizedString _nextText;
    engine::LocalizedString _lastNextText;
    engine::Ref<OnboardingSwipe> _swipe;
};

class OnboardingPage : public OverlayBox<OnboardingPageElementsContainer, OnboardingPage> {
public:
    explicit OnboardingPage(UISimplePage& parent);

    engine::Event<> OnNextButton;
    engine::Event<> OnPreviousButton;
    // Closes the page from whichever screen is shown, as Next on the last one does.
    engine::Event<> OnSkipButton;

    // The index of the screen shown; -1 before the first.
    int NowScreenIndex() const { return _nowScreenIndex; }

    // The page's own disposal, then the flag that onboarding is no longer needed.
    void Dispose() override;

protected:
    // Binds the buttons, deactivates every screen and shows the first (or closes the page when
    // there is none).
    void Wire(OnboardingPageElementsContainer& container) override;

private:
    void NextScreenOrClose();
    void Close();
    void ShowNextScreen();
    void ShowPreviousScreen();
    void ShowScreen(int index);
    void UpdateNextButtonText(const OnboardingPageElementsContainer& container, size_t screens) const;

    int _nowScreenIndex = -1;
};

}  // namespace app
