#include "tools/member_service/MemberService.h"

#include <nlohmann/json.hpp>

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

std::optional<std::string> percentDecode(std::string_view segment) {
    std::string out;
    out.reserve(segment.size());
    for (std::size_t i = 0; i < segment.size(); ++i) {
        if (segment[i] != '%') {
            out += segment[i];
            continue;
        }
        if (i + 2 >= segment.size()) return std::nullopt;
        const int high = hexValue(segment[i + 1]);
        const int low = hexValue(segment[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::optional<SignInPath> parseSignInTarget(std::string_view target) {
    const std::size_t query = target.find_first_of("?#");
    if (query != std::string_view::npos) target = target.substr(0, query);
    if (target.size() < kPrefix.size() + kSuffix.size() || target.substr(0, kPrefix.size()) != kPrefix ||
        target.substr(target.size() - kSuffix.size()) != kSuffix)
        return std::nullopt;
    const std::string_view middle = target.substr(kPrefix.size(), target.size() - kPrefix.size() - kSuffix.size());
    const std::size_t slash = middle.find('/');
    if (slash == std::string_view::npos || middle.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
    auto id = percentDecode(middle.substr(0, slash));
    auto password = percentDecode(middle.substr(slash + 1));
    if (!id || !password || id->empty() || password->empty()) return std::nullopt;
    return SignInPath{std::move(*id), std::move(*password)};
}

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

Answer busyAnswer() { return Answer{503, "application/json", nlohmann::json{{"resultCode", kServiceError}}.dump()}; }

}  // namespace member
