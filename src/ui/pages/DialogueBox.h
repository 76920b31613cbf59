#pragma once
// DialogueBox: an overlay over a full-screen page with a localized question and Yes and No
// buttons. Callers create it with the page that opens it, subscribe to OnYesButtonClick and
// OnNoButtonClick, set the string reference of Text() and show it with ShowLast on that page's
// local stack.
//
// Yes and No each close the box first and then run the callers' actions, so an action that opens
// another overlay shows it over the page, not over the closed box. The back key and a tap outside
// the box close it and raise neither. The container is made on first use, placed under the
// parent page's transform, and destroyed (not pooled) on Dispose.
//
// Owned by std::shared_ptr, as every page.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "ui/core/OverlayPageElementsContainer.h"
#include "ui/pages/OverlayBox.h"

namespace app {

class DialogueBoxElementsContainer : public OverlayPageElementsContainer {
public:
    struct Widgets {
        engine::LocalizedTextBinding* Text = nullptr;
        engine::LocalizedTextBinding* Title = nullptr;  // optional; empty until a caller sets it
        engine::Button* YesButton = nullptr;
        engine::Button* NoButton = nullptr;
        engine::Button* BackgroundButton = nullptr;  // covers the area outside the box
    };
    // Template building only.
    void SetWidgets(const Widgets& widgets) {
        _text = widgets.Text;
        _title = widgets.Title;
        _yesButton = widgets.YesButton;
        _noButton = widgets.NoButton;
        _backgroundButton = widgets.BackgroundButton;
    }

    engine::LocalizedTextBinding* Text() const { return _text.Get(); }
    engine::LocalizedTextBinding* Title() const { return _title.Get(); }
    engine::Button* YesButton() const { return _yesButton.Get(); }
    engine::Button* NoButton() const { return _noButton.Get(); }
    engine::Button* BackgroundButton() const { return _backgroundButton.Get(); }

private:
    engine::Ref<engine::LocalizedTextBinding> _text;
    engine::Ref<engine::LocalizedTextBinding> _title;
    engine::Ref<engine::Button> _yesButton;
    engine::Ref<engine::Button> _noButton;
    engine::Ref<engine::Button> _backgroundButton;
};

class DialogueBox : public OverlayBox<DialogueBoxElementsContainer, DialogueBox> {
public:
    explicit DialogueBox(UISimplePage& parent);

    engine::Event<> OnYesButtonClick;
    engine::Event<> OnNoButtonClick;

    // The question's title above its text (set it like Text); null without a container.
    engine::LocalizedTextBinding* Title() {
        DialogueBoxElementsContainer* container = ElementsContainer();
        return container ? container->Title() : nullptr;
    }

protected:
    void Wire(DialogueBoxElementsContainer& container) override;
};

}  // namespace app
