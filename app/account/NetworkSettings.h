// The outside addresses and the transfer bounds, read from the environment at each use so that a
// deployment (and a test) can point the app elsewhere. The defaults are placeholders: the real
// services' addresses are configured where the app is deployed (README, "Settings").
#pragma once

#include <string>

#include "engine/platform/HttpClient.h"

namespace NetworkSettings {

// VK_PROBE_URL: an address that answers a plain GET, used to tell whether the network is there.
std::string ProbeAddress();
// VK_DICTIONARY_URL: the learners' dictionary's base address (scheme and host, maybe a path).
std::string DictionaryAddress();
// VK_MEMBER_URL: the member web service's base address (scheme and host).
std::string MemberServiceAddress();
// VK_PICTURE_URL: the picture the my page screen's web button fetches (http(s) or file://).
std::string PictureAddress();

// VK_HTTP_CONNECT_TIMEOUT and VK_HTTP_TIMEOUT (seconds), VK_HTTP_MAX_BODY (bytes), and
// VK_HTTP_CA_FILE: the authorities trusted for https instead of the system's (a PEM file).
engine::HttpLimits Limits();

inline constexpr const char* kDefaultProbeAddress = "https://www.example.com/";
inline constexpr const char* kDefaultDictionaryAddress = "https://dictionary.example.org";
inline constexpr const char* kDefaultMemberServiceAddress = "https://member.example.org";
inline constexpr const char* kDefaultPictureAddress = "https://picture.example.org/profile.png";

}  // namespace NetworkSettings
