// The shadowing practice panel (app/speaking/ShadowingPanel) as a sheet over a study screen:
// a scrim, the sentence (with a choice of the entry's two examples), the two melodies over the
// sentence's syllables with their legend and notes, the meter while recording, and the buttons
// model, record, take, both. Hidden until a microphone button opens it.
//
// The microphone buttons of the word, grammar and dialogue screens come from here too, each in
// a function of its own that the screen's builder calls once.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}
class ShadowingPanel;
class WordController;
class ScenarioController;
struct ShadowingSentence;

inline constexpr const char* kShadowingPanelName = "ShadowingPanel";
inline constexpr const char* kShadowingButtonName = "BtnShadowing";

// The panel, the last child of `canvas` so that it lies over everything else.
ShadowingPanel& buildShadowingPanel(engine::Node& canvas);

// A round microphone button in `rect` of `parent` that opens `panel` on what `sentences` gives
// at the moment of the tap, at the speed `speed` gives.
engine::Node& shadowingButton(engine::Node& parent, engine::Rect rect, ShadowingPanel& panel,
                              std::function<std::vector<ShadowingSentence>()> sentences, std::function<double()> speed);

// The word and grammar screen: the button at the top right of the entry's card (beside the
// heading, which gives it room), for the shown entry's two example sentences.
void addWordShadowing(engine::Node& canvas, engine::Node& detailCard, WordController& screen);

// The settings dialog: a row under its last one (at `top`) that deletes every take; returns the
// height below it.
float addDeleteTakesRow(engine::Node& root, float top, float width);

// The dialogue: the button at the bottom right of the study panel, for the line on screen.
void addDialogueShadowing(engine::Node& canvas, engine::Node& studyPanel, ScenarioController& screen);
