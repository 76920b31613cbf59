#pragma once
// Toggle: an on/off widget; a click flips it. In an active toggle group, switching one on
// switches the others off, and the last one on cannot be switched off unless the group allows
// it. The check mark graphic is shown (alpha 1) while on and hidden (alpha 0) while off.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the state changes (and when a group keeps it on).
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    Event<bool> OnValueChanged;

    ToggleGroup* Group() const { return _group.Get(); }
    // Moves the toggle into `group` (null: out of any group).
    void SetGroup(ToggleGroup* group);
    Graphic* CheckMark() const { return _checkMark.Get(); }
    void SetCheckMark(Graphic* graphic);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowState();

    bool _isOn = false;
    Ref<ToggleGroup> _group;
    Ref<Graphic> _checkMark;
};

}  // namespace engine
