/*
 * Reads addresses and transfer limits from environment variables, with a default for each. Nothing
 * is cached, so a changed variable takes effect at the next call. Addresses are passed on
 * unchecked, while numbers are parsed and replaced by their default when unusable.
 */
#include "app/account/NetworkSettings.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace NetworkSettings {

namespace {

std::string address(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // A variable that is set but empty counts as unset.
    return value && *value ? std::string(value) : std::string(fallback);
}

// A positive number from the environment, else the default (a bad value is logged once per use).
double number(const char* variable, double fallback) {
    const char* value = std::getenv(variable);
    if (!value || !*value) return fallback;
    char* end = nullptr;
    const double parsed = std::strtod(value, &end);
    // The whole text must be a number, so "30s" is refused as well as "abc". Writing the test as
    // !(parsed > 0) also refuses NaN, along with zero and negatives.
    if (end == value || *end != '\0' || !(parsed > 0)) {
        engine::Log::warning(std::string(variable) + " is not a positive number; the default applies");
        return fallback;
    }
    return parsed;
}

}  // namespace

std::string ProbeAddress() { return address("VK_PROBE_URL", kDefaultProbeAddress); }
std::string DictionaryAddress() { return address("VK_DICTIONARY_URL", kDefaultDictionaryAddress); }
std::string MemberServiceAddress() { return address("VK_MEMBER_URL", kDefaultMemberServiceAddress); }
std::string PictureAddress() { return address("VK_PICTURE_URL", kDefaultPictureAddress); }

engine::HttpLimits Limits() {
    engine::HttpLimits limits;
    // The fallbacks are the values HttpLimits starts with, so an unset variable leaves its limit
    // unchanged.
    limits.connectSeconds = number("VK_HTTP_CONNECT_TIMEOUT", limits.connectSeconds);
    limits.totalSeconds = number("VK_HTTP_TIMEOUT", limits.totalSeconds);
    limits.maxBodyBytes =
        static_cast<std::size_t>(number("VK_HTTP_MAX_BODY", static_cast<double>(limits.maxBodyBytes)));
    limits.caFile = address("VK_HTTP_CA_FILE", "");
    return limits;
}

}  // namespace NetworkSettings
