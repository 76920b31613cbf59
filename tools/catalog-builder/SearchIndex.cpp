#include "SearchIndex.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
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

// Every add-on's name or description in one language, in id order.
std::string SelectTextsCommand(std::string_view locale, bool descriptions) {
    const std::string column = std::string(locale) + "_locale";
    return "SELECT addons.id, text." + column + " FROM addons JOIN localization AS text ON text.id = addons." +
           (descriptions ? "descrtiption_localization_id" : "addon_name_localization_id") + " ORDER BY addons.id";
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

// A word of one language's texts: its token and the kinds of text it occurs in.
struct LanguageWord {
    std::string Token;
    unsigned Kinds = 0;
};

// Tables of one language, written into a database file of their own -- the descriptions, or the
// names and category names -- and the words of their texts.
struct LanguageJob {
    std::string_view Locale;
    std::size_t Language;
    bool Descriptions;
    fs::path File;
    std::unordered_map<std::string, LanguageWord> Words;
};

std::size_t CodePoints(std::string_view word) {
    std::size_t count = 0;
    for (char c : word) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// Folds `text` and writes its tokens into `indexed`, filing each digit-free word in `words`
// (stemmed once per distinct word).
void TokensOf(std::string_view text, unsigned kindBit, app::SearchStemmer& stemmer,
              std::unordered_map<std::string, LanguageWord>& words, std::string& folded, std::string& word,
              std::string& indexed) {
    app::FoldSearchText(text, folded);
    indexed.clear();
    std::size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && folded[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < folded.size() && folded[i] != ' ') ++i;
        if (i == start) break;
        const std::string_view foldedWord = std::string_view(folded).substr(start, i - start);
        if (!indexed.empty()) indexed += ' ';
        if (app::HasSearchDigit(foldedWord)) {
            indexed += foldedWord;
            continue;
        }
        word.assign(foldedWord);
        auto [entry, added] = words.try_emplace(word);
        if (added) entry->second.Token = app::SearchToken(foldedWord, stemmer);
        entry->second.Kinds |= kindBit;
        indexed += entry->second.Token;
    }
}

// Inserts one text into a table as its tokens.
void InsertText(sqlite3* part, sqlite3_stmt* insert, sqlite3_int64 id, std::string_view text, unsigned kindBit,
                app::SearchStemmer& stemmer, LanguageJob& job, std::string (&buffers)[3]) {
    TokensOf(text, kindBit, stemmer, job.Words, buffers[0], buffers[1], buffers[2]);
    sqlite3_bind_int64(insert, 1, id);
    sqlite3_bind_text(insert, 2, buffers[2].data(), static_cast<int>(buffers[2].size()), SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) Fail(part, "inserting add-on texts");
    sqlite3_reset(insert);
}

constexpr unsigned KindBit(SearchIndexSchema::TextKind kind) { return 1u << static_cast<unsigned>(kind); }

std::vector<SearchIndexSchema::TextKind> KindsOf(const LanguageJob& job) {
    using Kind = SearchIndexSchema::TextKind;
    if (job.Descriptions) return {Kind::Description};
    return {Kind::Name, Kind::Category};
}

// Writes the tables of `job` into `job.File`: the catalog's texts of that language as tokens.
void WriteLanguage(const fs::path& catalogDatabase, LanguageJob& job) {
    using Kind = SearchIndexSchema::TextKind;
    fs::remove(job.File);  // left behind by a run that did not finish
    Database catalog = Open(catalogDatabase, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    Database part = Open(job.File, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    // The part is a scratch file, deleted if anything fails: nothing to journal or sync.
    Execute(part.get(), "PRAGMA journal_mode=OFF");
    Execute(part.get(), "PRAGMA synchronous=OFF");
    Execute(part.get(), "BEGIN");
    app::SearchStemmer stemmer(job.Locale);
    std::string buffers[3];
    for (Kind kind : KindsOf(job)) {
        const std::string table = SearchIndexSchema::TableOf(kind, job.Locale);
        Execute(part.get(), SearchIndexSchema::CreateTableCommand(table));
        // The whole table is kept in memory until the commit and written as one segment then:
        // nothing to merge, neither while the rows come in nor at the end.
        Execute(part.get(), "INSERT INTO " + table + "(" + table + ", rank) VALUES('hashsize', 268435456)");
        Statement insert = Prepare(part.get(), "INSERT INTO " + table + "(rowid, text) VALUES(?, ?)");
        // One row per add-on that has the text in this language.
        Statement select =
            Prepare(catalog.get(), kind == Kind::Category ? SelectCategoryNamesCommand(job.Locale)
                                                          : SelectTextsCommand(job.Locale, kind == Kind::Description));
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 1));
            if (!text) continue;  // no text in that language: no row in its table
            InsertText(part.get(), insert.get(), sqlite3_column_int64(select.get(), 0),
                       std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 1))),
                       KindBit(kind), stemmer, job, buffers);
        }
        if (rc != SQLITE_DONE) Fail(catalog.get(), "reading the texts of " + table);
    }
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
    for (SearchIndexSchema::TextKind kind : KindsOf(job))
        for (const char* shadow : {"_data", "_idx"}) {
            const std::string name = SearchIndexSchema::TableOf(kind, job.Locale) + shadow;
            Execute(index, "DELETE FROM main." + name);
            std::string copy = "INSERT INTO main." + name;
            copy += " SELECT * FROM part." + name;
            Execute(index, copy);
        }
    Execute(index, "COMMIT");
    Execute(index, "DETACH DATABASE part");
}

// Writes the words table and the typo table, each in key order.
void WriteWordTables(sqlite3* index, const std::vector<LanguageJob>& jobs) {
    struct Row {
        std::string_view Word;
        int Language;
        std::string_view Token;
        unsigned Kinds;
    };
    std::vector<Row> rows;
    for (std::size_t l = 0; l < jobs.size(); ++l)
        for (const auto& [word, entry] : jobs[l].Words)
            rows.push_back({word, static_cast<int>(jobs[l].Language), entry.Token, entry.Kinds});
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.Word != b.Word ? a.Word < b.Word : a.Language < b.Language; });
    // A word of a language's names and of its descriptions: one row, of both kinds.
    std::size_t kept = 0;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (kept > 0 && rows[kept - 1].Word == rows[r].Word && rows[kept - 1].Language == rows[r].Language)
            rows[kept - 1].Kinds |= rows[r].Kinds;
        else
            rows[kept++] = rows[r];
    rows.resize(kept);
    Execute(index, "BEGIN");
    Execute(index, SearchIndexSchema::CreateWordsTableCommand);
    Statement insert =
        Prepare(index, std::string("INSERT INTO ") + SearchIndexSchema::WordsTable + " VALUES(?, ?, ?, ?)");
    for (const Row& row : rows) {
        sqlite3_bind_text(insert.get(), 1, row.Word.data(), static_cast<int>(row.Word.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert.get(), 2, row.Language);
        sqlite3_bind_text(insert.get(), 3, row.Token.data(), static_cast<int>(row.Token.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert.get(), 4, static_cast<int>(row.Kinds));
        if (sqlite3_step(insert.get()) != SQLITE_DONE) Fail(index, "inserting the words table");
        sqlite3_reset(insert.get());
    }

    // Each distinct word long enough for a slip under itself and under each of its deletions.
    std::vector<std::pair<std::string, std::string_view>> keys;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string_view word = rows[r].Word;
        if (r > 0 && rows[r - 1].Word == word) continue;
        if (CodePoints(word) + 1 < SearchIndexSchema::TypoMinimumLength) continue;
        keys.emplace_back(std::string(word), word);
        for (std::size_t i = 0; i < word.size();) {
            std::size_t next = i + 1;
            while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
            keys.emplace_back(std::string(word.substr(0, i)).append(word.substr(next)), word);
            i = next;
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    Execute(index, SearchIndexSchema::CreateTypoTableCommand);
    insert = Prepare(index, std::string("INSERT INTO ") + SearchIndexSchema::TypoTable + " VALUES(?, ?)");
    for (const auto& [key, word] : keys) {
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

int WriteSearchIndex(const fs::path& catalogDatabase, const fs::path& indexFile, unsigned threadCount) {
    fs::remove(indexFile);
    std::vector<LanguageJob> jobs;
    // The descriptions first: they are the longest texts, so the slowest job starts first.
    for (bool descriptions : {true, false})
        for (std::size_t l = 0; l < SearchIndexSchema::LocaleCodes.size(); ++l) {
            const std::string_view code = SearchIndexSchema::LocaleCodes[l];
            jobs.push_back({code,
                            l,
                            descriptions,
                            indexFile.parent_path() / (indexFile.filename().string() + "." + std::string(code) +
                                                       (descriptions ? ".descriptions" : ".names") + ".part"),
                            {}});
        }
    auto removeParts = [&] {
        std::error_code ignored;
        for (const LanguageJob& job : jobs) fs::remove(job.File, ignored);
    };

    // The languages do not depend on each other: they are written on worker threads, each into a
    // file of its own, and this thread copies the finished ones into the index while the others
    // are still being written.
    std::mutex mutex;
    std::condition_variable finishedOne;
    std::vector<char> finished(jobs.size(), 0);  // jobs written and not copied yet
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
                finished[i] = 1;
            else if (!failure)
                failure = failed;
            finishedOne.notify_one();
        }
    };

    const unsigned threads = std::clamp(threadCount ? threadCount : std::thread::hardware_concurrency(), 1u,
                                        static_cast<unsigned>(jobs.size()));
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
            Execute(index.get(), SearchIndexSchema::CreateTableCommand(SearchIndexSchema::NameTable(code)));
            Execute(index.get(), SearchIndexSchema::CreateTableCommand(SearchIndexSchema::DescriptionTable(code)));
            Execute(index.get(), SearchIndexSchema::CreateTableCommand(SearchIndexSchema::CategoryTable(code)));
        }
        Execute(index.get(), "COMMIT");
        // In the languages' order, whichever finishes first: the pages of the file are then laid
        // out the same in every build of the same catalog, so the index is byte for byte the same.
        for (std::size_t job = 0; job < jobs.size(); ++job) {
            {
                std::unique_lock lock(mutex);
                finishedOne.wait(lock, [&] { return finished[job] || failure; });
                if (failure) std::rethrow_exception(failure);
            }
            CopyPart(index.get(), jobs[job]);
            fs::remove(jobs[job].File);
        }
        workers.clear();
        WriteWordTables(index.get(), jobs);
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
