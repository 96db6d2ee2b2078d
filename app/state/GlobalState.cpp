/*
 * Answers name, location and score lookups from the shared content rows and current records,
 * builds the maps derived from those rows, and advances the learner's furthest step. The builders
 * fill local maps and move them into the static members only after every row has passed, which is
 * why a throw leaves the old maps in place. The step functions call one another, from the form
 * without arguments to the one with three, and the shorter forms need the location map built
 * first.
 */
#include "app/state/GlobalState.h"

#include <charconv>
#include <stdexcept>

#include "app/content/LanguageColumns.h"
#include "app/content/TextCompare.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Log.h"

namespace {

// The location member named by a table text: Home..Introduce tried in order, any letter case.
std::optional<LOCATION> matchableLocation(std::string_view sceneName) {
    // Only values from 0 up to the count are tried, so the name of a later member gives null.
    for (int value = 0; value < kMatchableLocationCount; ++value) {
        const auto location = static_cast<LOCATION>(value);
        if (equalsIgnoreCase(memberName(location), sceneName)) return location;
    }
    return std::nullopt;
}

// A decimal int32 and nothing else.
std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing must consume the whole text: "12" passes, while "12x", " 12", an empty text and a
    // number beyond int give null.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Dereferences gAuth without a test, so callers must have checked it first.
LANGCODE learnerLanguage() { return GlobalState::gAuth->langCode; }

}  // namespace

std::optional<std::string> GlobalState::GetCategoryName(int cID) {
    if (cID == 0 || !gCategoryData || !gAuth) return std::nullopt;
    for (const CategoriesData& row : *gCategoryData)
        if (row.id == cID) return nameIn(row, learnerLanguage());
    return std::nullopt;
}

std::optional<std::string> GlobalState::GetCategoryNameNotKor(int cID) {
    auto name = GetCategoryName(cID);
    // A name proves that gAuth is set, so it has to be tested before the language is read. Null
    // still means no match, while the empty text means a match with nothing to show.
    if (name && !isTranslatedLanguage(learnerLanguage())) return std::string();
    return name;
}

std::optional<std::string> GlobalState::GetChapterName(CATEGORY category, int cID) {
    if (cID == 0 || !gChapterData || !gAuth) return std::nullopt;
    const std::string_view categoryName = memberName(category);
    // Without this, a value that has no name could match rows whose category text is empty.
    if (categoryName.empty()) return std::nullopt;
    const ChaptersData* last = nullptr;
    // There is no early exit, so a later matching row replaces an earlier one.
    for (const ChaptersData& row : *gChapterData)
        if (row.chapterid == cID && equalsIgnoreCase(row.category, categoryName)) last = &row;
    if (!last) return std::nullopt;
    return nameIn(*last, learnerLanguage());
}

std::optional<std::string> GlobalState::GetLocationName(LOCATION location) {
    if (!gLocationData || !gAuth) return std::nullopt;
    const std::string_view name = memberName(location);
    if (name.empty()) return std::nullopt;
    for (const LocationsData& row : *gLocationData)
        if (equalsIgnoreCase(row.scenename, name)) return nameIn(row, learnerLanguage());
    return std::nullopt;
}

LOCATION GlobalState::GetLocationBySceneName(const std::string& sceneName) {
    if (!gLocationData) {
        static constexpr const char* message = "LocationsData[] 가 존재하지 않아요.";
        engine::Log::error(message);
        throw std::runtime_error(message);
    }
    for (const LocationsData& row : *gLocationData) {
        if (!equalsIgnoreCase(row.scenename, sceneName)) continue;
        // A row whose scene is not a matchable location does not end the search; if nothing else
        // fits, the answer is Home, as for an unknown scene.
        if (auto location = matchableLocation(row.scenename)) return *location;
    }
    return LOCATION::Home;
}

float GlobalState::GetSynthesisScore() {
    if (!gProgress) {
        engine::Log::error("GetSynthesisScore: 진도 기록이 없어요.");
        return 0;
    }
    if (!gProgress->SynthesisList) return 0;
    // An absent number is written as nothing, so such a key never matches a stored score.
    auto number = [](const std::optional<std::int32_t>& value) {
        return value ? std::to_string(*value) : std::string();
    };
    // Category 3 and chapter 7 give "3_7", with an underscore, unlike the "3-7" keys of the npc
    // pictures.
    const std::string key = number(gProgress->Category) + "_" + number(gProgress->Chapter);
    const auto found = gProgress->SynthesisList->find(key);
    if (found == gProgress->SynthesisList->end()) return 0;
    return static_cast<float>(found->second);
}

void GlobalState::SetLocationDictionary(const Rows<LocationsData>& locationData) {
    // Null rows keep the previous dictionary, whereas the other two builders replace their maps
    // with empty ones.
    if (!locationData) return;
    std::map<LOCATION, std::shared_ptr<const LocationsData>> dictionary;
    for (std::size_t i = 0; i < locationData->size(); ++i) {
        const auto location = matchableLocation((*locationData)[i].scenename);
        if (!location) continue;
        // emplace refuses a key already present, which is how a second row for the same location
        // is noticed.
        if (!dictionary.emplace(*location, rowOf(locationData, i)).second)
            throw std::invalid_argument("Locations: the location " + std::string(memberName(*location)) +
                                        " is named twice (row " + std::to_string(i + 1) + ")");
    }
    gLocationDictionary = std::move(dictionary);
}

void GlobalState::SetStudyList(const Rows<LocationsData>& data) {
    std::map<int, std::shared_ptr<const LocationsData>> byNumber;
    std::map<int, std::shared_ptr<const LocationsData>> byStudyOrder;
    if (!data) {
        engine::Log::warning("SetStudyList: Locations 행이 없어요.");
    } else {
        int number = 0;
        for (std::size_t i = 0; i < data->size(); ++i) {
            const LocationsData& row = (*data)[i];
            if (!equalsIgnoreCase(row.type, "study")) continue;
            auto handle = rowOf(data, i);
            if (!byStudyOrder.emplace(row.studyorder, handle).second)
                throw std::invalid_argument("Locations: the study order " + std::to_string(row.studyorder) +
                                            " is used twice (row " + std::to_string(i + 1) + ")");
            // The number counts study rows only. If the second and fifth table rows are the study
            // rows, with orders 10 and 20, they become 0 and 1 here and 10 and 20 in the other
            // map. Both maps share one handle per row.
            byNumber.emplace(number++, std::move(handle));
        }
    }
    gStudyListData = std::move(byNumber);
    gStudyListByStudyOrder = std::move(byStudyOrder);
}

void GlobalState::SetNpcAndPlayerImageNameCollection(const Rows<ChaptersData>& chaptersDatas) {
    std::map<std::string, std::string> npcs;
    std::map<int, std::string> players;
    if (!chaptersDatas) {
        engine::Log::warning("SetNpcAndPlayerImageNameCollection: Chapters 행이 없어요.");
    } else {
        for (std::size_t i = 0; i < chaptersDatas->size(); ++i) {
            const ChaptersData& row = (*chaptersDatas)[i];
            const std::string key = std::to_string(row.categoryid) + "-" + std::to_string(row.chapterid);
            if (!npcs.emplace(key, row.npc).second)
                throw std::invalid_argument("Chapters: the chapter " + key + " occurs twice (row " +
                                            std::to_string(i + 1) + ")");
            // A category starts at the first row or where the id differs from the row before. With
            // the ids 1, 1, 2, 1 the fourth row starts category 1 again, so the emplace below
            // fails and the builder throws.
            const bool firstOfCategory = i == 0 || (*chaptersDatas)[i - 1].categoryid != row.categoryid;
            if (firstOfCategory && !players.emplace(row.categoryid, row.player).second)
                throw std::invalid_argument("Chapters: the rows of category " + std::to_string(row.categoryid) +
                                            " are not contiguous (row " + std::to_string(i + 1) + ")");
        }
    }
    gNpcImageCollection = std::move(npcs);
    gPlayerImageCollection = std::move(players);
}

void GlobalState::SetProgressOverview(int categoryId, int chapterId, int studyorderIdx) {
    if (!gProgress) {
        engine::Log::error("SetProgressOverview: 진도 기록이 없어요.");
        return;
    }
    const auto entry = gProgress->Overview.find(categoryId);
    if (entry == gProgress->Overview.end()) {
        engine::Log::error("SetProgressOverview: 카테고리 " + std::to_string(categoryId) + "의 진도가 없어요.");
        return;
    }
    // This view points into the stored text, so it must not be read after the assignment further
    // down.
    const std::string_view stored = entry->second;
    const auto separator = stored.find('_');
    const auto a = separator == std::string_view::npos ? std::nullopt : parseInt(stored.substr(0, separator));
    // Everything after the first underscore must be one number: "3_5" gives 3 and 5, while "3_5_1"
    // is refused and the stored text stays as it is.
    const auto b = separator == std::string_view::npos ? std::nullopt : parseInt(stored.substr(separator + 1));
    if (!a || !b) {
        engine::Log::error("SetProgressOverview: 진도 형식이 잘못됐어요: " + entry->second);
        return;
    }
    // The chapter decides first and the step only within the same chapter. From a stored "3_5",
    // the moves to 3_5 and 2_9 are ignored, while 3_6 and 4_1 are stored.
    if (*a > chapterId || (*a == chapterId && *b >= studyorderIdx)) return;
    entry->second = std::to_string(chapterId) + "_" + std::to_string(studyorderIdx);
    UtilLocalStorage::SaveProgress();
}

void GlobalState::SetProgressOverview(int categoryId, int chapterId) {
    if (!gProgress || !gProgress->Location) {
        engine::Log::error("SetProgressOverview: 현재 위치가 없어요.");
        return;
    }
    // The step comes from the Locations row of the current location, so a location missing from
    // the dictionary changes nothing.
    const auto found = gLocationDictionary.find(static_cast<LOCATION>(*gProgress->Location));
    if (found == gLocationDictionary.end()) {
        engine::Log::error("SetProgressOverview: 위치 " + std::to_string(*gProgress->Location) +
                           "가 Locations에 없어요.");
        return;
    }
    SetProgressOverview(categoryId, chapterId, found->second->studyorder);
}

void GlobalState::SetProgressOverview() {
    // Returns without logging when there is no current chapter or the dictionary is empty; a
    // missing location is still logged by the call below.
    if (!gProgress || !gProgress->Category || !gProgress->Chapter || gLocationDictionary.empty()) return;
    SetProgressOverview(*gProgress->Category, *gProgress->Chapter);
}

// Drops only the references held here, so rows and records live on while another holder keeps
// them. Nothing is saved first.
void GlobalState::Clear() {
    gAppMeta.reset();
    gAuth.reset();
    gProgress.reset();
    gUserPic.reset();
    gLocationDictionary.clear();
    gNpcImageCollection.clear();
    gPlayerImageCollection.clear();
    gModalStack.clear();
    gCategoryData.reset();
    gChapterData.reset();
    gLocationData.reset();
    gStudySceneData.reset();
    gGUITextData.reset();
    gStudyListData.clear();
    gStudyListByStudyOrder.clear();
}
