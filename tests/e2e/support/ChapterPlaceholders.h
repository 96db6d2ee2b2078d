// The {{chapter CATEGORY CHAPTER}} placeholder of the e2e scripts: the chapter's name as the study
// list shows it ("N. name", Korean), taken from the shipped tables in the global state, so the
// scripts hold while the course texts are edited.
#pragma once

#include <regex>
#include <string>

#include "app/state/GlobalState.h"

namespace e2e {

inline std::string fillChapterNames(std::string script) {
    static const std::regex chapter(R"(\{\{chapter (\d+) (\d+)\}\})");
    std::smatch match;
    while (std::regex_search(script, match, chapter)) {
        const int category = std::stoi(match[1]), number = std::stoi(match[2]);
        std::string name;
        for (const ChaptersData& row : *GlobalState::gChapterData)
            if (row.categoryid == category && row.chapterid == number) name = row.chapterkor;
        script.replace(match.position(0), match.length(0), std::to_string(number) + ". " + name);
    }
    return script;
}

}  // namespace e2e
