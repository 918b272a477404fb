// Choosing the user's language from the platform's settings, and the compiled catalogs.
#include "system/translation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "system/language.h"

namespace tallymere {
namespace {

using Languages = std::vector<std::string>;

// Leaves the program in English whatever a test chose.
class TranslationTest : public ::testing::Test {
  protected:
    // The chosen language outlives a test, since setLanguage is a free function and translate
    // reads what it last set.
    void TearDown() override { setLanguage(""); }
};

TEST(ChooseLanguage, TakesTheFirstLanguageWithACatalog) {
    struct Case {
        const char* name;
        Languages preferred;
        std::string chosen;
    };
    // An empty result means English, and English ends the search: {"en_US", "es"} gives "", not
    // "es". A language without a catalog doesn't end it: for {"fr_FR", "ja_JP.UTF-8"}, fr_FR is
    // passed over, then ja_JP.UTF-8 loses its region and charset and gives "ja".
    const Case cases[] = {
        {"gettext locale with region and charset", {"es_MX.UTF-8"}, "es"},
        {"BCP 47 tag with a region number", {"es-419"}, "es"},
        {"Japanese as Windows names it", {"ja-JP"}, "ja"},
        {"a language without catalog is passed over", {"fr_FR", "ja_JP.UTF-8"}, "ja"},
        {"English before Spanish stays English", {"en_US", "es"}, ""},
        {"C locale is English", {"C", "es"}, ""},
        {"so is C.UTF-8", {"C.UTF-8", "es"}, ""},
        {"nothing known", {"fr", "de_DE"}, ""},
        {"nothing at all", {}, ""},
        {"empty entries are skipped", {"", "es"}, "es"},
        {"the test language", {"en@pseudo"}, "en@pseudo"},
        {"another English modifier is English", {"en@quot", "es"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(chooseLanguage(c.preferred), c.chosen) << c.name;
}

TEST(LanguagesFromEnvironment, ReadsTheVariablesAsGettextDoes) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Environment environment;
        Languages languages;
    };
    // LANGUAGE's entries come first and the locale's own name last, so ":ja::" with LANG en_GB
    // gives ja, then en_GB. Only a locale of exactly "C", or none set, shuts LANGUAGE out;
    // "C.UTF-8" doesn't.
    const Case cases[] = {
        {"LANGUAGE's list before the locale",
         {{"LANGUAGE", "es_MX:es:en"}, {"LANG", "es_MX.UTF-8"}},
         {"es_MX", "es", "en", "es_MX.UTF-8"}},
        {"LC_ALL before LC_MESSAGES before LANG",
         {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}, {"LANG", "en_US.UTF-8"}},
         {"ja_JP.UTF-8"}},
        {"LC_MESSAGES before LANG", {{"LC_MESSAGES", "es_AR"}, {"LANG", "en_US"}}, {"es_AR"}},
        {"the C locale ignores LANGUAGE", {{"LANGUAGE", "es"}, {"LC_ALL", "C"}}, {"C"}},
        {"C.UTF-8 takes LANGUAGE", {{"LANGUAGE", "ja"}, {"LANG", "C.UTF-8"}}, {"ja", "C.UTF-8"}},
        {"no locale ignores LANGUAGE", {{"LANGUAGE", "es"}}, {"C"}},
        {"empty list entries dropped", {{"LANGUAGE", ":ja::"}, {"LANG", "en_GB"}}, {"ja", "en_GB"}},
    };
    for (const Case& c : cases) {
        // Stands in for getenv, with null for an unset variable, so the real environment can't
        // sway the result. The pointer stays valid as long as the case's map does.
        const auto variable = [&](const char* name) -> const char* {
            const auto it = c.environment.find(name);
            return it != c.environment.end() ? it->second.c_str() : nullptr;
        };
        EXPECT_EQ(languagesFromEnvironment(variable), c.languages) << c.name;
    }
}

TEST_F(TranslationTest, TranslatesTheLeaguesTermsByContext) {
    struct Case {
        const char* language;
        const char* context;
        const char* english;
        const char* translated;
    };
    // The same English word on two controls, translated twice where the leagues say it twice.
    const Case cases[] = {
        {"es", "Form1.Label30", "Earned Run Average", "Efectividad"},
        {"ja", "Form1.Label30", "Earned Run Average", "防御率"},
        {"ja", "Form1.Label5", "Hits", "安打"},
        {"ja", "Form1.Label17", "Hits", "被安打"},
        {"ja", "Form1.Label26", "Winning Percentage", "勝率"},
        {"es", "Form1.Label27", "Batting Average", "Promedio de bateo"},
    };
    // The rows switch between languages, so each sets its own before translating.
    for (const Case& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(translate(c.context, c.english), c.translated) << c.language << " " << c.context;
    }
}

TEST_F(TranslationTest, EnglishAndUnknownTextsStayAsTheyAre) {
    // The leading spaces, the line break and the quotes belong to the text looked up, and the
    // Spanish result below keeps them.
    const std::string question = "   Do you really want to\r\nclose \"Tallymere\"?";
    setLanguage("");
    EXPECT_EQ(translate(question), question);
    EXPECT_EQ(translate("Form1.Label30", "Earned Run Average"), "Earned Run Average");
    setLanguage("es");
    EXPECT_EQ(translate(question), "   ¿De verdad quiere\r\ncerrar \"Tallymere\"?");
    EXPECT_EQ(translate("not a text of the program"), "not a text of the program");
    EXPECT_EQ(translate("Form1.Label99", "Earned Run Average"), "Earned Run Average")
        << "another component's context is another text";
    EXPECT_EQ(translate("Earned Run Average"), "Earned Run Average")
        << "a layout text needs its context";
    // Spanish is still active here, so this also shows that an unknown language drops the earlier
    // choice.
    setLanguage("fr");
    EXPECT_EQ(currentLanguage(), "") << "a language without catalog is English";
    EXPECT_EQ(translate(question), question);
}

TEST_F(TranslationTest, PseudoLanguageAccentsAndLengthensEveryLine) {
    setLanguage(kPseudoLanguage);
    // The letter after & is left plain, the rest take accents, and the padding goes inside the
    // brackets.
    EXPECT_EQ(translate("&Close"), "[&Clöšé~]") << "the accelerator letter stays typeable";
    const std::string message(
        translate("Please enter values for Wins\r\nand Losses before calculating."));
    const auto crlf = message.find("\r\n");
    ASSERT_NE(crlf, std::string::npos) << message;
    // Brackets go around each line, not the whole message, so the first must close before the line
    // break.
    const std::string first = message.substr(0, crlf);
    EXPECT_EQ(first.front(), '[');
    EXPECT_EQ(first.back(), ']');
    EXPECT_NE(first.find("Pléášé"), std::string::npos) << first;
    const auto characters = [](const std::string& s) {
        std::size_t n = 0;
        // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte é counts once and accents don't
        // pass for added length.
        for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    // At least 1.4 times the English length, in whole numbers: 28 characters * 14 = 392, so the
    // line needs 40 or more.
    EXPECT_GE(characters(first) * 10, std::string("Please enter values for Wins").size() * 14);
    EXPECT_EQ(translate(""), "");
    // In Spanish this text without its context stayed English; here both calls must agree.
    EXPECT_EQ(translate("Form1.Label30", "Earned Run Average"), translate("Earned Run Average"))
        << "every text, with or without context";
}

}  // namespace
}  // namespace tallymere
