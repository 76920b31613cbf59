#include "store/queries/SearchAddonsIdGetterFromDB.h"

#include <algorithm>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "store/SearchIndexDataBase.h"
#include "store/SearchIndexSchema.h"
#include "store/SearchTextFolding.h"

namespace app {

namespace {

// The rows of `table` matching ?1 for names, ?4 for descriptions.
std::string Matches(const std::string& table) {
    const bool isName = table.rfind("name_", 0) == 0;
    return "SELECT rowid FROM " + table + " WHERE " + table + " MATCH " + (isName ? "?1" : "?4");
}

// One tier: the rows after ?2 of any of `tables` that match and are in none of `excluded`, in
// rowid order, at most ?3. The excluded rows are read once per statement. The arms are merged in
// rowid order as they stream, so a first page stops after its first few rows.
std::string TierCommand(const std::vector<std::string>& tables, const std::vector<std::string>& excluded) {
    std::string sql;
    if (!excluded.empty()) {
        sql = "WITH excluded AS MATERIALIZED (";
        for (std::size_t i = 0; i < excluded.size(); ++i) sql += (i ? " UNION " : "") + Matches(excluded[i]);
        sql += ") ";
    }
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (i) sql += " UNION ";
        sql += Matches(tables[i]) + " AND rowid > ?2";
        if (!excluded.empty()) sql += " AND rowid NOT IN excluded";
    }
    return sql + " ORDER BY 1 LIMIT ?3";
}

std::vector<std::string> Tables(std::string (*table)(std::string_view), const std::string& except = {}) {
    std::vector<std::string> tables;
    for (std::string_view code : SearchIndexSchema::LocaleCodes)
        if (code != except) tables.push_back(table(code));
    return tables;
}

}  // namespace

SearchAddonsIdGetterFromDB::SearchAddonsIdGetterFromDB(const std::string& query, const std::string& localeCode,
                                                       SearchIndexDataBase* index)
    : _installed(index ? nullptr : SearchIndexDataBase::Slot().Get()),
      _index(index ? index : _installed.get()),
      _words(SearchWords(query)) {
    if (_words.empty()) return;
    // Names, which every keystroke reads, match every word as a prefix; descriptions match the
    // words before the last as whole words, which keeps their much longer token lists streaming.
    _expression = SearchMatchExpression(_words, SearchIndexSchema::NamePrefixLength);
    _descriptionExpression = SearchWholeWordsExpression(_words);
    const auto& codes = SearchIndexSchema::LocaleCodes;
    const std::vector<std::string> names = Tables(&SearchIndexSchema::NameTable);
    const std::vector<std::string> descriptions = Tables(&SearchIndexSchema::DescriptionTable);
    // Each tier leaves out what an earlier tier has returned already.
    if (std::find(codes.begin(), codes.end(), localeCode) != codes.end()) {
        const std::string name = SearchIndexSchema::NameTable(localeCode);
        const std::string description = SearchIndexSchema::DescriptionTable(localeCode);
        std::vector<std::string> namesAndDescription = names;
        namesAndDescription.push_back(description);
        _tierCommands = {TierCommand({name}, {}),
                         TierCommand(Tables(&SearchIndexSchema::NameTable, localeCode), {name}),
                         TierCommand({description}, names),
                         TierCommand(Tables(&SearchIndexSchema::DescriptionTable, localeCode), namesAndDescription)};
    } else {
        _tierCommands = {TierCommand(names, {}), TierCommand(descriptions, names)};
    }
    std::string all;
    for (const std::vector<std::string>* group : {&names, &descriptions})
        for (const std::string& table : *group) all += (all.empty() ? "" : " UNION ") + Matches(table);
    _countCommand = "SELECT count(*) FROM (" + all + ")";
}

std::vector<int> SearchAddonsIdGetterFromDB::Read(Position& from, int count,
                                                  const engine::CancellationToken& token) const {
    std::vector<int> ids;
    while (static_cast<int>(ids.size()) < count && from.Tier < _tierCommands.size()) {
        const int wanted = count - static_cast<int>(ids.size());
        std::vector<int> page = _index->SelectIds(_tierCommands[from.Tier], _expression, from.LastId, wanted, token,
                                                  _descriptionExpression);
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
    if (_words.empty()) return 0;
    std::vector<int> count = _index->SelectIds(_countCommand, _expression, 0, 0, token, _descriptionExpression);
    return count.empty() ? 0 : count.front();
}

engine::Task<std::vector<int>> SearchAddonsIdGetterFromDB::LoadNextAddonsPageData(engine::CancellationToken token) {
    if (_words.empty()) co_return std::vector<int>{};
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a local type, llvm#64915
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
    auto work = engine::RunOnWorker([this, token] { return Count(token); }, token);
    int count = co_await work;
    token.ThrowIfCancellationRequested();
    co_return count;
}

}  // namespace app
