// Sign-in against the member service on 127.0.0.1: the address, the result codes and messages, the
// switch between learners and what it leaves on disk, the keys, and the password's absence from
// the log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/account/UtilNetwork.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Browser.h"
#include "engine/platform/HttpClient.h"
#include "engine/ui/UiDriver.h"
#include "tests/app/account/SignInTestFixture.h"

namespace {

using signintest::kKimPassword;

TEST(SignInAddressTest, EachValueIsOnePathSegmentWhateverItHolds) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"kim", "pw"},         {"a/b", "c/d"},         {"who?", "x#y"}, {"100%", "%2F"},
        {"with space", "a b"}, {"김민수", "비밀번호"}, {"a+b", "~._-"},
    };
    for (const auto& [id, password] : cases) {
        const std::string address = SignInController::SignInAddress("http://127.0.0.1:8080/", id, password);
        const std::string target = address.substr(std::string("http://127.0.0.1:8080").size());
        const auto parsed = member::parseSignInTarget(target);
        ASSERT_TRUE(parsed) << address;
        EXPECT_EQ(parsed->id, id) << address;
        EXPECT_EQ(parsed->password, password) << address;
    }
    EXPECT_EQ(SignInController::SignInAddress("https://m.example.org", "a b", "가/"),
              "https://m.example.org/api/member/security/a%20b/%EA%B0%80%2F/json");
}

TEST(SignInAddressTest, OnlyHttpsOrTheLoopbackMayCarryThePassword) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://member.example.org", true}, {"http://127.0.0.1:9000", true},
        {"http://localhost:9000", true},      {"http://[::1]:9000", true},
        {"http://127.1.2.3", true},           {"http://member.example.org", false},
        {"http://127.evil.example", false},   {"ftp://127.0.0.1", false},
        {"member.example.org", false},        {"", false},
    };
    for (const auto& [base, allowed] : cases) EXPECT_EQ(SignInController::IsAllowedBase(base), allowed) << base;
}

TEST(SignInAnswerTest, OnlyAnIntegerResultCodeOfAJsonObjectCounts) {
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases{
        {R"({"resultCode":0})", 0},
        {R"({"resultCode":5000,"message":"no"})", 5000},
        {R"({"resultCode":1102})", 1102},
        {R"({"resultCode":7})", 7},
        {R"({"resultCode":"0"})", std::nullopt},
        {R"({"resultCode":1.5})", std::nullopt},
        {R"({"resultCode":99999999999})", std::nullopt},
        {R"({"code":0})", std::nullopt},
        {R"([0])", std::nullopt},
        {"<html><body>500 Internal Server Error</body></html>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [body, code] : cases) EXPECT_EQ(SignInController::ReadResultCode(body), code) << body;
}

// A service without sessions (or a damaged answer) signs in all the same, without syncing.
TEST(SignInAnswerTest, OnlyAWholeSessionIsKept) {
    const std::string token(64, 'a');
    const std::vector<std::pair<std::string, bool>> cases{
        {R"({"resultCode":0,"sessionToken":")" + token + R"(","sessionExpires":1800000000})", true},
        {R"({"resultCode":0})", false},
        {R"({"resultCode":0,"sessionToken":")" + token + R"("})", false},
        {R"({"resultCode":0,"sessionToken":"short","sessionExpires":1})", false},
        {R"({"resultCode":0,"sessionToken":7,"sessionExpires":1})", false},
        {R"({"resultCode":0,"sessionToken":")" + token + R"(","sessionExpires":"1"})", false},
        {"not json", false},
    };
    for (const auto& [body, kept] : cases) {
        const std::optional<SyncSession> session = SignInController::ReadSession(body);
        EXPECT_EQ(session.has_value(), kept) << body;
        if (session) { EXPECT_EQ(*session, (SyncSession{token, 1800000000, false})); }
    }
}

class SignInTest : public signintest::SignInFixture {};

TEST_F(SignInTest, EmptyFieldsShowTheirMessageWithoutARequest) {
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    const std::vector<std::tuple<std::string, std::string, const char*>> cases{
        {"", "pw", SignInController::kNoId},
        {"kim", "", SignInController::kNoPassword},
    };
    for (const auto& [id, password, message] : cases) {
        signIn.UserIdField->setText(id);
        signIn.UserPWField->setText(password);
        signIn.OnVelkorSignIn();
        engine().runFrames(2);
        EXPECT_EQ(shownMessage(signIn), std::optional<std::string>(message));
    }
    EXPECT_EQ(serviceCalls_.load(), 0);
}

TEST_F(SignInTest, ALearnerOfAnotherLanguageReadsTheMessageInTheirsUnderTheKoreanOne) {
    struct Case {
        LANGCODE lang;
        std::string translation;
    };
    const std::vector<Case> cases{
        {LANGCODE::VNM, "Bạn chưa nhập ID."},
        {LANGCODE::ENG, "Please enter your ID."},
        {LANGCODE::RUS, "Введите логин."},
        {LANGCODE::KOR, ""},  // the message is theirs already
    };
    for (const Case& c : cases) {
        GlobalState::gAuth->langCode = c.lang;
        SettingsController& settings = openSettings();
        SignInController& signIn = signInOf(settings);
        signIn.UserIdField->setText("");
        signIn.UserPWField->setText("pw");
        signIn.OnVelkorSignIn();
        engine().runFrames(2);
        EXPECT_EQ(shownMessage(signIn), std::optional<std::string>(SignInController::kNoId));
        EXPECT_EQ(shownTranslation(signIn), c.translation) << static_cast<int>(c.lang);
    }
    // Every message has its translation in every language.
    for (const char* message :
         {SignInController::kNoId, SignInController::kNoPassword, SignInController::kNetworkFailed,
          SignInController::kServiceError, SignInController::kWrongCredentials})
        for (LANGCODE lang : {LANGCODE::ENG, LANGCODE::RUS, LANGCODE::CHN, LANGCODE::IDN, LANGCODE::VNM}) {
            GlobalState::gAuth->langCode = lang;
            EXPECT_NE(SignInController::MessageTranslation(message), "") << message << " " << static_cast<int>(lang);
        }
}

TEST_F(SignInTest, ResultCodesAndAnswersThatAreNotTheExpectedJson) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        std::optional<std::string> message;
    };
    const std::vector<Case> cases{
        {"1102", 200, R"({"resultCode":1102})", SignInController::kServiceError},
        {"5000", 200, R"({"resultCode":5000})", SignInController::kWrongCredentials},
        {"7", 200, R"({"resultCode":7})", std::nullopt},
        {"HTML error page", 500, "<html><body>Internal Server Error</body></html>", std::nullopt},
    };
    const std::string offlineAuth = fileBytes("Auth.offline");
    const std::string marker = fileBytes("Auth");
    for (const Case& c : cases) {
        useCanned(c.status, c.body);
        SettingsController& settings = openSettings();
        SignInController& signIn = signInOf(settings);
        submit(signIn, "kim", "pw");
        EXPECT_EQ(shownMessage(signIn), c.message) << c.name;
        EXPECT_EQ(GlobalState::gAuth->type, NetworkStatus::offline) << c.name;
        EXPECT_EQ(signIn.UserIdField->text(), "kim") << c.name << ": the fields keep their contents";
        EXPECT_EQ(fileBytes("Auth"), marker) << c.name << ": nothing is written";
        EXPECT_EQ(fileBytes("Auth.offline"), offlineAuth) << c.name;
        EXPECT_FALSE(recordExists("Auth.kim")) << c.name;
    }
}

TEST_F(SignInTest, AnUnreachableServiceShowsTheNetworkMessage) {
    memberUrl_.reset();
    memberUrl_.emplace("VK_MEMBER_URL", "http://127.0.0.1:" + std::to_string(apptest::LoopbackServer::closedPort()));
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    submit(signIn, "kim", kKimPassword);
    EXPECT_EQ(shownMessage(signIn), std::optional<std::string>(SignInController::kNetworkFailed));
    EXPECT_EQ(GlobalState::gAuth->type, NetworkStatus::offline);
}

TEST_F(SignInTest, AServiceOutsideThisMachineWithoutHttpsIsRefusedBeforeAnythingIsSent) {
    memberUrl_.reset();
    memberUrl_.emplace("VK_MEMBER_URL", "http://member.example.org");
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    engine::Log::Capture log;
    signIn.UserIdField->setText("kim");
    signIn.UserPWField->setText(kKimPassword);
    signIn.OnVelkorSignIn();
    engine().runFrames(2);
    EXPECT_EQ(shownMessage(signIn), std::optional<std::string>(SignInController::kNetworkFailed));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "neither https nor on this machine"));
    EXPECT_EQ(engine::HttpClient::shared().inFlight(), 0u);
}

TEST_F(SignInTest, ANewAccountStartsAtTheCategoryChoiceInKoreanAndTheOfflineFilesStayAsTheyWere) {
    GlobalState::gAuth->langCode = LANGCODE::ENG;
    const std::string offlineAuth = fileBytes("Auth.offline");
    const std::string offlineProgress = fileBytes("Progress.offline");
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    submit(signIn, "kim", kKimPassword);
    ASSERT_EQ(GlobalState::gAuth->type, NetworkStatus::online);
    EXPECT_EQ(GlobalState::gAuth->userId, std::optional<std::string>("kim"));
    EXPECT_EQ(GlobalState::gAuth->langCode, LANGCODE::KOR);
    EXPECT_FALSE(GlobalState::gAuth->nickname.has_value());
    EXPECT_EQ(GlobalState::gProgress->Location, std::optional<std::int32_t>(static_cast<int>(LOCATION::Category)));
    EXPECT_EQ(SettingsController::CountOverview(GlobalState::gProgress.get()).done, 0);
    EXPECT_TRUE(recordExists("Auth.kim"));
    EXPECT_TRUE(recordExists("Progress.kim"));
    auto marker = UtilLocalStorage::LoadStorage<Auth>("Auth");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->type, NetworkStatus::online);
    EXPECT_EQ(marker->userId, std::optional<std::string>("kim"));
    EXPECT_EQ(fileBytes("Auth.offline"), offlineAuth);
    EXPECT_EQ(fileBytes("Progress.offline"), offlineProgress);
    // The settings screen shows the account; the dialog closed and its fields are empty.
    EXPECT_EQ(settings.username->text(), "kim");
    EXPECT_FALSE(settings.loginBtn->activeSelf());
    EXPECT_TRUE(settings.logoutBtn->activeSelf());
    EXPECT_FALSE(settings.loginModal()->modal->activeSelf());
    EXPECT_EQ(signIn.UserIdField->text(), "");
    EXPECT_EQ(signIn.UserPWField->text(), "");
    EXPECT_EQ(shownMessage(signIn), std::nullopt);
}

TEST_F(SignInTest, SignOutAndSignInAgainBringBackThatLearner) {
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    submit(signIn, "kim", kKimPassword);
    ASSERT_EQ(GlobalState::gAuth->userId, std::optional<std::string>("kim"));
    GlobalState::gAuth->nickname = "Kimmy";
    GlobalState::gAuth->langCode = LANGCODE::RUS;
    UtilLocalStorage::SaveStorage(*GlobalState::gAuth);
    GlobalState::gProgress->Overview[2] = "4_3";
    UtilLocalStorage::SaveStorage(*GlobalState::gProgress);

    settings.OnLogout();
    EXPECT_EQ(GlobalState::gAuth->type, NetworkStatus::offline);
    EXPECT_EQ(GlobalState::gAuth->nickname, std::optional<std::string>("Mina"));
    EXPECT_EQ(settings.username->text(), "Mina");
    EXPECT_TRUE(settings.loginBtn->activeSelf());
    EXPECT_EQ(GlobalState::gProgress->Overview.at(2), "1_1");
    auto marker = UtilLocalStorage::LoadStorage<Auth>("Auth");
    EXPECT_EQ(marker->type, NetworkStatus::offline);
    EXPECT_FALSE(marker->userId.has_value());

    settings.CallLogin();
    submit(signIn, "kim", kKimPassword);
    EXPECT_EQ(GlobalState::gAuth->nickname, std::optional<std::string>("Kimmy"));
    EXPECT_EQ(GlobalState::gAuth->langCode, LANGCODE::RUS);
    EXPECT_EQ(GlobalState::gProgress->Overview.at(2), "4_3");
    EXPECT_EQ(settings.progressText->text().find("(3/72)") != std::string::npos, true) << settings.progressText->text();
}

TEST_F(SignInTest, ASecondSignInWithAnotherIdReplacesTheLearnerAndKeepsTheFirstOnDisk) {
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    submit(signIn, "kim", kKimPassword);
    const std::string kimAuth = fileBytes("Auth.kim");
    settings.CallLogin();
    submit(signIn, "lee", "secret-lee");
    EXPECT_EQ(GlobalState::gAuth->userId, std::optional<std::string>("lee"));
    EXPECT_EQ(UtilLocalStorage::LoadStorage<Auth>("Auth")->userId, std::optional<std::string>("lee"));
    EXPECT_EQ(fileBytes("Auth.kim"), kimAuth);
    EXPECT_TRUE(recordExists("Progress.kim"));
    EXPECT_TRUE(recordExists("Progress.lee"));
}

TEST_F(SignInTest, AnAccountNamedOfflineNeverSharesTheOfflineLearnersFiles) {
    const std::string offlineAuth = fileBytes("Auth.offline");
    const std::string offlineProgress = fileBytes("Progress.offline");
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    submit(signIn, "offline", "pw-offline");
    ASSERT_EQ(GlobalState::gAuth->type, NetworkStatus::online);
    GlobalState::gProgress->Overview[1] = "5_1";
    UtilLocalStorage::SaveStorage(*GlobalState::gProgress);
    EXPECT_EQ(fileBytes("Auth.offline"), offlineAuth);
    EXPECT_EQ(fileBytes("Progress.offline"), offlineProgress);
    const std::string own =
        UtilLocalStorage::IdentityFileName("Progress", NetworkStatus::online, std::string("offline"));
    EXPECT_NE(UtilLocalStorage::GetStoragePath(own), UtilLocalStorage::GetStoragePath("Progress.offline"));
    EXPECT_TRUE(std::filesystem::exists(UtilLocalStorage::GetStoragePath(own)));
    // The offline learner keeps their names; another id cannot reach the account's files.
    EXPECT_EQ(UtilLocalStorage::IdentityFileName("Auth", NetworkStatus::offline, std::nullopt), "Auth.offline");
    for (const char* other : {"%FFoffline", "offline%FF", "\xEF\xBF\xBDoffline"})
        EXPECT_NE(UtilLocalStorage::GetStoragePath(
                      UtilLocalStorage::IdentityFileName("Progress", NetworkStatus::online, std::string(other))),
                  UtilLocalStorage::GetStoragePath(own))
            << other;
}

TEST_F(SignInTest, TabAndReturnMoveFromTheIdToThePasswordAndReturnThereSignsInOnce) {
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    auto& backend = static_cast<engine::HeadlessBackend&>(engine().backend());
    for (engine::Key key : {engine::Key::Tab, engine::Key::Return, engine::Key::KeypadEnter}) {
        signIn.UserIdField->select();
        signIn.UserIdField->activateInputField();
        engine().runFrame();
        backend.queueKey(key);
        engine().runFrames(2);
        EXPECT_TRUE(signIn.UserPWField->isFocused()) << static_cast<int>(key);
        EXPECT_FALSE(signIn.UserIdField->isFocused()) << static_cast<int>(key);
        EXPECT_EQ(shownMessage(signIn), std::nullopt) << "moving on does not submit";
    }
    // Tab in the password field goes on to the next widget and submits nothing.
    backend.queueKey(engine::Key::Tab);
    engine().runFrames(2);
    EXPECT_FALSE(signIn.UserPWField->isFocused());
    EXPECT_EQ(serviceCalls_.load(), 0);

    signIn.UserPWField->select();
    signIn.UserPWField->activateInputField();
    engine().runFrame();
    signIn.UserIdField->setText("kim");
    signIn.UserPWField->setText(kKimPassword);
    engine::Log::Capture log;
    backend.queueKey(engine::Key::Return);
    ASSERT_TRUE(frameUntil([&] { return GlobalState::gAuth->type == NetworkStatus::online; }));
    frameUntil([] { return false; }, 0.3);
    EXPECT_EQ(serviceCalls_.load(), 1) << "Return in the password field signs in exactly once";
}

TEST_F(SignInTest, ThePasswordNeverReachesTheLogFile) {
    const std::filesystem::path logFile = app_.storage() / "vkbusiness.log";
    engine::Log::setFile(logFile);
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    submit(signIn, "kim", "wrong pass/word");
    settings.CallLogin();
    submit(signIn, "kim", kKimPassword);
    engine::Log::setFile({});
    std::ifstream in(logFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    ASSERT_NE(log.find("로그인 성공"), std::string::npos);
    for (const std::string& secret :
         {std::string(kKimPassword), UtilNetwork::EscapePathSegment(kKimPassword), std::string("wrong pass"),
          UtilNetwork::EscapePathSegment("wrong pass/word"), std::string("/api/member/security")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

}  // namespace

namespace {

// The start screen hosts the dialog without a host screen: after signing in, the app opens where
// that learner was.
TEST_F(SignInTest, WithoutAHostScreenASignInOpensTheLearnersSavedPlace) {
    {
        // kim studied before: the study list of category 2.
        Auth kim;
        kim.type = NetworkStatus::online;
        kim.userId = "kim";
        UtilLocalStorage::SaveStorage(kim,
                                      UtilLocalStorage::IdentityFileName("Auth", NetworkStatus::online, kim.userId));
        auto offline = GlobalState::gAuth;
        GlobalState::gAuth = std::make_shared<Auth>(kim);
        Progress progress = Progress::NewLearner();
        progress.Category = 2;
        progress.HistoryCategory = 2;
        progress.Chapter = 1;
        progress.HistoryChapter = 1;
        progress.Location = static_cast<int>(LOCATION::StudyList);
        UtilLocalStorage::SaveStorage(progress);
        GlobalState::gAuth = offline;
    }
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    signIn.parentContent = {};
    signIn.modalController = {};
    submit(signIn, "kim", kKimPassword);
    ASSERT_EQ(GlobalState::gAuth->userId, std::optional<std::string>("kim"));
    engine().runFrames(3);
    EXPECT_EQ(app_.activeScene(), 2);
}

}  // namespace

namespace {

TEST_F(SignInTest, TheAccountLinkOpensTheMemberSiteInTheBrowser) {
    SettingsController& settings = openSettings();
    SignInController& signIn = signInOf(settings);
    engine::Node* link = nullptr;
    for (const auto& child : signIn.node().children())
        if (child->name() == "BtnSignUp") link = child.get();
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(engine::ui::tap(engine(), *link));
    engine().runFrames(2);
    EXPECT_EQ(engine::Browser::of(engine()).openedUrls(), std::vector<std::string>{service_.url("/member/join")});
}

}  // namespace
