#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

RectTransform& Stretch(RectTransform& rt, float inset = 0) {
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({-2 * inset, -2 * inset});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

// The dropdowns whose list is open, so that the back key can close them.
std::vector<Ref<Dropdown>>& Expanded() {
    static std::vector<Ref<Dropdown>> expanded;
    return expanded;
}

}  // namespace

// ---- options and value ---------------------------------------------------------------------

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    _options = std::move(options);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<DropdownOption>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) _options.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = -1;
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    const int clamped = std::clamp(value, -1, static_cast<int>(_options.size()) - 1);
    if (clamped == _value) return;
    _value = clamped;
    RefreshShownValue();
    if (notify) OnValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
    const DropdownOption* shown =
        _value >= 0 && _value < static_cast<int>(_options.size()) ? &_options[_value] : nullptr;
    if (Text* caption = _captionText.Get()) caption->SetText(shown ? shown->Text : std::string());
    if (Image* image = _captionImage.Get()) {
        image->SetSprite(shown ? shown->Image : nullptr);
        image->SetEnabled(shown && shown->Image);
    }
    if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(shown == nullptr);
}

void Dropdown::SetCaptionText(Text* text) {
    _captionText = Ref<Text>(text);
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    _captionImage = Ref<Image>(image);
    RefreshShownValue();
}

void Dropdown::SetPlaceholder(Graphic* graphic) {
    _placeholder = Ref<Graphic>(graphic);
    RefreshShownValue();
}

// ---- the list ------------------------------------------------------------------------------

void Dropdown::OnPointerClick(PointerEventData& /*data*/) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

bool Dropdown::HideExpanded() {
    std::vector<Ref<Dropdown>> open = std::move(Expanded());
    Expanded().clear();
    bool any = false;
    for (Ref<Dropdown>& dropdown : open)
        if (Dropdown* d = dropdown.Get(); d && d->IsExpanded()) {
            d->Hide();
            any = true;
        }
    return any;
}

GameObject* Dropdown::ExpandedList() {
    for (auto it = Expanded().rbegin(); it != Expanded().rend(); ++it)
        if (Dropdown* d = it->Get(); d && d->IsExpanded()) return d->List();
    return nullptr;
}

void Dropdown::Show() {
    if (IsExpanded() || _options.empty()) return;
    Canvas* root = Canvas::RootCanvasOf(GetGameObject());
    if (!root) return;
    RectTransform& canvas = root->GetRectTransform();

    auto& blocker = Stretch(RectTransform::Create("Blocker", canvas));
    auto& blockerCanvas = blocker.GetGameObject().AddComponent<Canvas>();
    blockerCanvas.SetOverrideSorting(true);
    blockerCanvas.SetSortingOrder(_style.SortingOrder - 1);
    blocker.GetGameObject().AddComponent<Image>().SetColor(Color::Clear());
    blocker.GetGameObject().AddComponent<Button>().OnClick.Subscribe([this] { Hide(); });
    _blocker = Ref<GameObject>(blocker.GetGameObject());

    // The list opens below the dropdown, or above it when the screen ends first.
    const Rect own = GetRectTransform().WorldRect();
    const float height = std::min(_style.MaxListHeight, _style.ItemHeight * static_cast<float>(_options.size()));
    const bool below = own.YMin() - height >= 0;
    auto& list = RectTransform::Create("Dropdown List", canvas);
    list.SetAnchors({0, 0}, {0, 0});
    list.SetPivot({0, below ? 1.0f : 0.0f});
    list.SetSizeDelta({own.Width, height});
    list.SetAnchoredPosition({own.XMin(), below ? own.YMin() : own.YMax()});
    auto& listCanvas = list.GetGameObject().AddComponent<Canvas>();
    listCanvas.SetOverrideSorting(true);
    listCanvas.SetSortingOrder(_style.SortingOrder);
    const float border = std::max(0.0f, _style.BorderWidth);
    list.GetGameObject().AddComponent<Image>().SetColor(border > 0 ? _style.BorderColor : _style.ListColor);
    _list = Ref<GameObject>(list.GetGameObject());
    Expanded().push_back(Ref<Dropdown>(this));

    // The shadow lies in the blocker, which draws just below the list.
    if (_style.ShadowSpread > 0) {
        auto& shadow = RectTransform::Create("Shadow", blocker);
        shadow.SetAnchors({0, 0}, {0, 0});
        shadow.SetPivot(list.Pivot());
        shadow.SetSizeDelta({own.Width + 2 * _style.ShadowSpread, height + 2 * _style.ShadowSpread});
        const float pivotY = below ? _style.ShadowSpread : -_style.ShadowSpread;
        shadow.SetAnchoredPosition(
            {own.XMin() - _style.ShadowSpread, (below ? own.YMin() : own.YMax()) + pivotY - _style.ShadowDrop});
        auto& shade = shadow.GetGameObject().AddComponent<Image>();
        shade.SetColor(_style.ShadowColor);
        shade.SetRaycastTarget(false);
    }

    auto& viewport = Stretch(RectTransform::Create("Viewport", list), border);
    viewport.GetGameObject().AddComponent<RectMask>();
    viewport.GetGameObject().AddComponent<Image>().SetColor(border > 0 ? _style.ListColor : Color::Clear());
    auto& content = RectTransform::Create("Content", viewport);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& group = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.SetChildForceExpandHeight(false);
    content.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = list.GetGameObject().AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);

    for (size_t i = 0; i < _options.size(); ++i) {
        const DropdownOption& option = _options[i];
        auto& item = RectTransform::Create("Item " + std::to_string(i) + ": " + option.Text, content);
        item.GetGameObject().AddComponent<LayoutElement>().SetPreferredHeight(_style.ItemHeight);
        item.GetGameObject().AddComponent<Image>().SetColor(static_cast<int>(i) == _value ? _style.ChosenItemColor
                                                                                          : _style.ItemColor);
        const int index = static_cast<int>(i);
        item.GetGameObject().AddComponent<Button>().OnClick.Subscribe([this, index] { Choose(index); });
        float textLeft = _style.TextInset >= 0 ? _style.TextInset : _style.Padding;
        if (option.Image) {
            auto& picture = RectTransform::Create("Item Image", item);
            picture.SetAnchors({0, 0.5f}, {0, 0.5f});
            picture.SetPivot({0, 0.5f});
            picture.SetSizeDelta({_style.ImageSize, _style.ImageSize});
            picture.SetAnchoredPosition({_style.Padding, 0});
            auto& image = picture.GetGameObject().AddComponent<Image>();
            image.SetSprite(option.Image);
            image.SetPreserveAspect(true);
            image.SetRaycastTarget(false);
            if (_style.TextInset < 0) textLeft += _style.ImageSize + _style.Padding;
        }
        auto& label = RectTransform::Create("Item Text", item);
        label.SetAnchors({0, 0}, {1, 1});
        label.SetSizeDelta({-textLeft - _style.Padding, 0});
        label.SetAnchoredPosition({(textLeft - _style.Padding) / 2, 0});
        auto& text = label.GetGameObject().AddComponent<Text>();
        text.SetSettings(_style.ItemText);
        text.SetText(option.Text);
        text.SetRaycastTarget(false);
    }
    // A list taller than its room opens scrolled so that the chosen option is in its middle.
    const float total = _style.ItemHeight * static_cast<float>(_options.size());
    if (_value >= 0 && total > height) {
        const float offset = _style.ItemHeight * static_cast<float>(_value) - (height - _style.ItemHeight) / 2;
        content.SetAnchoredPosition({0, std::clamp(offset, 0.0f, total - height)});
    }
}

void Dropdown::Hide() {
    std::erase_if(Expanded(), [this](const Ref<Dropdown>& d) { return !d || d.Get() == this; });
    if (GameObject* list = _list.Get()) GameObject::Destroy(*list);
    if (GameObject* blocker = _blocker.Get()) GameObject::Destroy(*blocker);
    _list = nullptr;
    _blocker = nullptr;
}

void Dropdown::Choose(int index) {
    Hide();
    SetValue(index);
}

}  // namespace engine
