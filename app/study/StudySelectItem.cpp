/*
 * Fills the dialogue's choice panel and reports which answer was pressed. SetSelectButton() copies
 * each given row into `one` or `two` and shows its text; the click listeners bound in awake()
 * later call SetSelection(), which passes the stored branch key to `onAnswer`. The panel does not
 * advance the dialogue itself.
 */
#include "app/study/StudySelectItem.h"

#include "app/study/ScenarioItem.h"
#include "engine/core/Log.h"

void StudySelectItem::awake() {
    // Bound here rather than in the layout so that every copy presses its own answers.
    const engine::Handle<StudySelectItem> self = handle<StudySelectItem>();
    if (btnSelectOne)
        btnSelectOne->onClick().addListener([self] {
            if (self) self->SetSelection(0);
        });
    if (btnSelectTwo)
        btnSelectTwo->onClick().addListener([self] {
            if (self) self->SetSelection(1);
        });
}

void StudySelectItem::SetMetaData(const ScenarioInfo& chatinfo, int index) {
    Answer& answer = index == 0 ? one : two;
    // Without row data the answer keeps its previous contents.
    if (!chatinfo.chatData) return;
    const ScenarioData& data = *chatinfo.chatData;
    answer.group = chatinfo.key;
    // A row with NPC text counts as spoken by the NPC; the player is assumed only when that text
    // is empty.
    answer.speaker = data.npc.empty() ? "player" : "npc";
    answer.type = ScenarioInfo::GetNodeType(data.selection);
    answer.chat = ScenarioItem::GetChatText(data.npc, data.player);
    const std::string npcMeaning = ScenarioItem::GetNpcTranslation(data);
    // The NPC's translation wins, and the player's is used when there is none.
    answer.meaning = npcMeaning.empty() ? ScenarioItem::GetPlayerTranslation(data) : npcMeaning;
    answer.sound = data.sound;
    answer.dictionary = data.dictionary;
}

void StudySelectItem::SetSelectButton(const std::optional<ScenarioInfo>& chatinfoOne,
                                      const std::optional<ScenarioInfo>& chatinfoTwo,
                                      const std::optional<std::string>& queryKor,
                                      const std::optional<std::string>& queryTranslation, bool isPeep) {
    const auto setAnswer = [this](const std::optional<ScenarioInfo>& info, int index,
                                  engine::Handle<engine::ui::Button>& button, engine::Handle<engine::ui::Text>& text) {
        const bool present = info && info->chatData;
        if (present) {
            // Runs before the label is set, because the label is read from the answer filled here.
            SetMetaData(*info, index);
            if (text) text->setText(index == 0 ? one.chat : two.chat);
        }
        if (button) button->node().setActive(present);
    };
    setAnswer(chatinfoOne, 0, btnSelectOne, txtBtnSelectOne);
    setAnswer(chatinfoTwo, 1, btnSelectTwo, txtBtnSelectTwo);
    if (txtQueryLang) txtQueryLang->node().setActive(isPeep);
    // Both texts are needed: with only one of them the prompt is emptied and its panel hidden.
    const bool hasQuery = queryKor && queryTranslation;
    if (txtQueryKor) txtQueryKor->setText(hasQuery ? *queryKor : std::string());
    if (txtQueryLang) txtQueryLang->setText(hasQuery ? *queryTranslation : std::string());
    if (queryObj) queryObj->setActive(hasQuery);
}

void StudySelectItem::SetSelection(int selectionIdx) {
    const Answer& answer = selectionIdx == 0 ? one : two;
    engine::Log::info("SetSelection: " + answer.group + " / " + answer.speaker + " / " + answer.chat);
    // Without a listener the press is logged and dropped, since calling an empty std::function
    // would throw.
    if (!onAnswer) {
        engine::Log::error("StudySelectItem: no dialogue screen listens to the answers");
        return;
    }
    onAnswer(answer.group);
}
