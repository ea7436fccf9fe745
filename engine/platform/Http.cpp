// Form encoding, the scripted test client and the process-wide client slot.
#include "engine/platform/Http.h"

#include "engine/core/MainQueue.h"

namespace engine {

std::string formEncode(const HttpFields& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto encode = [](std::string& out, const std::string& text) {
        // The unsigned type keeps bytes above 127 positive, so both halves index kHex correctly:
        // byte 0xC3 gives "%C3".
        for (unsigned char c : text) {
            bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '*' || c == '-' || c == '.' || c == '_';
            if (plain) {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            }
        }
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least "=", so out is empty only before the first one.
        if (!out.empty()) out += '&';
        encode(out, name);
        out += '=';
        encode(out, value);
    }
    return out;
}

void Http::complete(HttpCompletion done, HttpResponse response) const {
    if (!done) return;
    // The task holds a weak pointer, not the client. Destroying the client lets _alive expire, and
    // the task then drops its answer without touching the client.
    postToMain([alive = std::weak_ptr<const bool>(_alive), done = std::move(done),
                response = std::move(response)] {
        if (!alive.expired()) done(response);
    });
}

void ScriptedHttp::postForm(const std::string& url, const HttpFields& fields, double timeoutSeconds,
                            HttpCompletion done) {
    _requests.push_back({url, fields, timeoutSeconds});
    HttpResponse response;
    // Past the end of the script the response keeps completed at false and gets an error, so the
    // caller still hears back.
    if (_next < _script.size()) {
        response = _script[_next++];
    } else {
        response.errorCode = -1;
        response.errorMessage = "no scripted answer";
    }
    // Posted even though the answer is known already, so the callback does not run inside
    // postForm().
    complete(std::move(done), std::move(response));
}

void ScriptedHttp::timeOut() {
    // 28 is libcurl's CURLE_OPERATION_TIMEDOUT, what the real client reports.
    answer({false, 0, {}, 28, "Operation timed out"});
}

namespace {
std::unique_ptr<Http>& slot() {
    static std::unique_ptr<Http> current;
    return current;
}
}  // namespace

Http& http() {
    // Also covers an empty slot after setHttp(nullptr): the next call makes a new libcurl client.
    if (!slot()) slot() = createCurlHttp();
    return *slot();
}

std::unique_ptr<Http> setHttp(std::unique_ptr<Http> client) {
    // After the swap, client holds the previous one and the caller owns it. Dropping it destroys
    // it, which abandons its open requests and ends references got from http().
    std::swap(slot(), client);
    return client;
}

}  // namespace engine
