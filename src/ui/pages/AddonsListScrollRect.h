#pragma once
// AddonsListScrollRect: the lazily filled list of add-on cards, shared by the add-ons, the
// categories and the favourites lists. It sits on the object of the list's scroll view, next to
// a NeedAddLastChecker (added before it).
//
// The list is paged twice over. Its owner hands it add-on ids (AddAddons), five at a time; the
// list makes one card per frame, in id order, while the checker reports that the end of the
// list is in view -- and only once the card made before has read its data (its picture may still
// be loading). When the card just made leaves exactly one received id without a card, the list
// asks its owner for the next ids (OnAllAddonsIdAdded), one card before it would run dry; a page
// that comes back empty ends the paging, since the condition is not met again.
//
// The list grows while it lives: ids are appended, cards are appended, nothing is removed while
// scrolling. A list whose cards are removable (the favourites) shows a remove button on each card
// and reports its tap (OnCardRemove); its owner then takes the card out with RemoveAddon.
// ClearCardsInUse gives every card back to the pool; ToBaseState also forgets the ids (a
// categories list switching category); ReplaceAddons keeps the cards a new result shares at the
// front (search as you type). Cards still in the list when its object is destroyed go with it and
// are not given back.
//
// Names follow the language near the window only. A list keeps every card it made, and every
// enabled catalog text listens to language changes: a change would reload thousands of names at
// once, and each new card's subscription would cost more than the last. So once a frame the
// list keeps the name texts of the cards within one window length of its window enabled and
// disables the others; a disabled name keeps its text and, when it comes near again after a
// change of language, reloads it in the new one.
//
// Main thread only.

#include <list>
#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "localization/LocalizedFromDBText.h"

namespace engine {
class RectTransform;
class ScrollRect;
struct Rect;
}  // namespace engine

namespace app {

class AddonsListCard;
class NeedAddLastChecker;

class AddonsListScrollRect : public engine::Component {
public:
    // The tapped card's add-on id.
    engine::Event<int> OnCardClick;
    // Asks the owner for the next page of ids.
    engine::Event<> OnAllAddonsIdAdded;
    // The add-on id of a card whose remove button was tapped (removable lists only).
    engine::Event<int> OnCardRemove;

    // Whether cards made from now on show their remove button. Off by default; set on the template.
    void SetCardsRemovable(bool removable) { _cardsRemovable = removable; }
    bool CardsRemovable() const { return _cardsRemovable; }

    // The scroll view on the same object; null when there is none.
    engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }

    // Appends ids; their cards appear as the user scrolls.
    void AddAddons(const std::vector<int>& addonsId);
    // Every card back to the pool, then every id forgotten.
    virtual void ToBaseState();
    // Every card back to the pool, in display order; the ids stay.
    void ClearCardsInUse();
    // The ids of another result in place of the list's: the cards at the front that show the same
    // add-ons in the same places stay as they are (their pictures loaded), the others go back to
    // the pool, and the list goes on from there. When the cards kept leave at most one id without
    // a card, the list asks for the next ids at once (OnAllAddonsIdAdded), as making the card
    // before would have.
    void ReplaceAddons(const std::vector<int>& addonsId);

    // What every card's name becomes in its widget (LocalizedFromDBText::SetDecoration): for the
    // cards shown and those made from now on; empty for the catalog's own markup.
    void SetNameDecoration(LocalizedFromDBText::Decoration decoration);
    // Forgets the first `addonId` among the ids and gives its card, if it has one, back to the
    // pool; the cards after it move up. False when the list does not hold the id.
    bool RemoveAddon(int addonId);

    const std::vector<int>& DataSource() const { return _dataSource; }
    size_t CardCount() const { return _cardsInUse.size(); }
    const std::list<std::shared_ptr<AddonsListCard>>& CardsInUse() const { return _cardsInUse; }

    // Finds the scroll view and the checker and starts listening to the checker.
    void Awake() override;
    // Keeps the names near the window following the language (see the class comment).
    void LateUpdate() override;

protected:
    // Makes the card of `addonId` the list's last card and starts reading its data.
    virtual void AddLast(int addonId);
    // Gives the cards from the `kept`-th on back to the pool.
    virtual void KeepFirstCards(size_t kept);
    // The window grown by its own length on both sides along the list, in the content's space;
    // false while the list has no content with a layout group.
    bool NearTheWindow(engine::Rect& nearInContent) const;

    std::list<std::shared_ptr<AddonsListCard>> _cardsInUse;

private:
    void OnNeedAddLast();
    void FollowLanguageNearTheWindow();
    void SetNameFollowsLanguage(size_t laidOutIndex, bool follows);

    std::vector<int> _dataSource;
    LocalizedFromDBText::Decoration _nameDecoration;
    bool _cardsRemovable = false;
    engine::Task<> _cardLoadingTask;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<NeedAddLastChecker> _checker;
    engine::Subscription _needAddLast;
    engine::Subscription _historyChanged;  // AddonSendHistory::OnChanged, for the cards' marks
    // Cards whose names were last made to follow the language: the range [first, end) of the
    // content's laid-out children, and cards made since, which start following.
    size_t _followingFirst = 0, _followingEnd = 0;
    std::vector<engine::Ref<engine::RectTransform>> _followingSince;
};

}  // namespace app
