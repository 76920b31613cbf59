#pragma once
// SimplePageElementsContainer: the base of every full-screen page's container. When it is
// created it borrows a canvas from the canvas pool (drawn above every canvas in use then) and
// moves under it; when it is destroyed -- its page disposes it at the end of the hide -- it gives
// the canvas back. Besides the show and hide of every container, it turns input off when a
// move-out starts and on again when a move-in starts, so a covered page takes no taps.
//
// Template order: CanvasGroup, then a SimplePageAnimator, then this container (see
// BaseElementsContainer.h). The flags are editor data, read when the page needs them.

#include <memory>

#include "engine/core/Ref.h"
#include "ui/core/BaseElementsContainer.h"
#include "ui/core/CanvasForPage.h"

namespace app {

class SimplePageAnimator;

class SimplePageElementsContainer : public BaseElementsContainer {
public:
    ~SimplePageElementsContainer() override;

    // When true, the back key and the page's back button close the page. Default false.
    bool IsHideByEscape() const { return _isHideByEscape; }
    void SetIsHideByEscape(bool value) { _isHideByEscape = value; }
    // When true, closing the page requests an interstitial. Default false.
    bool IsShowInterAdAfterHide() const { return _isShowInterAdAfterHide; }
    void SetIsShowInterAdAfterHide(bool value) { _isShowInterAdAfterHide = value; }

    // The SimplePageAnimator on the same object; null when the template has none.
    SimplePageAnimator* Animator() const { return _animator.Get(); }

    // The canvas lent to this page (null: none). Setting it moves the container under the
    // canvas's rectangle, keeping its local placement; setting null leaves it at the root.
    CanvasForPage* Canvas() const { return _canvas.get(); }
    void SetCanvas(std::unique_ptr<CanvasForPage> canvas);

    // Creation: the base step, the animator, a canvas from the pool, the move-out and move-in
    // subscriptions. A missing canvas pool is logged and leaves the container without a canvas.
    void Awake() override;
    // Gives the canvas back to the pool.
    void OnDestroy() override;

private:
    bool _isHideByEscape = false;
    bool _isShowInterAdAfterHide = false;
    engine::Ref<SimplePageAnimator> _animator;
    std::unique_ptr<CanvasForPage> _canvas;
};

}  // namespace app
