// The member service's server in this process, on a free port of a loopback address and a thread
// of its own until the object goes: with the service's own answers, or with a test's handler.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tools/member_service/BoundedServer.h"
#include "tools/member_service/MemberService.h"

namespace membertest {

class ServerThread {
public:
    ServerThread(member::BoundedServer::Handler handler, member::ServerLimits limits = {})
        : server_(std::move(handler), member::busyAnswer(), limits) {}
    // The member service over `store`; `log` gets its lines.
    explicit ServerThread(const member::AccountStore& store, std::function<void(const std::string&)> log = {},
                          member::ServerLimits limits = {})
        : ServerThread(
              [&store, log](const member::RequestHead& request) { return member::answer(store, request, log); },
              limits) {}
    // The member service over a database-backed store, sessions and sync included.
    explicit ServerThread(member::MemberStore& store, std::function<void(const std::string&)> log = {},
                          member::ServerLimits limits = {})
        : ServerThread(
              [&store, log](const member::RequestHead& request) { return member::answer(store, request, log); },
              limits) {}
    ~ServerThread() { stop(); }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // Listens on a free port of `host` and serves; false when it cannot listen.
    bool start(const std::string& host = "127.0.0.1") {
        std::string error;
        port_ = server_.listen(host, 0, error);
        if (port_ <= 0) return false;
        host_ = host;
        thread_ = std::thread([this] { server_.run(); });
        return true;
    }
    void stop() {
        if (!thread_.joinable()) return;
        server_.requestStop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://" + host_ + ":" + std::to_string(port_) + path; }
    member::ServerCounts counts() const { return server_.counts(); }

private:
    member::BoundedServer server_;
    std::thread thread_;
    std::string host_ = "127.0.0.1";
    int port_ = 0;
};

}  // namespace membertest
