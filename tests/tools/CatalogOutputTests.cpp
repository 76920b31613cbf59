#include <gmock/gmock.h>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "catalog-builder/CatalogBuilder.h"
#include "catalog-builder/CommandLine.h"
#include "catalog-builder/StagedFolder.h"
#include "catalog-builder/SyntheticCatalog.h"
#include "store/commands/SelectAddonFilesCommand.h"
#include "store/commands/SelectAddonImages.h"
#include "store/commands/SelectAddonsIdCommand.h"
#include "test/support/TempDir.h"
#include "test/tools/CatalogFixture.h"

namespace {

namespace fs = std::filesystem;
using catalog_test::Query;

// The plan SQLite picks for `sql`, one step a line ("SEARCH addon_images USING INDEX ...").
std::string PlanOf(const fs::path& db, const std::string& sql) {
    std::string plan;
    for (const auto& row : Query(db, "EXPLAIN QUERY PLAN " + sql)) plan += row.back().value_or("") + "\n";
    return plan;
}

// The app's lookups by a column that is not a primary key, on the tables that grow with the
// catalog: each is a search through an index, never a scan of the table.
void ExpectIndexedLookups(const fs::path& db) {
    for (const std::string& sql : {app::SelectAddonImages(2).Command(), app::SelectAddonsIdCommand(3).Command(),
                                   app::SelectAddonFilesCommand(2).Command()}) {
        const std::string plan = PlanOf(db, sql);
        EXPECT_THAT(plan, testing::Not(testing::HasSubstr("SCAN"))) << sql;
        EXPECT_THAT(plan, testing::HasSubstr("USING")) << sql;
    }
}

TEST(CatalogIndexes, ServeEveryLookupOfABuiltCatalogAndOfASyntheticOne) {
    catalog_test::SourceTree source;
    test::TempDir built, synthetic;
    ASSERT_TRUE(catalog::BuildCatalog(source.Root(), built.Path()).Succeeded);
    ASSERT_TRUE(catalog::BuildSyntheticCatalog(50, synthetic.Path()).Succeeded);
    ExpectIndexedLookups(built.Path() / "v2" / "objectsList.db");
    ExpectIndexedLookups(synthetic.Path() / "v2" / "objectsList.db");
}

// ---- the output swap ------------------------------------------------------------------------

TEST(StagedFolder, ACommitReplacesTheFolderAndLeavesNoSiblings) {
    test::TempDir out;
    out.Write("v2/old.txt", "old catalog");
    {
        catalog::StagedFolder staged(out.Path(), "v2");
        EXPECT_EQ(catalog_test::ReadBytes(out.Path() / "v2" / "old.txt"), "old catalog");  // the app still reads it
        out.Write(".v2.partial/new.txt", "new catalog");
        staged.Commit();
    }
    EXPECT_EQ(catalog_test::FilesBelow(out.Path()), std::vector<std::string>{"v2/new.txt"});
}

// A builder killed between the two renames of a file system without an exchange leaves the old
// catalog as .v2.previous and a complete new one as .v2.partial, and no v2. The next builder
// puts the old one back before it writes anything.
TEST(StagedFolder, PutsBackTheFolderThatAKilledCommitLeftAside) {
    test::TempDir out;
    out.Write(".v2.previous/objectsList.db", "old catalog");
    out.Write(".v2.partial/objectsList.db", "unfinished");

    catalog::StagedFolder staged(out.Path(), "v2");

    EXPECT_EQ(catalog_test::ReadBytes(out.Path() / "v2" / "objectsList.db"), "old catalog");
    EXPECT_FALSE(fs::exists(out.Path() / ".v2.previous"));
    EXPECT_TRUE(fs::is_empty(staged.Path()));
}

TEST(StagedFolder, ABuildAfterAKilledCommitEndsWithOnlyTheNewFolder) {
    catalog_test::SourceTree source;
    test::TempDir out;
    out.Write(".v2.previous/objectsList.db", "old catalog");
    out.Write(".v2.partial/objectsList.db", "unfinished");
    ASSERT_TRUE(catalog::BuildCatalog(source.Root(), out.Path()).Succeeded);
    EXPECT_EQ(Query(out.Path() / "v2" / "objectsList.db", "SELECT COUNT(*) FROM addons")[0][0], "2");
    for (const auto& entry : fs::directory_iterator(out.Path())) EXPECT_EQ(entry.path().filename(), "v2");
}

// The sanitizer runtime this test program runs with, or nothing: a program built with it wants
// it first in LD_PRELOAD.
std::string SanitizerRuntime() {
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.find("libasan.so") == std::string_view::npos && name.find("libtsan.so") == std::string_view::npos)
                return 0;
            *static_cast<std::string*>(data) = name;
            return 1;
        },
        &found);
    return found;
}

// Runs the catalog-builder program with `arguments` on a file system without an exchange of
// names (tests/tools/preload), killed right after a rename to a name ending in
// `killAfterRenameTo` when one is given. Returns its wait status.
int RunBuilderWithoutExchange(const std::vector<std::string>& arguments, const std::string& killAfterRenameTo = {}) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text = *variable;
        if (!text.starts_with("LD_PRELOAD=") && !text.starts_with("KILL_AFTER_RENAME_TO="))
            environment.emplace_back(text);
    }
    const std::string runtime = SanitizerRuntime();
    environment.push_back("LD_PRELOAD=" + (runtime.empty() ? "" : runtime + ":") + NO_RENAME_EXCHANGE_PRELOAD);
    if (!killAfterRenameTo.empty()) environment.push_back("KILL_AFTER_RENAME_TO=" + killAfterRenameTo);
    std::vector<std::string> command{CATALOG_BUILDER_PROGRAM, "--quiet"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        list.reserve(texts.size() + 1);
        for (std::string& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(command);
    std::vector<char*> envp = pointers(environment);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Where two names cannot be exchanged, a build moves the old catalog aside and then the new one
// in; killed between the two renames it leaves no v2. The next run puts the old catalog back
// before anything else, even when its own source fails the checks.
TEST(StagedFolder, AKilledSwapWithoutExchangeIsUndoneByTheNextRunEvenWhenItFails) {
    catalog_test::SourceTree source;
    test::TempDir out;
    auto addons = [&] { return Query(out.Path() / "v2" / "objectsList.db", "SELECT COUNT(*) FROM addons")[0][0]; };
    ASSERT_TRUE(catalog::BuildCatalog(source.Root(), out.Path()).Succeeded);

    // Without the exchange the catalog is still replaced as a whole.
    source.Remove(catalog_test::SourceTree::Addon("sky-race"));
    int status = RunBuilderWithoutExchange({source.Root(), out.Path()});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(NamesIn(out.Path()), std::vector<std::string>{"v2"});
    EXPECT_EQ(addons(), "1");

    source.Write(catalog_test::SourceTree::Addon("cottage") / "ВЕРСИИ.txt", "1.21\n");
    status = RunBuilderWithoutExchange({source.Root(), out.Path()}, ".v2.previous");
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "wait status " << status;
    ASSERT_EQ(NamesIn(out.Path()), (std::vector<std::string>{".v2.partial", ".v2.previous"}));

    source.Remove(catalog_test::SourceTree::Addon("cottage") / "ОПИСАНИЕ.txt");
    std::ostringstream printed, errors;
    EXPECT_EQ(catalog::RunCatalogBuilder({source.Root().string(), out.Path().string()}, printed, errors), 1);
    EXPECT_THAT(errors.str(), testing::HasSubstr("catalog-builder: nothing was written"));
    EXPECT_EQ(NamesIn(out.Path()), std::vector<std::string>{"v2"});
    EXPECT_EQ(addons(), "1");
}

}  // namespace
