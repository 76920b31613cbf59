#pragma once
// MyAddonsCardElementsContainer: the widgets of one card of the "My add-ons" page -- the add-on's
// name and preview, a line saying where it went last and when, and its three actions.

#include "engine/core/Ref.h"
#include "engine/localization/LocalizedTextBinding.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIBehaviour.h"
#include "loaders/ImageLoader.h"
#include "localization/LocalizedFromDBText.h"

namespace app {

class MyAddonsCardElementsContainer : public engine::UIBehaviour {
public:
    struct Widgets {
        LocalizedFromDBText* AddonNameText = nullptr;
        ImageLoader* PreviewImage = nullptr;  // may be absent
        engine::LocalizedTextBinding* StatusText = nullptr;
        engine::Button* SendAgainButton = nullptr;
        engine::Button* ShowInFolderButton = nullptr;
        engine::Button* RemoveButton = nullptr;
    };
    // Set when the template is built.
    explicit MyAddonsCardElementsContainer(const Widgets& widgets)
        : _addonNameText(widgets.AddonNameText),
          _previewImage(widgets.PreviewImage),
          _statusText(widgets.StatusText),
          _sendAgainButton(widgets.SendAgainButton),
          _showInFolderButton(widgets.ShowInFolderButton),
          _removeButton(widgets.RemoveButton) {}

    LocalizedFromDBText* AddonNameText() const { return _addonNameText.Get(); }
    ImageLoader* PreviewImage() const { return _previewImage.Get(); }
    engine::LocalizedTextBinding* StatusText() const { return _statusText.Get(); }
    engine::Button* SendAgainButton() const { return _sendAgainButton.Get(); }
    engine::Button* ShowInFolderButton() const { return _showInFolderButton.Get(); }
    engine::Button* RemoveButton() const { return _removeButton.Get(); }

private:
    engine::Ref<LocalizedFromDBText> _addonNameText;
    engine::Ref<ImageLoader> _previewImage;
    engine::Ref<engine::LocalizedTextBinding> _statusText;
    engine::Ref<engine::Button> _sendAgainButton;
    engine::Ref<engine::Button> _showInFolderButton;
    engine::Ref<engine::Button> _removeButton;
};

}  // namespace app
