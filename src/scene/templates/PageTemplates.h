#pragma once
// The templates of the canvas and of the page containers: what an editor would hold as prefabs.
// Each returns a factory that builds a fresh object tree and returns its root component; each
// template is defined in its own file of this folder (`AddonPageTemplate.cpp`, ...), and the pieces
// they share are in TemplateParts.h.

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "scene/AnimationSettings.h"

namespace engine {
class RectTransform;
}

namespace app {

class AddonPageElementsContainer;
class AddonsListCardElementsContainer;
class AddonsListPageElementsContainer;
class CanvasObject;
class DialogueBoxElementsContainer;
class FavoriteAddonsListPageElementsContainer;
class ImageLoader;
class MainMenuPageElementsContainer;
class MessageBoxElementsContainer;
class MyAddonsPageElementsContainer;
class OpenModPageElementsContainer;
class RateAddonBoxElementsContainer;
class PrivacyPolicyPageElementsContainer;
class ReportBoxElementsContainer;
class SettingsPageElementsContainer;
class StartLoadingPageElementsContainer;

struct PageTemplates {
    static engine::Template<CanvasObject> Canvas();
    static engine::Template<StartLoadingPageElementsContainer> StartLoadingPage(const AnimationSettings& animations);
    static engine::Template<MainMenuPageElementsContainer> MainMenuPage(const AnimationSettings& animations);
    static engine::Template<AddonsListPageElementsContainer> AddonsListPage(const AnimationSettings& animations);
    static engine::Template<FavoriteAddonsListPageElementsContainer> FavoriteAddonsListPage(
        const AnimationSettings& animations);
    // The add-ons sent or saved, newest first.
    static engine::Template<MyAddonsPageElementsContainer> MyAddonsPage(const AnimationSettings& animations);
    static engine::Template<AddonPageElementsContainer> AddonPage(const AnimationSettings& animations);
    static engine::Template<SettingsPageElementsContainer> SettingsPage(const AnimationSettings& animations);
    // The page that downloads an add-on's file and hands it to the game.
    static engine::Template<OpenModPageElementsContainer> OpenModPage(const AnimationSettings& animations);
    // `policyLinks`: the text's arguments: the ad networks' privacy policy addresses, then their names.
    static engine::Template<PrivacyPolicyPageElementsContainer> PrivacyPolicyPage(const AnimationSettings& animations,
                                                                                  std::vector<std::string> policyLinks);
    // The boxes shown over a page: a message with OK, a question with Yes and No.
    static engine::Template<MessageBoxElementsContainer> MessageBox(const AnimationSettings& animations);
    static engine::Template<DialogueBoxElementsContainer> DialogueBox(const AnimationSettings& animations);
    // The box in which the user gives an add-on one to five stars.
    static engine::Template<RateAddonBoxElementsContainer> RateAddonBox(const AnimationSettings& animations);
    // The box in which the user writes to the app's makers.
    static engine::Template<ReportBoxElementsContainer> ReportBox(const AnimationSettings& animations);
    // One add-on card of the lists (the card pool's template).
    static engine::Template<AddonsListCardElementsContainer> AddonsListCard();
    // One screenshot of the add-on page's strip.
    static engine::Template<ImageLoader> Screenshot();
    // The main menu's row of add-on pictures (FeaturedAddonsStrip), built under `parent`; the
    // caller places it. Its cards are made when it starts.
    static engine::RectTransform& FeaturedAddonsStrip(engine::RectTransform& parent);
};

}  // namespace app
