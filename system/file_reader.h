#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tallymere {

// What became of reading a file that should be a help file.
struct FileRead {
    enum class Outcome {
        Read,        // bytes holds the whole file
        Missing,     // nothing of that name
        Folder,      // a folder of that name
        NotRegular,  // a pipe, a device, a socket: never opened for reading, never waited on
        TooLarge,    // more than the limit; size says how much
        Failed,      // the system refused; reason says why in its words
    };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    std::uintmax_t size = 0;
    std::string reason;
};

// The kind of what stands at `path`, found without opening it: Read for a regular file (or a
// link to one), else Missing, Folder or NotRegular.
FileRead::Outcome fileKind(const std::filesystem::path& path);

// Reads the regular file at `path` if it holds at most `limit` bytes. A pipe or device is
// opened without waiting (on POSIX systems with O_NONBLOCK) and refused once it is seen not
// to be a regular file, so no writer, reader or endless device can hold the viewer up; a file
// that grows past the limit while it is read is refused as too large.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t limit);

}  // namespace tallymere
