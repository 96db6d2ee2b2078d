// The member service program as an operator runs it: what "serve" refuses to start on, what its
// output holds whatever the ids it is sent, how it holds under slow clients and large bodies, and
// "add-account" run many times at once, against a planted link and with an id that is not text.
#include <gtest/gtest.h>

#include <httplib.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/tools/support/MemberServiceProcess.h"
#include "tests/tools/support/RawClient.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a temporary folder of its own, which holds the accounts file and is handed to
// every process the test starts, so tests share no accounts.
class MemberServiceProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(membertest::binary())) << membertest::binary();
        // mkdtemp replaces the six X's in place, so the pattern has to be a string that can be
        // modified; afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "vk_member_program_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path accounts() const { return dir_ / "accounts.json"; }
    // The password is passed as a line of its own, apart from the argument list, which carries
    // only the id and the path.
    membertest::Run addAccount(const std::string& id, const std::string& password) const {
        return membertest::run({"add-account", "--accounts", accounts().string(), id}, password + "\n", dir_);
    }
    // Parses without exceptions: an unreadable file gives a discarded value, which then fails the
    // caller's check and does not throw.
    nlohmann::json stored() const { return nlohmann::json::parse(membertest::readAll(accounts()), nullptr, false); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        // Directory order is unspecified; sorting makes two listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

// Like ssh with a private key others can read: the hashes can be attacked offline by anyone who
// reads them.
TEST_F(MemberServiceProgramTest, ServeRefusesAnAccountsFileOthersCanReachAndServesWithoutOne) {
    ASSERT_EQ(addAccount("kim", "pw").exitCode, 0);
    struct Case {
        fs::perms mode;
        bool serves;
    };
    using p = fs::perms;
    // Owner-only modes start, even a read-only file. A single bit for group or others is enough to
    // refuse, and write without read counts too.
    const std::vector<Case> cases{
        {p::owner_read | p::owner_write, true},
        {p::owner_read, true},
        {p::owner_read | p::owner_write | p::group_read | p::others_read, false},
        {p::owner_read | p::owner_write | p::group_read, false},
        {p::owner_read | p::owner_write | p::others_write, false},
    };
    for (const Case& c : cases) {
        fs::permissions(accounts(), c.mode);
        membertest::Serving serving(accounts(), dir_);
        // Stopped before anything is checked, so the exit code and the error output are complete.
        // A port of 0 means the service never came up.
        const int exitCode = serving.stop();
        if (c.serves) {
            EXPECT_GT(serving.port(), 0) << static_cast<int>(c.mode);
            continue;
        }
        EXPECT_EQ(serving.port(), 0) << static_cast<int>(c.mode);
        EXPECT_EQ(exitCode, 1);
        EXPECT_NE(serving.err().find("open to other users"), std::string::npos) << serving.err();
        EXPECT_NE(serving.err().find("chmod 600 " + accounts().string()), std::string::npos) << serving.err();
    }
    // The accounts were taken into the database at the first start: the file is no longer needed.
    fs::remove(accounts());
    // An absent file is accepted, while one that is present but open was refused above, even after
    // its accounts had been taken over. The sign-in shows that the database still knows kim.
    membertest::Serving missing(accounts(), dir_);
    ASSERT_GT(missing.port(), 0) << missing.err();
    httplib::Client client("127.0.0.1", missing.port());
    const auto answer = client.Get("/api/member/security/kim/pw/json");
    ASSERT_TRUE(answer);
    // The default of -1 keeps a missing resultCode from passing as 0, which means success.
    EXPECT_EQ(nlohmann::json::parse(answer->body).value("resultCode", -1), 0) << answer->body;
}

// An id that decodes to line breaks must not write a line of its own into the service's output.
TEST_F(MemberServiceProgramTest, EachSignInIsOneLineOfOutputWhateverTheId) {
    ASSERT_EQ(addAccount("kim", "pw").exitCode, 0);
    membertest::Serving serving(accounts(), dir_);
    ASSERT_GT(serving.port(), 0) << serving.err();
    // The second id decodes to a line break followed by a complete false success line for kim. The
    // third holds CR, LF, a terminal sequence that erases the line, a quote and a backslash; the
    // fourth is not UTF-8.
    const std::vector<std::string> targets{
        "/api/member/security/kim/pw/json",
        "/api/member/security/x%0Asign-in%20for%20id%20%22kim%22%3A%20resultCode%200/pw/json",
        "/api/member/security/x%0D%0A%1B%5B2K%22%5C/pw/json",
        "/api/member/security/%FF%FE/pw/json",
    };
    httplib::Client client("127.0.0.1", serving.port());
    for (const std::string& target : targets) ASSERT_TRUE(client.Get(target.c_str())) << target;
    serving.stop();
    std::istringstream lines(serving.err());
    std::vector<std::string> signIns;
    for (std::string line; std::getline(lines, line);) {
        // The false line in the second id starts with this very prefix, so this check alone would
        // let it through; the count of lines after the loop is what catches it.
        EXPECT_EQ(line.rfind("sign-in for id \"", 0), 0u) << line;
        EXPECT_EQ(line.find('\r'), std::string::npos) << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
        signIns.push_back(line);
    }
    ASSERT_EQ(signIns.size(), targets.size()) << serving.err();
    EXPECT_EQ(signIns[0], "sign-in for id \"kim\": resultCode 0");
    // The decoded line break is printed as a backslash and an n, and each quote gets a backslash,
    // so the whole id stays between the outer quotes.
    EXPECT_EQ(signIns[1], "sign-in for id \"x\\nsign-in for id \\\"kim\\\": resultCode 0\": resultCode 5000");
}

// Clients that connect and send nothing, or a byte now and then, must not stand between a
// learner and the sign-in.
TEST_F(MemberServiceProgramTest, ASignInIsAnsweredAmongSixtyFourSlowClients) {
    ASSERT_EQ(addAccount("kim", "pw").exitCode, 0);
    membertest::Serving serving(accounts(), dir_);
    ASSERT_GT(serving.port(), 0) << serving.err();
    std::vector<membertest::RawClient> slow;
    // All 64 connections are held open together. Those with an even index stay silent; those with
    // an odd index get the trickle below.
    for (int i = 0; i < 64; ++i) {
        slow.emplace_back(serving.port());
        ASSERT_TRUE(slow.back().connected());
    }
    std::atomic<bool> trickling{true};
    // The head lacks the empty line that would end it, so these requests never become complete.
    // Its 56 bytes, sent 50 ms apart, last nearly three seconds unless the flag stops the thread
    // sooner. The vector must not grow while the thread uses it.
    std::thread trickle([&] {
        const std::string head = "GET /api/member/security/kim/pw/json HTTP/1.1\r\nHost: x\r\n";
        for (std::size_t at = 0; trickling && at < head.size(); ++at) {
            for (std::size_t i = 1; i < slow.size(); i += 2) slow[i].send(head.substr(at, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    httplib::Client client("127.0.0.1", serving.port());
    // Sets the longest wait for the answer, so a blocked service fails the test and does not hang
    // it.
    client.set_read_timeout(20, 0);
    const auto answer = client.Get("/api/member/security/kim/pw/json");
    // The thread is joined before the first ASSERT: a failed one returns at once, and destroying a
    // thread that is still joinable ends the whole program.
    trickling = false;
    trickle.join();
    ASSERT_TRUE(answer);
    const nlohmann::json body = nlohmann::json::parse(answer->body, nullptr, false);
    EXPECT_EQ(body.value("resultCode", -1), 0) << answer->body;
    EXPECT_EQ(body.value("sessionToken", std::string()).size(), 64u) << answer->body;
}

// Four clients declare 512 MiB bodies and wait: each is refused from its head, and cannot send
// the body after.
TEST_F(MemberServiceProgramTest, DeclaredLargeBodiesAreRefusedBeforeTheyAreSent) {
    ASSERT_EQ(addAccount("kim", "pw").exitCode, 0);
    membertest::Serving serving(accounts(), dir_);
    ASSERT_GT(serving.port(), 0) << serving.err();
    // 536870912 is 512 times 1024 times 1024. The heads cover a known path, a GET that announces a
    // body, and an unknown path. The chunked one declares no length, so it has to be refused
    // without a number to compare.
    const std::vector<std::string> heads{
        "POST /api/member/security/kim/pw/json HTTP/1.1\r\nContent-Length: 536870912\r\n\r\n",
        "GET /api/member/security/kim/pw/json HTTP/1.1\r\nContent-Length: 536870912\r\n\r\n",
        "PUT /upload HTTP/1.1\r\nContent-Length: 536870912\r\n\r\n",
        "POST /upload HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
    };
    std::vector<membertest::RawClient> clients;
    for (const std::string& head : heads) {
        clients.emplace_back(serving.port());
        ASSERT_TRUE(clients.back().send(head));
    }
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // No byte of a body has been sent yet, so a 413 here can only come from the head.
        EXPECT_EQ(membertest::statusOf(clients[i].receive(3.0)), 413) << heads[i];
        bool refused = false;
        const std::string megabyte(1u << 20, 'x');
        // The first sends may still succeed, because the system buffers data for a connection the
        // other end has closed. The loop therefore goes on until a send fails, which must happen
        // before all 512 MiB are gone.
        for (int sent = 0; sent < 512 && !refused; ++sent) refused = !clients[i].send(megabyte);
        EXPECT_TRUE(refused) << heads[i];
    }
}

TEST_F(MemberServiceProgramTest, TwentyAddsAtOnceKeepEveryAccount) {
    constexpr int kAdds = 20;
    // Sized before the threads start and not resized after, so each thread can write its own
    // element without a lock. Each takes its index by copy, since the loop variable moves on.
    std::vector<membertest::Run> runs(kAdds);
    std::vector<std::thread> threads;
    for (int i = 0; i < kAdds; ++i)
        threads.emplace_back([&, i] { runs[i] = addAccount("learner" + std::to_string(i), "pw" + std::to_string(i)); });
    for (auto& t : threads) t.join();
    for (int i = 0; i < kAdds; ++i) EXPECT_EQ(runs[i].exitCode, 0) << runs[i].err;
    const nlohmann::json saved = stored();
    ASSERT_TRUE(saved.is_object());
    // Two programs that read the same old file and wrote it back in turn would lose an account,
    // though both exited with 0; the size and the names show this.
    EXPECT_EQ(saved.size(), static_cast<std::size_t>(kAdds));
    for (int i = 0; i < kAdds; ++i) EXPECT_TRUE(saved.contains("learner" + std::to_string(i))) << i;
    struct stat info {};
    ASSERT_EQ(::stat(accounts().c_str(), &info), 0);
    // The mask removes the file type bits. The result must be owner read and write, the mode that
    // "serve" accepts.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(MemberServiceProgramTest, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough) {
    const fs::path target = dir_ / "someone-elses-file";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // program runs.
    std::ofstream(target) << "keep me\n";
    fs::create_symlink(target, accounts().string() + ".tmp");
    const membertest::Run run = addAccount("kim", "pw");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(membertest::readAll(target), "keep me\n");
    EXPECT_TRUE(stored().contains("kim"));
    // symlink_status looks at the link itself; a plain exists would follow it to the target.
    // Nothing may remain under the temporary name.
    EXPECT_FALSE(fs::exists(fs::symlink_status(accounts().string() + ".tmp")));
}

TEST_F(MemberServiceProgramTest, AnIdThatIsNotUtf8IsRefusedAndLeavesTheFileAsItWas) {
    ASSERT_EQ(addAccount("kim", "pw").exitCode, 0);
    const std::string before = membertest::readAll(accounts());
    const auto listing = entries();
    // Bytes that never occur in UTF-8, a two-byte sequence cut off after its first byte, and an
    // encoded surrogate, which has the right bit pattern but is not valid UTF-8.
    for (const std::string& id : {std::string("\xff\xfe"), std::string("kim\xc3"), std::string("\xed\xa0\x80")}) {
        const membertest::Run run = addAccount(id, "pw");
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find("the id is not UTF-8 text"), std::string::npos) << run.err;
        EXPECT_EQ(membertest::readAll(accounts()), before);
        EXPECT_EQ(entries(), listing) << "nothing is left behind";
    }
}

}  // namespace
