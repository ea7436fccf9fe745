// HTTP form POST with a time-out; the answer comes back on the main thread.
//
// postForm() returns at once and never blocks the loop: the request runs on a worker thread
// (libcurl) and its completion is posted with postToMain, so it runs from drainMainQueue
// between frames, exactly once per request. A client destroyed with requests in flight
// abandons them: their completions never run. No back end logs: what a failure means is the
// caller's to say.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpResponse {
    // An answer arrived, whatever its status. False on a time-out, a refused connection, a
    // bad address and the like; errorCode and errorMessage then say which.
    bool completed = false;
    int status = 0;
    std::string body;
    int errorCode = 0;  // libcurl's code; 0 when completed
    std::string errorMessage;
};

using HttpFields = std::vector<std::pair<std::string, std::string>>;
using HttpCompletion = std::function<void(const HttpResponse&)>;

class Http {
public:
    virtual ~Http() = default;
    // Sends the fields as application/x-www-form-urlencoded. The whole exchange (connecting
    // included) must end within timeoutSeconds, or it completes as not completed.
    virtual void postForm(const std::string& url, const HttpFields& fields, double timeoutSeconds,
                          HttpCompletion done) = 0;

protected:
    // Posts done(response) to the main queue; it runs only if this client still lives then.
    // Callable from any thread.
    void complete(HttpCompletion done, HttpResponse response) const;

private:
    // Expires with the client; a posted completion checks it on the main thread.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

// The fields as a form body: name=value pairs joined by "&", spaces as "+", every byte but
// letters, digits and "*-._" as %XX.
std::string formEncode(const HttpFields& fields);

// libcurl on one worker thread, started with the first request; http and https only, no
// redirects followed.
std::unique_ptr<Http> createCurlHttp();

// For tests: records every request and answers each, in order, with the next scripted
// response (a request beyond the script does not complete). The completion is posted at
// once, so it runs at the next drainMainQueue.
class ScriptedHttp : public Http {
public:
    struct Request {
        std::string url;
        HttpFields fields;
        double timeoutSeconds = 0;
    };

    void postForm(const std::string& url, const HttpFields& fields, double timeoutSeconds,
                  HttpCompletion done) override;

    void answer(HttpResponse response) { _script.push_back(std::move(response)); }
    void answer(int status, std::string body) { answer({true, status, std::move(body), 0, {}}); }
    // Answers the next request as a time-out.
    void timeOut();
    const std::vector<Request>& requests() const { return _requests; }

private:
    std::vector<Request> _requests;
    std::vector<HttpResponse> _script;
    size_t _next = 0;
};

// The client the game sends through: libcurl, made on first use, unless one is set.
Http& http();
// Installs a client and hands back the previous one (null when none was made yet).
std::unique_ptr<Http> setHttp(std::unique_ptr<Http> client);

}  // namespace engine
