// Telling the starter, for backends whose programs have standard streams of their own (Qt, the
// page's console, the recording backend's tests): the text goes to the standard output, or for
// an error to the standard error.
#include <cstdio>
#include <string>

#include "system/console.h"

namespace tallymere::native {

bool tellStarter(const std::string& text, bool error) {
    std::FILE* stream = error ? stderr : stdout;
    std::fputs(text.c_str(), stream);
    return std::fflush(stream) == 0 && !std::ferror(stream);
}

}  // namespace tallymere::native
