/*
 * Builds the scene objects that show house ads and runs a full-screen ad from opening to close.
 * Pictures come from a mutex-guarded cache that answers at once and decodes on workers, so a view
 * built before its picture is ready keeps the ad's plain colour. Show fills a view's fields,
 * builds its objects and makes it the one current view; Update then drives the countdown by the
 * clock. Close button, back key and presentation mode all end in Close, which reports whether the
 * reward was earned. A banner has no clock: it is built hidden and its owner toggles it.
 */
#include "sdk/ads/AdViews.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "engine/base/BackgroundWork.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Paths.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdChrome.h"

namespace sdk::ads {
namespace {

using engine::Color;
using engine::RectTransform;

// ---- Building helpers (logical pixels, origin bottom-left of the parent) ------------------

RectTransform& Place(RectTransform& rect, float x, float y, float width, float height) {
    // With both anchors and the pivot at the lower left corner, x and y are the distance from the
    // parent's corner to the rect's own corner, and the size delta is the plain size.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({x, y});
    return rect;
}

// Stretches the rect over its parent. The anchors span the whole parent, so a size delta of zero
// means exactly the parent's size, and the rect follows when the parent changes.
RectTransform& Fill(RectTransform& rect) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
    return rect;
}

engine::Image& Panel(RectTransform& parent, const char* name, Color colour, bool catchTaps) {
    auto& image = RectTransform::Create(name, parent).GetGameObject().AddComponent<engine::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(catchTaps);
    return image;
}

engine::Text& Label(RectTransform& parent, const char* name, std::string text, float size, Color colour, bool bold,
                    engine::TextAlignH alignH = engine::TextAlignH::Center) {
    auto& label = RectTransform::Create(name, parent).GetGameObject().AddComponent<engine::Text>();
    engine::TextSettings settings;
    settings.FontSize = size;
    settings.TextColor = colour;
    settings.Bold = bold;
    settings.AlignH = alignH;
    settings.AlignV = engine::TextAlignV::Middle;
    // Ad texts come from data, so they are shown literally and not read as markup.
    settings.RichText = false;
    label.SetSettings(settings);
    label.SetText(std::move(text));
    // A label never takes a tap itself; the tap goes to the panel under it, as with the text on
    // the call-to-action button.
    label.SetRaycastTarget(false);
    return label;
}

// Makes an image's object clickable. The image has to be a raycast target, so callers pass panels
// created with catchTaps set.
engine::Button& TapArea(engine::Image& image, std::function<void()> onClick) {
    auto& button = image.GetGameObject().AddComponent<engine::Button>();
    button.OnClick.Subscribe(std::move(onClick));
    return button;
}

Color Accent(const HouseAd& ad) { return Color::FromHex(ad.Colour, true); }

// Puts the picture on the image if it is decoded by now. The tint turns white because the panel's
// accent colour would otherwise stain the picture. When there is no sprite the image is left as it
// was, and nothing here tries again later.
void Picture(engine::Image& image, const std::string& path) {
    if (auto sprite = HousePictures::Get(path)) {
        image.SetSprite(sprite);
        image.SetColor(Color::White());
    }
}

RectTransform& Layer(const char* name, int sortingOrder) {
    auto& root = RectTransform::Create(name);
    Fill(root);
    root.GetGameObject().AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
    return root;
}

// The close control of a full-screen ad: a dark disc with a light ring and a white cross, drawn
// with a one-pixel ramp at every edge so that it reads on any picture behind it.
engine::SpritePtr CloseControlSprite() {
    // Painted on the first call and shared by later ones.
    static engine::SpritePtr sprite;
    if (sprite) return sprite;
    constexpr int Size = 132;
    // In pixels of the 132-pixel texture: the centre is at 66 and the disc's radius is 65, which
    // leaves one clear pixel for the soft edge. The ring covers radius 60 to 65, and a stroke is
    // 11 wide because Stroke is half its width.
    constexpr float Centre = Size / 2.0f, Radius = Size / 2.0f - 1, Ring = 5, Arm = 24, Stroke = 5.5f;
    std::vector<uint8_t> rgba(static_cast<size_t>(Size) * Size * 4, 0);
    // Turns a signed distance to an edge into coverage: 0.5 inside gives 1, on the edge 0.5, and
    // 0.5 outside gives 0.
    auto cover = [](float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); };
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const float px = x + 0.5f - Centre, py = y + 0.5f - Centre;
            const float fromCentre = std::sqrt(px * px + py * py);
            const float disc = cover(fromCentre - Radius);
            // The disc minus a disc 5 pixels smaller leaves the ring. At 63 from the centre the
            // large disc covers 1 and the small one 0, so the ring is 1.
            const float ring = disc - cover(fromCentre - (Radius - Ring));
            // The cross: two strokes along the diagonals, `Arm` from the centre each way.
            auto along = [&](float dx, float dy) {
                // The pixel is projected on the stroke's direction and the result clamped to the
                // arm's length, which gives the nearest point of the stroke's middle line.
                // Measuring the distance from there rounds the ends. The direction must have
                // length 1, hence D, which is one over the square root of 2.
                const float t = std::clamp((px * dx + py * dy), -Arm, Arm);
                const float qx = px - t * dx, qy = py - t * dy;
                return cover(std::sqrt(qx * qx + qy * qy) - Stroke);
            };
            constexpr float D = 0.70710678f;
            const float cross = std::max(along(D, D), along(D, -D));
            // Over a black disc at 60 %: the ring in white at 85 %, the cross in white.
            const float white = std::max(cross, ring * 0.85f);
            const float alpha = std::max(disc * 0.6f, white);
            // Colour is stored apart from alpha, so the white share is divided by the total. White
            // 0.3 over the disc's 0.6 gives level 0.5, stored as 128 with alpha 153. Fully clear
            // pixels skip the division by zero.
            const float level = alpha > 0 ? white / alpha : 0;
            uint8_t* p = &rgba[(static_cast<size_t>(y) * Size + x) * 4];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(std::lround(255 * level));
            p[3] = static_cast<uint8_t>(std::lround(255 * alpha));
        }
    sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(Size, Size, std::move(rgba)), "ad-close");
    return sprite;
}

// Mutex guards both maps. Started marks paths already asked for; Ready holds finished ones, with a
// null sprite for a picture that could not be decoded.
struct PictureCache {
    std::mutex Mutex;
    std::map<std::string, engine::SpritePtr> Ready;
    std::map<std::string, bool> Started;
};

PictureCache& Cache() {
    static PictureCache cache;
    return cache;
}

}  // namespace

// ---- HousePictures ------------------------------------------------------------------------

engine::SpritePtr HousePictures::Get(const std::string& assetPath) {
    if (assetPath.empty()) return nullptr;
    auto& cache = Cache();
    {
        std::lock_guard lock(cache.Mutex);
        if (auto it = cache.Ready.find(assetPath); it != cache.Ready.end()) return it->second;
        // The check and the mark happen under one lock, so two callers cannot queue the same path
        // twice.
        if (cache.Started[assetPath]) return nullptr;
        cache.Started[assetPath] = true;
    }
    // A file that does not exist gives null here, and since its path stays marked, later calls do
    // not look on the disk again.
    const auto file = engine::Paths::PackagedAssetsFolder() / assetPath;
    if (!engine::Runtime::HasCurrent() || !std::filesystem::exists(file)) return nullptr;
    // Created before the work is queued and captured by it, so the scope spans the wait in the
    // queue as well as the decoding. It is a shared pointer because the closure may be copied.
    auto work = std::make_shared<engine::BackgroundWork::Scope>();
    engine::Runtime::Current().Workers().Enqueue([file, assetPath, work] {
        // Stays null when decoding throws and is stored all the same, so later calls find the
        // failure in Ready.
        engine::SpritePtr sprite;
        try {
            sprite = engine::Sprite::Create(engine::Texture::DecodeFile(file), assetPath);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("House ads: cannot decode ") + file.string() + ": " + e.what());
        }
        // The lock is taken only after decoding, so a view asking for a picture does not wait for
        // a whole decode.
        std::lock_guard lock(Cache().Mutex);
        Cache().Ready[assetPath] = sprite;
    });
    return nullptr;
}

void HousePictures::Warm() {
    // House wraps its index, so with three ads the indices 0 to 7 visit them as 0, 1, 2, 0, 1, 2,
    // 0, 1. Repeats cost only a lookup, and empty paths return at once. Sets of up to eight ads
    // are covered in full.
    for (size_t i = 0; i < 8; ++i) {
        const HouseAd& ad = StandIn::House(i);
        for (const auto* path : {&ad.BannerPicture, &ad.FullPicture, &ad.IconPicture, &ad.ImagePicture})
            HousePictures::Get(*path);
    }
}

void OpenLink(const std::string& link) {
    if (link.empty()) return;
    engine::UrlOpener::Open(link);
}

// ---- FullScreenAdView ---------------------------------------------------------------------

const char* FullScreenAdView::ObjectName(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial:
            return "InterstitialAdView";
        case FullScreenKind::Rewarded:
            return "RewardedAdView";
        case FullScreenKind::AppOpen:
            return "AppOpenAdView";
    }
    return "InterstitialAdView";
}

FullScreenAdView* FullScreenAdView::Current() { return _current; }

FullScreenAdView* FullScreenAdView::Show(FullScreenKind kind, const HouseAd& ad, Presentation presentation,
                                         FullScreenCallbacks callbacks) {
    // Only one view can be up. A refused call returns null and raises none of the callbacks.
    if (_current) return nullptr;
    auto& root = Layer(ObjectName(kind), FullScreenSortingOrder);
    auto& view = root.GetGameObject().AddComponent<FullScreenAdView>();
    view._kind = kind;
    view._presentation = presentation;
    view._callbacks = std::move(callbacks);
    view._link = ad.Link;
    // An app-open ad has no countdown, so its close button shows from the start.
    view._countdown = kind == FullScreenKind::Interstitial ? InterstitialCountdown
                      : kind == FullScreenKind::Rewarded   ? RewardedCountdown
                                                           : 0;
    view._shownAt = engine::Runtime::Current().Time();
    // Build reads the kind set above, so the fields come first.
    view.Build(ad);
    // Registered before CountdownOver, which may close the view at once and clear this pointer.
    // The other order would leave a closed view registered and block later ads.
    _current = &view;
    // Needs the objects Build made, because it changes the countdown text and the close button.
    if (view._countdown <= 0) view.CountdownOver();
    // Its first update shows the countdown and asks for the frames after it.
    engine::Runtime::Current().RequestFrame();
    return &view;
}

void FullScreenAdView::Build(const HouseAd& ad) {
    auto& root = RectTransform::Of(GetGameObject());
    // The backdrop takes every tap that misses the ad, so nothing reaches the page under it.
    Fill(RectTransform::Of(Panel(root, "Backdrop", Color::FromRgba8(12, 14, 12), true).GetGameObject()));

    // The layout stacks upwards without overlap: button 120 to 260, body 290 to 380, headline 380
    // to 490, picture 520 to 1720, and the top row with the close control from 1784.
    auto& picture = Panel(root, "AdPicture", Accent(ad), true);
    Place(RectTransform::Of(picture.GetGameObject()), 60, 520, 960, 1200);
    Picture(picture, ad.FullPicture);
    TapArea(picture, [this] {
        if (_callbacks.Clicked) _callbacks.Clicked();
        OpenLink(_link);
    });

    auto& headline = Label(root, "Headline", ad.Headline, 64, Color::White(), true);
    Place(RectTransform::Of(headline.GetGameObject()), 60, 380, 960, 110);
    auto& body = Label(root, "Body", ad.Body, 40, Color::FromRgba8(210, 215, 210), false);
    Place(RectTransform::Of(body.GetGameObject()), 60, 290, 960, 90);

    auto& cta = Panel(root, "CallToActionButton", Accent(ad), true);
    Place(RectTransform::Of(cta.GetGameObject()), 240, 120, 600, 140);
    TapArea(cta, [this] {
        if (_callbacks.Clicked) _callbacks.Clicked();
        OpenLink(_link);
    });
    Fill(RectTransform::Of(
        Label(RectTransform::Of(cta.GetGameObject()), "Label", ad.CallToAction, 52, Color::White(), true)
            .GetGameObject()));

    const AdChromeTexts& chrome = CurrentAdChromeTexts();
    auto& badge = Label(root, "AdBadge", chrome.Ad, 36, Color::FromRgba8(250, 210, 60), true, engine::TextAlignH::Left);
    Place(RectTransform::Of(badge.GetGameObject()), 40, 1810, 220, 70);

    // A rewarded ad says how long until its reward, and then that the reward is earned.
    auto& countdown = Label(root, "Countdown", "", 40, Color::White(), true);
    // The rewarded text is a whole sentence and gets 260 to 880; a bare number needs only 770 to
    // 910. Both end left of the close control at 924.
    if (_kind == FullScreenKind::Rewarded)
        Place(RectTransform::Of(countdown.GetGameObject()), 260, 1800, 620, 90);
    else
        Place(RectTransform::Of(countdown.GetGameObject()), 770, 1800, 140, 90);
    _countdownText = &countdown;

    auto& close = Panel(root, "CloseAdButton", Color::White(), true);
    close.SetSprite(CloseControlSprite());
    Place(RectTransform::Of(close.GetGameObject()), 924, 1784, 120, 120);
    TapArea(close, [this] { Close(); });
    _close = &close.GetGameObject();
    // A rewarded ad may be closed at any time; only watching to the end earns the reward.
    close.GetGameObject().SetActive(_kind == FullScreenKind::Rewarded);
}

// True from the start for a rewarded ad, and false once the button's object is gone.
bool FullScreenAdView::IsCloseShown() const {
    auto* close = _close.Get();
    return close && close->ActiveSelf();
}

// Runs its body once, called from Show when there is no countdown and otherwise from Update. The
// reward callback comes before any Close, so Rewarded is always raised ahead of Closed here.
void FullScreenAdView::CountdownOver() {
    if (_countdownOver) return;
    _countdownOver = true;
    if (auto* text = _countdownText.Get())
        text->SetText(_kind == FullScreenKind::Rewarded ? std::string("✓ ") + CurrentAdChromeTexts().RewardGranted
                                                        : "");
    if (_kind == FullScreenKind::Rewarded) {
        // Set before the callback, so that a handler closing the view already has the reward
        // reported as given.
        _rewarded = true;
        if (_callbacks.Rewarded) _callbacks.Rewarded();
    }
    if (auto* close = _close.Get()) close->SetActive(true);
    if (_presentation == Presentation::WatchToEnd) Close();
}

void FullScreenAdView::Update() {
    if (_closed) return;
    auto& runtime = engine::Runtime::Current();
    ++_frames;
    if (_presentation == Presentation::CloseEarly) {
        // Closes on the second update, normally long before a countdown can end, so a rewarded ad
        // closed this way reports no reward.
        if (_frames >= 2) {
            Close();
            return;
        }
        runtime.RequestFrame();
    }
    // The clock, not the frames that happened to run: a window at rest runs none until the
    // frame asked for below, and the frame that ends a sleep is only one frame long. Unscaled:
    // the app may pause its own time while a full-screen ad is up.
    if (!_countdownOver) {
        const double left = _countdown - (runtime.Time() - _shownAt);
        // The tolerance absorbs rounding: a frame asked for at exactly the end may compute a tiny
        // remainder instead of zero.
        if (left <= 1e-9) {
            CountdownOver();
            // The presentation mode or a reward handler may have closed the view during the call.
            if (_closed) return;
        } else {
            // Whole seconds left, rounded up: "3" from the start, the close button after "1".
            const double shownSeconds = std::ceil(left - 1e-9);
            if (auto* text = _countdownText.Get()) {
                const int seconds = static_cast<int>(shownSeconds);
                auto shown = _kind == FullScreenKind::Rewarded
                                 ? fmt::format(fmt::runtime(CurrentAdChromeTexts().RewardIn), seconds)
                                 : fmt::format("{}", seconds);
                // Frames can run for other reasons within the same second, so the text is set only
                // when it changes.
                if (text->GetText() != shown) text->SetText(shown);
            }
            // Asks for a frame when the number next changes. With a countdown of 3 and "3" shown
            // that is 1 second after the start; with "1" shown it is 3 seconds after, the end
            // itself.
            runtime.RequestFrameAt(_shownAt + _countdown - (shownSeconds - 1));
        }
    }
    auto* events = engine::EventSystem::Current();
    // The back key does only what the visible close button could do, so it is ignored while an
    // interstitial still counts.
    if (events && events->BackKeyPressedThisFrame() && IsCloseShown()) Close();
}

// Later calls do nothing, so Closed is raised once. The flag and _current change before the
// callback, which lets a Closed handler call Show for the next ad without being refused.
void FullScreenAdView::Close() {
    if (_closed) return;
    _closed = true;
    if (_current == this) _current = nullptr;
    engine::GameObject::Destroy(GetGameObject());
    if (_callbacks.Closed) _callbacks.Closed(_rewarded);
}

// Covers a view destroyed without Close, in which case Closed is not raised. The comparison keeps
// a newer view registered if one has taken over.
void FullScreenAdView::OnDestroy() {
    if (_current == this) _current = nullptr;
}

// ---- BannerView ---------------------------------------------------------------------------

// Where the house banners' accent band starts, logical pixels from the left (the band is painted
// by the house-ad art at the same place).
constexpr float BannerTextLeft = 560;

BannerView::BannerView(const HouseAd& ad, std::function<void()> clicked) {
    auto& root = Layer("BannerAdView", BannerSortingOrder);
    _root = &root.GetGameObject();
    // Only the banner's own strip takes taps; the rest of its layer lets them through.
    auto& strip = Panel(root, "Banner", Accent(ad), true);
    Place(RectTransform::Of(strip.GetGameObject()), 0, 0, 1080, BannerHeight);
    // Clear until a picture is set, so the strip's accent colour shows through when there is none.
    auto& picture = Panel(RectTransform::Of(strip.GetGameObject()), "AdPicture", Color::Clear(), false);
    Fill(RectTransform::Of(picture.GetGameObject()));
    Picture(picture, ad.BannerPicture);
    // The headline in the painted picture's accent band at the right (the whole strip when the
    // picture is missing).
    auto& headline = Label(RectTransform::Of(strip.GetGameObject()), "Headline", ad.Headline, 48, Color::White(), true);
    // Beside a picture the headline gets 1080 - 560 - 24 = 496 pixels, which leaves a margin of 24
    // at the right.
    if (HousePictures::Get(ad.BannerPicture))
        Place(RectTransform::Of(headline.GetGameObject()), BannerTextLeft, 0, 1080 - BannerTextLeft - 24, BannerHeight);
    else
        Fill(RectTransform::Of(headline.GetGameObject()));
    // Every banner says it is an ad: a small label at its top left corner, over the picture.
    auto& label = Panel(RectTransform::Of(strip.GetGameObject()), "AdLabel", Color::FromRgba8(250, 210, 60), false);
    auto& labelText = Label(RectTransform::Of(label.GetGameObject()), "Text", CurrentAdChromeTexts().Ad, 26,
                            Color::FromRgba8(30, 30, 30), true);
    Fill(RectTransform::Of(labelText.GetGameObject()));
    // The label grows with the translated text, 10 pixels spare on each side, but not below 56: a
    // text 30 wide gives 56, one 60 wide gives 80.
    const float labelWidth = std::max(56.0f, labelText.PreferredWidth() + 20);
    Place(RectTransform::Of(label.GetGameObject()), 0, BannerHeight - 38, labelWidth, 38);
    // Link and callback are held by the closure itself, so a tap depends neither on the ad passed
    // in nor on this BannerView.
    TapArea(strip, [link = ad.Link, clicked = std::move(clicked)] {
        if (clicked) clicked();
        OpenLink(link);
    });
    root.GetGameObject().SetActive(false);
}

BannerView::~BannerView() {
    // The reference is empty when the scene has already destroyed the object.
    if (auto* root = _root.Get()) engine::GameObject::Destroy(*root);
}

void BannerView::Show() {
    if (auto* root = _root.Get()) root->SetActive(true);
}

void BannerView::Hide() {
    if (auto* root = _root.Get()) root->SetActive(false);
}

bool BannerView::IsShown() const {
    auto* root = _root.Get();
    return root && root->ActiveSelf();
}

}  // namespace sdk::ads
