#include "SearchIndex.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "store/SearchIndexSchema.h"
#include "store/SearchStemming.h"
#include "store/SearchTextFolding.h"

namespace catalog {
namespace fs = std::filesystem;
using app::SearchIndexSchema;

namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error("the search index could not be written: " + what + ": " +
                             (db ? sqlite3_errmsg(db) : "out of memory"));
}

Database Open(const fs::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) Fail(raw, file.string());
    return db;
}

void Execute(sqlite3* db, const std::string& sql) {
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db, sql);
}

Statement Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) Fail(db, sql);
    return Statement(raw);
}

// Every add-on's name and description in one language, in id order.
std::string SelectTextsCommand(std::string_view locale) {
    const std::string column = std::string(locale) + "_locale";
    return "SELECT addons.id, name." + column + ", description." + column +
           " FROM addons JOIN localization AS name ON name.id = addons.addon_name_localization_id"
           " JOIN localization AS description ON description.id = addons.descrtiption_localization_id"
           " ORDER BY addons.id";
}

// The names of each add-on's categories in one language, one row per add-on, in id order.
std::string SelectCategoryNamesCommand(std::string_view locale) {
    const std::string column = std::string(locale) + "_locale";
    return "SELECT addon_id, group_concat(text, ' ') FROM (SELECT addons_categories.addon_id AS addon_id, name." +
           column +
           " AS text FROM addons_categories JOIN categories ON categories.id = addons_categories.category_id"
           " JOIN localization AS name ON name.id = categories.category_name_localization_id"
           " WHERE text IS NOT NULL ORDER BY addons_categories.addon_id, categories.id) GROUP BY addon_id"
           " ORDER BY addon_id";
}

// One language's tables, written into a database file of their own, and the words of its texts
// that the typo table files.
struct LanguageJob {
    std::string_view Locale;
    fs::path File;
    std::set<std::string> Words;
};

std::size_t CodePoints(std::string_view word) {
    std::size_t count = 0;
    for (char c : word) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The words of `folded` that a slip can lead to: long enough, and no numbers (a wrong digit is
// another number, not a slip).
void CollectTypoWords(std::string_view folded, std::set<std::string>& words) {
    std::size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && folded[i] == ' ') ++i;
        const std::size_t start = i;
        bool digits = false;
        for (; i < folded.size() && folded[i] != ' '; ++i) digits = digits || (folded[i] >= '0' && folded[i] <= '9');
        const std::string_view word = folded.substr(start, i - start);
        if (!digits && CodePoints(word) + 1 >= SearchIndexSchema::TypoMinimumLength) words.emplace(word);
    }
}

// Inserts one folded text into a table: its words and their stems.
void InsertText(sqlite3* part, sqlite3_stmt* insert, sqlite3_int64 id, std::string_view text,
                app::SearchStemmer& stemmer, std::string& folded, std::string& indexed) {
    app::FoldSearchText(text, folded);
    app::AppendSearchStems(folded, stemmer, indexed);
    sqlite3_bind_int64(insert, 1, id);
    sqlite3_bind_text(insert, 2, indexed.data(), static_cast<int>(indexed.size()), SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) Fail(part, "inserting add-on texts");
    sqlite3_reset(insert);
}

// Writes the name, description and category tables of `job.Locale` into `job.File`: the
// catalog's texts of that language, folded and stemmed, one pass over the catalog for the first
// two.
void WriteLanguage(const fs::path& catalogDatabase, LanguageJob& job) {
    fs::remove(job.File);  // left behind by a run that did not finish
    Database catalog = Open(catalogDatabase, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    Database part = Open(job.File, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    // The part is a scratch file, deleted if anything fails: nothing to journal or sync.
    Execute(part.get(), "PRAGMA journal_mode=OFF");
    Execute(part.get(), "PRAGMA synchronous=OFF");
    const std::string tables[3] = {SearchIndexSchema::NameTable(job.Locale),
                                   SearchIndexSchema::DescriptionTable(job.Locale),
                                   SearchIndexSchema::CategoryTable(job.Locale)};
    Statement inserts[3];
    for (int t = 0; t < 3; ++t) {
        Execute(part.get(), SearchIndexSchema::CreateTableCommand(tables[t], t != 1));
        // The whole table is kept in memory until the commit and written as one segment then:
        // nothing to merge, neither while the rows come in nor at the end.
        Execute(part.get(), "INSERT INTO " + tables[t] + "(" + tables[t] + ", rank) VALUES('hashsize', 268435456)");
        inserts[t] = Prepare(part.get(), "INSERT INTO " + tables[t] + "(rowid, text) VALUES(?, ?)");
    }
    Statement select = Prepare(catalog.get(), SelectTextsCommand(job.Locale));
    Execute(part.get(), "BEGIN");
    app::SearchStemmer stemmer(job.Locale);
    std::string folded;
    std::string indexed;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const sqlite3_int64 id = sqlite3_column_int64(select.get(), 0);
        for (int t = 0; t < 2; ++t) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), t + 1));
            if (!text) continue;  // no text in that language: no row in its table
            InsertText(part.get(), inserts[t].get(), id,
                       std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), t + 1))),
                       stemmer, folded, indexed);
            CollectTypoWords(folded, job.Words);
        }
    }
    if (rc != SQLITE_DONE) Fail(catalog.get(), "reading add-on texts");
    Statement categories = Prepare(catalog.get(), SelectCategoryNamesCommand(job.Locale));
    while ((rc = sqlite3_step(categories.get())) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(categories.get(), 1));
        if (!text) continue;
        InsertText(part.get(), inserts[2].get(), sqlite3_column_int64(categories.get(), 0),
                   std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(categories.get(), 1))), stemmer,
                   folded, indexed);
        CollectTypoWords(folded, job.Words);
    }
    if (rc != SQLITE_DONE) Fail(catalog.get(), "reading category names");
    Execute(part.get(), "COMMIT");
}

// Copies the tables of a finished part into `index`, whose tables exist already and are empty.
// FTS5 keeps a table in plain shadow tables, so the copy is a copy of their rows.
void CopyPart(sqlite3* index, const LanguageJob& job) {
    Statement attach = Prepare(index, "ATTACH DATABASE ? AS part");
    const std::string file = job.File.string();
    sqlite3_bind_text(attach.get(), 1, file.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(attach.get()) != SQLITE_DONE) Fail(index, "attaching " + file);
    attach.reset();
    Execute(index, "BEGIN");
    for (const std::string& table :
         {SearchIndexSchema::NameTable(job.Locale), SearchIndexSchema::DescriptionTable(job.Locale),
          SearchIndexSchema::CategoryTable(job.Locale)})
        for (const char* shadow : {"_data", "_idx"}) {
            const std::string name = table + shadow;
            Execute(index, "DELETE FROM main." + name);
            std::string copy = "INSERT INTO main." + name;
            copy += " SELECT * FROM part." + name;
            Execute(index, copy);
        }
    Execute(index, "COMMIT");
    Execute(index, "DETACH DATABASE part");
}

// Writes the typo table: every word under itself and under each of its one-letter deletions, in
// key order.
void WriteTypoTable(sqlite3* index, const std::vector<LanguageJob>& jobs) {
    std::set<std::string> words;
    for (const LanguageJob& job : jobs) words.insert(job.Words.begin(), job.Words.end());
    std::set<std::pair<std::string, std::string>> rows;
    for (const std::string& word : words) {
        rows.emplace(word, word);
        for (std::size_t i = 0; i < word.size();) {
            std::size_t next = i + 1;
            while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
            rows.emplace(word.substr(0, i) + word.substr(next), word);
            i = next;
        }
    }
    Execute(index, "BEGIN");
    Execute(index, SearchIndexSchema::CreateTypoTableCommand);
    Statement insert = Prepare(index, std::string("INSERT INTO ") + SearchIndexSchema::TypoTable + " VALUES(?, ?)");
    for (const auto& [key, word] : rows) {
        sqlite3_bind_text(insert.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert.get(), 2, word.data(), static_cast<int>(word.size()), SQLITE_STATIC);
        if (sqlite3_step(insert.get()) != SQLITE_DONE) Fail(index, "inserting the typo table");
        sqlite3_reset(insert.get());
    }
    Execute(index, "COMMIT");
}

}  // namespace

fs::path SearchIndexPathBeside(const fs::path& catalogDatabase) {
    return catalogDatabase.parent_path() / fs::path(SearchIndexSchema::FileKey).filename();
}

int WriteSearchIndex(const fs::path& catalogDatabase, const fs::path& indexFile) {
    fs::remove(indexFile);
    std::vector<LanguageJob> jobs;
    jobs.reserve(SearchIndexSchema::LocaleCodes.size());
    for (std::string_view code : SearchIndexSchema::LocaleCodes)
        jobs.push_back(
            {code, indexFile.parent_path() / (indexFile.filename().string() + "." + std::string(code) + ".part"), {}});
    auto removeParts = [&] {
        std::error_code ignored;
        for (const LanguageJob& job : jobs) fs::remove(job.File, ignored);
    };

    // The languages do not depend on each other: they are written on worker threads, each into a
    // file of its own, and this thread copies each finished one into the index while the others
    // are still being written.
    std::mutex mutex;
    std::condition_variable finishedOne;
    std::vector<std::size_t> finished;  // jobs written and not copied yet
    std::exception_ptr failure;         // the first job's failure; the others stop then
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size() && !stop; i = next++) {
            std::exception_ptr failed;
            try {
                WriteLanguage(catalogDatabase, jobs[i]);
            } catch (...) {
                failed = std::current_exception();
                stop = true;
            }
            std::lock_guard lock(mutex);
            if (!failed)
                finished.push_back(i);
            else if (!failure)
                failure = failed;
            finishedOne.notify_one();
        }
    };

    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(jobs.size()));
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
    try {
        Database index = Open(indexFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // Written fresh and put in place by the caller only once complete.
        Execute(index.get(), "PRAGMA journal_mode=OFF");
        Execute(index.get(), "PRAGMA synchronous=OFF");
        Execute(index.get(), "PRAGMA user_version=" + std::to_string(SearchIndexSchema::Version));
        Execute(index.get(), "BEGIN");
        for (std::string_view code : SearchIndexSchema::LocaleCodes) {
            Execute(index.get(), SearchIndexSchema::CreateTableCommand(SearchIndexSchema::NameTable(code), true));
            Execute(index.get(),
                    SearchIndexSchema::CreateTableCommand(SearchIndexSchema::DescriptionTable(code), false));
            Execute(index.get(), SearchIndexSchema::CreateTableCommand(SearchIndexSchema::CategoryTable(code), true));
        }
        Execute(index.get(), "COMMIT");
        for (std::size_t copied = 0; copied < jobs.size(); ++copied) {
            std::size_t job = 0;
            {
                std::unique_lock lock(mutex);
                finishedOne.wait(lock, [&] { return !finished.empty() || failure; });
                if (failure) std::rethrow_exception(failure);
                job = finished.back();
                finished.pop_back();
            }
            CopyPart(index.get(), jobs[job]);
            fs::remove(jobs[job].File);
        }
        workers.clear();
        WriteTypoTable(index.get(), jobs);
    } catch (...) {
        stop = true;
        workers.clear();
        removeParts();
        std::error_code ignored;
        fs::remove(indexFile, ignored);
        throw;
    }
    workers.clear();
    Database catalog = Open(catalogDatabase, SQLITE_OPEN_READONLY);
    Statement count = Prepare(catalog.get(), "SELECT count(*) FROM addons");
    return sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int(count.get(), 0) : 0;
}

}  // namespace catalog
