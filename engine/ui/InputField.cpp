/*
 * Edits UTF-8 text by byte offsets kept at code point boundaries, and draws the caret and the
 * selection over the text component. New text is filtered and cut to the character limit, stored
 * in _text, pushed to the text component and the placeholder by Refresh, then announced through
 * OnValueChanged. An IME composition stays out of _text and is merged in for display alone. Focus
 * goes through the event system when there is one, and typing and edit keys are ignored without
 * it. LateUpdate places the overlays from _caret, _anchor and the time since _focusTime, so moving
 * the caret restarts its blink.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr float CaretWidth = 4;
constexpr double BlinkSeconds = 0.5;  // on for this long, then off as long

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back one byte, then over continuation bytes to the lead byte. In a one-byte letter
// followed by a two-byte one, offset 3 goes to 2 and then to 1.
size_t PreviousBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && IsContinuation(s[i])) --i;
    return i;
}

size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && IsContinuation(s[i])) ++i;
    return i;
}

size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// The first `count` code points of `s`.
std::string_view FirstCodePoints(std::string_view s, size_t count) {
    // The result is a view into the caller's bytes, so it has to be copied before that string
    // changes. A string with fewer code points comes back whole.
    size_t i = 0;
    while (i < s.size() && count > 0) {
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
        --count;
    }
    return s.substr(0, i);
}

// Without a runtime the time stays at 0, so the blink phase stays 0 and a focused caret shows
// steadily.
double Now() { return Runtime::HasCurrent() ? Runtime::Current().Time() : 0.0; }

}  // namespace

// ---- text ----------------------------------------------------------------------------------

void InputField::Set(std::string text, bool notify) {
    // Filtering comes before the comparison with _text: setting "a\nb" on a single-line field that
    // holds "ab" moves no caret and raises no event.
    if (_lineType == LineType::SingleLine) std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (_characterLimit > 0 && CodePoints(text) > static_cast<size_t>(_characterLimit))
        text = std::string(FirstCodePoints(text, static_cast<size_t>(_characterLimit)));
    if (text == _text) return;
    _text = std::move(text);
    _caret = _anchor = _text.size();
    Refresh();
    if (notify) OnValueChanged.Invoke(_text);
}

// Replaces the selection, if any, with `piece` at the caret. Deleting and inserting together raise
// one OnValueChanged, with the final text.
void InputField::Insert(std::string_view piece) {
    std::string text(piece);
    if (_lineType == LineType::SingleLine) std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (_characterLimit > 0) {
        const size_t used = CodePoints(_text);
        const size_t room = used >= static_cast<size_t>(_characterLimit) ? 0 : _characterLimit - used;
        text = std::string(FirstCodePoints(text, room));
    }
    const bool deleted = DeleteSelection();
    if (text.empty()) {
        // Nothing is left to insert, yet removing the selection was itself a change that listeners
        // must hear of.
        if (deleted) {
            Refresh();
            OnValueChanged.Invoke(_text);
        }
        return;
    }
    _text.insert(_caret, text);
    _caret += text.size();
    _anchor = _caret;
    Refresh();
    OnValueChanged.Invoke(_text);
}

// Accepts any byte offset: one past the end is clamped, one inside a code point moves back to its
// start. The anchor follows, which empties the selection.
void InputField::SetCaretPosition(size_t position) {
    position = std::min(position, _text.size());
    while (position > 0 && position < _text.size() && IsContinuation(_text[position])) --position;
    _caret = _anchor = position;
    _focusTime = Now();  // the caret shows at once after it moved
}

void InputField::SelectAll() {
    _anchor = 0;
    _caret = _text.size();
    _focusTime = Now();
}

// Leaves Refresh and the event to the caller, so that Insert can add its text first and report
// once.
bool InputField::DeleteSelection() {
    if (!HasSelection()) return false;
    const size_t from = SelectionStart();
    _text.erase(from, SelectionEnd() - from);
    _caret = _anchor = from;
    return true;
}

std::string InputField::DisplayedText() const {
    if (_composition.empty()) return _text;
    std::string shown = _text;
    shown.insert(_caret, _composition);
    return shown;
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = Ref<Text>(text);
    if (text) {
        TextSettings settings = text->Settings();
        // Markup characters must show as typed; PlaceCaret copies these settings, so it measures
        // them the same way.
        settings.RichText = false;
        text->SetSettings(settings);
    }
    Refresh();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    _placeholder = Ref<Graphic>(graphic);
    Refresh();
}

void InputField::Refresh() {
    const std::string shown = DisplayedText();
    if (Text* text = _textComponent.Get()) text->SetText(shown);
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(shown.empty());
}

// ---- focus ---------------------------------------------------------------------------------

void InputField::ActivateInputField() {
    if (EventSystem* events = EventSystem::Current())
        events->SetSelected(&GetGameObject());
    else
        OnSelect();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    EventSystem* events = EventSystem::Current();
    // Going through the event system keeps it from still naming this object once the edit is over.
    // If another object is already selected, that choice is left alone.
    if (events && events->CurrentSelected() == &GetGameObject())
        events->SetSelected(nullptr);
    else
        OnDeselect();
}

void InputField::OnPointerClick(PointerEventData& /*data*/) {
    if (IsActiveAndEnabled() && IsInteractable() && !_focused) ActivateInputField();
}

void InputField::OnSelect() {
    if (!IsInteractable() || _focused) return;
    _focused = true;
    _caret = _anchor = _text.size();
    _focusTime = Now();
    // The frame's late update places the caret and asks for the frame of its next blink.
    if (Runtime::HasCurrent()) Runtime::Current().RequestFrame();
}

void InputField::OnDeselect() {
    if (!_focused) return;
    // Cleared before anything else, so an OnEndEdit listener that calls DeactivateInputField finds
    // the edit already over and returns at once.
    _focused = false;
    _composition.clear();
    Refresh();
    _anchor = _caret;
    if (Image* caret = _caretImage.Get()) caret->SetEnabled(false);
    if (Image* selection = _selectionImage.Get()) selection->SetEnabled(false);
    OnEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

// ---- typing --------------------------------------------------------------------------------

void InputField::OnTextInput(const std::string& text) {
    if (!_focused) return;
    // The committed text takes the place of the composition; left in, it would be shown by
    // Insert's Refresh next to the new text.
    _composition.clear();
    Insert(text);
    // Insert returns without refreshing when it neither adds nor deletes, and the cleared
    // composition would then stay on screen.
    Refresh();
    _focusTime = Now();
}

void InputField::OnTextEditing(const std::string& composition, int /*cursor*/) {
    if (!_focused) return;
    _composition = composition;
    Refresh();
}

void InputField::OnEditKey(EditKey key) {
    if (!_focused) return;
    switch (key) {
        case EditKey::Backspace:
            // Removing a selection is the whole effect of the key; without one, the code point
            // before the caret goes. At offset 0 nothing changes and no event is raised.
            if (DeleteSelection()) {
                Refresh();
                OnValueChanged.Invoke(_text);
            } else if (_caret > 0) {
                const size_t from = PreviousBoundary(_text, _caret);
                _text.erase(from, _caret - from);
                _caret = _anchor = from;
                Refresh();
                OnValueChanged.Invoke(_text);
            }
            break;
        case EditKey::Delete:
            if (DeleteSelection()) {
                Refresh();
                OnValueChanged.Invoke(_text);
            } else if (_caret < _text.size()) {
                // The removed bytes follow the caret, so neither the caret nor the anchor has to
                // move.
                _text.erase(_caret, NextBoundary(_text, _caret) - _caret);
                Refresh();
                OnValueChanged.Invoke(_text);
            }
            break;
        // Without Shift an arrow ends a selection at its own side, as editors do.
        case EditKey::Left:
            _caret = _anchor = HasSelection() ? SelectionStart() : PreviousBoundary(_text, _caret);
            break;
        case EditKey::Right:
            _caret = _anchor = HasSelection() ? SelectionEnd() : NextBoundary(_text, _caret);
            break;
        case EditKey::Home:
            _caret = _anchor = 0;
            break;
        case EditKey::End:
            _caret = _anchor = _text.size();
            break;
        case EditKey::SelectLeft:
            // The anchor stays put. From offset 3 in ASCII text this selects [2, 3), and a
            // SelectRight after it empties the selection again.
            _caret = PreviousBoundary(_text, _caret);
            break;
        case EditKey::SelectRight:
            _caret = NextBoundary(_text, _caret);
            break;
        case EditKey::SelectAll:
            SelectAll();
            break;
        case EditKey::Enter:
            if (_lineType == LineType::MultiLineNewline)
                Insert("\n");
            else
                DeactivateInputField();
            break;
    }
    _focusTime = Now();
}

// ---- caret ---------------------------------------------------------------------------------

void InputField::LateUpdate() {
    // Once the caret image exists an unfocused field still gets here, so that PlaceCaret keeps
    // both overlays hidden.
    if (!_focused && !_caretImage) return;
    PlaceCaret();
}

namespace {

// A thin image under `text`'s rectangle, hanging from its top-left corner, drawn over the text.
Image& Overlay(Text& text, const char* name, Color color) {
    auto& rt = RectTransform::Create(name, text.GetRectTransform());
    // Anchors and pivot share the top-left corner, so a position is an offset from that corner
    // with y pointing up; PlaceCaret therefore negates its distances from the top.
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    auto& image = rt.GetGameObject().AddComponent<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

}  // namespace

// The caret and the selection follow the line of the caret (the text before it after its last
// line break; lines that wrap are not followed), placed by the text's alignment within its
// rectangle.
void InputField::PlaceCaret() {
    Text* text = _textComponent.Get();
    if (!text) return;
    Image* caret = _caretImage.Get();
    if (!caret) {
        caret = &Overlay(*text, "Caret", text->Settings().TextColor);
        _caretImage = Ref<Image>(caret);
    }
    Image* selection = _selectionImage.Get();
    if (!selection) {
        Color highlight = text->Settings().TextColor;
        highlight.A = 0.28f;
        selection = &Overlay(*text, "Selection", highlight);
        _selectionImage = Ref<Image>(selection);
    }
    // At 1.7 s after _focusTime the phase is 0.7: the caret is off and turns on in 0.3 s.
    const double phase = std::fmod(Now() - _focusTime, 2 * BlinkSeconds);
    const bool blinkOn = phase < BlinkSeconds;
    caret->SetEnabled(_focused && blinkOn && !HasSelection());
    selection->SetEnabled(_focused && HasSelection());
    if (!_focused) return;
    // The caret turns on or off at the next half period: a host that draws on demand wakes then.
    if (Runtime::HasCurrent())
        Runtime::Current().RequestFrameAt(Now() + (blinkOn ? BlinkSeconds - phase : 2 * BlinkSeconds - phase));

    const std::string shown = DisplayedText();
    const size_t caretInShown = _caret + _composition.size();
    const size_t lineStart = [&] {
        // The search starts one before the caret because a break right at the caret ends its line.
        // In "ab\ncd" caret 4 finds the break at 2, so the line starts at 3; caret 2 finds none
        // and the line starts at 0.
        const size_t breakAt = shown.rfind('\n', caretInShown == 0 ? 0 : caretInShown - 1);
        return breakAt == std::string::npos || caretInShown == 0 ? size_t{0} : breakAt + 1;
    }();
    const size_t lineEnd = std::min(shown.find('\n', caretInShown), shown.size());
    const size_t lineIndex =
        static_cast<size_t>(std::count(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n'));
    const size_t lineCount = static_cast<size_t>(std::count(shown.begin(), shown.end(), '\n')) + 1;

    TextSettings settings = text->Settings();
    settings.Wrap = false;
    auto width = [&](size_t from, size_t to) {
        return to <= from ? 0.0f : TextLayout::PreferredSize(shown.substr(from, to - from), settings, 0).X;
    };
    const float lineHeight = TextLayout::PreferredSize("Ag", settings, 0).Y;
    const Vector2 box = text->GetRectTransform().Size();
    const float lineWidth = width(lineStart, lineEnd);
    float left = 0;
    if (settings.AlignH == TextAlignH::Center) left = (box.X - lineWidth) / 2;
    if (settings.AlignH == TextAlignH::Right) left = box.X - lineWidth;
    float top = static_cast<float>(lineIndex) * lineHeight;
    const float textHeight = static_cast<float>(lineCount) * lineHeight;
    // Two lines of 20 in a box of 100 leave 60, so the middle alignment adds 30 and the second
    // line's top is at 50.
    if (settings.AlignV == TextAlignV::Middle) top += (box.Y - textHeight) / 2;
    if (settings.AlignV == TextAlignV::Bottom) top += box.Y - textHeight;

    RectTransform& caretRect = caret->GetRectTransform();
    caretRect.SetSizeDelta({CaretWidth, lineHeight});
    caretRect.SetAnchoredPosition({left + width(lineStart, caretInShown), -top});

    if (HasSelection()) {
        // The selected part of the caret's line.
        const size_t from = std::clamp(SelectionStart(), lineStart, lineEnd);
        const size_t to = std::clamp(SelectionEnd(), lineStart, lineEnd);
        const float x = left + width(lineStart, from);
        RectTransform& selectionRect = selection->GetRectTransform();
        // Both edges are measured from the line start, as the caret is, so they line up with caret
        // positions. Where the selection covers no text on this line, the difference is 0 and the
        // caret's width keeps it visible.
        selectionRect.SetSizeDelta({std::max(width(lineStart, to) - width(lineStart, from), CaretWidth), lineHeight});
        selectionRect.SetAnchoredPosition({x, -top});
    }
}

}  // namespace engine
