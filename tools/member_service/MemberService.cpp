/*
 * Turns a parsed request into an Answer: sign-in by GET with the id and password in the path, and
 * progress sync by POST with a bearer token. The AccountStore overload only signs in; the
 * MemberStore one does both, and its sign-in can return the session token that sync asks for.
 * Sign-in results travel as a resultCode under status 200, while a refused sync sets the HTTP
 * status as well.
 */
#include "tools/member_service/MemberService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/sync/SyncStateJson.h"

namespace member {

namespace {

constexpr std::string_view kPrefix = "/api/member/security/";
constexpr std::string_view kSuffix = "/json";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// None when a "%" is not followed by two hex digits. "%41" gives 4 * 16 + 1 = 65, "A"; a "+" stays
// a "+". The result can hold any byte, including zero and invalid UTF-8.
std::optional<std::string> percentDecode(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] != '%') {
            out += segment[i];
            continue;
        }
        // Both digits must lie inside the segment: for "%4", 0 + 2 reaches the size 2 and is
        // refused.
        if (i + 2 >= segment.size()) return std::nullopt;
        const int high = hexValue(segment[i + 1]);
        const int low = hexValue(segment[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Splits first and decodes after: "/api/member/security/ann/p%2Fw/json" has the middle
// "ann/p%2Fw", so the id is "ann" and the password "p/w".
std::optional<SignInPath> parseSignInTarget(std::string_view target) {
    const std::size_t query = target.find_first_of("?#");
    if (query != std::string_view::npos) target = target.substr(0, query);
    // The size is tested first because prefix and suffix could share a slash:
    // "/api/member/security/json" has 25 characters, starts and ends correctly, but is shorter
    // than 21 + 5, and the length of the middle would wrap below zero.
    if (target.size() < kPrefix.size() + kSuffix.size() || target.substr(0, kPrefix.size()) != kPrefix ||
        target.substr(target.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    const std::string_view middle = target.substr(kPrefix.size(), target.size() - kPrefix.size() - kSuffix.size());
    const std::size_t slash = middle.find('/');
    // Exactly one separator: a further raw slash is refused, not taken as part of the password.
    if (slash == std::string_view::npos || middle.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
    auto id = percentDecode(middle.substr(0, slash));
    auto password = percentDecode(middle.substr(slash + 1));
    if (!id || !password || id->empty() || password->empty()) return std::nullopt;
    return SignInPath{std::move(*id), std::move(*password)};
}

// JSON quoting escapes line breaks and control characters, so an id cannot start a log line of its
// own. Invalid UTF-8, which percentDecode lets through, is replaced; dump would throw on it by
// default.
std::string quotedForLog(std::string_view text) {
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int resultCodeFor(const AccountStore& store, const SignInPath& path) {
    switch (store.check(path.id, path.password)) {
        case Check::Match: return kSignedIn;
        case Check::NoMatch: return kWrongCredentials;
        case Check::StorageError: return kServiceError;
    }
    return kServiceError;
}

Answer answer(const AccountStore& store, const RequestHead& request,
              const std::function<void(const std::string&)>& log) {
    // The raw target: a decoded path would turn an escaped "/" inside a value into a separator.
    const std::optional<SignInPath> path = request.method == "GET" ? parseSignInTarget(request.target) : std::nullopt;
    if (!path) return Answer{404, "text/plain", "Not Found\n"};
    const int code = resultCodeFor(store, *path);
    if (log) log("sign-in for id " + quotedForLog(path->id) + ": resultCode " + std::to_string(code));
    return Answer{200, "application/json", nlohmann::json{{"resultCode", code}}.dump()};
}

namespace {

Answer refusal(int status, int code, const std::string& why) {
    return Answer{status, "application/json", nlohmann::json{{"resultCode", code}, {"error", why}}.dump()};
}

// Tests the form only: 64 lowercase hex digits. Whether such a session exists is for the store to
// say.
bool isToken(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Checks from cheap to costly: the token's form, then the JSON, then the progress, and the store
// last. A request without a well-formed token is refused before its body is parsed.
Answer syncAnswer(MemberStore& store, const RequestHead& request, const std::function<void(const std::string&)>& log) {
    const auto say = [&](const std::string& line) {
        if (log) log(line);
    };
    constexpr std::string_view kBearer = "Bearer ";
    // The scheme is matched with its exact case and one space. Anything else gives an empty view,
    // which isToken refuses. The view points into request.authorization and copies nothing.
    const std::string_view token = request.authorization.rfind(kBearer, 0) == 0
                                       ? std::string_view(request.authorization).substr(kBearer.size())
                                       : std::string_view();
    if (!isToken(token)) {
        say("sync refused: no session token");
        return refusal(401, kNoSession, "no session token: sign in first");
    }
    // The false makes a parse error a discarded value instead of an exception. The tests below
    // must keep their order, since looking up a missing key in a const object is undefined.
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("learner") || !body["learner"].is_string() ||
        !body.contains("progress")) {
        say("sync refused: the body is not a sync request");
        return refusal(400, kBadBody, "the body is not a JSON object with \"learner\" and \"progress\"");
    }
    std::string why;
    const std::optional<progress_sync::SyncState> incoming = progress_sync::FromJson(body["progress"], why);
    if (!incoming) {
        say("sync refused: " + why);
        return refusal(400, kBadBody, why);
    }
    const std::string learner = body["learner"].get<std::string>();
    const SyncResult result = store.sync(token, learner, *incoming);
    using Outcome = SyncResult::Outcome;
    switch (result.outcome) {
        case Outcome::Merged:
            say("sync for id " + quotedForLog(learner) + ": merged");
            // A merge is answered with the merged state, not with what the client sent.
            return Answer{
                200, "application/json",
                nlohmann::json{{"resultCode", kSignedIn}, {"progress", progress_sync::ToJson(result.merged)}}.dump(
                    -1, ' ', false, nlohmann::json::error_handler_t::replace)};
        case Outcome::NoSession:
            say("sync refused: a token this service never gave");
            return refusal(401, kNoSession, "the session is not known: sign in again");
        case Outcome::ExpiredSession:
            say("sync refused: an expired session");
            return refusal(401, kExpiredSession, "the session has expired: sign in again");
        case Outcome::OtherLearner:
            say("sync refused for id " + quotedForLog(learner) + ": the session is another learner's");
            return refusal(403, kOtherLearner, "the session belongs to another learner");
        // Leaves the switch for the 503 below, which tells the client to try again.
        case Outcome::StorageError: break;
    }
    say("sync for id " + quotedForLog(learner) + ": the storage failed");
    return refusal(503, kServiceError, "the service's storage failed: try again later");
}

}  // namespace

Answer answer(MemberStore& store, const RequestHead& request, const std::function<void(const std::string&)>& log) {
    // Without a query, find_first_of gives npos and substr keeps the whole target.
    const std::string_view path = std::string_view(request.target).substr(0, request.target.find_first_of("?#"));
    if (path == kProgressPath) {
        if (request.method != "POST") return Answer{405, "text/plain", "Method Not Allowed\n"};
        return syncAnswer(store, request, log);
    }
    const std::optional<SignInPath> signIn = request.method == "GET" ? parseSignInTarget(request.target) : std::nullopt;
    if (!signIn) return Answer{404, "text/plain", "Not Found\n"};
    // Filled by signIn; while it stays empty the answer carries the resultCode alone.
    std::optional<Session> session;
    const Check check = store.signIn(signIn->id, signIn->password, session);
    const int code = check == Check::Match ? kSignedIn : check == Check::NoMatch ? kWrongCredentials : kServiceError;
    if (log) log("sign-in for id " + quotedForLog(signIn->id) + ": resultCode " + std::to_string(code));
    nlohmann::json out{{"resultCode", code}};
    if (session) {
        out["sessionToken"] = session->token;
        out["sessionExpires"] = session->expiresAt;
    }
    return Answer{200, "application/json", out.dump()};
}

// Carries the same code as a storage failure, so a client that reads resultCode needs no case of
// its own for a busy server.
Answer busyAnswer() { return Answer{503, "application/json", nlohmann::json{{"resultCode", kServiceError}}.dump()}; }

}  // namespace member
