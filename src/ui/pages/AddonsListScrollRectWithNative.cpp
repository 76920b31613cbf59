#include "ui/pages/AddonsListScrollRectWithNative.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/pages/AddonsListCard.h"
#include "ui/widgets/NativeContainersPool.h"

namespace app {

void AddonsListScrollRectWithNative::AddLast(int addonId) {
    AddonsListScrollRect::AddLast(addonId);
    const auto n = static_cast<std::int32_t>(CardCount());
    if ((n - 1) % _indexMultipleToAdd != 0) return;
    auto* scroll = ScrollRect();
    engine::RectTransform* card = _cardsInUse.back()->Transform();
    if (!NativeContainersPool::Instance() || !scroll || !scroll->Content() || !card) return;
    // The place follows the card just added; it is in the window's end, so its slot comes at once.
    // It joins the content last, in the state its slot gave it: the content's layout group takes
    // an appended child in as it is, while a child that starts or stops ignoring layout makes it
    // measure all its children again.
    auto& rect = engine::RectTransform::Create("NativeAdSlot");
    rect.GetGameObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    _places.push_back({rect, *card, nullptr, false});
    Lend(_places.back());
    _nativeInUse.push_back(_places.size() - 1);
    rect.SetParent(scroll->Content(), engine::ParentPlacement::KeepLocal);
}

void AddonsListScrollRectWithNative::Lend(Place& place) {
    engine::RectTransform* rect = place.Rect.Get();
    if (!rect) return;
    NativeComponentsContainer& slot = NativeContainersPool::Instance()->GetFree();
    auto& slotRect = engine::RectTransform::Of(slot.GetGameObject());
    // The place is as tall as the slot asks to be and as wide as the content's column (the
    // layout group sets that while the place takes room; a collapsed place keeps it); the slot
    // covers its place.
    const auto* element = slot.GetGameObject().GetComponent<engine::LayoutElement>();
    const float height = element && element->PreferredHeight() > 0 ? element->PreferredHeight() : slotRect.Size().Y;
    const engine::RectTransform& content = *ScrollRect()->Content();
    const auto* column = content.LayoutGroup();
    const float width = content.Size().X - (column ? static_cast<float>(column->Padding().Horizontal()) : 0);
    rect->SetSizeDelta({width, height});
    slotRect.SetParent(rect, engine::ParentPlacement::KeepLocal);
    slotRect.SetAnchors({0, 0}, {1, 1});
    slotRect.SetPivot({0.5f, 0.5f});
    slotRect.SetSizeDelta({0, 0});
    slotRect.SetAnchoredPosition({0, 0});
    place.Slot = slot;
    rect->GetGameObject().SetActive(true);
    FollowSlot(place);
}

void AddonsListScrollRectWithNative::GiveBack(Place& place) {
    if (NativeComponentsContainer* slot = place.Slot.Get()) {
        if (auto* pool = NativeContainersPool::Instance())
            pool->SetFree(*slot);
        else
            engine::GameObject::Destroy(slot->GetGameObject());
    }
    place.Slot = nullptr;
    // A collapsed place far away is kept out of the content's children entirely, so that the
    // layout group's children it does not place stay the few near the window.
    if (engine::RectTransform* rect = place.Rect.Get(); rect && !place.TakesRoom)
        rect->GetGameObject().SetActive(false);
}

void AddonsListScrollRectWithNative::FollowSlot(Place& place) {
    const NativeComponentsContainer* slot = place.Slot.Get();
    engine::RectTransform* rect = place.Rect.Get();
    if (!slot || !rect || slot->IsLoaded() == place.TakesRoom) return;
    place.TakesRoom = slot->IsLoaded();
    if (auto* element = rect->GetGameObject().GetComponent<engine::LayoutElement>())
        element->SetIgnoreLayout(!place.TakesRoom);
}

void AddonsListScrollRectWithNative::FindPlacesInside(const engine::Rect& near, size_t& first, size_t& end) const {
    const engine::HorizontalOrVerticalLayoutGroup* group = ScrollRect()->Content()->LayoutGroup();
    const bool vertical = !group || group->IsVertical();
    // Cards follow each other along the list, so "entirely before" holds for a prefix of the
    // places and "entirely after" for a suffix, as the layout group's own search assumes.
    auto cardRect = [&](size_t i) {
        const engine::RectTransform* card = _places[i].Card.Get();
        return card ? card->RectInParentSpace() : engine::Rect{};
    };
    auto before = [&](size_t i) {
        const engine::Rect r = cardRect(i);
        return vertical ? r.YMin() >= near.YMax() : r.XMax() <= near.XMin();
    };
    auto after = [&](size_t i) {
        const engine::Rect r = cardRect(i);
        return vertical ? r.YMax() <= near.YMin() : r.XMin() >= near.XMax();
    };
    size_t lo = 0, hi = _placesLaidOut;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        (before(mid) ? lo = mid + 1 : hi = mid);
    }
    first = lo;
    hi = _placesLaidOut;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        (after(mid) ? hi = mid : lo = mid + 1);
    }
    end = lo;
}

void AddonsListScrollRectWithNative::LateUpdate() {
    AddonsListScrollRect::LateUpdate();
    for (size_t i : _nativeInUse) FollowSlot(_places[i]);
    engine::Rect near;
    if (NativeContainersPool::Instance() && NearTheWindow(near)) {
        size_t first = 0, end = 0;
        FindPlacesInside(near, first, end);
        // Places made in this frame are not laid out yet; they hold the slots they came with.
        std::erase_if(_nativeInUse, [&](size_t i) {
            if (i >= _placesLaidOut || (i >= first && i < end)) return false;
            GiveBack(_places[i]);
            return true;
        });
        for (size_t i = first; i < end; ++i)
            if (!_places[i].Slot) {
                Lend(_places[i]);
                _nativeInUse.push_back(i);
            }
    }
    _placesLaidOut = _places.size();
}

void AddonsListScrollRectWithNative::KeepFirstCards(size_t kept) {
    AddonsListScrollRect::KeepFirstCards(kept);
    // Place i follows card i * k.
    const auto k = static_cast<size_t>(_indexMultipleToAdd);
    const size_t keptPlaces = kept == 0 ? 0 : (kept - 1) / k + 1;
    if (keptPlaces >= _places.size()) return;
    std::erase_if(_nativeInUse, [&](size_t i) {
        if (i < keptPlaces) return false;
        GiveBack(_places[i]);
        return true;
    });
    for (size_t i = keptPlaces; i < _places.size(); ++i)
        if (engine::RectTransform* rect = _places[i].Rect.Get()) engine::GameObject::Destroy(rect->GetGameObject());
    _places.resize(keptPlaces);
    _placesLaidOut = std::min(_placesLaidOut, keptPlaces);
}

void AddonsListScrollRectWithNative::ToBaseState() {
    AddonsListScrollRect::ToBaseState();
    for (size_t i : _nativeInUse) GiveBack(_places[i]);
    for (const Place& place : _places)
        if (engine::RectTransform* rect = place.Rect.Get()) engine::GameObject::Destroy(rect->GetGameObject());
    _nativeInUse.clear();
    _places.clear();
    _placesLaidOut = 0;
}

}  // namespace app
