/*
 * Fills the introduction screen's widgets from table rows looked up by key, and switches between
 * its tabs. LoadContent has to run before start(), because start() builds the key index from the
 * rows as they are then. start() fills the tab labels once and opens page 0; SetTextLang then
 * shows a page on each tab press and fills it on the first one only. Without GlobalState::gAuth
 * the index stays empty, so a tab press still switches pages but writes no text.
 */
#include "app/navigation/IntroduceController.h"

#include <cstddef>
#include <string_view>

#include "app/content/LanguageColumns.h"
#include "app/content/TableReader.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/MediaLibrary.h"
#include "engine/platform/Browser.h"
#include "engine/ui/RectTransform.h"

namespace {

// The page whose map follows the learner's language.
constexpr int kMapPage = 1;

std::string_view mapName(LANGCODE lang) {
    switch (lang) {
        case LANGCODE::ENG: return "map_usa";
        case LANGCODE::RUS: return "map_rus";
        case LANGCODE::CHN: return "map_chn";
        case LANGCODE::IDN: return "map_idn";
        case LANGCODE::VNM: return "map_vnm";
        default: return "map_kor";
    }
}

void show(const engine::Handle<engine::Node>& node, const char* child, bool visible) {
    if (!node) return;
    if (engine::Node* found = node->find(child)) found->setActive(visible);
}

}  // namespace

void IntroduceController::LoadContent(const std::filesystem::path& dataFolder) {
    const auto file = dataFolder / "Tables" / "Introduce.json";
    try {
        introduceData = TableReader().read<IntroduceData>(file).dataArray;
    } catch (const TableError& e) {
        engine::Log::error(std::string("IntroduceScene: the Introduce table could not be read: ") + e.what());
        // With empty rows start() builds an empty index: each tab label logs its missing key, and
        // SetTextLang stops once it has switched the page.
        introduceData = makeRows<IntroduceData>({});
    }
}

void IntroduceController::start() {
    if (header) UtilHeaderController::Show(*header);
    if (!GlobalState::gAuth) return;

    introduceDic.clear();
    if (introduceData) {
        for (std::size_t i = 0; i < introduceData->size(); ++i) {
            const IntroduceData& row = (*introduceData)[i];
            // emplace keeps the row already there, so of two rows with the same key the first one
            // is shown.
            if (!introduceDic.emplace(row.key, rowOf(introduceData, i)).second)
                engine::Log::error("IntroduceController: the key \"" + row.key + "\" occurs twice in Introduce");
        }
    }
    SetTabLang();
    // The flags must have their size before page 0 is opened; otherwise that page could not be
    // marked as filled and would be filled again on its next opening.
    isLoadedPerPage.assign(textsInPages.size(), false);
    SetTextLang(0);
}

void IntroduceController::fillTexts(const std::vector<TextComponent>& texts) const {
    const LANGCODE lang = GlobalState::LearnerLanguage();
    for (const TextComponent& text : texts) {
        auto row = introduceDic.find(text.key);
        if (row == introduceDic.end()) {
            engine::Log::error("IntroduceController: no row \"" + text.key + "\" in Introduce");
            // One missing key must not keep the widgets after it from being filled.
            continue;
        }
        if (text.textComp) text.textComp->setText(textIn(*row->second, lang));
    }
}

void IntroduceController::SetTabLang() { fillTexts(textsInTabs); }

void IntroduceController::SetTextLang(int pageIdx) {
    // Switching comes before the checks below, so a page that is already filled, or has no texts,
    // is still shown. An index that matches no tab hides every page.
    DisplayPage(pageIdx);
    if (textsInPages.empty() || introduceDic.empty()) return;
    if (pageIdx < 0 || static_cast<std::size_t>(pageIdx) >= textsInPages.size()) return;
    const auto page = static_cast<std::size_t>(pageIdx);
    if (page < isLoadedPerPage.size() && isLoadedPerPage[page]) return;

    fillTexts(textsInPages[page].texts);
    if (pageIdx == kMapPage && imgMap) {
        const std::string path = kMapFolder + std::string(mapName(GlobalState::LearnerLanguage()));
        // A missing picture leaves the map empty; the media library has logged it.
        imgMap->setPicture(engine::MediaLibrary::of(engine()).loadPicture(path));
    }
    // The mark is set even if some keys were missing, so they are logged once and not on each
    // visit. A learner language changed later does not reach a page already marked.
    if (page < isLoadedPerPage.size()) isLoadedPerPage[page] = true;
}

void IntroduceController::DisplayPage(int pageIdx) {
    for (std::size_t i = 0; i < components.size(); ++i) {
        const bool current = static_cast<int>(i) == pageIdx;
        const Components& tab = components[i];
        show(tab.menuBtn, "BtnActive", current);
        show(tab.menuBtn, "BtnInActive", !current);
        if (tab.page) tab.page->setActive(current);
        // Each opening puts the scroll content back to its starting position, also when the page
        // was left scrolled.
        if (current && tab.pageContent)
            if (auto* rect = engine::ui::RectTransform::of(*tab.pageContent)) rect->setAnchoredPosition({0, 0});
    }
}

void IntroduceController::GoToLinkPage(const std::string& url) {
    if (url.empty()) return;
    engine::Browser::of(engine()).openUrl(url);
}
