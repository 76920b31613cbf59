// What the app does with hostile input and broken surroundings, one row per fault: picture
// bombs, damaged saved data, stale partial copies, an empty catalog, a full disk under a
// favourite, a catalog row without its file. Each row sets the fault up on a fresh app and says
// what the user must see instead of a crash, a hang or a silent lie.

#include <gmock/gmock.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "base/FolderToSave.h"
#include "engine/ui/NativeMessageBox.h"
#include "engine/ui/Toggle.h"
#include "loaders/FileLoader.h"
#include "loaders/RawRequestLoader.h"
#include "scene/templates/PageTemplates.h"
#include "store/SqliteException.h"
#include "store/queries/RateFromDB.h"
#include "test/app/faults/FullDiskVfs.h"
#include "test/app/lists/ListsFixture.h"
#include "test/support/AnalyticsCapture.h"
#include "ui/pages/DialogueBoxCreator.h"
#include "ui/pages/MessageBoxCreator.h"
#include "ui/pages/OpenModPage.h"
#include "ui/pages/OpenModPageCreator.h"
#include "ui/pages/RateAddonBox.h"
#include "ui/pages/RateAddonBoxCreator.h"

namespace {

namespace fs = std::filesystem;

// 69 bytes that claim `width` x `height`: signature, IHDR, one empty IDAT, IEND. Decoders that
// believe the header reserve width * height * 4 bytes before they find the data missing.
std::string BombPng(uint32_t width, uint32_t height) {
    // Big-endian order, as PNG wants for lengths, sizes and checksums; the cast keeps the low 8
    // bits of each shift. 60000 is 0xEA60, so it becomes 00 00 EA 60.
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The explicit lengths here and below matter: strings holding zero bytes would otherwise end
    // at the first one.
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // A chunk's length counts its data alone, not its type or checksum: 4 for the width, 4 for the
    // height and 5 for the format fields make 13. Change the data and this number must follow.
    png += be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5) + be32(0);
    png += be32(10) + "IDAT" + std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01\x00", 10) + be32(0);
    png += be32(0) + "IEND" + be32(0xAE426082);
    return png;
}

// Binary mode keeps the bytes exact, so results can be compared with what was written. A file that
// can't be opened reads as an empty string, not as an error.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Looks at the folder itself, not its subfolders, and in no promised order. A missing folder makes
// the iterator throw.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

// The full-disk layer must be the default before the fixture opens the saved data.
struct FullDiskLayerFirst {
    // The work sits in a constructor so that listing this type as the first base is enough to run
    // it ahead of the other bases.
    FullDiskLayerFirst() { test::UseFullDiskVfs(); }
};

// Declared early because the two types need each other: a row's Run takes the fixture, and the
// fixture is parameterized by the row.
class FaultMatrixTests;
struct Fault {
    const char* Name;
    std::function<void(FaultMatrixTests&)> Run;
    // GoogleTest finds this by argument-dependent lookup and prints a row by its name; without it
    // a failure would show the raw bytes of the struct.
    friend void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.Name; }
};

// Bases are constructed in the order listed, so FullDiskLayerFirst must stay ahead of
// ListsFixture. WithParamInterface is used rather than TestWithParam because ListsFixture already
// brings the test base class, and a second one would make it ambiguous.
class FaultMatrixTests : private FullDiskLayerFirst,
                         public test::ListsFixture,
                         public testing::WithParamInterface<Fault> {
public:
    // The rows of the table reach the fixture from outside it.
    using test::ImagesFixture::assets;
    using test::ImagesFixture::data;
    using test::ListsFixture::AddAddons;
    using test::ListsFixture::Stack;
    using test::ListsFixture::writer;
    using test::RuntimeFixture::analytics;
    using test::RuntimeFixture::Await;
    using test::RuntimeFixture::log;
    using test::RuntimeFixture::Rt;

    // GoogleTest builds a new fixture for each row, so the creators are set up anew each time,
    // also for rows that open no page. All four sit on one game object and share the default
    // animation settings.
    FaultMatrixTests() {
        const app::AnimationSettings animations;
        auto& creators = engine::GameObject::Create("FaultCreators");
        creators.AddComponent<app::OpenModPageCreator>(app::PageTemplates::OpenModPage(animations));
        creators.AddComponent<app::DialogueBoxCreator>(app::PageTemplates::DialogueBox(animations));
        creators.AddComponent<app::MessageBoxCreator>(app::PageTemplates::MessageBox(animations));
        creators.AddComponent<app::RateAddonBoxCreator>(app::PageTemplates::RateAddonBox(animations));
    }

    // A picture slot with `limit` that loads the packaged `bytes`; runs until its load has ended.
    test::ImageWidget LoadPicture(const std::string& bytes, const engine::TexturePixelLimit& limit) {
        // The name is fixed because ExpectRefusedWithOneLine looks for it in the warning. A second
        // call in the same row replaces the earlier picture.
        assets.Write("v2/pictures/hostile.png", bytes);
        test::ImageWidget widget = MakeWidget();
        // The limit has to be in place before Load starts.
        widget.Loader->SetMaxPictureSize(limit);
        widget.Loader->Load("v2/pictures/hostile.png");
        // EXPECT and not ASSERT, since ASSERT can't be used in a function that returns a value. A
        // load that never ends fails here after the time limit instead of hanging the run.
        EXPECT_TRUE(Rt().RunUntil([&] { return !widget.Loader->IsLoading(); }, 5));
        return widget;
    }
    void ExpectRefusedWithOneLine(const test::ImageWidget& widget, const std::string& size) {
        EXPECT_EQ(widget.Sprite(), nullptr);
        EXPECT_FALSE(widget.IsLoadingShown());
        EXPECT_TRUE(widget.IsBrokenShown()) << "a refused picture shows as broken, not as coming";
        // Counts the warnings the log holds, not just those of this widget, so call this after a
        // single refusal and before anything else that may warn.
        const auto warnings = log.Entries(engine::LogLevel::Warning);
        // Guards the index below. ASSERT leaves only this helper; the calling row carries on.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_THAT(warnings[0].Text, testing::HasSubstr(size));
        EXPECT_THAT(warnings[0].Text, testing::HasSubstr("hostile.png"));
        EXPECT_TRUE(log.Entries(engine::LogLevel::Exception).empty());
    }

    // Opens the saved data at `file` (holding `damage`) and expects a fresh, working store with
    // the damaged bytes kept beside it and one warning.
    void ExpectSetAsideAndFresh(const fs::path& file, const std::string& damage) {
        auto& executers = app::DataBaseExecuters::Instance();
        Await(executers.OpenSavedDataDB(file.string()));
        ASSERT_TRUE(executers.SavedDataCommandExecuter()->IsOpen());
        // The ending after ".corrupt-" isn't known here, so the copy is found by its prefix.
        // Exactly one is expected: none would mean the user's data was lost.
        const auto aside = FilesStartingWith(file.parent_path(), file.filename().string() + ".corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFile(aside[0]), damage);
        EXPECT_EQ(log.Entries(engine::LogLevel::Warning).size(), 1u);
        // In the cut-short row the file held ids 1 to 5000 before the cut, 7 among them, so a
        // false here shows a new store and not a partly salvaged one. The write and second read
        // then show that it stores data.
        EXPECT_FALSE(Await(app::FavoriteAddonsFromDB().IsAddonFavorite(7)));
        Await(app::FavoriteAddonsFromDB().AddAddonToFavorite(7));
        EXPECT_TRUE(Await(app::FavoriteAddonsFromDB().IsAddonFavorite(7)));
    }

    // The add-on page of a new add-on, with its favourite toggle showing the stored state.
    std::pair<std::shared_ptr<app::AddonPage>, engine::Toggle*> OpenAddonPage(int addonId) {
        auto page = std::make_shared<app::AddonPage>(addonId, Stack());
        page->LoadAndSetAddonData();
        Stack().ShowLast(page);
        // Gives the page time to load and show the stored state before the toggle is handed out.
        Rt().RunFor(1);
        // The toggle is a bare pointer reached through the page, so the page is returned with it
        // and callers should hold both. It may be null, so check it before use.
        return {page, page->ElementsContainer()->FavoriteButton()};
    }
    static std::string Toast() {
        // No message box gives an empty text, so rows can match on the result without a null
        // check.
        return engine::NativeMessageBox::Current() ? engine::NativeMessageBox::Current()->Message() : "";
    }
};

// The rows share this one body. An ASSERT inside a row returns from that row's lambda, which ends
// the test as nothing follows it.
TEST_P(FaultMatrixTests, TheAppRecovers) { GetParam().Run(*this); }

// Names become part of the test names, so they must be unique and use only letters, digits and
// underscores. The table stands after the class because the lambdas need its full definition.
const Fault Faults[] = {
    {"a_69_byte_png_claiming_60000_squared",
     [](FaultMatrixTests& t) {
         // 60000 x 60000 is 3.6 billion pixels, or 14.4 billion bytes at 4 bytes each, so the
         // refusal must come from the header and not from a failed allocation.
         auto widget = t.LoadPicture(BombPng(60000, 60000), app::ImageLoader::ScreenshotPictureSize);
         t.ExpectRefusedWithOneLine(widget, "60000 x 60000");
     }},
    {"a_png_claiming_one_side_of_two_billion",
     [](FaultMatrixTests& t) {
         // 0x7fffffff is the largest signed 32-bit value. The pixel count still fits in 32 bits,
         // but 4 bytes per pixel gives 8589934588, which doesn't, so a size check done in 32 bits
         // would wrap.
         auto widget = t.LoadPicture(BombPng(0x7fffffff, 1), app::ImageLoader::ScreenshotPictureSize);
         t.ExpectRefusedWithOneLine(widget, "2147483647 x 1");
     }},
    {"a_real_picture_over_the_preview_limit_but_within_a_screenshot",
     [](FaultMatrixTests& t) {
         test::WritePng(t.data.Path() / "big.png", 1100, 1000);
         const std::string bytes = ReadFile(t.data.Path() / "big.png");
         auto preview = t.LoadPicture(bytes, app::ImageLoader::PreviewPictureSize);
         // Checked before the second load so that the single warning belongs to the preview.
         t.ExpectRefusedWithOneLine(preview, "1100 x 1000");
         auto screenshot = t.LoadPicture(bytes, app::ImageLoader::ScreenshotPictureSize);
         ASSERT_NE(screenshot.Sprite(), nullptr);
         // The full width shows that the picture was accepted as it is, not scaled down to fit.
         EXPECT_EQ(screenshot.Sprite()->Rect.Width, 1100);
     }},
    {"saved_data_of_random_bytes",
     [](FaultMatrixTests& t) {
         std::string noise(8192, '\0');
         // Computed rather than random, so a failure repeats with the same bytes. The first two
         // are 0x00 and 0xBB, which already differ from the text that starts an SQLite file.
         for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
         t.ExpectSetAsideAndFresh(t.data.Write("user/savedData.db", noise), noise);
     }},
    {"saved_data_cut_short",
     [](FaultMatrixTests& t) {
         const fs::path file = t.data.Path() / "user/savedData.db";
         // SQLite creates a missing file but not a missing folder.
         fs::create_directories(file.parent_path());
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         sqlite3_exec(db,
                      "CREATE TABLE favorite_addons(addon_id INTEGER NOT NULL,UNIQUE(addon_id));"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)"
                      " INSERT INTO favorite_addons SELECT i FROM n;",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
         const std::string whole = ReadFile(file);
         // Also stands in for checking the result of sqlite3_exec: without the 5000 rows the file
         // would be far smaller.
         ASSERT_GT(whole.size(), 16384u);
         // The first half keeps SQLite's header, so unlike the noise above this file still looks
         // like a database at its start.
         const std::string cut = whole.substr(0, whole.size() / 2);
         t.data.Write("user/savedData.db", cut);
         t.ExpectSetAsideAndFresh(file, cut);
     }},
    {"stale_partial_copies",
     [](FaultMatrixTests& t) {
         // Left by a process killed mid-copy: one of the catalog, one of an add-on, one of an old name.
         const fs::path folder = app::FolderToSave::FolderPath();
         auto leave = [&](const std::string& name, const std::string& content) {
             fs::create_directories((folder / name).parent_path());
             // The temporary stream closes at the end of the statement, so the content is on disk
             // before the path is returned.
             std::ofstream(folder / name) << content;
             return folder / name;
         };
         const fs::path catalogTemp = leave("v2/objectsList.db~ab12cd34.efg.temp", "half a catalog");
         const fs::path addonTemp = leave("v2/addons/a1/pack.addon~zz99yy88.xwv.temp", "half an add-on");
         const fs::path oldTemp = leave("v2/qwertyui.op1.temp", "older");
         const fs::path kept = leave("v2/notes.txt", "not a copy");
         app::FileLoader loader("v2/addons/a1/pack.addon");
         loader.SetIsOverwriteFile(false);
         // Only the partial copy exists at this point; the final name doesn't.
         EXPECT_FALSE(loader.IsLoaded()) << "a partial copy is never a complete one";

         t.assets.Write("v2/addons/a1/pack.addon", "the whole add-on");
         EXPECT_EQ(t.Await(loader.Load({})), app::LoadStatus::Success);
         EXPECT_FALSE(fs::exists(addonTemp)) << "a new copy of the key removes its stale parts first";
         EXPECT_TRUE(fs::exists(catalogTemp)) << "another key's part is left to the sweep at start";

         // Three partial copies were left and the load removed the add-on's, so the catalog's and
         // the old-name one remain. The text file is neither counted nor removed.
         EXPECT_EQ(app::RawRequestLoader::RemoveStaleTemporaryFiles(folder), 2);
         EXPECT_FALSE(fs::exists(catalogTemp));
         EXPECT_FALSE(fs::exists(oldTemp));
         EXPECT_TRUE(fs::exists(kept));
         // The sweep must spare the finished copy as well.
         EXPECT_EQ(ReadFile(loader.PathToFile()), "the whole add-on");
     }},
    {"an_empty_or_schema_less_catalog",
     [](FaultMatrixTests& t) {
         auto& executers = app::DataBaseExecuters::Instance();
         // The first pass leaves a file of zero bytes. The second text serves only as a non-empty
         // marker, since its file is replaced below.
         for (const std::string& content : {std::string(), std::string("SQLite format 3\0", 16)}) {
             const fs::path file = t.data.Write("empty.db", content);
             if (!content.empty()) {
                 // A real database with a table of another name.
                 fs::remove(file);
                 sqlite3* db = nullptr;
                 ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                 sqlite3_exec(db, "CREATE TABLE things(id INTEGER)", nullptr, nullptr, nullptr);
                 sqlite3_close(db);
             }
             // Awaited outside EXPECT_THROW on purpose: SQLite takes an empty file as a valid
             // empty database, so opening is expected to pass and the schema check to report the
             // fault.
             t.Await(executers.OpenObjectsListDB(file.string()));
             EXPECT_THROW(t.Await(executers.CheckObjectsListSchema()), app::SqliteException);
         }
     }},
    {"a_full_disk_under_a_favourite",
     [](FaultMatrixTests& t) {
         const int addonId = t.AddAddons(1)[0];
         auto [page, toggle] = t.OpenAddonPage(addonId);
         ASSERT_NE(toggle, nullptr);
         {
             test::ScopedFullDisk full;
             // The change and the time for its write both stay inside the scope; the disk works
             // again at the closing brace, before the checks read the store.
             toggle->SetIsOn(true);
             t.Rt().RunFor(1);
         }
         EXPECT_FALSE(toggle->IsOn()) << "the toggle shows what is stored";
         EXPECT_FALSE(t.Await(app::FavoriteAddonsFromDB().IsAddonFavorite(addonId)));
         EXPECT_THAT(FaultMatrixTests::Toast(), testing::HasSubstr("no room left"));

         toggle->SetIsOn(true);
         t.Rt().RunFor(1);
         // ASSERT, because the removal below proves nothing unless the favourite was really
         // stored.
         ASSERT_TRUE(t.Await(app::FavoriteAddonsFromDB().IsAddonFavorite(addonId)));
         {
             test::ScopedFullDisk full;
             // Deleting a row needs to write too, so a full disk stops a removal just as it stops
             // an addition.
             toggle->SetIsOn(false);
             t.Rt().RunFor(1);
         }
         EXPECT_TRUE(toggle->IsOn()) << "a removal that was not stored shows the favourite still on";
         EXPECT_TRUE(t.Await(app::FavoriteAddonsFromDB().IsAddonFavorite(addonId)));
         EXPECT_EQ(t.analytics->Count(test::RecordingAnalytics::RecordKind::UnhandledException), 0u)
             << "a full disk is not the app's fault";
     }},
    {"a_full_disk_under_a_rating",
     [](FaultMatrixTests& t) {
         const int addonId = t.AddAddons(1)[0];
         // Stored while the disk still has room, so there is an earlier rating to fall back on.
         t.Await(app::RateFromDB().SetRating(addonId, 4));
         auto [page, toggle] = t.OpenAddonPage(addonId);
         auto box = std::make_shared<app::RateAddonBox>(*page, addonId);
         page->LocalPageStack().ShowLast(box);
         // Wait for the box to finish loading before moving the slider, so that the load can't
         // overwrite the new value.
         ASSERT_TRUE(t.Rt().RunUntil([&] { return !box->IsLoading(); }, 1));
         box->ElementsContainer()->RateScroll()->GetGameObject().GetComponent<engine::Slider>()->SetValue(0.35f);
         {
             test::ScopedFullDisk full;
             // Closing the box is what saves the rating, so the press and the time after it belong
             // inside the full-disk scope.
             box->ElementsContainer()->CrossButton()->Press();
             t.Rt().RunFor(1);
         }
         // The box closes even though the save failed. The shared pointer held here keeps it
         // readable after that.
         EXPECT_TRUE(box->IsDisposed());
         EXPECT_THAT(FaultMatrixTests::Toast(), testing::HasSubstr("no room left"));
         EXPECT_EQ(t.Await(app::RateFromDB().GetRating(addonId)), 4) << "the earlier rating stays, and shows next time";
     }},
    {"a_catalog_row_without_its_file",
     [](FaultMatrixTests& t) {
         // Adds the add-on without a file; AddFile comes only later in this row.
         const int addonId = t.AddAddons(1)[0];
         auto page = std::make_shared<app::OpenModPage>(t.Stack());
         page->LoadAddon(addonId);
         t.Stack().ShowLast(page);
         t.Rt().RunFor(2);
         auto* container = page->ElementsContainer();
         EXPECT_TRUE(container->ReloadButton()->GetGameObject().ActiveSelf());
         EXPECT_THAT(container->ResultText()->CurrentText(), testing::HasSubstr("could not be prepared"));
         EXPECT_FALSE(container->PercentsText()->GetGameObject().ActiveSelf()) << "no percentage says it is done";
         EXPECT_FALSE(FaultMatrixTests::Toast().empty());

         // The row arrives (a fixed catalog); the reload looks the key up again and downloads.
         t.writer->AddFile(addonId, "v2/addons/late/pack.addon");
         t.assets.Write("v2/addons/late/pack.addon", "add-on");
         // The same page is reused, so this covers recovery without leaving it.
         container->ReloadButton()->Press();
         t.Rt().RunFor(3);
         EXPECT_FALSE(container->ReloadButton()->GetGameObject().ActiveSelf());
         EXPECT_FALSE(container->OpenAddonButtonDisabler()->ActiveSelf());
     }},
};

// The generator puts the row's name in place of an index, so one fault can be picked with a test
// filter.
INSTANTIATE_TEST_SUITE_P(Faults, FaultMatrixTests, testing::ValuesIn(Faults),
                         [](const testing::TestParamInfo<Fault>& test) { return std::string(test.param.Name); });

}  // namespace
