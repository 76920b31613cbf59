#pragma once
// FrameRecord: what the last presented frame drew, kept so that the host can tell whether a new
// frame would draw anything different. A frame whose layers draw the same commands (same kinds,
// rectangles, tints, texture ids and versions, UV rectangles and text layouts) as the recorded
// one is not drawn again: the window still shows it.
//
// Textures are compared by id and version (ids are never reused within a process, and the
// version changes with the pixels). Text layouts are compared by identity and held until the
// next record, so that a freed layout's address cannot pass for a new one.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class FrameRecord {
public:
    // Whether `layers` differ from the recorded frame (always true with nothing recorded).
    bool Differs(std::span<const DrawList* const> layers) const;
    // Records `layers` as the frame on screen.
    void Record(std::span<const DrawList* const> layers);
    bool HasFrame() const { return _recorded; }
    // Forgets the recorded frame: the next one counts as different (the window was exposed,
    // resized or its renderer lost its contents).
    void Forget() {
        _layers.clear();
        _recorded = false;
    }

private:
    struct Entry {
        DrawCommand::Kind Type;
        ScreenRect Rect;
        Color Tint;
        uint64_t TextureId = 0;
        uint64_t TextureVersion = 0;
        ScreenRect Uv;
        std::shared_ptr<const TextLayout> Text;

        bool Matches(const DrawCommand& command) const;
    };
    struct Layer {
        Color Background;
        std::vector<Entry> Entries;
    };

    std::vector<Layer> _layers;
    bool _recorded = false;
};

}  // namespace engine
