#include "loaders/ImageLoader.h"

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "loaders/FileLoader.h"
#include "loaders/FileLoaderRestartOnError.h"
#include "loaders/ImageSpriteController.h"
#include "loaders/SpriteLoader.h"

namespace app {

namespace {
constexpr int MaxCooldownSeconds = 32;
}

ImageLoader::ImageLoader(ImageSpriteController* image, engine::GameObject* loadingState,
                         engine::GameObject* brokenState)
    : _image(image), _loadingState(loadingState), _brokenState(brokenState) {
    // A load that fails (a copy that is not a picture) has been reported by then.
    _cancellationToken.SetOnFailed([this] { ShowBrokenState(); });
}

void ImageLoader::Awake() { SetLoadingState(); }

void ImageLoader::OnDestroy() { Cancel(); }

void ImageLoader::SetLoadingState() {
    if (engine::GameObject* loading = _loadingState.Get()) loading->SetActive(true);
    if (engine::GameObject* broken = _brokenState.Get()) broken->SetActive(false);
    if (ImageSpriteController* image = _image.Get()) image->SetSprite(nullptr);
}

void ImageLoader::RemoveLoadingState() {
    if (engine::GameObject* loading = _loadingState.Get()) loading->SetActive(false);
    if (engine::GameObject* broken = _brokenState.Get()) broken->SetActive(false);
}

void ImageLoader::ShowBrokenState() {
    ImageSpriteController* image = _image.Get();
    if (image && image->GetSprite()) return;
    if (engine::GameObject* loading = _loadingState.Get()) loading->SetActive(false);
    if (engine::GameObject* broken = _brokenState.Get()) broken->SetActive(true);
}

bool ImageLoader::IsBroken() const {
    engine::GameObject* broken = _brokenState.Get();
    return broken && broken->ActiveSelf();
}

void ImageLoader::Cancel() { _cancellationToken.Cancel(); }

void ImageLoader::Load(std::string fileKey) {
    _cancellationToken.Run(engine::Ref<ImageLoader>(this), &ImageLoader::LoadAsync, std::move(fileKey),
                           _maxPictureSize);
}

engine::Task<> ImageLoader::LoadAsync(WorkOwner<engine::Ref<ImageLoader>> owner, std::string fileKey,
                                      engine::TexturePixelLimit limit) {
    engine::SpritePtr sprite;
    try {
        engine::Task<engine::SpritePtr> loading = LoadSprite(fileKey, owner.Token(), limit, [owner] {
            if (ImageLoader* self = owner.Get()) self->ShowBrokenState();
        });
        sprite = co_await loading;
    } catch (const engine::PictureTooLarge& e) {
        // A failed load like any other, but an expected one: its broken mark shows, and one line
        // says which picture was refused.
        engine::Log::Warning(fmt::format("Picture '{}' not shown: {}", fileKey, e.what()));
        if (ImageLoader* self = owner.Get()) self->ShowBrokenState();
        co_return;
    }
    // Destroying the component cancels the load; a destroyed card's widgets stay untouched.
    ImageLoader* self = owner.Get();
    if (!self) co_return;
    if (!sprite) {
        self->ShowBrokenState();
        co_return;
    }
    // Dumps and tours name the picture by its asset key.
    auto keyed = std::make_shared<engine::Sprite>(*sprite);
    keyed->Key = fileKey;
    self->RemoveLoadingState();
    if (ImageSpriteController* image = self->_image.Get()) image->SetSprite(keyed);
}

engine::Task<engine::SpritePtr> ImageLoader::LoadSprite(std::string fileKey, engine::CancellationToken token,
                                                        engine::TexturePixelLimit limit,
                                                        std::function<void()> onRetriesFailed) {
    auto fileLoader = std::make_shared<FileLoader>(std::move(fileKey));
    fileLoader->SetIsOverwriteFile(true);
    auto loader = std::make_shared<FileLoaderRestartOnError>(fileLoader, MaxCooldownSeconds);
    // The loop goes on once the picture shows as broken: a later attempt that succeeds shows it.
    engine::Subscription attempts = loader->OnAttemptFailed.Listen(
        // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a closure, llvm#64915
        [onRetriesFailed](LoadStatus, int failed) {
            if (failed == FailedAttemptsBeforeBroken && onRetriesFailed) onRetriesFailed();
        });
    // The status is not examined: the loop behind it ends only with a success or a cancellation.
    engine::Task<LoadStatus> loading = loader->Load(token);
    co_await loading;
    attempts.Reset();
    if (!loader->IsLoaded()) co_return nullptr;
    engine::Task<engine::SpritePtr> sprite =
        SpriteLoader::LoadSpriteFromFile(loader->PathToFile(), std::move(token), limit);
    co_return co_await sprite;
}

}  // namespace app
