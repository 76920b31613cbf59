/*
 * Turns a typed query into FTS5 expressions and reads matching add-on ids from the search index,
 * tier by tier. The constructor splits the words and builds the SQL texts, while the bound
 * expressions are made on first use, since they need lookups in the index. Read does the paging
 * for both the direct and the worker calls. The worker uses this object's cached members in place,
 * so two calls at once would race on them.
 */
#include "store/queries/SearchAddonsIdGetterFromDB.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>

#include "engine/async/Awaitables.h"
#include "engine/core/Exceptions.h"
#include "store/SearchIndexDataBase.h"
#include "store/SearchIndexSchema.h"
#include "store/SearchStemming.h"
#include "store/SearchTextFolding.h"

namespace app {

namespace {

constexpr std::size_t LanguageCount = SearchIndexSchema::LocaleCodes.size();
// Also the number of exact matches from which the slip tiers are not run. It stays five even when
// NextPage is asked for another count.
constexpr int PageSize = 5;

using TextKind = SearchIndexSchema::TextKind;
constexpr std::size_t KindCount = SearchIndexSchema::TextKindCount;

std::string TableOf(TextKind kind, std::size_t language) {
    return SearchIndexSchema::TableOf(kind, SearchIndexSchema::LocaleCodes[language]);
}

// The statements bind ?1 (after this id) and ?2 (at most), then one FTS5 query per table: the
// names of every language (?3 ...), their descriptions, their category names.
std::size_t SlotOf(TextKind kind, std::size_t language) {
    // With eleven languages, kind 1 in language 2 is slot 13 and is bound as ?16. The expression
    // lists use the same order, so a change here moves both together.
    return static_cast<std::size_t>(kind) * LanguageCount + language;
}
std::string ParameterOf(TextKind kind, std::size_t language) {
    return "?" + std::to_string(3 + SlotOf(kind, language));
}

struct TextTable {
    TextKind Kind;
    std::size_t Language;
};

// Each table has one fixed parameter number wherever it appears, so the tier arms, the excluded
// set and the count statement can all be bound with the same list.
std::string Matches(const TextTable& t) {
    const std::string table = TableOf(t.Kind, t.Language);
    return "SELECT rowid FROM " + table + " WHERE " + table + " MATCH " + ParameterOf(t.Kind, t.Language);
}

// One tier: the rows after ?1 of any of `tables` that match and are in none of `excluded`, in
// rowid order, at most ?2. The excluded rows are read once per statement. The arms are merged in
// rowid order as they stream, so a first page stops after its first few rows.
std::string TierCommand(const std::vector<TextTable>& tables, const std::vector<TextTable>& excluded) {
    std::string sql;
    if (!excluded.empty()) {
        sql = "WITH excluded AS MATERIALIZED (";
        for (std::size_t i = 0; i < excluded.size(); ++i) sql += (i ? " UNION " : "") + Matches(excluded[i]);
        sql += ") ";
    }
    for (std::size_t i = 0; i < tables.size(); ++i) {
        // UNION, not UNION ALL: an add-on that matches in two languages must come once, or it
        // would take two places under the limit.
        if (i) sql += " UNION ";
        sql += Matches(tables[i]) + " AND rowid > ?1";
        if (!excluded.empty()) sql += " AND rowid NOT IN excluded";
    }
    // Column 1 is the rowid. This order is what lets Read continue a tier from the last id it got.
    return sql + " ORDER BY 1 LIMIT ?2";
}

// The tables of `kind` in every language but `except` (LanguageCount: none left out), or only in
// `only`.
std::vector<TextTable> TablesOf(TextKind kind, std::size_t except = LanguageCount) {
    std::vector<TextTable> tables;
    for (std::size_t l = 0; l < LanguageCount; ++l)
        if (l != except) tables.push_back({kind, l});
    return tables;
}

std::vector<TextTable> Joined(std::initializer_list<std::vector<TextTable>> groups) {
    std::vector<TextTable> all;
    for (const auto& group : groups) all.insert(all.end(), group.begin(), group.end());
    return all;
}

// Inside an FTS5 string a quote is written twice, so a"b becomes "a""b". Quoting also keeps a word
// such as AND or OR from being read as an operator.
void AppendQuoted(std::string& out, std::string_view word) {
    out += '"';
    for (char c : word) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The most tokens a typed prefix becomes in one table; a prefix that begins more words is left to
// the table's own prefix search.
constexpr std::size_t MostPrefixTokens = 32;

// What one query word may be in each table (SlotOf): tokens, each whole or, ending in '*', a
// prefix.
using WordTerms = std::array<std::vector<std::string>, KindCount * LanguageCount>;

void AddTerm(std::vector<std::string>& terms, std::string term) {
    if (std::find(terms.begin(), terms.end(), term) == terms.end()) terms.push_back(std::move(term));
}

// The words of names and categories may be unfinished in any position; in a description only the
// last word may.
bool IsPrefixIn(TextKind kind, bool last) { return kind != TextKind::Description || last; }

std::string UpperBound(std::string prefix) {
    // The byte after the prefix's last one: every text that begins with the prefix sorts below.
    while (!prefix.empty() && static_cast<unsigned char>(prefix.back()) == 0xFF) prefix.pop_back();
    // For "cas" the bound is "cat", so the range takes in "castle" and leaves out "cat". Trailing
    // 0xFF bytes were dropped first because adding one would wrap them to zero.
    if (!prefix.empty()) prefix.back() = static_cast<char>(static_cast<unsigned char>(prefix.back()) + 1);
    return prefix;
}

// The FTS5 query of each table (SlotOf) from the terms of every word.
std::vector<std::string> Expressions(const std::vector<WordTerms>& words) {
    // The alternatives of a word are joined by OR and the words by AND: the terms red, red* and
    // then castl give ("red" OR "red"*) AND ("castl"). The star goes outside the quotes, where
    // FTS5 takes it as a prefix mark. Every slot needs at least one term, and no term may be
    // empty, since an empty pair of parentheses is no valid query and back() is read from each
    // term.
    std::vector<std::string> expressions(KindCount * LanguageCount);
    for (std::size_t slot = 0; slot < expressions.size(); ++slot) {
        std::string& expression = expressions[slot];
        for (const WordTerms& word : words) {
            expression += expression.empty() ? "(" : " AND (";
            bool first = true;
            for (const std::string& term : word[slot]) {
                if (!first) expression += " OR ";
                first = false;
                const bool prefix = term.back() == '*';
                AppendQuoted(expression, prefix ? std::string_view(term).substr(0, term.size() - 1) : term);
                if (prefix) expression += '*';
            }
            expression += ')';
        }
    }
    return expressions;
}

}  // namespace

// An index passed in is not held, so the caller must keep it alive as long as this object. _index
// is initialised from _installed and therefore has to stay declared after it.
SearchAddonsIdGetterFromDB::SearchAddonsIdGetterFromDB(const std::string& query, const std::string& localeCode,
                                                       SearchIndexDataBase* index)
    : _installed(index ? nullptr : SearchIndexDataBase::Slot().Get()),
      _index(index ? index : _installed.get()),
      _words(SearchWords(query)),
      _localeCode(localeCode) {
    if (_words.empty()) return;
    const auto& codes = SearchIndexSchema::LocaleCodes;
    const std::vector<TextTable> names = TablesOf(TextKind::Name);
    const std::vector<TextTable> categories = TablesOf(TextKind::Category);
    const std::vector<TextTable> descriptions = TablesOf(TextKind::Description);
    // Each tier leaves out what an earlier tier has returned already.
    const auto found = std::find(codes.begin(), codes.end(), localeCode);
    if (found != codes.end()) {
        const auto l = static_cast<std::size_t>(found - codes.begin());
        const TextTable name{TextKind::Name, l}, category{TextKind::Category, l}, description{TextKind::Description, l};
        _tierCommands = {
            TierCommand({name}, {}),
            TierCommand(TablesOf(TextKind::Name, l), {name}),
            TierCommand({category}, names),
            TierCommand(TablesOf(TextKind::Category, l), Joined({names, {category}})),
            TierCommand({description}, Joined({names, categories})),
            TierCommand(TablesOf(TextKind::Description, l), Joined({names, categories, {description}})),
        };
    } else {
        // Without a selected language there are three tiers instead of six, so Read takes the
        // number from _tierCommands and never assumes it.
        _tierCommands = {TierCommand(names, {}), TierCommand(categories, names),
                         TierCommand(descriptions, Joined({names, categories}))};
    }
    std::string all;
    for (const TextTable& table : Joined({names, categories, descriptions}))
        all += (all.empty() ? "" : " UNION ") + Matches(table);
    // The UNION inside counts an add-on once, however many of its texts match. The statement uses
    // neither ?1 nor ?2.
    _countCommand = "SELECT count(*) FROM (" + all + ")";
}

// Fills _terms and _parameters once and returns the stored list afterwards. _parameters is set
// last, so a lookup that throws leaves it empty and the next call starts again from cleared terms.
const std::vector<std::string>& SearchAddonsIdGetterFromDB::ExactParameters(const engine::CancellationToken& token) {
    if (!_parameters.empty() || _words.empty()) return _parameters;
    std::deque<SearchStemmer> stemmers;
    for (std::string_view code : SearchIndexSchema::LocaleCodes) stemmers.emplace_back(code);
    _terms.assign(_words.size(), {});
    for (std::size_t w = 0; w < _words.size(); ++w) {
        const std::string& word = _words[w];
        const bool last = w + 1 == _words.size();
        WordTerms& terms = _terms[w];
        const bool digits = HasSearchDigit(word);
        // The length is counted in code points, not bytes, so a Cyrillic prefix is measured like a
        // Latin one.
        const bool indexedPrefix = SearchCodePoints(word).size() <= SearchIndexSchema::IndexedPrefixLength;
        // The words of the catalog that this one begins, with their tokens, when a table's own
        // prefix indexes do not cover it.
        std::vector<std::string> begun;
        bool tooMany = false;
        if (!digits && !indexedPrefix) {
            constexpr int MostRows = 2000;
            // The rows come back as one flat list of three strings each: language, token, kinds.
            begun =
                _index->SelectTexts(std::string("SELECT language, token, kinds FROM ") + SearchIndexSchema::WordsTable +
                                        " WHERE word >= ?1 AND word < ?2 LIMIT " + std::to_string(MostRows),
                                    {word, UpperBound(word)}, token, 3);
            // Reaching the limit of 2000 rows, or 6000 strings, means the list may be cut short.
            // Using it would lose matches, so such a word falls back to a plain prefix.
            tooMany = begun.size() >= 3 * static_cast<std::size_t>(MostRows);
        }
        for (std::size_t k = 0; k < KindCount; ++k)
            for (std::size_t l = 0; l < LanguageCount; ++l) {
                const auto kind = static_cast<TextKind>(k);
                std::vector<std::string>& slot = terms[SlotOf(kind, l)];
                const bool prefix = IsPrefixIn(kind, last);
                // A word with a digit is not stemmed, and it skips the lookup of begun words
                // above.
                if (digits) {
                    slot.push_back(prefix ? word + "*" : word);
                    continue;
                }
                // The word's own token goes in first, even where a prefix follows. The tables are
                // matched by token, so "castles" typed in full could miss a stored "castle" if
                // only its prefix were asked for. It also guarantees that the slot is not empty.
                slot.emplace_back(SearchToken(word, stemmers[l]));
                if (!prefix) continue;
                if (indexedPrefix) {
                    AddTerm(slot, word + "*");
                    continue;
                }
                std::vector<std::string> tokens;
                // The kinds value is a bit set in which bit k stands for kind k: 5 means the word
                // occurs in kinds 0 and 2. Only tokens of this language and kind enter the slot.
                for (std::size_t r = 0; r + 2 < begun.size() && !tooMany; r += 3)
                    if (std::stoul(begun[r]) == l && (std::stoul(begun[r + 2]) & (1u << k)))
                        AddTerm(tokens, begun[r + 1]);
                // Too many alternatives would make a long OR list, so one prefix term replaces
                // them all; the tokens gathered so far are dropped.
                if (tooMany || tokens.size() > MostPrefixTokens) {
                    AddTerm(slot, word + "*");
                    continue;
                }
                for (std::string& t : tokens) AddTerm(slot, std::move(t));
            }
    }
    _parameters = Expressions(_terms);
    return _parameters;
}

// Starts from a copy of the exact terms and adds neighbouring words to it, so these queries still
// match whatever the exact ones match. An empty result is a valid answer, which is why a separate
// flag records that the lookup was done; it is set last, so a failed lookup is repeated.
const std::vector<std::string>& SearchAddonsIdGetterFromDB::TypoParameters(const engine::CancellationToken& token) {
    if (_typoLookedUp) return _typoParameters;
    // Called for its effect on _terms, which the copy below needs.
    ExactParameters(token);
    std::vector<WordTerms> terms = _terms;
    bool any = false;
    for (std::size_t w = 0; w < _words.size(); ++w) {
        const std::u32string word = SearchCodePoints(_words[w]);
        if (word.size() < SearchIndexSchema::TypoMinimumLength || HasSearchDigit(_words[w])) continue;
        // The word's own key and its deletions'; the words filed there include every word one
        // edit away.
        std::vector<std::string> keys{_words[w]};
        std::size_t i = 0;
        const std::string& typed = _words[w];
        // Steps over whole UTF-8 characters: bytes of the form 10xxxxxx continue the one before,
        // and cutting between them would make a broken key. "cast" gives the keys cast, ast, cst,
        // cat and cas. The wrongly typed "cost" meets it at "cst", where each has lost its
        // differing letter.
        while (i < typed.size()) {
            std::size_t next = i + 1;
            while (next < typed.size() && (static_cast<unsigned char>(typed[next]) & 0xC0) == 0x80) ++next;
            keys.push_back(typed.substr(0, i) + typed.substr(next));
            i = next;
        }
        std::string sql = std::string("SELECT DISTINCT typo.word, words.language, words.token, words.kinds FROM ") +
                          SearchIndexSchema::TypoTable + " AS typo JOIN " + SearchIndexSchema::WordsTable +
                          " AS words ON words.word = typo.word WHERE typo.key IN (";
        // One placeholder for each key, in the order the keys are bound.
        for (std::size_t k = 0; k < keys.size(); ++k) sql += k ? ",?" : "?";
        sql += ") ORDER BY 1, 2";
        const std::vector<std::string> rows = _index->SelectTexts(sql, keys, token, 4);
        for (std::size_t r = 0; r + 3 < rows.size(); r += 4) {
            // A common key does not prove a single edit: "abcd" and "bcde" both shorten to "bcd"
            // but are two edits apart, so each candidate is compared with the typed word itself.
            if (!OneSlipApart(word, SearchCodePoints(rows[r]))) continue;
            const std::size_t l = std::stoul(rows[r + 1]);
            const unsigned kinds = static_cast<unsigned>(std::stoul(rows[r + 3]));
            // The language comes from stored data and is used as an array index below, so a value
            // beyond the known languages is skipped.
            if (l >= LanguageCount) continue;
            for (std::size_t k = 0; k < KindCount; ++k)
                if (kinds & (1u << k)) AddTerm(terms[w][SlotOf(static_cast<TextKind>(k), l)], rows[r + 2]);
            any = true;
        }
    }
    if (any) _typoParameters = Expressions(terms);
    _typoLookedUp = true;
    return _typoParameters;
}

// Tier numbers run through the statements twice, first with the exact parameters, then with those
// allowing slips: with six statements, tier 8 runs statement 2 with slips. The loop goes on across
// tiers until it has the ids asked for or no tier is left. It changes the caller's position as it
// goes, so callers pass a copy.
std::vector<int> SearchAddonsIdGetterFromDB::Read(Position& from, int count, const engine::CancellationToken& token) {
    std::vector<int> ids;
    const std::size_t exactTiers = _tierCommands.size();
    while (static_cast<int>(ids.size()) < count) {
        const bool typo = from.Tier >= exactTiers;
        // A query without words has no statements and stops here too, before the modulo below
        // could divide by zero.
        if (typo && (from.ManyExact || from.Tier >= 2 * exactTiers)) break;
        const std::vector<std::string>& parameters = typo ? TypoParameters(token) : ExactParameters(token);
        // Empty slip parameters mean that no word has a neighbour, so running the tiers again
        // would bring nothing new.
        if (parameters.empty()) break;
        const int wanted = count - static_cast<int>(ids.size());
        const std::vector<int> page =
            _index->SelectIds(_tierCommands[from.Tier % exactTiers], from.LastId, wanted, parameters, token);
        for (int id : page) {
            if (!typo) {
                ids.push_back(id);
                // The ids are remembered across pages, at most four of them, for the slip tiers to
                // leave out. At the fifth those tiers are ruled out, so the list is cleared and no
                // longer kept.
                if (!from.ManyExact) from.Exact.push_back(id);
                if (from.Exact.size() >= static_cast<std::size_t>(PageSize)) {
                    from.ManyExact = true;
                    from.Exact.clear();
                }
            } else if (std::find(from.Exact.begin(), from.Exact.end(), id) == from.Exact.end()) {
                ids.push_back(id);
            }
        }
        // Fewer rows than wanted means this tier is exhausted. The test uses the rows read, not
        // the ids kept, since repeats dropped in a slip tier say nothing about its end. The next
        // tier starts after id 0, which relies on ids being positive.
        if (static_cast<int>(page.size()) < wanted) {
            from = {from.Tier + 1, 0, std::move(from.Exact), from.ManyExact};
        } else {
            // The tier may have more rows. If it ended exactly here, the next read returns an
            // empty page and moves on. The page is not empty, because at least one row was wanted.
            from.LastId = page.back();
        }
    }
    return ids;
}

std::vector<int> SearchAddonsIdGetterFromDB::NextPage(int count, const engine::CancellationToken& token) {
    // Read works on a copy, so an exception leaves _position at the start of this page.
    Position next = _position;
    std::vector<int> ids = Read(next, count, token);
    _position = next;
    return ids;
}

int SearchAddonsIdGetterFromDB::Count(const engine::CancellationToken& token) {
    if (_words.empty()) return 0;
    // The zeros fill ?1 and ?2, which the count does not use. The count itself comes back as the
    // only "id" of the result.
    std::vector<int> count = _index->SelectIds(_countCommand, 0, 0, ExactParameters(token), token);
    const int exact = count.empty() ? 0 : count.front();
    // The same threshold as in Read, so the total agrees with what paging returns: with five or
    // more exact matches no slip results are shown or counted.
    if (exact >= PageSize) return exact;
    // The queries with slips allowed find every exact match too.
    const std::vector<std::string>& typo = TypoParameters(token);
    if (typo.empty()) return exact;
    count = _index->SelectIds(_countCommand, 0, 0, typo, token);
    // This count replaces the exact one and is not added to it, or the exact matches would be
    // counted twice.
    return count.empty() ? exact : count.front();
}

engine::Task<std::vector<int>> SearchAddonsIdGetterFromDB::LoadNextAddonsPageData(engine::CancellationToken token) {
    if (_words.empty()) co_return std::vector<int>{};
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-reference-coroutine-parameters): a local type, llvm#64915
    struct Outcome {
        std::vector<int> Ids;
        Position Next;
    };
    // The position is captured by value, and the lambda is mutable so that Read can move that copy
    // on. The cached parameters are still reached through this, so the object must stay alive
    // until the work ends.
    auto work = engine::RunOnWorker(
        [this, from = _position, token]() mutable {
            Outcome outcome;
            outcome.Ids = Read(from, _countOfLoadPerTime, token);
            outcome.Next = std::move(from);
            return outcome;
        },
        token);
    Outcome outcome = co_await work;
    // Checked before the position is stored: a page cancelled after its read is dropped and will
    // be read again by the next call.
    token.ThrowIfCancellationRequested();
    _position = std::move(outcome.Next);
    co_return std::move(outcome.Ids);
}

// Leaves the paging position alone, but may fill the same cached parameters as a page load, so the
// two must not run at once.
engine::Task<int> SearchAddonsIdGetterFromDB::CountAddons(engine::CancellationToken token) {
    if (_words.empty()) co_return 0;
    auto work = engine::RunOnWorker([this, token] { return Count(token); }, token);
    int count = co_await work;
    token.ThrowIfCancellationRequested();
    co_return count;
}

}  // namespace app
