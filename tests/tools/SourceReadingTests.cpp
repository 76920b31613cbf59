// How the builder reads a source: every file once, inside the source, and no more of it than
// its checks need. The catalog ships the very bytes the build checked, whatever becomes of the
// source while the build runs.

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "catalog-builder/CatalogBuilder.h"
#include "catalog-builder/SourceFiles.h"
#include "catalog-builder/SourceReader.h"
#include "catalog-builder/StagedFolder.h"
#include "test/support/FileReads.h"
#include "test/support/TempDir.h"
#include "test/tools/CatalogFixture.h"

namespace {

namespace fs = std::filesystem;
using catalog_test::ReadBytes;
using catalog_test::SourceTree;
using testing::HasSubstr;

const fs::path CottageFolder = SourceTree::Addon("cottage");

TEST(SourceReading, TheCatalogShipsTheCheckedBytesThoughTheSourceChangesAfterTheChecks) {
    SourceTree source;
    test::TempDir out, elsewhere;
    const fs::path systemFile = elsewhere.Write("passwd", "root:x:0:0:root:/root:/bin/bash\n");
    const std::string addonFile = ReadBytes(source / CottageFolder / "cottage.addon");
    const std::string preview = ReadBytes(source / CottageFolder / "icon.png");

    catalog::StagedFolder staged(out.Path(), "v2");
    std::optional<catalog::KeptFiles> kept(std::in_place, staged.Path() / catalog::KeptFolderName);
    catalog::Diagnostics problems;
    const catalog::CatalogSource catalog = catalog::ReadCatalogSource(source.Root(), problems, {}, &*kept);
    ASSERT_FALSE(problems.HasErrors());

    // After the checks the add-on file becomes a link to a file outside the source, and the
    // preview a picture whose header claims 60000 × 60000 pixels.
    source.Remove(CottageFolder / "cottage.addon");
    fs::create_symlink(systemFile, source / CottageFolder / "cottage.addon");
    source.Write(CottageFolder / "icon.png", catalog_test::PngHeaderOnly(60000, 60000));

    catalog::WriteCatalog(catalog, staged);
    kept.reset();
    staged.Commit();

    const fs::path shipped = out.Path() / "v2" / "addons" / "cottage";
    EXPECT_EQ(ReadBytes(shipped / "cottage.addon"), addonFile);
    EXPECT_TRUE(ReadBytes(shipped / "icon.png") == preview) << "the preview shipped is not the one checked";
    EXPECT_FALSE(fs::exists(out.Path() / "v2" / catalog::KeptFolderName)) << "nothing kept is left in the catalog";
}

// The listing refuses links that lead out of the source; opening a file checks again, so a file
// (or a folder on its way) swapped for such a link after the listing is not read either.
TEST(SourceReading, OnlyRegularFilesInsideTheSourceAreOpened) {
    test::TempDir source, elsewhere;
    elsewhere.Write("passwd", "a system file");
    source.Write("folder/file.addon", "inside");
    fs::create_symlink("folder/file.addon", source.Path() / "link inside");
    fs::create_symlink(elsewhere.Path() / "passwd", source.Path() / "link out");
    fs::create_directory_symlink(elsewhere.Path(), source.Path() / "folder out");
    ::mkfifo((source.Path() / "pipe").c_str(), 0600);
    const catalog::SourceFiles files(source.Path());
    struct Case {
        const char* path;
        std::string bytes;    // when it opens
        std::string problem;  // when it does not
    } cases[] = {
        {"folder/file.addon", "inside", ""},
        {"link inside", "inside", ""},
        {"link out", "",
         "is a symbolic link that leads out of the source (to " + (elsewhere.Path() / "passwd").string() +
             "); only files inside the source are read"},
        {"folder out/passwd", "", "leads out of the source through a symbolic link"},
        {"pipe", "", "is neither a regular file nor a folder; only those are read"},
        {"folder", "", "is a folder, not a file"},
        {"missing.addon", "", "cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        catalog::OpenedFile opened = files.Open(source.Path() / c.path);
        if (!c.problem.empty()) {
            EXPECT_THAT(opened.Problem, HasSubstr(c.problem));
            EXPECT_FALSE(opened.Descriptor);
            continue;
        }
        ASSERT_TRUE(opened.Ok()) << opened.Problem;
        catalog::FileBytes read;
        catalog::ReadRest(opened.Descriptor.Get(), opened.Size, 1024, read);
        EXPECT_EQ(read.Bytes, c.bytes);
    }
}

TEST(SourceReading, APictureOverItsLimitCostsItsHeaderAndNotTheWholeFile) {
    SourceTree source;
    test::TempDir out;
    // The name checks lay names out with the interface font, whose files a process reads once
    // for each size: a first build reads them before the count starts.
    ASSERT_TRUE(catalog::BuildCatalog(source.Root(), out.Path()).Succeeded);
    // A screenshot of 30 MiB, under the limit of a picture file, whose header claims 20000 ×
    // 20000 pixels (a sparse file: only the header is written).
    source.Write(CottageFolder / "СКР" / "a.png", catalog_test::PngHeaderOnly(20000, 20000));
    fs::resize_file(source / CottageFolder / "СКР" / "a.png", 30u << 20);

    const uint64_t before = test::BytesReadByThisThread();
    const catalog::BuildReport report = catalog::BuildCatalog(source.Root(), out.Path());
    const uint64_t read = test::BytesReadByThisThread() - before;

    EXPECT_FALSE(report.Succeeded);
    std::vector<std::string> errors;
    for (const catalog::Diagnostic& problem : report.Problems.All())
        if (problem.Level == catalog::Severity::Error) errors.push_back(problem.Message);
    EXPECT_THAT(errors,
                testing::ElementsAre("is 20000 × 20000 pixels, over the limit of 4096 × 4096 for a screenshot"));
    EXPECT_LT(read, 1u << 20);
}

}  // namespace
