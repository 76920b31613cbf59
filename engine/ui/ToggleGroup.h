#pragma once
// ToggleGroup: keeps at most one of its active toggles on; with AllowSwitchOff false it also
// keeps one on (the first registered, when none is).

#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    bool AllowSwitchOff() const { return _allowSwitchOff; }  // default false
    void SetAllowSwitchOff(bool value) { _allowSwitchOff = value; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // Switches every toggle but `toggle` off.
    void NotifyToggleOn(Toggle& toggle, bool notify = true);
    void SetAllTogglesOff(bool notify = true);
    // Applies the group's rules to the toggles' current states.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    bool _allowSwitchOff = false;
    std::vector<Toggle*> _toggles;  // registered while active; they unregister when disabled
};

}  // namespace engine
