// The language dialog's content (a template): a short prompt, the dropdown of the six interface
// languages and a confirm button, driven by DropdownController. The start screen shows it on
// first use; the settings screen copies the same content into its own dialog.
#pragma once

#include <array>
#include <string_view>

namespace engine {
class Node;
}

inline constexpr std::string_view kLanguageContentPath = "Prefabs/Contents/Language";

// The language names as each language writes its own, in LANGCODE order.
inline constexpr std::array<std::string_view, 6> kLanguageNames = {"한국어", "English",          "Русский",
                                                                   "中文",   "Bahasa Indonesia", "Tiếng Việt"};

// Fills the template root; `profileContent` is the profile dialog's content that confirming on
// first use opens (may be null).
void buildLanguageDialogContent(engine::Node& root, const engine::Node* profileContent);
