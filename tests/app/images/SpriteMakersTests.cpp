/*
 * Turns picture files and in-memory textures into sprites and textures through the app's loader,
 * converter and cloner and the engine's texture request, and checks the result or the failure of
 * each. The tests write their input files into the fixture's `data` folder. Loads and requests
 * finish while the test waits on them, for at most five seconds, so a stuck one fails the test
 * rather than hanging it. The cloner and the converter give their result at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Exceptions.h"
#include "engine/ui/TextureRequest.h"
#include "loaders/SpriteCloner.h"
#include "loaders/SpriteLoader.h"
#include "loaders/TextureToSpriteConverter.h"
#include "test/app/images/ImagesFixture.h"

namespace {

using engine::SpritePtr;

class SpriteMakersTests : public test::ImagesFixture {
protected:
    // A failed load leaves Await as an exception, which the failure test below catches.
    SpritePtr LoadFromFile(const std::filesystem::path& file, engine::CancellationToken token = {}) {
        return Await(app::SpriteLoader::LoadSpriteFromFile(file.string(), std::move(token)), 5);
    }
};

TEST_F(SpriteMakersTests, SpritesOfWholeTexturesAreCentredAtAHundredPixelsPerUnit) {
    const std::filesystem::path file = data.Path() / "picture.png";
    test::WritePng(file, 300, 200);
    // The makers are stored as functions so that each runs under its own trace and meets the same
    // expectations. The sides differ (300 and 200), so swapping width and height would show.
    const std::pair<const char*, std::function<SpritePtr()>> makers[] = {
        {"SpriteLoader", [&] { return LoadFromFile(file); }},
        {"TextureToSpriteConverter",
         [] { return app::TextureToSpriteConverter::Convert(engine::Texture::Solid(300, 200, 0xffffffff)); }},
    };
    for (const auto& [name, make] : makers) {
        SCOPED_TRACE(name);
        SpritePtr sprite = make();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Rect, (engine::ScreenRect{0, 0, 300, 200}));
        EXPECT_EQ(sprite->Pivot, (engine::Vector2{0.5f, 0.5f}));
        // At this scale the 300 x 200 picture measures 3 x 2 units.
        EXPECT_EQ(sprite->PixelsPerUnit, 100);
        EXPECT_EQ(sprite->SourceTexture->Width(), 300);
        EXPECT_EQ(sprite->SourceTexture->Height(), 200);
    }
    // No texture gives no sprite: null passes through without an exception.
    EXPECT_EQ(app::TextureToSpriteConverter::Convert(nullptr), nullptr);
}

TEST_F(SpriteMakersTests, SpriteLoaderFailsAsTheFileSays) {
    data.Write("text.png", "plain text, no picture");
    struct Case {
        const char* name;
        std::filesystem::path file;
        // A predicate per case lets one loop check different exception types; dynamic_cast also
        // accepts classes derived from the named one.
        std::function<bool(const std::exception&)> expected;
    } cases[] = {
        {"missing file", data.Path() / "missing.png",
         [](const std::exception& e) { return dynamic_cast<const engine::FileNotFoundException*>(&e) != nullptr; }},
        {"not a picture", data.Path() / "text.png",
         [](const std::exception& e) { return dynamic_cast<const engine::ArgumentException*>(&e) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadFromFile(c.file);
            // ADD_FAILURE records the failure and goes on, so a load that wrongly succeeds is
            // reported under its case name.
            ADD_FAILURE() << "no failure";
        } catch (const std::exception& e) {
            EXPECT_TRUE(c.expected(e)) << engine::Log::Describe(e);
        }
    }
}

// Image loaders of one key may replace its copy at any time; a request reads the copy that was
// there when it was sent.
TEST_F(SpriteMakersTests, ATextureRequestReadsTheFileAsItWasWhenSent) {
    const std::filesystem::path file = data.Path() / "copy.png";
    test::WritePng(file, 64, 32);
    auto request = engine::TextureRequest::GetTexture("jar:file://" + file.string());
    request->SendWebRequest();
    // No frame has run since the send, so a request that opened the file only in a later frame
    // would find nothing here.
    std::filesystem::remove(file);
    ASSERT_TRUE(Rt().RunUntil([&] { return request->IsDone(); }, 5));
    EXPECT_EQ(request->Result(), engine::WebRequestResult::Success);
    EXPECT_EQ(request->GetTexture()->Width(), 64);
    // The texture still names its source path, although the file is gone by now.
    EXPECT_EQ(request->GetTexture()->Source(), file);
}

TEST_F(SpriteMakersTests, ATextureRequestEndsAsItsLocationAndFileSay) {
    const std::filesystem::path picture = data.Path() / "with space.png";
    test::WritePng(picture, 8, 8);
    data.Write("text.png", "plain text");
    using engine::WebRequestResult;
    // The first three rows reach the same picture by different spellings: a jar URL with a raw
    // space, a file URL with a host and %20, and a bare path.
    struct Case {
        std::string url;
        WebRequestResult result;
        const char* error;  // a part of the error text
    } cases[] = {
        {"jar:file://" + picture.string(), WebRequestResult::Success, ""},
        {"file://localhost" + data.Path().string() + "/with%20space.png", WebRequestResult::Success, ""},
        {picture.string(), WebRequestResult::Success, ""},
        {"jar:file://" + (data.Path() / "missing.png").string(), WebRequestResult::ProtocolError, "404 Not Found"},
        {"jar:file://" + (data.Path() / "text.png").string(), WebRequestResult::DataProcessingError, "Not a picture"},
        {"file://elsewhere/picture.png", WebRequestResult::ConnectionError,
         "Cannot resolve destination host: elsewhere"},
        {"https://example.org/picture.png", WebRequestResult::ConnectionError, "Unsupported protocol: https"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = engine::TextureRequest::GetTexture(c.url);
        // Creating a request does not start it; were it done already, the wait below would prove
        // nothing.
        EXPECT_FALSE(request->IsDone());
        request->SendWebRequest();
        ASSERT_TRUE(Rt().RunUntil([&] { return request->IsDone(); }, 5));
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
        // GetTexture throws on a failed request, so the width is read after a success only.
        if (c.result == WebRequestResult::Success)
            EXPECT_EQ(request->GetTexture()->Width(), 8);
        else
            EXPECT_ANY_THROW(request->GetTexture());
    }
}

TEST_F(SpriteMakersTests, ACloneHasItsOwnTextureWithTheSamePixelsAndPlacement) {
    const std::filesystem::path file = data.Path() / "flag.png";
    test::WritePng(file, 40, 30, 0xC8453AFF);
    // Built by hand so that rectangle, pivot and scale differ from those of a sprite made from a
    // whole texture. A clone that rebuilt them from its texture would get {0, 0, 40, 30} instead
    // of {4, 2, 20, 10}.
    auto original = std::make_shared<engine::Sprite>();
    original->SourceTexture = engine::Texture::DecodeFile(file);
    original->Rect = {4, 2, 20, 10};
    original->Pivot = {0, 1};
    original->PixelsPerUnit = 50;
    // Copied by value, because the texture gives up its own pixels before the clone is made.
    const std::vector<uint8_t> pixels = *original->SourceTexture->Pixels();
    // The original may have dropped its pixels while far from every viewport.
    original->SourceTexture->ReleasePixels();

    SpritePtr clone = app::SpriteCloner::Clone(original);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone->SourceTexture, original->SourceTexture);
    EXPECT_EQ(clone->Rect, original->Rect);
    EXPECT_EQ(clone->Pivot, original->Pivot);
    EXPECT_EQ(clone->PixelsPerUnit, 50);
    ASSERT_NE(clone->SourceTexture->Pixels(), nullptr);
    EXPECT_EQ(*clone->SourceTexture->Pixels(), pixels);
    EXPECT_TRUE(clone->SourceTexture->Source().empty()) << "an independent copy never drops its pixels";
    EXPECT_EQ(app::SpriteCloner::Clone(nullptr), nullptr);
}

}  // namespace
