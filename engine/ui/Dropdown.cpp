/*
 * Shows one chosen option in a caption and, on a click, builds a list of all options from scratch
 * under the root canvas. Show creates a blocker layer and the list layer above it; Update then
 * slides and fades the list in; a click on a row goes through Choose, one beside the list through
 * Hide. Both objects are destroyed on closing, so nothing of the list is kept between openings.
 * The open dropdowns also stand in one shared register, through which static calls find or close
 * them.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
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

// Fills the parent less `inset` on each side, given a centred pivot: an inset of 5 in a 300 x 200
// parent gives 290 x 190.
RectTransform& Stretch(RectTransform& rt, float inset = 0) {
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({-2 * inset, -2 * inset});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

// The dropdowns whose list is open, so that the back key can close them.
std::vector<Ref<Dropdown>>& Expanded() {
    // Shared by all dropdowns. Entries can outlive their dropdown, so readers test each Ref first,
    // and Hide drops the dead ones.
    static std::vector<Ref<Dropdown>> expanded;
    return expanded;
}

}  // namespace

// ---- options and value ---------------------------------------------------------------------

void Dropdown::SetOptions(std::vector<DropdownOption> options) {
    // The value is kept as it is; if it now lies past the last option, the refresh shows the
    // placeholder instead.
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
    // -1 means nothing chosen. With three options 7 becomes 2; with none every value becomes -1. A
    // value that clamps to the current one changes nothing and raises no event.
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
        // An Image without a sprite still draws a plain rectangle, as the list's backgrounds do,
        // so it is switched off when the option has no picture.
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
    // Only clicks are held to this check; Show called from code does not look at interactability.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // Blocker and list hang under the root canvas, not under the dropdown, so they would stay on
    // screen if they were not closed here.
    Hide();
}

bool Dropdown::HideExpanded() {
    // Hide erases from the register, so the loop runs over a list taken out of it. A dropdown
    // opened by a listener meanwhile registers in the emptied one and stays open.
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
    // Searched from the back, so the list opened last wins.
    for (auto it = Expanded().rbegin(); it != Expanded().rend(); ++it)
        if (Dropdown* d = it->Get(); d && d->IsExpanded()) return d->List();
    return nullptr;
}

void Dropdown::Show() {
    if (IsExpanded() || _options.empty()) return;
    Canvas* root = Canvas::RootCanvasOf(GetGameObject());
    if (!root) return;
    RectTransform& canvas = root->GetRectTransform();

    // The blocker covers the whole canvas one sorting order below the list, so a click anywhere
    // outside the list lands on it and closes the dropdown.
    auto& blocker = Stretch(RectTransform::Create("Blocker", canvas));
    auto& blockerCanvas = blocker.GetGameObject().AddComponent<Canvas>();
    blockerCanvas.SetOverrideSorting(true);
    blockerCanvas.SetSortingOrder(_style.SortingOrder - 1);
    blocker.GetGameObject().AddComponent<Image>().SetColor(Color::Clear());
    blocker.GetGameObject().AddComponent<Button>().OnClick.Subscribe([this] { Hide(); });
    _blocker = Ref<GameObject>(blocker.GetGameObject());

    // The list opens below the dropdown, or above it when the screen ends first.
    const Rect own = GetRectTransform().WorldRect();
    // The list's column: the dropdown's, narrowed by ListInset on each side.
    const float inset = std::clamp(_style.ListInset, 0.0f, own.Width / 2 - 1);
    const float listLeft = own.XMin() + inset, listWidth = own.Width - 2 * inset;
    float height = _style.ItemHeight * static_cast<float>(_options.size());
    // Cut to whole rows, but never below one: 10 rows of 80 with a maximum of 300 give 3 rows,
    // 240.
    if (height > _style.MaxListHeight && _style.ItemHeight > 0)
        height = _style.ItemHeight * std::max(1.0f, std::floor(_style.MaxListHeight / _style.ItemHeight));
    const bool below = own.YMin() - height >= 0;
    auto& list = RectTransform::Create("Dropdown List", canvas);
    // Anchored to the bottom left corner, so world coordinates serve directly as positions, the
    // root canvas covering the logical screen.
    list.SetAnchors({0, 0}, {0, 0});
    // The pivot sits on the edge that touches the dropdown. The shadows copy it, and Update reads
    // the opening direction from it.
    list.SetPivot({0, below ? 1.0f : 0.0f});
    list.SetSizeDelta({listWidth, height});
    list.SetAnchoredPosition({listLeft, below ? own.YMin() : own.YMax()});
    auto& listCanvas = list.GetGameObject().AddComponent<Canvas>();
    listCanvas.SetOverrideSorting(true);
    listCanvas.SetSortingOrder(_style.SortingOrder);
    const float border = std::max(0.0f, _style.BorderWidth);
    list.GetGameObject().AddComponent<Image>().SetColor(border > 0 ? _style.BorderColor : _style.ListColor);
    _list = Ref<GameObject>(list.GetGameObject());
    Expanded().push_back(Ref<Dropdown>(this));

    // The shadow lies in the blocker, which draws just below the list. A soft one is a stack of
    // ever larger, fainter layers, so that it darkens towards the list.
    if (_style.ShadowSpread > 0) {
        const int layers = std::max(1, _style.ShadowLayers);
        Color layerColor = _style.ShadowColor;
        // The layers share the alpha: with 4 layers, a spread of 24 and alpha 0.4, the spreads are
        // 24, 18, 12 and 6 at alpha 0.1 each.
        layerColor.A /= static_cast<float>(layers);
        for (int layer = layers; layer >= 1; --layer) {
            const float spread = _style.ShadowSpread * static_cast<float>(layer) / static_cast<float>(layers);
            auto& shadow = RectTransform::Create(layers == 1 ? "Shadow" : "Shadow " + std::to_string(layer), blocker);
            shadow.SetAnchors({0, 0}, {0, 0});
            shadow.SetPivot(list.Pivot());
            shadow.SetSizeDelta({listWidth + 2 * spread, height + 2 * spread});
            // Moves the pivot edge outwards so that the shadow stands out equally on all sides
            // before ShadowDrop lowers it. With spread 10 and drop 4 it shows 6 above the list and
            // 14 below.
            const float pivotY = below ? spread : -spread;
            shadow.SetAnchoredPosition(
                {listLeft - spread, (below ? own.YMin() : own.YMax()) + pivotY - _style.ShadowDrop});
            auto& shade = shadow.GetGameObject().AddComponent<Image>();
            shade.SetColor(layerColor);
            shade.SetRaycastTarget(false);
        }
    }

    // The list's own Image is the border: the inset viewport covers all but a strip of that width.
    auto& viewport = Stretch(RectTransform::Create("Viewport", list), border);
    viewport.GetGameObject().AddComponent<RectMask>();
    viewport.GetGameObject().AddComponent<Image>().SetColor(border > 0 ? _style.ListColor : Color::Clear());
    auto& content = RectTransform::Create("Content", viewport);
    // Hung from the viewport's top edge at its full width; the fitter below sets the height, and
    // scrolling moves the content up from there.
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
        // Copied for the lambda, which runs long after the loop has ended.
        const int index = static_cast<int>(i);
        item.GetGameObject().AddComponent<Button>().OnClick.Subscribe([this, index] { Choose(index); });
        // A TextInset of zero or more fixes the text's left edge for all rows. A negative one
        // derives it per row: with padding 10 and image size 40, 10 without a picture and 60 with
        // one.
        float textLeft = _style.TextInset >= 0 ? _style.TextInset : _style.Padding;
        if (option.Image) {
            // The picture at its own proportions inside the square, so that a frame fits it.
            Vector2 size{_style.ImageSize, _style.ImageSize};
            if (const Vector2 native = option.Image->NativeSize(); native.X > 0 && native.Y > 0) {
                // The smaller scale keeps both sides within the square: 100 x 200 in a square of
                // 40 becomes 20 x 40, and `left` then centres it with 10 free on each side.
                const float scale = std::min(_style.ImageSize / native.X, _style.ImageSize / native.Y);
                size = {native.X * scale, native.Y * scale};
            }
            const float left = _style.Padding + (_style.ImageSize - size.X) / 2;
            if (_style.ImageBorderWidth > 0) {
                auto& frame = RectTransform::Create("Item Image Border", item);
                frame.SetAnchors({0, 0.5f}, {0, 0.5f});
                frame.SetPivot({0, 0.5f});
                frame.SetSizeDelta({size.X + 2 * _style.ImageBorderWidth, size.Y + 2 * _style.ImageBorderWidth});
                frame.SetAnchoredPosition({left - _style.ImageBorderWidth, 0});
                auto& line = frame.GetGameObject().AddComponent<Image>();
                line.SetColor(_style.ImageBorderColor);
                line.SetRaycastTarget(false);
            }
            auto& picture = RectTransform::Create("Item Image", item);
            picture.SetAnchors({0, 0.5f}, {0, 0.5f});
            picture.SetPivot({0, 0.5f});
            picture.SetSizeDelta(size);
            picture.SetAnchoredPosition({left, 0});
            auto& image = picture.GetGameObject().AddComponent<Image>();
            image.SetSprite(option.Image);
            image.SetPreserveAspect(true);
            image.SetRaycastTarget(false);
            if (_style.TextInset < 0) textLeft += _style.ImageSize + _style.Padding;
        }
        auto& label = RectTransform::Create("Item Text", item);
        label.SetAnchors({0, 0}, {1, 1});
        // Leaves textLeft free on the left and Padding on the right. In a row 300 wide with 60 and
        // 10, the label is 230 wide and its centre moves right by 25, so it spans 60 to 290.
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
        // With rows of 80 and a height of 240, option 6 of 10 gives 480 - 80 = 400, one row above
        // it and one below. Option 9 would give 640 and is held at 560, the end of the content.
        const float offset = _style.ItemHeight * static_cast<float>(_value) - (height - _style.ItemHeight) / 2;
        content.SetAnchoredPosition({0, std::clamp(offset, 0.0f, total - height)});
    }
    // The resting place is noted before the animation moves the list; Update adds its offset to
    // this, not to the current position.
    _listRest = list.AnchoredPosition();
    _opening = _style.OpenSeconds > 0;
    if (_opening) {
        _openedAt = Runtime::Current().Time();
        // Starts invisible, so the list does not flash at its resting place before the first
        // Update.
        list.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0);
        Runtime::Current().RequestFrame();
    }
    OnExpandedChanged.Invoke(true);
}

void Dropdown::Update() {
    if (!_opening) return;
    GameObject* list = _list.Get();
    // The list may have been destroyed by something other than Hide; the animation then just ends.
    if (!list) {
        _opening = false;
        return;
    }
    const double elapsed = Runtime::Current().Time() - _openedAt;
    const float t = std::clamp(static_cast<float>(elapsed / _style.OpenSeconds), 0.0f, 1.0f);
    // Fast at first, slowing to a stop: at t = 0.5 it is 0.875, so the list is 5 pixels from its
    // resting place at alpha 0.875.
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    // The list comes the last bit of the way from the dropdown's side: down when it opens below.
    constexpr float Travel = 40;  // logical pixels
    const float direction = RectTransform::Of(*list).Pivot().Y > 0.5f ? 1.0f : -1.0f;
    RectTransform::Of(*list).SetAnchoredPosition(_listRest + Vector2{0, direction * Travel * (1 - eased)});
    if (auto* group = list->GetComponent<CanvasGroup>()) group->SetAlpha(eased);
    if (t >= 1)
        _opening = false;
    else
        Runtime::Current().RequestFrame();
}

void Dropdown::Hide() {
    // Also clears out entries whose dropdown is gone.
    std::erase_if(Expanded(), [this](const Ref<Dropdown>& d) { return !d || d.Get() == this; });
    if (GameObject* list = _list.Get()) GameObject::Destroy(*list);
    if (GameObject* blocker = _blocker.Get()) GameObject::Destroy(*blocker);
    const bool wasOpen = static_cast<bool>(_list) || static_cast<bool>(_blocker);
    // Handles and flag are reset before the event, so listeners no longer find the old list here.
    // A second Hide finds both handles empty and raises nothing.
    _list = nullptr;
    _blocker = nullptr;
    _opening = false;
    if (wasOpen) OnExpandedChanged.Invoke(false);
}

void Dropdown::Choose(int index) {
    // Closing comes first, so whatever SetValue sets off runs with the list already given up. The
    // index is passed by value and does not depend on the row being destroyed.
    Hide();
    SetValue(index);
}

}  // namespace engine
