/*
 * Chooses the user's language and looks texts up in it. One setting, empty for English, is written
 * by setLanguage and read on each translate call, so a change takes effect at the next lookup.
 * Both translate forms go through lookUp, which searches the language's sorted catalog, or builds
 * an accented text for the pseudo-language, and otherwise hands back the English. chooseLanguage
 * only names a language; the caller passes the result to setLanguage.
 */
#include "system/translation.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "system/catalog.h"

namespace tallymere {
namespace {

std::string& languageSetting() {
    static std::string language;
    return language;
}

const Catalog* catalogOf(std::string_view language) {
    for (std::size_t i = 0; i < kCatalogCount; ++i)
        if (kCatalogs[i].language == language) return &kCatalogs[i];
    return nullptr;
}

// "es_MX.UTF-8" -> "es_MX", "ja-JP" -> "ja_JP"; the modifier (after "@") is kept, the
// character set (between "." and "@") is not.
std::string normalised(std::string_view name) {
    std::string modifier;
    if (const auto at = name.find('@'); at != std::string_view::npos) {
        modifier = std::string(name.substr(at));
        name = name.substr(0, at);
    }
    // Without a "." find gives npos, and substr then keeps the whole name.
    name = name.substr(0, name.find('.'));
    std::string result(name);
    std::replace(result.begin(), result.end(), '-', '_');
    return result + modifier;
}

bool speaks(std::string_view code) { return code == kPseudoLanguage || catalogOf(code) != nullptr; }

// The accented form of an ASCII letter, or none.
std::string_view accented(char c) {
    static constexpr std::array<std::pair<char, std::string_view>, 22> kAccents{{
        {'a', "á"}, {'e', "é"}, {'i', "í"}, {'o', "ö"}, {'u', "ü"}, {'y', "ý"},
        {'n', "ñ"}, {'c', "ç"}, {'s', "š"}, {'z', "ž"}, {'r', "ř"}, {'A', "Å"},
        {'E', "É"}, {'I', "Î"}, {'O', "Ø"}, {'U', "Û"}, {'Y', "Ý"}, {'N', "Ñ"},
        {'C', "Ç"}, {'S', "Š"}, {'Z', "Ž"}, {'R', "Ř"},
    }};
    for (const auto& [plain, accent] : kAccents)
        if (plain == c) return accent;
    return {};
}

// One line of the pseudo-language: accented, between brackets, padded with "~" to 40 % more
// characters. The letter after "&" stays as it is, so the accelerator can still be typed.
std::string pseudoLine(std::string_view line) {
    if (line.empty()) return {};
    std::string out = "[";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are passed over, so
        // "é" counts once.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
        const bool accelerator = i > 0 && line[i - 1] == '&';
        const std::string_view accent = accelerator ? std::string_view{} : accented(c);
        if (accent.empty())
            out += c;
        else
            out += accent;
    }
    // 1.4 times the characters, rounded up. Ten characters want (140 + 9) / 10 = 14; the brackets
    // make 12, so two "~" follow. Four want 6, which the brackets already fill.
    const std::size_t wanted = (characters * 14 + 9) / 10;
    // The brackets count towards the longer length.
    for (std::size_t n = characters + 2; n < wanted; ++n) out += '~';
    return out + "]";
}

std::string pseudo(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find_first_of("\r\n", start);
        // On the last line end is npos; the huge length that results is cut by substr to what is
        // left.
        out += pseudoLine(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        start = text.find_first_not_of("\r\n", end);
        // Copies the run of line breaks unchanged, so blank lines survive. A text that ends in
        // breaks has no further line, and the loop stops below.
        out += text.substr(end, (start == std::string_view::npos ? text.size() : start) - end);
        if (start == std::string_view::npos) break;
    }
    return out;
}

std::string_view pseudoTranslation(std::string_view text) {
    // Each text is made once and kept, so that its view stays valid.
    static std::map<std::string, std::string, std::less<>> made;
    // std::less<> lets the map be searched by view without building a string. Map nodes do not
    // move, so earlier views outlast later insertions.
    auto it = made.find(text);
    if (it == made.end()) it = made.emplace(std::string(text), pseudo(text)).first;
    return it->second;
}

std::string_view lookUp(std::string_view key, std::string_view fallback) {
    const std::string& language = languageSetting();
    if (language.empty()) return fallback;
    // Built from the fallback, not the key, which may carry a context that must not be shown.
    if (language == kPseudoLanguage) return pseudoTranslation(fallback);
    const Catalog* catalog = catalogOf(language);
    if (catalog == nullptr) return fallback;
    const CatalogEntry* end = catalog->entries + catalog->count;
    // A binary search: it finds entries only if the catalog is sorted by key in the byte order of
    // string_view's "<".
    const CatalogEntry* found = std::lower_bound(
        catalog->entries, end, key,
        [](const CatalogEntry& entry, std::string_view k) { return entry.key < k; });
    return found != end && found->key == key ? found->text : fallback;
}

}  // namespace

std::vector<std::string> translatedLanguages() {
    std::vector<std::string> codes;
    for (std::size_t i = 0; i < kCatalogCount; ++i) codes.emplace_back(kCatalogs[i].language);
    codes.emplace_back(kPseudoLanguage);
    return codes;
}

std::string chooseLanguage(const std::vector<std::string>& preferred) {
    for (const std::string& entry : preferred) {
        const std::string name = normalised(entry);
        if (name.empty()) continue;
        if (name == "C" || name == "POSIX") return {};
        // Asked before the name is cut to its language: "en@pseudo" would otherwise become "en"
        // and end the search as English. "es_MX" without a catalog of its own goes on to "es".
        if (speaks(name)) return name;
        const std::string language = name.substr(0, name.find_first_of("_@"));
        if (language == "en") return {};
        if (speaks(language)) return language;
    }
    return {};
}

std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t close = text.find('}', i);
        // Exactly one digit from 1 to 9 may stand between the braces, so "{10}" and "{0}" are
        // copied as they are.
        if (text[i] == '{' && close != std::string_view::npos && close - i == 2 &&
            text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto n = static_cast<std::size_t>(text[i + 1] - '1');
            if (n < values.size()) {
                out += *(values.begin() + n);
                // Goes on after the brace in the text, so a "{1}" inside an inserted value is not
                // replaced in turn.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

void setLanguage(std::string_view code) {
    // Keeps the setting to "", the pseudo-language or a code that has a catalog.
    languageSetting() = speaks(code) ? std::string(code) : std::string();
}

const std::string& currentLanguage() { return languageSetting(); }

std::string_view translate(std::string_view text) { return lookUp(text, text); }

std::string_view translate(std::string_view context, std::string_view text) {
    std::string key(context);
    // The byte gettext puts between context and text in its compiled catalogs. The key may end
    // with this call, as lookUp never returns a view of it.
    key += '\x04';
    key += text;
    return lookUp(key, text);
}

}  // namespace tallymere
