// The member service: salted hashes in its accounts file, the result codes, the path it accepts,
// and its answers over HTTP on 127.0.0.1.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>

#include "tests/tools/support/MemberServiceThread.h"
#include "tools/member_service/AccountStore.h"
#include "tools/member_service/MemberService.h"

namespace {

namespace fs = std::filesystem;

// Checks the file-backed account store at four depths: the JSON file it writes, the result code
// worked out from it, the parsing of a sign-in path, and the whole way over HTTP. Each fixture
// test gets an empty temporary folder, and the accounts file in it comes into being with the first
// add. Tests then read that file as text or overwrite it behind the store's back, and ask the same
// store again, so they count on a check seeing the file as it is at that moment.
class MemberServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk_member_XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why it gets the string's own
        // buffer; dir_ is taken only once the folder exists, as TearDown deletes whatever it
        // names.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path file() const { return dir_ / "accounts.json"; }
    std::string text() const {
        std::ifstream in(file());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(MemberServiceTest, PasswordsAreStoredAsSaltedHashesOnlyInAPrivateFile) {
    member::AccountStore store(file());
    std::string error;
    ASSERT_TRUE(store.add("kim", "same password", error)) << error;
    ASSERT_TRUE(store.add("lee", "same password", error)) << error;
    const std::string stored = text();
    EXPECT_EQ(stored.find("same password"), std::string::npos);
    EXPECT_NE(stored.find("$argon2id$"), std::string::npos);
    const auto first = stored.find("$argon2id$");
    // The search starts one past the first hit, or it would find the first hash again.
    const auto second = stored.find("$argon2id$", first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(stored.substr(first, 90), stored.substr(second, 90)) << "each hash has its own salt";
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    // The mask drops the file type bits from st_mode, leaving the permissions: read and write for
    // the owner, nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    EXPECT_FALSE(store.add("", "x", error));
    EXPECT_FALSE(store.add("x", "", error));
}

TEST_F(MemberServiceTest, ResultCodesForRightWrongUnknownAndAStorageFailure) {
    member::AccountStore store(file());
    std::string error;
    ASSERT_TRUE(store.add("kim", "pw/한", error));
    // The password has a slash and a letter outside ASCII; the next call sends just the part
    // before the slash, which must not match.
    EXPECT_EQ(member::resultCodeFor(store, {"kim", "pw/한"}), member::kSignedIn);
    EXPECT_EQ(member::resultCodeFor(store, {"kim", "pw"}), member::kWrongCredentials);
    // An unknown id gets the same code as a wrong password, so the answer does not tell which ids
    // exist.
    EXPECT_EQ(member::resultCodeFor(store, {"nobody", "pw/한"}), member::kWrongCredentials);
    ASSERT_TRUE(store.add("kim", "new", error)) << "a second add replaces the password";
    EXPECT_EQ(member::resultCodeFor(store, {"kim", "new"}), member::kSignedIn);
    // The unnamed stream truncates the file, writes and closes it within this statement, so the
    // next check meets the finished damage.
    std::ofstream(file()) << "not json";
    EXPECT_EQ(member::resultCodeFor(store, {"kim", "new"}), member::kServiceError);
    EXPECT_FALSE(store.add("lee", "pw", error)) << "a damaged file is not overwritten";
}

// Whenever the service cannot tell whether the password is right, it says so (1102) rather than
// calling it wrong (5000).
TEST_F(MemberServiceTest, AFileOrHashTheServiceCannotReadAnswersItsOwnError) {
    member::AccountStore store(file());
    std::string error;
    ASSERT_TRUE(store.add("kim", "pw", error)) << error;
    const std::string good = text();
    // The file itself unreadable is a storage error for every id; one damaged hash for its id only.
    constexpr int kAll = member::kServiceError, kOnlyKim = member::kWrongCredentials;
    // unknownId is the code expected for lee, who is in none of these files; for kim every case
    // expects kServiceError.
    struct Case {
        const char* name;
        std::function<void()> damage;
        int unknownId;
    };
    // The cut hash keeps 40 characters from its "$argon2id$" start and is closed with a quote and
    // a brace, so the file is still valid JSON and only kim's hash is broken. A value that is not
    // text, by contrast, fails the file for every id.
    const std::vector<Case> cases{
        {"deleted", [&] { fs::remove(file()); }, kAll},
        {"replaced by a folder", [&] { fs::remove(file()), fs::create_directory(file()); }, kAll},
        {"a hash that is not text", [&] { std::ofstream(file()) << R"({"kim": 7})"; }, kAll},
        {"a hash that is no hash", [&] { std::ofstream(file()) << R"({"kim": "not-a-hash"})"; }, kOnlyKim},
        {"a cut hash",
         [&] { std::ofstream(file()) << R"({"kim": ")" << good.substr(good.find("$argon2id$"), 40) << "\"}"; },
         kOnlyKim},
    };
    for (const Case& c : cases) {
        fs::remove_all(file());
        // Each case starts from the same good file, so no damage carries over to the next.
        std::ofstream(file()) << good;
        c.damage();
        EXPECT_EQ(member::resultCodeFor(store, {"kim", "pw"}), member::kServiceError) << c.name;
        EXPECT_EQ(member::resultCodeFor(store, {"lee", "pw"}), c.unknownId) << c.name;
        // remove_all copes with what any case leaves: a file, a folder or nothing.
        fs::remove_all(file());
    }
}

TEST(MemberServicePathTest, OnlyTheSignInPathWithTwoSegments) {
    struct Case {
        const char* target;
        std::optional<std::pair<std::string, std::string>> values;
    };
    // The path is split before it is decoded: "a%2Fb" is one segment and becomes "a/b", while a
    // plain "a/b/c" makes three and is refused. In the same way "%3F" ends up as a question mark
    // in the password, while a bare one starts the query, which is dropped. An empty segment, an
    // escape that is not hexadecimal and one cut short are refused.
    const std::vector<Case> cases{
        {"/api/member/security/kim/pw/json", std::pair<std::string, std::string>{"kim", "pw"}},
        {"/api/member/security/a%2Fb/c%20d%25/json", std::pair<std::string, std::string>{"a/b", "c d%"}},
        {"/api/member/security/%EA%B9%80/%3F%23/json?x=1", std::pair<std::string, std::string>{"김", "?#"}},
        {"/api/member/security/a/b/c/json", std::nullopt},
        {"/api/member/security/kim/json", std::nullopt},
        {"/api/member/security//pw/json", std::nullopt},
        {"/api/member/security/kim/%zz/json", std::nullopt},
        {"/api/member/security/kim/pw%2/json", std::nullopt},
        {"/other/kim/pw/json", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto parsed = member::parseSignInTarget(c.target);
        // This has to be an ASSERT: the lines below read c.values whenever parsed has a value, so
        // both must agree first.
        ASSERT_EQ(parsed.has_value(), c.values.has_value()) << c.target;
        if (parsed) {
            EXPECT_EQ(parsed->id, c.values->first) << c.target;
            EXPECT_EQ(parsed->password, c.values->second) << c.target;
        }
    }
}

TEST_F(MemberServiceTest, AnswersOverHttpWithAJsonResultCode) {
    member::AccountStore store(file());
    std::string error;
    ASSERT_TRUE(store.add("a/b", "p w", error));
    std::vector<std::string> lines;
    std::mutex linesMutex;
    // The callback can run on the service's side while the test goes on, hence the lock around the
    // list.
    membertest::ServerThread service(store, [&](const std::string& line) {
        std::lock_guard lock(linesMutex);
        lines.push_back(line);
    });
    ASSERT_TRUE(service.start());
    httplib::Client client("127.0.0.1", service.port());
    auto ok = client.Get("/api/member/security/a%2Fb/p%20w/json");
    auto wrong = client.Get("/api/member/security/a%2Fb/nope/json");
    auto other = client.Get("/api/other");
    auto posted = client.Post("/api/member/security/a%2Fb/p%20w/json", "", "text/plain");
    // The lines are read without the lock further down, so the service is stopped first.
    service.stop();
    // A result is empty when the request itself failed, and must be checked before its status or
    // body is read.
    ASSERT_TRUE(ok && wrong && other && posted);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(ok->body, R"({"resultCode":0})");
    EXPECT_EQ(ok->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(wrong->body, R"({"resultCode":5000})");
    EXPECT_EQ(other->status, 404);
    EXPECT_EQ(posted->status, 404) << "the call is a GET";
    // Four requests went out but two lines are expected: not every request leaves one.
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) EXPECT_EQ(line.find("p w"), std::string::npos) << line;
}

}  // namespace
