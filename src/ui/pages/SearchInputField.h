#pragma once
// SearchInputField: the search field of the add-ons list's top bar. It sits on the object of an
// engine InputField and re-raises each change of its text as OnQueryChanged, so the list searches
// as the user types; a clear button ("ClearSearchButton", optional) empties it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace app {

class SearchInputField : public engine::Component {
public:
    // Template building only: the field this component drives and its clear button (may be null).
    void SetWidgets(engine::InputField* field, engine::Button* clearButton);

    engine::InputField* Field() const { return _field.Get(); }
    const std::string& Query() const;
    bool HasQuery() const { return !Query().empty(); }

    // Empties the field (raising OnQueryChanged with "" when it had text) and ends the edit.
    void Clear();
    // Gives the field the keyboard focus.
    void Focus();

    engine::Event<const std::string&> OnQueryChanged;

    void OnDestroy() override;

private:
    void ShowClearButton();

    engine::Ref<engine::InputField> _field;
    engine::Ref<engine::Button> _clearButton;
};

}  // namespace app
