/*
 * Passes the engine field's edits on as queries and shows the clear button just while there is
 * text. Typing and Clear both go through the one OnValueChanged handler that SetWidgets
 * subscribes, so the button and the listeners stay in step. SetWidgets has to run first, because
 * without a field the query reads as empty.
 */
#include "ui/pages/SearchInputField.h"

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"

namespace app {

void SearchInputField::SetWidgets(engine::InputField* field, engine::Button* clearButton,
                                  engine::LocalizedString unavailableText) {
    _field = engine::Ref<engine::InputField>(field);
    _clearButton = engine::Ref<engine::Button>(clearButton);
    _unavailableText = std::move(unavailableText);
    if (field)
        field->OnValueChanged.Subscribe([this](const std::string& text) {
            ShowClearButton();
            OnQueryChanged.Invoke(text);
        });
    if (clearButton)
        clearButton->OnClick.Subscribe([this] {
            // Clear ends the edit, so Focus has to follow it for the user to type on.
            Clear();
            Focus();
        });
    // The handler runs on later changes; this sets the button's state for the text already there.
    ShowClearButton();
}

const std::string& SearchInputField::Query() const {
    // Static because the result is a reference, and a local string would dangle.
    static const std::string none;
    engine::InputField* field = _field.Get();
    return field ? field->GetText() : none;
}

void SearchInputField::Clear() {
    engine::InputField* field = _field.Get();
    if (!field) return;
    field->DeactivateInputField();
    field->SetText("");
}

void SearchInputField::Focus() {
    if (engine::InputField* field = _field.Get()) field->ActivateInputField();
}

void SearchInputField::ShowUnavailable() {
    if (_isUnavailable) return;
    // Set before Clear, so listeners to the empty query it raises already find the field
    // unavailable.
    _isUnavailable = true;
    Clear();
    engine::InputField* field = _field.Get();
    if (!field) return;
    field->SetInteractable(false);
    if (engine::Graphic* hint = field->Placeholder())
        if (auto* text = hint->GetGameObject().GetComponent<engine::LocalizedTextBinding>())
            text->SetStringReference(_unavailableText);
}

void SearchInputField::ShowClearButton() {
    if (engine::Button* clear = _clearButton.Get()) clear->GetGameObject().SetActive(HasQuery());
}

void SearchInputField::OnDestroy() { OnQueryChanged.RemoveAllListeners(); }

}  // namespace app
