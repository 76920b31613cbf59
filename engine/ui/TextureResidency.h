#pragma once
// TextureResidency: keeps the pixels of decoded pictures in memory only while an image near a
// viewport shows them, so that a list which keeps every card it made does not hold every
// picture it ever showed. Nothing outside the engine sees it: images keep their sprites, and a
// picture's pixels come back from its file before it scrolls into view.
//
// Near. Once a frame, after the layout pass, the residency walks the active UI of every
// sorting canvas as the renderer does, but with every clip rectangle -- the screen, and below it
// each RectMask (a scroll view's viewport) -- grown on every side by NearDistance() times its
// longer side. An image whose rectangle overlaps the grown clip is near, and its texture is
// needed in this frame. Canvas-group alpha does not matter (a fading page is still near);
// inactive objects are not near.
//
// Which textures: only those with a source file can drop their pixels (Texture::Source()).
// Textures that TextureRequest hands out are tracked from then on, whether or not they are ever
// shown; any other texture with a source is tracked once it is seen near.
//
// States of one texture:
//   untracked  --Track(), or seen near with its pixels-->  Resident
//   Resident   --not needed for ReleaseDelay() seconds-->  pixels dropped, untracked again
//   untracked without pixels  --seen near-->  Restoring (decoded on a worker)
//   Restoring  --decoded-->  Resident;  --failed (the file gone or changed)-->  Failed
//   Failed     --seen near RetryDelay() seconds after the failure-->  Restoring
//   Failed     --not needed for ReleaseDelay()-->  untracked
// A texture whose last owner lets go simply leaves the records. Released textures are not kept
// in the records at all, so a frame's work grows with what lies near the viewports and with the
// textures made in the last ReleaseDelay() seconds, never with the length of a list.
//
// Installation: the first Track() -- or Current() -- puts a "TextureResidency" object at the root
// of the current scene; clearing the scene removes it with everything else. Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Texture;

class TextureResidency final : public Component {
public:
    // The residency of the current scene, made when missing. Needs a runtime.
    static TextureResidency& Current();
    // The residency of the current scene, or null when none was made.
    static TextureResidency* Find() { return _current.Get(); }
    // Starts tracking a texture that has just been decoded (see the class comment); a texture
    // without a source file is ignored.
    static void Track(const std::shared_ptr<Texture>& texture);

    // ---- settings (take effect from the next frame) ----------------------------------------
    // Multiple of a clip's longer side by which it grows on every side; default 1.
    float NearDistance() const { return _nearDistance; }
    void SetNearDistance(float value) { _nearDistance = value; }
    // Seconds (unscaled) a texture keeps its pixels after it was last needed; default 1.
    double ReleaseDelay() const { return _releaseDelay; }
    void SetReleaseDelay(double seconds) { _releaseDelay = seconds; }
    // Seconds before a failed restore is tried again; default 2.
    double RetryDelay() const { return _retryDelay; }
    void SetRetryDelay(double seconds) { _retryDelay = seconds; }

    // ---- what it holds, for tests and diagnostics ------------------------------------------
    // Tracked textures that have their pixels, and those being decoded again.
    size_t ResidentCount() const;
    size_t RestoringCount() const;
    uint64_t ReleasedTotal() const { return _releasedTotal; }
    uint64_t RestoredTotal() const { return _restoredTotal; }

    // One pass: the walk, the restores it starts and the releases. The frame runs it after the
    // layout pass; tests may call it directly.
    void Refresh();

    void Awake() override;
    void OnDestroy() override;

private:
    enum class State { Resident, Restoring, Failed };
    struct Entry {
        std::weak_ptr<engine::Texture> Picture;
        State Status = State::Resident;
        double LastNeeded = 0;  // unscaled runtime seconds
        double RetryAt = 0;
    };
    class Walk;

    void Need(const std::shared_ptr<Texture>& texture, double now);
    void StartRestore(Entry& entry, uint64_t id);
    static Task<> Restore(Ref<TextureResidency> self, std::weak_ptr<engine::Texture> texture, uint64_t id,
                          CancellationToken token);
    void ReleaseUnneeded(double now);

    static inline Ref<TextureResidency> _current;

    std::unordered_map<uint64_t, Entry> _entries;  // by Texture::Id()
    CancellationTokenSource _restores;             // cancelled when the residency goes
    int _hook = 0;
    float _nearDistance = 1;
    double _releaseDelay = 1;
    double _retryDelay = 2;
    uint64_t _releasedTotal = 0;
    uint64_t _restoredTotal = 0;
};

}  // namespace engine
