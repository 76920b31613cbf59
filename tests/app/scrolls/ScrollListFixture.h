#pragma once
// A list view for the scroll tests: a 1000 x 1000 window at the screen's top-left corner (world
// x 0..1000, y 920..1920) whose content starts at the window's start edge (top, or left) and
// carries a layout group of the list's axis. Items keep their own length along the axis and
// fill the window across it.

#include <ostream>
#include <string>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "test/engine/ui/UiTestSupport.h"

namespace test {

enum class ListAxis { Vertical, Horizontal };

inline const char* Name(ListAxis axis) { return axis == ListAxis::Vertical ? "vertical" : "horizontal"; }
inline void PrintTo(ListAxis axis, std::ostream* os) { *os << Name(axis); }

class ScrollListFixture : public UiFixture {
protected:
    static constexpr float WindowLength = 1000;

    // `scrollFlags`: which axes the scroll view scrolls; by default the list's own.
    template <typename TScroll = engine::ScrollRect>
    TScroll& MakeList(ListAxis listAxis, float spacing = 0, bool scrollsBothAxes = false) {
        axis = listAxis;
        canvas = &MakeCanvas("Canvas");
        window = &MakeBox(*canvas, "List", {0, 0, WindowLength, WindowLength});
        content = &engine::RectTransform::Create("Content", *window);
        const bool vertical = axis == ListAxis::Vertical;
        if (vertical) {
            content->SetAnchors({0, 1}, {1, 1});
            content->SetPivot({0.5f, 1});
            group = &content->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
            group->SetChildControlHeight(false);
            group->SetChildForceExpandHeight(false);
        } else {
            content->SetAnchors({0, 0}, {0, 1});
            content->SetPivot({0, 0.5f});
            group = &content->GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
            group->SetChildControlWidth(false);
            group->SetChildForceExpandWidth(false);
        }
        content->SetSizeDelta({0, 0});
        group->SetSpacing(spacing);
        auto& scroll = window->GetGameObject().AddComponent<TScroll>();
        scroll.SetHorizontal(!vertical || scrollsBothAxes);
        scroll.SetVertical(vertical || scrollsBothAxes);
        scroll.SetInertia(false);
        scroll.SetMovementType(engine::ScrollRect::MovementType::Unrestricted);
        scroll.SetContent(content);
        return scroll;
    }

    // An item `length` long along the list's axis; under the content when `parent` is given,
    // else a scene root.
    engine::RectTransform& MakeItem(const std::string& name, float length, engine::RectTransform* parent = nullptr) {
        auto& item = parent ? engine::RectTransform::Create(name, *parent) : engine::RectTransform::Create(name);
        item.SetSizeDelta(axis == ListAxis::Vertical ? engine::Vector2{0, length} : engine::Vector2{length, 0});
        return item;
    }

    // Puts the content `offset` pixels towards the list's end: up for a vertical list, left for
    // a horizontal one.
    void Place(float offset) {
        content->SetAnchoredPosition(axis == ListAxis::Vertical ? engine::Vector2{0, offset}
                                                                : engine::Vector2{-offset, 0});
    }
    float Placed() const {
        return axis == ListAxis::Vertical ? content->AnchoredPosition().Y : -content->AnchoredPosition().X;
    }

    // The padding at the list's start edge.
    int StartPadding() const { return axis == ListAxis::Vertical ? group->Padding().Top : group->Padding().Left; }
    float ContentLength() const { return axis == ListAxis::Vertical ? content->Size().Y : content->Size().X; }

    std::string ChildName(size_t index) const { return content->GetGameObject().GetChild(index).Name(); }

    ListAxis axis = ListAxis::Vertical;
    engine::RectTransform* canvas = nullptr;
    engine::RectTransform* window = nullptr;
    engine::RectTransform* content = nullptr;
    engine::HorizontalOrVerticalLayoutGroup* group = nullptr;
};

}  // namespace test
