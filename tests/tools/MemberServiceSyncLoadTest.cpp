// A small form of the sync load (SyncLoad.h; the full one is bench/app/member_service_sync_load):
// 50 learners syncing from 4 clients through the service program, killed and started again
// midway, and not one acknowledged step or score missing afterwards.
#include <gtest/gtest.h>

#include "tests/tools/support/ScratchDatabase.h"
#include "tests/tools/support/SyncLoad.h"

namespace {

namespace fs = std::filesystem;

using membertest::Backend;

class SyncLoadTest : public ::testing::TestWithParam<Backend> {};

TEST_P(SyncLoadTest, AKilledServiceLosesNoAcknowledgedSync) {
    if (GetParam() == Backend::Postgres && !membertest::postgresUrl()) GTEST_SKIP() << membertest::kNoPostgres;
    membertest::ScratchDatabase database(GetParam());
    std::string pattern = (fs::temp_directory_path() / "vk_sync_load_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    membertest::SyncLoadPlan plan;
    plan.database = database.where();
    plan.scratch = pattern;
    plan.workers = 4;
    const membertest::SyncLoadResult result = membertest::runSyncLoad(plan);
    fs::remove_all(plan.scratch);
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(result.restarted);
    EXPECT_EQ(result.acknowledged, static_cast<std::size_t>(plan.learners * plan.rounds));
    EXPECT_EQ(result.lost, 0u);
}

INSTANTIATE_TEST_SUITE_P(Databases, SyncLoadTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(membertest::backendName(info.param)); });

}  // namespace
