#pragma once
// Reads back the id the database gave the row inserted last on this connection.

#include "store/ICommand.h"

namespace app {

struct LastInsertRowIdCommand final : ICommand {
    std::string Command() const override { return "SELECT last_insert_rowid()"; }
};

}  // namespace app
