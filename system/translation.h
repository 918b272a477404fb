#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tallymere {

// The texts the user reads, in the user's language. English is the program's own language:
// every text is written in English in the code and the layouts, and that text is the key of its
// translation in each language's catalog (po/LANG.po, compiled into the program at build time).
// A text a catalog lacks stays English.
//
// A layout's texts carry their form and component as context ("Form1.Label17"), so that one
// English word on two controls can be translated twice; texts of the code carry none.

// The languages with a catalog, as their codes ("es", "ja"), and the test language
// kPseudoLanguage, which no user's settings choose by accident.
std::vector<std::string> translatedLanguages();

// The pseudo-language shows untranslated texts and texts that would not fit: each letter of
// the English text accented, and the text padded to 40 % more length between brackets.
inline constexpr std::string_view kPseudoLanguage = "en@pseudo";

// The first of the user's languages, most wanted first, that the program speaks: its code, or
// "" for English. Each entry is a gettext name ("es_MX.UTF-8", "ja_JP", "en@pseudo") or a
// BCP 47 tag ("es-419", "ja-JP"); a regional one falls back to its language. English ("en",
// "en_GB", "C") ends the search, as it stands for the program's own texts.
std::string chooseLanguage(const std::vector<std::string>& preferred);

// The language texts are shown in from now on: a code of translatedLanguages(), or "" for
// English. Another code means English too.
void setLanguage(std::string_view code);
const std::string& currentLanguage();

// The translation of `text` in the current language, or `text` itself. The view stays valid
// for as long as the program runs.
std::string_view translate(std::string_view text);
std::string_view translate(std::string_view context, std::string_view text);

// A translated text as a string, for texts built up from pieces.
inline std::string tr(std::string_view text) { return std::string(translate(text)); }

// The text with {1}, {2}, ... replaced by the values in that order, so that a translation can
// put them where its language wants them: fillIn(tr("unknown statistic \"{1}\""), {name}).
// A number without its value stays as written.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values);

// Marks a text for the catalogs where it is written; it is translated where it is shown.
#define N_(text) text

}  // namespace tallymere
