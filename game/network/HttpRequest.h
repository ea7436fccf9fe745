// The message-server client: sends a login or logout message as an HTTP form POST ("code" and
// a JSON "body") and dispatches the server's answer by its message code. Nothing in the game
// sends a message yet; the answer handlers only log.
//
// Contract: sendMessage() returns at once; the answer is handled later on the main thread
// (between frames). A client destroyed before its answer arrives never handles it. A missing
// or malformed answer is logged and dispatched nowhere.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/Http.h"
#include "engine/platform/Json.h"

constexpr int MSG_UNKNOW = 0;
constexpr int MSG_LOGIN = 1000;
constexpr int MSG_LOGOUT = 1001;

// "[消息]登陆", "[消息]登出", or "[消息]未知" for any other code.
const char* msgName(int code);

class HttpRequest {
public:
    // host: scheme, host and port of the message server ("http://127.0.0.1:8080"); debug picks
    // the debug path.
    explicit HttpRequest(std::string host = {}, bool debug = true);
    virtual ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // extra is not used.
    void sendMessage(int code, const engine::Json& extra = {});
    void onRequestFinished(const engine::HttpResponse& response);
    virtual void handLoginMsg(const engine::Json& body);
    virtual void handLogoutMsg(const engine::Json& body);

    const std::string& url() const { return _url; }
    void setSending(bool on) { _sending = on; }

    static constexpr double kTimeoutSeconds = 3;

private:
    std::string _url;
    bool _sending = true;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
