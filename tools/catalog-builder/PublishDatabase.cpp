/*
 * Carries the ids of add-ons, categories and texts from one published catalog to the next, so that
 * unchanged rows stay as they are. WriteStableCatalog copies the previous database, attaches the
 * fresh build as f, lets AssignIds map fresh ids to stable ones, renders the fresh rows under
 * stable ids and then changes just the rows that differ. Without a previous database it copies the
 * build and adopts its ids. PublishState remembers the ids by name and is changed in place; the
 * caller must store it together with the catalog.
 */
#include "PublishDatabase.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

namespace catalog {
namespace fs = std::filesystem;
namespace {

// sqlite3_close refuses while a statement is open, so statements have to go first. Locals are
// destroyed in reverse order, which does this for a statement declared after its PublishDb.
struct PublishDbClose {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct PublishStatementFinalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using PublishDb = std::unique_ptr<sqlite3, PublishDbClose>;
using PublishStatement = std::unique_ptr<sqlite3_stmt, PublishStatementFinalize>;

[[noreturn]] void PublishFail(sqlite3* db, const std::string& what) {
    // `what` is often a whole SQL command, so it is cut to 300 characters.
    throw std::runtime_error("the published catalog could not be written: " + what.substr(0, 300) + ": " +
                             (db ? sqlite3_errmsg(db) : "out of memory"));
}

PublishDb PublishOpen(const fs::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    // SQLite can hand out a connection even when opening fails. It gets its owner before the test,
    // so that it is closed when PublishFail throws, after the message has been read from it.
    PublishDb db(raw);
    if (rc != SQLITE_OK) PublishFail(raw, file.string());
    return db;
}

void PublishExecute(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) PublishFail(db, sql);
}

PublishStatement PublishPrepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) PublishFail(db, sql);
    return PublishStatement(raw);
}

// Every row of a query, each as its columns' texts (NULL as nullopt).
using PublishRow = std::vector<std::optional<std::string>>;
std::vector<PublishRow> PublishRows(sqlite3* db, const std::string& sql) {
    PublishStatement statement = PublishPrepare(db, sql);
    std::vector<PublishRow> rows;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        PublishRow row;
        for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
            // The pointer is valid only until the next step, so the text is copied into the row.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), i));
            row.push_back(text ? std::optional<std::string>(text) : std::nullopt);
        }
        rows.push_back(std::move(row));
    }
    // The loop also ends on an error; without this test a query that broke off would pass for a
    // short result.
    if (rc != SQLITE_DONE) PublishFail(db, sql);
    return rows;
}

// NULL becomes 0; text that does not start with a number makes stoll throw.
int64_t ToId(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

// The columns whose ids are mapped, by table: column -> the temporary map table.
const std::map<std::string, std::map<std::string, std::string>>& MappedColumns() {
    // WriteStableCatalog walks this map, so a table that is not listed here is not brought up to
    // date. A column of a listed table that is missing here is copied without mapping, which is
    // wrong for any column that holds one of these ids.
    static const std::map<std::string, std::map<std::string, std::string>> columns{
        {"localization", {{"id", "map_text"}}},
        {"addons",
         {{"id", "map_addon"},
          {"addon_name_localization_id", "map_text"},
          {"descrtiption_localization_id", "map_text"}}},
        {"categories",
         {{"id", "map_category"},
          {"category_name_localization_id", "map_text"},
          {"parent_category_id", "map_category"}}},
        {"addons_categories", {{"addon_id", "map_addon"}, {"category_id", "map_category"}}},
        {"addon_images", {{"addon_id", "map_addon"}}},
        {"addon_files", {{"addon_id", "map_addon"}}},
        {"seeds", {{"addon_id", "map_addon"}}},
        {"skin_images", {{"addon_id", "map_addon"}}},
    };
    return columns;
}

std::vector<std::string> ColumnsOf(sqlite3* db, const std::string& schema, const std::string& table) {
    std::vector<std::string> columns;
    // The second field of table_info is the column's name. A table that does not exist gives no
    // rows, hence an empty list, which WriteStableCatalog takes as a reason to skip it.
    for (const PublishRow& row : PublishRows(db, "PRAGMA " + schema + ".table_info(" + table + ")"))
        if (row.size() > 1 && row[1]) columns.push_back(*row[1]);
    return columns;
}

std::string Joined(const std::vector<std::string>& parts, const std::string& prefix = "") {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ",") + prefix + part;
    return text;
}

// The schema of a database: its tables and indexes as created.
std::vector<PublishRow> SchemaOf(sqlite3* db, const std::string& schema) {
    // Ordered by name, so that two databases compare equal whatever order their tables were
    // created in. Indexes SQLite makes by itself have no sql and are left out.
    return PublishRows(db, "SELECT type, name, sql FROM " + schema +
                               ".sqlite_master WHERE sql IS NOT NULL AND name <> 'sqlite_sequence' ORDER BY name");
}

// Gives every name of `names` its ids in `state`, new ones after every id given so far.
void AssignIds(sqlite3* db, const BuiltNames& names, PublishState& state) {
    // The order matters: the i-th row by id belongs to names.AddonNames[i]. The count is the one
    // check that the two lists fit together.
    auto addons = PublishRows(db,
                              "SELECT id, addon_name_localization_id, descrtiption_localization_id FROM f.addons "
                              "ORDER BY id");
    if (addons.size() != names.AddonNames.size())
        throw std::runtime_error("the build's add-ons and their names do not match");
    PublishStatement mapAddon = PublishPrepare(db, "INSERT INTO temp.map_addon(fresh, stable) VALUES(?, ?)");
    // Two owners may share one fresh text. The first stable id given to it is kept, and the
    // columns of both owners are later translated through that same entry.
    PublishStatement mapText = PublishPrepare(db, "INSERT OR IGNORE INTO temp.map_text(fresh, stable) VALUES(?, ?)");
    PublishStatement mapCategory = PublishPrepare(db, "INSERT INTO temp.map_category(fresh, stable) VALUES(?, ?)");
    auto map = [db](sqlite3_stmt* statement, int64_t fresh, int64_t stable) {
        sqlite3_bind_int64(statement, 1, fresh);
        sqlite3_bind_int64(statement, 2, stable);
        if (sqlite3_step(statement) != SQLITE_DONE) PublishFail(db, "mapping ids");
        sqlite3_reset(statement);
    };
    for (size_t i = 0; i < addons.size(); ++i) {
        auto [it, added] = state.Addons.try_emplace(names.AddonNames[i]);
        // A known name keeps its ids; a new one draws from the counters, left to right. With
        // NextAddonId 10 and NextTextId 50 it gets add-on id 10 and text ids 50 and 51, and the
        // counters move to 11 and 52. Names absent from this build are not erased, so an add-on
        // that returns gets its old id back.
        if (added) it->second = {state.NextAddonId++, state.NextTextId++, state.NextTextId++};
        map(mapAddon.get(), ToId(addons[i][0]), it->second.Id);
        if (addons[i][1]) map(mapText.get(), ToId(addons[i][1]), it->second.NameText);
        if (addons[i][2]) map(mapText.get(), ToId(addons[i][2]), it->second.DescriptionText);
    }
    for (const PublishRow& category : PublishRows(db, "SELECT id, category_name_localization_id FROM f.categories")) {
        auto name = names.CategoryNames.find(static_cast<int>(ToId(category[0])));
        if (name == names.CategoryNames.end()) throw std::runtime_error("a category of the build has no name");
        auto [it, added] = state.Categories.try_emplace(name->second);
        if (added) it->second = {state.NextCategoryId++, state.NextTextId++};
        map(mapCategory.get(), ToId(category[0]), it->second.Id);
        map(mapText.get(), ToId(category[1]), it->second.NameText);
    }
}

// The fresh rows of `table` under their stable ids, as the temporary table want_<table>.
void MakeWantedRows(sqlite3* db, const std::string& table, const std::vector<std::string>& columns) {
    const auto& mapped = MappedColumns().at(table);
    std::string select;
    std::string where;
    for (const std::string& column : columns) {
        // An unmapped column is copied as x.column; a mapped one becomes a lookup, as category_id
        // does in temp.map_category. A lookup without a match gives NULL. For parent_category_id
        // the row stays with that NULL, whereas a row lacking its own id or its owner is dropped
        // by the condition below.
        auto map = mapped.find(column);
        std::string value = map == mapped.end()
                                ? "x." + column
                                : "(SELECT stable FROM temp." + map->second + " WHERE fresh = x." + column + ")";
        select += (select.empty() ? "" : ",") + value + " AS " + column;
        // A row whose own id or owner has no stable id belongs to nothing the build names.
        if (map != mapped.end() && (column == "id" || column == "addon_id" || column == "category_id"))
            where += std::string(where.empty() ? " WHERE " : " AND ") + value + " IS NOT NULL";
    }
    PublishExecute(db, "CREATE TEMP TABLE want_" + table + " AS SELECT " + select + " FROM f." + table + " AS x" +
                           where + (table == "addon_images" ? " ORDER BY x.addon_id, x.id" : ""));
}

// Makes main.<table> hold exactly the wanted rows, touching only the rows that differ.
void SyncTable(sqlite3* db, const std::string& table, const std::vector<std::string>& columns) {
    const std::string list = Joined(columns);
    const std::string wanted = "temp.want_" + table;
    // Deletes rows that differ, then inserts the wanted ones main lacks. If main holds (5, "a")
    // and (5, "b") is wanted, row 5 goes and comes back with "b"; inserting first would collide on
    // the id. Equal rows appear in neither step, and EXCEPT treats two NULLs as equal.
    if (columns.front() == "id") {
        PublishExecute(db, "DELETE FROM main." + table + " WHERE id IN (SELECT id FROM (SELECT " + list +
                               " FROM main." + table + " EXCEPT SELECT " + list + " FROM " + wanted + "))");
    } else {
        // Without an id column a row is recognised by all its columns together, and removed
        // through its rowid.
        PublishExecute(db, "DELETE FROM main." + table + " WHERE rowid IN (SELECT rowid FROM main." + table +
                               " WHERE (" + list + ") NOT IN (SELECT " + list + " FROM " + wanted + "))");
    }
    PublishExecute(db, "INSERT INTO main." + table + "(" + list + ") SELECT " + list + " FROM (SELECT " + list +
                           " FROM " + wanted + " EXCEPT SELECT " + list + " FROM main." + table + ") ORDER BY " +
                           columns.front());
}

// Screenshots are listed in the order of their row ids, so an add-on whose list changed gets
// its rows anew (after all others) and every other add-on's rows stay as they are.
void SyncImages(sqlite3* db) {
    std::map<int64_t, std::vector<std::string>> have;
    std::map<int64_t, std::vector<std::string>> want;
    for (const PublishRow& row :
         PublishRows(db, "SELECT addon_id, image_key FROM main.addon_images ORDER BY addon_id, id"))
        have[ToId(row[0])].push_back(row[1].value_or(""));
    for (const PublishRow& row : PublishRows(db, "SELECT addon_id, image_key FROM temp.want_addon_images"))
        want[ToId(row[0])].push_back(row[1].value_or(""));
    PublishStatement remove = PublishPrepare(db, "DELETE FROM main.addon_images WHERE addon_id = ?");
    PublishStatement insert = PublishPrepare(db, "INSERT INTO main.addon_images(image_key, addon_id) VALUES(?, ?)");
    // True if the add-on has screenshots on one side only, or if the lists differ. Order counts,
    // so a, b against b, a is a change. When the first test is false and `had` was found, `wants`
    // was found too, so it can be dereferenced.
    auto changed = [&](int64_t addon) {
        auto had = have.find(addon);
        auto wants = want.find(addon);
        return (had == have.end()) != (wants == want.end()) || (had != have.end() && had->second != wants->second);
    };
    std::vector<int64_t> addons;
    for (const auto& [addon, keys] : have) addons.push_back(addon);
    for (const auto& [addon, keys] : want)
        if (!have.contains(addon)) addons.push_back(addon);
    for (int64_t addon : addons) {
        if (!changed(addon)) continue;
        sqlite3_bind_int64(remove.get(), 1, addon);
        if (sqlite3_step(remove.get()) != SQLITE_DONE) PublishFail(db, "removing screenshots");
        sqlite3_reset(remove.get());
        auto wants = want.find(addon);
        // An add-on without wanted screenshots just loses its rows.
        if (wants == want.end()) continue;
        for (const std::string& key : wants->second) {
            sqlite3_bind_text(insert.get(), 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert.get(), 2, addon);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) PublishFail(db, "adding screenshots");
            sqlite3_reset(insert.get());
        }
    }
}

// Takes the build's ids as the stable ones for a first publication. Names pair with add-ons by id
// order, as in AssignIds, and any state passed in is discarded.
void StateFromFreshBuild(const fs::path& fresh, const BuiltNames& names, PublishState& state) {
    PublishDb db = PublishOpen(fresh, SQLITE_OPEN_READONLY);
    auto addons = PublishRows(db.get(),
                              "SELECT id, addon_name_localization_id, descrtiption_localization_id FROM addons "
                              "ORDER BY id");
    if (addons.size() != names.AddonNames.size())
        throw std::runtime_error("the build's add-ons and their names do not match");
    state = {};
    int64_t lastText = 0;
    // max over an empty table still returns one row, holding NULL, so lastText is 0 and the first
    // text id given later is 1. The whole table counts, including texts that no add-on or category
    // refers to.
    for (const PublishRow& row : PublishRows(db.get(), "SELECT max(id) FROM localization")) lastText = ToId(row[0]);
    for (size_t i = 0; i < addons.size(); ++i) {
        PublishState::Addon addon{ToId(addons[i][0]), ToId(addons[i][1]), ToId(addons[i][2])};
        state.Addons[names.AddonNames[i]] = addon;
        // Keeps the counter above the highest id in use: an add-on with id 7 raises it to at least
        // 8.
        state.NextAddonId = std::max(state.NextAddonId, addon.Id + 1);
    }
    for (const PublishRow& row : PublishRows(db.get(), "SELECT id, category_name_localization_id FROM categories")) {
        auto name = names.CategoryNames.find(static_cast<int>(ToId(row[0])));
        if (name == names.CategoryNames.end()) throw std::runtime_error("a category of the build has no name");
        state.Categories[name->second] = {ToId(row[0]), ToId(row[1])};
        state.NextCategoryId = std::max(state.NextCategoryId, ToId(row[0]) + 1);
    }
    state.NextTextId = lastText + 1;
}

}  // namespace

PublishState PublishState::FromJson(const std::string& text) {
    // Parsing without exceptions marks bad text as discarded. Missing keys and wrong types throw
    // later, from at and get, and are turned into the "damaged" error below.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) throw std::runtime_error("the publication state is not JSON");
    PublishState state;
    try {
        for (const auto& [name, addon] : json.at("addons").items())
            state.Addons[name] = {addon.at("id").get<int64_t>(), addon.at("nameText").get<int64_t>(),
                                  addon.at("descriptionText").get<int64_t>()};
        for (const auto& [name, category] : json.at("categories").items())
            state.Categories[name] = {category.at("id").get<int64_t>(), category.at("nameText").get<int64_t>()};
        state.NextAddonId = json.at("nextAddonId").get<int64_t>();
        state.NextCategoryId = json.at("nextCategoryId").get<int64_t>();
        state.NextTextId = json.at("nextTextId").get<int64_t>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("the publication state is damaged: ") + e.what());
    }
    return state;
}

// Writes the keys FromJson requires, the counters included; the two have to change together.
std::string PublishState::ToJson() const {
    nlohmann::json addons = nlohmann::json::object();
    for (const auto& [name, addon] : Addons)
        addons[name] = {{"id", addon.Id}, {"nameText", addon.NameText}, {"descriptionText", addon.DescriptionText}};
    nlohmann::json categories = nlohmann::json::object();
    for (const auto& [name, category] : Categories)
        categories[name] = {{"id", category.Id}, {"nameText", category.NameText}};
    return nlohmann::json{{"addons", addons},
                          {"categories", categories},
                          {"nextAddonId", NextAddonId},
                          {"nextCategoryId", NextCategoryId},
                          {"nextTextId", NextTextId}}
               .dump(1) +
           "\n";
}

void WriteStableCatalog(const fs::path& fresh, const BuiltNames& names, const fs::path* previous, PublishState& state,
                        const fs::path& target) {
    // copy_file refuses to replace an existing file, so the target has to be gone first.
    fs::remove(target);
    if (!previous) {
        fs::copy_file(fresh, target);
        StateFromFreshBuild(fresh, names, state);
        return;
    }
    fs::copy_file(*previous, target);
    PublishDb db = PublishOpen(target, SQLITE_OPEN_READWRITE);
    // There is no rollback journal, so a failure midway can leave the target unusable.
    // PublishBuilt keeps it in its work folder and deletes that on failure.
    PublishExecute(db.get(), "PRAGMA journal_mode=OFF");
    PublishExecute(db.get(), "PRAGMA synchronous=OFF");
    PublishStatement attach = PublishPrepare(db.get(), "ATTACH DATABASE ? AS f");
    const std::string freshName = fresh.string();
    sqlite3_bind_text(attach.get(), 1, freshName.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(attach.get()) != SQLITE_DONE) PublishFail(db.get(), "attaching the build");
    // Finalizes the statement, so that the connection can be closed below if the schema differs.
    attach.reset();

    // A builder whose schema changed since the last publication starts the file anew: the
    // previous rows cannot be kept in tables of another shape.
    if (SchemaOf(db.get(), "main") != SchemaOf(db.get(), "f")) {
        // The state is kept although the rows are not: known names get their former ids again in
        // the new tables.
        db.reset();
        fs::remove(target);
        db = PublishOpen(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        PublishExecute(db.get(), "PRAGMA journal_mode=OFF");
        PublishExecute(db.get(), "PRAGMA synchronous=OFF");
        PublishStatement again = PublishPrepare(db.get(), "ATTACH DATABASE ? AS f");
        sqlite3_bind_text(again.get(), 1, freshName.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(again.get()) != SQLITE_DONE) PublishFail(db.get(), "attaching the build");
        again.reset();
        auto schema = SchemaOf(db.get(), "f");
        // Tables first, since an index can be created only once its table exists.
        for (const char* type : {"table", "index"})
            for (const PublishRow& row : schema)
                if (row[0] == type) PublishExecute(db.get(), *row[2]);
    }

    // Temporary tables belong to the connection and do not become part of the published file.
    PublishExecute(db.get(), "CREATE TEMP TABLE map_addon(fresh INTEGER PRIMARY KEY, stable INTEGER NOT NULL)");
    PublishExecute(db.get(), "CREATE TEMP TABLE map_category(fresh INTEGER PRIMARY KEY, stable INTEGER NOT NULL)");
    PublishExecute(db.get(), "CREATE TEMP TABLE map_text(fresh INTEGER PRIMARY KEY, stable INTEGER NOT NULL)");
    PublishExecute(db.get(), "BEGIN");
    // Has to come before the loop, because MakeWantedRows reads the maps for each table. With the
    // maps complete, the order of the tables does not matter.
    AssignIds(db.get(), names, state);
    for (const auto& [table, mapped] : MappedColumns()) {
        std::vector<std::string> columns = ColumnsOf(db.get(), "f", table);
        if (columns.empty()) continue;
        MakeWantedRows(db.get(), table, columns);
        if (table == "addon_images")
            SyncImages(db.get());
        else
            SyncTable(db.get(), table, columns);
    }
    PublishExecute(db.get(), "COMMIT");
    // SQLite does not detach a database inside a transaction, so this follows the commit.
    PublishExecute(db.get(), "DETACH DATABASE f");
}

}  // namespace catalog
