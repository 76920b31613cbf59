#include "store/DataBaseExecuters.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "store/SqliteException.h"
#include "store/commands/CreateFavoriteAddonsCommand.h"
#include "store/commands/CreateRatingCommand.h"
#include "store/commands/StringCommand.h"
#include "store/queries/CatalogStatements.h"

namespace app {
namespace {

namespace fs = std::filesystem;

bool IsDamage(const SqliteException& e) { return e.ResultCode() == SQLITE_NOTADB || e.ResultCode() == SQLITE_CORRUPT; }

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
    if (error) throw fs::filesystem_error("Cannot set the damaged saved data aside", file, aside, error);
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

DataBaseExecuters& DataBaseExecuters::Instance() {
    static DataBaseExecuters instance;
    return instance;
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

engine::Task<> DataBaseExecuters::OpenAndCreateSavedDataTables(std::shared_ptr<DataBaseCommandExecuter> executer) {
    co_await executer->OpenConnection(engine::CancellationToken::None());
    // SQLite reads a file only when a statement needs it, and a file cut short may still read
    // as a database until a query reaches a missing page; the quick check walks every page.
    std::optional<DbValue> check = co_await executer->ExecuteScalar(StringCommand("PRAGMA quick_check"));
    if (!check || !std::holds_alternative<std::string>(*check) || std::get<std::string>(*check) != "ok")
        throw SqliteException(SQLITE_CORRUPT,
                              "The saved data fail their integrity check: " +
                                  (check && std::holds_alternative<std::string>(*check) ? std::get<std::string>(*check)
                                                                                        : std::string("no answer")));
    co_await executer->ExecuteNonQuery(CreateFavoriteAddonsCommand());
    co_await executer->ExecuteNonQuery(CreateRatingCommand());
}

engine::Task<> DataBaseExecuters::OpenSavedDataDB(std::string path) {
    auto executer = std::make_shared<DataBaseCommandExecuter>(path);
    _savedDataCommandExecuter = executer;
    std::string damage;
    try {
        co_await OpenAndCreateSavedDataTables(executer);
    } catch (const SqliteException& e) {
        if (!IsDamage(e)) throw;
        damage = e.what();
    }
    if (damage.empty()) co_return;

    executer->Dispose();
    const fs::path aside = SetAside(path);
    engine::Log::Warning(fmt::format("The saved data {} are damaged ({}); starting with none, the file is kept as {}",
                                     path, damage, aside.string()));
    auto fresh = std::make_shared<DataBaseCommandExecuter>(std::move(path));
    _savedDataCommandExecuter = fresh;
    co_await OpenAndCreateSavedDataTables(fresh);
}

void DataBaseExecuters::Close() {
    if (auto executer = std::exchange(_objectsListCommandExecuter, nullptr)) executer->Dispose();
    if (auto executer = std::exchange(_savedDataCommandExecuter, nullptr)) executer->Dispose();
}

}  // namespace app
