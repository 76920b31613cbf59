#pragma once
// SearchInputField: the search field of the add-ons list's top bar. It sits on the object of an
// engine InputField and re-raises each change of its text as OnQueryChanged, so the list searches
// as the user types; a clear button ("ClearSearchButton", optional) empties it. When search is
// unavailable (its index could not be prepared) the field says so in place of its hint and takes
// no input.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedString.h"

namespace engine {
class Button;
class InputField;
}  // namespace engine

namespace app {

class SearchInputField : public engine::Component {
public:
    // Template building only: the field this component drives, its clear button (may be null) and
    // what its hint says once search is unavailable.
    void SetWidgets(engine::InputField* field, engine::Button* clearButton, engine::LocalizedString unavailableText);

    engine::InputField* Field() const { return _field.Get(); }
    const std::string& Query() const;
    bool HasQuery() const { return !Query().empty(); }

    // Empties the field (raising OnQueryChanged with "" when it had text) and ends the edit.
    void Clear();
    // Gives the field the keyboard focus (not while search is unavailable).
    void Focus();
    // Search is unavailable for the rest of the page's life: the field empties (raising
    // OnQueryChanged with "" when it had text), loses the focus and takes no more input, and its
    // hint says so.
    void ShowUnavailable();
    bool IsUnavailable() const { return _isUnavailable; }

    engine::Event<const std::string&> OnQueryChanged;

    void OnDestroy() override;

private:
    void ShowClearButton();

    engine::Ref<engine::InputField> _field;
    engine::Ref<engine::Button> _clearButton;
    engine::LocalizedString _unavailableText;
    bool _isUnavailable = false;
};

}  // namespace app
