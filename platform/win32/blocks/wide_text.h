#pragma once

#include <string>
#include <string_view>

namespace tallymere::win32 {

// Text crosses into the Win32 API as UTF-16: the components keep UTF-8, and these two convert at
// the boundary. Invalid UTF-8 becomes U+FFFD rather than failing.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

}  // namespace tallymere::win32
