// Rows of the `Scenario` table: the lines of every chapter's branching dialogue, with the words
// offered as dictionary links and the translations of both speakers' lines.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/content/Column.h"

struct ScenarioData {
    int category = 0;
    int chapter = 0;
    std::string selection;  // place in the dialogue tree, tokens joined by "-"
    std::string npc;
    std::string player;
    std::string sound;  // sound "Sounds/Scenarios/" + sound
    std::vector<std::string> dictionary;
    std::string npctranslationusa;
    std::string playertranslationusa;
    std::string npctranslationchn;
    std::string playertranslationchn;
    std::string npctranslationidn;
    std::string playertranslationidn;
    std::string npctranslationvnm;
    std::string playertranslationvnm;
    std::string npctranslationrus;
    std::string playertranslationrus;
};

template <>
struct RowSchema<ScenarioData> {
    static std::string table() { return "Scenario"; }
    static constexpr std::array<Column<ScenarioData>, 17> columns{{
        {"category", &ScenarioData::category},
        {"chapter", &ScenarioData::chapter},
        {"selection", &ScenarioData::selection},
        {"npc", &ScenarioData::npc},
        {"player", &ScenarioData::player},
        {"sound", &ScenarioData::sound},
        {"dictionary", &ScenarioData::dictionary},
        {"npctranslationusa", &ScenarioData::npctranslationusa},
        {"playertranslationusa", &ScenarioData::playertranslationusa},
        {"npctranslationchn", &ScenarioData::npctranslationchn},
        {"playertranslationchn", &ScenarioData::playertranslationchn},
        {"npctranslationidn", &ScenarioData::npctranslationidn},
        {"playertranslationidn", &ScenarioData::playertranslationidn},
        {"npctranslationvnm", &ScenarioData::npctranslationvnm},
        {"playertranslationvnm", &ScenarioData::playertranslationvnm},
        {"npctranslationrus", &ScenarioData::npctranslationrus},
        {"playertranslationrus", &ScenarioData::playertranslationrus},
    }};
};
