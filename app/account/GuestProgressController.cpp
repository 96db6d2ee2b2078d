/*
 * Moves the callback out and clears it before hiding the dialog, so a repeated or nested answer
 * finds nothing to call.
 */
#include "app/account/GuestProgressController.h"

#include <utility>

#include "app/navigation/ModalController.h"
#include "engine/core/Node.h"

void GuestProgressController::Answer(bool add) {
    std::function<void(bool)> answer = std::move(onAnswer);
    onAnswer = nullptr;
    if (ModalController* dialog = ModalController::Of(node()); dialog && dialog->modal) dialog->OnHide(*dialog->modal);
    if (answer) answer(add);
}
