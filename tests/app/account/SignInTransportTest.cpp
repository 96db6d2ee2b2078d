// What the sign-in call meets on the wire: an https service whose certificate comes from an
// authority of its own (made for the run), services that redirect, services that echo the request
// back, and identifiers that look like path steps.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/account/NetworkSettings.h"
#include "app/account/UtilNetwork.h"
#include "tests/app/account/SignInTestFixture.h"
#include "tests/app/support/TestCertificates.h"

namespace {

using signintest::kKimPassword;

class SignInTransportTest : public signintest::SignInFixture {
protected:
    void useMemberUrl(const std::string& url) {
        memberUrl_.reset();
        memberUrl_.emplace("VK_MEMBER_URL", url);
    }
};

TEST_F(SignInTransportTest, AnHttpsServiceSignsInOnceItsAuthorityIsTrusted) {
    apptest::TestCertificates certificates;
    ASSERT_TRUE(certificates.ok()) << "the openssl program (Debian package openssl) makes the test's authority";
    apptest::LoopbackServer https(certificates.certificate(), certificates.key());
    signintest::answerMemberCalls(https.routes(), *store_);
    ASSERT_TRUE(https.start());
    useMemberUrl(https.url(""));
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);

    // The system does not know the run's authority: the certificate is refused.
    submit(signIn, "kim", kKimPassword);
    EXPECT_EQ(shownMessage(signIn), std::optional<std::string>(SignInController::kNetworkFailed));
    EXPECT_EQ(GlobalState::gAuth->type, NetworkStatus::offline);

    apptest::ScopedEnv trusted("VK_HTTP_CA_FILE", certificates.ca());
    settings.CallLogin();
    submit(signIn, "kim", kKimPassword);
    EXPECT_EQ(GlobalState::gAuth->type, NetworkStatus::online);
    EXPECT_EQ(GlobalState::gAuth->userId, std::optional<std::string>("kim"));
}

// A service that sends the sign-in elsewhere: to plain http on another host (127.0.0.2 stands for
// it), where the member service would sign kim in. The call must end at the first answer.
TEST_F(SignInTransportTest, ARedirectIsNeverFollowedAndEndsTheSignInAsAFailure) {
    apptest::TestCertificates certificates;
    ASSERT_TRUE(certificates.ok()) << "the openssl program (Debian package openssl) makes the test's authority";
    apptest::ScopedEnv trusted("VK_HTTP_CA_FILE", certificates.ca());
    std::atomic<int> plainCalls{0};
    membertest::ServerThread plain(*store_, [&plainCalls](const std::string&) { ++plainCalls; });
    ASSERT_TRUE(plain.start("127.0.0.2")) << "127.0.0.2 is a loopback address on Linux";
    const auto redirect = [&plain](const httplib::Request& request, httplib::Response& response) {
        response.status = 301;
        response.set_header("Location", plain.url(request.target));
        response.set_content("Moved to " + plain.url(request.target), "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    };
    apptest::LoopbackServer https(certificates.certificate(), certificates.key());
    https.routes().set_pre_routing_handler(redirect);
    ASSERT_TRUE(https.start());
    apptest::LoopbackServer loopback;
    loopback.routes().set_pre_routing_handler(redirect);
    ASSERT_TRUE(loopback.start());

    for (const std::string& base : {https.url(""), loopback.url("")}) {
        useMemberUrl(base);
        SettingsController& settings = openSettings();
        SignInController& signIn = signInOf(settings);
        engine::Log::Capture log;
        submit(signIn, "kim", kKimPassword);
        EXPECT_EQ(plainCalls.load(), 0) << base << ": the password went on to the other host";
        EXPECT_EQ(GlobalState::gAuth->type, NetworkStatus::offline) << base;
        EXPECT_EQ(shownMessage(signIn), std::optional<std::string>(SignInController::kNetworkFailed)) << base;
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "redirect")) << base;
        for (const engine::LogLine& line : log.lines()) {
            for (const std::string& secret : {std::string("pa ss"), UtilNetwork::EscapePathSegment(kKimPassword),
                                              std::string("127.0.0.2"), std::string("/api/member")})
                EXPECT_EQ(line.text.find(secret), std::string::npos) << base << ": " << line.text;
        }
    }
}

// "." and ".." are steps of a path to any address reader: sent as they are, libcurl walks them
// ("/security/./../json" becomes "/member/json") and the call never reaches the service.
TEST_F(SignInTransportTest, AnIdOrPasswordOfDotsReachesTheService) {
    const std::vector<std::pair<std::string, std::string>> accounts{{".", ".."}, {"..", "."}, {"kim.", "..."}};
    std::string error;
    for (const auto& [id, password] : accounts) ASSERT_TRUE(store_->add(id, password, error)) << error;
    for (const auto& [id, password] : accounts) {
        SettingsController& settings = openSettings();
        SignInController& signIn = signInOf(settings);
        const int callsBefore = serviceCalls_.load();
        submit(signIn, id, password);
        EXPECT_EQ(serviceCalls_.load(), callsBefore + 1) << id;
        EXPECT_EQ(GlobalState::gAuth->type, NetworkStatus::online) << id;
        EXPECT_EQ(GlobalState::gAuth->userId, std::optional<std::string>(id));
        settings.OnLogout();
    }
}

// Standard error of this process, sent to a file while the object lives.
class StandardErrorToFile {
public:
    explicit StandardErrorToFile(const std::filesystem::path& file) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StandardErrorToFile() {
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    StandardErrorToFile(const StandardErrorToFile&) = delete;
    StandardErrorToFile& operator=(const StandardErrorToFile&) = delete;

private:
    int saved_ = -1;
};

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Servers that repeat the request path in their answer, as many error pages do: whatever the
// answer holds, none of it reaches the log file or standard error.
TEST_F(SignInTransportTest, AnAnswerThatEchoesThePathPutsNothingOfItInTheLog) {
    struct Case {
        const char* name;
        int status;
        std::function<std::string(const std::string&)> body;
    };
    const std::vector<Case> cases{
        {"404 page", 404, [](const std::string& path) { return "<pre>Cannot GET " + path + "</pre>"; }},
        {"JSON field", 200, [](const std::string& path) { return R"({"resultCode":5000,"path":")" + path + "\"}"; }},
        {"JSON that is not the answer", 200, [](const std::string& path) { return R"({"path":")" + path + "\"}"; }},
        {"decoded", 500, [](const std::string&) { return std::string("no user kim with password Pw-Secret-77"); }},
    };
    const std::filesystem::path logFile = app_.storage() / "vkbusiness.log";
    const std::filesystem::path errFile = app_.storage() / "stderr.txt";
    for (const Case& c : cases) {
        apptest::LoopbackServer echo;
        echo.routes().set_pre_routing_handler([&c](const httplib::Request& request, httplib::Response& response) {
            response.status = c.status;
            response.set_content(c.body(request.target), "text/html");
            return httplib::Server::HandlerResponse::Handled;
        });
        ASSERT_TRUE(echo.start());
        useMemberUrl(echo.url(""));
        std::filesystem::remove(logFile);
        SettingsController& settings = openSettings();
        SignInController& signIn = signInOf(settings);
        {
            engine::Log::setFile(logFile);
            StandardErrorToFile err(errFile);
            submit(signIn, "kim", "Pw-Secret-77");
            engine::Log::setFile({});
        }
        const std::string log = readAll(logFile), err = readAll(errFile);
        ASSERT_NE(log.find("Received: "), std::string::npos) << c.name << ": the answer came back";
        for (const std::string& text : {log, err}) {
            EXPECT_EQ(text.find("Pw-Secret-77"), std::string::npos) << c.name << ":\n" << text;
            EXPECT_EQ(text.find("/api/member"), std::string::npos) << c.name << ":\n" << text;
        }
        struct stat info {};
        ASSERT_EQ(::stat(logFile.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << c.name << ": the log is the learner's own, like the records";
    }
}

}  // namespace
