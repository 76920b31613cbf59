#include "ui/pages/AddonsListCardPool.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/pages/AddonsListCard.h"

namespace app {

void AddonsListCardPool::Awake() { AddonsListCard::Pool = this; }

void AddonsListCardPool::OnDestroy() {
    if (AddonsListCard::Pool == this) AddonsListCard::Pool = nullptr;
}

ICreation<AddonsListCardElementsContainer>* AddonsListCardPool::Creator() {
    if (!_creator) _creator = GetGameObject().GetComponent<ICreation<AddonsListCardElementsContainer>>();
    return _creator;
}

AddonsListCardElementsContainer& AddonsListCardPool::GetFree() {
    AddonsListCardElementsContainer* card = nullptr;
    // A free card destroyed from outside (a scene being torn down) is skipped.
    while (!card && !_freeCards.empty()) {
        card = _freeCards.front().Get();
        _freeCards.pop_front();
    }
    if (!card) {
        ICreation<AddonsListCardElementsContainer>* creator = Creator();
        if (!creator)
            throw engine::InvalidOperationException("AddonsListCardPool on '" + GetGameObject().Name() +
                                                    "' has no free card and no AddonsListCardCreator next to it");
        card = &creator->Create();
    }
    card->GetGameObject().SetActive(true);
    return *card;
}

void AddonsListCardPool::SetFree(AddonsListCardElementsContainer& toSetFree) {
    for (const auto& free : _freeCards)
        if (free.Get() == &toSetFree) return;
    engine::GameObject& card = toSetFree.GetGameObject();
    card.SetActive(false);
    if (engine::RectTransform* poolRect = engine::RectTransform::Find(GetGameObject()))
        engine::RectTransform::Of(card).SetParent(poolRect, engine::ParentPlacement::KeepLocal);
    else
        card.SetParent(&GetGameObject());
    _freeCards.emplace_back(toSetFree);
}

}  // namespace app
