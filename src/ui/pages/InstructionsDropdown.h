#pragma once
// InstructionsDropdown: the drop-down from which the user picks which instruction to read. Its
// lines come from the options set on the template, in that order, shown through the
// LocalizedDropdown on the same object (so they follow the language); picking a line raises
// OnInstructionClick with that line's kind.
//
// The drop-down never keeps a line selected: a pick first sets the value back to -1 (which
// comes round once more as a change to -1 and is ignored), then raises the event. Picking the
// same line twice in a row raises it twice; setting -1 from code raises nothing.
//
// Lines are filled once, when the component starts, after the localization package has been
// initialized; should that fail, the drop-down stays empty and the failure reaches the log of
// unobserved errors.
//
// Put it on the object of the engine's Dropdown, after the LocalizedDropdown.

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "localization/LocalizedOptionData.h"
#include "ui/pages/InstructionType.h"

namespace engine {
class Dropdown;
}

namespace app {

class LocalizedDropdown;

class InstructionsDropdown : public engine::Component {
public:
    // One line of the drop-down: the instruction it opens and its caption and picture.
    struct InstructionOptions {
        app::InstructionType InstructionType = app::InstructionType::Addon;
        app::LocalizedOptionData LocalizedOptionData;
    };

    // `options`: the lines, in display order; set when the template is built.
    explicit InstructionsDropdown(std::vector<InstructionOptions> options) : _options(std::move(options)) {}

    // The kind of the picked line.
    engine::Event<InstructionType> OnInstructionClick;

    // The drop-down widget on the same object; null when there is none.
    engine::Dropdown* Dropdown() const { return _dropdown.Get(); }
    const std::vector<InstructionOptions>& Options() const { return _options; }

    void Awake() override;
    void Start() override;

private:
    static engine::Task<> FillOptions(engine::Ref<InstructionsDropdown> self);
    void OnValueChanged(int index);

    std::vector<InstructionOptions> _options;
    engine::Ref<engine::Dropdown> _dropdown;
    engine::Ref<LocalizedDropdown> _localizedDropdown;
    engine::Subscription _valueChanged;
};

}  // namespace app
