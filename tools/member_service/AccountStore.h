// The member service's accounts: a JSON file mapping each account id to a salted password hash
// (libsodium's crypto_pwhash_str, Argon2id at the interactive limits; the salt and the limits are
// inside the hash text). Passwords themselves are never stored. The file is rewritten whole
// through a temporary file and a rename, readable by its owner only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace member {

enum class Check { Match, NoMatch, StorageError };

class AccountStore {
public:
    explicit AccountStore(std::filesystem::path file) : file_(std::move(file)) {}

    // Adds the account or replaces its password; false (with `error`) when the file cannot be
    // read or written or the hashing fails.
    bool add(std::string_view id, std::string_view password, std::string& error) const;
    // Reads the file at each call, so accounts added while the service runs count at once. An
    // unknown id costs a hash like a known one, so timing does not tell which ids exist.
    Check check(std::string_view id, std::string_view password) const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// crypto_pwhash_str at the interactive limits; none if libsodium fails (out of memory).
std::optional<std::string> hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);

} // namespace member
