#include "app/layouts/SaveFailureNotice.h"

#include "app/layouts/PlainModalLayout.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/PlainModalController.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Text.h"

namespace {

// Until the interface texts have the key (or when the table itself is what failed).
constexpr const char* kFallback =
    "Your progress could not be saved. It stays until you close the app; please check the storage space on your device.";

} // namespace

void SaveFailureNotice::install(engine::Engine& engine) {
    auto& notice = engine.addService<SaveFailureNotice>(engine);
    engine.addSystem(engine::FrameStage::Update, notice);
    RecordStore::bound().setRepeatedFailureNotice([&notice] { notice.request(); });
}

void SaveFailureNotice::runStage(engine::FrameStage stage, engine::Engine& engine) {
    if (stage != engine::FrameStage::Update || !pending_) return;
    engine::Node* canvas = engine.scenes().findByName(nodes::Canvas);
    const engine::Node* content = engine.resources().findTemplate(kPlainModalTemplate);
    if (canvas == nullptr || content == nullptr) return;  // the next screen shows it
    pending_ = false;
    const engine::Handle<ModalController> dialog = ModalController::CreateModal(*canvas, *content, "", false, true);
    if (!dialog) {
        engine::Log::error("SaveFailureNotice: the dialog could not be made");
        return;
    }
    const LANGCODE lang = GlobalState::LearnerLanguage();
    std::string text = FindGUIText(GlobalState::gGUITextData, "n_save_failed", lang);
    if (text.empty()) text = kFallback;
    if (engine::Node* copy = dialog->contentInstance().get()) {
        if (auto* plain = copy->getComponent<PlainModalController>(); plain && plain->Message) plain->Message->setText(text);
    }
    dialog->OnShow();
}
