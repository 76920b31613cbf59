#pragma once
// Runs a tour against a Host: input goes through the engine's input queue, frames through the
// host, and the questions a tour asks (where is an object, which texts are up) are answered
// from the scene.

#include <functional>

#include "engine/tour/TourScript.h"

namespace engine {

class GameObject;
class Host;

class HostTourTarget final : public ITourTarget {
public:
    // Answers a tour's `open ADDRESS`: true when it showed what the address names. Without one,
    // every `open` fails.
    using Opener = std::function<bool(const std::string& address)>;

    explicit HostTourTarget(Host& host, Opener opener = {}) : _host(host), _opener(std::move(opener)) {}

    void RunFrames(int frames) override;
    void PushPointer(int phase, Vector2 at) override;
    void PushBackKey() override;
    void PushKey(const InputEvent& key) override;
    void SetFocus(bool hasFocus) override;
    void TypeText(const std::string& text) override;
    bool Screenshot(const std::filesystem::path& file) override;
    bool Dump(const std::filesystem::path& file) override;
    std::optional<Vector2> FindByName(const std::string& name) override;
    bool AnyActiveTextShows(const std::string& text) override;
    bool Open(const std::string& address) override { return _opener && _opener(address); }

    // One JSON object a line for every active object of the scene, in draw order: path, rect
    // ([x, y, width, height] on the logical screen) and, where they apply, text, isOn, value,
    // interactable (its canvas-group chain), sprite (key or null), canvasOrder. Every text adds
    // textBounds ([x, y, width, height] of its laid-out glyphs on the logical screen) and
    // overflow: true when glyphs leave the text's rectangle, lines were dropped without an
    // ellipsis, or an ancestor's clip cuts them and no scroll view there can bring them into view.
    // Bytes of a text or name that are not UTF-8 are written as U+FFFD.
    static std::string DumpScene();

private:
    Host& _host;
    Opener _opener;
};

}  // namespace engine
