// The texts the app shows in its eleven languages, read from the repository's sources: the
// interface string tables and the default catalog's names and descriptions. These tests keep one
// voice per language (the glossary's word for each core term), the marks the app parses, the
// typography a line break can ruin, and labels short enough for their buttons and bars.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/localization/LocalizationTable.h"
#include "engine/localization/NumberFormat.h"

namespace {

namespace fs = std::filesystem;

// InterfaceTexts looks up only these codes, so a language missing here is never checked in the
// string tables. "en" has to stay: the other languages are compared with it.
const std::vector<std::string> Languages = {"en", "fr", "de", "id", "pl", "pt", "ru", "es", "it", "tr", "uk"};

// The assets folder is a sibling of the catalog folder: "repo/catalog" leads to
// "repo/assets/localization". The macro must not end in a slash, since parent_path would then
// remove only the slash.
fs::path LocalizationFolder() { return fs::path(CATALOG_SOURCE_DIR).parent_path() / "assets" / "localization"; }

// One text in every language, named by where it comes from ("MainMenu.Welcome",
// "catalog/АДДОНЫ/haunted-manor [description]").
struct TranslatedText {
    std::string Where;
    // A language without a text has no entry here. Tests that read with at() throw on such a gap,
    // so a check that wants a readable message tests count() first.
    std::map<std::string, std::string> ByLanguage;
};

std::vector<TranslatedText> InterfaceTexts() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& file : fs::directory_iterator(LocalizationFolder() / "strings"))
        if (file.path().extension() == ".json") files.push_back(file.path());
    // Directory order is unspecified; sorting keeps the order of texts, and so of failure
    // messages, the same on every machine.
    std::sort(files.begin(), files.end());
    std::vector<TranslatedText> texts;
    for (const fs::path& file : files) {
        engine::LocalizationTable table = engine::LocalizationTable::FromFile(file);
        for (const std::string& key : table.Keys()) {
            TranslatedText text{table.Name() + "." + key, {}};
            // Find returns null when the key has no text in the language. The entry is then left
            // out, not stored as an empty string, so that the placeholder test can report it as
            // missing.
            for (const std::string& language : Languages)
                if (const std::string* value = table.Find(key, language)) text.ByLanguage[language] = *value;
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

// The catalog's text files: `code: text` entries, `[section]` headers, `#` comments, and lines
// starting with a space or a tab continuing the entry above on a new line.
void ReadCatalogFile(const fs::path& file, const std::string& where, std::vector<TranslatedText>& texts) {
    std::ifstream in(file);
    std::string line;
    // Stays empty until the first header, so a file without headers, such as a category's names,
    // ends up as a single text.
    std::string section;
    std::map<std::string, TranslatedText> sections;
    // Points at the value that a continuation line extends. It may be kept across later insertions
    // because a std::map never moves its elements.
    std::string* last = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A byte order mark has to go before the tests below, or the first line would not be
        // recognised as a comment or a header.
        if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        // Skipped lines leave the last entry in place, so an indented line after a blank line or a
        // comment still continues it.
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // The brackets are kept, which is how the place name comes to end in " [description]".
            section = line;
            // Without this an indented line right below a header would be added to the last entry
            // of the section before it.
            last = nullptr;
            continue;
        }
        if ((line[0] == ' ' || line[0] == '\t') && last) {
            *last += "\n" + line.substr(line.find_first_not_of(" \t"));
            continue;
        }
        // Only the first colon separates the code from the text, so "en: Time: 10:30" gives the
        // text "Time: 10:30".
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        TranslatedText& text = sections[section];
        text.Where = where;
        if (!section.empty()) text.Where.append(" ").append(section);
        std::string value = line.substr(colon + 1);
        // For a value of nothing but spaces the search finds no position, and the limit to the
        // value's size erases all of it.
        value.erase(0, std::min(value.find_first_not_of(' '), value.size()));
        while (!value.empty() && value.back() == ' ') value.pop_back();
        // A code given twice in one section keeps the later text. The pointer is taken to the
        // stored value, not to the local one, so that continuation lines reach the map.
        last = &(text.ByLanguage[line.substr(0, colon)] = value);
    }
    // A section enters the map with its first entry, so a header with nothing below it yields no
    // text. Sections come out in the order of their names, not of the file.
    for (auto& [name, text] : sections) texts.push_back(std::move(text));
}

std::vector<TranslatedText> CatalogTexts() {
    std::vector<TranslatedText> texts;
    const fs::path catalog(CATALOG_SOURCE_DIR);
    for (const auto& [folder, file] :
         {std::pair{"АДДОНЫ", "ОПИСАНИЕ.txt"}, std::pair{"КАТЕГОРИИ", "ЛОКАЛИЗАЦИЯ.txt"}}) {
        std::vector<fs::path> entries;
        // u8path reads the Cyrillic names as UTF-8 whatever the system's narrow encoding is.
        // Folders without the expected text file are passed over in silence; the glossary test's
        // minimum count guards against finding too few.
        for (const fs::directory_entry& entry : fs::directory_iterator(catalog / fs::u8path(folder)))
            if (fs::exists(entry.path() / fs::u8path(file))) entries.push_back(entry.path());
        std::sort(entries.begin(), entries.end());
        for (const fs::path& entry : entries)
            ReadCatalogFile(entry / fs::u8path(file),
                            std::string("catalog/") + folder + "/" + entry.filename().string(), texts);
    }
    return texts;
}

// --- UTF-8, letter case and words ----------------------------------------------------------

std::u32string Decode(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte tells the length of the sequence. The input is taken to be valid UTF-8: a
        // stray continuation byte would be read as the start of a pair.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask removes the length bits, and each following byte adds six more. For "é", C3 A9:
        // 0x03 shifted by six is 0xC0, and with 0x29 it becomes 0xE9.
        char32_t point = length == 1 ? c : length == 2 ? c & 0x1F : length == 3 ? c & 0x0F : c & 0x07;
        // The second condition keeps a sequence cut off at the end of the text from reading past
        // it.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(point);
        i += length;
    }
    return out;
}

// The reverse of Decode, choosing the shortest form for each character. U+20AC goes through the
// three-byte branch: 0xE0 | 0x2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Lower case for the scripts of the eleven languages: Latin with its Western, Central European
// and Turkish letters, and Cyrillic.
char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // 0xD7 is the multiplication sign, which sits among the capitals and has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    // Must come before the next line, where the Turkish İ (0x130) would turn into 0x131, the
    // dotless ı.
    if (c == 0x130) return U'i';
    // In these ranges capitals are even and the small letter follows, so setting the low bit is
    // enough: 0x118 (Ę) becomes 0x119, and a small letter stays as it is.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
    // Here the parity is the other way round: capitals are odd. Ł is 0x141 and becomes 0x142,
    // while 0x142 is returned unchanged.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    // The letters before А lie 80 below their small forms, not 32: the Ukrainian Є, 0x404, becomes
    // 0x454.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x460 && c <= 0x4FF) return c | 1;
    return c;
}

// A tag is replaced by nothing, not by a space, so "<b>tap</b>" gives "tap", and two words with
// only a tag between them run together.
std::string WithoutTags(const std::string& text) { return std::regex_replace(text, std::regex("<[^>]*>"), ""); }

bool IsWordLetter(char32_t c) {
    return c == U'-' || (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000);
}

// The text's words (runs of letters, digits and hyphens) joined by single spaces and led by one,
// so that " stem" finds a word starting with the stem and "-stem" a part of a hyphenated word. In
// lower case unless `keepCase`.
std::string Words(const std::string& text, bool keepCase = false) {
    std::u32string out = U" ";
    for (char32_t c : Decode(WithoutTags(text))) {
        if (IsWordLetter(c))
            out.push_back(keepCase ? c : Lower(c));
        else if (out.back() != U' ')
            out.push_back(U' ');
    }
    return Encode(out);
}

// Expects the output of Words. In " tap add-on " the stems "ad" and "on" are found, "dd" is not,
// since a match has to begin at a space or a hyphen. A stem of several words works because they
// are joined by single spaces.
bool HasStem(const std::string& words, const std::string& stem) {
    return words.find(" " + stem) != std::string::npos || words.find("-" + stem) != std::string::npos;
}

// Whether the words hold the phrase as whole words (a whole part of a hyphenated word counts).
bool HasPhrase(const std::string& words, const std::string& phrase) {
    const std::string padded = words + " ";
    return padded.find(" " + phrase + " ") != std::string::npos || padded.find("-" + phrase + " ") != std::string::npos;
}

// --- The glossary ----------------------------------------------------------------------------

struct Glossary {
    struct Entry {
        std::string Word;
        // Beginnings of words in lower case, several where inflection changes the beginning. One
        // match is enough for a text to count as using the term.
        std::vector<std::string> Stems;
        std::vector<std::string> Forbidden;
    };
    // term -> language -> entry
    std::map<std::string, std::map<std::string, Entry>> Terms;
    // term -> language -> keys whose translation rightly goes without the term
    std::map<std::string, std::map<std::string, std::set<std::string>>> Rephrased;
    // term -> language -> keys where a forbidden word rightly means something else
    std::map<std::string, std::map<std::string, std::set<std::string>>> OtherSense;
    // language -> the form of address it uses, and the other form's words, in their case
    struct Address {
        std::string Word;
        std::vector<std::string> Forbidden;
    };
    std::map<std::string, Address> Addresses;

    static Glossary Read() {
        std::ifstream in(LocalizationFolder() / "glossary.json");
        const nlohmann::json json = nlohmann::json::parse(in);
        Glossary glossary;
        for (const auto& [term, languages] : json.at("terms").items())
            for (const auto& [language, entry] : languages.items())
                glossary.Terms[term][language] = {entry.at("word").get<std::string>(),
                                                  entry.at("stems").get<std::vector<std::string>>(),
                                                  entry.at("forbidden").get<std::vector<std::string>>()};
        for (const auto& [section, keysOf] :
             {std::pair{"rephrased", &glossary.Rephrased}, std::pair{"otherSense", &glossary.OtherSense}})
            if (json.contains(section))
                for (const auto& [term, languages] : json.at(section).items())
                    for (const auto& [language, keys] : languages.items())
                        for (const auto& [key, reason] : keys.items()) (*keysOf)[term][language].insert(key);
        if (json.contains("address"))
            for (const auto& [language, entry] : json.at("address").items())
                glossary.Addresses[language] = {entry.at("word").get<std::string>(),
                                                entry.at("forbidden").get<std::vector<std::string>>()};
        return glossary;
    }

    static bool Listed(const std::map<std::string, std::map<std::string, std::set<std::string>>>& keysOf,
                       const std::string& term, const std::string& language, const std::string& key) {
        const auto languages = keysOf.find(term);
        if (languages == keysOf.end()) return false;
        const auto keys = languages->second.find(language);
        return keys != languages->second.end() && keys->second.count(key);
    }
};

TEST(Glossary, NamesEveryCoreTermInEveryLanguageWithStemsInLowerCase) {
    const Glossary glossary = Glossary::Read();
    const std::vector<std::string> core = {"add-on", "pack",      "skin",     "world",      "download", "install",
                                           "tap",    "try again", "settings", "favourites", "app",      "file"};
    for (const std::string& term : core) {
        SCOPED_TRACE(term);
        ASSERT_EQ(glossary.Terms.count(term), 1u);
        for (const std::string& language : Languages) {
            ASSERT_EQ(glossary.Terms.at(term).count(language), 1u) << language;
            const Glossary::Entry& entry = glossary.Terms.at(term).at(language);
            EXPECT_FALSE(entry.Word.empty()) << language;
            ASSERT_FALSE(entry.Stems.empty()) << language;
            // A stem is matched against lower-cased words: one with a capital would never match.
            for (const std::string& stem : entry.Stems) EXPECT_EQ(" " + stem, Words(stem)) << language;
            // A forbidden phrase is matched as whole words: written otherwise, it would never match.
            for (const std::string& phrase : entry.Forbidden) EXPECT_EQ(" " + phrase, Words(phrase)) << language;
            EXPECT_TRUE(HasStem(Words(entry.Word), entry.Stems.front()) || entry.Stems.size() > 1)
                << language << ": the word " << entry.Word << " has none of its stems";
        }
    }
}

TEST(Glossary, NoTextUsesAnotherWordForACoreTerm) {
    const Glossary glossary = Glossary::Read();
    std::vector<TranslatedText> texts = InterfaceTexts();
    std::vector<TranslatedText> catalog = CatalogTexts();
    ASSERT_GT(catalog.size(), 50u);
    texts.insert(texts.end(), catalog.begin(), catalog.end());
    for (const TranslatedText& text : texts)
        for (const auto& [language, value] : text.ByLanguage) {
            const std::string words = Words(value);
            for (const auto& [term, languages] : glossary.Terms) {
                const auto entry = languages.find(language);
                if (entry == languages.end()) continue;
                if (Glossary::Listed(glossary.OtherSense, term, language, text.Where)) continue;
                for (const std::string& forbidden : entry->second.Forbidden)
                    EXPECT_FALSE(HasPhrase(words, forbidden))
                        << text.Where << " in " << language << " says \"" << forbidden << "\" for " << term
                        << " (the glossary's word is \"" << entry->second.Word << "\"): " << value;
            }
        }
}

TEST(Glossary, WhereTheEnglishNamesACoreTermEveryLanguageUsesItsWord) {
    const Glossary glossary = Glossary::Read();
    for (const TranslatedText& text : InterfaceTexts()) {
        const std::string english = Words(text.ByLanguage.at("en"));
        for (const auto& [term, languages] : glossary.Terms) {
            const bool named = std::any_of(languages.at("en").Stems.begin(), languages.at("en").Stems.end(),
                                           [&](const std::string& stem) { return HasStem(english, stem); });
            if (!named) continue;
            for (const auto& [language, entry] : languages) {
                if (Glossary::Listed(glossary.Rephrased, term, language, text.Where)) continue;
                const std::string words = Words(text.ByLanguage.at(language));
                EXPECT_TRUE(std::any_of(entry.Stems.begin(), entry.Stems.end(),
                                        [&](const std::string& stem) { return HasStem(words, stem); }))
                    << text.Where << " in " << language << " lacks the word for " << term << " (\"" << entry.Word
                    << "\"): " << text.ByLanguage.at(language);
            }
        }
    }
}

// Every text of a language speaks to the reader in the same form: German "du", Indonesian
// "kamu", French "vous" and so on; the other form's pronouns are matched as whole words in their
// case as written.
TEST(Glossary, EveryTextOfALanguageAddressesTheReaderInItsOneForm) {
    const Glossary glossary = Glossary::Read();
    for (const char* language : {"de", "id"}) EXPECT_EQ(glossary.Addresses.count(language), 1u) << language;
    std::vector<TranslatedText> texts = InterfaceTexts();
    std::vector<TranslatedText> catalog = CatalogTexts();
    texts.insert(texts.end(), catalog.begin(), catalog.end());
    for (const TranslatedText& text : texts)
        for (const auto& [language, value] : text.ByLanguage) {
            const auto address = glossary.Addresses.find(language);
            if (address == glossary.Addresses.end()) continue;
            const std::string words = Words(value, true);
            const std::string lower = Words(value);
            for (const std::string& other : address->second.Forbidden) {
                // A word written in lower case in the glossary is matched in any case.
                const bool anyCase = Words(other) == " " + other;
                EXPECT_FALSE(HasPhrase(anyCase ? lower : words, other))
                    << text.Where << " in " << language << " says \"" << other << "\", but every " << language
                    << " text addresses the reader as \"" << address->second.Word << "\" (glossary.json, \"address\"); "
                    << "write it in that form, with the verbs and possessives that go with it: " << value;
            }
        }
}

// --- Marks, typography and length ------------------------------------------------------------

std::multiset<std::string> Matches(const std::string& text, const std::regex& pattern) {
    // A multiset compares how often each match occurs but not where: "{1} of {0}" equals "{0} of
    // {1}", while a placeholder used twice differs from one used once.
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.insert(it->str());
    return found;
}

TEST(LocalizedTexts, EveryLanguageKeepsThePlaceholdersAndTagsOfTheEnglish) {
    const std::regex placeholder(R"(\{\d+\})");
    const std::regex tag("<[^>]*>");
    for (const TranslatedText& text : InterfaceTexts()) {
        const std::string& english = text.ByLanguage.at("en");
        for (const std::string& language : Languages) {
            ASSERT_EQ(text.ByLanguage.count(language), 1u) << text.Where << " has no text in " << language;
            // A count's plural mark stands for its argument's mark.
            const std::string value =
                engine::SelectPluralForms(text.ByLanguage.at(language), engine::Locale(language), {});
            EXPECT_EQ(Matches(value, placeholder), Matches(english, placeholder)) << text.Where << " in " << language;
            EXPECT_EQ(Matches(value, tag), Matches(english, tag)) << text.Where << " in " << language;
        }
    }
}

const std::u32string NarrowNoBreak = U"\u202F";

TEST(LocalizedTexts, FrenchPunctuationStaysOnItsLineWithANarrowNoBreakSpace) {
    std::vector<TranslatedText> texts = InterfaceTexts();
    std::vector<TranslatedText> catalog = CatalogTexts();
    texts.insert(texts.end(), catalog.begin(), catalog.end());
    for (const TranslatedText& text : texts) {
        // Tags go first, so a colon inside one, as in a link, is not taken for punctuation. The
        // search works on code points because « and the narrow space take several bytes each.
        const std::u32string french = Decode(WithoutTags(text.ByLanguage.at("fr")));
        for (size_t i = 0; i < french.size(); ++i) {
            const char32_t c = french[i];
            const bool before = c == U'?' || c == U'!' || c == U':' || c == U';' || c == U'»';
            // "?!" takes one space before the pair; "10:30" none.
            if (before && i > 0 && !(french[i - 1] == U'?' || french[i - 1] == U'!') &&
                !(c == U':' && french[i - 1] >= U'0' && french[i - 1] <= U'9')) {
                // Only U+202F passes; an ordinary space, U+00A0 or a letter before the mark fails.
                // A mark at the very start of the text has nothing before it and is not checked.
                // The position reported counts characters, not bytes.
                EXPECT_EQ(french[i - 1], NarrowNoBreak[0]) << text.Where << ": no narrow no-break space before \""
                                                           << Encode({c}) << "\" at " << i << ": " << Encode(french);
            }
            // The bound is part of the expectation: an opening quote that ends the text fails
            // instead of reading past the end.
            if (c == U'«') {
                EXPECT_TRUE(i + 1 < french.size() && french[i + 1] == NarrowNoBreak[0])
                    << text.Where << ": no narrow no-break space after \"«\": " << Encode(french);
            }
        }
    }
}

TEST(LocalizedTexts, AnEllipsisNeverStartsALineByItself) {
    std::vector<TranslatedText> texts = InterfaceTexts();
    std::vector<TranslatedText> catalog = CatalogTexts();
    texts.insert(texts.end(), catalog.begin(), catalog.end());
    for (const TranslatedText& text : texts)
        for (const auto& [language, value] : text.ByLanguage) {
            const std::u32string letters = Decode(value);
            // Starts at the second character, since an ellipsis that opens the text has nothing
            // before it. A no-break space before it is accepted.
            for (size_t i = 1; i < letters.size(); ++i)
                if (letters[i] == U'…') {
                    EXPECT_FALSE(letters[i - 1] == U' ' || letters[i - 1] == U'\t' || letters[i - 1] == U'\n')
                        << text.Where << " in " << language << ": \"…\" after a breakable space: " << value;
                }
        }
}

// A text that tells the user which button to tap names it as the button reads, in quotes where
// the language inflects it, so the two never drift apart.
TEST(LocalizedTexts, TextsThatNameAButtonQuoteItsLabel) {
    // Each pair is the text that mentions a button and the key of that button's label. Renaming
    // either key in the string tables needs a change here.
    const std::vector<std::pair<std::string, std::string>> references = {
        {"Instructions.Download", "AddonPage.Download"},
        {"Instructions.LongDownload", "AddonPage.Download"},
        {"Onboarding.DownloadText", "AddonPage.Download"},
        {"Instructions.HandOver", "OpenModPage.Open"},
        {"Instructions.LongHandOver", "OpenModPage.Open"},
        {"Instructions.LongNothingHappens", "OpenModPage.Open"},
        {"Onboarding.FavouritesText", "MainMenu.FavoriteAddonsList"},
        {"PrivacyPolicyPage.Text", "CommonButtons.ContactUs"},
    };
    std::map<std::string, TranslatedText> byKey;
    // The move is safe for the key: Where is read to find the slot before the assignment takes the
    // text's contents.
    for (TranslatedText& text : InterfaceTexts()) byKey[text.Where] = std::move(text);
    for (const auto& [key, button] : references) {
        ASSERT_EQ(byKey.count(key), 1u) << key;
        ASSERT_EQ(byKey.count(button), 1u) << button;
        // The label has to appear exactly as the button has it, with the same capitals and spaces.
        // The quotes around it are not checked.
        for (const std::string& language : Languages)
            EXPECT_THAT(byKey.at(key).ByLanguage.at(language),
                        testing::HasSubstr(byKey.at(button).ByLanguage.at(language)))
                << key << " in " << language << " does not name the button " << button;
    }
}

// A label: one line of English without markup that is not a sentence: a title, a button, a
// status line, a field's hint.
bool IsLabel(const std::string& english) {
    if (english.find('\n') != std::string::npos || english.find('<') != std::string::npos) return false;
    // The text must not be empty, since back() needs a last character. A final "!" is allowed, so
    // a short greeting still counts as a label.
    if (english.back() == '.' || english.back() == '?') return false;
    // A mark followed by a space means that a further sentence begins, so "Done. Open it" is not a
    // label even without a final full stop.
    return english.find(". ") == std::string::npos && english.find("! ") == std::string::npos &&
           english.find("? ") == std::string::npos;
}

// Labels longer than 1.6 times their English that are shown whole anyway, each with the reason.
// Every button is at least as wide as ten characters of its text, so a short English word
// ("OK", "Back") counts as ten characters long.
const std::map<std::pair<std::string, std::string>, std::string> ShownToFit = {
    {{"MainMenu.Welcome", "ru"},
     "the greeting is the main menu's heading, a whole line wide; the tours look at it, and a shorter "
     "greeting (\"Привет!\") would not be the app's voice"},
    {{"MyAddons.Remove", "fr"},
     "a card's button whose label shrinks to fit its third of the row; the glossary asks for \"fichier\" "
     "where the English names the file, and \"Supprimer\" alone would not say what goes"},
    // The watch-an-ad question's title has the whole width of its box and shrinks to fit there.
    {{"AddonPage.WatchRewardAdTitle", "de"}, "a box title, a whole box wide, shrinking to fit"},
    {{"AddonPage.WatchRewardAdTitle", "fr"}, "a box title, a whole box wide, shrinking to fit"},
    {{"AddonPage.WatchRewardAdTitle", "uk"}, "a box title, a whole box wide, shrinking to fit"},
};

TEST(LocalizedTexts, LabelsStayWithin160PercentOfTheirEnglishOrAreShownToFit) {
    constexpr size_t ShortestButton = 10;
    std::vector<std::string> overLong;
    std::vector<std::string> unexplained;
    for (const TranslatedText& text : InterfaceTexts()) {
        const std::string& english = text.ByLanguage.at("en");
        if (!IsLabel(english)) continue;
        // Lengths are in characters: counted in bytes, Cyrillic labels would seem about twice as
        // long as they are.
        const size_t room = std::max(Decode(english).size(), ShortestButton);
        for (const auto& [language, value] : text.ByLanguage) {
            const size_t length = Decode(value).size();
            // The 1.6 limit in whole numbers. "Back" counts as 10, so 16 characters pass (160 <=
            // 160) and 17 do not. For an English label of 12 the limit is 192, so 19 pass and 20
            // fail.
            if (length * 10 <= room * 16) continue;
            std::ostringstream line;
            line << text.Where << " " << language << " " << length << "/" << Decode(english).size() << " \"" << value
                 << "\"";
            overLong.push_back(line.str());
            // Every long label is printed below, but only one without an entry in ShownToFit makes
            // the test fail.
            if (!ShownToFit.count({text.Where, language})) unexplained.push_back(line.str());
        }
    }
    for (const std::string& line : overLong) std::cout << "over 1.6x English: " << line << "\n";
    EXPECT_THAT(unexplained, testing::IsEmpty()) << "shorten these or add them, with the reason, to ShownToFit";
}

}  // namespace
