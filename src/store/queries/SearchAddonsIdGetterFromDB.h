#pragma once
// SearchAddonsIdGetterFromDB: the ids of the add-ons that match a typed query, five at a time
// like AddonsIdGetterFromDB, so the add-ons list shows search results with its own paging.
//
// Matching: every word of the query (folded by FoldSearchText) must begin a word of one text of
// the add-on -- of a name; in a description the words before the last must be whole words and
// only the last, the one being typed, a prefix. A word longer than the name tables' prefix
// indexes matches by its first SearchIndexSchema::NamePrefixLength letters. The results come in four tiers, each in
// catalog order (ascending id), every add-on once, in the tier it reaches first:
//   0. the name in the selected language,
//   1. the name in another language (a Russian user typing a Latin name still finds it),
//   2. the description in the selected language,
//   3. the description in another language.
// A locale outside the catalog's eleven has no tier 0 or 2: every language counts as another.
//
// Paging state: the tier and the last id returned in it. A page runs on a worker thread against
// SearchIndexDataBase and is applied on the calling thread when it comes back, so a cancelled or
// failed page leaves the state where it was. Calls must not overlap; the object must outlive each
// call's task.

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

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
    };
    // Reads up to `count` ids from `from` on; returns the ids and where the next page starts.
    std::vector<int> Read(Position& from, int count, const engine::CancellationToken& token) const;

    static constexpr int _countOfLoadPerTime = 5;

    // The app's index when none was given: held, so that installing another one meanwhile does
    // not free it under a page in flight.
    std::shared_ptr<SearchIndexDataBase> _installed;
    SearchIndexDataBase* _index;
    std::vector<std::string> _words;
    std::string _expression;                 // the FTS5 query of the words in the names
    std::string _descriptionExpression;      // and in the descriptions
    std::vector<std::string> _tierCommands;  // the statements of the tiers, in tier order
    std::string _countCommand;
    Position _position;
};

}  // namespace app
