// A live engine on the headless backend for the core tests, with a frame watchdog and a
// component that records its lifecycle calls.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "tests/engine/support/RunUntil.h"

namespace engine::test {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        auto backend = std::make_unique<HeadlessBackend>();
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(EngineConfig{VK_DATA_DIR}, std::move(backend));
    }

    Engine& engine() { return *engine_; }
    HeadlessBackend& backend() { return *backend_; }

    // Runs frames until `done` holds; fails the test instead of hanging when it never does.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 600) {
        return engine_test::runUntil(*engine_, done, maxFrames);
    }

    // Declared before the engine: components write to it until the engine has gone.
    std::vector<std::string> journal;
    std::unique_ptr<Engine> engine_;
    HeadlessBackend* backend_ = nullptr;
};

// Appends "<name>.<call>" to a shared journal for every lifecycle call.
class Recorder : public ComponentOf<Recorder> {
public:
    Recorder(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    std::vector<std::string>* journal_;
    std::string name_;
    int updates = 0;

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        note("update");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationFocus(bool hasFocus) override { note(hasFocus ? "focus" : "blur"); }

private:
    void note(const char* what) { journal_->push_back(name_ + "." + what); }
};

// A component with no behaviour, for trees and finders.
class Plain : public ComponentOf<Plain> {};

}  // namespace engine::test
