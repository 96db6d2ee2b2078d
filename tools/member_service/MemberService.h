// The member service's one call: GET /api/member/security/{id}/{password}/json answers a JSON
// object {"resultCode": N}: 0 signed in, 5000 id or password wrong, 1102 the service's own
// storage failed (or it is too busy: then with status 503). Both values are one percent-encoded
// path segment each. Other paths get 404.
// Nothing of the password is logged; log lines name the id and the result only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/member_service/AccountStore.h"
#include "tools/member_service/BoundedServer.h"

namespace member {

inline constexpr int kSignedIn = 0;
inline constexpr int kServiceError = 1102;
inline constexpr int kWrongCredentials = 5000;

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
// For a sign-in the server has no room for: 503 with the service's own error, which the app
// shows as "try again".
Answer busyAnswer();

}  // namespace member
