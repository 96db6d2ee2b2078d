// A real HTTP server on 127.0.0.1 for the network tests: cpp-httplib on a free port, serving on
// its own thread until the object goes; https with a certificate and key (TestCertificates).
// Handlers that must "never answer" wait on hold() until the server is being stopped, so a test
// never leaves a thread behind.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace apptest {

class LoopbackServer {
public:
    LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}
    // https with this certificate chain and key (PEM files).
    LoopbackServer(const std::string& certificate, const std::string& key)
        : server_(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), scheme_("https") {}
    ~LoopbackServer() { stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& routes() { return *server_; }

    // Binds a free port on `host` (any 127.0.0.0/8 address) and starts serving; false when no
    // port could be bound.
    bool start(const std::string& host = "127.0.0.1") {
        if (!server_->is_valid()) return false;
        // One request per connection: a kept-alive connection would hold stop() for its idle time.
        server_->set_keep_alive_max_count(1);
        host_ = host;
        port_ = server_->bind_to_any_port(host);
        if (port_ <= 0) return false;
        widenBacklog();
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    // Blocks a handler until stop().
    void hold() {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return stopping_; });
    }

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return scheme_ + "://" + host_ + ":" + std::to_string(port_) + path;
    }

    // A port on 127.0.0.1 that nothing listens on (bound, read and closed again).
    static int closedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

private:
    // cpp-httplib listens with a backlog of 5: a burst of connections (a hundred requests at once)
    // would have the kernel drop handshakes and the clients wait for retries. Listening again on
    // the bound socket raises it; the socket is found by its port.
    void widenBacklog() const {
        for (int fd = 3; fd < 4096; ++fd) {
            int accepting = 0;
            socklen_t size = sizeof accepting;
            if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &size) != 0 || !accepting) continue;
            sockaddr_in address{};
            socklen_t length = sizeof address;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
                address.sin_family == AF_INET && ntohs(address.sin_port) == port_ &&
                address.sin_addr.s_addr == ::inet_addr(host_.c_str())) {
                ::listen(fd, SOMAXCONN);
                return;
            }
        }
    }

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_ = "http";
    std::string host_ = "127.0.0.1";
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

// Sets an environment variable for the life of the object and restores the old value.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (hadOld_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

}  // namespace apptest
