#pragma once
// CategoriesListCardElementsContainer: the widgets of one category card -- the name, the picture
// (a template may have none) and the toggle that covers the card. Cards are pooled like the
// add-on cards: the creator tells each clone its pool, and a card no longer needed gives itself
// back with SetFree(), which first resets it.
//
// Reset (ToBaseState), in this order: every listener of the toggle removed; the toggle taken out
// of its group, then switched off -- with no listener left and no group, nothing is raised and
// nothing forbids it; the name emptied (localization id -1); the picture back in its loading
// state and its running load cancelled. A reused card therefore starts off, outside any group
// and without listeners, until its new card puts it into the page's group.

#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {
class Toggle;
}

namespace app {

class ImageLoader;
class LocalizedFromDBText;
template <typename T>
class IPool;

class CategoriesListCardElementsContainer : public engine::UIBehaviour {
public:
    struct Widgets {
        LocalizedFromDBText* CategoryNameText = nullptr;
        ImageLoader* PreviewImage = nullptr;  // optional
        engine::Toggle* OnCardButtonToggle = nullptr;
    };
    // Set when the template is built.
    explicit CategoriesListCardElementsContainer(const Widgets& widgets);

    // The pool that lent this card; stored by the creator.
    IPool<CategoriesListCardElementsContainer>* Pool() const { return _pool; }
    void SetPool(IPool<CategoriesListCardElementsContainer>* pool) { _pool = pool; }

    LocalizedFromDBText* CategoryNameText() const { return _categoryNameText.Get(); }
    // Null on a template without a picture.
    ImageLoader* PreviewImage() const { return _previewImage.Get(); }
    engine::Toggle* OnCardButtonToggle() const { return _onCardButtonToggle.Get(); }

    // See the class comment.
    void ToBaseState();
    // ToBaseState, then back to the pool (deactivated, moved under the pool). Without a pool the
    // card is destroyed instead.
    void SetFree();

    // The name starts empty.
    void Awake() override;

private:
    engine::Ref<LocalizedFromDBText> _categoryNameText;
    engine::Ref<ImageLoader> _previewImage;
    engine::Ref<engine::Toggle> _onCardButtonToggle;
    IPool<CategoriesListCardElementsContainer>* _pool = nullptr;
};

}  // namespace app
