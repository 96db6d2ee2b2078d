/*
 * Keeps accounts in a JSON file of password hashes, reading it afresh for each add and each check.
 * An add loads the whole object, hashes the password, sets one entry and replaces the file by a
 * rename. A check loads the object without the lock and compares the password with the stored
 * hash. Read failures travel as exceptions inside this code and become an error text or
 * StorageError at the two public methods.
 */
#include "tools/member_service/AccountStore.h"

#include <sodium.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace member {

namespace {

// sodium_init runs once, at the first call, and its result is kept, so a failed start throws again
// on each later call.
void initSodium() {
    static const int ready = sodium_init();
    if (ready < 0) throw std::runtime_error("libsodium cannot be initialised");
}

// The accounts object; an absent file is an empty store. Throws on a file that cannot be read or
// is not a JSON object of texts.
nlohmann::json readAccounts(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (ec) throw std::runtime_error("cannot look at the accounts file");
        return nlohmann::json::object();
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the accounts file");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions switched off, broken JSON comes back as a discarded value, tested on the
    // next line.
    nlohmann::json accounts = nlohmann::json::parse(text.str(), nullptr, false);
    if (accounts.is_discarded() || !accounts.is_object()) throw std::runtime_error("the accounts file is not a JSON object");
    for (const auto& [id, hash] : accounts.items())
        if (!hash.is_string()) throw std::runtime_error("the accounts file holds a hash that is not text");
    return accounts;
}

// A hash of a password nobody has, verified for unknown ids.
const std::string& dummyHash() {
    static const std::string hash = hashPassword("no account has this password").value_or(std::string());
    return hash;
}

} // namespace

std::optional<std::string> hashPassword(std::string_view password) {
    initSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(out);
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    initSodium();
    // An empty hash, which dummyHash() yields when hashing failed, matches no password.
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool AccountStore::add(std::string_view id, std::string_view password, std::string& error) const {
    // Static, so all stores in the process share it: two adds that read the same old file would
    // otherwise lose one of the accounts.
    static std::mutex writing;
    std::lock_guard lock(writing);
    if (id.empty() || password.empty()) {
        error = "the id and the password must not be empty";
        return false;
    }
    nlohmann::json accounts;
    try {
        accounts = readAccounts(file_);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    const std::optional<std::string> hash = hashPassword(password);
    if (!hash) {
        error = "the password could not be hashed";
        return false;
    }
    // Inserts a new id or overwrites the hash of an existing one.
    accounts[std::string(id)] = *hash;
    // Lies beside the real file, so the rename stays within one file system and a concurrent
    // check() reads either the old or the new content.
    const std::filesystem::path temporary = file_.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
        ::chmod(temporary.c_str(), 0600);
        out << accounts.dump(2) << '\n';
        // Buffered output may fail only when flushed, so the stream is tested after this and
        // before the old file is replaced.
        out.flush();
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file_, ec);
    if (ec) {
        error = "cannot replace " + file_.string() + ": " + ec.message();
        return false;
    }
    return true;
}

Check AccountStore::check(std::string_view id, std::string_view password) const {
    nlohmann::json accounts;
    try {
        accounts = readAccounts(file_);
    } catch (const std::exception&) {
        return Check::StorageError;
    }
    const auto found = accounts.find(std::string(id));
    if (found == accounts.end()) {
        verifyPassword(dummyHash(), password);
        return Check::NoMatch;
    }
    return verifyPassword(found->get<std::string>(), password) ? Check::Match : Check::NoMatch;
}

} // namespace member
