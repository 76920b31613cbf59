#include "CatalogWriter.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "store/SqliteException.h"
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
#include "store/commands/LastInsertRowIdCommand.h"
#include "store/commands/StringCommand.h"

namespace catalog {
namespace {

const app::StringCommand Begin("BEGIN");
const app::StringCommand Commit("COMMIT");

}  // namespace

const std::vector<std::string>& LookupIndexCommands() {
    // addons_categories is unique on (addon_id, category_id), which serves lookups by add-on
    // only; a category's list needs category_id first, and carries addon_id so that the list
    // is read from the index alone, in add-on order. The categories' lookup by parent has no
    // index on purpose: the table holds a few dozen rows, and an index on parent_category_id
    // would become the cheapest way to list all categories, in parent order instead of the
    // order of their ids that the categories list shows.
    static const std::vector<std::string> indexes{
        "CREATE INDEX IF NOT EXISTS addon_images_addon_id ON addon_images(addon_id)",
        "CREATE INDEX IF NOT EXISTS addons_categories_category_id ON addons_categories(category_id, addon_id)",
    };
    return indexes;
}

CatalogWriter::CatalogWriter(const std::filesystem::path& file, int statementsPerBatch)
    : _statementsPerBatch(statementsPerBatch > 0 ? statementsPerBatch : 1) {
    const std::string name = std::filesystem::absolute(file).string();
    // One thread writes, so the connection needs no mutex of its own.
    int result = sqlite3_open_v2(name.c_str(), &_connection,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (result != SQLITE_OK) {
        app::SqliteException error = app::SqliteException::FromConnection(_connection, result);
        Close();
        throw error;
    }
    try {
        sqlite3_extended_result_codes(_connection, 1);
        // The file is built in a folder of its own and moved into place only when it is
        // complete, so a crash costs nothing worth a synced journal.
        Execute("PRAGMA synchronous=OFF");
        Execute("PRAGMA journal_mode=MEMORY");
        const std::string rowId = app::LastInsertRowIdCommand().Command();
        result = sqlite3_prepare_v2(_connection, rowId.c_str(), static_cast<int>(rowId.size()) + 1, &_lastInsertRowId,
                                    nullptr);
        if (result != SQLITE_OK) throw app::SqliteException::FromConnection(_connection, result);
        Execute(Begin.Command());
        _open = true;
        Run(app::CreateLocalizationCommand());
        Run(app::CreateAddonsCommand());
        Run(app::CreateCategoriesCommand());
        Run(app::CreateAddonsCategoriesCommand());
        Run(app::CreateAddonImagesCommand());
        Run(app::CreateAddonFilesCommand());
        Run(app::CreateSeedsCommand());
        Run(app::CreateSkinImagesCommand());
    } catch (...) {
        Close();
        throw;
    }
}

CatalogWriter::~CatalogWriter() { Close(); }

void CatalogWriter::Close() {
    _open = false;
    if (_lastInsertRowId) sqlite3_finalize(_lastInsertRowId);
    _lastInsertRowId = nullptr;
    // Closing with a transaction open rolls it back.
    if (_connection) sqlite3_close_v2(_connection);
    _connection = nullptr;
}

void CatalogWriter::Run(const app::ICommand& command) {
    if (!_open) throw std::logic_error("the catalog writer is closed");
    Execute(command.Command());
    ++_statementCount;
    if (++_statementsInBatch >= _statementsPerBatch) {
        _statementsInBatch = 0;
        Execute(Commit.Command());
        Execute(Begin.Command());
    }
}

void CatalogWriter::Execute(const std::string& text) {
    // SQLite would end the statement at the byte and report the rest as a syntax error; the
    // source reader refuses such texts with their file and line, so this is a caller's mistake.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        Close();
        throw std::invalid_argument("a catalog text holds a NUL byte, which a statement cannot carry, in: " +
                                    text.substr(0, std::min<std::size_t>(nul, 200)));
    }
    char* message = nullptr;
    int result = sqlite3_exec(_connection, text.c_str(), nullptr, nullptr, &message);
    if (result == SQLITE_OK) return;
    std::string detail = message ? message : sqlite3_errstr(result);
    sqlite3_free(message);
    int extended = sqlite3_extended_errcode(_connection);
    if ((extended & 0xff) != (result & 0xff)) extended = result;
    Close();
    throw app::SqliteException(extended, detail + " in: " + text.substr(0, 200));
}

int CatalogWriter::LastInsertRowId() {
    int result = sqlite3_step(_lastInsertRowId);
    if (result != SQLITE_ROW) {
        app::SqliteException error = app::SqliteException::FromConnection(_connection, result);
        Close();
        throw error;
    }
    auto id = sqlite3_column_int64(_lastInsertRowId, 0);
    sqlite3_reset(_lastInsertRowId);
    return static_cast<int>(id);
}

int CatalogWriter::InsertText(const LocalizedText& text) { return InsertText(LocalizedText(text)); }

int CatalogWriter::InsertText(LocalizedText&& text) {
    Run(ToInsertCommand(std::move(text)));
    return LastInsertRowId();
}

int CatalogWriter::InsertAddon(int nameTextId, const std::string& previewKey, int descriptionTextId,
                               const std::optional<std::string>& versions) {
    Run(app::InsertAddonsCommand(nameTextId, previewKey, descriptionTextId, versions));
    return LastInsertRowId();
}

void CatalogWriter::InsertCategory(int id, int nameTextId, const std::optional<std::string>& pictureKey,
                                   std::optional<int> parentId) {
    Run(app::InsertCategoriesCommand(id, nameTextId, pictureKey, parentId));
}

void CatalogWriter::InsertAddonImages(int addonId, std::vector<std::string> imageKeys) {
    Run(app::InsertAddonImagesCommand(std::move(imageKeys), addonId));
}

void CatalogWriter::InsertAddonFile(int addonId, const std::string& fileKey) {
    Run(app::InsertAddonFilesCommand(addonId, fileKey));
}

void CatalogWriter::InsertAddonCategories(int addonId, std::vector<int> categoryIds) {
    Run(app::InsertAddonsCategoriesCommand(addonId, std::move(categoryIds)));
}

void CatalogWriter::Finish() {
    if (!_open) throw std::logic_error("the catalog writer is closed");
    for (const std::string& index : LookupIndexCommands()) Execute(index);
    Execute(Commit.Command());
    _open = false;
    if (_lastInsertRowId) sqlite3_finalize(_lastInsertRowId);
    _lastInsertRowId = nullptr;
    int result = sqlite3_close(_connection);
    if (result != SQLITE_OK) {
        app::SqliteException error = app::SqliteException::FromConnection(_connection, result);
        Close();
        throw error;
    }
    _connection = nullptr;
}

}  // namespace catalog
