#pragma once
// ImageLoader: shows one catalog picture (a card's preview, an add-on's screenshot) on its image.
// Given a packaged-asset key it copies the asset into the data folder with the retrying loader,
// decodes the copy into a sprite and puts it on the image; a loading state (a spinner or a
// placeholder) shows until then.
//
// States:
//   Loading  loading state shown, no sprite       -- when created, and after SetLoadingState()
//   Shown    loading state hidden, sprite set     -- a load finished without being cancelled
//   Broken   broken mark shown, no sprite         -- from Loading, when the picture cannot be shown:
//            its copy failed FailedAttemptsBeforeBroken times (the retries go on, and one that
//            succeeds shows the picture), or the copy is refused or is no picture at all
// Load() starts a load and returns at once; it neither cancels an earlier load nor shows the
// loading state (a list resets its card with Cancel() and SetLoadingState() before reuse). Loads
// are runs of a PageWork that lets an older run go on beside a newer one: each owns the
// cancellation source it makes, from its start to its end, and a newer load's source is never
// cleared by an older one. Cancel() and destruction stop every running load without changing
// what is shown.
//
// Failures: a copy that fails is retried inside the loader (1, 2, 4, ... up to every 32 s) and
// logged there; after FailedAttemptsBeforeBroken failed attempts the broken mark replaces the
// loading state. A picture whose header claims more pixels than MaxPictureSize() allows is
// refused before it is decoded: the load ends with one warning in the log and the broken mark. A
// cancelled load -- explicitly, by destruction, or during a retry wait -- ends quietly. Any other
// failure (a copy that is not a picture) is logged and reported once, by the PageWork, and shows
// the broken mark.
//
// Every load copies the asset again and decodes a new texture; nothing is cached between loads.
// A replaced sprite's texture goes with its last owner, and while the image is far from every
// viewport the engine may drop its pixels and decode them again when it comes near.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "base/PageWork.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextureHeader.h"
#include "engine/ui/Sprite.h"

namespace engine {
class GameObject;
}

namespace app {

class ImageSpriteController;

class ImageLoader : public engine::Component {
public:
    // `image` receives the sprite; `loadingState` is shown while there is none, `brokenState`
    // when there will be none (any may be null). Set when the template is built.
    ImageLoader(ImageSpriteController* image, engine::GameObject* loadingState,
                engine::GameObject* brokenState = nullptr);

    ImageSpriteController* Image() const { return _image.Get(); }
    engine::GameObject* LoadingState() const { return _loadingState.Get(); }
    engine::GameObject* BrokenState() const { return _brokenState.Get(); }
    // Failed copies of one load before its picture shows as broken: with the retries' waits of
    // 1, 2 and 4 s, about seven seconds after Load().
    static constexpr int FailedAttemptsBeforeBroken = 3;
    // The largest picture a load decodes: a screenshot by default; previews on cards take less.
    // Applies from the next Load().
    static constexpr engine::TexturePixelLimit ScreenshotPictureSize{4096, 4096, 8192};
    static constexpr engine::TexturePixelLimit PreviewPictureSize{1024, 1024, 4096};
    const engine::TexturePixelLimit& MaxPictureSize() const { return _maxPictureSize; }
    void SetMaxPictureSize(const engine::TexturePixelLimit& limit) { _maxPictureSize = limit; }

    // Whether the newest load runs.
    bool IsLoading() const { return _cancellationToken.IsRunning(); }

    // Starts loading the picture of `fileKey` and returns at once (fire-and-forget).
    void Load(std::string fileKey);
    // Cancels the running load, if any; what is shown stays as it is.
    void Cancel();
    // Shows the loading state and clears the picture (and the broken mark).
    void SetLoadingState();
    // Whether the broken mark shows.
    bool IsBroken() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Task<> LoadAsync(WorkOwner<engine::Ref<ImageLoader>> owner, std::string fileKey,
                                    engine::TexturePixelLimit limit);
    // The sprite of the copy of `fileKey`; none when there is no copy. `onRetriesFailed` runs
    // when the copy has failed FailedAttemptsBeforeBroken times.
    static engine::Task<engine::SpritePtr> LoadSprite(std::string fileKey, engine::CancellationToken token,
                                                      engine::TexturePixelLimit limit,
                                                      std::function<void()> onRetriesFailed);
    void RemoveLoadingState();
    // Loading -> Broken; a picture already shown stays.
    void ShowBrokenState();

    engine::Ref<ImageSpriteController> _image;
    engine::Ref<engine::GameObject> _loadingState;
    engine::Ref<engine::GameObject> _brokenState;
    PageWork _cancellationToken{PageWork::NewRun::RunsBeside};  // the loads' sources
    engine::TexturePixelLimit _maxPictureSize = ScreenshotPictureSize;
};

}  // namespace app
