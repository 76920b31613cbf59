#pragma once
// Fills a catalog the way the catalog builder does -- with the app's fill commands -- so that the
// query tests read rows written exactly as a shipped catalog holds them.

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "store/DataBaseCommandExecuter.h"
#include "store/commands/CreateAddonFilesCommand.h"
#include "store/commands/CreateAddonImagesCommand.h"
#include "store/commands/CreateAddonsCategoriesCommand.h"
#include "store/commands/CreateAddonsCommand.h"
#include "store/commands/CreateCategoriesCommand.h"
#include "store/commands/CreateLocalizationCommand.h"
#include "store/commands/InsertAddonFilesCommand.h"
#include "store/commands/InsertAddonImagesCommand.h"
#include "store/commands/InsertAddonsCategoriesCommand.h"
#include "store/commands/InsertAddonsCommand.h"
#include "store/commands/InsertCategoriesCommand.h"
#include "store/commands/InsertLocalizationCommand.h"
#include "store/commands/LastInsertRowIdCommand.h"
#include "store/commands/SeveralCommand.h"
#include "store/commands/StringCommand.h"

namespace test {

class CatalogWriter {
public:
    // Creates the catalog's tables. `withAddonsTable` false leaves "addons" to the test (a view,
    // for instance).
    explicit CatalogWriter(app::DataBaseCommandExecuter& executer, bool withAddonsTable = true) : _executer(executer) {
        // A test catalog needs no durability; without it every row would wait for the disk.
        Run("PRAGMA synchronous = OFF");
        Run(app::CreateLocalizationCommand());
        if (withAddonsTable) Run(app::CreateAddonsCommand());
        Run(app::CreateCategoriesCommand());
        Run(app::CreateAddonsCategoriesCommand());
        Run(app::CreateAddonImagesCommand());
        Run(app::CreateAddonFilesCommand());
    }

    void Run(const app::ICommand& command) { _executer.ExecuteNonQuery(command).GetResult(); }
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
        auto id = _executer.ExecuteScalar(app::LastInsertRowIdCommand()).GetResult();
        return static_cast<int>(std::get<int64_t>(id.value()));
    }

    app::DataBaseCommandExecuter& _executer;
};

}  // namespace test
