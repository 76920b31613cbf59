/*
 * Builds a small catalog, publishes it, and then publishes altered versions of it on request. The
 * build folder is the working copy: PublishNext edits its SQLite database and adds pictures, and
 * Publish turns the folder into the next version of the site. _names follows the add-ons in the
 * database through each edit, because Publish passes those names on. After each publish the state
 * is read back from the site, which is where the published ids come from.
 */
#pragma once
// A published catalog site of a synthetic catalog, for the update tests and benchmarks: version 1
// as the builder writes it (also kept as the app's packaged assets), and further versions with
// add-ons changed, added and removed. Header only: its users link the catalog builder.

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Minisign.h"
#include "catalog-builder/Publish.h"
#include "catalog-builder/SyntheticCatalog.h"

namespace test {

class SyntheticSite {
public:
    // Builds `addons` add-ons into root/build, copies the build as the packaged assets
    // (root/packaged), makes a key pair (root/key.pub) and publishes version 1 into root/site.
    SyntheticSite(std::filesystem::path root, int addons, int compressionLevel = 3)
        : _root(std::move(root)), _key(app::MinisignSecretKey::Generate()) {
        namespace fs = std::filesystem;
        // Set before Publish at the end of the constructor, which passes these options on.
        _options.CompressionLevel = compressionLevel;
        auto report = catalog::BuildSyntheticCatalog(addons, _root / "build");
        if (!report.Succeeded) throw std::runtime_error("the synthetic catalog was not built");
        fs::create_directories(_root / "packaged");
        // Copied before any edit, so the packaged folder stays at version 1 while the build folder
        // moves on with PublishNext.
        fs::copy(_root / "build", _root / "packaged", fs::copy_options::recursive);
        WriteText(_root / "key.pub", _key.PublicKey().ToText());
        // Ids run from 1 in the order of the names, and PublishNext uses them to find rows in the
        // database.
        for (int id = 1; id <= addons; ++id) _names.push_back({id, "synthetic-" + std::to_string(id)});
        Publish();
    }

    const std::filesystem::path& Root() const { return _root; }
    std::filesystem::path Site() const { return _root / "site"; }
    std::filesystem::path Packaged() const { return _root / "packaged"; }
    std::filesystem::path KeyFile() const { return _root / "key.pub"; }
    const app::MinisignSecretKey& SecretKey() const { return _key; }
    int64_t Version() const { return _version; }
    // The ids a version gave the add-ons this helper added last (the publication keeps them).
    const std::vector<int64_t>& AddedIds() const { return _addedIds; }

    // The next version: the names of `changed` add-ons get " (changed)", `added` add-ons come
    // with a preview of their own (so that a client has to fetch it), the last `removed` go.
    void PublishNext(int changed, int added, int removed = 0) {
        // All edits go through this one connection, since last_insert_rowid() below is kept per
        // connection.
        sqlite3* db = Open();
        auto run = [db](const std::string& sql) {
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(std::string("synthetic site: ") + sqlite3_errmsg(db) + " in " + sql);
        };
        // One transaction around all the edits spares SQLite a commit for each statement.
        run("BEGIN");
        // Spreads the changes over the catalog: 100 add-ons with 10 changed give a step of 10, so
        // positions 0, 10 and so on up to 90. The inner max avoids a division by zero when nothing
        // changes, and the outer one keeps the step at 1 when more changes are asked for than
        // there are add-ons.
        const int step = std::max<int>(1, static_cast<int>(_names.size()) / std::max(1, changed));
        for (int i = 0; i < changed && i * step < static_cast<int>(_names.size()); ++i) {
            const std::string id = std::to_string(_names[static_cast<size_t>(i * step)].first);
            // Only the text in the database changes; _names keeps the plain name. An add-on picked
            // again in a later version gets the suffix a second time.
            run("UPDATE localization SET en_locale = en_locale || ' (changed)' WHERE id = (SELECT "
                "addon_name_localization_id FROM addons WHERE id = " +
                id + ")");
        }
        // Takes add-ons from the end of _names, and the rows that refer to an add-on go before the
        // add-on itself. Add-on 1 is the last to go, which matters because added add-ons copy
        // their rows from it.
        for (int i = 0; i < removed && !_names.empty(); ++i) {
            const std::string id = std::to_string(_names.back().first);
            for (const char* table : {"addon_images", "addon_files", "addons_categories"})
                run(std::string("DELETE FROM ") + table + " WHERE addon_id = " + id);
            run("DELETE FROM addons WHERE id = " + id);
            _names.pop_back();
        }
        _addedIds.clear();
        for (int i = 0; i < added; ++i) {
            // The counter runs on across versions, so a name is not used twice: adding 2 and then
            // 1 gives the numbers 1, 2 and 3.
            const std::string name = "synthetic-added-" + std::to_string(++_addedCount);
            const std::string icon = "v2/addons/" + name + "/icon.png";
            // The name within the text makes the bytes of each picture differ from those of the
            // others.
            WriteText(_root / "build" / icon, "picture of " + name + std::string(3000, '#'));
            run("INSERT INTO localization(en_locale) VALUES('" + name + "')");
            run("INSERT INTO localization(en_locale) VALUES('the description of " + name + "')");
            // The two inserts just before gave the name and the description neighbouring rows, so
            // if the description is row 502, the name is 501. Another insert between them would
            // break this.
            run("INSERT INTO addons(addon_name_localization_id, preview_image_key, descrtiption_localization_id, "
                "versions) VALUES(last_insert_rowid() - 1, '" +
                icon + "', last_insert_rowid(), '1.21')");
            // The insert into addons came last, so last_insert_rowid() is now the new add-on. The
            // statements after this one use max(id), because adding image rows can move that
            // value.
            run("INSERT INTO addon_images(image_key, addon_id) SELECT image_key, last_insert_rowid() FROM "
                "addon_images WHERE addon_id = 1");
            // Borrows the file key of add-on 1, so no new add-on file has to be made.
            run("INSERT INTO addon_files(addon_id, addon_key) SELECT max(id), (SELECT addon_key FROM addon_files "
                "WHERE addon_id = 1) FROM addons");
            run("INSERT INTO addons_categories(addon_id, category_id) SELECT (SELECT max(id) FROM addons), "
                "category_id FROM addons_categories WHERE addon_id = 1");
            // The same connection sees the rows before they are committed, so max(id) is the
            // add-on just inserted.
            _names.push_back({MaxId(db), name});
        }
        // Committed and closed before Publish, which opens a connection of its own and has to find
        // the edits.
        run("COMMIT");
        sqlite3_close(db);
        Publish();
        // Runs after Publish, because the ids come from the new state and not from the build
        // database. With a count of 5 after adding 2, the names looked up end in 4 and 5.
        for (int i = 0; i < added; ++i)
            _addedIds.push_back(_state.Addons.at("synthetic-added-" + std::to_string(_addedCount - added + 1 + i)).Id);
    }

private:
    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) throw std::runtime_error("cannot write " + file.string());
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    // Without the create flag a missing database is an error and not a new empty one. The caller
    // closes the connection.
    sqlite3* Open() const {
        sqlite3* db = nullptr;
        const std::string file = (_root / "build/v2/objectsList.db").string();
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open the synthetic catalog");
        return db;
    }
    static int MaxId(sqlite3* db) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT max(id) FROM addons", -1, &select, nullptr);
        // On an empty table max(id) is NULL, which SQLite reads as the integer 0.
        int id = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : 0;
        sqlite3_finalize(select);
        return id;
    }
    // Publishes the build folder as it stands and replaces _version and _state with the outcome.
    // The category names are made up from the ids in the database, while the add-on names come
    // from _names.
    void Publish() {
        catalog::BuiltCatalog built;
        built.Folder = _root / "build/v2";
        for (const auto& [id, name] : _names) built.Names.AddonNames.push_back(name);
        sqlite3* db = Open();
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT id FROM categories", -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const int id = sqlite3_column_int(select, 0);
            built.Names.CategoryNames[id] = "category-" + std::to_string(id);
        }
        sqlite3_finalize(select);
        // Closed before PublishBuilt is given the folder that holds this database.
        sqlite3_close(db);
        auto report = catalog::PublishBuilt(built, Site(), _key, _options);
        if (!report.Succeeded)
            throw std::runtime_error(
                "the synthetic site was not published: " +
                (report.Problems.All().empty() ? std::string() : report.Problems.All()[0].Message));
        _version = report.Version;
        // Maps each add-on name to its published id, which PublishNext looks up for the add-ons it
        // added.
        _state = catalog::PublishState::FromJson(ReadText(Site() / "publisher/state.json"));
    }
    // Returns an empty string when the file cannot be opened, so the caller gets no exception from
    // here.
    static std::string ReadText(const std::filesystem::path& file) {
        std::string text;
        FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) return text;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
        std::fclose(in);
        return text;
    }

    std::filesystem::path _root;
    app::MinisignSecretKey _key;
    catalog::PublishOptions _options;
    std::vector<std::pair<int, std::string>> _names;  // id in the build -> name, in id order
    catalog::PublishState _state;
    std::vector<int64_t> _addedIds;
    int _addedCount = 0;
    int64_t _version = 0;
};

}  // namespace test
