#pragma once
// Creates the saved-data table of what was sent: one row per hand-off of an add-on's file to an
// application, or copy of it into a folder, with the file's SHA-256, the time (seconds since
// 1970, UTC), where it went and how that ended. The earlier tables are not touched, so saved
// data of a version without this table open as before and simply gain it.

#include "store/ICommand.h"

namespace app {

struct CreateSentAddonsCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS sent_addons(id INTEGER PRIMARY KEY, addon_id INTEGER NOT NULL, "
               "file_sha256 TEXT NOT NULL, sent_at INTEGER NOT NULL, destination_kind TEXT NOT NULL, "
               "destination TEXT NOT NULL, outcome TEXT NOT NULL)";
    }
};

}  // namespace app
