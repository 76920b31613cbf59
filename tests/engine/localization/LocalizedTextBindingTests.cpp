/*
 * Checks that a text binding turns a string reference and the selected locale into text and pushes
 * it to a target. The fixture writes the tables, then hands out bindings whose target appends to
 * one shared list, so a test can check both the texts and how many pushes there were.
 * Initialization is a separate step that each test calls itself, which lets one of them make its
 * binding first. Locale changes, reference changes and reactivation of the object all show up as
 * entries in that list.
 */
#include "engine/localization/LocalizedTextBinding.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/ui/Text.h"
#include "test/engine/localization/LocalizationTestPackage.h"
#include "test/support/RuntimeFixture.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LocalizedTextBindingTests : public test::RuntimeFixture {
protected:
    // The tables must be on disk before a test calls Initialize, so they are written here and not
    // in the tests.
    LocalizedTextBindingTests() {
        localization.WriteStrings("StartLoading", R"({
          "LoadingStatus": {"en": "Loading…", "fr": "Chargement…", "ru": "Загрузка…"},
          "LoadedStatus": {"en": "Ready", "fr": "Prêt", "ru": "Готово"},
          "Progress": {"en": "{0} of {1}", "ru": "{0} из {1}"}
        })");
    }

    // A binding on a new active object; every push lands in `shown`.
    LocalizedTextBinding& MakeBinding(LocalizedString reference = {"StartLoading", "LoadingStatus"}) {
        GameObject& object = GameObject::Create("StatusText");
        LocalizedTextBinding& binding = object.AddComponent<LocalizedTextBinding>();
        // The target goes in before the reference, so the very first text is also recorded in the
        // list.
        binding.SetTarget([this](const std::string& text) { shown.push_back(text); });
        binding.SetStringReference(std::move(reference));
        return binding;
    }

    void Initialize() { Await(LocalizationSettings::InitializationOperation()); }
    static void Select(const char* code) { LocalizationSettings::SetSelectedLocale(Locale(code)); }

    test::LocalizationTestPackage localization;
    std::vector<std::string> shown;
};

TEST_F(LocalizedTextBindingTests, ABindingMadeBeforeThePackageIsReadyShowsItsTextAtTheFirstSelection) {
    // The package is already installed here, but it looks variables up in the shared map, so a
    // value set before Initialize still counts.
    localization.Environment()["LANG"] = "fr_FR.UTF-8";
    LocalizedTextBinding& binding = MakeBinding();
    EXPECT_THAT(shown, IsEmpty());
    Initialize();
    EXPECT_THAT(shown, ElementsAre("Chargement…"));
    EXPECT_EQ(binding.CurrentText(), "Chargement…");
}

TEST_F(LocalizedTextBindingTests, AnEnabledBindingFollowsTheSelectedLocaleAndItsReference) {
    Initialize();
    LocalizedTextBinding& binding = MakeBinding();
    Select("ru");
    binding.SetStringReference({"StartLoading", "LoadedStatus"});
    Select("fr");
    // One push per step: the reference set by MakeBinding, the switch to Russian, the new
    // reference, then French for that new reference.
    EXPECT_THAT(shown, ElementsAre("Loading…", "Загрузка…", "Готово", "Prêt"));
}

TEST_F(LocalizedTextBindingTests, ADisabledBindingPushesNothingAndCatchesUpWhenEnabled) {
    Initialize();
    LocalizedTextBinding& binding = MakeBinding();
    binding.GetGameObject().SetActive(false);
    Select("ru");
    Select("fr");
    binding.SetStringReference({"StartLoading", "LoadedStatus"});
    EXPECT_THAT(shown, ElementsAre("Loading…"));
    binding.GetGameObject().SetActive(true);
    // Two locale changes and a new reference while inactive add up to one push, made from the
    // final state: LoadedStatus in French. The Russian text is never shown.
    EXPECT_THAT(shown, ElementsAre("Loading…", "Prêt"));
}

TEST_F(LocalizedTextBindingTests, ArgumentsAreFilledAndAnEmptyReferenceShowsNothing) {
    Initialize();
    LocalizedTextBinding& binding = MakeBinding(LocalizedString("StartLoading", "Progress").WithArguments(3, 11));
    Select("ru");
    binding.SetStringReference({});
    // An empty reference pushes an empty string rather than nothing, so the old text does not stay
    // on screen.
    EXPECT_THAT(shown, ElementsAre("3 of 11", "3 из 11", ""));
}

TEST_F(LocalizedTextBindingTests, WithoutATargetTheTextWidgetOnItsObjectShowsTheText) {
    Initialize();
    GameObject& object = GameObject::Create("StatusText");
    Text& widget = object.AddComponent<Text>();
    LocalizedTextBinding& binding = object.AddComponent<LocalizedTextBinding>();
    binding.SetStringReference({"StartLoading", "LoadingStatus"});
    EXPECT_EQ(widget.GetText(), "Loading…");
    Select("fr");
    EXPECT_EQ(widget.GetText(), "Chargement…");
}

TEST_F(LocalizedTextBindingTests, ATargetSetLaterReceivesTheCurrentText) {
    Initialize();
    GameObject& object = GameObject::Create("StatusText");
    LocalizedTextBinding& binding = object.AddComponent<LocalizedTextBinding>();
    binding.SetStringReference({"StartLoading", "LoadedStatus"});
    binding.SetTarget([this](const std::string& text) { shown.push_back(text); });
    // The reference was resolved with neither target nor Text widget present, so this single entry
    // comes from SetTarget itself.
    EXPECT_THAT(shown, ElementsAre("Ready"));
}

}  // namespace
}  // namespace engine
