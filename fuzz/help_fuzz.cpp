// libFuzzer target for the help viewer's two readers and the line format it
// shares with the program. Every input is read two ways: as a help file, whose
// reading must refuse a lone carriage return and, when it accepts the file,
// give topics that written out read back the same, that cut into pieces join
// back and that as RTF open no group of their own; and as the viewer's input,
// cut into pieces where the input says, which must yield only requests for
// bare file names, and the same last request however it is cut.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help_protocol/help_protocol.h"
#include "help_viewer/help_file.h"
#include "help_viewer/request_reader.h"
#include "help_viewer/rtf_page.h"
#include "help_viewer/text_pieces.h"

namespace {

using namespace tallymere;

void check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "help_fuzz: %s\n", what);
    std::abort();
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool isTrimmed(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    return !text.empty() && !blank(text.front()) && !blank(text.back());
}

// Outside a control word's backslash, the only braces are the document's, the font table's
// and its font's: nothing in a text opens or closes a group, and every byte is ASCII.
void checkRtfGroups(std::string_view rtf) {
    int depth = 0;
    int groups = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        check(static_cast<unsigned char>(rtf[i]) < 0x80, "a byte beyond ASCII in the RTF");
        if (rtf[i] == '\\') {
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
            ++groups;
        } else if (rtf[i] == '}') {
            check(--depth >= 0, "a group closed that was not opened");
        }
    }
    check(depth == 0 && groups == 3, "a text opened a group");
}

// A topic's blocks cut into pieces join back whole, each piece within its size and starting at
// a character; written as RTF in parts, also within a block, it adds up to the whole.
void checkLayout(const HelpTopic& topic, std::size_t seed) {
    const std::size_t most = 4 + seed % 60;
    for (const HelpBlock& block : topic.blocks) {
        std::string joined;
        for (const std::string_view piece : textPieces(block.text, most)) {
            check(!piece.empty() && piece.size() <= most, "a piece out of size");
            check((static_cast<unsigned char>(piece.front()) & 0xC0) != 0x80,
                  "a piece begins inside a character");
            joined += piece;
        }
        check(joined == block.text, "pieces do not join back");
    }
    const HelpPage page{"Tallymere Help: " + topic.title, topic.title, topic.blocks, true};
    const RtfPart whole = pageRtf(page, {"F", 20});
    checkRtfGroups(whole.rtf);
    long length = 0;
    std::vector<long> joins;
    for (RtfPosition at{}; at.block < page.blocks.size();) {
        const RtfPart part = pageRtf(page, {"F", 20}, at, most * 8);
        checkRtfGroups(part.rtf);
        for (const long join : part.joins) joins.push_back(length + join);
        length += part.length;
        check(!(part.next == at), "a part that takes nothing");
        at = part.next;
    }
    check(length == whole.length && joins == whole.joins, "parts do not add up to the whole");
}

void checkHelpFile(std::string_view text) {
    const HelpFileParse parse = parseHelpFile(text);
    if (!parse.file) {
        std::size_t lines = 1;
        for (char c : text) lines += c == '\n';
        check(parse.error.line >= 1 && static_cast<std::size_t>(parse.error.line) <= lines,
              "a fault reported outside the file");
        check(!parse.error.message.empty(), "a fault without a message");
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r')
            check(i + 1 < text.size() && text[i + 1] == '\n', "a lone CR accepted");

    check(!parse.file->topics.empty(), "a file without topics accepted");
    for (const auto& [number, topic] : parse.file->topics) {
        check(number >= 1, "a topic number below 1");
        check(isTrimmed(topic.title) && !hasLineBreak(topic.title), "a title that is no line");
        check(!topic.blocks.empty(), "a topic without text");
        for (const HelpBlock& block : topic.blocks)
            check(isTrimmed(block.text) && !hasLineBreak(block.text), "a block that is no line");
    }
    const HelpFileParse again = parseHelpFile(formatHelpFile(*parse.file));
    check(again.file.has_value(), "a written file is refused");
    check(*again.file == *parse.file, "a written file reads back otherwise");
    for (const auto& [number, topic] : parse.file->topics) checkLayout(topic, text.size());
}

void checkRequest(const HelpRequest& request) {
    if (request.kind == HelpRequest::Kind::Quit) return;
    check(isBareFileName(request.file), "a request for a path");
    check(request.file.find_first_of(std::string_view("/\\\0\r\n", 5)) == std::string::npos,
          "a file name with a separator or a line break");
    check(request.context >= 0, "a negative context");
    const std::string line = formatContextRequest(request.file, request.context);
    const auto back = parseHelpRequest(std::string_view(line).substr(0, line.size() - 1));
    check(back && back->context == request.context && back->file == request.file,
          "a request does not round-trip");
}

void checkInput(std::string_view input) {
    // Each line on its own, as a request and as a report.
    for (std::size_t start = 0; start <= input.size();) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(start, end - start);
        if (const auto request = parseHelpRequest(line)) checkRequest(*request);
        if (const auto report = parseViewerReport(line);
            report && report->kind == ViewerReport::Kind::Shown) {
            const std::string written = formatShownReport(report->context);
            const auto back =
                parseViewerReport(std::string_view(written).substr(0, written.size() - 1));
            check(back && back->context == report->context, "a report does not round-trip");
        }
        start = end + 1;
    }

    // The whole input at once, and in pieces whose lengths come from its bytes.
    RequestReader whole;
    whole.feed(input);
    RequestReader pieces;
    std::optional<HelpRequest> last;
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t length = 1 + static_cast<unsigned char>(input[at]) % 64;
        pieces.feed(input.substr(at, length));
        at += length;
        if (auto request = pieces.takeRequest()) {
            checkRequest(*request);
            last = std::move(request);
        }
    }
    check(whole.quitRequested() == pieces.quitRequested(), "quit depends on the pieces");
    const std::optional<HelpRequest> wholeLast = whole.takeRequest();
    if (wholeLast) checkRequest(*wholeLast);
    if (!whole.quitRequested()) {
        check(wholeLast.has_value() == last.has_value(), "a request depends on the pieces");
        if (wholeLast)
            check(wholeLast->context == last->context && wholeLast->file == last->file,
                  "the last request depends on the pieces");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkHelpFile(input);
    checkInput(input);
    return 0;
}
