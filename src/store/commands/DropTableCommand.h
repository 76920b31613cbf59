#pragma once
// Drops a table when it exists.

#include <string>
#include <utility>

#include "store/ICommand.h"

namespace app {

struct DropTableCommand final : ICommand {
    DropTableCommand() = default;
    explicit DropTableCommand(std::string tableName) : TableName(std::move(tableName)) {}

    std::string Command() const override { return "DROP TABLE IF EXISTS " + TableName; }

    std::string TableName;  // written as it is: a name, not a literal
};

}  // namespace app
