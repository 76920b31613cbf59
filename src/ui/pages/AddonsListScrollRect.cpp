#include "ui/pages/AddonsListScrollRect.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedFromDBText.h"
#include "ui/pages/AddonSendHistory.h"
#include "ui/pages/AddonsListCard.h"
#include "ui/scrolls/NeedAddLastChecker.h"

namespace app {

void AddonsListScrollRect::Awake() {
    _cardLoadingTask = engine::CompletedTask();
    _scrollRect = GetGameObject().GetComponent<engine::ScrollRect>();
    _checker = GetGameObject().GetComponent<NeedAddLastChecker>();
    if (NeedAddLastChecker* checker = _checker.Get())
        _needAddLast = checker->NeedAddLast.Listen([this] { OnNeedAddLast(); });
    else
        engine::Log::Warning("AddonsListScrollRect on '" + GetGameObject().Name() +
                             "' has no NeedAddLastChecker before it and never makes cards");
    // One listener for the whole list: a card of its own each would make every new card copy the
    // event's list of thousands of handlers.
    _historyChanged = AddonSendHistory::OnChanged.Listen([this](int addonId) {
        for (const auto& card : _cardsInUse)
            if (card->AddonId() == addonId) card->ShowSentMark();
    });
}

void AddonsListScrollRect::OnNeedAddLast() {
    const size_t n = _cardsInUse.size();
    if (n >= _dataSource.size() || !_cardLoadingTask.IsCompleted()) return;
    AddLast(_dataSource[n]);
}

void AddonsListScrollRect::AddLast(int addonId) {
    auto card = std::make_shared<AddonsListCard>(addonId);
    engine::ScrollRect* scroll = ScrollRect();
    if (engine::RectTransform* rect = card->Transform(); rect && scroll && scroll->Content())
        rect->SetParent(scroll->Content(), engine::ParentPlacement::KeepLocal);
    // A card back from the pool may come with its name switched off far away.
    if (auto* container = card->ElementsContainer())
        if (auto* name = container->AddonNameText()) {
            name->SetEnabled(true);
            name->SetDecoration(_nameDecoration);
        }
    if (engine::RectTransform* rect = card->Transform()) _followingSince.emplace_back(*rect);
    _cardLoadingTask = card->LoadPreviewAddonData();
    card->OnCardClickEvent.Subscribe([this](int id) { OnCardClick.Invoke(id); });
    if (auto* container = card->ElementsContainer())
        if (_cardsRemovable)
            if (engine::Button* remove = container->ShowRemoveButton())
                remove->OnClick.Subscribe([this, addonId] { OnCardRemove.Invoke(addonId); });
    _cardsInUse.push_back(std::move(card));
    if (_cardsInUse.size() + 1 == _dataSource.size()) OnAllAddonsIdAdded.Invoke();
}

void AddonsListScrollRect::AddAddons(const std::vector<int>& addonsId) {
    _dataSource.insert(_dataSource.end(), addonsId.begin(), addonsId.end());
}

void AddonsListScrollRect::ToBaseState() {
    ClearCardsInUse();
    _dataSource.clear();
}

void AddonsListScrollRect::SetNameDecoration(LocalizedFromDBText::Decoration decoration) {
    _nameDecoration = std::move(decoration);
    for (const auto& card : _cardsInUse)
        if (auto* container = card->ElementsContainer())
            if (auto* name = container->AddonNameText()) name->SetDecoration(_nameDecoration);
}

void AddonsListScrollRect::ReplaceAddons(const std::vector<int>& addonsId) {
    size_t kept = 0;
    for (const auto& card : _cardsInUse) {
        if (kept == addonsId.size() || card->AddonId() != addonsId[kept]) break;
        ++kept;
    }
    KeepFirstCards(kept);
    _dataSource = addonsId;
    if (kept > 0 && kept + 1 >= _dataSource.size()) OnAllAddonsIdAdded.Invoke();
}

void AddonsListScrollRect::KeepFirstCards(size_t kept) {
    if (kept == 0) {
        ClearCardsInUse();
        return;
    }
    auto first = _cardsInUse.begin();
    std::advance(first, std::min(kept, _cardsInUse.size()));
    for (auto card = first; card != _cardsInUse.end(); ++card) (*card)->Dispose();
    _cardsInUse.erase(first, _cardsInUse.end());
    // The next pass finds the names that follow the language again from the window: every card
    // kept counts as made since.
    _followingFirst = _followingEnd = 0;
    _followingSince.clear();
    for (const auto& card : _cardsInUse)
        if (engine::RectTransform* rect = card->Transform()) _followingSince.emplace_back(*rect);
}

void AddonsListScrollRect::ClearCardsInUse() {
    for (const auto& card : _cardsInUse) card->Dispose();
    _cardsInUse.clear();
    _followingFirst = _followingEnd = 0;
    _followingSince.clear();
}

bool AddonsListScrollRect::RemoveAddon(int addonId) {
    const auto id = std::find(_dataSource.begin(), _dataSource.end(), addonId);
    if (id == _dataSource.end()) return false;
    _dataSource.erase(id);
    const auto card = std::find_if(_cardsInUse.begin(), _cardsInUse.end(),
                                   [addonId](const auto& c) { return c->AddonId() == addonId; });
    if (card == _cardsInUse.end()) return true;
    (*card)->Dispose();
    _cardsInUse.erase(card);
    // The cards after it have moved up a place: the next pass looks at every name again.
    _followingFirst = _followingEnd = 0;
    _followingSince.clear();
    for (const auto& rest : _cardsInUse)
        if (engine::RectTransform* rect = rest->Transform()) _followingSince.emplace_back(*rect);
    return true;
}

void AddonsListScrollRect::LateUpdate() { FollowLanguageNearTheWindow(); }

bool AddonsListScrollRect::NearTheWindow(engine::Rect& nearInContent) const {
    engine::ScrollRect* scroll = ScrollRect();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    const engine::HorizontalOrVerticalLayoutGroup* group = content ? content->LayoutGroup() : nullptr;
    if (!group) return false;
    // The window grown by its own length on both sides of the scrolling axis, in the content's
    // space.
    engine::Rect near = scroll->ViewRect().WorldRect();
    if (group->IsVertical()) {
        near.Y -= near.Height;
        near.Height *= 3;
    } else {
        near.X -= near.Width;
        near.Width *= 3;
    }
    nearInContent = content->WorldToLocal().TransformRect(near);
    return true;
}

void AddonsListScrollRect::FollowLanguageNearTheWindow() {
    engine::Rect near;
    if (_cardsInUse.empty() || !NearTheWindow(near)) return;
    // The layout group finds the cards inside by binary search over the children it lays out.
    const engine::HorizontalOrVerticalLayoutGroup& group = *ScrollRect()->Content()->LayoutGroup();
    size_t first = 0, end = 0;
    if (!group.FindChildrenInside(near, first, end)) return;
    auto inside = [&](size_t i) { return i >= first && i < end; };
    for (size_t i = _followingFirst; i < _followingEnd; ++i)
        if (!inside(i)) SetNameFollowsLanguage(i, false);
    // Cards made since the last pass were laid out after it: their children's index is theirs now.
    for (const auto& card : _followingSince)
        if (const engine::RectTransform* rect = card.Get())
            if (const size_t i = group.LaidOutIndexOf(*rect); i != group.LaidOutChildCount() && !inside(i))
                SetNameFollowsLanguage(i, false);
    for (size_t i = first; i < end; ++i)
        if (i < _followingFirst || i >= _followingEnd) SetNameFollowsLanguage(i, true);
    _followingFirst = first;
    _followingEnd = end;
    _followingSince.clear();
}

void AddonsListScrollRect::SetNameFollowsLanguage(size_t laidOutIndex, bool follows) {
    const engine::HorizontalOrVerticalLayoutGroup* group = ScrollRect()->Content()->LayoutGroup();
    if (laidOutIndex >= group->LaidOutChildCount()) return;
    // Children that are not cards (native-ad slots) have no name to switch. A name that leaves
    // the window's neighbourhood also lets its laid-out glyphs go; they are laid out again when
    // it is next drawn.
    if (auto* card = group->LaidOutChild(laidOutIndex).GetGameObject().GetComponent<AddonsListCardElementsContainer>())
        if (auto* name = card->AddonNameText()) {
            name->SetEnabled(follows);
            if (!follows)
                if (auto* text = name->GetGameObject().GetComponent<engine::Text>()) text->ReleaseLayout();
        }
}

}  // namespace app
