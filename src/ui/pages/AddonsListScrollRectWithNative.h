#pragma once
// AddonsListScrollRectWithNative: the add-ons list with a native-ad slot after every k-th card
// (cards 1, k + 1, 2k + 1, ...).
//
// A list that grows to thousands of cards would hold a slot -- a dozen widgets, their colliders
// and guards -- for every k cards, so each place of a slot in the content is a bare object of
// its own (a "NativeAdSlot": a rectangle and a layout element), and only the places within one
// window length of the window hold a slot, lent by NativeContainersPool and given back when the
// place goes far. A slot given back keeps its ad, so the pool lends the slots that left one end
// of the window to the places coming in at the other, already filled.
//
// A place takes room exactly while its slot is filled: it follows the slot near the window
// (collapsed, out of the layout, while the slot waits for an ad, so an unfilled slot takes no
// room), and keeps what it had when the slot goes, so that the content does not move under the
// window as slots come and go. A far place that was left collapsed is deactivated as well.
//
// Places: Far (no slot; active with room, or inactive) -> near: Lent (a slot from the pool) ->
// far again: its slot back to the pool -> Far. ToBaseState gives every lent slot back and
// removes the places. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "ui/pages/AddonsListScrollRect.h"

namespace engine {
class RectTransform;
}

namespace app {

class NativeComponentsContainer;

class AddonsListScrollRectWithNative final : public AddonsListScrollRect {
public:
    // k, at least 1 (smaller values are taken as 1). Template building only.
    void SetIndexMultipleToAdd(std::int32_t k) { _indexMultipleToAdd = k < 1 ? 1 : k; }
    std::int32_t IndexMultipleToAdd() const { return _indexMultipleToAdd; }

    void ToBaseState() override;
    // Places of slots in the list, near the window or not.
    size_t NativeCount() const { return _places.size(); }
    // Slots lent to the places near the window.
    size_t NativeInUseCount() const { return _nativeInUse.size(); }

    // Lends slots to the places near the window and takes them back from the places far from it.
    void LateUpdate() override;

protected:
    void AddLast(int addonId) override;
    // The places that follow the cards given back go too.
    void KeepFirstCards(size_t kept) override;

private:
    struct Place {
        engine::Ref<engine::RectTransform> Rect;      // the place's own object in the content
        engine::Ref<engine::RectTransform> Card;      // the card it follows
        engine::Ref<NativeComponentsContainer> Slot;  // while near the window
        bool TakesRoom = false;
    };

    void Lend(Place& place);
    void GiveBack(Place& place);
    static void FollowSlot(Place& place);
    // The places laid out before this frame whose cards overlap `near`: [first, end).
    void FindPlacesInside(const engine::Rect& near, size_t& first, size_t& end) const;

    std::int32_t _indexMultipleToAdd = 4;
    std::vector<Place> _places;
    // Indexes of the places holding a slot.
    std::vector<size_t> _nativeInUse;
    // Places made before this frame's late update, laid out since.
    size_t _placesLaidOut = 0;
};

}  // namespace app
