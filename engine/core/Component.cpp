/*
 * Moves a component between enabled and disabled, sending Awake, OnEnable or OnDisable at once if
 * its object is active; _notifiedEnabled, shared with GameObject, ensures OnDisable only follows
 * an OnEnable that was sent.
 */
#include "engine/core/Component.h"

#include "engine/base/Guard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroyed && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Under an inactive object only the flag is stored; RefreshActiveInHierarchy reads it on
    // activation.
    if (_destroyed || !_gameObject->ActiveInHierarchy()) return;
    if (enabled && !_notifiedEnabled) {
        // Reached when an earlier sibling component's Awake enables this one before the activation
        // loop gets here.
        if (!_awoken) {
            _awoken = true;
            RunGuarded("Awake", [this] { Awake(); });
        }
        _notifiedEnabled = true;
        RunGuarded("OnEnable", [this] { OnEnable(); });
    } else if (!enabled && _notifiedEnabled) {
        _notifiedEnabled = false;
        RunGuarded("OnDisable", [this] { OnDisable(); });
    }
}

void Component::Destroy(Component& component) { component._gameObject->GetScene().ScheduleDestroy(component); }

}  // namespace engine
