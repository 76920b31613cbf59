#pragma once
// LanguageSpriteDropdown: a drop-down of flags, one option per available locale; picking one
// makes that locale the selected one.
//
// Start-up (asynchronous, when the component starts): await the package's initialization; load
// the flag entry's picture for every available locale, all at once; append one image-only
// option per flag, in the package's order, after any options the drop-down already has; choose
// the selected locale's position; only then listen to the drop-down, so that showing the
// current language never changes it. A failure on the way (a missing flag picture) leaves the
// drop-down without the flags and not listening, and is reported as a failure of a
// fire-and-forget operation.
//
// Built once; later changes of the selected locale made elsewhere are not shown. Put it on the
// object of the engine's Dropdown.

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedSprite.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Dropdown;
}

namespace app {

class LanguageSpriteDropdown : public engine::Component {
public:
    // `dropdownSprites`: the flag entry.
    explicit LanguageSpriteDropdown(engine::LocalizedSprite dropdownSprites = {})
        : _dropdownSprites(std::move(dropdownSprites)) {}

    // True once the flags are in and the drop-down is listened to.
    bool IsListening() const { return static_cast<bool>(_valueChanged); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Task<> StartAsync(engine::Ref<LanguageSpriteDropdown> self, engine::LocalizedSprite sprites);
    // The flags in the order of the available locales, whatever order they arrive in.
    static engine::Task<std::vector<engine::SpritePtr>> LoadFlags(engine::LocalizedSprite sprites);
    void SetLanguage(int index);

    engine::LocalizedSprite _dropdownSprites;
    engine::Ref<engine::Dropdown> _dropdown;
    engine::Subscription _valueChanged;
};

}  // namespace app
