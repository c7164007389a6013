/*
 * Stores what Beast's basic_parser reports while it reads a request: the start line, then the
 * fields, then the body in pieces, with plain and chunked bodies both going through Append(). A
 * callback ends the read by setting its error code; a flag set beside it tells the caller which
 * limit was met, as Beast uses the same codes for its own size limits. The limits and the hold are
 * kept by reference and must outlive the parser.
 */
#include "http/RequestParser.h"

#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>

namespace server {

namespace http = boost::beast::http;

RequestParser::RequestParser(const HttpLimits& limits, ByteBudget::Hold& hold)
    : limits_(limits), hold_(hold) {
    header_limit(static_cast<std::uint32_t>(limits_.maxHeaderBytes));
    body_limit(static_cast<std::uint64_t>(limits_.maxBodyBytes));
}

void RequestParser::on_request_impl(http::verb, string_view methodText, string_view target, int,
                                    error_code&) {
    method_.assign(methodText.data(), methodText.size());
    target_.assign(target.data(), target.size());
}

void RequestParser::on_response_impl(int, string_view, int, error_code& ec) {
    ec = http::error::bad_version;
}

void RequestParser::on_field_impl(http::field name, string_view, string_view value, error_code& ec) {
    // Counts before comparing, so with a limit of 100 the 101st field fails; repeated fields count
    // each time.
    if (++fields_ > limits_.maxHeaderFields) {
        tooManyFields_ = true;
        ec = http::error::header_limit;
        return;
    }
    // The first non-empty value is kept and later duplicates are ignored.
    if (name == http::field::content_type && contentType_.empty()) {
        contentType_.assign(value.data(), value.size());
    } else if (name == http::field::accept_encoding && acceptEncoding_.empty()) {
        acceptEncoding_.assign(value.data(), value.size());
    } else if (name == http::field::expect && boost::beast::iequals(value, "100-continue")) {
        expectContinue_ = true;
    }
    // Range and If-Range are not kept: every answer is whole.
}

void RequestParser::on_header_impl(error_code&) {}

void RequestParser::on_body_init_impl(const boost::optional<std::uint64_t>& contentLength, error_code&) {
    if (contentLength) {
        contentLength_ = static_cast<std::size_t>(*contentLength);
    }
}

std::size_t RequestParser::Append(string_view piece, error_code& ec) {
    std::size_t total = body_.size() + piece.size();
    // Asks for the whole body so far, not just the piece: 300 bytes stored and 200 arriving ask
    // for 500. On refusal nothing is stored.
    if (!hold_.GrowTo(total)) {
        noRoomInFlight_ = true;
        ec = http::error::body_limit;
        return 0;
    }
    if (body_.capacity() == 0 && contentLength_) {
        // The length was checked against the limit and its room taken: one allocation, no growth.
        body_.reserve(*contentLength_);
    }
    body_.append(piece.data(), piece.size());
    return piece.size();
}

std::size_t RequestParser::on_body_impl(string_view body, error_code& ec) {
    return Append(body, ec);
}

void RequestParser::on_chunk_header_impl(std::uint64_t, string_view, error_code&) {}

std::size_t RequestParser::on_chunk_body_impl(std::uint64_t, string_view body, error_code& ec) {
    return Append(body, ec);
}

void RequestParser::on_finish_impl(error_code&) {}

}  // namespace server
