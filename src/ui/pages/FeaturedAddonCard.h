#pragma once
// FeaturedAddonCard: one picture of the main menu's row of add-ons -- the add-on's preview with
// its name under it, the whole card a button. Show() reads the add-on's preview data and shows
// it; a tap raises OnCardClick with the add-on's id. The name follows the language.
//
// States: Empty (made from the template) -- Show --> Loading -- data read --> Shown; a failing
// read leaves the card Empty and fails Show's task. A card destroyed meanwhile drops the data.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace app {

class ImageLoader;
class LocalizedFromDBText;

class FeaturedAddonCard : public engine::Component {
public:
    struct Widgets {
        LocalizedFromDBText* AddonNameText = nullptr;
        ImageLoader* PreviewImage = nullptr;
        engine::Button* OnCardButton = nullptr;
    };
    // Set when the template is built.
    explicit FeaturedAddonCard(const Widgets& widgets);

    // The add-on id given to Show; -1 before.
    int AddonId() const { return _addonId; }
    LocalizedFromDBText* AddonNameText() const { return _addonNameText.Get(); }

    // Fails as the preview data query fails.
    engine::Task<> Show(int addonId);

    // Raised with AddonId on a tap once Show was called.
    engine::Event<int> OnCardClick;

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task<> ShowAsync(engine::Ref<FeaturedAddonCard> self, int addonId);

    int _addonId = -1;
    engine::Ref<LocalizedFromDBText> _addonNameText;
    engine::Ref<ImageLoader> _previewImage;
    engine::Ref<engine::Button> _onCardButton;
    engine::Subscription _click;
};

}  // namespace app
