// 100 GETs in flight at once against a loopback server, headless: the transfers run on the HTTP
// worker, the main thread only polls a flag per routine and runs the callbacks. Goal: no frame
// spends more than 2 ms of main-thread logic while they complete ("max_frame_ms"). Frames run
// back to back with 1 ms of real time between them so that the worker makes progress. The server
// takes one request per connection (tests/app/support/LoopbackServer.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/account/UtilNetwork.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/HttpClient.h"
#include "tests/app/support/LoopbackServer.h"

namespace {

class NetHost : public engine::ComponentOf<NetHost> {};

void BM_HundredLoopbackGets(benchmark::State& state) {
    engine::Log::setConsoleLevel(engine::LogLevel::Error);
    apptest::LoopbackServer server;
    server.routes().new_task_queue = [] { return new httplib::ThreadPool(16); };
    server.routes().Get("/word", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"resultCode":0,"word":"회의"})", "application/json");
    });
    if (!server.start()) {
        state.SkipWithError("no loopback port");
        return;
    }
    engine::Engine engine(engine::EngineConfig{VK_DATA_DIR}, std::make_unique<engine::HeadlessBackend>());
    auto& host = engine.createNode("Host").addComponent<NetHost>();
    const std::string url = server.url("/word");
    double worstFrame = 0;
    long frames = 0;
    for (auto _ : state) {
        int answered = 0;
        int failed = 0;
        for (int i = 0; i < 100; ++i)
            host.startRoutine(UtilNetwork::FetchGet(url, [&answered, &failed](std::optional<std::string> body) {
                if (body)
                    ++answered;
                else
                    ++failed;
            }));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (answered + failed < 100 && std::chrono::steady_clock::now() < deadline) {
            const auto start = std::chrono::steady_clock::now();
            engine.runFrame();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worstFrame = std::max(worstFrame, ms);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (answered < 100) {
            state.SkipWithError(("not every GET was answered: in flight " +
                                 std::to_string(engine::HttpClient::shared().inFlight()) + " " +
                                 std::to_string(answered) + " answered, " + std::to_string(failed) + " failed")
                                    .c_str());
            break;
        }
    }
    state.counters["max_frame_ms"] = worstFrame;
    state.counters["frames_per_batch"] =
        static_cast<double>(frames) / static_cast<double>(std::max<long>(1, state.iterations()));
}
BENCHMARK(BM_HundredLoopbackGets)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
