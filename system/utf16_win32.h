#pragma once

// UTF-8, the program's text, and the UTF-16 of Windows' wide calls, for the system's Windows
// services (files_win32.cpp).

#include <string>

namespace tallymere {

std::wstring widen(const std::string& text);
std::string narrow(const std::wstring& text);

}  // namespace tallymere
