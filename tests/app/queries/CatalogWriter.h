#pragma once
// Fills a catalog the way the catalog builder does -- with the app's fill commands -- so that the
// query tests read rows written exactly as a shipped catalog holds them. The app opens its
// catalog read-only, so the writer keeps a connection of its own to the same file; the app's
// connection sees each change at its next statement.

#include <sqlite3.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/DataBaseCommandExecuter.h"
#include "store/commands/CreateAddonFilesCommand.h"
#include "store/commands/CreateAddonImagesCommand.h"
#include "store/commands/CreateAddonsCategoriesCommand.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateCategoriesCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/CreateSeedsCommand.h"
#include "store/commands/CreateSkinImagesCommand.h"
#include "store/commands/InsertAddonFilesCommand.h"
#include "store/commands/InsertAddonImagesCommand.h"
#include "store/commands/InsertAddonsCategoriesCommand.h"
#include "store/commands/InsertAddonsCommand.h"
#include "store/commands/InsertCategoriesCommand.h"
#include "store/commands/InsertLocalizationCommand.h"
#include "store/commands/SeveralCommand.h"
#include "store/commands/StringCommand.h"

namespace test {

// The statements that create every table of a catalog, as the builder runs them, in one text.
inline std::string CatalogTablesText() {
    return app::SeveralCommand(app::CreateLocalizationCommand(), app::CreateAddonsCommand(),
                               app::CreateCategoriesCommand(), app::CreateAddonsCategoriesCommand(),
                               app::CreateAddonImagesCommand(), app::CreateAddonFilesCommand(),
                               app::CreateSeedsCommand(), app::CreateSkinImagesCommand())
        .Command();
}

class CatalogWriter {
public:
    // Creates the catalog's tables in the file of `executer`. `withAddonsTable` false leaves
    // "addons" to the test (a view, for instance).
    explicit CatalogWriter(const app::DataBaseCommandExecuter& executer, bool withAddonsTable = true) {
        if (sqlite3_open_v2(executer.PathToDataBase().c_str(), &_connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the test catalog: " + executer.PathToDataBase());
        // A test catalog needs no durability; without it every row would wait for the disk.
        Run("PRAGMA synchronous = OFF");
        Run(app::CreateLocalizationCommand());
        if (withAddonsTable) Run(app::CreateAddonsCommand());
        Run(app::CreateCategoriesCommand());
        Run(app::CreateAddonsCategoriesCommand());
        Run(app::CreateAddonImagesCommand());
        Run(app::CreateAddonFilesCommand());
    }

    ~CatalogWriter() { sqlite3_close_v2(_connection); }
    CatalogWriter(const CatalogWriter&) = delete;
    CatalogWriter& operator=(const CatalogWriter&) = delete;

    void Run(const app::ICommand& command) {
        char* error = nullptr;
        if (sqlite3_exec(_connection, command.Command().c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("the test catalog refused a statement: " + message);
        }
    }
    void Run(const std::string& sql) { Run(app::StringCommand(sql)); }

    // One text in the languages given (code -> text); the others are NULL. Returns its id.
    int AddText(const std::map<std::string, std::string>& texts) {
        app::InsertLocalizationCommand command;
        auto set = [&](const char* code, std::optional<std::string>& column) {
            if (auto found = texts.find(code); found != texts.end()) column = found->second;
        };
        set("en", command.EnLocale);
        set("fr", command.FrLocale);
        set("de", command.DeLocale);
        set("id", command.IdLocale);
        set("pl", command.PlLocale);
        set("pt", command.PtLocale);
        set("ru", command.RuLocale);
        set("es", command.EsLocale);
        set("it", command.ItLocale);
        set("tr", command.TrLocale);
        set("uk", command.UkLocale);
        return InsertReturningId(command);
    }

    // Returns the new add-on's id.
    int AddAddon(std::optional<int> nameId, std::optional<std::string> previewKey,
                 std::optional<int> descriptionId = std::nullopt, std::optional<std::string> versions = std::nullopt) {
        return InsertReturningId(
            app::InsertAddonsCommand(nameId, std::move(previewKey), descriptionId, std::move(versions)));
    }

    void AddImages(int addonId, std::vector<std::string> keys) {
        Run(app::InsertAddonImagesCommand(std::move(keys), addonId));
    }
    void AddCategory(int id, int nameId, std::optional<std::string> previewKey,
                     std::optional<int> parent = std::nullopt) {
        Run(app::InsertCategoriesCommand(id, nameId, std::move(previewKey), parent));
    }
    void Link(int addonId, std::vector<int> categories) {
        Run(app::InsertAddonsCategoriesCommand(addonId, std::move(categories)));
    }
    void AddFile(int addonId, std::string key) { Run(app::InsertAddonFilesCommand(addonId, std::move(key))); }

private:
    int InsertReturningId(const app::ICommand& insert) {
        Run(insert);
        return static_cast<int>(sqlite3_last_insert_rowid(_connection));
    }

    sqlite3* _connection = nullptr;
};

}  // namespace test
