#include "app/navigation/ModalSubtitle.h"

#include <array>
#include <utility>

#include "app/state/GlobalState.h"
#include "app/state/UtilGUILang.h"
#include "engine/ui/RectTransform.h"

std::string_view ModalSubtitle::KeyForTitle(std::string_view title) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kKeys{{
        {"Profile", "n_profile"},
        {"Select Language", "n_language"},
        {"Are you sure?", "n_are_you_sure"},
        {"Tovi ･ Velkor Login", "n_login"},
        {"Study Alarm Setting", "n_alarm"},
        {"Keyboard shortcuts", "n_keys_title"},
    }};
    for (const auto& [fixed, key] : kKeys)
        if (fixed == title) return key;
    return {};
}

void ModalSubtitle::SetTitle(const std::string& text) {
    key_ = std::string(KeyForTitle(text));
    fixedTitle_ = text;
    refresh();
}

std::string ModalSubtitle::shownText() const {
    return subtitle && subtitle->node().activeSelf() ? subtitle->text() : std::string();
}

void ModalSubtitle::onEnable() { refresh(); }

void ModalSubtitle::refresh() {
    if (!subtitle || !title) return;
    // Before an identity exists (first start) the Korean texts are shown, as everywhere else.
    const LANGCODE lang = GlobalState::LearnerLanguage();
    const std::string text = key_.empty() ? std::string() : FindGUIText(GlobalState::gGUITextData, key_, lang);
    // A Korean learner reads a Korean screen: the title itself in Korean, nothing under it. Before
    // any learner exists (first start) the title stays the system's, the Korean text below it.
    const bool korean = GlobalState::gAuth && lang == LANGCODE::KOR && !text.empty();
    if (!key_.empty()) title->setText(korean ? text : fixedTitle_);
    // An English learner reads the title itself; nothing is said twice.
    const bool show = !korean && lang != LANGCODE::ENG && !text.empty() && text != title->text();
    subtitle->setText(show ? text : std::string());
    subtitle->node().setActive(show);
    if (auto* rect = engine::ui::RectTransform::of(title->node()))
        rect->setOffsetMin({rect->offsetMin().x, show ? subtitleHeight : 0.0f});
}
