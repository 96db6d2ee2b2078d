// The app's only way onto the network: a connectivity probe, a GET of text, a POST of JSON (the
// progress sync) and a GET of a picture,
// each a step-wise routine that a screen starts on itself (startRoutine), plus the escaping of a
// query value. The transfer runs in the background (engine::HttpClient); the routine notices its
// end at the next frame and calls the callback on the main thread. A screen that goes away stops
// its routines, which cancels the transfer: the callback is then never called.
//
// Every transfer is bounded (connect and total time-outs, a body-size cap; see NetworkSettings):
// a time-out or an over-large answer counts as "the server was unreachable" for FetchGet and
// CheckInternetConnection, and as a failure for GetImageFromUri, so each callback still runs
// exactly as described below.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/media/Picture.h"

class UtilNetwork {
public:
    // `action(true)` when the probe address (NetworkSettings::ProbeAddress) answered without an
    // error status, else `action(false)`. Called exactly once.
    static engine::Routine CheckInternetConnection(std::function<void(bool)> action);

    // `uri` is the whole address, assembled and escaped by the caller; it is never logged (it can
    // hold credentials), it must be https unless it is on this machine, and a redirect is not
    // followed. `action` gets the body whatever the HTTP status, or no text (not an empty one)
    // when the server was unreachable, the address was refused or the answer was a redirect
    // (3xx). Called exactly once. The body is never logged (an answer can repeat the address).
    static engine::Routine FetchGet(std::string uri, std::function<void(std::optional<std::string>)> action);

    struct Reply {
        long status = 0;
        std::string body;
    };
    // A POST of a JSON `body` to `uri` with "Authorization: Bearer {bearer}": the same rules as
    // FetchGet (https unless on this machine, no redirect followed, nothing of the address, the
    // key or the body logged). `action` gets the status and body, or none when the server was
    // unreachable. Called exactly once.
    static engine::Routine PostJson(std::string uri, std::string body, std::string bearer,
                                    std::function<void(std::optional<Reply>)> action);

    // `sourceUri` is an http(s) address or a local file address (file://...). `action` gets the
    // decoded PNG or JPEG picture, and is called only when the transfer completed without an error
    // status and the bytes decoded.
    static engine::Routine GetImageFromUri(std::string sourceUri,
                                           std::function<void(std::shared_ptr<const engine::Picture>)> action);

    // UTF-8 bytes for a query value: a space becomes "+", control bytes, bytes above 0x7E and
    // @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] ` become "%" and two lower-case hex digits;
    // everything else is kept ("a b/c" -> "a+b%2fc", "가" -> "%ea%b0%80").
    static std::string EscapeURL(std::string_view str);

    // One path segment: every byte but ASCII letters, digits, "-", ".", "_" and "~" becomes "%" and
    // two upper-case hex digits (a space is "%20"), so "/", "?", "#" and "%" stay inside the segment;
    // a segment of exactly "." or ".." is escaped whole ("%2E", "%2E%2E"), lest it be read as a step
    // of the path.
    static std::string EscapePathSegment(std::string_view str);
};
