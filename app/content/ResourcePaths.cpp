/*
 * Builds resource paths by plain concatenation of a fixed folder, a chapter prefix where the path
 * needs one, and the name from the table. The name goes in unchanged: nothing is checked and no
 * extension is added.
 */
#include "app/content/ResourcePaths.h"

namespace resource_paths {

namespace {

// Puts no separator between the parts, so each prefix must bring its own trailing "/" or "_".
std::string join(std::string_view prefix, std::string_view name) {
    std::string path(prefix);
    path.append(name);
    return path;
}

std::string chapterPrefix(int category, int chapter) {
    return std::to_string(category) + "_" + std::to_string(chapter);
}

}  // namespace

std::string npcPicture(std::string_view npc) { return join("Images/Scenarios/Npc/", npc); }
std::string playerPicture(std::string_view player) { return join("Images/Scenarios/Player/", player); }
std::string studyStepSymbol(std::string_view menuimg) { return join("Images/StudyList/", menuimg); }

std::string wordSound(std::string_view sound) { return join("Sounds/Word/", sound); }
std::string grammarSound(std::string_view sound) { return join("Sounds/Grammar/", sound); }

// The trailing slash is part of the result, since scenarioSound appends the clip name directly.
std::string scenarioSoundFolder(int category, int chapter) {
    return "Sounds/Scenarios/" + chapterPrefix(category, chapter) + "/";
}
std::string scenarioSound(int category, int chapter, std::string_view sound) {
    return join(scenarioSoundFolder(category, chapter), sound);
}

// Here the chapter is part of the file name, not a folder: category 2, chapter 5 and "a" give
// "Images/Quiz/Ex/2_5_a".
std::string quizPicture(int category, int chapter, std::string_view filename) {
    return join("Images/Quiz/Ex/" + chapterPrefix(category, chapter) + "_", filename);
}
std::string quizSound(std::string_view filename) { return join("Sounds/Quiz/", filename); }

std::string cultureSound(std::string_view soundname) { return join("Sounds/CulturePeek/", soundname); }
std::string cultureFlag(std::string_view flag) { return join("Images/CulturePeek/", flag); }

}  // namespace resource_paths
