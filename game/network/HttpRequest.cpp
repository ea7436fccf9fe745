// Message-server requests and the dispatch of their answers.
#include "network/HttpRequest.h"

#include <cmath>
#include <optional>

#include "config/Config.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

using engine::Json;

// Posts login and logout messages as a form and routes each answer by its code. sendMessage gives
// the HTTP service a callback that reaches onRequestFinished only while the client is alive. There
// an answer passes a row of checks (completed, status 200, JSON object, known code, readable
// body), and the first one that fails logs a line and ends the handling. What passes them goes to
// one of the two virtual handlers.
const char* msgName(int code) {
    switch (code) {
        case MSG_LOGIN:
            return "[消息]登陆";
        case MSG_LOGOUT:
            return "[消息]登出";
        default:
            return "[消息]未知";
    }
}

HttpRequest::HttpRequest(std::string host, bool debug) {
    // The configured host stands in for an empty one before trailing slashes are cut, so both
    // kinds of host get the same treatment.
    if (host.empty()) host = MESSAGE_SERVER_HOST;
    while (!host.empty() && host.back() == '/') host.pop_back();
    _url = host + std::string(debug ? MESSAGE_SERVER_DEBUG_PATH : MESSAGE_SERVER_PATH);
}

// Callbacks still waiting hold a weak_ptr to this flag. Once the client is gone, lock() fails or
// the flag reads false, and they return without touching it.
HttpRequest::~HttpRequest() { *_alive = false; }

void HttpRequest::sendMessage(int code, const Json&) {
    if (!_sending) return;
    Json body = {{"platform", engine::platformName()},
                 {"imei", "imei"},
                 {"channel", "channel"},
                 {"version", "1.0.0"},
                 {"id", "id"}};
    // An unknown code stops here, before anything is posted.
    if (code != MSG_LOGIN && code != MSG_LOGOUT) {
        engine::log("[HttpRequest.sendMessage]: 未知消息码");
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    engine::http().postForm(_url,
                            {{"code", std::to_string(code)}, {"body", engine::json::dump(body)}},
                            kTimeoutSeconds, [this, alive](const engine::HttpResponse& r) {
                                auto a = alive.lock();
                                if (a && *a) onRequestFinished(r);
                            });
}

namespace {

// The message code of an answer: a whole number, or a text holding one.
std::optional<int> codeOf(const Json& v) {
    double d = 0;
    if (v.is_number()) {
        d = v.get<double>();
    } else if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        auto parsed = engine::json::parse(s);
        // The text must itself parse to a JSON number: "1000" gives 1000, while "abc" and an empty
        // text give no code.
        if (s.empty() || !parsed || !parsed->is_number()) return {};
        d = parsed->get<double>();
    } else {
        return {};
    }
    // Checked before the cast, since converting a double outside int's range is undefined. 1000.0
    // passes; 1000.5 and 3e9 are refused.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2e9) return {};
    return static_cast<int>(d);
}

}  // namespace

void HttpRequest::onRequestFinished(const engine::HttpResponse& r) {
    if (!r.completed) {
        engine::log("[HttpRequest.onRequestFinished]:错误代码 = ", r.errorCode);
        engine::log("[HttpRequest.onRequestFinished]:错误消息 = ", r.errorMessage);
        return;
    }
    if (r.status != 200) {
        engine::log("[HttpRequest.onRequestFinished]: 返回码错误 = ", r.status);
        return;
    }
    auto answer = engine::json::parse(r.body);
    if (!answer || !answer->is_object()) {
        engine::log("[HttpRequest.onRequestFinished]:返回数据不是表!");
        return;
    }
    const Json* codeValue = engine::json::member(*answer, "code");
    std::optional<int> code = codeValue ? codeOf(*codeValue) : std::nullopt;
    if (!code) {
        engine::log("[HttpRequest.onRequestFinished]: 返回数据错误: code");
        return;
    }
    // The code is judged before the body, so an unknown code is logged as such even when its body
    // is broken too.
    if (*code != MSG_LOGIN && *code != MSG_LOGOUT) {
        engine::log("[HttpRequest.onRequestFinished]:未处理消息 = ", msgName(*code));
        return;
    }
    const Json* bodyValue = engine::json::member(*answer, "body");
    std::optional<Json> body;
    // The body has to be a string holding JSON, the same form sendMessage posts. An object placed
    // there directly leaves body empty and is rejected below.
    if (bodyValue && bodyValue->is_string())
        body = engine::json::parse(bodyValue->get<std::string>());
    if (!body) {
        engine::log("[HttpRequest.onRequestFinished]: 返回数据错误: body");
        return;
    }
    if (*code == MSG_LOGIN) {
        handLoginMsg(*body);
    } else {
        handLogoutMsg(*body);
    }
}

void HttpRequest::handLoginMsg(const Json&) {
    engine::log("[HttpRequest.handLoginMsg]:=============");
}

void HttpRequest::handLogoutMsg(const Json&) {
    engine::log("[HttpRequest.handLogoutMsg]:=============");
}
