/*
 * Runs AddonOpener::OpenAddon through a table of outcomes, with a scripted content opener and
 * captured analytics. Each case puts the file in place or removes it, scripts the opener's answer,
 * and then checks the result, the paths handed on and the number of reports.
 */
#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
#include "engine/platform/ContentOpener.h"
#include "loaders/AddonOpener.h"
#include "test/support/AnalyticsCapture.h"
#include "test/support/ScriptedContentOpener.h"
#include "test/support/TempDir.h"

namespace {

using engine::ContentOpenStatus;
using test::RecordingAnalytics;

// Each outcome of the hand-off becomes its result; only an unexpected failure is reported, and a
// file that is gone is never handed on.
TEST(AddonOpenerTests, EachOutcomeOfTheHandOffBecomesItsResultAndOnlyFailuresAreReported) {
    struct Case {
        const char* name;
        bool fileExists;
        ContentOpenStatus opener;
        app::OpenAddonResult result;
        size_t reports;
    } cases[] = {
        {"handed on", true, ContentOpenStatus::Opened, app::OpenAddonResult::Success, 0},
        {"removed after the copy", false, ContentOpenStatus::Opened, app::OpenAddonResult::Deleted, 0},
        {"removed while handed on", true, ContentOpenStatus::FileMissing, app::OpenAddonResult::Deleted, 0},
        {"the game is not installed", true, ContentOpenStatus::NoApplication, app::OpenAddonResult::NotInstalled, 0},
        {"no hand-off on this platform", true, ContentOpenStatus::NotSupported, app::OpenAddonResult::NotSuported, 0},
        {"anything else", true, ContentOpenStatus::Failed, app::OpenAddonResult::Unknown, 1},
    };
    test::TempDir dir;
    // The cases share one folder, so a file written by one is still there for the next. The second
    // case relies on its remove to get rid of the first case's file.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir.Path() / "pack.addon";
        if (c.fileExists)
            dir.Write("pack.addon", "add-on");
        else
            std::filesystem::remove(file);
        // Made anew for each case, so the path and report counts below start from nothing.
        test::ScopedContentOpener opener;
        test::AnalyticsCapture analytics;
        opener->Script(c.opener, "the opener said no");
        EXPECT_EQ(app::AddonOpener::OpenAddon(file.string()), c.result);
        // In the missing-file case the opener is scripted to answer Opened, so a Deleted result
        // with no path recorded shows that the file was checked before the hand-off.
        EXPECT_EQ(opener->Paths().size(), c.fileExists ? 1u : 0u);
        EXPECT_EQ(analytics->Count(RecordingAnalytics::RecordKind::UnhandledException), c.reports);
    }
}

}  // namespace
