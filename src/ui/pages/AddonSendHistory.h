#pragma once
// AddonSendHistory: what the pages write into, and read from, the history of what was sent
// (store/queries/SentAddonsFromDB.h). Record hashes the file that went and adds a row; the marks
// compare the newest delivered row with the catalog's file of today: "sent" when they are the same
// file, "update available" when the catalog's file changed since.
//
// The catalog's file is the packaged asset of the add-on's key. Where an asset source is set (a
// followed catalog site) the file of today is not known before a download, and an add-on that
// was delivered shows as sent. Hashes of catalog files are kept for the run, by key, size and
// modification time.
//
// Main thread; hashing runs on a worker.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "store/queries/SentAddonsFromDB.h"

namespace engine {
class GameObject;
}

namespace app {

enum class SentMark {
    None,             // nothing of the add-on was delivered
    Sent,             // delivered, and the catalog's file is the one that went
    UpdateAvailable,  // delivered, and the catalog's file changed since
};

struct AddonSendHistory {
    // Adds a row for `file` (hashed first; a file that cannot be read is stored with an empty
    // hash) and raises OnChanged. Fails as the saved data do.
    static engine::Task<> Record(int addonId, std::filesystem::path file, SentDestinationKind kind,
                                 std::string destination, SentOutcome outcome);
    // Main thread. Failures are logged; the mark is then None.
    static engine::Task<SentMark> MarkOf(int addonId, engine::CancellationToken token = {});
    // SHA-256 of the catalog's file of `key`; none when it is not known (see above). Main thread.
    static engine::Task<std::optional<std::string>> CatalogFileHash(std::string key, engine::CancellationToken token);

    // Shows `mark` (an object with a "Label" bound to a localized text) for `value`: hidden for
    // None, "Sent" or "Update available" otherwise. Null does nothing.
    static void ShowMark(engine::GameObject* mark, SentMark value);

    // Raised with the add-on's id after each row added or removed.
    static inline engine::Event<int> OnChanged;
};

}  // namespace app
