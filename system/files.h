#pragma once

namespace tallymere {

// How the system spells the files of programs: the folder separator of its paths (Windows takes
// '/' as well), and the ending of a program's file name (".exe" on Windows, none elsewhere).
#ifdef _WIN32
constexpr char kFolderSeparator = '\\';
constexpr const char* kProgramFileEnding = ".exe";
#else
constexpr char kFolderSeparator = '/';
constexpr const char* kProgramFileEnding = "";
#endif

}  // namespace tallymere
