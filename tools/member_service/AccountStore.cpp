/*
 * Keeps accounts as one JSON object in a file, from id to password hash. Adding an account holds a
 * lock while it reads the whole object, sets one entry and renames a new file into place. Checking
 * a password takes no lock, because the rename shows it either the old file or the new one, whole.
 * The fitness test looks only at the file's kind and permissions, not at its content.
 */
#include "tools/member_service/AccountStore.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace member {

namespace fs = std::filesystem;

namespace {

// The static makes sodium_init run once, even when several threads arrive together. It returns 1
// when the library was already initialised, so only a negative result is a failure, and that
// failure is remembered for later calls.
void initSodium() {
    static const int ready = sodium_init();
    if (ready < 0) throw std::runtime_error("libsodium cannot be initialised");
}

std::string withSuffix(const fs::path& file, const char* suffix) { return file.string() + suffix; }

// Call this straight after the call that failed: a close or an unlink in between may overwrite
// errno.
std::string why(const std::string& what) { return what + ": " + std::strerror(errno); }

// The accounts object. Throws on a file that cannot be read or is not a JSON object of texts,
// and on a missing file unless a missing file is an empty store (the first add).
nlohmann::json readAccounts(const fs::path& file, bool missingIsEmpty) {
    std::error_code ec;
    const bool exists = fs::exists(file, ec);
    if (ec) throw std::runtime_error("cannot look at the accounts file");
    if (!exists) {
        if (missingIsEmpty) return nlohmann::json::object();
        throw std::runtime_error("the accounts file is missing");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the accounts file");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json accounts = nlohmann::json::parse(text.str(), nullptr, false);
    if (accounts.is_discarded() || !accounts.is_object())
        throw std::runtime_error("the accounts file is not a JSON object");
    // Checked here for every entry, so that the password check can take a hash by string reference
    // without a type error.
    for (const auto& [id, hash] : accounts.items())
        if (!hash.is_string()) throw std::runtime_error("the accounts file holds a hash that is not text");
    return accounts;
}

// A hash of a password nobody has, verified for unknown ids.
const std::string& dummyHash() {
    static const std::string hash = hashPassword("no account has this password").value_or(std::string());
    return hash;
}

// An exclusive lock on "<file>.lock" for as long as it lives; other programs' adds wait for it.
class FileLock {
public:
    explicit FileLock(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            error_ = why("cannot open " + path);
            return;
        }
        // Waits until the lock is free. A signal can interrupt the wait, which is no failure, so
        // it is taken up again.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            error_ = why("cannot lock " + path);
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
    // Closing the descriptor releases the flock. The lock file itself stays: if it were deleted,
    // one program could hold the old file and another a new one of the same name, both believing
    // they have the lock.
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

// write may take only part of the text: if 4096 of 10000 bytes go out, the next round starts at
// offset 4096 with 5904 left.
bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Writes `text` to a temporary file made new beside `file` and renames it over `file`.
bool replaceFile(const fs::path& file, const std::string& text, std::string& error) {
    const std::string temporary = withSuffix(file, ".tmp");
    // Under the lock nobody else writes it: what is there is left by a run that was stopped, or
    // planted. Unlinking removes a link itself, and O_EXCL with O_NOFOLLOW never opens through one.
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        error = why("cannot remove " + temporary);
        return false;
    }
    // The new file keeps its mode through the rename, so after an add the accounts file is closed
    // to group and others, whatever its permissions were before.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = why("cannot make " + temporary);
        return false;
    }
    // The data is flushed before the rename. The other way round, a power cut could leave the real
    // name on a file whose content never reached the disk.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    if (!written) error = why("cannot write " + temporary);
    ::close(fd);
    if (written && ::rename(temporary.c_str(), file.c_str()) != 0) {
        error = why("cannot replace " + file.string());
        ::unlink(temporary.c_str());
        return false;
    }
    if (!written) ::unlink(temporary.c_str());
    return written;
}

}  // namespace

std::optional<std::string> hashPassword(std::string_view password) {
    initSodium();
    // Receives NUL-terminated text that carries the algorithm, its cost limits and the salt, so
    // nothing else has to be stored to verify a password later.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return std::nullopt;
    return std::string(out);
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    initSodium();
    return !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

// The length test leaves room for the closing NUL within crypto_pwhash_STRBYTES. A hash made with
// other cost limits still counts, so accounts stay usable when the limits change.
bool isPasswordHash(const std::string& hash) {
    initSodium();
    // -1: not a hash of a known algorithm, or one that does not decode; 0 and 1 are hashes.
    return hash.size() < crypto_pwhash_STRBYTES &&
           crypto_pwhash_str_needs_rehash(hash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool AccountStore::add(std::string_view id, std::string_view password, std::string& error) const {
    if (id.empty() || password.empty()) {
        error = "the id and the password must not be empty";
        return false;
    }
    // Dumping throws on text that is not UTF-8. Trying the id alone, before the lock and the slow
    // hashing, lets the message name the id as the cause.
    try {
        (void)nlohmann::json(std::string(id)).dump();
    } catch (const nlohmann::json::exception&) {
        error = "the id is not UTF-8 text";
        return false;
    }
    // The lock is on a file of its own because the rename replaces the accounts file; a lock on
    // that would stay with the old one. It is held until the function returns, so two adds cannot
    // read the same state and lose one of the entries.
    FileLock lock(withSuffix(file_, ".lock"));
    if (!lock.held()) {
        error = lock.error();
        return false;
    }
    nlohmann::json accounts;
    try {
        accounts = readAccounts(file_, true);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    const std::optional<std::string> hash = hashPassword(password);
    if (!hash) {
        error = "the password could not be hashed";
        return false;
    }
    // An id that is already there gets the new hash, so adding it again changes its password.
    accounts[std::string(id)] = *hash;
    std::string text;
    try {
        text = accounts.dump(2) + '\n';
    } catch (const nlohmann::json::exception& e) {
        error = std::string("the accounts cannot be written: ") + e.what();
        return false;
    }
    return replaceFile(file_, text, error);
}

Check AccountStore::check(std::string_view id, std::string_view password) const {
    nlohmann::json accounts;
    try {
        // Here a missing file is an error, so that a lost store is not reported as an unknown id.
        accounts = readAccounts(file_, false);
    } catch (const std::exception&) { return Check::StorageError; }
    const auto found = accounts.find(std::string(id));
    if (found == accounts.end()) {
        // The result is dropped; the call is made for the time it takes. Without it an unknown id
        // would be answered much sooner than a wrong password.
        verifyPassword(dummyHash(), password);
        return Check::NoMatch;
    }
    const auto& hash = found->get_ref<const std::string&>();
    // Verifying text that is no hash would simply fail and look like a wrong password, so damaged
    // data is told apart first.
    if (!isPasswordHash(hash)) return Check::StorageError;
    return verifyPassword(hash, password) ? Check::Match : Check::NoMatch;
}

std::optional<std::string> AccountStore::unfitToServe() const {
    struct stat info {};
    // stat follows a symbolic link, so the kind and mode tested below are those of the file it
    // points to.
    if (::stat(file_.c_str(), &info) != 0)
        return why("the accounts file " + file_.string() + " cannot be read") +
               " (add-account makes it with the first account)";
    if (!S_ISREG(info.st_mode)) return "the accounts file " + file_.string() + " is not a regular file";
    // Any permission bit for group or others refuses the file: 0640 leaves 040 under the mask,
    // 0600 leaves nothing.
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return "the accounts file " + file_.string() + " is open to other users (permissions " + mode +
               "); it holds the password hashes. Make it private: chmod 600 " + file_.string();
    }
    return std::nullopt;
}

}  // namespace member
