// The resource path under which a screen loads each picture and sound that a table names. The
// content check, the speech generator and the screens all take their paths from here, so a clip
// is generated exactly where it is looked for.
//
// Two paths differ from the tables' shorthand: a dialogue line's clip lives in a folder per
// chapter ("Sounds/Scenarios/2_5/" + sound), and a quiz question's sound explanation is
// "Sounds/Quiz/" + filename without the category and chapter prefix that its picture carries.
#pragma once

#include <string>
#include <string_view>

namespace resource_paths {

std::string npcPicture(std::string_view npc);           // "Images/Scenarios/Npc/" + npc
std::string playerPicture(std::string_view player);     // "Images/Scenarios/Player/" + player
std::string studyStepSymbol(std::string_view menuimg);  // "Images/StudyList/" + menuimg

std::string wordSound(std::string_view sound);     // "Sounds/Word/" + sound
std::string grammarSound(std::string_view sound);  // "Sounds/Grammar/" + sound

// "Sounds/Scenarios/{category}_{chapter}/"; the dialogue screen appends the line's sound.
std::string scenarioSoundFolder(int category, int chapter);
std::string scenarioSound(int category, int chapter, std::string_view sound);

// "Images/Quiz/Ex/{category}_{chapter}_" + filename, and "Sounds/Quiz/" + filename.
std::string quizPicture(int category, int chapter, std::string_view filename);
std::string quizSound(std::string_view filename);

std::string cultureSound(std::string_view soundname);  // "Sounds/CulturePeek/" + soundname
std::string cultureFlag(std::string_view flag);        // "Images/CulturePeek/" + flag

}  // namespace resource_paths
