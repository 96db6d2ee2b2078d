#include "app/state/UtilGUILang.h"

#include "app/content/LanguageColumns.h"
#include "app/state/GlobalState.h"

std::string FindGUIText(const Rows<GUITextData>& rows, std::string_view key, LANGCODE lang) {
    if (!rows) return {};
    for (const GUITextData& row : *rows)
        if (row.key == key) return textIn(row, lang);
    return {};
}

std::string UtilGUILang::GetLangText(const std::string& lookupKey) const {
    // Before an identity exists (first start) the Korean texts are shown.
    const LANGCODE lang = GlobalState::gAuth ? GlobalState::gAuth->langCode : LANGCODE::KOR;
    std::string text = FindGUIText(GlobalState::gGUITextData, lookupKey, lang);
    if (text.empty() && textComp) text = textComp->text();
    return prevText + text + nextText;
}

void UtilGUILang::start() {
    if (!GlobalState::gGUITextData || !textComp) return;
    textComp->setText(GetLangText(key));
}
