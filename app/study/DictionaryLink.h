// One link of the dialogue's dictionary strip: a word of the current line that opens the learners'
// dictionary's search for it in the system browser. The dictionary's base address is a setting
// (NetworkSettings::DictionaryAddress); the search path and its query are the service's own.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class DictionaryLink : public engine::ComponentOf<DictionaryLink> {
public:
    // The dictionary's editions; the order differs from LANGCODE.
    enum class NATION { KOR = 0, ENG = 1, CHN = 2, IDN = 3, VNM = 4, RUS = 5 };
    static constexpr std::array<std::string_view, 6> nationVal{"", "eng", "chn", "ind", "vie", "rus"};
    static constexpr std::array<std::string_view, 6> nationCode{"", "6", "11", "4", "2", "5"};

    // Room around the word on the link, in layout units.
    static constexpr float kWidthPadding = 30;

    engine::Handle<engine::ui::Text> textComp;
    std::string _url;
    std::string _text;

    // The dictionary's base address from the settings, without a trailing "/".
    static std::string BaseAddress();

    void SetLink(const std::string& text, NATION nation);
    // The word's preferred width plus the padding.
    float GetPreferredWidth() const;
    // Opens the search address in the browser; nothing before SetLink.
    void OpenUrl();
};
