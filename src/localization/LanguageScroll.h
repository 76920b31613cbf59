#pragma once
// LanguageScroll: the language strip, a FixedScrollRect of one flag per available locale.
// Whichever flag is current becomes the selected locale of the localization package -- during a
// drag as well, each time another flag becomes the nearest one.
//
// Start-up (asynchronous, when the component starts): await the package's initialization; make
// one flag from the template per available locale, in the package's order, under the strip's
// content (empty on the template), and wait until all of them show their pictures; jump to the
// selected locale's flag; only then listen to the strip, so that showing the current language
// never changes it. A failure on the way (a missing flag picture) leaves the strip as far as it
// got, not listening, and is reported as a failure of a fire-and-forget operation.
//
// The strip is built once. Once listening it also follows the selected locale when it is changed
// elsewhere (the Settings page's drop-down): it jumps to that language's flag without choosing it
// again, unless the user is dragging the strip at that moment, since the drag itself chooses.
// Put it on the object of the FixedScrollRect.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "localization/LanguageScrollImage.h"

namespace app {

class FixedScrollRect;

class LanguageScroll : public engine::Component {
public:
    explicit LanguageScroll(engine::Template<LanguageScrollImage> imageTemplate)
        : _imageTemplate(std::move(imageTemplate)) {}

    // True once the flags are made, the current one shown and the strip listened to.
    bool IsListening() const { return static_cast<bool>(_nowChildChanged); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Task<> StartAsync(engine::Ref<LanguageScroll> self);
    static engine::Task<> CreateImages(engine::Ref<LanguageScroll> self);
    void SelectCurrentLanguage();
    // Logs an index outside the available locales as an error and changes nothing.
    void SetLanguage(int index);
    // Puts the strip on `locale`'s flag when another one is current; chooses nothing.
    void FollowSelectedLocale(const engine::Locale& locale);

    engine::Template<LanguageScrollImage> _imageTemplate;
    engine::Ref<FixedScrollRect> _scrollRect;
    engine::Subscription _nowChildChanged;
    engine::Subscription _selectedLocaleChanged;
    // True while the strip moves to a language chosen elsewhere, so that moving is not choosing.
    bool _following = false;
};

}  // namespace app
