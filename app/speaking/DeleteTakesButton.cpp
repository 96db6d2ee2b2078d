/*
 * Deletes the stored recordings on the second of two taps. The first tap arms the button and
 * schedules a named call that disarms it and restores the caption, so a late second tap only asks
 * again.
 */
#include "app/speaking/DeleteTakesButton.h"

#include <string>

#include "app/speaking/TakeStore.h"
#include "app/state/StorageError.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Log.h"

void DeleteTakesButton::OnTap() {
    if (!armed_) {
        armed_ = true;
        say("n_speak_delete_confirm", "한 번 더 누르면 모두 지워요");
        invoke("Disarm", kConfirmSeconds, [this] {
            armed_ = false;
            say("n_speak_delete_takes", "내 녹음 모두 지우기");
        });
        return;
    }
    armed_ = false;
    // Without this the pending call would soon replace the caption that tells the result.
    cancelInvoke("Disarm");
    try {
        const int removed = TakeStore::forBoundStorage().deleteAll();
        engine::Log::info("녹음을 모두 지웠어요: " + std::to_string(removed));
        say("n_speak_takes_deleted", "녹음을 모두 지웠어요.");
    } catch (const StorageError& e) {
        engine::Log::error(std::string("녹음을 지울 수 없어요: ") + e.what());
        say("n_speak_delete_failed", "녹음을 지우지 못했어요.");
    }
}

void DeleteTakesButton::say(const char* key, const char* korean) {
    if (caption) caption->setText(GUITextOr(key, korean));
}
