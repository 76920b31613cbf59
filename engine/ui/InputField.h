#pragma once
// InputField: edits a line (or lines) of UTF-8 text. A press focuses it (it becomes the event
// system's selected object and text input starts); typed text is inserted at the caret, an IME
// composition is shown at the caret until it is committed, and the edit keys move the caret or
// delete a code point. Enter ends the edit of a single-line field (and inserts a line break in
// a multi-line one); losing the focus ends it too, and OnEndEdit then reports the text.
//
// The field shows its text in TextComponent (markup is not interpreted) and the Placeholder
// graphic while the text and the composition are empty. A caret ("Caret", a thin image) blinks
// while focused, on the line of the text component where the caret is, following its alignment;
// a selection (Shift with an arrow, Ctrl+A, SelectAll) is drawn as a highlight ("Selection") over
// its part of that line, and typing or deleting replaces it.

#include <algorithm>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Image;
class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public ITextInputHandler {
public:
    enum class LineType { SingleLine, MultiLineNewline };

    const std::string& GetText() const { return _text; }
    // Raises OnValueChanged when the text changes; the caret moves to the end.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* graphic);
    // Code points; 0 (the default) means no limit.
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    LineType Lines() const { return _lineType; }  // default SingleLine
    void SetLineType(LineType type) { _lineType = type; }

    bool IsFocused() const { return _focused; }
    // Byte offset into the text, always at a code point boundary.
    size_t CaretPosition() const { return _caret; }
    void SetCaretPosition(size_t position);
    const std::string& Composition() const { return _composition; }
    // The selection: byte offsets [SelectionStart, SelectionEnd) at code point boundaries; empty
    // when both equal the caret. Moving the caret without Shift, or setting the text, empties it.
    bool HasSelection() const { return _anchor != _caret; }
    size_t SelectionStart() const { return std::min(_anchor, _caret); }
    size_t SelectionEnd() const { return std::max(_anchor, _caret); }
    std::string SelectedText() const { return _text.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }
    void SelectAll();
    // What the text component shows: the text with the composition at the caret.
    std::string DisplayedText() const;

    // Focuses the field (selects it in the event system) or ends the edit.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(const std::string& text) override;
    void OnTextEditing(const std::string& composition, int cursor) override;
    void OnEditKey(EditKey key) override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    bool ShowsSelection() const override { return true; }

private:
    void Set(std::string text, bool notify);
    void Insert(std::string_view text);
    void Refresh();
    void PlaceCaret();
    // Removes the selected text; returns whether there was any.
    bool DeleteSelection();

    std::string _text;
    std::string _composition;
    size_t _caret = 0;
    size_t _anchor = 0;  // the other end of the selection; == _caret when there is none
    int _characterLimit = 0;
    LineType _lineType = LineType::SingleLine;
    bool _focused = false;
    double _focusTime = 0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    Ref<Image> _caretImage;
    Ref<Image> _selectionImage;
};

}  // namespace engine
