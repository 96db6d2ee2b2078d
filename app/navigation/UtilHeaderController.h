// The header bar every menu and study screen places at its top: breadcrumbs that show where the
// learner is (category › chapter › step) and lead back to the study list, the buttons of the
// screen (logo, home, tutorial, settings, FAQ, search) and the settings dialog. While a dialog window is
// open the header stops taking touches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/content/Enums.h"
#include "app/navigation/SceneController.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

class ModalController;

// One breadcrumb to place: its template, its text and where touching it leads.
struct HeaderCrumb {
    engine::Handle<engine::Node> templateNode;
    std::optional<std::string> text;
    SceneController::Metadata metadata;
};

class UtilHeaderController : public engine::ComponentOf<UtilHeaderController> {
public:
    // The template every screen copies into its header holder.
    static constexpr const char* kTemplatePath = "Prefabs/Header/Header";
    // The FAQ page of the learning platform; the host comes from the environment (VK_FAQ_HOST).
    static constexpr const char* kFaqPath = "/mlto/bbs/faq/layout4/list.do";
    static constexpr const char* kDefaultFaqHost = "faq.example.org";

    // ---- Inputs set by the header layout.
    engine::Handle<engine::Node> VKBtn;
    engine::Handle<engine::Node> VKBtnIcon;
    engine::Handle<engine::Node> HomeBtn;
    engine::Handle<engine::Node> BackBtn;      // one history step back; shown with HomeBtn
    engine::Handle<engine::Node> Center;       // holds the breadcrumbs in a horizontal row
    engine::Handle<engine::Node> MenuButton;   // template of a touchable breadcrumb
    engine::Handle<engine::Node> NoEvtButton;  // template of a breadcrumb that does not react
    engine::Handle<engine::Node> Divider;      // template of the separator between breadcrumbs
    engine::Handle<engine::Node> TutorialBtn;
    engine::Handle<engine::Node> SettingBtn;
    engine::Handle<engine::Node> QnABtn;
    // The course search, left of the help buttons on the category screen, the study list and the
    // introduction.
    engine::Handle<engine::Node> SearchBtn;
    // The learner's picture (or the person icon until there is one); opens the achievements.
    engine::Handle<engine::Node> ProfileBtn;
    engine::Handle<engine::ui::RawImage> ProfilePicture;
    engine::Handle<engine::Node> ProfileIcon;
    engine::Handle<engine::Node> ModalContent;    // content of the settings dialog
    engine::Handle<engine::Node> AchieveContent;  // content of the achievement dialog
    engine::Handle<engine::ui::Canvas> raycaster;

    // ---- State.
    engine::Handle<engine::Node> canvas;  // the screen's "Canvas"
    engine::Handle<ModalController> _modalController;
    engine::Handle<ModalController> _achieveModal;
    bool isModalRayCasting = false;

    // The category, chapter and location the breadcrumbs show; they outlive the screens so that
    // a screen without progress still shows the last place.
    static inline int _category = 0;
    static inline int _chapter = 0;
    static inline LOCATION _location = LOCATION::Category;
    static inline int _userLevel = 0;  // kept for the record; the header does not read it

    // Copies the header template into `parent`, filling it.
    static void Show(engine::Node& parent);
    // The current header, or null when none is alive.
    static UtilHeaderController* Instance();
    // Back to the category screen's state: no category, no chapter. Nothing is saved.
    static void ResetProgress();
    // The FAQ address opened by OpenUrl.
    static std::string FaqUrl();
    // The home page of the maker's learning platform, on the same host (a setting).
    static std::string PlatformUrl();

    // Builds the breadcrumbs from the display names (each may be missing).
    void SetHeaderContent(const std::optional<std::string>& category, const std::optional<std::string>& chapter,
                          const std::optional<std::string>& location);
    // Places the breadcrumbs in order, a divider between two of them.
    void Render(const std::vector<HeaderCrumb>& crumbs, bool isTextEllipsis);

    // Shows the current learner's stored picture, or the person icon when there is none.
    void UpdateProfilePicture();

    // Bound to the header's buttons.
    void CallSettings();
    // The profile picture: the learner's achievements (level, stickers per category and chapter).
    void CallProfile();
    void CallTutorials();
    void OpenUrl();
    void VKLogoClickAction();

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    static inline engine::Handle<UtilHeaderController> _instance;

    engine::Routine checkModalWindows();
    // The breadcrumb's scene controller gets the crumb's destination.
    static void setCrumbDestination(engine::Node& breadcrumb, const HeaderCrumb& crumb);
    void changeScene(const SceneController::Metadata& destination);
    void createSettingsDialog(engine::Node* screenCanvas, const std::string& title);
    void showSettingsDialog();
    // Puts the search button (when shown) and then the profile picture left of `buttonsRight`
    // buttons at the right edge.
    void placeProfileButton(int buttonsRight);

    bool checking_ = false;  // a window check is running
};
