#include "app/state/UtilGUILang.h"

#include "app/content/LanguageColumns.h"
#include "app/state/GlobalState.h"
#include "engine/core/Log.h"

std::string FindGUIText(const Rows<GUITextData>& rows, std::string_view key, LANGCODE lang) {
    if (!rows) return {};
    for (const GUITextData& row : *rows)
        if (row.key == key) return textIn(row, lang);
    return {};
}

std::string GUITextOr(std::string_view key, std::string_view korean) {
    std::string text = FindGUIText(GlobalState::gGUITextData, key, GlobalState::LearnerLanguage());
    return text.empty() ? std::string(korean) : text;
}

std::string UtilGUILang::GetLangText(const std::string& lookupKey, std::string_view korean) const {
    std::string text = GetLangText(lookupKey);
    return text == prevText + nextText ? prevText + std::string(korean) + nextText : text;
}

std::string UtilGUILang::GetLangText(const std::string& lookupKey) const {
    // Before an identity exists (first start) the Korean texts are shown.
    const LANGCODE lang = GlobalState::LearnerLanguage();
    std::string text = FindGUIText(GlobalState::gGUITextData, lookupKey, lang);
    // Without the texts loaded at all (a screen under test) the layout's text is all there is; with
    // them, an empty text is a gap in the content that a learner sees as a Korean stand-in.
    if (text.empty() && GlobalState::gGUITextData && !GlobalState::gGUITextData->empty())
        engine::Log::warning("UtilGUILang: no interface text \"" + lookupKey + "\" in language " +
                             std::to_string(static_cast<int>(lang)));
    if (text.empty()) text = filled_ ? layoutText_ : textComp ? textComp->text() : std::string();
    return prevText + text + nextText;
}

void UtilGUILang::onEnable() {
    if (!filled_) {
        // A copy of a template (a dialog) arrives with its label set: it takes its text now, since
        // one made by an update, a routine or a timed call is drawn in that frame, before its start.
        // A label being built has no textComp yet; its start fills it.
        if (textComp) fill();
        return;
    }
    const LANGCODE lang = GlobalState::LearnerLanguage();
    if (lang != filledIn_) fill();
}

void UtilGUILang::start() { fill(); }

void UtilGUILang::fill() {
    if (!GlobalState::gGUITextData || !textComp) return;
    if (!filled_) layoutText_ = textComp->text();
    textComp->setText(GetLangText(key));
    filled_ = true;
    filledIn_ = GlobalState::LearnerLanguage();
}
