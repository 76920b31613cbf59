#include "store/queries/SearchAddonsIdGetterFromDB.h"

#include <algorithm>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "store/SearchIndexDataBase.h"
#include "store/SearchIndexSchema.h"
#include "store/SearchTextFolding.h"

namespace app {

SearchAddonsIdGetterFromDB::SearchAddonsIdGetterFromDB(const std::string& query, const std::string& localeCode,
                                                       SearchIndexDataBase* index)
    : _index(index ? index : &SearchIndexDataBase::Instance()), _words(SearchWords(query)) {
    if (_words.empty()) return;
    const auto& codes = SearchIndexSchema::LocaleCodes;
    const bool known = std::find(codes.begin(), codes.end(), localeCode) != codes.end();
    const std::string names = SearchMatchExpression(_words, SearchIndexSchema::AllNameColumns());
    const std::string descriptions = SearchMatchExpression(_words, SearchIndexSchema::AllDescriptionColumns());
    // Each tier leaves out what an earlier tier has returned already.
    if (known) {
        const std::string name = SearchMatchExpression(_words, SearchIndexSchema::NameColumn(localeCode));
        const std::string description = SearchMatchExpression(_words, SearchIndexSchema::DescriptionColumn(localeCode));
        _tierExpressions = {name, names + " NOT " + name, description + " NOT " + names,
                            descriptions + " NOT " + description + " NOT " + names};
    } else {
        _tierExpressions = {names, descriptions + " NOT " + names};
    }
    _anyTextExpression = SearchMatchExpression(
        _words, SearchIndexSchema::AllNameColumns() + " " + SearchIndexSchema::AllDescriptionColumns());
}

std::vector<int> SearchAddonsIdGetterFromDB::Read(Position& from, int count,
                                                  const engine::CancellationToken& token) const {
    std::vector<int> ids;
    while (static_cast<int>(ids.size()) < count && from.Tier < _tierExpressions.size()) {
        const int wanted = count - static_cast<int>(ids.size());
        std::vector<int> page = _index->SelectIds(_tierExpressions[from.Tier], from.LastId, wanted, token);
        ids.insert(ids.end(), page.begin(), page.end());
        if (static_cast<int>(page.size()) < wanted) {
            from = {from.Tier + 1, 0};
        } else {
            from.LastId = page.back();
        }
    }
    return ids;
}

std::vector<int> SearchAddonsIdGetterFromDB::NextPage(int count, const engine::CancellationToken& token) {
    Position next = _position;
    std::vector<int> ids = Read(next, count, token);
    _position = next;
    return ids;
}

int SearchAddonsIdGetterFromDB::Count(const engine::CancellationToken& token) {
    return _words.empty() ? 0 : _index->Count(_anyTextExpression, token);
}

engine::Task<std::vector<int>> SearchAddonsIdGetterFromDB::LoadNextAddonsPageData(engine::CancellationToken token) {
    if (_words.empty()) co_return std::vector<int>{};
    struct Outcome {
        std::vector<int> Ids;
        Position Next;
    };
    auto work = engine::RunOnWorker(
        [this, from = _position, token]() mutable {
            Outcome outcome;
            outcome.Ids = Read(from, _countOfLoadPerTime, token);
            outcome.Next = from;
            return outcome;
        },
        token);
    Outcome outcome = co_await work;
    token.ThrowIfCancellationRequested();
    _position = outcome.Next;
    co_return std::move(outcome.Ids);
}

engine::Task<int> SearchAddonsIdGetterFromDB::CountAddons(engine::CancellationToken token) {
    if (_words.empty()) co_return 0;
    auto work = engine::RunOnWorker([index = _index, expression = _anyTextExpression, token] {
        return index->Count(expression, token);
    }, token);
    int count = co_await work;
    token.ThrowIfCancellationRequested();
    co_return count;
}

}  // namespace app
