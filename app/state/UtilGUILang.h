// The interface-text lookup: fills a label with the text of its key in the learner's language,
// from the GUIText rows of the global state. Layouts put one on each fixed label; screens that
// build texts in code add one to themselves and call GetLangText.
#pragma once

#include <string>
#include <string_view>

#include "app/content/Enums.h"
#include "app/content/GUITextData.h"
#include "app/content/Table.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

// The text of the first row with exactly this key, in `lang`; empty when there is no such row.
std::string FindGUIText(const Rows<GUITextData>& rows, std::string_view key, LANGCODE lang);
// The learner's text of `key` from the global state's rows, or `korean` when there is none.
std::string GUITextOr(std::string_view key, std::string_view korean);

class UtilGUILang : public engine::ComponentOf<UtilGUILang> {
public:
    std::string key;
    std::string prevText;  // put before the looked-up text
    std::string nextText;  // put after it
    // The label to fill; its layout text stands in for a key without text.
    engine::Handle<engine::ui::Text> textComp;

    // prevText + the text of `key` (or the label's layout text when that is empty) + nextText.
    std::string GetLangText(const std::string& key) const;
    // For texts built in code: the text of `key`, or the caller's own Korean text when the table
    // has none, so that a gap in the table never leaves a blank.
    std::string GetLangText(const std::string& key, std::string_view korean) const;

protected:
    // A label filled once would keep the language of its first showing: a dialog built at the start
    // screen outlives a language change there. Each showing fills it again when the language moved.
    // A copy of a template is filled as it is enabled, so its first frame is drawn translated.
    void onEnable() override;
    void start() override;

private:
    void fill();

    bool filled_ = false;
    LANGCODE filledIn_ = LANGCODE::KOR;
    std::string layoutText_;  // the label's text before the first fill
};
