// The HTTP client against a tiny server this test starts on 127.0.0.1: a form POST round trip,
// status 500, time-out and refusal, completions only from drainMainQueue on the main thread.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/MainQueue.h"
#include "engine/platform/Http.h"

using engine::HttpFields;
using engine::HttpResponse;
using namespace std::chrono_literals;

namespace {

// One-connection-at-a-time HTTP server on 127.0.0.1 and a port of the system's choice. It
// answers every request with the scripted status and body, or holds the connection
// unanswered until it stops when `silent` is set.
class LocalServer {
public:
    // Binds, listens and reads back the port before the thread starts, so url() is valid once
    // construction ends. The thread starts in the body, when all members are initialised,
    // including those declared after _thread.
    LocalServer(int status, std::string body, bool silent = false)
        : _status(status), _body(std::move(body)), _silent(silent) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so test runs do not collide; getsockname below
        // finds out which it was.
        addr.sin_port = 0;
        int yes = 1;
        ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(_listen, 8) != 0) {
            // Non-fatal on purpose: gtest's fatal assertions cannot be used in a constructor.
            // Returning here leaves _thread unstarted, which the destructor allows for with
            // joinable().
            ADD_FAILURE() << "cannot listen on 127.0.0.1";
            return;
        }
        socklen_t len = sizeof addr;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { serve(); });
    }
    // The flag ends every wait in the thread within one 20 ms poll. The listening socket is closed
    // only after the join, so the thread never polls a descriptor that is already closed.
    ~LocalServer() {
        _stop = true;
        if (_thread.joinable()) _thread.join();
        ::close(_listen);
    }

    std::string url(const std::string& path = "/main.php") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // The raw request last received, once it is whole.
    std::optional<std::string> request() {
        // The server thread writes the request under the same mutex, and the caller gets a copy
        // made while the lock is held.
        std::lock_guard<std::mutex> lock(_mutex);
        return _request;
    }
    bool answered() const { return _answered; }

private:
    // Waits in slices of 20 ms so that _stop is noticed even when no data comes. A closed
    // connection also counts as readable, and the recv that follows then returns 0.
    bool waitReadable(int fd) {
        while (!_stop) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0) return true;
        }
        return false;
    }

    // Handles one connection fully before accepting the next: read the request, store it, then
    // answer or hold. A silent server therefore stays with its first client until that client
    // closes or the server stops.
    void serve() {
        while (waitReadable(_listen)) {
            int conn = ::accept(_listen, nullptr, nullptr);
            if (conn < 0) continue;
            std::string in;
            // npos stands for a length not yet known, so the loop keeps reading until the headers
            // are in.
            size_t wanted = std::string::npos;
            char buf[4096];
            while (in.size() < wanted && waitReadable(conn)) {
                ssize_t n = ::recv(conn, buf, sizeof buf, 0);
                if (n <= 0) break;
                in.append(buf, static_cast<size_t>(n));
                size_t end = in.find("\r\n\r\n");
                // Runs once, when the blank line first appears; a request may arrive in several
                // pieces, so the search repeats after each recv.
                if (end != std::string::npos && wanted == std::string::npos) {
                    size_t cl = in.find("Content-Length: ");
                    // The position must lie before the blank line, which also rules out npos when
                    // the header is absent. 16 is the length of "Content-Length: ".
                    size_t length = cl < end ? std::stoul(in.substr(cl + 16)) : 0;
                    // Headers, the 4 bytes of the blank line, then the body: a blank line at 100
                    // and a length of 20 give 124.
                    wanted = end + 4 + length;
                }
            }
            {
                // Stored before the answer goes out, so a test that has seen answered() can count
                // on request() holding a value.
                std::lock_guard<std::mutex> lock(_mutex);
                _request = in;
            }
            if (_silent) {
                // Discards further input and leaves when the client closes the connection or the
                // server stops.
                while (waitReadable(conn)) {
                    if (::recv(conn, buf, sizeof buf, 0) <= 0) break;
                }
            } else {
                // The body's length and "Connection: close" tell the client where the answer ends,
                // as each connection serves one request.
                std::string out = "HTTP/1.1 " + std::to_string(_status) +
                                  " X\r\nContent-Length: " + std::to_string(_body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + _body;
                ::send(conn, out.data(), out.size(), MSG_NOSIGNAL);
                // Set once the bytes are handed to the socket. The client may not have read them
                // yet, which is why tests sleep a little longer after seeing it.
                _answered = true;
            }
            ::close(conn);
        }
    }

    int _status;
    std::string _body;
    bool _silent;
    int _listen = -1;
    int _port = 0;
    std::thread _thread;
    // Atomic because the test thread sets it while the server thread polls it; _answered crosses
    // the other way.
    std::atomic<bool> _stop{false};
    std::atomic<bool> _answered{false};
    std::mutex _mutex;
    std::optional<std::string> _request;
};

// Decodes a form body back into its fields.
HttpFields formDecode(const std::string& body) {
    HttpFields out;
    // Turns "+" into a space and "%" with two hex digits into one byte, so "x%26y" becomes "x&y".
    // A "%" with fewer than two characters after it is copied as it stands.
    auto decode = [](const std::string& s) {
        std::string r;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') {
                r += ' ';
            } else if (s[i] == '%' && i + 2 < s.size()) {
                r += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                r += s[i];
            }
        }
        return r;
    };
    size_t start = 0;
    while (start < body.size()) {
        size_t amp = body.find('&', start);
        if (amp == std::string::npos) amp = body.size();
        std::string pair = body.substr(start, amp - start);
        // Splitting comes before decoding, so an encoded "&" or "=" inside a value cannot break
        // the pair apart.
        size_t eq = pair.find('=');
        out.emplace_back(decode(pair.substr(0, eq)), decode(pair.substr(eq + 1)));
        start = amp + 1;
    }
    return out;
}

// Drains the main queue until the response arrives or the limit passes.
struct Completion {
    std::optional<HttpResponse> response;
    std::thread::id thread;
    int calls = 0;

    // The callback keeps a pointer to this object, so the object must stay in place until the
    // callback has run or its client is destroyed.
    engine::HttpCompletion callback() {
        return [this](const HttpResponse& r) {
            response = r;
            thread = std::this_thread::get_id();
            // Counted so that tests can tell one completion from a repeated one or from none.
            ++calls;
        };
    }
    // Runs the queue on the calling thread, so the callback writes these fields there and they
    // need no lock. Returns at once if the response is already in, and false when the limit
    // passes.
    bool await(std::chrono::milliseconds limit = 5000ms) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!response && std::chrono::steady_clock::now() < end) {
            engine::drainMainQueue();
            std::this_thread::sleep_for(5ms);
        }
        return response.has_value();
    }
};

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A proxy from the environment must not see requests meant for the local server.
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        // Clears what earlier tests left queued, so later drains run only this test's work.
        engine::drainMainQueue();
        client = engine::createCurlHttp();
    }
    // Outlives the Completion objects in the test bodies. A callback still pending at that point
    // stays harmless because nothing drains the queue before the client is destroyed, and its
    // completions are dropped with it.
    std::unique_ptr<engine::Http> client;
};

TEST_F(HttpTest, FormPostRoundTripCompletesOnTheMainThreadOnlyWhenDrained) {
    LocalServer server(200, R"({"code":1000,"body":"{}"})");
    // The values contain form separators, a percent sign, a space and multi-byte UTF-8, so wrong
    // escaping would show up in the round trip.
    const HttpFields fields = {
        {"code", "1000"},
        {"body", R"({"platform":"linux","imei":"a b&c=d+e%f","name":"中文"})"},
    };
    Completion c;
    client->postForm(server.url(), fields, 3, c.callback());

    // Waits without draining, so a client that called back from its own thread would be caught
    // below.
    auto end = std::chrono::steady_clock::now() + 5s;
    while (!server.answered() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(server.answered());
    // Gives the client time to finish reading and to queue its completion after the server has
    // sent the answer.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(c.calls, 0) << "nothing runs behind the main loop's back";

    ASSERT_TRUE(c.await());
    EXPECT_EQ(c.thread, std::this_thread::get_id());
    EXPECT_TRUE(c.response->completed);
    EXPECT_EQ(c.response->status, 200);
    EXPECT_EQ(c.response->body, R"({"code":1000,"body":"{}"})");
    EXPECT_EQ(c.response->errorCode, 0);

    std::string req = *server.request();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(req.rfind("POST /main.php HTTP/1.1\r\n", 0), 0u) << req;
    EXPECT_NE(req.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    std::string body = req.substr(req.find("\r\n\r\n") + 4);
    EXPECT_EQ(body, engine::formEncode(fields));
    // The test's own decoder checks the body independently, since comparing with formEncode alone
    // would miss an error shared by both sides.
    EXPECT_EQ(formDecode(body), fields);

    // A further drain must not deliver the same response twice.
    engine::drainMainQueue();
    EXPECT_EQ(c.calls, 1);
}

TEST_F(HttpTest, ServerErrorStatusIsACompletedRequest) {
    LocalServer server(500, "oops");
    Completion c;
    client->postForm(server.url(), {{"code", "1001"}}, 3, c.callback());
    ASSERT_TRUE(c.await());
    // completed says that an HTTP answer arrived, not that the server reported success; callers
    // have to look at status as well.
    EXPECT_TRUE(c.response->completed);
    EXPECT_EQ(c.response->status, 500);
    EXPECT_EQ(c.response->body, "oops");
}

TEST_F(HttpTest, SilentServerTimesOut) {
    LocalServer server(200, "", /*silent=*/true);
    Completion c;
    auto start = std::chrono::steady_clock::now();
    client->postForm(server.url(), {{"code", "1000"}}, 0.3, c.callback());
    ASSERT_TRUE(c.await());
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(c.response->completed);
    EXPECT_EQ(c.response->errorCode, 28);  // CURLE_OPERATION_TIMEDOUT
    EXPECT_FALSE(c.response->errorMessage.empty());
    // Slightly below the 300 ms limit to allow for timer slack, yet enough to rule out an
    // immediate failure.
    EXPECT_GE(took, 250ms);
    // Shows that the time ran out waiting for the answer, not while connecting.
    EXPECT_TRUE(server.request().has_value()) << "the request did reach the server";
}

TEST_F(HttpTest, RefusedConnectionAndBadUrlsDoNotComplete) {
    std::string closedUrl;
    {
        // Lives just long enough to be given a port; once it is gone nothing listens there and the
        // connection is refused.
        LocalServer gone(200, "");
        closedUrl = gone.url();
    }
    // Codes of libcurl: connection refused, protocol not allowed, malformed address.
    const std::pair<std::string, int> cases[] = {
        {closedUrl, 7},
        {"file:///etc/passwd", 1},
        {"http://127.0.0.1:99999/", 3},
    };
    for (const auto& [url, code] : cases) {
        SCOPED_TRACE(url);
        Completion c;
        client->postForm(url, {{"a", "b"}}, 3, c.callback());
        // Even an address that never leads to a connection reports through the queue, not through
        // a return value.
        ASSERT_TRUE(c.await());
        EXPECT_FALSE(c.response->completed);
        EXPECT_EQ(c.response->errorCode, code) << c.response->errorMessage;
        EXPECT_EQ(c.response->body, "");
    }
}

TEST_F(HttpTest, SeveralRequestsRunAtOnce) {
    LocalServer silent(200, "", true);
    LocalServer quick(200, "fast");
    Completion slow, fast;
    client->postForm(silent.url(), {}, 2, slow.callback());
    client->postForm(quick.url(), {}, 2, fast.callback());
    // 1.5 s is less than the 2 s the hanging request may take, so requests run one after the other
    // would fail here. The slow one cannot have timed out yet either.
    ASSERT_TRUE(fast.await(1500ms)) << "a hanging request does not hold back the next";
    EXPECT_EQ(fast.response->body, "fast");
    EXPECT_FALSE(slow.response);
}

TEST_F(HttpTest, ClientDestroyedMidRequestAbandonsItQuickly) {
    LocalServer server(200, "", true);
    Completion c;
    client->postForm(server.url(), {}, 30, c.callback());
    auto end = std::chrono::steady_clock::now() + 5s;
    // Waits until the server holds the request, so the client is destroyed with a transfer really
    // under way.
    while (!server.request() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    auto start = std::chrono::steady_clock::now();
    client.reset();
    // Far below the 30 s time-out of the request, so the destructor must break off the transfer
    // instead of waiting for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    engine::drainMainQueue();
    EXPECT_EQ(c.calls, 0);
}

TEST_F(HttpTest, AnAnswerWaitingInTheQueueDiesWithItsClient) {
    LocalServer server(200, "late");
    Completion c;
    client->postForm(server.url(), {}, 3, c.callback());
    auto end = std::chrono::steady_clock::now() + 5s;
    while (!server.answered() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(100ms);  // the worker posts the completion meanwhile
    // Must come before the drain: the completion is already queued and has to notice that its
    // client is gone.
    client.reset();
    engine::drainMainQueue();
    EXPECT_EQ(c.calls, 0);
}

TEST(HttpForm, EncodesEveryReservedByte) {
    EXPECT_EQ(engine::formEncode({}), "");
    EXPECT_EQ(engine::formEncode({{"code", "1000"}, {"body", ""}}), "code=1000&body=");
    // A space becomes "+", so a real plus must be escaped as %2B, and the percent sign itself as
    // %25.
    EXPECT_EQ(engine::formEncode({{"a b", "x&y=z+1%"}}), "a+b=x%26y%3Dz%2B1%25");
    // Escaping works byte by byte: the one Chinese character is three UTF-8 bytes and yields three
    // escapes.
    EXPECT_EQ(engine::formEncode({{"k", "{\"v\":\"中\"}"}}), "k=%7B%22v%22%3A%22%E4%B8%AD%22%7D");
    // Letters, digits and "*-._" pass unchanged, while "~" is escaped, unlike in ordinary URL
    // encoding.
    EXPECT_EQ(engine::formEncode({{"k", "Az09*-._~/\n"}}), "k=Az09*-._%7E%2F%0A");
}

TEST(ScriptedHttp, RecordsRequestsAndAnswersInOrderOnDrain) {
    engine::drainMainQueue();
    engine::ScriptedHttp fake;
    // Scripted results are used up in request order: the first request gets this answer, the
    // second the time-out, and the third finds nothing left.
    fake.answer(200, "one");
    fake.timeOut();
    Completion a, b, c;
    fake.postForm("http://server/main.php", {{"code", "1000"}}, 3, a.callback());
    fake.postForm("http://server/main.php", {{"code", "1001"}}, 3, b.callback());
    fake.postForm("http://server/main.php", {}, 3, c.callback());
    EXPECT_FALSE(a.response);
    engine::drainMainQueue();
    // Fatal, because the lines below read all three optionals.
    ASSERT_TRUE(a.response && b.response && c.response);
    EXPECT_EQ(a.response->body, "one");
    EXPECT_TRUE(a.response->completed);
    EXPECT_FALSE(b.response->completed);
    // The same code as a real curl time-out, so code under test cannot tell the two apart.
    EXPECT_EQ(b.response->errorCode, 28);
    EXPECT_FALSE(c.response->completed) << "nothing scripted: not completed";
    ASSERT_EQ(fake.requests().size(), 3u);
    EXPECT_EQ(fake.requests()[1].fields, (HttpFields{{"code", "1001"}}));
    EXPECT_EQ(fake.requests()[1].timeoutSeconds, 3);
}

TEST(ScriptedHttp, ADestroyedClientsCompletionsNeverRun) {
    engine::drainMainQueue();
    Completion c;
    {
        engine::ScriptedHttp fake;
        fake.answer(200, "gone");
        fake.postForm("http://server/main.php", {}, 3, c.callback());
    }
    // The queued entry still runs and is counted, but it no longer calls the callback.
    EXPECT_EQ(engine::drainMainQueue(), 1);
    EXPECT_EQ(c.calls, 0);
}

}  // namespace
