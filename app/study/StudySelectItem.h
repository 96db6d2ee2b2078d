// The choice panel of the dialogue: the prompt with its translation and the two answers the
// learner can give. Each answer keeps the data of its row (the first row of its branch); a press
// hands its branch key to `onAnswer`, set by the dialogue screen, which goes on along that branch.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/study/ScenarioInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class StudySelectItem : public engine::ComponentOf<StudySelectItem> {
public:
    struct Answer {
        std::string group;
        std::string speaker;
        ScenarioInfo::Type type = ScenarioInfo::Type::NORMAL;
        std::string chat;  // Korean, as written
        std::string meaning;
        std::string sound;
        std::vector<std::string> dictionary;
    };

    engine::Handle<engine::ui::Button> btnSelectOne;
    engine::Handle<engine::ui::Button> btnSelectTwo;
    engine::Handle<engine::ui::Text> txtBtnSelectOne;
    engine::Handle<engine::ui::Text> txtBtnSelectTwo;
    engine::Handle<engine::Node> queryObj;
    engine::Handle<engine::ui::Text> txtQueryKor;
    engine::Handle<engine::ui::Text> txtQueryLang;

    Answer one;
    Answer two;
    // Told the branch key of the answer pressed.
    std::function<void(const std::string& group)> onAnswer;

    // Shows the answers that are present (absent ones hide their button) and the prompt when both
    // of its texts are given; the prompt's translation only with `isPeep`.
    void SetSelectButton(const std::optional<ScenarioInfo>& chatinfoOne, const std::optional<ScenarioInfo>& chatinfoTwo,
                         const std::optional<std::string>& queryKor, const std::optional<std::string>& queryTranslation,
                         bool isPeep);
    // Fills answer one (index 0) or two (any other index) from its row.
    void SetMetaData(const ScenarioInfo& chatinfo, int index);
    // Answer one for 0, answer two otherwise: `onAnswer` hears its group.
    void SetSelection(int selectionIdx);

protected:
    void awake() override;
};
