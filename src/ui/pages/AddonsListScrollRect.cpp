#include "ui/pages/AddonsListScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "localization/LocalizedFromDBText.h"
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
        if (auto* name = container->AddonNameText()) name->SetEnabled(true);
    _followingSince.push_back(_cardsInUse.size());
    _cardLoadingTask = card->LoadPreviewAddonData();
    card->OnCardClickEvent.Subscribe([this](int id) { OnCardClick.Invoke(id); });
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

void AddonsListScrollRect::ClearCardsInUse() {
    for (const auto& card : _cardsInUse) card->Dispose();
    _cardsInUse.clear();
    _followingFirst = _followingEnd = 0;
    _followingSince.clear();
}

void AddonsListScrollRect::LateUpdate() { FollowLanguageNearTheWindow(); }

void AddonsListScrollRect::FollowLanguageNearTheWindow() {
    engine::ScrollRect* scroll = ScrollRect();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    const engine::HorizontalOrVerticalLayoutGroup* group = content ? content->LayoutGroup() : nullptr;
    if (!group || _cardsInUse.empty()) return;
    // The window grown by its own length on both sides of the scrolling axis, in the content's
    // space, where the layout group finds the cards inside it by binary search.
    engine::Rect near = scroll->ViewRect().WorldRect();
    if (group->IsVertical()) {
        near.Y -= near.Height;
        near.Height *= 3;
    } else {
        near.X -= near.Width;
        near.Width *= 3;
    }
    size_t first = 0, end = 0;
    if (!group->FindChildrenInside(content->WorldToLocal().TransformRect(near), first, end)) return;
    auto inside = [&](size_t i) { return i >= first && i < end; };
    for (size_t i = _followingFirst; i < _followingEnd; ++i)
        if (!inside(i)) SetNameFollowsLanguage(i, false);
    for (size_t i : _followingSince)
        if (!inside(i)) SetNameFollowsLanguage(i, false);
    for (size_t i = first; i < end; ++i)
        if (i < _followingFirst || i >= _followingEnd) SetNameFollowsLanguage(i, true);
    _followingFirst = first;
    _followingEnd = end;
    _followingSince.clear();
}

void AddonsListScrollRect::SetNameFollowsLanguage(size_t cardIndex, bool follows) {
    engine::ScrollRect* scroll = ScrollRect();
    engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content || cardIndex >= content->ChildCount()) return;
    // Children that are not cards (none in this list) have no name to switch. A name that
    // leaves the window's neighbourhood also lets its laid-out glyphs go; they are laid out
    // again when it is next drawn.
    if (auto* card = content->GetChild(cardIndex).GetGameObject().GetComponent<AddonsListCardElementsContainer>())
        if (auto* name = card->AddonNameText()) {
            name->SetEnabled(follows);
            if (!follows)
                if (auto* text = name->GetGameObject().GetComponent<engine::Text>()) text->ReleaseLayout();
        }
}

}  // namespace app
