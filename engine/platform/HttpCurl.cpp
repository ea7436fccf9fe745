// The libcurl HTTP client: one worker thread drives a multi handle; completions go to the main
// queue. The worker never logs (the log is main-thread only).
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <thread>

#include "engine/platform/Http.h"

namespace engine {
namespace {

// Sends form posts through libcurl and gathers each reply in memory. postForm builds a Transfer on
// the calling thread and queues it in _incoming under _mutex; the worker in run moves it to
// _active, drives the multi handle and lets finish turn the result into an HttpResponse for
// complete. A Transfer keeps one heap address from set-up to clean-up, because its easy handle
// holds raw pointers to it, its post data and its error buffer. Once queued, an easy handle is the
// worker's alone until the destructor has joined that thread.
struct Transfer {
    CURL* easy = nullptr;
    std::string postData;
    std::string body;
    HttpCompletion done;
    char error[CURL_ERROR_SIZE] = {};
};

// libcurl aborts a transfer whose callback returns anything but the full byte count. A reply may
// come in several chunks, hence the append.
size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<Transfer*>(user)->body.append(data, size * count);
    return size * count;
}

class CurlHttp final : public Http {
public:
    CurlHttp() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        _multi = curl_multi_init();
    }

    // The worker is joined first, so both containers can be read here without the lock. Requests
    // still open are dropped without a call to their completions. An easy handle has to leave the
    // multi handle before its own clean-up, and the multi handle goes last.
    ~CurlHttp() override {
        _stop = true;
        if (_worker.joinable()) {
            curl_multi_wakeup(_multi);
            _worker.join();
        }
        for (auto& [easy, t] : _active) {
            curl_multi_remove_handle(_multi, easy);
            curl_easy_cleanup(easy);
        }
        for (auto& t : _incoming) curl_easy_cleanup(t->easy);
        curl_multi_cleanup(_multi);
    }

    void postForm(const std::string& url, const HttpFields& fields, double timeoutSeconds,
                  HttpCompletion done) override {
        auto t = std::make_unique<Transfer>();
        t->postData = formEncode(fields);
        t->done = std::move(done);
        t->easy = curl_easy_init();
        if (!t->easy) {
            fail(std::move(t), CURLE_FAILED_INIT, "cannot start a request");
            return;
        }
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postData.size()));
        // libcurl copies the URL but not the post data, so the string must stay unchanged in the
        // Transfer until the request ends.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postData.data());
        // Signals cannot be used for time-outs from a worker thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        if (timeoutSeconds > 0) {
            // Rounded up because 0 means no limit to libcurl: 0.0004 s becomes 1 ms. The cap of
            // one day, 86400000 ms, fits a 32-bit long.
            long ms = static_cast<long>(std::ceil(std::min(timeoutSeconds, 86400.0) * 1000));
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
        }
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _incoming.push_back(std::move(t));
            // The first request starts the thread; doing it under the lock keeps two callers from
            // both starting one.
            if (!_worker.joinable()) _worker = std::thread([this] { run(); });
        }
        // A wake-up sent while the worker is not polling makes its next poll return at once, so a
        // request queued just after _incoming was emptied does not wait.
        curl_multi_wakeup(_multi);
    }

private:
    void fail(std::unique_ptr<Transfer> t, CURLcode code, const char* message) const {
        HttpResponse r;
        r.errorCode = static_cast<int>(code);
        r.errorMessage = message;
        complete(std::move(t->done), std::move(r));
    }

    void run() {
        while (!_stop) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                for (auto& t : _incoming) {
                    CURL* easy = t->easy;
                    if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
                        curl_easy_cleanup(easy);
                        fail(std::move(t), CURLE_FAILED_INIT, "cannot start a request");
                        continue;
                    }
                    _active.emplace(easy, std::move(t));
                }
                // Each entry is null by now, moved either to _active or into fail.
                _incoming.clear();
            }
            int running = 0;
            curl_multi_perform(_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                finish(msg->easy_handle, msg->data.result);
            }
            if (_stop) break;
            curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);
        }
    }

    void finish(CURL* easy, CURLcode code) {
        auto it = _active.find(easy);
        if (it == _active.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        _active.erase(it);
        curl_multi_remove_handle(_multi, easy);

        HttpResponse r;
        // An HTTP error such as 404 still counts as completed, with its code in status; only a
        // failed transfer fills the error fields.
        r.completed = code == CURLE_OK;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.body = std::move(t->body);
        if (!r.completed) {
            r.errorCode = static_cast<int>(code);
            r.errorMessage = t->error[0] ? t->error : curl_easy_strerror(code);
        }
        // Must come before t is destroyed on return, as the handle still points into it.
        curl_easy_cleanup(easy);
        complete(std::move(t->done), std::move(r));
    }

    CURLM* _multi = nullptr;
    std::thread _worker;
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::vector<std::unique_ptr<Transfer>> _incoming;    // guarded by _mutex
    std::map<CURL*, std::unique_ptr<Transfer>> _active;  // the worker's own
};

}  // namespace

std::unique_ptr<Http> createCurlHttp() { return std::make_unique<CurlHttp>(); }

}  // namespace engine
