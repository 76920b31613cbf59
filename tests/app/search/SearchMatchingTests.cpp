// Matching of typed queries against the search index that the catalog builder writes: folding in
// every catalog language, word prefixes, several words, and the order of the results.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "engine/core/Exceptions.h"
#include "store/SearchHighlight.h"
#include "store/SearchTextFolding.h"
#include "store/queries/SearchAddonsIdGetterFromDB.h"
#include "test/app/search/SearchFixture.h"

namespace {

using search_test::AddonTexts;
using search_test::SearchCatalog;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A name of 40 words that "tower" begins: more than a prefix is looked up as in the word list.
std::string ManyTowers() {
    std::string name;
    for (char a = 'a'; a < 'e'; ++a)
        for (char b = 'a'; b < 'k'; ++b) name += std::string(name.empty() ? "" : " ") + "Tower" + a + b;
    return name;
}

// Ids 1..9.
std::vector<AddonTexts> Catalog() {
    return {
        {{{"en", "Meadow Cottages"}, {"ru", "Луговые домики"}}, {{"en", "Small houses by a river."}}},
        {{{"pl", "Łódzka Wieś"}, {"en", "Lodz Village"}}, {{"pl", "Wieś pełna życia."}}},
        {{{"tr", "Işıklı Köy"}, {"en", "Bright Village"}}, {{"tr", "Şirin bir köy."}}},
        {{{"tr", "İstanbul Evi"}, {"en", "Istanbul House"}}, {}},
        {{{"de", "Große Straße"}, {"en", "Great Street"}}, {}},
        {{{"pt", "Coração da Floresta"}, {"en", "Heart of the Forest"}}, {}},
        {{{"ru", "Ёлочный Лес"}, {"uk", "Ялинковий ліс"}, {"en", "Fir Forest"}}, {}},
        {{{"en", "Say \"cheese\" (O'Neil's) AND more*"}}, {}},
        {{{"en", ManyTowers()}}, {}},
    };
}

class SearchMatchingTest : public ::testing::Test {
protected:
    SearchCatalog catalog{Catalog()};
};

struct MatchCase {
    const char* Query;
    const char* Locale;
    std::vector<int> Expected;
};

TEST_F(SearchMatchingTest, FindsByFoldedWordPrefixesInEveryLanguage) {
    const std::vector<MatchCase> cases{
        // English, prefixes and several words in any order
        {"mead cot", "en", {1}},
        {"MEADOW", "en", {1}},
        {"cot mead", "en", {1}},
        {"  mead   cot  ", "en", {1}},
        {"cottag mead", "en", {1}},
        {"ttag", "en", {}},  // a prefix of a word, not any part of it
        // Polish ł and the other Polish letters, either case
        {"lodz wies", "pl", {2}},
        {"ŁÓDZKA", "pl", {2}},
        {"łodź", "en", {2}},
        // Turkish dotted and dotless i, upper and lower case
        {"isikli", "tr", {3}},
        {"IŞIKLI", "tr", {3}},
        {"ışık", "tr", {3}},
        {"istanbul", "tr", {4}},
        {"İSTANBUL", "tr", {4}},
        {"ıstanbul", "tr", {4}},
        {"ISTANBUL", "tr", {4}},
        {"koy", "tr", {3}},
        // German ß either way, and the capital sharp s
        {"grosse strasse", "de", {5}},
        {"große", "de", {5}},
        {"GROẞE", "de", {5}},
        // Portuguese ç and the tilde
        {"coracao", "pt", {6}},
        {"CORAÇÃO floresta", "pt", {6}},
        // Cyrillic case and ё, in Russian and Ukrainian
        {"елочный", "ru", {7}},
        {"ЁЛОЧНЫЙ лес", "ru", {7}},
        {"лес", "ru", {7}},
        {"ЯЛИНК", "uk", {7}},
        {"луг дом", "ru", {1}},
        // decomposed accents fold like composed ones
        {"Corac\xCC\xA7"
         "a\xCC\x83o",
         "pt",
         {6}},
        // descriptions: whole words, then the word being typed as a prefix
        {"houses riv", "en", {1}},
        {"hou river", "en", {}},
        {"hous river", "en", {1}},  // "hous" is the stem of "houses"
        // a prefix longer than the indexed prefixes, as typed, and nothing past a word's end
        {"cottage", "en", {1}},
        {"cottagesque", "en", {}},
        {"towe", "en", {9}},  // begins more words than are looked up one by one
        {"towerdj", "en", {9}},
        // no match at all
        {"zzz", "en", {}},
        {"лес zzz", "ru", {}},
    };
    for (const MatchCase& c : cases)
        EXPECT_THAT(catalog.Search(c.Query, c.Locale), ElementsAreArray(c.Expected)) << c.Query << " in " << c.Locale;
}

// Whatever is typed, it is a list of words to match, never FTS5 syntax.
TEST_F(SearchMatchingTest, PunctuationQuotesAndOperatorsAreOnlyWords) {
    const std::vector<MatchCase> cases{
        {"\"cheese\"", "en", {8}},
        {"say \"chee", "en", {8}},
        {"o'neil", "en", {8}},
        {"and more", "en", {8}},
        {"AND", "en", {8}},
        {"more*", "en", {8}},
        {"\"", "en", {}},
        {"\"\"\"", "en", {}},
        {"*", "en", {}},
        {"(", "en", {}},
        {")) OR ((", "en", {}},
        {"NOT", "en", {}},
        {"OR mead", "en", {}},
        {"NEAR(mead cot)", "en", {}},
        {"name_en: mead", "en", {}},
        {"{name_ru} : луг", "en", {}},
        {"^mead", "en", {1}},
        {"-mead +cot", "en", {1}},
        {"mead\\ cot", "en", {1}},
        {"«Meadow» — cottages…", "en", {1}},
        {"", "en", {}},
        {"   ", "en", {}},
        {"\xFF\xFE mead", "en", {1}},
    };
    for (const MatchCase& c : cases) {
        std::vector<int> found;
        EXPECT_NO_THROW(found = catalog.Search(c.Query, c.Locale)) << c.Query;
        EXPECT_THAT(found, ElementsAreArray(c.Expected)) << c.Query;
    }
}

TEST(SearchTextFolding, QuotesEveryWordAsAnFtsStringWithThePrefixStar) {
    EXPECT_EQ(app::SearchMatchExpression(app::SearchWords("Mead COT")), "\"mead\"* \"cot\"*");
    EXPECT_EQ(app::SearchMatchExpression({"a\"b"}), "\"a\"\"b\"*");
    EXPECT_EQ(app::SearchMatchExpression({}), "");
    EXPECT_THAT(app::SearchWords("\"(Ёж)\" ß-Straße"), ElementsAre("еж", "ss", "strasse"));
}

// The builder folds every text of the catalog into one reused buffer: each result is the text's
// own folding, whatever the buffer held before (longer, shorter or empty).
TEST(SearchTextFolding, FoldingIntoAReusedBufferGivesEachTextItsOwnFolding) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"A much longer text, with PUNCTUATION!", "a much longer text  with punctuation "},
        {"Ёж", "еж"},
        {"GROẞE ẞẞẞ", "grosse ssssss"},
        {"", ""},
        {"Łódź İstanbul", "lodz istanbul"},
        {"\xFF\xFE ok", "   ok"},
        {"x", "x"},
    };
    std::string buffer = "left over from before";
    for (const auto& [text, folded] : cases) {
        app::FoldSearchText(text, buffer);
        EXPECT_EQ(buffer, folded) << text;
    }
}

// Ids 1..5: two add-ons with the word in a description only, one named with it in another
// language, two named with it in the selected language.
TEST(SearchRanking, NamesBeforeDescriptionsAndTheSelectedLanguageFirst) {
    SearchCatalog catalog({
        {{{"en", "Quiet Lake"}}, {{"en", "A castle on the shore."}}},
        {{{"en", "Old Mill"}}, {{"ru", "Замок castle у реки."}}},
        {{{"en", "Castle Ruins"}, {"ru", "Руины"}}, {}},
        {{{"ru", "Castle Замок"}, {"en", "Stone Tower"}}, {}},
        {{{"ru", "Castle Hill"}}, {}},
    });
    EXPECT_THAT(catalog.Search("castle", "ru"), ElementsAre(4, 5, 3, 2, 1));
    EXPECT_THAT(catalog.Search("castle", "en"), ElementsAre(3, 4, 5, 1, 2));
    // a code the catalog does not know: every language counts the same
    EXPECT_THAT(catalog.Search("castle", "xx"), ElementsAre(3, 4, 5, 1, 2));
    // a Russian user typing a Latin name still finds it
    EXPECT_THAT(catalog.Search("stone tow", "ru"), ElementsAre(4));
}

TEST(SearchPaging, PagesOfFiveAcrossTiersEveryAddonOnce) {
    std::vector<AddonTexts> addons;
    addons.reserve(12);
    for (int i = 0; i < 12; ++i)
        addons.push_back(
            {{{"en", "House " + std::to_string(i)}, {"ru", i % 2 ? "House" : "Дом"}}, {{"en", "A house."}}});
    SearchCatalog catalog(addons);
    app::SearchAddonsIdGetterFromDB getter("house", "ru", &catalog.Index());
    EXPECT_EQ(getter.Count(), 12);
    // Odd ids are named "House" in Russian (1-based: add-on i has id i + 1, so ids 2, 4, ...).
    EXPECT_THAT(getter.NextPage(5), ElementsAre(2, 4, 6, 8, 10));
    EXPECT_THAT(getter.NextPage(5), ElementsAre(12, 1, 3, 5, 7));
    EXPECT_THAT(getter.NextPage(5), ElementsAre(9, 11));
    EXPECT_THAT(getter.NextPage(5), IsEmpty());
}

TEST(SearchCancellation, ACancelledStatementThrowsAndLeavesThePagingWhereItWas) {
    SearchCatalog catalog(std::vector<AddonTexts>{{{{"en", "Alpha"}}, {}}, {{{"en", "Also"}}, {}}});
    app::SearchAddonsIdGetterFromDB getter("al", "en", &catalog.Index());
    engine::CancellationTokenSource source;
    source.Cancel();
    EXPECT_THROW(getter.NextPage(1, source.Token()), engine::OperationCanceled);
    EXPECT_THROW(getter.Count(source.Token()), engine::OperationCanceled);
    EXPECT_THAT(getter.NextPage(1), ElementsAre(1));
    EXPECT_THAT(getter.NextPage(1), ElementsAre(2));
}

TEST(SearchIndexDataBase, AFileThatIsNoIndexFailsToOpenAndQueriesOnAClosedIndexThrow) {
    test::TempDir folder;
    app::SearchIndexDataBase index;
    EXPECT_ANY_THROW(index.Open(folder.Write("empty.db", "").string()));
    {
        // an index of another layout than this app reads
        SearchCatalog older(std::vector<AddonTexts>{{{{"en", "Alpha"}}, {}}});
        older.Index().Close();
        sqlite3* db = nullptr;
        sqlite3_open(older.IndexFile().c_str(), &db);
        sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        EXPECT_ANY_THROW(index.Open(older.IndexFile().string()));
    }
    EXPECT_FALSE(index.IsOpen());
    EXPECT_ANY_THROW(
        index.SelectIds("SELECT rowid FROM name_en WHERE name_en MATCH ?3 AND rowid > ?1 LIMIT ?2", 0, 5, {"\"a\"*"}));
}

}  // namespace

namespace {

// Word endings, category names and slips: queries that a search by folded prefixes alone misses.
// Ids 1..7; the catalog's categories are given by WithCategories below.
std::vector<AddonTexts> EndingsCatalog() {
    return {
        {{{"en", "Old Stone Keep"}, {"ru", "Старая каменная крепость"}}, {{"en", "A sturdy castle with towers."}}},
        {{{"ru", "Моя кошка"}, {"en", "My Cat"}}, {}},
        {{{"en", "Holiday Calender"}, {"de", "Ferienkalender"}}, {}},
        {{{"de", "Alte Häuser"}, {"en", "Old Homes"}}, {}},
        {{{"tr", "Pofuduk Kediler"}, {"en", "Fluffy Cats"}}, {}},
        {{{"es", "Castillos del norte"}, {"fr", "Les châteaux"}}, {}},
        {{{"en", "Moon Calendar"}}, {}},
    };
}

TEST(SearchEndingsAndSlips, FindsOtherFormsOfAWordCategoryNamesAndOneSlip) {
    SearchCatalog catalog(EndingsCatalog(), {{"Castles", "Замки", {1}}});
    const std::vector<MatchCase> cases{
        {"castles", "en", {1}},       // the description says "castle"
        {"castles", "ru", {1}},       // the English stem in a Russian session
        {"замки", "ru", {1}},         // the category's own name
        {"кошки", "ru", {2}},         // "кошка"
        {"kedi", "tr", {5}},          // "kediler"
        {"castillo", "es", {6}},      // "castillos"
        {"chateau", "fr", {6}},       // "châteaux"
        {"calendar", "en", {7, 3}},   // the exact match, then "calender", one letter wrong
        {"kalnder", "en", {}},        // two slips
        {"holidya", "en", {3}},       // two letters swapped
        {"stoone keep", "en", {1}},   // one letter too many
        {"keep calendar", "en", {}},  // every word must still match
        {"cats", "en", {2, 5}},       // "cat" and "cats" in the names
    };
    for (const MatchCase& c : cases)
        EXPECT_THAT(catalog.Search(c.Query, c.Locale), ElementsAreArray(c.Expected)) << c.Query << " in " << c.Locale;
}

// The words a result's name marks: those the query met by prefix, by stem or by one slip, with
// every byte of the shown word (capitals, accents, a decomposed accent) inside the mark.
TEST(SearchHighlight, MarksTheWordsTheQueryMet) {
    const struct {
        const char* Query;
        const char* Text;
        const char* Marked;
    } cases[] = {
        {"cot mead", "Meadow Cottages", "[Meadow] [Cottages]"},
        {"castles", "Old Castle Ruins", "Old [Castle] Ruins"},
        {"кошки", "Моя кошка", "Моя [кошка]"},
        {"calendar", "Holiday Calender", "Holiday [Calender]"},
        {"lodz", "Łódzka Wieś", "[Łódzka] Wieś"},
        {"resume", "Re\xCC\x81sume\xCC\x81, tool", "[Re\xCC\x81sume\xCC\x81], tool"},
        {"add-on 12", "Add-on 12 (add-on 1)", "[Add]-[on] [12] ([add]-[on] 1)"},
        {"zzz", "Meadow Cottages", "Meadow Cottages"},
    };
    for (const auto& c : cases) {
        app::SearchHighlighter highlighter(c.Query);
        const std::string text = c.Text;
        std::string marked;
        std::size_t at = 0;
        for (const auto& [first, end] : highlighter.MatchedWords(text)) {
            marked += text.substr(at, first - at) + "[" + text.substr(first, end - first) + "]";
            at = end;
        }
        EXPECT_EQ(marked + text.substr(at), c.Marked) << c.Query;
    }
}

// A name ranks above a category name, which ranks above a description, in every language; a
// slip comes after every exact match.
TEST(SearchRanking, NamesThenCategoriesThenDescriptionsThenSlips) {
    SearchCatalog catalog(
        {
            {{{"en", "Lamp Pack"}, {"ru", "Лампы"}}, {{"en", "Needs: doors, windows."}, {"ru", "Нужны двери."}}},
            {{{"en", "Door Pack"}, {"ru", "Двери"}}, {}},
            {{{"en", "Gate Set"}, {"ru", "Ворота"}}, {}},
            {{{"en", "Doorz"}}, {}},
        },
        {{"Doors", "Двери", {3}}});
    EXPECT_THAT(catalog.Search("doors", "en"), ElementsAre(2, 3, 1, 4));  // "Doorz" is one slip away
    EXPECT_THAT(catalog.Search("двери", "ru"), ElementsAre(2, 3, 1));
    EXPECT_THAT(catalog.Search("doorz", "en"), ElementsAre(4, 2, 3, 1));  // exact, then the slips
}

}  // namespace
