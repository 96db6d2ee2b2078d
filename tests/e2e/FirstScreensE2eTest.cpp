// End-to-end: what a new learner tripped over on the first screens, one script each, run by the
// built program from an empty storage folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/support/ProgramRun.h"

namespace {

class FirstScreensE2e : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { program_.expectReady(); }
    e2e::ProgramRun program_{"vk_first_screens_e2e"};
};

TEST_P(FirstScreensE2e, TheScriptPasses) {
    const std::string script = GetParam();
    const e2e::RunResult r = program_.runScript(e2e::scriptsFolder() / script);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    e2e::expectEveryCommandPassed(script, r);
}

INSTANTIATE_TEST_SUITE_P(Scripts, FirstScreensE2e,
                         ::testing::Values("dialogs_back_keeps_nickname.txt",  // back keeps the typed name
                                           "dialogs_nickname_hint_goes.txt",   // the hint goes once valid
                                           "dialogs_nickname_flag.txt",        // a typed flag lays out
                                           "head_introduce_names_itself.txt",  // the introduction's crumb
                                           "study_korean_title_once.txt"));    // no repeated title

}  // namespace
