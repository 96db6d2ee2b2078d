// The member service's session of a signed-in learner, kept beside the learner's records in the
// file "Session." + user id: the token the service handed out at sign-in (the key of every sync;
// the password is never kept), when it expires, and whether the learner has been asked about
// this device's guest progress. The file is the owner's only and written whole (a temporary file
// renamed over it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct SyncSession {
    std::string token;
    std::int64_t expires = 0;  // Unix seconds
    bool guestAsked = false;

    bool operator==(const SyncSession&) const = default;
};

// The stored session of `userId`, or none when there is none or the file does not read.
std::optional<SyncSession> LoadSyncSession(const std::string& userId);
// False (logged) when it cannot be written.
bool SaveSyncSession(const std::string& userId, const SyncSession& session);
// The service refused the token: the learner syncs again after the next sign-in.
void ForgetSyncSession(const std::string& userId);
