#pragma once
// Creates the catalog's text table: one text per row, one column per language.

#include "store/ICommand.h"

namespace app {

struct CreateLocalizationCommand final : ICommand {
    std::string Command() const override {
        return "CREATE TABLE IF NOT EXISTS localization(id INTEGER PRIMARY KEY AUTOINCREMENT,en_locale TEXT,"
               "fr_locale TEXT,de_locale TEXT,id_locale TEXT,pl_locale TEXT,pt_locale TEXT,ru_locale TEXT,"
               "es_locale TEXT,it_locale TEXT,tr_locale TEXT,uk_locale TEXT)";
    }
};

}  // namespace app
