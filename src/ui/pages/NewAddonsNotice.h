#pragma once
// NewAddonsNotice: on the main menu's hint line. In the run that took a catalog update with new
// add-ons, the line says how many there are ("New add-ons in the catalog: {0}") instead of its
// hint, without a box to dismiss; otherwise it leaves the hint alone. The count is known before
// the main menu is first shown (the update is taken during the start-up's wait).

#include "engine/core/Component.h"

namespace app {

class NewAddonsNotice : public engine::Component {
public:
    void Start() override;
};

}  // namespace app
