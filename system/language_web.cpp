// The user's languages in the page: the browser's, most wanted first (navigator.languages, or
// navigator.language where a browser has no list).
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "system/language.h"
#include "system/translation.h"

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

// The document's language and manifest, and the page's own texts around the program.
EM_JS(void, tm_show_language, (const char* code, const char* ended, const char* closed,
                               const char* restart), {
    const language = UTF8ToString(code);
    document.documentElement.lang = language || 'en';
    const manifest = document.querySelector('link[rel="manifest"]');
    if (manifest)
        manifest.href = language ? 'manifest.' + language + '.webmanifest' : 'manifest.webmanifest';
    const texts = {'ended-title': ended, 'ended-text': closed, 'restart': restart};
    for (const id in texts) {
        const element = document.getElementById(id);
        if (element) element.textContent = UTF8ToString(texts[id]);
    }
});

EM_JS(void, tm_watch_languages, (), {
    window.addEventListener('languagechange', function() { Module._tm_languages_changed(); });
});

std::function<void()>& languagesChanged() {
    static std::function<void()> changed;
    return changed;
}

}  // namespace

void showUserLanguage(const std::string& code) {
    // The same texts as index.html gives, where the page shows them before the program runs.
    const std::string ended = tr("Tallymere has ended");
    const std::string closed = tr(
        "The calculator was closed. A page cannot close its own tab; close it, or start again.");
    const std::string restart = tr("Start Tallymere again");
    tm_show_language(code.c_str(), ended.c_str(), closed.c_str(), restart.c_str());
}

void watchUserLanguages(std::function<void()> changed) {
    const bool first = !languagesChanged();
    languagesChanged() = std::move(changed);
    if (first) tm_watch_languages();
}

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

extern "C" EMSCRIPTEN_KEEPALIVE void tm_languages_changed() {
    if (tallymere::languagesChanged()) tallymere::languagesChanged()();
}
