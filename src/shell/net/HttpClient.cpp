/*
 * Runs HTTP exchanges on one libcurl multi handle without blocking the caller. Get() and Post()
 * build a request and pass it to Start(), which configures an easy handle that writes straight
 * into that request, adds it to the multi handle and polls once. Later Poll() calls move the
 * transfers on, find each ended transfer's request through the handle's private pointer, fill in
 * its result and call Finish(). The caller owns the request, while libcurl holds raw pointers into
 * it until the easy handle is freed.
 */
#include "shell/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include <wire/Wire.h>

namespace shell {

namespace {

// Answers larger than this are not a server answer; the exchange fails instead of growing.
constexpr std::size_t kMaxAnswerBytes = 8 * 1024 * 1024;

// Appends one chunk of the answer to the request's text. Returning fewer bytes than were offered
// is how a libcurl write callback reports failure, so the chunk that would pass the limit is
// dropped whole and ends the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* text = static_cast<std::string*>(user);
    const std::size_t bytes = size * count;
    if (text->size() + bytes > kMaxAnswerBytes) {
        return 0;  // libcurl ends the transfer with a write error
    }
    text->append(data, bytes);
    return bytes;
}

// libcurl's global set-up belongs to the process, not to one client, so a second HttpClient must
// not repeat it.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(const std::shared_ptr<void>& p) {
    return static_cast<CURLM*>(p.get());
}
CURL* Easy(void* p) {
    return static_cast<CURL*>(p);
}

}  // namespace

// Either handle may fail to be created. Without the share, transfers still run but do not share
// their sessions and look-ups; without the multi, multi_ stays null and Start() answers with a
// request that has already failed.
HttpClient::HttpClient() {
    GlobalInit();
    // The handles are freed after every request that uses them is gone (each holds the multi).
    CURLSH* share = curl_share_init();
    if (share != nullptr) {
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        share_ = std::shared_ptr<void>(share, [](void* s) { curl_share_cleanup(static_cast<CURLSH*>(s)); });
    }
    CURLM* multi = curl_multi_init();
    if (multi != nullptr) {
        // The share goes only after the multi, whose connections may still refer to it.
        std::shared_ptr<void> keepShare = share_;
        multi_ = std::shared_ptr<void>(multi,
                                       [keepShare](void* m) { curl_multi_cleanup(static_cast<CURLM*>(m)); });
    }
}

HttpClient::~HttpClient() = default;

std::unique_ptr<HttpRequest> HttpClient::Get(const std::string& url, double timeoutSeconds) {
    return Start(url, nullptr, timeoutSeconds, std::unique_ptr<HttpRequest>(new HttpRequest()));
}

std::unique_ptr<HttpRequest> HttpClient::Post(const std::string& url, std::string formBody,
                                              double timeoutSeconds) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->body_ = std::move(formBody);
    // libcurl does not copy the body, so it lives in the request. Moving the unique_ptr below
    // leaves the request at the same address, and this pointer stays valid.
    std::string* body = &request->body_;
    return Start(url, body, timeoutSeconds, std::move(request));
}

// Returns a request even on failure: the caller then finds it done, with the error set, and needs
// no null check.
std::unique_ptr<HttpRequest> HttpClient::Start(const std::string& url, std::string* formBody,
                                               double timeoutSeconds, std::unique_ptr<HttpRequest> request) {
    CURL* easy = multi_ != nullptr ? curl_easy_init() : nullptr;
    if (easy == nullptr) {
        request->isDone = true;
        request->error = "the HTTP client could not be set up";
        return request;
    }
    request->easy_ = easy;
    // libcurl reads a timeout of 0 as no limit of its own, so the value is kept at 1 ms or more:
    // 2.5 s gives 2500, while 0 or a negative value gives 1.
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
    // These pointers lead into the request object, so it must stay at its heap address for as long
    // as the easy handle exists.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->text);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorBuffer_);
    // Poll() gets from the easy handle back to its request through this pointer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_PROXY, "");  // a proxy from the environment would see the fields
    if (share_ != nullptr) {
        curl_easy_setopt(easy, CURLOPT_SHARE, static_cast<CURLSH*>(share_.get()));
    }
    if (formBody != nullptr) {
        const std::string type = "Content-Type: " + std::string(wire::kFormContentType);
        request->headers_ = curl_slist_append(nullptr, type.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, static_cast<curl_slist*>(request->headers_));
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, formBody->c_str());
        // The explicit size lets a body contain zero bytes; without it libcurl would measure the
        // body with strlen.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody->size()));
    }
    if (curl_multi_add_handle(Multi(multi_), easy) != CURLM_OK) {
        request->Abort("the HTTP client could not start the request");
        return request;
    }
    // Set only once the handle has been added, because Finish() takes a non-null multi_ to mean
    // that there is a handle to remove.
    request->multi_ = multi_;
    // Starts the transfer now instead of at the next frame's poll. This can also finish other
    // requests, or this one, before the caller gets it.
    Poll();
    return request;
}

void HttpClient::Poll() {
    if (multi_ == nullptr) {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* easy = message->easy_handle;
        // Copied out now, since the message is no longer valid once Finish() has removed the easy
        // handle.
        const CURLcode result = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        auto* request = reinterpret_cast<HttpRequest*>(owner);
        if (request == nullptr || request->isDone) {
            continue;
        }
        if (result != CURLE_OK) {
            // The error buffer has the more specific text; libcurl may leave it empty, and then
            // the general text for the code is used.
            request->error = request->errorBuffer_[0] != '\0' ? std::string(request->errorBuffer_)
                                                              : curl_easy_strerror(result);
            request->timedOut = result == CURLE_OPERATION_TIMEDOUT;
            // Part of an answer may have arrived before the failure; it must not be read as a
            // whole one.
            request->text.clear();
        } else {
            // Both values are read from the easy handle, so this has to come before Finish() frees
            // it.
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &request->status);
            curl_easy_getinfo(easy, CURLINFO_NUM_CONNECTS, &request->newConnections);
        }
        request->Finish();
    }
}

// Ends the request's transfer: off the multi handle, its handles freed.
void HttpRequest::Finish() {
    isDone = true;
    // An easy handle must leave the multi before it is cleaned up, and the header list is freed
    // only after the easy handle that refers to it. The null checks let a request that was never
    // added, or is already finished, pass through.
    if (multi_ != nullptr && easy_ != nullptr) {
        curl_multi_remove_handle(Multi(multi_), Easy(easy_));
    }
    if (easy_ != nullptr) {
        curl_easy_cleanup(Easy(easy_));
        easy_ = nullptr;
    }
    if (headers_ != nullptr) {
        curl_slist_free_all(static_cast<curl_slist*>(headers_));
        headers_ = nullptr;
    }
    // Gives up this request's share of the multi handle, which is cleaned up when the last holder
    // lets go.
    multi_.reset();
}

}  // namespace shell
