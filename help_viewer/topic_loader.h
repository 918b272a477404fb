#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help_viewer/help_file.h"

namespace tallymere {

// What the help window shows for one request: a topic, or in its place a message that says why
// the topic cannot be shown. Every text is UTF-8, shown as plain characters.
struct HelpPage {
    std::string windowTitle;  // "Tallymere Help: " and the topic's title, or "Tallymere Help"
    std::string title;        // the topic's title, or "Help is not available"
    std::vector<HelpBlock> blocks;
    bool isTopic = false;

    friend bool operator==(const HelpPage&, const HelpPage&) = default;
};

// Finds the help file a request names and reads the topic out of it, the same way for every
// window. A file is asked for by its bare name only and looked for in the given folders in
// order; the first regular file of that name is read, if it holds at most kMaxFileSize bytes.
// The parsed file is kept while its size and time of change stay the same, so that showing a
// topic again reads nothing. Every refusal says its own reason.
class TopicLoader {
  public:
    // A help file is a few kilobytes; anything far larger is not one of ours.
    static constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

    explicit TopicLoader(std::vector<std::filesystem::path> searchDirs);

    HelpPage load(std::string_view file, int context);

    // How many times a file was read from the disk, for tests of the cache.
    int reads() const { return reads_; }

  private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::int64_t modified = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    struct Cached {
        std::filesystem::path path;
        Stamp stamp;
        std::shared_ptr<const HelpFile> file;  // null: the file is damaged
        HelpFileError error;
    };

    std::vector<std::filesystem::path> searchDirs_;
    std::optional<Cached> cached_;
    int reads_ = 0;
};

// The text of a path as UTF-8, and a path from UTF-8 text, on every system.
std::string pathText(const std::filesystem::path& path);
std::filesystem::path pathFromUtf8(std::string_view text);

}  // namespace tallymere
