/*
 * Fills a drop-down with localized lines once localization is ready and turns each pick into an
 * event carrying that line's kind. Awake finds the widgets that Start's coroutine and
 * OnValueChanged use.
 */
#include "ui/pages/InstructionsDropdown.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Dropdown.h"
#include "localization/LocalizedDropdown.h"

namespace app {

void InstructionsDropdown::Awake() {
    _dropdown = GetGameObject().GetComponent<engine::Dropdown>();
    if (engine::Dropdown* dropdown = _dropdown.Get())
        _valueChanged = dropdown->OnValueChanged.Listen([this](int index) { OnValueChanged(index); });
    _localizedDropdown = GetGameObject().GetComponent<LocalizedDropdown>();
}

void InstructionsDropdown::Start() { engine::FireAndForget(FillOptions(engine::Ref<InstructionsDropdown>(this))); }

engine::Task<> InstructionsDropdown::FillOptions(engine::Ref<InstructionsDropdown> self) {
    engine::Task<> initialization = engine::LocalizationSettings::InitializationOperation();
    co_await initialization;
    // The component may have been destroyed during the wait.
    if (!self) co_return;
    std::vector<LocalizedOptionData> lines;
    lines.reserve(self->_options.size());
    // Keeps the order of _options, because OnValueChanged uses the picked line's index to look up
    // its kind there.
    for (const InstructionOptions& option : self->_options) lines.push_back(option.LocalizedOptionData);
    if (LocalizedDropdown* localized = self->_localizedDropdown.Get()) localized->AddOptions(lines);
}

void InstructionsDropdown::OnValueChanged(int index) {
    if (engine::Dropdown* dropdown = _dropdown.Get()) dropdown->SetValue(-1);
    if (index < 0 || index >= static_cast<int>(_options.size())) return;
    OnInstructionClick.Invoke(_options[static_cast<size_t>(index)].InstructionType);
}

}  // namespace app
