/*
 * Runs HTTP transfers as coroutines and escapes text for addresses. The four routines share one
 * course: set the limits, start a Transfer, suspend until it is done, move the result out, drop
 * the request, then judge the status and call back. They differ in which answers count as success,
 * whether a redirect is followed and what reaches the log.
 */
#include "app/account/UtilNetwork.h"

#include <span>
#include <utility>

#include "app/account/NetworkSettings.h"
#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"
#include "engine/platform/HttpClient.h"

namespace {

// Sends at once (the routine's first resumption) and waits, a flag read per frame, for the end.
struct Transfer {
    engine::HttpRequest request;
    // The lambda holds this, so the Transfer has to stay at one address until the wait ends. As a
    // local of a coroutine it lives in the coroutine frame, which keeps it in place across the
    // suspension.
    engine::WaitUntil finished() {
        return engine::WaitUntil{[this] { return request.done(); }};
    }
};

constexpr char kHex[] = "0123456789abcdef";
constexpr char kHexUpper[] = "0123456789ABCDEF";

}  // namespace

engine::Routine UtilNetwork::CheckInternetConnection(std::function<void(bool)> action) {
    Transfer transfer{engine::HttpClient::shared().get(NetworkSettings::ProbeAddress(), NetworkSettings::Limits())};
    co_await transfer.finished();
    // The result is moved out first because the next line replaces the request it came from. From
    // then on the routine works on its own local.
    const engine::HttpResult result = std::move(transfer.request.result());
    transfer.request = {};
    // A status of 204 passes, while 404 and 500 fail, as does a transfer that got no answer.
    const bool ok = result.answered && result.status < 400;
    if (ok) {
        engine::Log::info("Network Check Success");
    } else {
        engine::Log::info("Network Check Error: " + result.error);
    }
    if (action) action(ok);
}

// The parameters are taken by value because a coroutine keeps them in its frame; a reference could
// dangle once the caller's statement has ended.
engine::Routine UtilNetwork::FetchGet(std::string uri, std::function<void(std::optional<std::string>)> action) {
    // The address carries credentials: it goes nowhere in clear, and a redirect, which would send
    // it on to an address the caller never chose, is not followed.
    engine::HttpLimits limits = NetworkSettings::Limits();
    limits.encryptedUnlessLoopback = true;
    limits.followRedirects = false;
    Transfer transfer{engine::HttpClient::shared().get(std::move(uri), limits)};
    co_await transfer.finished();
    engine::HttpResult result = std::move(transfer.request.result());
    transfer.request = {};
    // Turning a 3xx into an unanswered result sends it down the failure path below, so a 302
    // yields no text. A 404 or 500 stays an answer, and its body reaches the caller.
    if (result.answered && result.status >= 300 && result.status < 400) {
        // Where it points is left out: it can repeat the address, credentials and all.
        result.answered = false;
        result.error = "the server answered HTTP " + std::to_string(result.status) +
                       ", a redirect to another address, which is not followed";
    }
    if (!result.answered) {
        engine::Log::warning("Error: " + result.error);
        if (action) action(std::nullopt);
        co_return;
    }
    // Its size and status only: servers repeat the request path in error pages and answers, and
    // the path holds the credentials.
    engine::Log::info("Received: " + std::to_string(result.body.size()) + " bytes, HTTP status " +
                      std::to_string(result.status));
    // The body is moved away here, so its size has to be logged before this line.
    if (action) action(std::move(result.body));
}

// A 401 or 500 arrives as a Reply and not as nullopt, so the caller has to look at the status
// before using the body.
engine::Routine UtilNetwork::PostJson(std::string uri, std::string body, std::string bearer,
                                      std::function<void(std::optional<Reply>)> action) {
    engine::HttpLimits limits = NetworkSettings::Limits();
    limits.encryptedUnlessLoopback = true;
    limits.followRedirects = false;
    Transfer transfer{engine::HttpClient::shared().post(std::move(uri), std::move(body), "application/json",
                                                        {"Authorization: Bearer " + bearer}, limits)};
    co_await transfer.finished();
    engine::HttpResult result = std::move(transfer.request.result());
    transfer.request = {};
    if (!result.answered || (result.status >= 300 && result.status < 400)) {
        engine::Log::warning("Error: " + (result.answered ? "a redirect, which is not followed" : result.error));
        if (action) action(std::nullopt);
        co_return;
    }
    engine::Log::info("Received: " + std::to_string(result.body.size()) + " bytes, HTTP status " +
                      std::to_string(result.status));
    if (action) action(Reply{result.status, std::move(result.body)});
}

engine::Routine UtilNetwork::GetImageFromUri(std::string sourceUri,
                                             std::function<void(std::shared_ptr<const engine::Picture>)> action) {
    engine::HttpLimits limits = NetworkSettings::Limits();
    limits.allowFile = true;
    // A picture is no secret, and picture hosts move their files.
    limits.followRedirects = true;
    // Made before the transfer starts, since sourceUri is moved into the request and cannot serve
    // the log lines afterwards.
    const std::string shown = engine::addressForLog(sourceUri);
    Transfer transfer{engine::HttpClient::shared().get(std::move(sourceUri), limits)};
    co_await transfer.finished();
    engine::HttpResult result = std::move(transfer.request.result());
    transfer.request = {};
    if (!result.answered || result.status >= 400) {
        engine::Log::warning("[GetImageFromUrl] error: " + result.error);
        co_return;
    }
    // The span borrows the bytes of result.body without copying them, so result has to outlive the
    // decoding.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(result.body.data());
    auto picture = std::make_shared<engine::Picture>(
        engine::decodePicture(std::span<const std::uint8_t>(bytes, result.body.size()), shown));
    // Bytes that do not decode show up as an empty picture, so a web page sent with status 200
    // ends here without a callback.
    if (picture->empty()) {
        engine::Log::warning("[GetImageFromUrl] error: the answer from " + shown + " is not a PNG or JPEG picture");
        co_return;
    }
    engine::Log::info("[GetImageFromUrl] texture downloaded: " + shown + " (" + std::to_string(picture->width()) +
                      " x " + std::to_string(picture->height()) + ")");
    if (action) action(std::move(picture));
}

std::string UtilNetwork::EscapeURL(std::string_view str) {
    static constexpr std::string_view kEscaped = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    std::string out;
    out.reserve(str.size() * 3);
    for (const char c : str) {
        // A plain char may be signed, and a negative value would index kHex out of range. As
        // unsigned, 0xEA gives 14 ('e') for the high half and 10 ('a') for the low half, hence
        // "%ea".
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x20) {
            out += '+';
        } else if (byte < 0x20 || byte > 0x7E || kEscaped.find(c) != std::string_view::npos) {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::string UtilNetwork::EscapePathSegment(std::string_view str) {
    // A segment of only dots is a step of the path to every address reader (libcurl walks it
    // before sending); escaped, it is the value itself.
    if (str == ".") return "%2E";
    if (str == "..") return "%2E%2E";
    std::string out;
    out.reserve(str.size() * 3);
    for (const char c : str) {
        const auto byte = static_cast<unsigned char>(c);
        // Plain ASCII ranges keep the test independent of the locale, so the bytes of a non-ASCII
        // letter are escaped.
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            out += kHexUpper[byte >> 4];
            out += kHexUpper[byte & 0x0F];
        }
    }
    return out;
}
