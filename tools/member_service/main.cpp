// The member service for development, tests and small deployments, speaking the app's sign-in
// and sync calls:
//
//   member_service add-account [--database WHERE | --accounts FILE] ID   (password on standard input)
//   member_service serve [--database WHERE] [--accounts FILE] [--host 127.0.0.1] [--port 0]
//                        [--workers 4] [--session-seconds 2592000]
//
// WHERE is a PostgreSQL connection string ("postgresql://user@host:port/db") or an SQLite file.
// Without --database the SQLite file "member_service.sqlite3" is used, beside the accounts file
// when one is named, else beside the program. "serve" applies the schema's migrations, copies
// the accounts of FILE (the JSON accounts file of earlier versions) into the database once when
// the file is there, prints "listening on HOST:PORT" once it accepts connections (port 0 picks a
// free one) and runs until it is stopped (SIGINT or SIGTERM). "add-account" with --accounts and
// no --database writes the JSON accounts file, as before.
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/member_service/AccountStore.h"
#include "tools/member_service/BoundedServer.h"
#include "tools/member_service/MemberService.h"
#include "tools/member_service/MemberStore.h"

namespace {

namespace fs = std::filesystem;

member::BoundedServer* gServer = nullptr;

void stopServing(int) {
    if (gServer) gServer->requestStop();
}

int usage() {
    std::cerr << "usage: member_service add-account [--database WHERE | --accounts FILE] ID   (password on standard "
                 "input)\n"
                 "       member_service serve [--database WHERE] [--accounts FILE] [--host 127.0.0.1] [--port 0]\n"
                 "                            [--workers 4] [--session-seconds 2592000]\n";
    return 2;
}

std::string defaultDatabase(const std::string& accounts) {
    if (!accounts.empty()) return (fs::absolute(accounts).parent_path() / "member_service.sqlite3").string();
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ((ec ? fs::current_path() : program.parent_path()) / "member_service.sqlite3").string();
}

// The connection string for a log line: the password of "user:password@" left out.
std::string shownDatabase(const std::string& where) {
    if (!member::isPostgresUrl(where)) return where;
    const std::size_t scheme = where.find("://") + 3;
    const std::size_t at = where.find('@', scheme);
    if (at == std::string::npos) return where;
    const std::size_t colon = where.find(':', scheme);
    if (colon == std::string::npos || colon > at) return where;
    return where.substr(0, colon) + ":***" + where.substr(at);
}

std::optional<long> wholeNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const long n = std::stol(text, &used);
        if (used == text.size() && n >= 0) return n;
    } catch (const std::exception&) {}
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    std::string accounts, database, host = "127.0.0.1", id;
    long port = 0, workers = 4, sessionSeconds = member::MemberStore::kDefaultSessionSeconds;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool valued = i + 1 < args.size();
        std::optional<long> n;
        if (a == "--accounts" && valued)
            accounts = args[++i];
        else if (a == "--database" && valued)
            database = args[++i];
        else if (a == "--host" && valued)
            host = args[++i];
        else if (a == "--port" && valued && (n = wholeNumber(args[++i])) && *n < 65536)
            port = *n;
        else if (a == "--workers" && valued && (n = wholeNumber(args[++i])) && *n >= 1 && *n <= 256)
            workers = *n;
        else if (a == "--session-seconds" && valued && (n = wholeNumber(args[++i])) && *n >= 1)
            sessionSeconds = *n;
        else if (id.empty() && a.rfind("--", 0) != 0)
            id = a;
        else
            return usage();
    }

    if (args[0] == "add-account") {
        if (id.empty() || (accounts.empty() && database.empty())) return usage();
        // From standard input, not the command line: other users can read a process's arguments.
        std::string password;
        std::getline(std::cin, password);
        if (!password.empty() && password.back() == '\r') password.pop_back();
        std::string error;
        bool saved = false;
        if (database.empty()) {
            saved = member::AccountStore(accounts).add(id, password, error);
        } else {
            try {
                member::MemberStore store(database, 1);
                saved = store.migrate(error) && store.addAccount(id, password, error);
            } catch (const std::exception& e) { error = e.what(); }
        }
        if (!saved) {
            std::cerr << "member_service: " << error << '\n';
            return 1;
        }
        std::cout << "account " << member::quotedForLog(id) << " saved\n";
        return 0;
    }
    if (args[0] != "serve") return usage();
    if (database.empty()) database = defaultDatabase(accounts);

    std::error_code ec;
    const bool importing = !accounts.empty() && fs::exists(accounts, ec);
    // Like ssh with a private key that others can read: the hashes can be attacked offline by
    // anyone who reads them, so a file open to others is not taken in (nor served from).
    if (importing) {
        if (const std::optional<std::string> unfit = member::AccountStore(accounts).unfitToServe()) {
            std::cerr << "member_service: not serving: " << *unfit << '\n';
            return 1;
        }
    }
    member::MemberStore store(database, static_cast<std::size_t>(workers), {}, sessionSeconds);
    std::string error;
    if (!store.migrate(error)) {
        std::cerr << "member_service: the database " << shownDatabase(database) << " cannot be used: " << error << '\n';
        return 1;
    }
    if (importing) {
        const std::optional<std::size_t> copied = store.importAccountsFile(accounts, error);
        if (!copied) {
            std::cerr << "member_service: not serving: " << error << '\n';
            return 1;
        }
        if (*copied) std::cout << "imported " << *copied << " accounts from " << accounts << '\n';
    }

    member::ServerLimits limits;
    limits.workers = static_cast<unsigned>(workers);
    member::BoundedServer server(
        [&store](const member::RequestHead& request) {
            // One write per line: workers log at once.
            return member::answer(store, request, [](const std::string& line) {
                std::cerr << line + '\n' << std::flush;
            });
        },
        member::busyAnswer(), limits);
    const int bound = server.listen(host, static_cast<int>(port), error);
    if (bound <= 0) {
        std::cerr << "member_service: cannot listen on " << host << ":" << port << ": " << error << '\n';
        return 1;
    }
    gServer = &server;
    std::signal(SIGINT, stopServing);
    std::signal(SIGTERM, stopServing);
    // Standard error is the log of calls, one line each; what the service runs on goes out here.
    std::cout << "serving from " << shownDatabase(database) << '\n';
    std::cout << "listening on " << host << ":" << bound << std::endl;
    server.run();
    return 0;
}
