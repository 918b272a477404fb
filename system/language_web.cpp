// The user's languages in the page: the browser's, most wanted first (navigator.languages, or
// navigator.language where a browser has no list).
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "system/language.h"

namespace tallymere {
namespace {

// The tags joined by commas, in memory the caller frees.
EM_JS(char*, tm_browser_languages, (), {
    const list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ""];
    const joined = list.join(",");
    const size = lengthBytesUTF8(joined) + 1;
    const copy = _malloc(size);
    stringToUTF8(joined, copy, size);
    return copy;
});

}  // namespace

std::vector<std::string> userLanguages() {
    char* joined = tm_browser_languages();
    std::vector<std::string> languages;
    const std::string list(joined);
    std::free(joined);
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(',', start), list.size());
        if (end > start) languages.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return languages;
}

}  // namespace tallymere
