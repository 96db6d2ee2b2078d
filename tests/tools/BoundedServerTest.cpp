// The member service's server under clients that are slow, many or hostile: slow heads hold no
// worker, every head has a deadline, what does not fit is refused at once, and the queue and the
// connection slots are bounded.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/tools/support/MemberServiceThread.h"
#include "tests/tools/support/RawClient.h"
#include "tools/member_service/AccountStore.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using membertest::RawClient;
using membertest::statusOf;

// Waits (up to 5 s) for a condition another thread makes true.
bool eventually(const std::function<bool()>& done) {
    // The steady clock never jumps, so a change of the system time can neither cut the wait short
    // nor stretch it.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    // One last look after the deadline: a condition that came true during the final 1 ms sleep
    // still counts.
    return done();
}

// Answers at once and ignores the request, so in the tests that use it a status other than 200
// comes from the server and not from the handler.
member::Answer hello(const member::RequestHead&) { return member::Answer{200, "text/plain", "hello"}; }

class BoundedServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the six X's, so it needs a writable buffer; a
        // string literal would not do. The directory is new for each test, so no accounts.json is
        // left over from another one.
        std::string pattern = (fs::temp_directory_path() / "vk_bounded_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// 64 clients that send nothing or a byte now and then, and a head deadline far beyond the test:
// a sign-in is answered while all of them still hold their connections.
TEST_F(BoundedServerTest, SlowClientsHoldNoWorkerAndASignInIsAnsweredAmongThem) {
    member::AccountStore store(dir_ / "accounts.json");
    std::string error;
    ASSERT_TRUE(store.add("kim", "pw", error)) << error;
    member::ServerLimits limits;
    // Far longer than the sign-in client's 20 s read timeout below, so no slow client can reach
    // its deadline while the test runs and timedOut must still be 0 at the end.
    limits.headSeconds = 600;
    membertest::ServerThread service(store, {}, limits);
    ASSERT_TRUE(service.start());

    std::vector<RawClient> slow;
    for (int i = 0; i < 64; ++i) {
        slow.emplace_back(service.port());
        ASSERT_TRUE(slow.back().connected());
        // Odd clients send the start of a request line, even ones stay silent; neither kind ever
        // completes a head.
        if (i % 2) { ASSERT_TRUE(slow.back().send("GET /api/member/security/kim/")); }
    }
    std::atomic<bool> trickling{true};
    // Until the join, this thread alone uses the odd clients. The vector must not grow meanwhile,
    // since a reallocation would move the clients while they send.
    std::thread trickle([&] {
        while (trickling) {
            for (std::size_t i = 1; i < slow.size(); i += 2) slow[i].send("x");
            std::this_thread::sleep_for(50ms);
        }
    });
    // A connect can succeed while the connection still sits in the kernel's backlog, so the test
    // waits until the server itself has taken all 64.
    ASSERT_TRUE(eventually([&] { return service.counts().accepted >= 64; }));

    httplib::Client client("127.0.0.1", service.port());
    client.set_read_timeout(20, 0);
    const auto answer = client.Get("/api/member/security/kim/pw/json");
    trickling = false;
    // Joined before the next ASSERT, which leaves the test on failure: destroying a joinable
    // std::thread ends the process. After the join the main thread may touch the slow clients
    // again.
    trickle.join();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, R"({"resultCode":0})");
    for (RawClient& c : slow) EXPECT_FALSE(c.closedByServer()) << "a slow client was let go to make room";
    EXPECT_EQ(service.counts().timedOut, 0u);
}

TEST_F(BoundedServerTest, AHeadThatMissesItsDeadlineIsAnswered408AndClosed) {
    member::ServerLimits limits;
    limits.headSeconds = 0.3;
    membertest::ServerThread server(hello, limits);
    ASSERT_TRUE(server.start());
    RawClient silent(server.port());
    RawClient trickling(server.port());
    // Three bytes 50 ms apart take about 150 ms, half of the 300 ms deadline, so this client has
    // sent something but no whole head when its time runs out.
    for (int i = 0; i < 3; ++i) {
        trickling.send("G");
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(statusOf(silent.receive()), 408);
    EXPECT_EQ(statusOf(trickling.receive()), 408);
    EXPECT_EQ(server.counts().timedOut, 2u);
    // Neither connection ever became a request, so the handler was not called.
    EXPECT_EQ(server.counts().handled, 0u);
}

// Each refusal comes from the head alone: the client has sent no body and waits for the answer.
TEST_F(BoundedServerTest, WhatDoesNotFitIsRefusedFromTheHeadAlone) {
    struct Case {
        const char* name;
        std::string request;
        int status;
    };
    // Left without the closing blank line, so that each case can add its own headers and then end
    // the head, or not.
    const std::string get = "GET /x HTTP/1.1\r\nHost: a\r\n";
    // The 23-digit length is longer than any 64-bit number (at most 20 digits), so it must be
    // refused as too large and not wrap round to a small one. The 9000 bytes of padding pass 8 KiB
    // (8192) whether the head ends or not.
    const std::vector<Case> cases{
        {"a small body is read and the request answered", get + "Content-Length: 5\r\n\r\nhello", 200},
        {"a 512 MiB body", get + "Content-Length: 536870912\r\n\r\n", 413},
        {"a body just over the limit",
         get + "Content-Length: " + std::to_string(member::ServerLimits{}.maxBodyBytes + 1) + "\r\n\r\n", 413},
        {"a length of more digits than a size", get + "Content-Length: 99999999999999999999999\r\n\r\n", 413},
        {"a body of undeclared length", get + "Transfer-Encoding: chunked\r\n\r\n", 413},
        {"a head over 8 KiB", get + "X-Padding: " + std::string(9000, 'a') + "\r\n\r\n", 431},
        {"a head that never ends", std::string(9000, 'a'), 431},
        {"a length that is no number", get + "Content-Length: twelve\r\n\r\n", 400},
        {"two lengths", get + "Content-Length: 1\r\nContent-Length: 2\r\n\r\n", 400},
        {"no request line", "hello\r\n\r\n", 400},
        {"a header without a colon", get + "Broken\r\n\r\n", 400},
    };
    // One server takes all the cases in turn, so each refusal must leave it able to answer the
    // next client, and bytesRead adds up over all of them.
    membertest::ServerThread server(hello);
    ASSERT_TRUE(server.start());
    for (const Case& c : cases) {
        RawClient client(server.port());
        ASSERT_TRUE(client.send(c.request)) << c.name;
        EXPECT_EQ(statusOf(client.receive()), c.status) << c.name;
    }
    // The two oversized heads and the short ones come to less than 20 KiB, so 64 KiB leaves room
    // for them but not for a body.
    EXPECT_LT(server.counts().bytesRead, 64u * 1024) << "nothing beyond the heads was read";
}

// The answer to a body over the limit closes the connection: the sender cannot push it in.
TEST_F(BoundedServerTest, ALargeBodyIsNeverReadWhole) {
    membertest::ServerThread server(hello);
    ASSERT_TRUE(server.start());
    RawClient client(server.port());
    ASSERT_TRUE(client.send("POST /x HTTP/1.1\r\nContent-Length: 536870912\r\n\r\n"));
    bool refused = false;
    const std::string megabyte(1u << 20, 'x');
    // The first sends may succeed because the kernel buffers them, so the loop goes on until one
    // fails. All 512 rounds of 1 MiB would be exactly the 536870912 bytes announced.
    for (int i = 0; i < 512 && !refused; ++i) refused = !client.send(megabyte);
    EXPECT_TRUE(refused) << "the server took the whole body";
    EXPECT_LT(server.counts().bytesRead, 64u * 1024);
}

// One worker held by a request; two more wait in a queue of two; the next is told 503 at once.
TEST_F(BoundedServerTest, AFullQueueAnswersBusyAtOnce) {
    // Guards release and entered, which the worker and the test both use. All four are declared
    // before the server, so they are destroyed after it and outlive its handler calls.
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    int entered = 0;
    member::ServerLimits limits;
    limits.workers = 1;
    limits.maxQueued = 2;
    membertest::ServerThread server(
        [&](const member::RequestHead&) {
            std::unique_lock lock(mutex);
            ++entered;
            changed.notify_all();
            // Waiting gives up the mutex, so the test can read entered and later set release while
            // the worker is held here.
            changed.wait(lock, [&] { return release; });
            return member::Answer{200, "text/plain", "done"};
        },
        limits);
    ASSERT_TRUE(server.start());
    const std::string request = "GET /x HTTP/1.1\r\n\r\n";
    std::vector<RawClient> held;
    held.emplace_back(server.port());
    ASSERT_TRUE(held.back().send(request));
    {
        std::unique_lock lock(mutex);
        // The first request must be inside the handler before more are sent; until then it could
        // itself count as waiting and upset the numbers below.
        ASSERT_TRUE(changed.wait_for(lock, 5s, [&] { return entered == 1; }));
    }
    for (std::size_t queued = 1; queued <= 2; ++queued) {
        held.emplace_back(server.port());
        ASSERT_TRUE(held.back().send(request));
        // Each request is seen in the queue before the next is sent, so the queue holds exactly
        // two when the fourth client arrives.
        ASSERT_TRUE(eventually([&] { return server.counts().waiting == queued; }));
    }
    RawClient turnedAway(server.port());
    ASSERT_TRUE(turnedAway.send(request));
    const std::string busy = turnedAway.receive();
    EXPECT_EQ(statusOf(busy), 503);
    EXPECT_NE(busy.find(R"({"resultCode":1102})"), std::string::npos) << busy;
    {
        // Set under the mutex, so the change cannot fall between the worker's check of release and
        // its sleep, where the wake-up would be lost.
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    // release stays true, so the single worker runs the two queued requests without stopping: the
    // refusal cost none of the accepted ones its answer.
    for (RawClient& client : held) EXPECT_EQ(statusOf(client.receive()), 200);
    EXPECT_EQ(server.counts().busy, 1u);
}

TEST_F(BoundedServerTest, BeyondItsConnectionSlotsANewConnectionIsAnsweredBusy) {
    member::ServerLimits limits;
    limits.maxConnections = 3;
    membertest::ServerThread server(hello, limits);
    ASSERT_TRUE(server.start());
    std::vector<RawClient> idle;
    for (int i = 0; i < 3; ++i) idle.emplace_back(server.port());
    // All three slots must be taken before the extra client connects, or it could get one of them.
    ASSERT_TRUE(eventually([&] { return server.counts().accepted == 3; }));
    RawClient extra(server.port());
    // The extra client sends nothing: the 503 answers the connection, not a request.
    EXPECT_EQ(statusOf(extra.receive()), 503);
    for (RawClient& client : idle) EXPECT_FALSE(client.closedByServer());
    // A slot that frees takes the next connection.
    idle.front().send("GET /x HTTP/1.1\r\n\r\n");
    EXPECT_EQ(statusOf(idle.front().receive()), 200);
    RawClient next(server.port());
    ASSERT_TRUE(next.send("GET /x HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(statusOf(next.receive()), 200);
}

}  // namespace
