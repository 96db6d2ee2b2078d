// One line of the dialogue on screen: a chat bubble (text, speaker picture, bubble rectangle and
// the height the dialogue list gives it) or a line of the study panel (the Korean text and its
// translation). Either way it keeps the row's data: group, speaker, kind, text and sound.
#pragma once

#include <string>
#include <vector>

#include "app/content/ScenarioData.h"
#include "app/study/ScenarioInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The marker a dialogue line holds where the learner character's name goes.
inline constexpr const char* kNameMarker = "[NAME]";

// `text` with every "[NAME]" replaced by the Korean name of the learner's character.
std::string ReplaceNameMarker(std::string text);

class ScenarioItem : public engine::ComponentOf<ScenarioItem> {
public:
    // Resource folder of the speakers' pictures ("Npc/..." and "Player/..." below it).
    static constexpr const char* kImageFolder = "Images/Scenarios/";

    // A chat bubble.
    engine::Handle<engine::ui::Text> TxtChat;
    engine::Handle<engine::ui::Image> ImgChat;
    engine::Handle<engine::ui::RectTransform> RtChat;
    float HeightChat = 0;
    // A study line.
    engine::Handle<engine::Node> txtKorean;
    engine::Handle<engine::Node> txtLang;
    engine::Handle<engine::Node> txtSaid;  // the pronunciation, between the Korean text and the translation
    float HeightStudy = 0;
    // The study line's pronunciation in brackets ("[함니다]"), shown under its Korean text by the
    // next SetStudyItem; empty for a line said as written (its row then takes no room).
    std::string pronunciation;

    // The row's data.
    std::string group;
    std::string speaker;  // "npc" or "player"
    ScenarioInfo::Type type = ScenarioInfo::Type::NORMAL;
    std::string chat;     // Korean, "[NAME]" replaced
    std::string meaning;  // translation (or the Korean text for a Korean learner)
    std::string sound;
    std::vector<std::string> dictionary;

    void SetMetaData(const std::string& key, const ScenarioData& data);
    void SetChatItem(const ScenarioInfo& info);
    ScenarioItem& SetStudyItem(const std::string& key, const std::string& Selection, const std::string& Npc,
                               const std::string& Player, const std::string& NpcTranslation,
                               const std::string& PlayerTranslation, const std::string& Sound,
                               const std::vector<std::string>& Dictionary, bool isMeaningShow);

    // `npc` when it is not empty, else `player`.
    static const std::string& GetChatText(const std::string& npc, const std::string& player);
    // The line's translation in the learner's language; the Korean text itself for Korean.
    static std::string GetNpcTranslation(const ScenarioData& data);
    static std::string GetPlayerTranslation(const ScenarioData& data);
    // [NPC translation, player translation] for the study panel and the choice prompt; English
    // for Korean learners (the panel hides it for them).
    static std::array<std::string, 2> GetTranslation(const ScenarioData& data);
};
