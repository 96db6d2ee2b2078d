// The content of the exit question the back key opens on a screen with no history left: the
// question and two buttons, one that keeps the learner in the app and one that leaves it
// (ExitController.ReallyExit). Screens give it to their back-key handler with placeBackKeyHandler.
#pragma once

namespace engine {
class Node;
}
class UtilHistoryHandler;

inline constexpr const char* kExitQuestionTemplate = "Prefabs/Modal/ExitQuestion";
inline constexpr float kExitQuestionHeight = 420;
// The same question before leaving a quiz or a dialogue in progress: its leaving button goes
// back (UtilHistoryHandler::LeaveStep) instead of ending the app.
inline constexpr const char* kLeaveQuestionTemplate = "Prefabs/Modal/LeaveQuestion";

// Fills the template root with the exit question.
void buildExitQuestion(engine::Node& root);
void buildLeaveQuestion(engine::Node& root);

// Adds the back-key handler to a screen's node (usually its "Canvas") with the exit question as
// the content of its dialog, and the leave question and the keys dialog where they are
// registered. The exit question must be registered (registerNavigationTemplates).
UtilHistoryHandler& placeBackKeyHandler(engine::Node& screen);
