// What the sign-in call meets on the wire: an https service whose certificate comes from an
// authority of its own (made for the run), services that redirect, services that echo the request
// back, and identifiers that look like path steps.
#include <gtest/gtest.h>

#include "app/account/NetworkSettings.h"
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
    member::installRoutes(https.routes(), *store_, nullptr);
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

} // namespace
