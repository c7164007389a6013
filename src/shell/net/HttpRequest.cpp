#include "shell/net/HttpRequest.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>

#include <wire/Wire.h>

namespace shell {

namespace {

// Answers larger than this are not a server answer; the exchange fails instead of growing.
constexpr std::size_t kMaxAnswerBytes = 8 * 1024 * 1024;

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* text = static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    if (text->size() + bytes > kMaxAnswerBytes) {
        return 0;  // libcurl ends the transfer with a write error
    }
    text->append(data, bytes);
    return bytes;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* p) {
    return static_cast<CURLM*>(p);
}
CURL* Easy(void* p) {
    return static_cast<CURL*>(p);
}

}  // namespace

std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, double timeoutSeconds) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->Start(url, nullptr, timeoutSeconds);
    return request;
}

std::unique_ptr<HttpRequest> HttpRequest::Post(const std::string& url, std::string formBody,
                                               double timeoutSeconds) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->body_ = std::move(formBody);
    request->Start(url, &request->body_, timeoutSeconds);
    return request;
}

std::unique_ptr<HttpRequest> HttpRequest::Failed(const std::string& reason) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->isDone = true;
    request->error = reason;
    return request;
}

bool HttpRequest::Start(const std::string& url, const std::string* formBody, double timeoutSeconds) {
    GlobalInit();
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    easy_ = easy;
    multi_ = multi;
    if (easy == nullptr || multi == nullptr) {
        isDone = true;
        error = "the HTTP client could not be set up";
        return false;
    }
    const long timeoutMs = std::lround(std::max(timeoutSeconds, 0.001) * 1000.0);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &text);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");  // a proxy from the environment would see the fields
    if (formBody != nullptr) {
        const std::string type = "Content-Type: " + std::string(wire::kFormContentType);
        headers_ = curl_slist_append(nullptr, type.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(headers_));
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, formBody->c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody->size()));
    }
    curl_multi_add_handle(multi, easy);
    Poll();
    return true;
}

void HttpRequest::Poll() {
    if (isDone) {
        return;
    }
    int running = 0;
    if (curl_multi_perform(Multi(multi_), &running) != CURLM_OK) {
        Abort("the HTTP client failed");
        return;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const CURLcode result = message->data.result;
        if (result != CURLE_OK) {
            error = errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : curl_easy_strerror(result);
            text.clear();
        } else {
            curl_easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &status);
        }
        Finish();
        return;
    }
}

void HttpRequest::Abort(const std::string& reason) {
    if (isDone) {
        return;
    }
    error = reason;
    text.clear();
    Finish();
}

void HttpRequest::Finish() {
    isDone = true;
    if (multi_ != nullptr && easy_ != nullptr) {
        curl_multi_remove_handle(Multi(multi_), Easy(easy_));
    }
    if (easy_ != nullptr) {
        curl_easy_cleanup(Easy(easy_));
        easy_ = nullptr;
    }
    if (multi_ != nullptr) {
        curl_multi_cleanup(Multi(multi_));
        multi_ = nullptr;
    }
    if (headers_ != nullptr) {
        curl_slist_free_all(static_cast<curl_slist*>(headers_));
        headers_ = nullptr;
    }
}

HttpRequest::~HttpRequest() {
    if (!isDone) {
        Abort("cancelled");
    }
    Finish();
}

}  // namespace shell
