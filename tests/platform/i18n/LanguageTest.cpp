// SPDX-License-Identifier: MIT
// The translation layer: plural rules as gettext writes them, .mo files as msgfmt makes them
// (the shipped catalogues themselves) and damaged ones, the choice of language from the
// environment and the browser, and the formatting of shown texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DataDirectory.hpp"
#include "platform/Resources.hpp"
#include "platform/TextFile.hpp"
#include "platform/i18n/Catalogue.hpp"
#include "platform/i18n/Language.hpp"
#include "platform/i18n/PluralRule.hpp"

namespace cl {
namespace {

namespace fs = std::filesystem;

// The catalogues this build compiled from po/.
fs::path LocaleDir() {
    // Tests that load from here need the catalogues built first. Below it each language has
    // LC_MESSAGES/chromalift.mo, the layout UseLanguage searches too.
    return fs::path(Resources::BuiltLayout().binaryDir) / "locale";
}

// Puts English back, whatever a test chose.
class LanguageTest : public ::testing::Test {
  protected:
    // The chosen catalogue belongs to the process, not to a test object, so without this reset a
    // later test would see the last language loaded. An empty catalogue holds no texts, so lookups
    // give back the English.
    void TearDown() override { UseCatalogue(Catalogue(), "en"); }
};

TEST_F(LanguageTest, PluralRulesPickTheFormsOfEachLanguage) {
    // Forms count from 0. For 12 the last digit 2 fits the middle range, but 12 % 100 is neither
    // below 10 nor at least 20, so form 2 is left. For 111 the first test fails because 111 % 100
    // is 11.
    const std::string russian =
        "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || "
        "n%100>=20) ? 1 : 2);";
    // The first test is n==1 here, not n%10==1 as in Russian, so 21 gets form 2 where Russian
    // gives form 0.
    const std::string polish =
        "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);";
    // The comparison's result, 0 or 1, is itself the form. Zero tells the two rules apart: 0 > 1
    // is false and gives form 0 in French, 0 != 1 is true and gives form 1 in German.
    const std::string french = "nplurals=2; plural=(n > 1);";
    const std::string german = "nplurals=2; plural=(n != 1);";
    const struct {
        // A reference, so the rule strings above have to outlive the table.
        const std::string& rule;
        std::vector<std::pair<int, int>> formOf;  // n, form
    } cases[] = {
        {russian,
         {{0, 2},
          {1, 0},
          {2, 1},
          {4, 1},
          {5, 2},
          {11, 2},
          {12, 2},
          {21, 0},
          {22, 1},
          {111, 2},
          {1000001, 0}}},
        {polish, {{0, 2}, {1, 0}, {2, 1}, {5, 2}, {12, 2}, {21, 2}, {22, 1}, {112, 2}}},
        {french, {{0, 0}, {1, 0}, {2, 1}}},
        {german, {{0, 1}, {1, 0}, {2, 1}}},
    };
    for (const auto& c : cases) {
        // Asserted before use, because FormFor is then called through the optional.
        const std::optional<PluralRule> rule = PluralRule::Parse(c.rule);
        ASSERT_TRUE(rule) << c.rule;
        for (const auto& [n, form] : c.formOf)
            EXPECT_EQ(rule->FormFor(static_cast<std::uint64_t>(n)), form) << c.rule << " n=" << n;
    }
    EXPECT_EQ(PluralRule::Parse(russian)->count(), 3);
    // English, the rule without a catalogue.
    EXPECT_EQ(PluralRule().FormFor(1), 0);
    // A default-constructed rule has two forms: 1 takes the first, other counts such as 7 the
    // second.
    EXPECT_EQ(PluralRule().FormFor(7), 1);
}

TEST_F(LanguageTest, ABadPluralRuleIsRefusedAndAnOddOneStaysInRange) {
    // Each entry breaks one thing: a missing half, a cut expression, a conditional without its
    // colon, a count of zero or one that is no number, crossed parentheses. The last is balanced
    // and refused only for its depth of 5000, which a recursive parser could not follow without
    // using up the stack.
    const std::vector<std::string> bad = {"",
                                          "nplurals=2;",
                                          "plural=n!=1;",
                                          "nplurals=2; plural=(n != ;",
                                          "nplurals=2; plural=n ? 1;",
                                          "nplurals=0; plural=0;",
                                          "nplurals=2; plural=n )( 1;",
                                          "nplurals=x; plural=0;",
                                          std::string("nplurals=2; plural=") +
                                              std::string(5000, '(') + "n" +
                                              std::string(5000, ')') + ";"};
    // The message is cut to 60 characters because the deeply nested rule runs to more than 10,000.
    for (const std::string& rule : bad)
        EXPECT_FALSE(PluralRule::Parse(rule)) << rule.substr(0, 60);
    // Division by zero and a form past the count fall back to the first form.
    EXPECT_EQ(PluralRule::Parse("nplurals=2; plural=n/0;")->FormFor(5), 0);
    EXPECT_EQ(PluralRule::Parse("nplurals=2; plural=n%0;")->FormFor(5), 0);
    // With n = 1 the expression gives 6, but only forms 0 and 1 exist, so the answer is 0 and can
    // still index the translations.
    EXPECT_EQ(PluralRule::Parse("nplurals=2; plural=n+5;")->FormFor(1), 0);
    EXPECT_EQ(PluralRule::Parse("nplurals=1; plural=0;")->FormFor(9), 0);
    // Conditionals group to the right, as in C: for n = 0, !n is 1 and form 2 is taken before n<=1
    // is looked at.
    EXPECT_EQ(PluralRule::Parse("nplurals=3; plural=!n ? 2 : n<=1 ? 0 : 1;")->FormFor(0), 2);
}

TEST_F(LanguageTest, TheShippedCataloguesTranslateWithTheirPluralForms) {
    std::ostringstream warnings;
    // Returns the name of the language actually taken. It is asserted because the texts below mean
    // nothing if the catalogue did not load.
    ASSERT_EQ(UseLanguage({"ru"}, LocaleDir(), warnings), "ru") << warnings.str();
    EXPECT_EQ(Tr("TRY AGAIN"), "ЕЩЁ РАЗ");
    // The English pair is the key and the number picks the Russian form: 1 and 21 share the first,
    // 3 takes the second, 5 the third. The number then fills %d.
    EXPECT_EQ(TrN("+%d move", "+%d moves", 1), "+1 ход");
    EXPECT_EQ(TrN("+%d move", "+%d moves", 3), "+3 хода");
    EXPECT_EQ(TrN("+%d move", "+%d moves", 5), "+5 ходов");
    EXPECT_EQ(TrN("+%d move", "+%d moves", 21), "+21 ход");
    // The count is the first argument and the list follows it, so 2 fills %d and "60" fills %s.
    EXPECT_EQ(TrN("+%d move for %s", "+%d moves for %s", 2, {"60"}), "+2 хода за 60");
    // A text the catalogue does not hold is shown in English.
    EXPECT_EQ(Tr("no such text"), "no such text");
    // The fallback also uses the English plural rule, not the Russian one: 2 gives the plural
    // text.
    EXPECT_EQ(TrN("%d thing", "%d things", 2), "2 things");

    // A second call replaces the Russian catalogue.
    ASSERT_EQ(UseLanguage({"de"}, LocaleDir(), warnings), "de");
    EXPECT_EQ(FormatText(Tr("LEVEL %s"), {"7"}), "LEVEL 7");
    // Positions let a translation reorder its arguments: %1$d is the count 1 and %2$s is "50",
    // though the price comes first in the sentence. Both English forms are the same text, yet the
    // count still picks the German singular.
    EXPECT_EQ(TrN("A continue costs %2$s coins:\n%1$d more needed.",
                  "A continue costs %2$s coins:\n%1$d more needed.", 1, {"50"}),
              "Weiterspielen kostet 50 Münzen:\n1 fehlt noch.");
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(LanguageTest, EveryShippedCatalogueReadsAndTranslatesEveryShownText) {
    // The names match the directories under the locale directory. A new catalogue is checked here
    // only once it is added to this list.
    const std::vector<std::string> languages = {"de", "es", "fr", "it", "pl", "pt_BR", "ru", "tr"};
    for (const std::string& language : languages) {
        std::string error;
        // Loaded directly, not through UseLanguage, which would pass over an unreadable catalogue
        // with a warning and hide which one failed.
        const std::optional<Catalogue> catalogue =
            Catalogue::Load(LocaleDir() / language / "LC_MESSAGES" / "chromalift.mo", &error);
        ASSERT_TRUE(catalogue) << language << ": " << error;
        // Everything but the game's name, which stays as it is.
        EXPECT_GE(catalogue->size(), 60u) << language;
        EXPECT_NE(catalogue->Text("TAP TO PLAY"), "TAP TO PLAY") << language;
        // The conditional binds loosest, so this reads as: 3 forms for Polish or Russian,
        // otherwise 2.
        EXPECT_EQ(catalogue->pluralRule().count(), language == "pl" || language == "ru" ? 3 : 2)
            << language;
    }
}

TEST_F(LanguageTest, ADamagedCatalogueIsRefusedWithAReason) {
    // A real catalogue's bytes, from which the damaged ones are cut, so each case differs from a
    // readable file in one way.
    std::string good;
    {
        std::string reason;
        const auto bytes =
            ReadTextFile(LocaleDir() / "fr" / "LC_MESSAGES" / "chromalift.mo", 1 << 20, &reason);
        ASSERT_TRUE(bytes) << reason;
        good = *bytes;
    }
    // A .mo header takes 28 bytes, so 20 bytes end inside it and 40 bytes leave only 12 for the
    // tables that locate the strings. The bad magic case keeps its full length and changes just
    // the first four bytes.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"too short", good.substr(0, 20)},
        {"bad magic", "XXXX" + good.substr(4)},
        {"cut in its tables", good.substr(0, 40)},
        {"cut in its strings", good.substr(0, good.size() / 2)},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Catalogue::FromMo(c.bytes, &error)) << c.what;
        EXPECT_NE(error, "") << c.what;
    }
    // The untouched bytes must still load, which shows that the refusals above come from the
    // damage.
    std::string error;
    EXPECT_TRUE(Catalogue::FromMo(good, &error)) << error;

    // In the game a damaged catalogue is passed over for the next language, with a warning.
    TemporaryDirectory dir{"chromalift-language-test-"};
    fs::create_directories(dir.path() / "de" / "LC_MESSAGES");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // UseLanguage reads it. Binary mode keeps the bytes unchanged on platforms that translate line
    // ends.
    std::ofstream(dir.path() / "de" / "LC_MESSAGES" / "chromalift.mo", std::ios::binary)
        << good.substr(0, 40);
    fs::create_directories(dir.path() / "fr" / "LC_MESSAGES");
    std::ofstream(dir.path() / "fr" / "LC_MESSAGES" / "chromalift.mo", std::ios::binary) << good;
    std::ostringstream warnings;
    // The list is in order of preference: German is tried, found cut off at 40 bytes, and French
    // is taken.
    EXPECT_EQ(UseLanguage({"de", "fr"}, dir.path(), warnings), "fr");
    EXPECT_NE(warnings.str().find("cannot read the translations"), std::string::npos)
        << warnings.str();
    EXPECT_EQ(CurrentLanguage(), "fr");
}

TEST_F(LanguageTest, EnglishFirstOrNoCatalogueMeansEnglish) {
    std::ostringstream warnings;
    // English ends the search even in a regional form, so the German catalogue behind it is not
    // loaded, and the result is plain "en".
    EXPECT_EQ(UseLanguage({"en_GB", "en", "de"}, LocaleDir(), warnings), "en");
    EXPECT_EQ(Tr("TRY AGAIN"), "TRY AGAIN");
    EXPECT_EQ(UseLanguage({"xx", "yy_ZZ"}, LocaleDir(), warnings), "en");
    EXPECT_EQ(UseLanguage({}, LocaleDir(), warnings), "en");
    EXPECT_EQ(UseLanguage({"de"}, "/nonexistent-locale-dir", warnings), "en");
    // A language without a catalogue, or a missing directory, is no cause for a warning; only a
    // catalogue that is there but unreadable is.
    EXPECT_EQ(warnings.str(), "");
}

TEST_F(LanguageTest, TheEnvironmentNamesLanguagesAsGettextReadsIt) {
    // Of LC_ALL, LC_MESSAGES and LANG, the first that is set and not empty decides alone. Its
    // encoding after the dot and modifier after the @ are dropped, and the bare language follows
    // the regional name: fr_FR@euro gives fr_FR, then fr.
    const struct {
        const char *language, *lcAll, *lcMessages, *lang;
        std::vector<std::string> preferred;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, {}},
        {nullptr, nullptr, nullptr, "C.UTF-8", {}},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", {"de_DE", "de"}},
        {nullptr, nullptr, nullptr, "pt_BR.UTF-8", {"pt_BR", "pt"}},
        {nullptr, nullptr, "ru_RU.UTF-8", "de_DE.UTF-8", {"ru_RU", "ru"}},
        {nullptr, "fr_FR@euro", "ru_RU.UTF-8", "de_DE.UTF-8", {"fr_FR", "fr"}},
        {"", "", "", "it_IT.UTF-8", {"it_IT", "it"}},
        // LANGUAGE is a list, tried first, but only when the locale is not C.
        {"tr:pl", nullptr, nullptr, "de_DE.UTF-8", {"tr", "pl", "de_DE", "de"}},
        {"pt_BR:de", nullptr, nullptr, "en_US.UTF-8", {"pt_BR", "pt", "de", "en_US", "en"}},
        {"de", nullptr, nullptr, "C", {}},
        {"de", "POSIX", nullptr, "fr_FR.UTF-8", {}},
    };
    // A null stands for an unset variable. The message prints a dash for it, since streaming a
    // null character pointer is undefined.
    for (const auto& c : cases)
        EXPECT_EQ(PreferredLanguages(c.language, c.lcAll, c.lcMessages, c.lang), c.preferred)
            << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
}

TEST_F(LanguageTest, BrowserTagsNameLanguagesAsTheCataloguesDo) {
    // The order of the tags is kept, and each regional name is followed by its bare language
    // before the next tag.
    EXPECT_EQ(PreferredLanguagesFromTags({"pt-BR", "en-US"}),
              (std::vector<std::string>{"pt_BR", "pt", "en_US", "en"}));
    // Case is normalised, language lower and region upper, so the name matches a catalogue
    // directory where file names are case-sensitive.
    EXPECT_EQ(PreferredLanguagesFromTags({"DE-de"}), (std::vector<std::string>{"de_DE", "de"}));
    // A tag with a script part is reduced to its language; neither Hant nor TW is kept.
    EXPECT_EQ(PreferredLanguagesFromTags({"zh-Hant-TW", "ru"}),
              (std::vector<std::string>{"zh", "ru"}));
    EXPECT_EQ(PreferredLanguagesFromTags({"pt_BR.UTF-8"}),
              (std::vector<std::string>{"pt_BR", "pt"}));
    EXPECT_EQ(PreferredLanguagesFromTags({"", "fr"}), (std::vector<std::string>{"fr"}));
}

TEST_F(LanguageTest, FormatsFillArgumentsInOrderOrByPosition) {
    // Arguments arrive as text, so %d and %s are filled alike. Positions count from 1. A
    // placeholder with no argument left, an unknown letter and a lone percent sign stay as
    // written.
    const struct {
        const char* format;
        std::vector<std::string> arguments;
        const char* shown;
    } cases[] = {
        {"%d more", {"3"}, "3 more"},
        {"%s coins: %d more", {"50", "3"}, "50 coins: 3 more"},
        {"%2$s then %1$d", {"1", "two"}, "two then 1"},
        {"100%% sure", {}, "100% sure"},
        // A damaged translation shows its mistake rather than reading past the arguments.
        {"%d and %d", {"1"}, "1 and %d"},
        {"%3$s", {"a"}, "%3$s"},
        {"%x %", {"a"}, "%x %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatText(c.format, c.arguments), c.shown) << c.format;
}

}  // namespace
}  // namespace cl
