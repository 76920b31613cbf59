#include "store/DataBaseExecuters.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "store/SqliteException.h"
#include "store/commands/CreateFavoriteAddonsCommand.h"
#include "store/commands/CreateRatingCommand.h"
#include "store/commands/CreateSentAddonsCommand.h"
#include "store/commands/StringCommand.h"
#include "store/queries/CatalogStatements.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Saved data that are there but unusable; thrown by the checks of OpenAndCheckSavedData.
class UnusableSavedData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Failures that come from what the file holds, not from the folder or the disk around it: a file
// that is not a database or is damaged, an object in the way of a table the app creates, a check
// that ran past the statement budget.
bool IsUnusable(const SqliteException& e) {
    const int code = e.ResultCode();
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR || code == SQLITE_INTERRUPT;
}

// Why what is at `path` cannot be opened as a database file at all; empty for a regular file
// (or a link to one) and for nothing, which the open creates.
std::string ProblemOfFileType(const fs::path& path) {
    std::error_code error;
    const fs::file_type link = fs::symlink_status(path, error).type();
    if (link == fs::file_type::not_found || link == fs::file_type::none) return {};
    const fs::file_type target = fs::status(path, error).type();
    if (target == fs::file_type::regular) return {};
    if (target == fs::file_type::not_found) return "a link to nothing";
    if (target == fs::file_type::directory) return "a folder";
    return "not a regular file";
}

// The saved data's objects bound to each of its two tables (the table, its indexes and any
// trigger on it, or a view of its name), one "type|name|sql" line each in a fixed order, by table.
// A file is usable when each table has no object at all (it is created then) or exactly those
// that the app's own create statement makes.
using SavedDataObjects = std::map<std::string, std::vector<std::string>>;

constexpr const char* SavedDataObjectsQuery =
    "SELECT lower(tbl_name), type, name, sql FROM sqlite_master "
    "WHERE lower(tbl_name) IN ('favorite_addons', 'rating') ORDER BY 1, 2, 3";

const SavedDataObjects& SavedDataObjectsAsCreated() {
    static const SavedDataObjects objects = [] {
        sqlite3* db = nullptr;
        SavedDataObjects created;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) == SQLITE_OK) {
            const std::string create = CreateFavoriteAddonsCommand().Command() + ";" + CreateRatingCommand().Command();
            sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
            sqlite3_exec(
                db, SavedDataObjectsQuery,
                [](void* out, int, char** values, char**) {
                    (*static_cast<SavedDataObjects*>(out))[values[0]].push_back(
                        std::string(values[1]) + "|" + values[2] + "|" + (values[3] ? values[3] : ""));
                    return 0;
                },
                &created, nullptr);
        }
        sqlite3_close(db);
        return created;
    }();
    return objects;
}

// "20261225T101500Z": sorts by time, and is a valid file name everywhere.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves the damaged file (and the journal that SQLite would otherwise roll back into the fresh
// one) out of the way; returns where it went. Throws when the file cannot be moved: starting
// fresh on top of it would destroy it.
fs::path SetAside(const fs::path& file) {
    fs::path aside = file;
    aside += ".corrupt-" + UtcStamp();
    for (int n = 2; fs::exists(aside); ++n) {
        aside = file;
        aside += fmt::format(".corrupt-{}-{}", UtcStamp(), n);
    }
    std::error_code error;
    fs::rename(file, aside, error);
    if (error) throw fs::filesystem_error("Cannot set the unusable saved data aside", file, aside, error);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path companion = file;
        companion += suffix;
        if (!fs::exists(companion, error)) continue;
        fs::path companionAside = aside;
        companionAside += suffix;
        fs::rename(companion, companionAside, error);
        if (error) fs::remove(companion, error);
    }
    return aside;
}

}  // namespace

engine::ServiceSlot<DataBaseExecuters>& DataBaseExecuters::Slot() {
    static engine::ServiceSlot<DataBaseExecuters> slot(
        []() { return std::shared_ptr<DataBaseExecuters>(new DataBaseExecuters()); });
    return slot;
}

engine::Task<> DataBaseExecuters::OpenObjectsListDB(std::string path) {
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const fs::path companion = path + suffix;
        std::error_code error;
        if (fs::remove(companion, error); error && fs::symlink_status(companion).type() != fs::file_type::not_found)
            throw fs::filesystem_error("Cannot remove what an earlier copy of the catalog left", companion, error);
    }
    // The frame keeps its own reference: Close() during the open must not free the executer
    // under the pending continuation.
    auto executer = std::make_shared<DataBaseCommandExecuter>(std::move(path), DataBaseAccess::ReadOnly);
    _objectsListCommandExecuter = executer;
    co_await executer->OpenConnection(engine::CancellationToken::None());
}

engine::Task<> DataBaseExecuters::CheckObjectsListSchema() {
    auto executer = _objectsListCommandExecuter;
    if (!executer) throw SqliteException(SQLITE_MISUSE, "The catalog is not open");
    executer->RestrictReadsTo(CatalogStatements::All());
    co_return;
}

engine::Task<> DataBaseExecuters::OpenAndCheckSavedData(std::shared_ptr<DataBaseCommandExecuter> executer) {
    co_await executer->OpenConnection(engine::CancellationToken::None());
    // SQLite reads a file only when a statement needs it, and a file cut short may still read
    // as a database until a query reaches a missing page; the quick check walks every page.
    std::optional<DbValue> check = co_await executer->ExecuteScalar(StringCommand("PRAGMA quick_check"));
    if (!check || !std::holds_alternative<std::string>(*check) || std::get<std::string>(*check) != "ok")
        throw SqliteException(SQLITE_CORRUPT,
                              "The saved data fail their integrity check: " +
                                  (check && std::holds_alternative<std::string>(*check) ? std::get<std::string>(*check)
                                                                                        : std::string("no answer")));
    // Checked before anything is created, so that a file set aside is left as it was found.
    DataReader reader = co_await executer->ExecuteReader(StringCommand(SavedDataObjectsQuery));
    SavedDataObjects found;
    while (reader.Read())
        found[reader.GetString(0)].push_back(reader.GetString(1) + "|" + reader.GetString(2) + "|" +
                                             (reader.IsDBNull(3) ? std::string() : reader.GetString(3)));
    reader.Dispose();
    for (const auto& [table, objects] : found)
        if (objects != SavedDataObjectsAsCreated().at(table)) {
            std::string problem = "its table " + table + " is not the app's";
            for (const std::string& object : objects) problem.append("; ").append(object);
            throw UnusableSavedData(problem);
        }
    co_await executer->ExecuteNonQuery(CreateFavoriteAddonsCommand());
    co_await executer->ExecuteNonQuery(CreateRatingCommand());
    co_await executer->ExecuteNonQuery(CreateSentAddonsCommand());
}

engine::Task<> DataBaseExecuters::OpenSavedDataDB(std::string path) {
    _savedDataSetAside.clear();
    std::string problem = ProblemOfFileType(path);
    if (problem.empty()) {
        auto executer = std::make_shared<DataBaseCommandExecuter>(path);
        _savedDataCommandExecuter = executer;
        try {
            co_await OpenAndCheckSavedData(executer);
        } catch (const SqliteException& e) {
            if (!IsUnusable(e)) throw;
            problem = e.what();
        } catch (const UnusableSavedData& e) {
            problem = e.what();
        }
        if (problem.empty()) co_return;
        executer->Dispose();
    }

    const fs::path aside = SetAside(path);
    _savedDataSetAside = aside.string();
    engine::Log::Warning(
        fmt::format("The saved data {} cannot be used ({}); starting with none, the file is kept as {}", path, problem,
                    aside.string()));
    auto fresh = std::make_shared<DataBaseCommandExecuter>(std::move(path));
    _savedDataCommandExecuter = fresh;
    co_await OpenAndCheckSavedData(fresh);
}

void DataBaseExecuters::Close() {
    if (auto executer = std::exchange(_objectsListCommandExecuter, nullptr)) executer->Dispose();
    if (auto executer = std::exchange(_savedDataCommandExecuter, nullptr)) executer->Dispose();
}

}  // namespace app
