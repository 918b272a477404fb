#pragma once

#include <cstdio>
#include <string>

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

// The folder that holds the running program's executable (UTF-8), or empty when it cannot be
// known.
std::string runningProgramFolder();
// True when `path` (UTF-8) names a file, not a folder, that is there.
bool isRegularFile(const std::string& path);
// True when `file` reads from a pipe, a socket or a terminal, where the bytes come in pieces as
// they are written, not from a file that holds them all already.
bool readsInPieces(std::FILE* file);

}  // namespace tallymere
