#include <gtest/gtest.h>

#include <functional>

#include "base/FolderToSave.h"
#include "engine/base/BackgroundWork.h"
#include "test/app/images/ImagesFixture.h"

namespace {

using engine::LogLevel;

constexpr const char* Key = "v2/addons/meadow/icon.png";

class ImageLoaderTests : public test::ImagesFixture {};

TEST_F(ImageLoaderTests, AWidgetStartsInItsLoadingState) {
    auto widget = MakeWidget();
    EXPECT_TRUE(widget.IsLoadingShown());
    EXPECT_EQ(widget.Sprite(), nullptr);
    EXPECT_FALSE(widget.Loader->IsLoading());
}

TEST_F(ImageLoaderTests, ALoadCopiesTheAssetWaitsTheFirstCooldownAndShowsThePictureUnderItsKey) {
    Package(Key, 300, 200);
    auto widget = MakeWidget();
    widget.Loader->Load(Key);
    EXPECT_TRUE(widget.Loader->IsLoading());
    Rt().RunFor(0.95);
    EXPECT_TRUE(widget.IsLoadingShown()) << "the retrying loader waits one second before its first attempt";
    EXPECT_EQ(widget.Sprite(), nullptr);

    ASSERT_TRUE(RunUntilShown(widget));
    EXPECT_FALSE(widget.IsLoadingShown());
    EXPECT_FALSE(widget.Loader->IsLoading());
    const engine::SpritePtr sprite = widget.Sprite();
    EXPECT_EQ(sprite->Key, Key);
    EXPECT_EQ(sprite->Rect, (engine::ScreenRect{0, 0, 300, 200}));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(app::FolderToSave::FolderPath()) / Key));
    EXPECT_EQ(sprite->SourceTexture->Source(), std::filesystem::path(app::FolderToSave::FolderPath()) / Key);
    EXPECT_EQ(log.Count(), 0u);
}

// Every way of stopping a load leaves the widget as it was, says nothing and ends the retries:
// the asset, packaged once the load is stopped, is never copied. Stopping stops every load the
// widget runs, not only the newest.
TEST_F(ImageLoaderTests, AStoppedLoadEndsQuietlyAndIsNotRetried) {
    struct Case {
        const char* name;
        double runBeforeStop;  // seconds; the missing asset's first attempt comes after 1 s
        bool destroy;          // destroy the widget instead of calling Cancel
        int loads = 1;         // Load calls without a Cancel between them
    } cases[] = {
        {"cancel right after Load", 0, false},
        {"cancel while waiting for the next attempt", 2, false},
        {"destroy the widget while waiting for the next attempt", 2, true},
        {"destroy the widget right after Load", 0, true},
        {"cancel two loads while both wait", 2, false, 2},
        {"destroy the widget while two loads wait", 2, true, 2},
    };
    const std::filesystem::path copy = std::filesystem::path(app::FolderToSave::FolderPath()) / Key;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(assets.Path() / "v2");
        auto widget = MakeWidget();
        for (int i = 0; i < c.loads; ++i) widget.Loader->Load(Key);
        Rt().RunFor(c.runBeforeStop);
        if (c.destroy)
            engine::GameObject::Destroy(*widget.Root);
        else
            widget.Loader->Cancel();
        Package(Key);
        Rt().RunFor(70);  // past the retries after 2, 4, 8, 16 and 32 s
        EXPECT_FALSE(std::filesystem::exists(copy));
        EXPECT_EQ(log.Count(), 0u);
        if (!c.destroy) {
            EXPECT_TRUE(widget.IsLoadingShown());
            EXPECT_EQ(widget.Sprite(), nullptr);
            EXPECT_FALSE(widget.Loader->IsLoading());
            engine::GameObject::Destroy(*widget.Root);
        }
        Rt().Step(1.0 / 60);
    }
}

TEST_F(ImageLoaderTests, AMissingAssetKeepsTheLoadingStateAndIsRetriedUntilItAppears) {
    auto widget = MakeWidget();
    widget.Loader->Load(Key);
    Rt().RunFor(1.5);  // the first attempt, after 1 s, finds nothing
    // The attempt's copy runs on a thread of its own: let it finish before the asset appears.
    ASSERT_TRUE(engine::BackgroundWork::WaitIdle(std::chrono::seconds(10)));
    EXPECT_TRUE(widget.IsLoadingShown());
    Package(Key);
    Rt().RunFor(1.2);  // the second attempt comes 2 s after the first
    EXPECT_EQ(widget.Sprite(), nullptr);
    ASSERT_TRUE(RunUntilShown(widget, 1));
    EXPECT_FALSE(widget.IsLoadingShown());
}

// A picture whose copy keeps failing shows as broken once its first retries have failed, not as
// coming for ever; the retries go on, and the first that succeeds shows the picture.
TEST_F(ImageLoaderTests, APictureThatCannotBeCopiedShowsAsBrokenAfterItsRetriesUntilOneSucceeds) {
    auto widget = MakeWidget();
    widget.Loader->Load(Key);
    Rt().RunFor(6);  // the attempts after 1 and 3 s found nothing; the third comes at 7 s
    EXPECT_TRUE(widget.IsLoadingShown());
    EXPECT_FALSE(widget.IsBrokenShown());
    Rt().RunFor(1.5);
    EXPECT_FALSE(widget.IsLoadingShown());
    EXPECT_TRUE(widget.IsBrokenShown()) << "three failed copies: the picture shows as broken";
    EXPECT_TRUE(widget.Loader->IsLoading()) << "and is still retried";
    Package(Key);
    ASSERT_TRUE(RunUntilShown(widget, 9));  // the fourth attempt, 8 s after the third
    EXPECT_FALSE(widget.IsBrokenShown());
    EXPECT_FALSE(widget.IsLoadingShown());
    EXPECT_EQ(log.Entries(LogLevel::Exception).size(), 0u);
}

TEST_F(ImageLoaderTests, ACopyThatIsNotAPictureIsReportedOnceAndShowsAsBroken) {
    assets.Write(Key, "not a picture");
    auto widget = MakeWidget();
    widget.Loader->Load(Key);
    ASSERT_TRUE(Rt().RunUntil([&] { return !widget.Loader->IsLoading(); }, 5));
    Step(2);
    ASSERT_EQ(log.Entries(LogLevel::Exception).size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "Not a picture"));
    EXPECT_FALSE(log.Contains(LogLevel::Exception, "Unobserved task failure")) << "one route: the load's own report";
    EXPECT_EQ(analytics->Records().size(), 1u);
    EXPECT_FALSE(widget.IsLoadingShown());
    EXPECT_TRUE(widget.IsBrokenShown());
    EXPECT_EQ(widget.Sprite(), nullptr);
}

// Two loads without a Cancel between them both run; the one that finishes last shows its
// picture, and only the newer load clears the running-load state.
TEST_F(ImageLoaderTests, OfTwoLoadsTheLaterToFinishWinsAndOnlyTheNewerClearsItsSource) {
    Package("v2/first.png", 40, 40);
    Package("v2/second.png", 80, 40);
    auto widget = MakeWidget();
    widget.Loader->Load("v2/first.png");
    Rt().RunFor(0.5);
    widget.Loader->Load("v2/second.png");
    ASSERT_TRUE(RunUntilShown(widget));
    EXPECT_EQ(widget.Sprite()->Key, "v2/first.png");
    EXPECT_TRUE(widget.Loader->IsLoading()) << "the older load must not clear the newer load's source";
    ASSERT_TRUE(Rt().RunUntil([&] { return widget.Sprite()->Key == "v2/second.png"; }, 2));
    EXPECT_FALSE(widget.Loader->IsLoading());
}

// Nothing but the image holds a picture's texture: it goes when the sprite is replaced or the
// widget is destroyed (once the frame that drew it is over).
TEST_F(ImageLoaderTests, ThePictureIsReleasedWhenItsSpriteIsReplacedOrItsWidgetDestroyed) {
    struct Case {
        const char* name;
        bool destroyWidget;  // else: back to the loading state, as a pooled card is
    } cases[] = {{"back to the loading state", false}, {"widget destroyed", true}};
    Package(Key);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto widget = MakeWidget();
        widget.Loader->Load(Key);
        ASSERT_TRUE(RunUntilShown(widget));
        std::weak_ptr<engine::Texture> texture = widget.Sprite()->SourceTexture;
        Step(2);
        ASSERT_FALSE(texture.expired());
        if (c.destroyWidget)
            engine::GameObject::Destroy(*widget.Root);
        else
            widget.Loader->SetLoadingState();
        Step(2);
        EXPECT_TRUE(texture.expired());
        if (!c.destroyWidget) engine::GameObject::Destroy(*widget.Root);
        Step();
    }
}

}  // namespace
