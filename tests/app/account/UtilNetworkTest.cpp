// The network utilities against a real HTTP server on 127.0.0.1: what each callback gets, that it
// runs exactly once and on a later frame, the time-out and body cap, and a host that goes away.
#include <gtest/gtest.h>

#include <zlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/account/UtilNetwork.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/media/PictureCodec.h"
#include "engine/platform/HttpClient.h"
#include "tests/app/support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

class NetHost : public engine::ComponentOf<NetHost> {};

// `text` gzip-compressed, as a server sends it with "Content-Encoding: gzip".
std::string gzipped(const std::string& text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string pngBytes(int width, int height) {
    const auto bytes = engine::encodePng(engine::Picture(width, height, engine::Rgba8{200, 10, 10, 255}));
    return std::string(bytes.begin(), bytes.end());
}

class UtilNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR},
                                                   std::make_unique<engine::HeadlessBackend>());
        host_ = &engine_->createNode("Host").addComponent<NetHost>();
        auto& routes = server_.routes();
        routes.Get("/ok",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        routes.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("<html><body>Internal error</body></html>", "text/html");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>not here</html>", "text/html");
        });
        routes.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            server_.hold();
            res.set_content("too late", "text/plain");
        });
        routes.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngBytes(3, 2), "image/png");
        });
        routes.Get("/big.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(pngBytes(400, 400) + std::string(64 * 1024, '\0'), "image/png");
        });
        routes.Get("/text.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("this is not a picture", "image/png");
        });
        routes.Get("/moved.png",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/picture.png"); });
        routes.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
        ASSERT_TRUE(server_.start());
    }

    // Runs frames, with real time passing for the transfers, until `done` or `seconds` have gone.
    bool frameUntil(const std::function<bool()>& done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            engine_->runFrame();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    void frameFor(double seconds) {
        frameUntil([] { return false; }, seconds);
    }

    struct FetchRecord {
        int calls = 0;
        std::optional<std::string> text;
    };
    void fetch(const std::string& uri, FetchRecord& record) {
        host_->startRoutine(UtilNetwork::FetchGet(uri, [&record](std::optional<std::string> text) {
            ++record.calls;
            record.text = std::move(text);
        }));
    }

    apptest::LoopbackServer server_;
    std::unique_ptr<engine::Engine> engine_;
    NetHost* host_ = nullptr;
};

TEST_F(UtilNetworkTest, FetchGetHandsOverTheBodyWhateverTheStatusAndNoTextWhenUnreachable) {
    struct Case {
        const char* name;
        std::string uri;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases{
        {"200", server_.url("/ok"), "hello"},
        {"500 with a page", server_.url("/error"), "<html><body>Internal error</body></html>"},
        {"404 with a page", server_.url("/missing"), "<html>not here</html>"},
        {"closed port", "http://127.0.0.1:" + std::to_string(apptest::LoopbackServer::closedPort()) + "/ok",
         std::nullopt},
        {"not a web scheme", "gopher://127.0.0.1/", std::nullopt},
        {"a redirect, not followed", server_.url("/moved"), std::nullopt},
    };
    for (const Case& c : cases) {
        FetchRecord record;
        fetch(c.uri, record);
        EXPECT_EQ(record.calls, 0) << c.name << ": the callback waits for a later frame";
        ASSERT_TRUE(frameUntil([&] { return record.calls > 0; })) << c.name;
        frameFor(0.05);
        EXPECT_EQ(record.calls, 1) << c.name;
        EXPECT_EQ(record.text, c.expected) << c.name;
    }
}

// 0.0.0.0 reaches this machine's listener on 127.0.0.1, yet names no loopback host: it stands for
// an address elsewhere. The check runs on the connection, after the first look at the address.
TEST_F(UtilNetworkTest, FetchGetSendsNothingInClearToAHostThatIsNotThisMachine) {
    std::atomic<int> requests{0};
    server_.routes().set_pre_routing_handler([&requests](const httplib::Request&, httplib::Response&) {
        ++requests;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    FetchRecord record;
    engine::Log::Capture log;
    fetch("http://0.0.0.0:" + std::to_string(server_.port()) + "/ok", record);
    ASSERT_TRUE(frameUntil([&] { return record.calls > 0; }));
    EXPECT_FALSE(record.text.has_value());
    EXPECT_EQ(requests.load(), 0);
    EXPECT_TRUE(
        log.contains(engine::LogLevel::Warning, "refused: http://0.0.0.0 is neither https nor on this machine"));

    // The same transfer without the rule reaches the server: the refusal above is the rule's.
    engine::HttpRequest open =
        engine::HttpClient::shared().get("http://0.0.0.0:" + std::to_string(server_.port()) + "/ok", {});
    ASSERT_TRUE(frameUntil([&] { return open.done(); }));
    EXPECT_TRUE(open.result().answered);
    EXPECT_EQ(requests.load(), 1);
}

TEST(HttpAddressRuleTest, OnlyHttpsOrAHostOfThisMachine) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://member.example.org/a", true},
        {"http://127.0.0.1:9000/a", true},
        {"http://localhost/a", true},
        {"http://[::1]:9000/a", true},
        {"http://127.255.0.1/", true},
        {"http://0.0.0.0:9000/", false},
        {"http://member.example.org/", false},
        {"http://127.evil.example/", false},
        {"http://10.0.0.1/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(engine::isHttpsOrLoopback(url), allowed) << url;
}

TEST_F(UtilNetworkTest, ServerThatNeverAnswersTimesOutAndTheCallbackRunsOnce) {
    apptest::ScopedEnv timeout("VK_HTTP_TIMEOUT", "0.3");
    FetchRecord record;
    const auto start = std::chrono::steady_clock::now();
    fetch(server_.url("/hang"), record);
    ASSERT_TRUE(frameUntil([&] { return record.calls > 0; }, 5.0));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    frameFor(0.3);
    EXPECT_EQ(record.calls, 1);
    EXPECT_FALSE(record.text.has_value());
}

TEST_F(UtilNetworkTest, AnAnswerOverTheBodyCapCountsAsUnreachable) {
    apptest::ScopedEnv cap("VK_HTTP_MAX_BODY", "4");
    FetchRecord record;
    fetch(server_.url("/ok"), record);  // five bytes
    ASSERT_TRUE(frameUntil([&] { return record.calls > 0; }));
    EXPECT_FALSE(record.text.has_value());
}

// The cap is on what the answer unpacks to: 16 MiB of zeros travel as some 16 KiB of gzip.
TEST_F(UtilNetworkTest, AGzipAnswerThatUnpacksPastTheBodyCapCountsAsUnreachable) {
    const std::string bomb = gzipped(std::string(16u << 20, '\0'));
    const std::string small = gzipped("hello, packed");
    ASSERT_LT(bomb.size(), 64u * 1024);
    for (const auto& [path, packed] :
         {std::pair<std::string, const std::string*>{"/packed", &small}, {"/bomb", &bomb}}) {
        server_.routes().Get(path, [packed](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(*packed, "application/octet-stream");
        });
    }
    apptest::ScopedEnv cap("VK_HTTP_MAX_BODY", std::to_string(1u << 20));
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    for (const Case& c : {Case{"/packed", "hello, packed"}, Case{"/bomb", std::nullopt}}) {
        FetchRecord record;
        engine::Log::Capture log;
        fetch(server_.url(c.path), record);
        ASSERT_TRUE(frameUntil([&] { return record.calls > 0; }, 10.0)) << c.path;
        EXPECT_EQ(record.text, c.expected) << c.path;
        if (!c.expected) {
            EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "larger than 1048576 bytes")) << c.path;
        }
    }
}

TEST_F(UtilNetworkTest, CheckInternetConnectionIsTrueOnlyForAnAnswerWithoutErrorStatus) {
    struct Case {
        std::string probe;
        bool expected;
    };
    const std::vector<Case> cases{
        {server_.url("/ok"), true},
        {server_.url("/error"), false},
        {server_.url("/missing"), false},
        {"http://127.0.0.1:" + std::to_string(apptest::LoopbackServer::closedPort()) + "/", false},
    };
    for (const Case& c : cases) {
        apptest::ScopedEnv probe("VK_PROBE_URL", c.probe);
        std::vector<bool> answers;
        host_->startRoutine(UtilNetwork::CheckInternetConnection([&](bool up) { answers.push_back(up); }));
        ASSERT_TRUE(frameUntil([&] { return !answers.empty(); })) << c.probe;
        frameFor(0.05);
        EXPECT_EQ(answers, std::vector<bool>{c.expected}) << c.probe;
    }
}

TEST_F(UtilNetworkTest, GetImageFromUriCallsBackOnlyWithADecodedPicture) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vk_net_picture";
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "local.png", std::ios::binary) << pngBytes(5, 4); }
    apptest::ScopedEnv cap("VK_HTTP_MAX_BODY", "16384");
    struct Case {
        const char* name;
        std::string uri;
        int width;  // 0: the callback must never run
    };
    const std::vector<Case> cases{
        {"picture", server_.url("/picture.png"), 3},
        {"picture moved elsewhere", server_.url("/moved.png"), 3},
        {"local file", "file://" + (folder / "local.png").string(), 5},
        {"missing address", server_.url("/nothing-here.png"), 0},
        {"missing file", "file://" + (folder / "gone.png").string(), 0},
        {"not a picture", server_.url("/text.png"), 0},
        {"over the body cap", server_.url("/big.png"), 0},
        {"closed port", "http://127.0.0.1:" + std::to_string(apptest::LoopbackServer::closedPort()) + "/a.png", 0},
    };
    for (const Case& c : cases) {
        engine::Log::Capture log;
        int calls = 0;
        int width = 0;
        host_->startRoutine(UtilNetwork::GetImageFromUri(c.uri, [&](std::shared_ptr<const engine::Picture> picture) {
            ++calls;
            width = picture ? picture->width() : -1;
        }));
        const bool logged = frameUntil([&] {
            return log.contains(engine::LogLevel::Information, "[GetImageFromUrl] texture downloaded") ||
                   log.contains(engine::LogLevel::Warning, "[GetImageFromUrl] error");
        });
        ASSERT_TRUE(logged) << c.name;
        frameFor(0.05);
        EXPECT_EQ(calls, c.width ? 1 : 0) << c.name;
        EXPECT_EQ(width, c.width) << c.name;
    }
    std::filesystem::remove_all(folder);
}

TEST_F(UtilNetworkTest, AHostThatGoesAwayWhileWaitingIsNeverCalledAndItsTransferEnds) {
    engine::Node& screen = engine_->createNode("Screen");
    auto& leaving = screen.addComponent<NetHost>();
    bool called = false;
    leaving.startRoutine(
        UtilNetwork::FetchGet(server_.url("/hang"), [&](std::optional<std::string>) { called = true; }));
    frameFor(0.1);
    ASSERT_EQ(engine::HttpClient::shared().inFlight(), 1u);
    screen.destroy();
    EXPECT_TRUE(frameUntil([] { return engine::HttpClient::shared().inFlight() == 0; }, 3.0));
    frameFor(0.1);
    EXPECT_FALSE(called);
}

TEST_F(UtilNetworkTest, TheAddressNeverReachesTheLog) {
    const std::vector<std::string> addresses{
        server_.url("/api/member/security/kim/hunter2/json"),
        "http://kim:hunter2@127.0.0.1:" + std::to_string(apptest::LoopbackServer::closedPort()) + "/hunter2",
    };
    for (const std::string& address : addresses) {
        engine::Log::Capture log;
        FetchRecord record;
        fetch(address, record);
        ASSERT_TRUE(frameUntil([&] { return record.calls > 0; }));
        for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("hunter2"), std::string::npos) << line.text;
    }
    EXPECT_EQ(engine::addressForLog("https://kim:pw@example.org:8443/a/b?c=d#e"), "https://example.org");
    EXPECT_EQ(engine::addressForLog("not an address"), "(address)");
}

TEST(EscapeTest, EscapeUrlKeepsUnreservedBytesAndEncodesTheRestInLowerCase) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases{
        {"a b/c", "a+b%2fc"},
        {"가", "%ea%b0%80"},
        {"AZaz09-_.~", "AZaz09-_.~"},
        {"()*", "()*"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {std::string("\x01\x7f", 2), "%01%7f"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilNetwork::EscapeURL(c.in), c.out) << c.in;
}

TEST(EscapeTest, EscapePathSegmentLeavesNoSeparatorInTheSegment) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases{
        {"a/b", "a%2Fb"},
        {"a?b", "a%3Fb"},
        {"a#b", "a%23b"},
        {"100%", "100%25"},
        {"a b", "a%20b"},
        {"김", "%EA%B9%80"},
        {"Az09-._~", "Az09-._~"},
        {"a+b", "a%2Bb"},
        // A segment of only "." or ".." would be walked as a step of the path.
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"...", "..."},
        {".a", ".a"},
        {"a..", "a.."},
    };
    for (const Case& c : cases) EXPECT_EQ(UtilNetwork::EscapePathSegment(c.in), c.out) << c.in;
}

}  // namespace
