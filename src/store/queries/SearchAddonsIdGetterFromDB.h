#pragma once
// SearchAddonsIdGetterFromDB: the ids of the add-ons that match a typed query, five at a time
// like AddonsIdGetterFromDB, so the add-ons list shows search results with its own paging.
//
// Matching: every word of the query (folded by FoldSearchText) must meet a word of one text of
// the add-on by its token in that text's language (SearchToken: "castles" meets "castle") or, in a
// name or category name, as the beginning of a word; in a description the words before the last
// as whole words and only the last, the one being typed, as a prefix. A prefix longer than the
// index's prefix indexes becomes the tokens of the catalog's words it begins (the index's words
// table, read once on the first page's worker); one that begins too many is left to FTS5. The
// results come in six tiers, each in catalog order (ascending id), every add-on once, in the
// tier it reaches first:
//   0. the name in the selected language,
//   1. the name in another language (a Russian user typing a Latin name still finds it),
//   2. a category's name in the selected language,
//   3. a category's name in another language,
//   4. the description in the selected language,
//   5. the description in another language.
// A locale outside the catalog's eleven has no tiers 0, 2 or 4: every language counts as another.
//
// Slips: when all tiers together find fewer than a page, the tiers run again with every word of
// SearchIndexSchema::TypoMinimumLength letters or more also meeting the catalog's words one edit
// away (a letter wrong, missing, extra, or two swapped; words with a digit never), and what they
// find comes after the rest.
//
// Paging state: the tier and the last id returned in it. A page runs on a worker thread against
// SearchIndexDataBase and is applied on the calling thread when it comes back, so a cancelled or
// failed page leaves the state where it was. Calls must not overlap; the object must outlive each
// call's task.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "store/SearchIndexSchema.h"

namespace app {

class SearchIndexDataBase;

class SearchAddonsIdGetterFromDB {
public:
    // `index`: where to search; the app's own by default.
    SearchAddonsIdGetterFromDB(const std::string& query, const std::string& localeCode,
                               SearchIndexDataBase* index = nullptr);

    // Whether the query has any word at all; one without (empty, only spaces or punctuation)
    // matches nothing and runs no statement.
    bool HasWords() const { return !_words.empty(); }
    const std::vector<std::string>& Words() const { return _words; }

    // The next page, on a worker. Fails with OperationCanceled when `token` is cancelled before,
    // during or right after the statements, with SqliteException otherwise.
    engine::Task<std::vector<int>> LoadNextAddonsPageData(engine::CancellationToken token = {});
    // How many add-ons match in all, on a worker; fails like LoadNextAddonsPageData.
    engine::Task<int> CountAddons(engine::CancellationToken token = {});

    // The same work on the calling thread (benchmarks, and the worker itself).
    std::vector<int> NextPage(int count, const engine::CancellationToken& token = {});
    int Count(const engine::CancellationToken& token = {});

private:
    struct Position {
        std::size_t Tier = 0;
        int LastId = 0;
        std::vector<int> Exact;  // the ids the exact tiers gave, while fewer than a page
        bool ManyExact = false;  // and whether they gave a page or more
    };
    // Reads up to `count` ids from `from` on; returns the ids and where the next page starts.
    std::vector<int> Read(Position& from, int count, const engine::CancellationToken& token);
    // The parameters of the tiers (one FTS5 query per table), the words' prefixes looked up in the
    // index once, on the first page's worker.
    const std::vector<std::string>& ExactParameters(const engine::CancellationToken& token);
    // The parameters of the tiers with slips allowed, looked up once; empty when no word has a
    // neighbour in the catalog.
    const std::vector<std::string>& TypoParameters(const engine::CancellationToken& token);

    static constexpr int _countOfLoadPerTime = 5;

    // The app's index when none was given: held, so that installing another one meanwhile does
    // not free it under a page in flight.
    std::shared_ptr<SearchIndexDataBase> _installed;
    SearchIndexDataBase* _index;
    std::vector<std::string> _words;
    std::string _localeCode;
    // Per word, what it may be in each table: its token, the tokens of the words it begins.
    std::vector<
        std::array<std::vector<std::string>, SearchIndexSchema::TextKindCount * SearchIndexSchema::LocaleCodes.size()>>
        _terms;
    std::vector<std::string> _parameters;    // the FTS5 queries of each table: names, descriptions, categories
    std::vector<std::string> _tierCommands;  // the statements of the tiers, in tier order
    bool _typoLookedUp = false;
    std::vector<std::string> _typoParameters;
    std::string _countCommand;
    Position _position;
};

}  // namespace app
