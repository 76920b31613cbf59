/*
 * Keeps a toggle's state, its check mark and its group consistent. Clicks and setters end in
 * Toggle::Set, which stores the value first and then has the group switch the others off; the
 * group does so by calling Set on them in turn, so the two classes call each other until nothing
 * changes. A group knows a toggle only while it is registered, which follows enabling, disabling
 * and a change of group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// ---- Toggle --------------------------------------------------------------------------------

void Toggle::Set(bool value, bool notify) {
    // Ends the mutual calls: a toggle that is already off returns here when its group switches it
    // off.
    if (_isOn == value) return;
    _isOn = value;
    ToggleGroup* group = _group.Get();
    if (group && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        // The new value is already stored, so AnyTogglesOn counts it. Switching off the only
        // toggle that is on finds none left and puts it back on; a toggle switched off because
        // another came on finds that other one on and stays off.
        if (_isOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff())) {
            _isOn = true;
            group->NotifyToggleOn(*this, notify);
        }
    }
    ShowState();
    if (notify) OnValueChanged.Invoke(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(*this);
    _group = Ref<ToggleGroup>(group);
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (_isOn) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetCheckMark(Graphic* graphic) {
    _checkMark = Ref<Graphic>(graphic);
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* mark = _checkMark.Get()) mark->SetAlphaMultiplier(_isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    if (ToggleGroup* group = _group.Get()) {
        group->RegisterToggle(*this);
        if (_isOn) group->NotifyToggleOn(*this);
    }
    ShowState();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(*this);
}

// ---- ToggleGroup ---------------------------------------------------------------------------

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(_toggles, &toggle); }

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : _toggles)
        if (t->IsOn()) on.push_back(t);
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // A copy: switching a toggle off may run handlers that change the group.
    const auto toggles = _toggles;
    for (Toggle* t : toggles) {
        if (t == &toggle) continue;
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = _allowSwitchOff;
    // Without this, the last toggle switched off would find none on and put itself back on in Set.
    _allowSwitchOff = true;
    const auto toggles = _toggles;
    for (Toggle* t : toggles) {
        if (notify)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    _allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    if (!_allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) {
        _toggles.front()->SetIsOn(true);
        NotifyToggleOn(*_toggles.front());
    }
    const auto on = ActiveToggles();
    // Starts at 1, so the first registered of the toggles that are on stays on.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine
