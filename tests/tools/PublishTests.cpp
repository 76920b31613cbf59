// Publishing a catalog as a static site: keys, versions, stable ids, patches, content-addressed
// files, and what a second publication keeps of the first.

#include <sys/stat.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "base/CatalogManifest.h"
#include "base/Minisign.h"
#include "base/Sha256.h"
#include "base/ZstdFiles.h"
#include "catalog-builder/CatalogBuilder.h"
#include "catalog-builder/Publish.h"
#include "test/support/TempDir.h"
#include "test/tools/CatalogFixture.h"

namespace {
namespace fs = std::filesystem;
using app::CatalogManifest;
using catalog_test::Query;
using catalog_test::ReadBytes;
using catalog_test::SourceTree;

class PublishTest : public ::testing::Test {
protected:
    PublishTest() { EXPECT_EQ(catalog::WriteKeyPair(keys.Path() / "key.pub", keys.Path() / "key.sec"), ""); }

    catalog::PublishReport Publish(catalog::PublishOptions options = {}) {
        options.CompressionLevel = 3;  // the tests look at what is published, not how small
        auto report = catalog::PublishCatalog(source.Root(), Site(), keys.Path() / "key.sec", options);
        for (const auto& problem : report.Problems.All())
            if (problem.Level == catalog::Severity::Error) ADD_FAILURE() << problem.ToString();
        return report;
    }
    fs::path Site() const { return site.Path() / "site"; }
    CatalogManifest Manifest() const { return CatalogManifest::Parse(ReadBytes(Site() / "catalog.json")); }

    // The database `name` of the site's current version, decompressed into `file`.
    fs::path Database(const std::string& name, const std::string& file) const {
        const CatalogManifest manifest = Manifest();
        const auto& database = manifest.Database(name);
        const fs::path out = work.Path() / file;
        app::ZstdDecompressFile(Site() / CatalogManifest::DataPath(database.Full.Sha256), out, database.Size);
        EXPECT_EQ(app::Sha256HexOfFile(out), database.Sha256);
        return out;
    }
    // Add-on id -> English name in a catalog database.
    std::map<std::string, std::string> Names(const fs::path& catalog) const {
        std::map<std::string, std::string> names;
        for (const auto& row : Query(catalog,
                                     "SELECT addons.id, en_locale FROM addons JOIN localization ON "
                                     "localization.id = addon_name_localization_id"))
            names[*row[0]] = *row[1];
        return names;
    }

    SourceTree source;
    test::TempDir keys, site, work;
};

TEST_F(PublishTest, KeygenWritesAPairForItsOwnerAndReplacesNothing) {
    struct stat info {};
    ASSERT_EQ(::stat((keys.Path() / "key.sec").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string secret = ReadBytes(keys.Path() / "key.sec");
    auto key = app::MinisignSecretKey::Parse(secret);
    EXPECT_EQ(app::MinisignPublicKey::Parse(ReadBytes(keys.Path() / "key.pub")).Key, key.PublicKey().Key);
    EXPECT_THAT(catalog::WriteKeyPair(keys.Path() / "other.pub", keys.Path() / "key.sec"),
                testing::HasSubstr("exists already"));
    EXPECT_EQ(ReadBytes(keys.Path() / "key.sec"), secret);
    EXPECT_FALSE(fs::exists(keys.Path() / "other.pub"));
}

// The first version is the builder's own catalog, byte for byte, so that an app whose packaged
// catalog came from the same source can take patches from its very first update.
TEST_F(PublishTest, TheFirstVersionIsSignedAndIsTheBuildersCatalog) {
    auto report = Publish();
    ASSERT_TRUE(report.Succeeded);
    EXPECT_EQ(report.Version, 1);
    test::TempDir built;
    ASSERT_TRUE(catalog::BuildCatalog(source.Root(), built.Path()).Succeeded);
    CatalogManifest manifest = Manifest();
    EXPECT_EQ(manifest.Version, 1);
    EXPECT_EQ(manifest.AddonCount, 2);
    EXPECT_EQ(manifest.Database("objectsList.db").Sha256, app::Sha256HexOfFile(built.Path() / "v2/objectsList.db"));

    auto key = app::MinisignPublicKey::Parse(ReadBytes(keys.Path() / "key.pub"));
    auto verdict =
        app::MinisignVerify(key, ReadBytes(Site() / "catalog.json"), ReadBytes(Site() / "catalog.json.minisig"));
    EXPECT_TRUE(verdict.Valid) << verdict.Reason;
    EXPECT_THAT(verdict.TrustedComment, testing::HasSubstr("version:1"));
    if (fs::exists("/usr/bin/minisign")) {
        const std::string command = "/usr/bin/minisign -q -Vm '" + (Site() / "catalog.json").string() + "' -p '" +
                                    (keys.Path() / "key.pub").string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // Every file the catalog names is in files/ under its hash, listed with its size.
    const fs::path files = Database("files.db", "files.db");
    const auto rows = Query(files, "SELECT key, size, sha256 FROM files ORDER BY key");
    EXPECT_EQ(rows.size(), catalog_test::FilesBelow(built.Path() / "v2").size() - 2);
    for (const auto& row : rows) {
        SCOPED_TRACE(*row[0]);
        const fs::path stored = Site() / CatalogManifest::FilePath(*row[2]);
        EXPECT_EQ(ReadBytes(stored), ReadBytes(built.Path() / *row[0]));
        EXPECT_EQ(std::to_string(fs::file_size(stored)), *row[1]);
    }
}

// An add-on keeps its id from one version to the next, a new one gets an id after all others,
// and one that comes back gets its old id: the app's favourites and ratings hang on them.
TEST_F(PublishTest, AddOnsKeepTheirIdsAcrossVersionsEvenAfterAnAbsence) {
    ASSERT_TRUE(Publish().Succeeded);
    const auto first = Names(Database("objectsList.db", "v1.db"));
    ASSERT_EQ(first, (std::map<std::string, std::string>{{"1", "Cottage (en)"}, {"2", "Sky race (en)"}}));

    // An add-on before the others in name order, a changed name, one gone.
    const std::string cottage = ReadBytes(source / SourceTree::Addon("cottage") / "ОПИСАНИЕ.txt");
    fs::copy(source / SourceTree::Addon("sky-race"), source / SourceTree::Addon("balloons"),
             fs::copy_options::recursive);
    source.Write(SourceTree::Addon("balloons") / "ОПИСАНИЕ.txt", "[name]\nen: Balloons\n[description]\nen: Up\n");
    source.Write(SourceTree::Addon("sky-race") / "ОПИСАНИЕ.txt", "[name]\nen: Sky race 2\n[description]\nen: x\n");
    source.Remove(SourceTree::Addon("cottage"));
    ASSERT_TRUE(Publish().Succeeded);
    EXPECT_EQ(Names(Database("objectsList.db", "v2.db")),
              (std::map<std::string, std::string>{{"2", "Sky race 2"}, {"3", "Balloons"}}));

    source.Write(SourceTree::Addon("cottage") / "ОПИСАНИЕ.txt", cottage);
    catalog_test::WritePng(source / SourceTree::Addon("cottage") / "icon.png", 40, 128, 128);
    catalog_test::WritePng(source / SourceTree::Addon("cottage") / "СКР" / "a.png", 60);
    source.Write(SourceTree::Addon("cottage") / "cottage.addon", "cottage add-on bytes");
    ASSERT_TRUE(Publish().Succeeded);
    EXPECT_EQ(Names(Database("objectsList.db", "v3.db")),
              (std::map<std::string, std::string>{{"1", "Cottage (en)"}, {"2", "Sky race 2"}, {"3", "Balloons"}}));
    EXPECT_EQ(Manifest().Version, 3);
    // Screenshots and categories follow the ids.
    EXPECT_EQ(Query(work.Path() / "v3.db", "SELECT count(*) FROM addon_images WHERE addon_id = 3")[0][0], "3");
    EXPECT_EQ(Query(work.Path() / "v3.db", "SELECT addon_key FROM addon_files WHERE addon_id = 1")[0][0],
              "v2/addons/cottage/cottage.addon");
}

// A patch turns each of the last versions' databases into the new one, and is far smaller than
// the whole file; the site keeps what the versions it names need, and drops the rest.
TEST_F(PublishTest, PatchesLeadFromTheLastVersionsAndOldDataGoes) {
    catalog::PublishOptions options;
    options.Deltas = 2;
    ASSERT_TRUE(Publish(options).Succeeded);
    std::vector<fs::path> catalogs{Database("objectsList.db", "v1.db")};
    for (int version = 2; version <= 4; ++version) {
        source.Write(SourceTree::Addon("sky-race") / "ВЕРСИИ.txt", "1." + std::to_string(20 + version) + "\n");
        auto report = Publish(options);
        ASSERT_TRUE(report.Succeeded);
        catalogs.push_back(Database("objectsList.db", "v" + std::to_string(version) + ".db"));
    }
    const CatalogManifest manifest = Manifest();
    const auto& database = manifest.Database("objectsList.db");
    ASSERT_EQ(database.Deltas.size(), 2u);  // from versions 3 and 2
    for (const fs::path& base : {catalogs[2], catalogs[1]}) {
        SCOPED_TRACE(base.filename().string());
        const auto* delta = database.DeltaFrom(app::Sha256HexOfFile(base));
        ASSERT_NE(delta, nullptr);
        EXPECT_LT(delta->Patch.Size * 10, database.Full.Size);
        const fs::path patched = work.Path() / "patched.db";
        app::ZstdDecompressFile(Site() / CatalogManifest::DataPath(delta->Patch.Sha256), patched, database.Size, &base);
        EXPECT_EQ(app::Sha256HexOfFile(patched), database.Sha256);
    }
    EXPECT_EQ(database.DeltaFrom(app::Sha256HexOfFile(catalogs[0])), nullptr);
    // Version 1 is no patch's base and no kept manifest's: its full files are gone.
    std::set<std::string> kept;
    for (int version = 2; version <= 4; ++version) {
        auto old =
            CatalogManifest::Parse(ReadBytes(Site() / "publisher/history" / (std::to_string(version) + ".json")));
        for (const auto& db : old.Databases) {
            kept.insert(db.Full.Sha256);
            for (const auto& delta : db.Deltas) kept.insert(delta.Patch.Sha256);
        }
    }
    std::set<std::string> present;
    for (const auto& entry : fs::directory_iterator(Site() / "data")) present.insert(entry.path().filename());
    EXPECT_EQ(present, kept);
    EXPECT_FALSE(fs::exists(Site() / "publisher/history/1.json"));
    EXPECT_FALSE(fs::exists(Site() / ".publishing"));
}

TEST_F(PublishTest, ASiteSignedWithAnotherKeyIsLeftAsItWas) {
    ASSERT_TRUE(Publish().Succeeded);
    const std::string manifest = ReadBytes(Site() / "catalog.json");
    ASSERT_EQ(catalog::WriteKeyPair(keys.Path() / "other.pub", keys.Path() / "other.sec"), "");
    auto report = catalog::PublishCatalog(source.Root(), Site(), keys.Path() / "other.sec");
    EXPECT_FALSE(report.Succeeded);
    ASSERT_FALSE(report.Problems.All().empty());
    EXPECT_THAT(report.Problems.All().back().Message, testing::HasSubstr("not signed with this key"));
    EXPECT_EQ(ReadBytes(Site() / "catalog.json"), manifest);
}

TEST_F(PublishTest, TheCommandLinePublishesAndExplainsItsMistakes) {
    std::ostringstream out, err;
    const std::string key = (keys.Path() / "key.sec").string();
    EXPECT_EQ(catalog::RunPublish({source.Root().string(), Site().string()}, out, err), 2);
    EXPECT_THAT(err.str(), testing::HasSubstr("--key"));
    EXPECT_EQ(catalog::RunPublish({"--quiet", source.Root().string(), Site().string(), "--key", key}, out, err), 0);
    EXPECT_EQ(Manifest().Version, 1);
    std::ostringstream refused;
    EXPECT_EQ(catalog::RunPublish(
                  {source.Root().string(), Site().string(), "--key", (keys.Path() / "key.pub").string()}, out, refused),
              1);
    EXPECT_THAT(refused.str(), testing::HasSubstr("not a usable secret key"));
    EXPECT_THAT(refused.str(), testing::Not(testing::HasSubstr(ReadBytes(keys.Path() / "key.sec").substr(30, 40))));
}

}  // namespace
