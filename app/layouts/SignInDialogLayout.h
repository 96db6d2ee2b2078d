// The sign-in dialog's content (a template): the id and password fields (the password masked),
// the sign-in button, the button that goes on without an account and a link to make an account,
// driven by SignInController. The start screen and the settings screen copy it into their dialogs.
#pragma once

#include <string_view>

namespace engine {
class Node;
}

inline constexpr std::string_view kSignInContentPath = "Prefabs/Contents/SignIn";
// Below the member service's base address: where an account is made.
inline constexpr std::string_view kSignUpPath = "/member/join";

// `messageContent` is the one-message dialog's content the messages go into (may be null).
void buildSignInDialogContent(engine::Node& root, const engine::Node* messageContent);
