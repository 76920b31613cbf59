/*
 * Turns changes to explicit layout values into rebuild requests, and works out the size a
 * rectangle asks for from the components on its object. Setters that change a value mark the
 * rectangle, while a change of the ignore flag also makes the parent's group rebuild its list of
 * children. The utility functions serve the other direction: layout groups call them while
 * measuring to merge the competing opinions into one number.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// ---- LayoutElement -------------------------------------------------------------------------

void LayoutElement::Set(float& field, float value) {
    // Setting the same value again must not trigger a layout pass.
    if (field == value) return;
    field = value;
    Changed();
}

void LayoutElement::SetLayoutPriority(int value) {
    if (value == _priority) return;
    _priority = value;
    Changed();
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (value == _ignoreLayout) return;
    _ignoreLayout = value;
    MembershipChanged();
}

void LayoutElement::Changed() {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutElement::MembershipChanged() {
    RectTransform& rt = GetRectTransform();
    // An ignored child has no slot in the group, so marking the child alone would not bring it
    // back in; the group has to rebuild its list.
    if (RectTransform* parent = rt.Parent(); parent && parent->LayoutGroup()) parent->LayoutGroup()->SetChildrenDirty();
    LayoutRebuilder::MarkLayoutForRebuild(rt);
}

void LayoutElement::OnEnable() {
    if (_ignoreLayout)
        MembershipChanged();
    else
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

void LayoutElement::OnDisable() {
    // A disabled ignorer no longer counts, so the child rejoins its parent's group.
    if (_ignoreLayout)
        MembershipChanged();
    else
        LayoutRebuilder::MarkLayoutForRebuild(GetRectTransform());
}

// ---- LayoutUtility -------------------------------------------------------------------------

namespace LayoutUtility {
namespace {

enum class Property { Min, Preferred, Flexible };

float Read(const ILayoutElement& e, Property property, int axis) {
    switch (property) {
        case Property::Min:
            return axis == 0 ? e.MinWidth() : e.MinHeight();
        case Property::Preferred:
            return axis == 0 ? e.PreferredWidth() : e.PreferredHeight();
        case Property::Flexible:
            return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight();
    }
    return -1;
}

float GetLayoutProperty(const RectTransform& rect, Property property, int axis) {
    float result = 0;
    // Starts at the lowest int so that elements with a negative priority can win too.
    int bestPriority = std::numeric_limits<int>::min();
    for (const auto& c : rect.GetGameObject().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (!element) continue;
        const int priority = element->LayoutPriority();
        if (priority < bestPriority) continue;
        const float value = Read(*element, property, axis);
        // Skipped before the best priority is raised, so an element without an opinion does not
        // block lower ones. Priority 1 with -1 and priority 0 with 80 give 80; if priority 1
        // offers 50, the result is 50 in either component order.
        if (value < 0) continue;
        if (priority > bestPriority) {
            result = value;
            bestPriority = priority;
        } else if (value > result) {
            result = value;
        }
    }
    return result;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) { return GetLayoutProperty(rect, Property::Min, axis); }

float GetPreferredSize(const RectTransform& rect, int axis) {
    // A minimum of 100 with a preferred size of 80 gives 100.
    return std::max(GetLayoutProperty(rect, Property::Min, axis), GetLayoutProperty(rect, Property::Preferred, axis));
}

float GetFlexibleSize(const RectTransform& rect, int axis) { return GetLayoutProperty(rect, Property::Flexible, axis); }

bool IsIgnoringLayout(const RectTransform& rect) {
    for (const auto& c : rect.GetGameObject().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (const auto* ignorer = dynamic_cast<const ILayoutIgnorer*>(c.get()); ignorer && ignorer->IgnoreLayout())
            return true;
    }
    return false;
}

}  // namespace LayoutUtility
}  // namespace engine
