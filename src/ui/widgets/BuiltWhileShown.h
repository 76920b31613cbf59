#pragma once
// BuiltWhileShown: builds a part of its object when the object shows and destroys it when the
// object is hidden, for a decoration that only a shown object needs -- a card's loading dots,
// in cards of which a list keeps thousands, most with their picture long in. The part is built
// under the object by the given builder, each time it shows.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace app {

class BuiltWhileShown final : public engine::Component {
public:
    // Builds the part under `parent` (this object) and returns its root.
    using Builder = std::function<engine::GameObject&(engine::RectTransform& parent)>;

    explicit BuiltWhileShown(Builder build) : _build(std::move(build)) {}

    // The part shown now; null while hidden.
    engine::GameObject* Part() const { return _part.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    Builder _build;
    engine::Ref<engine::GameObject> _part;
};

}  // namespace app
