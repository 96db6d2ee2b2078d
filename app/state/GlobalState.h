// The process-wide registry every screen reads: the shipped content rows, the maps built from
// them, the learner's current records and the stack of open dialogs. All members are static; the
// start screen fills the content members once and the rest of the app reads them.
//
// Row arrays are shared with the tables they came from (never copied), and the map entries are
// handles into those arrays, so a lookup result stays valid for as long as it is held.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/content/CategoriesData.h"
#include "app/content/ChaptersData.h"
#include "app/content/Enums.h"
#include "app/content/GUITextData.h"
#include "app/content/LocationsData.h"
#include "app/content/StudySceneData.h"
#include "app/content/Table.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/Progress.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine {
class Picture;
}

class GlobalState {
public:
    GlobalState() = delete;

    // Current records; null until start-up (or the first-start dialogs) set them.
    static inline std::shared_ptr<AppMeta> gAppMeta;
    static inline std::shared_ptr<Auth> gAuth;
    // The learner's interface language; Korean before an identity exists (the first start).
    static LANGCODE LearnerLanguage() { return gAuth ? gAuth->langCode : LANGCODE::KOR; }
    static inline std::shared_ptr<Progress> gProgress;
    // Shown by the achievement dialog; nothing sets it.
    static inline std::shared_ptr<engine::Picture> gUserPic;

    static inline std::map<LOCATION, std::shared_ptr<const LocationsData>> gLocationDictionary;
    // "category-chapter" (for example "3-7") -> the chapter's npc picture name.
    static inline std::map<std::string, std::string> gNpcImageCollection;
    // category -> the player picture name of the category's first chapter row.
    static inline std::map<int, std::string> gPlayerImageCollection;
    // The windows of the open dialogs, topmost last; the dialog code pushes and pops them.
    static inline std::vector<engine::Handle<engine::Node>> gModalStack;

    // Content rows as shipped; null until start-up has set them.
    static inline Rows<CategoriesData> gCategoryData;
    static inline Rows<ChaptersData> gChapterData;
    static inline Rows<LocationsData> gLocationData;
    static inline Rows<StudySceneData> gStudySceneData;
    static inline Rows<GUITextData> gGUITextData;
    // The study rows of Locations numbered 0, 1, 2, ... in table order, and by their studyorder.
    static inline std::map<int, std::shared_ptr<const LocationsData>> gStudyListData;
    static inline std::map<int, std::shared_ptr<const LocationsData>> gStudyListByStudyOrder;

    // ---- Lookups in the learner's language (gAuth->langCode); none modifies anything.

    // Name of the first category row with this id; null for 0, missing rows, no identity or no match.
    static std::optional<std::string> GetCategoryName(int cID);
    // As GetCategoryName, but the empty text for Korean learners (the second line under a Korean name).
    static std::optional<std::string> GetCategoryNameNotKor(int cID);
    // Name of the last chapter row of `category` (its `category` text, any case) with this chapter id.
    static std::optional<std::string> GetChapterName(CATEGORY category, int cID);
    // Menu name of the first Locations row named after `location` (any case).
    static std::optional<std::string> GetLocationName(LOCATION location);
    // The LOCATION (Home..Introduce) named by the first row whose scenename equals `sceneName`
    // in any case; Home when none. Throws std::runtime_error when no Locations rows are loaded.
    static LOCATION GetLocationBySceneName(const std::string& sceneName);
    // Best final-quiz score of the current chapter; 0 when none.
    static float GetSynthesisScore();

    // ---- Builders, run by start-up and the debug console. Each replaces its maps whole; a
    // content invariant broken by the rows throws std::invalid_argument and leaves the maps as
    // they were.

    static void SetLocationDictionary(const Rows<LocationsData>& locationData);
    static void SetStudyList(const Rows<LocationsData>& data);
    static void SetNpcAndPlayerImageNameCollection(const Rows<ChaptersData>& chaptersDatas);

    // ---- The furthest step reached per category (gProgress->Overview). Moves forward only; a
    // move saves the progress record.

    static void SetProgressOverview(int categoryId, int chapterId, int studyorderIdx);
    // The study order of the current location.
    static void SetProgressOverview(int categoryId, int chapterId);
    // The current category, chapter and location.
    static void SetProgressOverview();

    // Back to the state of a process that has not started up; for tests and the debug console.
    static void Clear();
};
