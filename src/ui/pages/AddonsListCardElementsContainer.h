#pragma once
// AddonsListCardElementsContainer: the widgets of one add-on card -- the name, the preview
// picture and the button that covers the card. Cards are pooled: the creator clones the card
// template and tells each clone its pool, and a card that is no longer needed gives itself back
// with SetFree(), which first resets it so that it shows nothing of the add-on it showed before.
//
// Reset (ToBaseState): every click listener removed, the name emptied (localization id -1), a
// running picture load cancelled and the picture back in its loading state, the "New" and "Sent"
// marks and the remove button hidden.

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Button;
class GameObject;
}

namespace app {

class ImageLoader;
class LocalizedFromDBText;
template <typename T>
class IPool;

class AddonsListCardElementsContainer : public engine::UIBehaviour {
public:
    struct Widgets {
        LocalizedFromDBText* AddonNameText = nullptr;
        ImageLoader* PreviewImage = nullptr;
        engine::Button* OnCardButton = nullptr;
        engine::GameObject* NewMark = nullptr;  // "New": shown on add-ons a catalog update added
        engine::GameObject* SentMark = nullptr;  // "Sent" or "Update available" (AddonSendHistory)
        // The remove button's slot, shown only in lists whose cards can be removed; the button
        // (RemoveFavoriteButton) is built under it while it shows.
        engine::GameObject* RemoveSlot = nullptr;
    };
    // Set when the template is built.
    explicit AddonsListCardElementsContainer(const Widgets& widgets);

    // The pool that lent this card; stored by the creator.
    IPool<AddonsListCardElementsContainer>* Pool() const { return _pool; }
    void SetPool(IPool<AddonsListCardElementsContainer>* pool) { _pool = pool; }

    LocalizedFromDBText* AddonNameText() const { return _addonNameText.Get(); }
    ImageLoader* PreviewImage() const { return _previewImage.Get(); }
    engine::Button* OnCardButton() const { return _onCardButton.Get(); }
    engine::GameObject* NewMark() const { return _newMark.Get(); }
    engine::GameObject* SentMark() const { return _sentMark.Get(); }
    // The remove button while it shows; null otherwise.
    engine::Button* RemoveButton() const;

    // See the class comment.
    void ToBaseState();
    // Shows the remove button, moves the "Sent" mark to its left, clear of it, and returns the
    // button (null when the card has no slot for it).
    engine::Button* ShowRemoveButton();
    // ToBaseState, then back to the pool (deactivated, moved under the pool). Without a pool the
    // card is destroyed instead.
    void SetFree();

    // The name starts empty.
    void Awake() override;

private:
    engine::Ref<LocalizedFromDBText> _addonNameText;
    engine::Ref<ImageLoader> _previewImage;
    engine::Ref<engine::Button> _onCardButton;
    engine::Ref<engine::GameObject> _newMark;
    engine::Ref<engine::GameObject> _sentMark;
    engine::Ref<engine::GameObject> _removeSlot;
    engine::Vector2 _sentMarkPlace;  // where the "Sent" mark stands while the remove button is hidden
    IPool<AddonsListCardElementsContainer>* _pool = nullptr;
};

}  // namespace app
