// The placeholders of the head_*.txt driver scripts, filled from the shipped tables in the
// learner's language (GlobalState::gAuth): {{gui KEY}}, {{intro KEY}}, {{chapter C N}} (the study
// list's chapter line) and {{crumb category C}}, {{crumb chapter C N}}, {{crumb step LOCATION}}
// (a name as a breadcrumb shows it). Shared by the end-to-end runs and the in-process runs.
#pragma once

#include <functional>
#include <regex>
#include <string>

#include "app/content/GUITextData.h"
#include "app/content/IntroduceData.h"
#include "app/content/LanguageColumns.h"
#include "app/content/Table.h"
#include "app/navigation/MenuController.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilGUILang.h"

namespace headtest {

// Replaces every match of `pattern` with what `fill` makes of it.
inline std::string replaceAll(std::string script, const std::regex& pattern,
                              const std::function<std::string(const std::smatch&)>& fill) {
    std::smatch match;
    while (std::regex_search(script, match, pattern)) script.replace(match.position(0), match.length(0), fill(match));
    return script;
}

inline std::string fillPlaceholders(std::string script, const Rows<IntroduceData>& introduce) {
    const LANGCODE lang = GlobalState::gAuth->langCode;
    MenuController crumb;
    script = replaceAll(script, std::regex(R"(\{\{gui (\w+)\}\})"),
                        [&](const std::smatch& m) { return FindGUIText(GlobalState::gGUITextData, m[1].str(), lang); });
    script = replaceAll(script, std::regex(R"(\{\{intro (\w+)\}\})"), [&](const std::smatch& m) {
        for (const IntroduceData& row : *introduce)
            if (row.key == m[1].str()) return textIn(row, lang);
        return std::string("(no row ") + m[1].str() + ")";
    });
    script = replaceAll(script, std::regex(R"(\{\{crumb category (\d+)\}\})"), [&](const std::smatch& m) {
        return crumb.TextEllipsis(GlobalState::GetCategoryName(std::stoi(m[1])), true);
    });
    script = replaceAll(script, std::regex(R"(\{\{crumb chapter (\d+) (\d+)\}\})"), [&](const std::smatch& m) {
        return crumb.TextEllipsis(GlobalState::GetChapterName(static_cast<CATEGORY>(std::stoi(m[1])), std::stoi(m[2])),
                                  true);
    });
    script = replaceAll(script, std::regex(R"(\{\{crumb step (\w+)\}\})"), [&](const std::smatch& m) {
        for (int l = 0; l < kMatchableLocationCount; ++l)
            if (memberName(static_cast<LOCATION>(l)) == m[1].str())
                return crumb.TextEllipsis(GlobalState::GetLocationName(static_cast<LOCATION>(l)), true);
        return std::string("(no location ") + m[1].str() + ")";
    });
    // The study list's own chapter line: number, ". ", the Korean name.
    script = replaceAll(script, std::regex(R"(\{\{chapter (\d+) (\d+)\}\})"), [&](const std::smatch& m) {
        const int category = std::stoi(m[1]), number = std::stoi(m[2]);
        std::string name;
        for (const ChaptersData& row : *GlobalState::gChapterData)
            if (row.categoryid == category && row.chapterid == number) name = row.chapterkor;
        return std::to_string(number) + ". " + name;
    });
    return script;
}

}  // namespace headtest
