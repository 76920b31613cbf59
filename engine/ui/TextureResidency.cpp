#include "engine/ui/TextureResidency.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITraversal.h"

namespace engine {
namespace {

// A release needs more than ReleaseDelay() since the texture was last needed: the frame asked
// for comes just after.
constexpr double ReleaseSlack = 1e-6;

// With nearDistance 1, a 300x600 rectangle at (0, 0) gets a margin of 600 on every side and
// becomes {-600, -600, 1500, 1800}.
ScreenRect Grown(const ScreenRect& rect, float nearDistance) {
    const float margin = std::max(rect.Width, rect.Height) * nearDistance;
    return {rect.X - margin, rect.Y - margin, rect.Width + 2 * margin, rect.Height + 2 * margin};
}

}  // namespace

// The renderer's walk with grown clips: visits what would be drawn if every viewport were
// NearDistance() larger on each side, and reports each image's texture.
class TextureResidency::Walk {
public:
    Walk(TextureResidency& residency, double now) : _residency(residency), _now(now) {}

    void Layer(Canvas& layer) {
        Visit(layer.GetGameObject(),
              Grown(ScreenRect{0, 0, LogicalScreenWidth(), LogicalScreenHeight()}, _residency._nearDistance), true);
    }

private:
    // The zone is passed by value, so a clip narrows it for its own subtree and leaves siblings
    // alone. isLayerRoot keeps a sorting canvas from skipping itself when its own walk starts.
    void Visit(GameObject& object, ScreenRect zone, bool isLayerRoot) {
        if (!object.ActiveSelf() || object.IsDestroyed()) return;
        const RectTransform* rt = RectTransform::Find(object);
        if (rt) {
            const auto& ui = rt->AttachedComponents();
            if (!isLayerRoot && ui.Layer && ui.Layer->IsSortingCanvas()) return;  // walked as a layer of its own
            if (ui.Drawn || ui.Clip) {
                const ScreenRect rect = rt->GetScreenRect();
                // Tested against the zone inherited from above: an object's own clip applies only
                // to its children.
                if (auto* image = dynamic_cast<Image*>(ui.Drawn); image && rect.Overlaps(zone)) {
                    const SpritePtr& sprite = image->GetSprite();
                    if (sprite && sprite->SourceTexture) _residency.Need(sprite->SourceTexture, _now);
                }
                if (ui.Clip) {
                    // Intersecting with the outer zone keeps an inner scroll view from reaching
                    // beyond what its parents let near; if nothing is left, the whole subtree is
                    // skipped.
                    zone = Grown(rect, _residency._nearDistance).Intersect(zone);
                    if (zone.IsEmpty()) return;
                }
            }
        }
        detail::ForEachChildInside(object, rt, ScreenToWorldRect(zone), detail::Order::Forward,
                                   [&](GameObject& child) { Visit(child, zone, false); });
    }

    TextureResidency& _residency;
    double _now;
};

TextureResidency& TextureResidency::Current() {
    if (TextureResidency* existing = _current.Get()) return *existing;
    return GameObject::Create("TextureResidency").AddComponent<TextureResidency>();
}

void TextureResidency::Track(const std::shared_ptr<Texture>& texture) {
    if (!texture || texture->Source().empty()) return;
    TextureResidency& residency = Current();
    Entry& entry = residency._entries[texture->Id()];
    entry.Picture = texture;
    entry.Status = State::Resident;
    entry.LastNeeded = Runtime::Current().Time();
    // Unless an image shows it by then, its release is due after the delay.
    Runtime::Current().RequestFrameAt(entry.LastNeeded + residency._releaseDelay + ReleaseSlack);
}

size_t TextureResidency::ResidentCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [](const auto& item) {
        auto texture = item.second.Picture.lock();
        // The status alone is not enough: a texture may have died since the last pass, and its
        // entry stays until ReleaseUnneeded() meets it.
        return item.second.Status == State::Resident && texture && texture->HasPixels();
    }));
}

size_t TextureResidency::RestoringCount() const {
    return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(),
                                             [](const auto& item) { return item.second.Status == State::Restoring; }));
}

void TextureResidency::Awake() {
    if (_current && _current.Get() != this) {
        Log::Warning("A second TextureResidency in the scene does nothing; the first one stays in charge");
        return;
    }
    _current = this;
    // Registered after the UI's own Layout-phase work, so the walk sees this frame's layout.
    _hook = Runtime::Current().AddPhaseHook(FramePhase::Layout, [this] { Refresh(); });
}

void TextureResidency::OnDestroy() {
    // A second component never took charge, so its end must not cancel the restores or clear the
    // pointer of the first.
    if (_current.Get() != this) return;
    _restores.Cancel();
    // The hook captures this and must not outlive the component. The runtime may already be gone
    // when the scene is torn down.
    if (_hook && Runtime::HasCurrent()) Runtime::Current().RemovePhaseHook(_hook);
    _hook = 0;
    _current = nullptr;
}

void TextureResidency::Refresh() {
    const double now = Runtime::Current().Time();
    Walk walk(*this, now);
    // The walk comes before the releases, so that a texture which has just come near gets a fresh
    // stamp and is not judged by its old one.
    for (Canvas* layer : Canvas::SortingCanvasesInDrawOrder()) walk.Layer(*layer);
    ReleaseUnneeded(now);
}

void TextureResidency::Need(const std::shared_ptr<Texture>& texture, double now) {
    if (texture->Source().empty()) return;
    // A released texture has no entry any more. Seen again, it is added as Resident, and the
    // missing pixels then send it straight to StartRestore() below.
    auto [it, added] = _entries.try_emplace(texture->Id());
    Entry& entry = it->second;
    entry.LastNeeded = now;
    if (added) {
        entry.Picture = texture;
        entry.Status = State::Resident;
    }
    switch (entry.Status) {
        case State::Resident:
            if (!texture->HasPixels()) StartRestore(entry, it->first);
            break;
        case State::Failed:
            if (now >= entry.RetryAt) StartRestore(entry, it->first);
            break;
        case State::Restoring:
            break;
    }
}

void TextureResidency::StartRestore(Entry& entry, uint64_t id) {
    // Set before the task starts, because Restore() itself writes the next status or erases the
    // entry. While it stands, Need() starts no second restore for the same texture.
    entry.Status = State::Restoring;
    FireAndForget(Restore(Ref<TextureResidency>(this), entry.Picture, id, _restores.Token()));
}

// Static, with parameters held by value in the coroutine, because both the residency and the
// texture may go while it is suspended. The weak pointer lets the last owner drop the picture in
// the meantime.
Task<> TextureResidency::Restore(Ref<TextureResidency> self, std::weak_ptr<engine::Texture> texture, uint64_t id,
                                 CancellationToken token) {
    std::string failure;
    try {
        Task<> restoring = Texture::RestorePixelsAsync(texture, token);
        co_await restoring;
    } catch (const OperationCanceled&) {
        co_return;  // the residency went, or the runtime is shutting down
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!self) co_return;
    // Looked up afresh: during the wait the entry may have been erased or the map rehashed, which
    // invalidates iterators.
    auto it = self->_entries.find(id);
    if (it == self->_entries.end()) co_return;
    std::shared_ptr<engine::Texture> alive = texture.lock();
    // A restore that ended without an exception but left no pixels is handled as a failure too.
    if (alive && failure.empty() && alive->HasPixels()) {
        it->second.Status = State::Resident;
        ++self->_restoredTotal;
        co_return;
    }
    if (!alive) {
        self->_entries.erase(it);
        co_return;
    }
    // The copy on disk is gone or changed; the image keeps drawing what the back end uploaded
    // last, and the next time it is near after the retry delay the file is read again.
    Log::Warning("Texture residency: cannot decode '" + alive->Source() + "' again: " + failure);
    it->second.Status = State::Failed;
    // With the default delay of 2, a failure at second 10 is tried again at the first pass from
    // second 12 on that finds the picture near.
    it->second.RetryAt = Runtime::Current().Time() + self->_retryDelay;
}

void TextureResidency::ReleaseUnneeded(double now) {
    // The next release or retry is due at a time of its own: a window at rest runs a frame then.
    double due = std::numeric_limits<double>::infinity();
    for (auto it = _entries.begin(); it != _entries.end();) {
        Entry& entry = it->second;
        std::shared_ptr<Texture> texture = entry.Picture.lock();
        const bool stale = now - entry.LastNeeded > _releaseDelay;
        if (!texture) {
            it = _entries.erase(it);
        } else if (entry.Status == State::Restoring || !stale) {
            if (entry.Status != State::Restoring && entry.LastNeeded < now)
                due = std::min(due, entry.LastNeeded + _releaseDelay + ReleaseSlack);
            if (entry.Status == State::Failed && entry.RetryAt > now) due = std::min(due, entry.RetryAt);
            ++it;
        } else {
            if (entry.Status == State::Resident && texture->HasPixels()) {
                texture->ReleasePixels();
                ++_releasedTotal;
            }
            it = _entries.erase(it);
        }
    }
    if (std::isfinite(due)) Runtime::Current().RequestFrameAt(due);
}

}  // namespace engine
