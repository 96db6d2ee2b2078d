// The accounts file of earlier versions of the member service, which "serve" now copies into its
// database once (MemberStore::importAccountsFile), and the password hashing both use. The file is
// JSON mapping each account id to a salted password hash
// (libsodium's crypto_pwhash_str, Argon2id at the interactive limits; the salt and the limits are
// inside the hash text). Passwords themselves are never stored. The file is readable by its owner
// only and rewritten whole: under a lock ("<file>.lock", held for the whole read and write, so
// that adds from several programs at once each keep theirs) through a temporary file
// ("<file>.tmp", made new, never through a link planted there) and a rename.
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

    // Adds the account or replaces its password; false (with `error`) when the id is empty or not
    // UTF-8, the file cannot be read or written, or the hashing fails. A first add makes the file.
    bool add(std::string_view id, std::string_view password, std::string& error) const;
    // Reads the file at each call, so accounts added while the service runs count at once. An
    // unknown id costs a hash like a known one, so timing does not tell which ids exist. A missing
    // or damaged file, or a stored hash that is not one, is a StorageError: the service cannot
    // tell whether the password is right.
    Check check(std::string_view id, std::string_view password) const;

    // Why the file must not be served, or none: it is missing, not a regular file, or open to
    // other users (it holds the hashes, which can be attacked offline).
    std::optional<std::string> unfitToServe() const;

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
};

// crypto_pwhash_str at the interactive limits; none if libsodium fails (out of memory).
std::optional<std::string> hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);
// The text is a password hash libsodium can verify against.
bool isPasswordHash(const std::string& hash);

}  // namespace member
