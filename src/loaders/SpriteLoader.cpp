#include "loaders/SpriteLoader.h"

#include "engine/async/Awaitables.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextureRequest.h"

namespace app {

engine::Task<engine::SpritePtr> SpriteLoader::LoadSpriteFromFile(std::string path, engine::CancellationToken token,
                                                                 engine::TexturePixelLimit limit) {
    engine::Task<std::shared_ptr<engine::Texture>> loading =
        LoadTextureFromFile(std::move(path), std::move(token), limit);
    std::shared_ptr<engine::Texture> texture = co_await loading;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->Rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->Pivot = _centerPivot;
    sprite->PixelsPerUnit = 100;
    sprite->SourceTexture = std::move(texture);
    co_return sprite;
}

engine::Task<std::shared_ptr<engine::Texture>> SpriteLoader::LoadTextureFromFile(std::string filePath,
                                                                                 engine::CancellationToken token,
                                                                                 engine::TexturePixelLimit limit) {
    // Every path gets the prefix; the request facility reads local files through such locations.
    // The request goes with this frame of the coroutine, however it ends.
    std::unique_ptr<engine::TextureRequest> request = engine::TextureRequest::GetTexture("jar:file://" + filePath);
    request->SetPixelLimit(limit);
    request->SendWebRequest();
    while (!request->IsDone()) {
        co_await engine::NextFrame();
        token.ThrowIfCancellationRequested();
    }
    // The request's result is not examined: a failed one throws its failure here.
    co_return request->GetTexture();
}

}  // namespace app
