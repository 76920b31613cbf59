#include "engine/ui/InputField.h"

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
    size_t i = 0;
    while (i < s.size() && count > 0) {
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
        --count;
    }
    return s.substr(0, i);
}

double Now() { return Runtime::HasCurrent() ? Runtime::Current().Time() : 0.0; }

}  // namespace

// ---- text ----------------------------------------------------------------------------------

void InputField::Set(std::string text, bool notify) {
    if (_lineType == LineType::SingleLine) std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (_characterLimit > 0 && CodePoints(text) > static_cast<size_t>(_characterLimit))
        text = std::string(FirstCodePoints(text, static_cast<size_t>(_characterLimit)));
    if (text == _text) return;
    _text = std::move(text);
    _caret = _text.size();
    Refresh();
    if (notify) OnValueChanged.Invoke(_text);
}

void InputField::Insert(std::string_view piece) {
    std::string text(piece);
    if (_lineType == LineType::SingleLine) std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    if (_characterLimit > 0) {
        const size_t used = CodePoints(_text);
        const size_t room = used >= static_cast<size_t>(_characterLimit) ? 0 : _characterLimit - used;
        text = std::string(FirstCodePoints(text, room));
    }
    if (text.empty()) return;
    _text.insert(_caret, text);
    _caret += text.size();
    Refresh();
    OnValueChanged.Invoke(_text);
}

void InputField::SetCaretPosition(size_t position) {
    position = std::min(position, _text.size());
    while (position > 0 && position < _text.size() && IsContinuation(_text[position])) --position;
    _caret = position;
    _focusTime = Now();  // the caret shows at once after it moved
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
    _caret = _text.size();
    _focusTime = Now();
}

void InputField::OnDeselect() {
    if (!_focused) return;
    _focused = false;
    _composition.clear();
    Refresh();
    if (Image* caret = _caretImage.Get()) caret->SetEnabled(false);
    OnEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

// ---- typing --------------------------------------------------------------------------------

void InputField::OnTextInput(const std::string& text) {
    if (!_focused) return;
    _composition.clear();
    Insert(text);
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
            if (_caret > 0) {
                const size_t from = PreviousBoundary(_text, _caret);
                _text.erase(from, _caret - from);
                _caret = from;
                Refresh();
                OnValueChanged.Invoke(_text);
            }
            break;
        case EditKey::Delete:
            if (_caret < _text.size()) {
                _text.erase(_caret, NextBoundary(_text, _caret) - _caret);
                Refresh();
                OnValueChanged.Invoke(_text);
            }
            break;
        case EditKey::Left: _caret = PreviousBoundary(_text, _caret); break;
        case EditKey::Right: _caret = NextBoundary(_text, _caret); break;
        case EditKey::Home: _caret = 0; break;
        case EditKey::End: _caret = _text.size(); break;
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
    if (!_focused && !_caretImage) return;
    PlaceCaret();
}

void InputField::PlaceCaret() {
    Text* text = _textComponent.Get();
    if (!text) return;
    Image* caret = _caretImage.Get();
    if (!caret) {
        auto& rt = RectTransform::Create("Caret", text->GetRectTransform());
        rt.SetAnchors({0, 0.5f}, {0, 0.5f});
        rt.SetPivot({0, 0.5f});
        caret = &rt.GetGameObject().AddComponent<Image>();
        caret->SetColor(text->Settings().TextColor);
        caret->SetRaycastTarget(false);
        _caretImage = Ref<Image>(caret);
    }
    const double phase = std::fmod(Now() - _focusTime, 2 * BlinkSeconds);
    const bool blinkOn = phase < BlinkSeconds;
    caret->SetEnabled(_focused && blinkOn);
    if (!_focused) return;
    // The caret turns on or off at the next half period: a host that draws on demand wakes then.
    if (Runtime::HasCurrent())
        Runtime::Current().RequestFrameAt(Now() + (blinkOn ? BlinkSeconds - phase : 2 * BlinkSeconds - phase));
    // The caret follows the text before it on the caret's line (single-line fields are the
    // common case; a multi-line field measures the last line before the caret).
    const std::string shown = DisplayedText();
    std::string before = shown.substr(0, _caret + _composition.size());
    if (const size_t lineStart = before.rfind('\n'); lineStart != std::string::npos)
        before = before.substr(lineStart + 1);
    TextSettings settings = text->Settings();
    settings.Wrap = false;
    const float x = before.empty() ? 0 : TextLayout::PreferredSize(before, settings, 0).X;
    RectTransform& rt = caret->GetRectTransform();
    rt.SetSizeDelta({CaretWidth, settings.FontSize * 1.2f});
    rt.SetAnchoredPosition({x, 0});
}

}  // namespace engine
