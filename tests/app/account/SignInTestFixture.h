// The live app for the sign-in and settings tests: every scene and template of the app, an offline
// learner made as a first start makes one, and the member service (tools/member_service) serving
// its sign-in call on 127.0.0.1 from an accounts file in the storage folder. A second server gives
// canned answers for the result codes the service itself never sends.

#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/account/SignInController.h"
#include "app/layouts/Scenes.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/PlainModalController.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/settings/SettingsController.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "tests/app/support/LiveApp.h"
#include "tests/app/support/LoopbackServer.h"
#include "tests/support/AppStateReset.h"
#include "tests/tools/support/MemberServiceThread.h"
#include "tools/member_service/MemberService.h"

namespace signintest {

// The member service's answers from an httplib server (for https, which the service itself does
// not speak); `log` gets its lines.
inline void answerMemberCalls(httplib::Server& server, const member::AccountStore& store,
                              std::function<void(const std::string&)> log = {}) {
    server.set_pre_routing_handler([&store, log](const httplib::Request& request, httplib::Response& response) {
        const member::Answer answer = member::answer(store, {request.method, request.target}, log);
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType.c_str());
        return httplib::Server::HandlerResponse::Handled;
    });
}

inline constexpr const char* kKimPassword = "pa ss/#?%가";

class SignInFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        apptest::installShippedTables();
        GlobalState::gAuth.reset();
        UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus::offline, std::nullopt, std::string("Mina"));
        GlobalState::gAppMeta = std::make_shared<AppMeta>();
        GlobalState::gAppMeta->isNovice = false;
        UtilLocalStorage::SaveStorage(*GlobalState::gAppMeta, "AppMeta");
        registerScenes(engine());

        std::string error;
        ASSERT_TRUE(store_->add("kim", kKimPassword, error)) << error;
        ASSERT_TRUE(store_->add("lee", "secret-lee", error)) << error;
        ASSERT_TRUE(store_->add("offline", "pw-offline", error)) << error;
        ASSERT_TRUE(service_.start());
        canned_.routes().set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
            res.status = cannedStatus_;
            res.set_content(cannedBody_, "text/html");
            return httplib::Server::HandlerResponse::Handled;
        });
        ASSERT_TRUE(canned_.start());
        memberUrl_.emplace("VK_MEMBER_URL", service_.url(""));
    }

    void TearDown() override {
        app_.close();
        apptest::resetAppState();
    }

    engine::Engine& engine() { return app_.engine(); }

    // Runs frames with real time passing for the transfers.
    bool frameUntil(const std::function<bool()>& done, double seconds = 5.0) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            engine().runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The category screen with its settings dialog shown.
    SettingsController& openSettings() {
        app_.open(1, 3);
        UtilHeaderController* header = UtilHeaderController::Instance();
        if (!header) throw std::logic_error("no header");
        header->CallSettings();
        engine().runFrames(3);
        auto content =
            header->_modalController ? header->_modalController->contentInstance() : engine::Handle<engine::Node>();
        if (!content) throw std::logic_error("no settings dialog");
        for (const auto& child : content->children())
            if (auto* settings = child->getComponent<SettingsController>()) return *settings;
        throw std::logic_error("no settings screen");
    }

    // Shows the sign-in dialog (its content starts when first shown) and gives its controller.
    SignInController& signInOf(SettingsController& settings) {
        settings.CallLogin();
        engine().runFrames(2);
        auto modal = settings.loginModal();
        if (!modal || !modal->contentInstance()) throw std::logic_error("no sign-in dialog");
        auto* controller = modal->contentInstance()->getComponent<SignInController>();
        if (!controller) throw std::logic_error("no sign-in controller");
        return *controller;
    }

    // Types both values and submits; waits until the answer has been handled.
    void submit(SignInController& signIn, const std::string& id, const std::string& password) {
        signIn.UserIdField->setText(id);
        signIn.UserPWField->setText(password);
        engine::Log::Capture log;
        signIn.OnVelkorSignIn();
        const bool answered = frameUntil([&] {
            return log.contains(engine::LogLevel::Information, "Received: ") ||
                   log.contains(engine::LogLevel::Warning, "Error: ");
        });
        ASSERT_TRUE(answered) << "no answer for " << id;
        engine().runFrames(2);
    }

    // The message the sign-in dialog shows, or none when its message dialog is hidden.
    static std::optional<std::string> shownMessage(SignInController& signIn) {
        auto modal = signIn.plainModal();
        if (!modal || !modal->modal || !modal->modal->activeInHierarchy() || !modal->contentInstance())
            return std::nullopt;
        auto* plain = modal->contentInstance()->getComponent<PlainModalController>();
        if (!plain || !plain->Message) return std::nullopt;
        return plain->Message->text();
    }
    // The line under the message in the learner's language; empty when none shows.
    static std::string shownTranslation(SignInController& signIn) {
        auto modal = signIn.plainModal();
        if (!modal || !modal->contentInstance()) return {};
        auto* plain = modal->contentInstance()->getComponent<PlainModalController>();
        if (!plain || !plain->Translation || !plain->Translation->node().activeInHierarchy()) return {};
        return plain->Translation->text();
    }

    std::string fileBytes(const std::string& record) const {
        std::ifstream in(UtilLocalStorage::GetStoragePath(record), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool recordExists(const std::string& name) const {
        return std::filesystem::exists(UtilLocalStorage::GetStoragePath(name));
    }

    void useCanned(int status, std::string body) {
        cannedStatus_ = status;
        cannedBody_ = std::move(body);
        memberUrl_.reset();
        memberUrl_.emplace("VK_MEMBER_URL", canned_.url(""));
    }

    apptest::LiveApp app_{"vk_signin"};
    std::unique_ptr<member::AccountStore> store_ =
        std::make_unique<member::AccountStore>(app_.storage() / "accounts.json");
    std::atomic<int> serviceCalls_{0};
    membertest::ServerThread service_{*store_, [this](const std::string&) { ++serviceCalls_; }};
    apptest::LoopbackServer canned_;
    std::atomic<int> cannedStatus_{200};
    std::string cannedBody_;
    std::optional<apptest::ScopedEnv> memberUrl_;
};

}  // namespace signintest
