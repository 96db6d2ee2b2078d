// The question a sign-in asks once per account on a device where the offline learner has studied:
// add this device's progress to the account, or keep it apart. Either way the offline learner's
// records stay as they are; "add" merges a copy of them into the account's progress. The
// controller sits on the question's content; the sign-in sets `onAnswer` when it shows it.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class GuestProgressController : public engine::ComponentOf<GuestProgressController> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Modal/GuestProgress";

    // true: add this device's progress to the account.
    std::function<void(bool)> onAnswer;

    // Closes the dialog and passes the answer on, once.
    void Answer(bool add);
};
