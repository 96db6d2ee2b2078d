/*
 * Builds a screen's header row and runs its buttons. awake() claims the shared instance slot if it
 * is free and takes the last place from GlobalState::gProgress; SetHeaderContent() turns that
 * place into a list of crumbs, and Render() copies their templates into Center. start() comes
 * later: it finds the canvas, makes the settings dialog and shows the buttons that suit the
 * current location. Scene changes go through a SceneController on the same node. The dialog
 * buttons raise isModalRayCasting, which update() answers with a short routine that switches the
 * header's touch on or off.
 */
#include "app/navigation/UtilHeaderController.h"

#include <cstdlib>

#include "app/navigation/MenuController.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/UtilTutorialHost.h"
#include "app/state/GlobalState.h"
#include "app/state/ProfilePicture.h"
#include "app/state/UtilGUILang.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/Picture.h"
#include "engine/platform/Browser.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

// How long the header waits after a dialog opened before it looks at the windows again.
constexpr double kModalCheckSeconds = 0.05;
// The right edge's margin and the gap between header buttons, as the header layout spaces them.
constexpr float kProfileEdge = 24;
constexpr float kProfileGap = 12;

// An unlisted location and a listed one with a null entry both give nullopt, so the caller picks
// the fallback: the breadcrumbs use scene 0, while the logo refuses to change scene.
std::optional<int> sceneOf(LOCATION location) {
    const auto it = GlobalState::gLocationDictionary.find(location);
    if (it == GlobalState::gLocationDictionary.end() || !it->second) return std::nullopt;
    return it->second->sceneid;
}

// Reads the live progress record, not _location, which is a copy taken in awake(). A record whose
// Location is empty counts as location 0.
LOCATION currentLocation() {
    // Without a progress record the header behaves as on the category screen.
    if (!GlobalState::gProgress) return LOCATION::Category;
    return static_cast<LOCATION>(GlobalState::gProgress->Location.value_or(0));
}

// An empty handle is passed over, so a layout that leaves out one of the buttons still works.
void show(const engine::Handle<engine::Node>& node, bool visible) {
    if (node) node->setActive(visible);
}

}  // namespace

// ---- Placing -----------------------------------------------------------------------------------

void UtilHeaderController::Show(engine::Node& parent) {
    engine::Node* copy = parent.engine().instantiate(kTemplatePath, &parent);
    if (!copy) {
        engine::Log::error("UtilHeaderController: the template \"" + std::string(kTemplatePath) + "\" is missing");
        return;
    }
    // The copy's own offset and scale are cleared, so that the header fills the parent whatever
    // values the template was saved with.
    if (auto* rect = engine::ui::RectTransform::of(*copy)) {
        rect->setAnchoredPosition({0, 0});
        rect->setLocalScale({1, 1});
        rect->stretchToParent();
    }
}

UtilHeaderController* UtilHeaderController::Instance() { return _instance.get(); }

// Clears the static copies and the shared record together. If the record kept its old values, the
// next header's awake() would read them back into the statics. A missing record is created, so
// gProgress is non-null afterwards.
void UtilHeaderController::ResetProgress() {
    _category = 0;
    _chapter = 0;
    _location = LOCATION::Category;
    if (!GlobalState::gProgress) GlobalState::gProgress = std::make_shared<Progress>();
    GlobalState::gProgress->Category = 0;
    GlobalState::gProgress->Chapter = 0;
    GlobalState::gProgress->Location = static_cast<int>(LOCATION::Category);
}

namespace {
// The learning platform's secure address without a path; its host is a setting.
std::string platformOrigin(const char* defaultHost) {
    // A variable that is set but empty counts as unset: VK_FAQ_HOST="" gives the default host, not
    // an address without one. The value is used as a bare host name, since the scheme is put in
    // front here and the path is added by the callers.
    const char* host = std::getenv("VK_FAQ_HOST");
    return "https://" + std::string(host && *host ? host : defaultHost);
}
}  // namespace

std::string UtilHeaderController::FaqUrl() { return platformOrigin(kDefaultFaqHost) + kFaqPath; }

std::string UtilHeaderController::PlatformUrl() { return platformOrigin(kDefaultFaqHost) + "/"; }

// ---- Set-up, during the copy -------------------------------------------------------------------

void UtilHeaderController::awake() {
    // A second header that wakes while the first is alive does not take over. The slot is tested
    // through the handle, so it counts as free again once the earlier header is gone.
    if (!_instance) {
        _instance = handle<UtilHeaderController>();
        engine::Log::info("UtilHeaderController: this header is the current one");
    } else {
        engine::Log::info("UtilHeaderController: a header is alive already; it stays the current one");
    }
    // The two empty cases differ: a record with a missing field sets that static to 0, whereas no
    // record at all leaves the statics as the previous screen had them.
    if (const auto& progress = GlobalState::gProgress) {
        _category = progress->Category.value_or(0);
        _chapter = progress->Chapter.value_or(0);
        _location = static_cast<LOCATION>(progress->Location.value_or(0));
    }
    // The chapter name is looked up with its category, so both numbers have to be restored before
    // this call.
    SetHeaderContent(GlobalState::GetCategoryName(_category),
                     GlobalState::GetChapterName(static_cast<CATEGORY>(_category), _chapter),
                     GlobalState::GetLocationName(_location));
}

// Chooses the crumbs from the live location first and from the available names second. The
// destinations take their numbers from _category and _chapter, not from the names passed in, so
// the statics must be up to date before a call.
void UtilHeaderController::SetHeaderContent(const std::optional<std::string>& category,
                                            const std::optional<std::string>& chapter,
                                            const std::optional<std::string>& location) {
    UtilHeaderController* current = Instance();
    if (!current || !current->Center) return;
    // With an empty map each scene lookup would fall back to 0 and the crumbs would lead to the
    // wrong place, so none are made.
    if (GlobalState::gLocationDictionary.empty()) {
        engine::Log::error("UtilHeaderController: start-up has not run (no location map); no breadcrumbs");
        return;
    }
    auto* lang = node().getComponent<UtilGUILang>();
    if (!lang) lang = &node().addComponent<UtilGUILang>();

    const std::optional<int> studyList = sceneOf(LOCATION::StudyList);
    auto toStudyList = [&](const engine::Handle<engine::Node>& templateNode, const std::optional<std::string>& text,
                           int chapterID) {
        // The metadata order is scene, category, chapter, location. With _category 2 and _chapter
        // 3, the category crumb leads to {study list scene, 2, 0, StudyList} and the chapter crumb
        // to {study list scene, 2, 3, StudyList}.
        return HeaderCrumb{
            templateNode, text, {studyList.value_or(0), _category, chapterID, static_cast<int>(LOCATION::StudyList)}};
    };

    std::vector<HeaderCrumb> crumbs;
    bool ellipsis = true;
    // The order of the branches matters: the three menu screens are settled before the names are
    // looked at, so a chapter name left over from earlier study does not lengthen their
    // breadcrumbs.
    const LOCATION here = currentLocation();
    if (here == LOCATION::Category) {
        crumbs.push_back({MenuButton,
                          lang->GetLangText("n_introduce", "소개"),
                          {sceneOf(LOCATION::Introduce).value_or(0), 0, 0, static_cast<int>(LOCATION::Introduce)}});
        ellipsis = false;
    } else if (here == LOCATION::Introduce) {
        // The introduction names itself, whatever category a study list left in the progress.
        crumbs.push_back({NoEvtButton,
                          lang->GetLangText("n_introduce", "소개"),
                          {sceneOf(LOCATION::Category).value_or(0), 0, 0, 0}});
        ellipsis = false;
    } else if (here == LOCATION::StudyList) {
        // The study list shows its category alone, even when a chapter name was passed in. If the
        // category name is missing, the crumb is still placed, without a text.
        crumbs.push_back(toStudyList(MenuButton, category, 0));
    } else if (category && chapter && location) {
        crumbs.push_back(toStudyList(MenuButton, category, 0));
        crumbs.push_back(toStudyList(MenuButton, chapter, _chapter));
        // The step the learner is on uses the template that does not react, so the scene number 0
        // in its destination is a mere filler.
        crumbs.push_back({NoEvtButton, location, {0, _category, _chapter, 0}});
    } else if (category && chapter) {
        crumbs.push_back(toStudyList(MenuButton, category, 0));
        crumbs.push_back(toStudyList(MenuButton, chapter, _chapter));
    } else if (!category) {
        crumbs.push_back({NoEvtButton,
                          lang->GetLangText("n_introduce", "소개"),
                          {sceneOf(LOCATION::Category).value_or(0), 0, 0, 0}});
        ellipsis = false;
    } else {
        // What remains is a category without a chapter. A location name is ignored here, as a step
        // cannot be placed in the row without its chapter.
        crumbs.push_back(toStudyList(MenuButton, category, 0));
    }
    Render(crumbs, ellipsis);
}

// Draws into the Center of the current header, which need not be the object the method was called
// on. The copies are added to what Center already holds; nothing is cleared first.
void UtilHeaderController::Render(const std::vector<HeaderCrumb>& crumbs, bool isTextEllipsis) {
    UtilHeaderController* current = Instance();
    if (!current || !current->Center) return;
    engine::Node& center = *current->Center;
    engine::Engine& engine = center.engine();
    for (std::size_t i = 0; i < crumbs.size(); ++i) {
        const HeaderCrumb& crumb = crumbs[i];
        // The divider goes in ahead of its crumb, which leaves none at either end: three crumbs
        // give crumb, divider, crumb, divider, crumb.
        if (i > 0 && Divider) engine.instantiate(*Divider, &center);
        if (!crumb.templateNode) {
            engine::Log::error("UtilHeaderController: a breadcrumb template is missing");
            continue;
        }
        engine::Node& copy = engine.instantiate(*crumb.templateNode, &center);
        if (auto* menu = copy.getComponent<MenuController>()) {
            menu->SetText(crumb.text, isTextEllipsis);
            menu->SetWidth();
        }
        // Crumbs made from the non-reacting template get a destination as well, so the loop needs
        // no case for them.
        setCrumbDestination(copy, crumb);
    }
}

// ---- Start -------------------------------------------------------------------------------------

void UtilHeaderController::start() {
    auto* lang = node().getComponent<UtilGUILang>();
    if (!lang) lang = &node().addComponent<UtilGUILang>();
    engine::Node* screenCanvas = engine().scenes().findByName(nodes::Canvas);
    // Kept as a handle because CallProfile() and checkModalWindows() use the canvas later, when it
    // may be gone. If it was not found, createSettingsDialog() below logs that and makes no
    // dialog.
    if (screenCanvas) canvas = screenCanvas->handle();
    createSettingsDialog(screenCanvas, lang->GetLangText("n_setting", "설정"));

    // Stores what currentLocation() already assumes when there is no record, so the buttons chosen
    // below come out the same, and later code finds a record to write to.
    if (!GlobalState::gProgress) {
        auto progress = std::make_shared<Progress>();
        progress->Location = static_cast<int>(LOCATION::Category);
        GlobalState::gProgress = progress;
    }

    if (currentLocation() == LOCATION::Category) {
        show(VKBtn, true);
        // The listeners hold a handle instead of `this`, so a click that arrives after the header
        // is gone does nothing.
        auto self = handle<UtilHeaderController>();
        // The logo and its icon may each carry a button, and both lead to the same action. They
        // are connected in this branch alone, since the logo is hidden on the other screens.
        for (const auto& logo : {VKBtn, VKBtnIcon}) {
            if (!logo) continue;
            if (auto* button = logo->getComponent<engine::ui::Button>())
                button->onClick().addListener([self] {
                    if (self) self->VKLogoClickAction();
                });
        }
        show(HomeBtn, false);
        show(BackBtn, false);
        show(SettingBtn, true);
        show(TutorialBtn, true);
        show(QnABtn, false);
        show(SearchBtn, true);
        // The number must match the buttons shown at the right edge besides search: here settings
        // and tutorial. Change it together with the show() calls above.
        placeProfileButton(2);
    } else {
        show(HomeBtn, true);
        show(BackBtn, true);
        show(VKBtn, false);
        show(QnABtn, currentLocation() != LOCATION::Introduce);
        // A study step's header row holds its completion pill in the middle; the find key opens
        // the search there.
        show(SearchBtn, currentLocation() == LOCATION::Introduce || currentLocation() == LOCATION::StudyList);
        show(SettingBtn, false);
        show(TutorialBtn, false);
        // The FAQ button is the one to leave room for; the introduction hides it, so counting
        // starts at the edge there.
        placeProfileButton(currentLocation() != LOCATION::Introduce ? 1 : 0);
    }
    UpdateProfilePicture();
}

void UtilHeaderController::placeProfileButton(int buttonsRight) {
    // Left of the buttons at the right edge; the button row's spacing and size come from the layout.
    const auto placeAt = [](const engine::Handle<engine::Node>& button, int slot) {
        if (!button) return;
        if (auto* rect = engine::ui::RectTransform::of(*button)) {
            // Slots count from the right edge, starting at 0. A button 48 wide gives a step of 60,
            // so slot 0 lies at -24 and slot 2 at -(24 + 120) = -144. The vertical position stays
            // as the layout set it.
            const float step = rect->sizeDelta().x + kProfileGap;
            rect->setAnchoredPosition({-(kProfileEdge + step * static_cast<float>(slot)), rect->anchoredPosition().y});
        }
    };
    // Reads whether the search button is active, so start() has to show or hide it before calling
    // this. On the category screen search takes slot 2 and pushes the profile button to slot 3;
    // without search the profile button takes the first free slot itself.
    if (SearchBtn && SearchBtn->activeSelf()) {
        placeAt(SearchBtn, buttonsRight);
        ++buttonsRight;
    }
    placeAt(ProfileBtn, buttonsRight);
}

void UtilHeaderController::UpdateProfilePicture() {
    std::shared_ptr<const engine::Picture> picture = LoadProfilePicture();
    if (ProfilePicture) {
        // A null picture is set too, so that an earlier picture does not stay in the image.
        // Picture and icon are switched by opposite tests, which keeps them from showing together.
        ProfilePicture->setTexture(picture);
        ProfilePicture->node().setActive(picture != nullptr);
    }
    if (ProfileIcon) ProfileIcon->setActive(picture == nullptr);
}

// ---- Buttons -----------------------------------------------------------------------------------

void UtilHeaderController::VKLogoClickAction() {
    const std::optional<int> introduce = sceneOf(LOCATION::Introduce);
    // Stops here instead of falling back to scene 0, which would take the learner to an unrelated
    // screen.
    if (!introduce) {
        engine::Log::error("UtilHeaderController: no scene for Introduce in the location map");
        return;
    }
    changeScene({*introduce, 0, 0, static_cast<int>(LOCATION::Introduce)});
}

void UtilHeaderController::CallProfile() {
    engine::Node* screenCanvas = canvas.get();
    if (!screenCanvas || !AchieveContent) {
        engine::Log::error(
            "UtilHeaderController: no \"Canvas\" or achievement content; the achievements are not shown");
        return;
    }
    // Made afresh each time, so that it shows the stickers and picture of now.
    if (_achieveModal) _achieveModal->node().destroy();
    auto* lang = node().getComponent<UtilGUILang>();
    const std::string title = lang ? lang->GetLangText("n_achievement", "나의 업적") : std::string("나의 업적");
    _achieveModal = ModalController::CreateModal(*screenCanvas, *AchieveContent, title, false, false);
    if (_achieveModal) _achieveModal->OnShow();
    // Asks update() for a window check. It comes after OnShow(), so the check can already find the
    // new window open.
    isModalRayCasting = true;
}

void UtilHeaderController::CallSettings() {
    showSettingsDialog();
    // Raised even if there is no settings dialog; the check then finds no window of its own making
    // and leaves touch as the other windows require.
    isModalRayCasting = true;
}

void UtilHeaderController::CallTutorials() {
    auto* host = engine().scenes().findComponent<UtilTutorialHost>();
    if (!host) {
        engine::Log::warning("UtilHeaderController: the tutorial belongs to the category screen, which is not shown");
        return;
    }
    host->ShowTutorial();
}

void UtilHeaderController::OpenUrl() { engine::Browser::of(engine()).openUrl(FaqUrl()); }

// ---- Touch while a dialog is open --------------------------------------------------------------

void UtilHeaderController::update() {
    // checking_ holds back further starts while a check is running; without it, each frame of the
    // wait would start another routine.
    if (isModalRayCasting && !checking_) {
        checking_ = true;
        startRoutine(checkModalWindows());
    }
}

// Looks at the windows once, then waits before it accepts the next request. A window that closes
// later is noticed when the public flag isModalRayCasting is raised again. Without a canvas no
// window counts as open, so touch is switched on.
engine::Routine UtilHeaderController::checkModalWindows() {
    bool anyOpen = false;
    if (canvas) {
        // Only direct children of the canvas with the window name count, and a hidden dialog keeps
        // its node, hence the test for being active.
        for (const auto& child : canvas->children())
            if (child->name() == nodes::Window && child->activeSelf()) anyOpen = true;
    }
    if (raycaster) raycaster->setTouchEnabled(!anyOpen);
    co_await engine::WaitSeconds{kModalCheckSeconds};
    isModalRayCasting = false;
    checking_ = false;
}

// isModalRayCasting is left as it is, so a check cut short begins again with the first update()
// after the header is enabled.
void UtilHeaderController::onDisable() {
    // The window check ends with the node; a later CallSettings starts a new one.
    checking_ = false;
}

// ---- Scene changes and the settings dialog -----------------------------------------------------

void UtilHeaderController::setCrumbDestination(engine::Node& breadcrumb, const HeaderCrumb& crumb) {
    // A controller already on the template is reused, so that the breadcrumb does not end up with
    // two, of which one has no destination.
    auto* scene = breadcrumb.getComponent<SceneController>();
    if (!scene) scene = &breadcrumb.addComponent<SceneController>();
    scene->metadata = crumb.metadata;
}

void UtilHeaderController::changeScene(const SceneController::Metadata& destination) {
    auto* scene = node().getComponent<SceneController>();
    if (!scene) scene = &node().addComponent<SceneController>();
    // The destination has to be in place before the call below, which takes no arguments and
    // relies on it.
    scene->metadata = destination;
    scene->CallSceneWithoutEffect();
}

void UtilHeaderController::createSettingsDialog(engine::Node* screenCanvas, const std::string& title) {
    if (!screenCanvas || !ModalContent) {
        engine::Log::error("UtilHeaderController: no \"Canvas\" or settings content; the settings dialog is not made");
        return;
    }
    // Made once in start() and then shown again on each request, unlike the achievement dialog,
    // which CallProfile() rebuilds.
    _modalController = ModalController::CreateModal(*screenCanvas, *ModalContent, title, false, false);
}

void UtilHeaderController::showSettingsDialog() {
    if (_modalController) _modalController->OnShow();
}
