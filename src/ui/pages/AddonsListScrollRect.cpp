#include "ui/pages/AddonsListScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/pages/AddonsListCard.h"
#include "ui/scrolls/NeedAddLastChecker.h"

namespace app {

void AddonsListScrollRect::Awake() {
    _cardLoadingTask = engine::CompletedTask();
    _scrollRect = GetGameObject().GetComponent<engine::ScrollRect>();
    _checker = GetGameObject().GetComponent<NeedAddLastChecker>();
    if (NeedAddLastChecker* checker = _checker.Get())
        _needAddLast = checker->NeedAddLast.Subscribe([this] { OnNeedAddLast(); });
    else
        engine::Log::Warning("AddonsListScrollRect on '" + GetGameObject().Name() +
                             "' has no NeedAddLastChecker before it and never makes cards");
}

void AddonsListScrollRect::OnDestroy() {
    if (NeedAddLastChecker* checker = _checker.Get()) checker->NeedAddLast.Unsubscribe(_needAddLast);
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
}

}  // namespace app
