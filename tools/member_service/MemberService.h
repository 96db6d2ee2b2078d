// The member service's calls.
//
// Sign-in: GET /api/member/security/{id}/{password}/json answers a JSON object {"resultCode": N}:
// 0 signed in, 5000 id or password wrong, 1102 the service's own storage failed (or it is too
// busy: then with status 503). Both values are one percent-encoded path segment each. Served from
// the database, a sign-in with 0 also carries "sessionToken" (64 hex digits) and "sessionExpires"
// (Unix seconds): the app's key for the calls below, so that it never sends the password again.
//
// Sync: POST /api/member/progress with "Authorization: Bearer {token}" and the body
// {"learner": id, "progress": state} (SyncStateJson.h) merges the state into the learner's stored
// progress and answers {"resultCode": 0, "progress": merged}. Refusals store nothing and say why
// in "error": 400 a body that is not such an object (resultCode 4000), 401 no token, one the
// service never gave (4010) or one that has expired (4011), 403 the token of another learner
// (4030), 413 a body over the limit (the server's), 503 the storage failed (1102).
//
// Other paths get 404. Nothing of the password or the token is logged; log lines name the id and
// the result only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/member_service/AccountStore.h"
#include "tools/member_service/BoundedServer.h"
#include "tools/member_service/MemberStore.h"

namespace member {

inline constexpr int kSignedIn = 0;
inline constexpr int kServiceError = 1102;
inline constexpr int kWrongCredentials = 5000;
inline constexpr int kBadBody = 4000;
inline constexpr int kNoSession = 4010;
inline constexpr int kExpiredSession = 4011;
inline constexpr int kOtherLearner = 4030;

inline constexpr std::string_view kProgressPath = "/api/member/progress";

struct SignInPath {
    std::string id;
    std::string password;
};

// The id and password of a raw (still percent-encoded) request target; none for any other path
// or a malformed escape.
std::optional<SignInPath> parseSignInTarget(std::string_view target);
// "%XX" escapes decoded; "+" stays "+". None for a malformed escape.
std::optional<std::string> percentDecode(std::string_view segment);

int resultCodeFor(const AccountStore& store, const SignInPath& path);

// `text` in double quotes for a log line, with control characters, quotes and backslashes escaped
// and bytes that are not UTF-8 shown as U+FFFD: an id holding a line break cannot start a line
// of its own.
std::string quotedForLog(std::string_view text);

// The answer to one request: the sign-in call's JSON for a GET of its path, 404 for anything
// else. `log` (may be empty) gets one line per sign-in, naming the id and the result only.
Answer answer(const AccountStore& store, const RequestHead& request,
              const std::function<void(const std::string&)>& log);
// The same calls served from the database, with sessions and the sync call.
Answer answer(MemberStore& store, const RequestHead& request, const std::function<void(const std::string&)>& log);

// For a sign-in the server has no room for: 503 with the service's own error, which the app
// shows as "try again".
Answer busyAnswer();

}  // namespace member
