/*
 * Tells whether a set of draw lists would look the same as the last one recorded. Record copies
 * each layer's background and commands into entries of its own, and Differs compares new lists
 * with them position by position, stopping at the first mismatch.
 */
#include "engine/host/FrameRecord.h"

#include "engine/render/Texture.h"

namespace engine {

bool FrameRecord::Entry::Matches(const DrawCommand& command) const {
    if (Type != command.Type || Rect != command.Rect || Tint != command.Tint || Uv != command.Uv ||
        Text != command.Text)
        return false;
    // A command without an image counts as id 0 and version 0, just as Record stores it, so two
    // such commands match.
    const uint64_t id = command.Image ? command.Image->Id() : 0;
    const uint64_t version = command.Image ? command.Image->Version() : 0;
    return TextureId == id && TextureVersion == version;
}

bool FrameRecord::Differs(std::span<const DrawList* const> layers) const {
    if (!_recorded || layers.size() != _layers.size()) return true;
    for (size_t i = 0; i < layers.size(); ++i) {
        const Layer& recorded = _layers[i];
        const DrawList& list = *layers[i];
        if (recorded.Background != list.Background()) return true;
        const auto& commands = list.Commands();
        // Equal sizes are needed before the loop below may index both lists together.
        if (commands.size() != recorded.Entries.size()) return true;
        for (size_t c = 0; c < commands.size(); ++c)
            if (!recorded.Entries[c].Matches(commands[c])) return true;
    }
    return false;
}

void FrameRecord::Record(std::span<const DrawList* const> layers) {
    _layers.resize(layers.size());
    for (size_t i = 0; i < layers.size(); ++i) {
        Layer& layer = _layers[i];
        layer.Background = layers[i]->Background();
        // Clearing drops the held text layouts but keeps the vector's capacity for the next frame.
        layer.Entries.clear();
        layer.Entries.reserve(layers[i]->Commands().size());
        for (const DrawCommand& command : layers[i]->Commands())
            layer.Entries.push_back({command.Type, command.Rect, command.Tint, command.Image ? command.Image->Id() : 0,
                                     command.Image ? command.Image->Version() : 0, command.Uv, command.Text});
    }
    _recorded = true;
}

}  // namespace engine
