#pragma once
// SpriteLoader: makes a sprite from a picture file of the data folder (an image loader's local
// copy of a packaged asset).
//
// The file is read through the engine's texture request ("jar:file://" + path), which reads and
// decodes it on a worker thread while this code waits frame by frame. The sprite covers the
// whole texture, with its pivot in the centre and 100 pixels per unit.

#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Color.h"
#include "engine/render/TextureHeader.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Texture;
}

namespace app {

class SpriteLoader {
public:
    // The sprite of the picture at `path` (absolute). Fails with OperationCanceled when `token`
    // is cancelled while the picture is being read (checked once per frame), with the file
    // system's exception when the file is missing or unreadable, with engine::PictureTooLarge
    // when its header claims more pixels than `limit` (refused before decoding), and with
    // ArgumentException when it is not a PNG or JPEG picture.
    static engine::Task<engine::SpritePtr> LoadSpriteFromFile(
        std::string path, engine::CancellationToken token,
        engine::TexturePixelLimit limit = engine::TexturePixelLimit::Default());

private:
    static constexpr engine::Vector2 _centerPivot{0.5f, 0.5f};

    static engine::Task<std::shared_ptr<engine::Texture>> LoadTextureFromFile(std::string filePath,
                                                                              engine::CancellationToken token,
                                                                              engine::TexturePixelLimit limit);
};

}  // namespace app
