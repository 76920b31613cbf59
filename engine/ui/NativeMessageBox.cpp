/*
 * Shows a message in a pill-shaped box at the bottom centre that fades out by itself. Show logs
 * the message, then reuses the current instance or has Create build the object tree, and Present
 * sets the text, fits the pill round it and restarts the fade. After the fade the object is only
 * deactivated, so the next message finds the same tree again.
 */
#include "engine/ui/NativeMessageBox.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

constexpr Color PillColor{0.08f, 0.08f, 0.08f, 0.88f};
constexpr float PaddingX = 56;    // logical pixels, text to the pill's ends
constexpr float PaddingY = 28;    // logical pixels, text to the pill's top and bottom
constexpr float MinHeight = 104;  // logical pixels
constexpr int CapTexture = 128;   // texture pixels: a disk, halves of which round the pill's ends

// A white disk with a one-pixel soft edge on a clear square.
std::shared_ptr<Texture> DiskTexture() {
    std::vector<uint8_t> rgba(CapTexture * CapTexture * 4);
    const float centre = CapTexture / 2.0f, radius = CapTexture / 2.0f;
    for (int y = 0; y < CapTexture; ++y)
        for (int x = 0; x < CapTexture; ++x) {
            const float distance = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            // Distances run from pixel centres, with a radius of 64: at 63.5 the coverage is 1, at
            // 64 it is 0.5 (alpha 128) and at 64.5 it is 0.
            const float coverage = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
            uint8_t* pixel = &rgba[(y * CapTexture + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    return std::make_shared<Texture>(CapTexture, CapTexture, std::move(rgba));
}

// Both halves share one texture: the left covers x 0 to 64, the right 64 to 128, at the full
// height of 128. FitPill keeps this 1:2 shape by making each end half as wide as it is high.
SpritePtr HalfOf(const std::shared_ptr<Texture>& disk, bool right) {
    auto sprite = std::make_shared<Sprite>();
    sprite->SourceTexture = disk;
    const float half = CapTexture / 2.0f;
    sprite->Rect = {right ? half : 0.0f, 0, half, static_cast<float>(CapTexture)};
    return sprite;
}

Ref<NativeMessageBox>& CurrentSlot() {
    static Ref<NativeMessageBox> current;
    return current;
}

Image& AddPillImage(RectTransform& rect, SpritePtr sprite) {
    auto& image = rect.GetGameObject().AddComponent<Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(PillColor);
    image.SetRaycastTarget(false);
    return image;
}

// An end of the pill, on the parent's left (`side` 0) or right (1) edge, full height.
RectTransform& MakeEnd(RectTransform& pill, const char* name, SpritePtr half, float side) {
    // Both anchors share one x, so the size delta sets the width, while y stretches with the pill.
    // The pivot lies on the same side, which keeps the outer edge in place and lets the end grow
    // inwards.
    auto& end = RectTransform::Create(name, pill);
    end.SetAnchors({side, 0}, {side, 1});
    end.SetPivot({side, 0.5f});
    AddPillImage(end, std::move(half));
    return end;
}

}  // namespace

void NativeMessageBox::Show(const std::string& message) {
    // Logged before the runtime check, so the message reaches the log even when there is nothing
    // to show it in.
    Log::Info(message);
    if (!Runtime::HasCurrent()) return;
    NativeMessageBox* toast = Current();
    (toast ? *toast : Create()).Present(message);
}

// An object already marked destroyed counts as absent, which makes Show build a new one.
NativeMessageBox* NativeMessageBox::Current() {
    NativeMessageBox* toast = CurrentSlot().Get();
    return toast && !toast->GetGameObject().IsDestroyed() ? toast : nullptr;
}

NativeMessageBox& NativeMessageBox::Create() {
    auto& root = RectTransform::Create(ObjectName);
    auto& toast = root.GetGameObject().AddComponent<NativeMessageBox>();
    toast.Build();
    CurrentSlot() = Ref<NativeMessageBox>(toast);
    return toast;
}

void NativeMessageBox::Build() {
    GameObject& root = GetGameObject();
    root.AddComponent<Canvas>().SetSortingOrder(SortingOrder);
    auto& group = root.AddComponent<CanvasGroup>();
    // The box lies over other UI, so it must not catch input meant for what is below.
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    _group = group;

    auto& pill = RectTransform::Create("NativeToastPill", RectTransform::Of(root));
    // Anchored to a single point, so the size delta is the pill's whole size; with the pivot at
    // the bottom, a taller message grows upwards.
    pill.SetAnchors({0.5f, 0}, {0.5f, 0});
    pill.SetPivot({0.5f, 0});
    pill.SetAnchoredPosition({0, BottomMargin});
    _pill = pill;

    // Two half disks round the ends; the middle is a plain rectangle between them.
    const auto disk = DiskTexture();
    _leftCap = MakeEnd(pill, "LeftEnd", HalfOf(disk, false), 0);
    auto& middle = RectTransform::Create("Middle", pill);
    middle.SetAnchors({0, 0}, {1, 1});
    AddPillImage(middle, nullptr);
    _middle = middle;
    _rightCap = MakeEnd(pill, "RightEnd", HalfOf(disk, true), 1);

    auto& label = RectTransform::Create("NativeToastText", pill);
    label.SetAnchors({0, 0}, {1, 1});
    // The label stretches with the pill, less 112 in width and 56 in height, so FitPill need not
    // resize it.
    label.SetSizeDelta({-2 * PaddingX, -2 * PaddingY});
    auto& text = label.GetGameObject().AddComponent<Text>();
    TextSettings settings;
    settings.FontSize = FontSize;
    settings.TextColor = Color::White();
    settings.AlignH = TextAlignH::Center;
    settings.AlignV = TextAlignV::Middle;
    settings.RichText = false;  // a message is shown as it is written
    text.SetSettings(settings);
    text.SetColor(Color::White());
    text.SetRaycastTarget(false);
    _text = text;
}

void NativeMessageBox::Present(const std::string& message) {
    // A sequence still running from the previous message would fade and hide this one. It may also
    // have left the alpha anywhere between 1 and 0, hence the reset below.
    if (_fade) _fade->Kill();
    _text->SetText(message);
    _group->SetAlpha(1);
    GetGameObject().SetActive(true);
    GetGameObject().SetAsLastSibling();  // last in tree order among roots of the same order
    FitPill();

    Ref<NativeMessageBox> self(*this);
    _fade = Sequence::Create();
    // The fade is part of the visible time: full opacity lasts VisibleSeconds less FadeSeconds,
    // and the whole sequence VisibleSeconds.
    _fade->AppendInterval(VisibleSeconds - FadeSeconds)
        .Append(Tween::Alpha(*_group, 0, FadeSeconds))
        .AppendCallback([self] {
            if (self) self->GetGameObject().SetActive(false);
        });
    // Unscaled time keeps the message running out at its normal pace when game time is slowed or
    // stopped.
    _fade->SetTime(TweenTime::Unscaled).SetLink(*this);
}

// Needs the text set first, as it measures it twice: once for the width it would like, capped at
// MaxWidth less the padding, then for the height it takes at that width. With an inner width of 20
// and a text height of 100, the height is 156 and the width is raised from 132 to 156.
void NativeMessageBox::FitPill() {
    const float maxInner = MaxWidth - 2 * PaddingX;
    const float inner = std::min(_text->GetPreferredSize(0).X, maxInner);
    const float height = std::max(_text->GetPreferredSize(inner).Y + 2 * PaddingY, MinHeight);
    // At least as wide as it is high, so that the two ends make a circle.
    const float width = std::max(inner + 2 * PaddingX, height);
    _pill->SetSizeDelta({width, height});
    _leftCap->SetSizeDelta({height / 2, 0});
    _rightCap->SetSizeDelta({height / 2, 0});
    // A stretched rectangle with this delta is width less height wide, exactly the gap between the
    // two ends. It cannot go negative, as the width is at least the height; at 156 by 156 it is 0.
    _middle->SetSizeDelta({-height, 0});
}

std::string NativeMessageBox::Message() const { return _text ? _text->GetText() : std::string(); }

// Stays true during the fade and turns false once the sequence's last callback deactivates the
// object.
bool NativeMessageBox::IsShowing() const { return GetGameObject().ActiveSelf(); }

float NativeMessageBox::Alpha() const { return _group ? _group->Alpha() : 0.0f; }

}  // namespace engine
