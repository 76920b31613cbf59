// The "My add-ons" page: what the history of what was sent shows, and its actions.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/FolderToSave.h"
#include "engine/ui/Text.h"
#include "scene/templates/PageTemplates.h"
#include "store/queries/SentAddonsFromDB.h"
#include "test/app/lists/ListsFixture.h"
#include "ui/pages/AddonSendHistory.h"
#include "ui/pages/MyAddonsPage.h"
#include "ui/pages/MyAddonsPageCreator.h"

namespace {

using app::SentDestinationKind;
using app::SentOutcome;
namespace fs = std::filesystem;

// Starts with three add-ons that have files but no sends. A test records sends with Sent, opens
// the page and reads it back through Cards.
class MyAddonsPageTests : public test::ListsFixture {
protected:
    MyAddonsPageTests() {
        const app::AnimationSettings animations;
        engine::GameObject::Create("MyAddonsCreators")
            .AddComponent<app::MyAddonsPageCreator>(app::PageTemplates::MyAddonsPage(animations));
        ids = AddAddons(3);
        // The removal test creates files at these same relative paths under the save folder, so
        // the two spellings must stay in step.
        for (int id : ids) writer->AddFile(id, "v2/addons/f" + std::to_string(id) + ".addon");
    }

    // Writes one row of the send history and waits for it to be stored. It raises no change event,
    // so a page that is already open has to be told separately through
    // AddonSendHistory::OnChanged.
    void Sent(int addonId, int64_t at, SentOutcome outcome, std::string destination = "Block Game") {
        app::SentAddonRecord record;
        record.AddonId = addonId;
        record.SentAt = at;
        record.Destination = std::move(destination);
        record.Outcome = outcome;
        record.FileSha256 = "aa";
        Await(app::SentAddonsFromDB().Add(record));
    }

    // Shows the page before filling it, then runs a second so that what the fill started can
    // finish before a test looks at the cards.
    std::shared_ptr<app::MyAddonsPage> OpenPage() {
        auto page = std::make_shared<app::MyAddonsPage>(Stack());
        Stack().ShowLast(page);
        page->Fill();
        Rt().RunFor(1);
        return page;
    }

    // Each card's name and status line, top to bottom.
    static std::vector<std::string> Cards(app::MyAddonsPage& page) {
        std::vector<std::string> shown;
        engine::GameObject& content = page.ElementsContainer()->Cards()->GetGameObject();
        for (size_t i = 0; i < content.ChildCount(); ++i) {
            engine::GameObject& card = content.GetChild(i);
            // Cards that are destroyed or switched off can still be children of the container, so
            // they are skipped; otherwise a removed card would still be counted.
            if (card.IsDestroyed() || !card.ActiveSelf()) continue;
            const auto text = [&](const char* name) {
                return card.Find(name)->GetComponent<engine::Text>()->GetText();
            };
            // Keeps the status up to the first " ·" and drops what follows. Without that mark,
            // find gives npos and substr returns the whole text.
            shown.push_back(text("AddonNameText") + " | " +
                            text("StatusText").substr(0, text("StatusText").find(" ·")));
        }
        return shown;
    }

    std::vector<int> ids;
};

TEST_F(MyAddonsPageTests, WithNothingSentThePageLeadsToTheList) {
    auto page = OpenPage();
    EXPECT_TRUE(page->ElementsContainer()->EmptyState()->ActiveInHierarchy());
    EXPECT_THAT(Cards(*page), testing::IsEmpty());
    EXPECT_NE(page->ElementsContainer()->EmptyState()->Find("AddonsListButton"), nullptr);
}

TEST_F(MyAddonsPageTests, EachAddonShowsItsNewestSendAndRemovingTakesItsFileAndCardAway) {
    // The first add-on is sent twice, at 100 and 300, around the second one's send at 200. One
    // card per add-on, newest first, therefore gives Add-on 1 with the failure from 300, then
    // Add-on 2; the delivery at 100 is not shown.
    Sent(ids[0], 100, SentOutcome::Delivered);
    Sent(ids[1], 200, SentOutcome::NoApplication, "");
    Sent(ids[0], 300, SentOutcome::Failed, "");
    auto page = OpenPage();
    EXPECT_FALSE(page->ElementsContainer()->EmptyState()->ActiveInHierarchy());
    EXPECT_THAT(Cards(*page), testing::ElementsAre("Add-on 1 | Could not be sent",
                                                   "Add-on 2 | Not sent: no application opens add-on files"));

    // The downloaded copy of the first goes; another add-on's file stays.
    const fs::path downloaded =
        fs::path(app::FolderToSave::FolderPath()) / ("v2/addons/f" + std::to_string(ids[0]) + ".addon");
    const fs::path other =
        fs::path(app::FolderToSave::FolderPath()) / ("v2/addons/f" + std::to_string(ids[1]) + ".addon");
    // Both files lie in the same folder, so creating the parent of one is enough for both streams
    // to open.
    fs::create_directories(downloaded.parent_path());
    std::ofstream(downloaded) << "bytes";
    std::ofstream(other) << "bytes";
    page->RemoveFile(ids[0]);
    Rt().RunFor(1);
    EXPECT_FALSE(fs::exists(downloaded));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_THAT(Cards(*page), testing::ElementsAre("Add-on 2 | Not sent: no application opens add-on files"));

    // A send from elsewhere shows at once, at the top.
    Sent(ids[2], 400, SentOutcome::Delivered);
    // The row is already stored when the event is raised, so the open page can find it. At 400 it
    // is newer than the send at 200, which puts Add-on 3 on top.
    app::AddonSendHistory::OnChanged.Invoke(ids[2]);
    Rt().RunFor(1);
    EXPECT_THAT(Cards(*page), testing::ElementsAre("Add-on 3 | Sent to Block Game",
                                                   "Add-on 2 | Not sent: no application opens add-on files"));
}

}  // namespace
