#include "app/settings/UtilBGSound.h"

#include <memory>
#include <string>

#include "app/state/AppMeta.h"
#include "app/state/GlobalState.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/media/AudioPlayer.h"

namespace {

std::string_view settingsName() { return memberName(UtilLocalStorage::Type::AppMeta); }

// A settings file that cannot be read counts as none: the learner keeps the defaults for this run
// rather than losing the music and the tutorial to a damaged file.
std::unique_ptr<AppMeta> loadSettings() {
    try {
        return UtilLocalStorage::LoadStorage<AppMeta>(settingsName());
    } catch (const StorageError& e) {
        engine::Log::error(std::string("UtilBGSound: the settings record could not be read: ") + e.what());
        return nullptr;
    }
}

}  // namespace

UtilBGSound* UtilBGSound::Instance() { return _instance.get(); }

void UtilBGSound::awake() {
    UtilBGSound* current = Instance();
    if (current && current != this) {
        // Switched off first, so the copy's own player never wakes and never sounds.
        node().setActive(false);
        node().destroy();
        return;
    }
    _instance = handle<UtilBGSound>();
    engine().scenes().keepAcrossLoads(node());
    InitAudio();
}

void UtilBGSound::InitAudio() {
    std::unique_ptr<AppMeta> stored = loadSettings();
    if (!stored) {
        GlobalState::gAppMeta = std::make_shared<AppMeta>();
        return;
    }
    GlobalState::gAppMeta = std::shared_ptr<AppMeta>(std::move(stored));
    if (GlobalState::gAppMeta->isBgmPlay) {
        PlayBgm();
    } else {
        StopBgm();
        // Music off also holds against the player's own start when its node wakes.
        if (engine::AudioPlayer* p = player()) p->setPlayOnAwake(false);
    }
}

void UtilBGSound::BGMToggle(bool isOn) {
    UtilBGSound* service = Instance();
    if (!service) return;
    if (!GlobalState::gAppMeta) GlobalState::gAppMeta = std::make_shared<AppMeta>();
    GlobalState::gAppMeta->isBgmPlay = isOn;
    if (isOn) {
        service->PlayBgm();
    } else {
        service->StopBgm();
    }
    UtilLocalStorage::TrySaveStorage(*GlobalState::gAppMeta, settingsName());
}

engine::AudioPlayer* UtilBGSound::player() const { return node().getComponent<engine::AudioPlayer>(); }

bool UtilBGSound::IsBgmPlaying() const {
    const engine::AudioPlayer* p = player();
    return p && p->isPlaying();
}

// Playing music is left alone: starting it again would jump back to the top of the tune.
void UtilBGSound::PlayBgm() {
    engine::AudioPlayer* p = player();
    if (p && !p->isPlaying()) p->play();
}

void UtilBGSound::StopBgm() {
    if (engine::AudioPlayer* p = player()) p->stop();
}
