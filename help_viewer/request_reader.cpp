/*
 * Cuts the incoming bytes at line feeds, carries an unfinished line over to the next feed in
 * partial_, and holds the latest parsed request until takeRequest hands it out.
 */
#include "help_viewer/request_reader.h"

namespace tallymere {

void RequestReader::feed(std::string_view bytes) {
    while (!bytes.empty() && !quit_) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) {
            if (!skippingLongLine_) partial_.append(bytes);
            if (partial_.size() > kMaxLineLength) {
                partial_.clear();
                skippingLongLine_ = true;
            }
            return;
        }
        const std::string_view piece = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (skippingLongLine_) {
            // This piece is the tail of an overlong line, so it is dropped and the next line is
            // read afresh.
            skippingLongLine_ = false;
            continue;
        }
        if (partial_.empty()) {
            readLine(piece);
        } else {
            partial_.append(piece);
            const std::string line = std::move(partial_);
            partial_.clear();
            readLine(line);
        }
    }
}

void RequestReader::readLine(std::string_view line) {
    // feed measures only what it leaves unfinished; a completed line is measured here.
    if (line.size() > kMaxLineLength) return;
    const std::optional<HelpRequest> request = parseHelpRequest(line);
    if (!request) return;
    if (request->kind == HelpRequest::Kind::Quit) {
        quit_ = true;
        latest_.reset();
        return;
    }
    latest_ = request;
}

std::optional<HelpRequest> RequestReader::takeRequest() {
    std::optional<HelpRequest> request = std::move(latest_);
    // A moved-from optional still holds a value, so it is emptied explicitly.
    latest_.reset();
    return request;
}

}  // namespace tallymere
