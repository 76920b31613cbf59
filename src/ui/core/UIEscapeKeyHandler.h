#pragma once
// UIEscapeKeyHandler: routes the system back key to the page on top. One instance lives in the
// scene. Once a frame, when the back key went down in that frame, the global time scale is not
// 0 and the main stack holds a page, it calls OnEscapePressed of the top page's top overlay, or
// of the top page itself when no overlay is open: one press acts on exactly one page. An open
// drop-down list comes first: the press then only closes the list.
//
// Full-screen ads set the time scale to 0 while they are on screen, so the back key is ignored
// during an ad. The key is read from the event system's input facts of the frame (its Input
// phase runs before updates), so several presses within one frame count once.

#include "engine/core/Component.h"

namespace app {

class UIEscapeKeyHandler : public engine::Component {
public:
    void Update() override;
};

}  // namespace app
