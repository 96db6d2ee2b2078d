// The app's process-wide state as a fresh start has it: the global state (records, tables, their
// lookups, the dialog stack), the two back histories and the class-wide values that screens keep
// from one scene to the next. The program never needs this (its state starts empty and ends with
// the process); every test and benchmark calls it before and after a case, so that no case sees
// what another left. A new piece of class-wide state is added here and nowhere else.
#pragma once

#include "app/account/MyPageController.h"
#include "app/account/UtilImageCropper.h"
#include "app/content/Enums.h"
#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "app/study/CompleteStudyController.h"

namespace apptest {

inline void resetAppState() {
    GlobalState::Clear();
    Scene::HISTORY.clear();
    Navigation::_NAVHISTORY.clear();
    CompleteStudyController::ResetForTests();
    UtilHeaderController::_category = 0;
    UtilHeaderController::_chapter = 0;
    UtilHeaderController::_location = LOCATION::Category;
    UtilHeaderController::_userLevel = 0;
    MyPageController::albumName.clear();
    MyPageController::fileName.clear();
    MyPageController::imagePath.reset();
    UtilImageCropper::fileName.clear();
}

}  // namespace apptest
