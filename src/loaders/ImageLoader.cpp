#include "loaders/ImageLoader.h"

#include <exception>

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

ImageLoader::ImageLoader(ImageSpriteController* image, engine::GameObject* loadingState)
    : _image(image), _loadingState(loadingState) {}

void ImageLoader::Awake() { SetLoadingState(); }

void ImageLoader::OnDestroy() { Cancel(); }

void ImageLoader::SetLoadingState() {
    if (engine::GameObject* loading = _loadingState.Get()) loading->SetActive(true);
    if (ImageSpriteController* image = _image.Get()) image->SetSprite(nullptr);
}

void ImageLoader::RemoveLoadingState() {
    if (engine::GameObject* loading = _loadingState.Get()) loading->SetActive(false);
}

void ImageLoader::Cancel() {
    if (_cancellationToken) _cancellationToken->Cancel();
}

void ImageLoader::Load(std::string fileKey) {
    auto source = std::make_shared<engine::CancellationTokenSource>();
    _cancellationToken = source;
    engine::FireAndForget(
        LoadAsync(engine::Ref<ImageLoader>(this), std::move(fileKey), std::move(source), _maxPictureSize));
}

engine::Task<> ImageLoader::LoadAsync(engine::Ref<ImageLoader> self, std::string fileKey,
                                      std::shared_ptr<engine::CancellationTokenSource> source,
                                      engine::TexturePixelLimit limit) {
    std::exception_ptr failure;
    try {
        engine::Task<engine::SpritePtr> loading = LoadSprite(fileKey, source->Token(), limit);
        engine::SpritePtr sprite = co_await loading;
        // Destroying the component cancels the source; a destroyed card's widgets stay untouched.
        if (self && !source->IsCancellationRequested()) {
            if (sprite) {
                // Dumps and tours name the picture by its asset key.
                auto keyed = std::make_shared<engine::Sprite>(*sprite);
                keyed->Key = fileKey;
                sprite = std::move(keyed);
            }
            self->RemoveLoadingState();
            if (ImageSpriteController* image = self->_image.Get()) image->SetSprite(std::move(sprite));
        }
    } catch (const engine::OperationCanceled&) {
        // A cancelled load ends quietly, with the widgets as they were.
    } catch (const engine::PictureTooLarge& e) {
        // A failed load like any other, but an expected one: its placeholder stays, and one line
        // says which picture was refused.
        engine::Log::Warning(fmt::format("Picture '{}' not shown: {}", fileKey, e.what()));
    } catch (...) {
        failure = std::current_exception();
    }
    if (self && self->_cancellationToken == source) self->_cancellationToken = nullptr;
    if (failure) std::rethrow_exception(failure);
}

engine::Task<engine::SpritePtr> ImageLoader::LoadSprite(std::string fileKey, engine::CancellationToken token,
                                                        engine::TexturePixelLimit limit) {
    auto fileLoader = std::make_shared<FileLoader>(std::move(fileKey));
    fileLoader->SetIsOverwriteFile(true);
    auto loader = std::make_shared<FileLoaderRestartOnError>(fileLoader, MaxCooldownSeconds);
    // The status is not examined: the loop behind it ends only with a success or a cancellation.
    engine::Task<LoadStatus> loading = loader->Load(token);
    co_await loading;
    if (!loader->IsLoaded()) co_return nullptr;
    engine::Task<engine::SpritePtr> sprite =
        SpriteLoader::LoadSpriteFromFile(loader->PathToFile(), std::move(token), limit);
    co_return co_await sprite;
}

}  // namespace app
