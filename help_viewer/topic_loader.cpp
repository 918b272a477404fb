/*
 * Turns a bare file name and a context number into a page to show, and answers each failure with a
 * page of its own instead of an error the caller must handle. The name is looked up folder by
 * folder, the file found is stamped with its size and time, and the stamp decides whether the
 * parse kept from an earlier call still serves. One parsed file is held at a time, so a request
 * for another file replaces it. The topic is then copied out of the parse.
 */
#include "help_viewer/topic_loader.h"

#include <chrono>
#include <system_error>

#include "help_protocol/help_protocol.h"
#include "system/file_reader.h"
#include "system/translation.h"

namespace tallymere {

namespace {

// Marks a text for the translation catalogs (po/); it is translated where it is shown.
#define N_(text) text

constexpr std::string_view kWindowTitle = N_("Tallymere Help");
constexpr std::string_view kUnavailable = N_("Help is not available");

std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    out.append(text);
    out += '"';
    return out;
}

// A message in place of the topic: one paragraph a line of `text`.
HelpPage message(std::string_view text) {
    HelpPage page;
    page.windowTitle = translate(kWindowTitle);
    page.title = translate(kUnavailable);
    // Empty lines give no paragraph, and `start` moves past the end after the last line, which
    // ends the loop. For "a\n\nb" it goes 0, 2, 3, 5 and two paragraphs come out.
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start)
            page.blocks.push_back(
                {HelpBlock::Kind::Paragraph, std::string(text.substr(start, end - start))});
        start = end + 1;
    }
    return page;
}

// Puts the path in quotes itself, so it is passed bare. Only TooLarge and Failed take anything
// from `read`.
std::string refusal(FileRead::Outcome outcome, const std::string& path, const FileRead& read) {
    const std::string file = inQuotes(path);
    switch (outcome) {
        case FileRead::Outcome::Folder:
            return fillIn(tr("The help file {1} is a folder, not a file."), {file});
        case FileRead::Outcome::NotRegular:
            return fillIn(tr("The help file {1} is not a regular file (it is a pipe, a device or "
                             "the like), so the help viewer does not read it."),
                          {file});
        case FileRead::Outcome::TooLarge:
            return fillIn(
                tr("The help file {1} is too large to be a help file: it holds {2} "
                   "bytes or more, and a help file holds at most {3}."),
                {file, std::to_string(read.size), std::to_string(TopicLoader::kMaxFileSize)});
        case FileRead::Outcome::Missing:
            return fillIn(tr("The help file {1} has gone while it was being read."), {file});
        case FileRead::Outcome::Failed:
            return fillIn(tr("The help file {1} could not be read: {2}."), {file, read.reason});
        case FileRead::Outcome::Read:
            break;
    }
    return fillIn(tr("The help file {1} could not be read."), {file});
}

}  // namespace

std::string pathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::filesystem::path pathFromUtf8(std::string_view text) {
    // The char8_t string tells the path that the bytes are UTF-8; plain chars would be taken in
    // the system's own narrow encoding.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

TopicLoader::TopicLoader(std::vector<std::filesystem::path> searchDirs)
    : searchDirs_(std::move(searchDirs)) {}

HelpPage TopicLoader::load(std::string_view file, int context) {
    // Checked before the name is joined to a folder, since joining an absolute path would discard
    // the folder.
    if (!isBareFileName(file))
        return message(fillIn(tr("The help file {1} was asked for with a folder in its name. The "
                                 "help viewer opens help files by their bare name only."),
                              {inQuotes(file)}));

    // The first regular file of that name wins; what else stands under that name is the reason
    // given when there is none.
    std::optional<std::filesystem::path> path;
    std::optional<std::filesystem::path> other;
    FileRead::Outcome otherKind = FileRead::Outcome::Missing;
    for (const std::filesystem::path& dir : searchDirs_) {
        const std::filesystem::path candidate = dir / pathFromUtf8(file);
        const FileRead::Outcome kind = fileKind(candidate);
        if (kind == FileRead::Outcome::Read) {
            path = candidate;
            break;
        }
        // Keeps the first such find but goes on looking: a folder of that name in the first place
        // does not hide a regular file in the second.
        if (kind != FileRead::Outcome::Missing && !other) {
            other = candidate;
            otherKind = kind;
        }
    }
    if (!path && other) return message(refusal(otherKind, pathText(*other), {}));
    if (!path) {
        std::string folders;
        // Each folder starts with a line feed, so that message() gives it a paragraph of its own.
        for (const std::filesystem::path& dir : searchDirs_) folders += '\n' + pathText(dir);
        return message(
            fillIn(tr("The help file {1} was not found. The help viewer looked in these folders:"),
                   {inQuotes(file)}) +
            folders);
    }
    const std::string shown = pathText(*path);

    // Taken before the file is read, so that a change while it is read shows next time.
    std::error_code error;
    Stamp stamp;
    stamp.size = std::filesystem::file_size(*path, error);
    // The time is asked for only when the size was got: a successful second call would clear
    // `error` and hide the first failure.
    if (!error) {
        const auto modified = std::filesystem::last_write_time(*path, error);
        stamp.modified =
            std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch())
                .count();
    }
    // Declared out here because `entry` may point to it until the end of the call.
    Cached fresh;
    const Cached* entry = nullptr;
    if (!error && cached_ && cached_->path == *path && cached_->stamp == stamp) {
        entry = &*cached_;
    } else {
        // Dropped before reading, so a failed read leaves nothing behind and the next request
        // tries again.
        cached_.reset();
        ++reads_;
        const FileRead read = readRegularFile(*path, kMaxFileSize);
        if (read.outcome != FileRead::Outcome::Read)
            return message(refusal(read.outcome, shown, read));
        HelpFileParse parse = parseHelpFile(read.bytes);
        // A damaged file is kept too, with a null `file` and its error, so asking again while it
        // is unchanged repeats the message without a read.
        fresh = Cached{*path, stamp, nullptr, parse.error};
        if (parse.file) fresh.file = std::make_shared<const HelpFile>(std::move(*parse.file));
        // Without a stamp nothing is kept: the file is read again next time.
        if (!error) cached_ = std::move(fresh);
        // With a stamp, `fresh` has just been moved from, so the entry must be the cached one.
        entry = error ? &fresh : &*cached_;
    }
    if (!entry->file)
        return message(
            fillIn(tr("The help file {1} is damaged: line {2}: {3}."),
                   {inQuotes(shown), std::to_string(entry->error.line), entry->error.message}));
    const HelpTopic* topic = entry->file->find(context);
    if (topic == nullptr)
        return message(fillIn(tr("The help file {1} has no topic number {2}."),
                              {inQuotes(shown), std::to_string(context)}));
    HelpPage page;
    page.windowTitle = fillIn(tr("{1}: {2}"), {translate(kWindowTitle), topic->title});
    page.title = topic->title;
    page.blocks = topic->blocks;
    // Set only here; pages made by message() leave it false.
    page.isTopic = true;
    return page;
}

}  // namespace tallymere
