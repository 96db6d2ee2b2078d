// A small member service for development and tests, speaking the sign-in call the app makes:
//
//   member_service add-account --accounts FILE ID      (the password is read from standard input)
//   member_service serve --accounts FILE [--host 127.0.0.1] [--port 0]
//
// "serve" prints "listening on HOST:PORT" once it accepts connections (port 0 picks a free one)
// and runs until it is stopped (SIGINT or SIGTERM). It refuses to start on an accounts file that
// is missing or that other users can read or write.
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/member_service/AccountStore.h"
#include "tools/member_service/BoundedServer.h"
#include "tools/member_service/MemberService.h"

namespace {

member::BoundedServer* gServer = nullptr;

void stopServing(int) {
    if (gServer) gServer->requestStop();
}

int usage() {
    std::cerr << "usage: member_service add-account --accounts FILE ID   (password on standard input)\n"
                 "       member_service serve --accounts FILE [--host 127.0.0.1] [--port 0]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    std::string accounts, host = "127.0.0.1", id;
    int port = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--accounts" && i + 1 < args.size())
            accounts = args[++i];
        else if (a == "--host" && i + 1 < args.size())
            host = args[++i];
        else if (a == "--port" && i + 1 < args.size())
            port = std::stoi(args[++i]);
        else if (id.empty() && a.rfind("--", 0) != 0)
            id = a;
        else
            return usage();
    }
    if (accounts.empty()) return usage();
    member::AccountStore store(accounts);

    if (args[0] == "add-account") {
        if (id.empty()) return usage();
        // From standard input, not the command line: other users can read a process's arguments.
        std::string password;
        std::getline(std::cin, password);
        if (!password.empty() && password.back() == '\r') password.pop_back();
        std::string error;
        if (!store.add(id, password, error)) {
            std::cerr << "member_service: " << error << '\n';
            return 1;
        }
        std::cout << "account " << member::quotedForLog(id) << " saved\n";
        return 0;
    }
    if (args[0] != "serve") return usage();
    // Like ssh with a private key that others can read: the hashes can be attacked offline by
    // anyone who reads them, so the file is served only while it is its owner's alone.
    if (const std::optional<std::string> unfit = store.unfitToServe()) {
        std::cerr << "member_service: not serving: " << *unfit << '\n';
        return 1;
    }

    member::BoundedServer server(
        [&store](const member::RequestHead& request) {
            // One write per line: workers log at once.
            return member::answer(store, request, [](const std::string& line) {
                std::cerr << line + '\n' << std::flush;
            });
        },
        member::busyAnswer());
    std::string error;
    const int bound = server.listen(host, port, error);
    if (bound <= 0) {
        std::cerr << "member_service: cannot listen on " << host << ":" << port << ": " << error << '\n';
        return 1;
    }
    gServer = &server;
    std::signal(SIGINT, stopServing);
    std::signal(SIGTERM, stopServing);
    std::cout << "listening on " << host << ":" << bound << std::endl;
    server.run();
    return 0;
}
