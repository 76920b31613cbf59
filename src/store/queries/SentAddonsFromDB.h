#pragma once
// SentAddonsFromDB: the history of what was sent (the saved data's sent_addons table): every
// hand-off of an add-on's file to an application and every copy into a folder, with the file's
// hash, the time, where it went and the outcome. Add-ons are named by catalog id.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace app {

enum class SentDestinationKind {
    Application,  // Destination: the application's name (empty: the desktop did not name it)
    Folder,       // Destination: the path of the copy
};

enum class SentOutcome {
    Delivered,      // the application took the file, or the copy is there
    NoApplication,  // nothing on this computer takes such files
    Failed,         // anything else
};

struct SentAddonRecord {
    int64_t Id = 0;  // the row's; set when read
    int AddonId = 0;
    std::string FileSha256;  // lower-case hex of the file that was sent
    int64_t SentAt = 0;      // seconds since 1970, UTC
    SentDestinationKind Kind = SentDestinationKind::Application;
    std::string Destination;
    SentOutcome Outcome = SentOutcome::Delivered;
};

class SentAddonsFromDB {
public:
    engine::Task<> Add(SentAddonRecord record, engine::CancellationToken token = {});
    // The newest row of each add-on that has any, newest first (the same second: the later row).
    engine::Task<std::vector<SentAddonRecord>> NewestOfEachAddon(engine::CancellationToken token = {});
    // The newest delivered row of `addonId` (of `kind` when given); none when nothing was delivered.
    engine::Task<std::optional<SentAddonRecord>> LastDelivered(int addonId,
                                                               std::optional<SentDestinationKind> kind = std::nullopt,
                                                               engine::CancellationToken token = {});
    // Forgets every row of `addonId`.
    engine::Task<> Remove(int addonId, engine::CancellationToken token = {});
};

}  // namespace app
