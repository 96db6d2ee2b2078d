// Events injected from outside the backend (the script driver) arrive in the next frame's Input
// stage after the backend's own, once, whoever reads them.
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

using InputInjection = EngineFixture;

TEST_F(InputInjection, InjectedEventsComeInTheNextFrameAfterTheBackendsAndOnlyThere) {
    engine().input().injectKey(Key::Back);
    engine().input().injectText("가");
    engine().input().injectPointerEvent({PointerAction::Down, 0, 10, 20, 0});
    backend().queueKey(Key::Return);
    backend().queueText("a");
    EXPECT_TRUE(engine().input().keysDown().empty()) << "nothing before the frame";

    engine().runFrame();
    const Input& input = engine().input();
    EXPECT_EQ(input.keysDown(), (std::vector<Key>{Key::Return, Key::Back}));
    EXPECT_EQ(input.text(), "a가");
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].x, 10);

    engine().runFrame();
    EXPECT_TRUE(input.keysDown().empty());
    EXPECT_TRUE(input.text().empty());
    EXPECT_TRUE(input.pointerEvents().empty());
}

}  // namespace
}  // namespace engine::test
