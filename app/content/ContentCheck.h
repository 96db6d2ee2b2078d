// Checks a whole content set against everything the app relies on: the shapes the start-up maps
// need (each location once, contiguous chapters, unique study orders), the course skeleton the
// screens index into (six categories, twelve chapters each, the study steps of every chapter),
// the interface texts the code asks for, the value conventions of the study tables (four culture
// answers, answers that name a choice, known explanation and answer kinds, dialogue trees that
// reach a story end through three choices), the quiz rules of QuizAnswerRules.h (one right
// answer, its place spread, no distractor worn out) and the pictures and sounds the tables name.
// Every problem is reported, each with file, row and column.
#pragma once

#include <filesystem>
#include <vector>

#include "app/content/ContentSet.h"
#include "app/content/TableProblem.h"

enum class ResourceCheck { Off, Warning, Error };

struct CheckOptions {
    // Pictures and sounds named by the tables but missing from the content folder. Warnings by
    // default while the media are produced separately from the tables.
    ResourceCheck resources = ResourceCheck::Warning;
    // The course's writing rules of the quizzes (QuizAnswerRules.h) beside what a table must hold
    // to be used; the start checks only the latter.
    bool writingRules = true;
};

// Loads and checks the content folder; problems of loading come first.
std::vector<TableProblem> CheckContentFolder(const std::filesystem::path& dataFolder, const CheckOptions& options = {});

// Checks an already loaded set; `dataFolder` names the files in the problems and holds the media.
void CheckContentSet(const ContentSet& set, const std::filesystem::path& dataFolder, const CheckOptions& options,
                     std::vector<TableProblem>& problems);

// The interface-text keys the code looks up by name.
const std::vector<std::string>& RequiredGUITextKeys();
