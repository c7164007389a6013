// Reads one HTTP/1.x request and keeps only what the Api needs: method, target, Content-Type and
// the body. Header fields are counted as they come and the body takes its room from the bytes in
// flight before it is stored, so a hostile request costs no more memory than the limits allow.
#pragma once

#include <boost/beast/http/basic_parser.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "http/ByteBudget.h"
#include "http/HttpLimits.h"

namespace server {

class RequestParser : public boost::beast::http::basic_parser<true> {
  public:
    RequestParser(const HttpLimits& limits, ByteBudget::Hold& hold);

    const std::string& Method() const { return method_; }
    const std::string& Target() const { return target_; }
    const std::string& ContentType() const { return contentType_; }
    const std::string& AcceptEncoding() const { return acceptEncoding_; }
    bool ExpectsContinue() const { return expectContinue_; }
    // Why reading failed, when it failed with header_limit or body_limit.
    bool TooManyFields() const { return tooManyFields_; }
    bool NoRoomInFlight() const { return noRoomInFlight_; }
    std::string TakeBody() { return std::move(body_); }

  private:
    using error_code = boost::beast::error_code;
    using string_view = boost::beast::string_view;

    void on_request_impl(boost::beast::http::verb method, string_view methodText, string_view target,
                         int version, error_code& ec) override;
    void on_response_impl(int code, string_view reason, int version, error_code& ec) override;
    void on_field_impl(boost::beast::http::field name, string_view nameText, string_view value,
                       error_code& ec) override;
    void on_header_impl(error_code& ec) override;
    void on_body_init_impl(const boost::optional<std::uint64_t>& contentLength, error_code& ec) override;
    std::size_t on_body_impl(string_view body, error_code& ec) override;
    void on_chunk_header_impl(std::uint64_t size, string_view extensions, error_code& ec) override;
    std::size_t on_chunk_body_impl(std::uint64_t remain, string_view body, error_code& ec) override;
    void on_finish_impl(error_code& ec) override;

    std::size_t Append(string_view piece, error_code& ec);

    const HttpLimits& limits_;
    ByteBudget::Hold& hold_;
    std::string method_;
    std::string target_;
    std::string contentType_;
    std::string acceptEncoding_;
    std::string body_;
    std::optional<std::size_t> contentLength_;
    std::size_t fields_ = 0;
    bool expectContinue_ = false;
    bool tooManyFields_ = false;
    bool noRoomInFlight_ = false;
};

}  // namespace server
