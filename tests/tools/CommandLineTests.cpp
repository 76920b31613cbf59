/*
 * Runs the catalog-builder command line inside the test process, passing RunCatalogBuilder an
 * argument list and two string streams, then checks the exit status and the printed text. The
 * expected statuses are 0 for help and a finished build, 1 for a build that wrote nothing and 2
 * for refused arguments. The build tests start from a complete SourceTree, remove one file to
 * provoke a warning or an error, and use their own temporary output folder.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "catalog-builder/CommandLine.h"
#include "test/support/TempDir.h"
#include "test/tools/CatalogFixture.h"

namespace {

using testing::HasSubstr;

// Name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Arguments {
    std::string Name;
    std::vector<std::string> Given;
    std::string Error;
};

// GoogleTest finds this operator when it prints a parameter; without it a failing case would show
// up as raw bytes.
std::ostream& operator<<(std::ostream& stream, const Arguments& arguments) { return stream << arguments.Name; }

class WrongArguments : public testing::TestWithParam<Arguments> {};

TEST_P(WrongArguments, AreRefusedWithExitStatusTwoAndSayWhy) {
    std::ostringstream out, err;
    EXPECT_EQ(catalog::RunCatalogBuilder(GetParam().Given, out, err), 2);
    // Error is matched directly behind the prefix but may stop early: "--addons needs a number"
    // also fits a message that goes on with the range.
    EXPECT_THAT(err.str(), HasSubstr("catalog-builder: " + GetParam().Error));
    EXPECT_THAT(err.str(), HasSubstr("--help"));
}

// The count cases cover a missing value, 0 just below the range, and "12k", which must be refused
// whole and not read as 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrongArguments,
    testing::Values(
        Arguments{"Nothing", {}, "give the SOURCE folder and the OUT folder"},
        Arguments{"OnlyASource", {"only-source"}, "give the SOURCE folder and the OUT folder"},
        Arguments{"ThreeFolders", {"a", "b", "c"}, "give the SOURCE folder and the OUT folder"},
        Arguments{"AddonsWithoutACount", {"--addons"}, "--addons needs a number"},
        Arguments{"NoAddons", {"--addons", "0", "out"}, "--addons needs a number from 1 to 10000000, not \"0\""},
        Arguments{"ACountThatIsNoNumber",
                  {"--addons", "12k", "out"},
                  "--addons needs a number from 1 to 10000000, not \"12k\""},
        Arguments{"AddonsWithoutAnOutput", {"--addons", "5"}, "give the output folder OUT after --addons N"},
        Arguments{"ANegativeSeed", {"--seed", "-3", "--addons", "5", "out"}, "--seed needs a number, not \"-3\""},
        Arguments{"AnUnknownOption", {"--verbose", "a", "b"}, "unknown option --verbose"}),
    [](const auto& test) { return test.param.Name; });

TEST(CatalogBuilderCommandLine, HelpDescribesTheUsage) {
    std::ostringstream out, err;
    EXPECT_EQ(catalog::RunCatalogBuilder({"--help"}, out, err), 0);
    EXPECT_THAT(out.str(), HasSubstr("usage: catalog-builder [--strict] [--quiet] SOURCE OUT"));
}

TEST(CatalogBuilderCommandLine, ReportsWarningsAndASummaryOrOnlyErrorsWhenQuiet) {
    catalog_test::SourceTree source;
    source.Remove(catalog_test::SourceTree::Addon("cottage") / "ВЕРСИИ.txt");
    test::TempDir out;
    // Both rounds build into the same folder, so the quiet one also has to replace the catalog
    // left by the first.
    for (bool quiet : {false, true}) {
        std::ostringstream stdOut, stdErr;
        std::vector<std::string> arguments{source.Root().string(), out.Path().string()};
        if (quiet) arguments.insert(arguments.begin(), "--quiet");
        EXPECT_EQ(catalog::RunCatalogBuilder(arguments, stdOut, stdErr), 0);
        if (quiet) {
            EXPECT_EQ(stdErr.str(), "");
        } else {
            EXPECT_THAT(stdErr.str(), HasSubstr("warning: "));
            // A missing versions file costs only a warning, so cottage still counts among the 2
            // add-ons.
            EXPECT_THAT(stdErr.str(), HasSubstr("catalog-builder: 2 add-ons, 3 categories, 14 files in " +
                                                (out.Path() / "v2").string() + " (1 warning)"));
        }
    }
}

// A strict build fails on its warnings: it counts them as warnings, and --quiet still shows
// them, as they are what failed it.
TEST(CatalogBuilderCommandLine, AStrictBuildNamesTheWarningsThatFailedIt) {
    catalog_test::SourceTree source;
    source.Remove(catalog_test::SourceTree::Addon("cottage") / "ВЕРСИИ.txt");
    test::TempDir out;
    std::ostringstream stdOut, stdErr;
    EXPECT_EQ(catalog::RunCatalogBuilder({"--strict", "--quiet", source.Root().string(), out.Path().string()}, stdOut,
                                         stdErr),
              1);
    EXPECT_THAT(stdErr.str(), HasSubstr("warning: "));
    // The word is searched for anywhere in the output, so the summary may not count the warning as
    // an error either.
    EXPECT_THAT(stdErr.str(), testing::Not(HasSubstr("error")));
    EXPECT_THAT(stdErr.str(), HasSubstr("catalog-builder: nothing was written (1 warning, which --strict fails on)"));
}

TEST(CatalogBuilderCommandLine, AFailedBuildExitsWithOneAndSaysNothingWasWritten) {
    catalog_test::SourceTree source;
    // Unlike the versions file, the add-on's icon is required, so its absence fails the build even
    // without --strict.
    source.Remove(catalog_test::SourceTree::Addon("cottage") / "icon.png");
    test::TempDir out;
    std::ostringstream stdOut, stdErr;
    EXPECT_EQ(catalog::RunCatalogBuilder({"--quiet", source.Root().string(), out.Path().string()}, stdOut, stdErr), 1);
    EXPECT_THAT(stdErr.str(), HasSubstr("error: "));
    // The count of 1 also shows that the one missing file sets off no further errors.
    EXPECT_THAT(stdErr.str(), HasSubstr("catalog-builder: nothing was written (1 error)"));
}

}  // namespace
