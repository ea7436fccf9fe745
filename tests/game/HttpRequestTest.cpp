// The message-server client: what it sends, how answers are dispatched, and one exchange with
// a server this test starts on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/platform/Platform.h"
#include "network/HttpRequest.h"

using engine::HttpResponse;
using engine::ScriptedHttp;

namespace {

// Puts a scripted client in the place of the engine's HTTP client for each test. The engine owns
// it after setHttp(), so `http` is a plain pointer that may be used only until TearDown() puts the
// previous client back.
struct ScriptedFixture : ::testing::Test {
    ScriptedHttp* http = nullptr;
    std::unique_ptr<engine::Http> previous;
    void SetUp() override {
        auto h = std::make_unique<ScriptedHttp>();
        http = h.get();
        previous = engine::setHttp(std::move(h));
        engine::setPlatformName("android");
    }
    void TearDown() override {
        // Answers still queued are run while this test's client is installed; left in the queue,
        // they would run during a later test.
        engine::drainMainQueue();
        engine::setPlatformName(std::nullopt);
        engine::setHttp(std::move(previous));
    }
};

// Gives the first value under the name. The marker for a missing field keeps it apart from a field
// that was sent empty.
std::string field(const engine::HttpFields& fields, const std::string& name) {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return "<absent>";
}

}  // namespace

TEST_F(ScriptedFixture, SendsTheCodeAndTheBodyToTheConfiguredPath) {
    // One address ends in a slash and the other does not, yet both must give a single slash before
    // the folder. The flag chooses the folder: MuraxWar_debug for true, MuraxWar for false.
    HttpRequest debug("http://127.0.0.1:9/", true);
    HttpRequest release("http://127.0.0.1:9", false);
    EXPECT_EQ(debug.url(), "http://127.0.0.1:9/MuraxWar_debug/main.php");
    EXPECT_EQ(release.url(), "http://127.0.0.1:9/MuraxWar/main.php");

    engine::LogCapture log;
    // A code the client does not know is logged and stops there, before any request is made.
    debug.sendMessage(5);
    EXPECT_TRUE(log.contains("[HttpRequest.sendMessage]: 未知消息码"));
    EXPECT_TRUE(http->requests().empty());

    debug.sendMessage(MSG_LOGIN);
    ASSERT_EQ(http->requests().size(), 1u);
    const auto& req = http->requests()[0];
    EXPECT_EQ(req.timeoutSeconds, 3);
    // The code travels as text. The body is compared after parsing, so member order and spacing do
    // not matter.
    EXPECT_EQ(field(req.fields, "code"), "1000");
    EXPECT_EQ(engine::Json::parse(field(req.fields, "body")),
              engine::Json::parse(R"({"platform":"android","imei":"imei","channel":"channel",
                                      "version":"1.0.0","id":"id"})"));
    // With sending switched off the logout is dropped, so the login stays the single request.
    debug.setSending(false);
    debug.sendMessage(MSG_LOGOUT);
    EXPECT_EQ(http->requests().size(), 1u);
}

TEST_F(ScriptedFixture, AnswersAreDispatchedByTheirCode) {
    struct Case {
        const char* name;
        HttpResponse response;
        std::vector<std::string> lines;  // every line the answer writes
    };
    // The answer's own code picks the handler, not the request's: each case sends a login, yet the
    // answer "1001" reaches the logout handler, and a code written as text counts like a number.
    // The later cases fail one stage after another: status, transport, outer JSON, code, body.
    const Case cases[] = {
        {"login",
         {true, 200, R"({"code":1000,"body":"{}"})", 0, {}},
         {"[HttpRequest.handLoginMsg]:============="}},
        {"logout as text",
         {true, 200, R"({"code":"1001","body":"{}"})", 0, {}},
         {"[HttpRequest.handLogoutMsg]:============="}},
        {"unknown code",
         {true, 200, R"({"code":7})", 0, {}},
         {"[HttpRequest.onRequestFinished]:未处理消息 = \t[消息]未知"}},
        {"status 500",
         {true, 500, "oops", 0, {}},
         {"[HttpRequest.onRequestFinished]: 返回码错误 = \t500"}},
        {"timed out",
         {false, 0, "", 28, "Timeout was reached"},
         {"[HttpRequest.onRequestFinished]:错误代码 = \t28",
          "[HttpRequest.onRequestFinished]:错误消息 = \tTimeout was reached"}},
        {"not a table",
         {true, 200, "[1]", 0, {}},
         {"[HttpRequest.onRequestFinished]:返回数据不是表!"}},
        {"code not a number",
         {true, 200, R"({"code":"x","body":"{}"})", 0, {}},
         {"[HttpRequest.onRequestFinished]: 返回数据错误: code"}},
        {"login without body",
         {true, 200, R"({"code":1000})", 0, {}},
         {"[HttpRequest.onRequestFinished]: 返回数据错误: body"}},
        {"login with broken body",
         {true, 200, R"({"code":1000,"body":"{"})", 0, {}},
         {"[HttpRequest.onRequestFinished]: 返回数据错误: body"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest client("http://127.0.0.1:9");
        // The answer is set before the send that uses it. The log capture starts after the send,
        // so it holds only what the queued answer writes when the queue is drained.
        http->answer(c.response);
        client.sendMessage(MSG_LOGIN);
        engine::LogCapture log;
        engine::drainMainQueue();
        // The whole list is compared, so an extra line fails the case as well as a missing one.
        EXPECT_EQ(log.lines(), c.lines);
    }
}

TEST_F(ScriptedFixture, AClientGoneBeforeItsAnswerHandlesNothing) {
    http->answer(200, R"({"code":1000,"body":"{}"})");
    {
        HttpRequest client("http://127.0.0.1:9");
        // The client is destroyed at the end of this block while its answer still waits in the
        // queue. Draining must then neither call into the dead object nor log anything.
        client.sendMessage(MSG_LOGIN);
    }
    engine::LogCapture log;
    engine::drainMainQueue();
    EXPECT_TRUE(log.lines().empty());
}

namespace {

// Answers one request on 127.0.0.1 with a fixed JSON body, and keeps what it received.
class OneShotServer {
public:
    // Listens on a loopback port and starts the serving thread. When bind or listen fails, the
    // port stays 0 and no thread runs, which the test checks before it goes on.
    explicit OneShotServer(std::string answer) : _answer(std::move(answer)) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        // The port is left at zero, so the system picks a free one; getsockname() below reads
        // which it was.
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(_fd, 1) != 0)
            return;
        socklen_t len = sizeof a;
        ::getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len);
        _port = ntohs(a.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    ~OneShotServer() {
        // The flag is set before the join so that the thread leaves its polling loop, and the
        // socket is closed only once no thread uses it.
        _stop = true;
        if (_thread.joinable()) _thread.join();
        ::close(_fd);
    }
    int port() const { return _port; }
    // The serving thread fills _in without a lock. It stops touching it before it sets _done, so
    // the text may be read once that atomic flag is seen.
    std::string received() const { return _done ? _in : std::string(); }

private:
    void serve() {
        pollfd p{_fd, POLLIN, 0};
        // Waiting in slices of 20 ms lets the thread notice _stop even when no client ever
        // connects, where a bare accept() would block the destructor's join.
        while (!_stop && ::poll(&p, 1, 20) <= 0) {
        }
        if (_stop) return;
        int c = ::accept(_fd, nullptr, nullptr);
        if (c < 0) return;
        char buf[4096];
        // Read the head, then as much body as Content-Length says.
        for (;;) {
            pollfd q{c, POLLIN, 0};
            // A client silent for two seconds ends the reading, and the reply is sent all the
            // same.
            if (_stop || ::poll(&q, 1, 2000) <= 0) break;
            ssize_t n = ::read(c, buf, sizeof buf);
            if (n <= 0) break;
            _in.append(buf, static_cast<size_t>(n));
            auto head = _in.find("\r\n\r\n");
            if (head == std::string::npos) continue;
            auto cl = _in.find("Content-Length: ");
            // 16 is the length of "Content-Length: ", and stoul stops at the line's end. With the
            // blank line at 150 and a length of 30, reading ends once 150 + 4 + 30 = 184 bytes are
            // in.
            size_t want = cl == std::string::npos ? 0 : std::stoul(_in.substr(cl + 16));
            if (_in.size() >= head + 4 + want) break;
        }
        std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
            std::to_string(_answer.size()) + "\r\nConnection: close\r\n\r\n" + _answer;
        _done = true;  // before the answer, so the client never sees it first
        ssize_t sent = ::write(c, reply.data(), reply.size());
        (void)sent;
        ::close(c);
    }

    std::string _answer;
    int _fd = -1;
    int _port = 0;
    std::thread _thread;
    std::atomic<bool> _stop{false};
    std::atomic<bool> _done{false};
    std::string _in;
};

}  // namespace

TEST(HttpRequestLive, LogoutRoundTripWithALocalServer) {
    OneShotServer server(R"({"code":1001,"body":"{\"ok\":true}"})");
    ASSERT_GT(server.port(), 0);
    auto previous = engine::setHttp(engine::createCurlHttp());
    engine::LogCapture log;
    {
        HttpRequest client("http://127.0.0.1:" + std::to_string(server.port()));
        client.sendMessage(MSG_LOGOUT);
        // The answer is handled on this thread when the queue is drained, so the loop must keep
        // draining. 400 rounds of 10 ms give it about four seconds.
        for (int i = 0; i < 400 && !log.contains("handLogoutMsg"); ++i) {
            engine::drainMainQueue();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_TRUE(log.contains("[HttpRequest.handLogoutMsg]:============="));
    std::string in = server.received();
    // The client was made without the second argument, so this also pins the debug folder as the
    // default.
    EXPECT_NE(in.find("POST /MuraxWar_debug/main.php"), std::string::npos);
    EXPECT_NE(in.find("code=1001"), std::string::npos);
    engine::setHttp(std::move(previous));
}
