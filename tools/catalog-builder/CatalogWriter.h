#pragma once
// CatalogWriter: creates a catalog database file and fills it, statement by statement, with
// the app's own catalog command types. It is synchronous and batches its statements into
// transactions, so a catalog of a hundred thousand add-ons is written in seconds.
//
// States:
//   Open     -- after construction: the tables exist, a transaction is open
//   Finished -- Finish() committed the last batch and closed the file
//   Abandoned-- destroyed without Finish(), or a statement failed: the open batch is rolled
//               back and the file closed; the caller deletes the unfinished file
// Every Insert* call requires Open (std::logic_error otherwise). A failed statement throws
// app::SqliteException, a text holding a NUL byte std::invalid_argument, and the writer goes to
// Abandoned.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Locales.h"
#include "store/ICommand.h"

struct sqlite3;
struct sqlite3_stmt;

namespace catalog {

// The indexes of the catalog: one for every lookup the app's queries make by a column that is
// not a primary key on a table that grows with the catalog (the screenshots of an add-on, the
// add-ons of a category). The tables keep the texts of their Create commands; the indexes come beside them,
// made once the rows are in, which is faster than keeping them up to date row by row. Each
// text is "CREATE INDEX IF NOT EXISTS ...".
const std::vector<std::string>& LookupIndexCommands();

class CatalogWriter {
public:
    // Creates `file` (which must not exist yet), creates every catalog table and opens the
    // first transaction. A transaction is committed after each `statementsPerBatch` statements.
    explicit CatalogWriter(const std::filesystem::path& file, int statementsPerBatch = 20000);
    ~CatalogWriter();
    CatalogWriter(const CatalogWriter&) = delete;
    CatalogWriter& operator=(const CatalogWriter&) = delete;

    // Each returns the id the database gave the new row.
    int InsertText(const LocalizedText& text);
    int InsertText(LocalizedText&& text);
    int InsertAddon(int nameTextId, const std::string& previewKey, int descriptionTextId,
                    const std::optional<std::string>& versions);

    void InsertCategory(int id, int nameTextId, const std::optional<std::string>& pictureKey,
                        std::optional<int> parentId);
    void InsertAddonImages(int addonId, std::vector<std::string> imageKeys);  // at least one key
    void InsertAddonFile(int addonId, const std::string& fileKey);
    void InsertAddonCategories(int addonId, std::vector<int> categoryIds);  // at least one id

    // Creates the lookup indexes (LookupIndexCommands), commits and closes the file.
    void Finish();

    long long StatementCount() const { return _statementCount; }

private:
    // Runs a catalog statement and counts it towards the batch.
    void Run(const app::ICommand& command);
    // Runs `text` outside the count: transaction control and connection settings.
    void Execute(const std::string& text);
    int LastInsertRowId();
    void Close();

    sqlite3* _connection = nullptr;
    sqlite3_stmt* _lastInsertRowId = nullptr;  // prepared once from LastInsertRowIdCommand
    int _statementsPerBatch;
    int _statementsInBatch = 0;
    long long _statementCount = 0;
    bool _open = false;
};

}  // namespace catalog
