/*
 * Builds the search address for a word and hands it to the system browser. SetLink comes first: it
 * stores the address that OpenUrl opens and sets the label that GetPreferredWidth measures.
 */
#include "app/study/DictionaryLink.h"

#include "app/account/NetworkSettings.h"
#include "app/account/UtilNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Browser.h"

std::string DictionaryLink::BaseAddress() {
    std::string base = NetworkSettings::DictionaryAddress();
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

void DictionaryLink::SetLink(const std::string& text, NATION nation) {
    const auto index = static_cast<std::size_t>(nation);
    // An edition outside the tables yields empty strings instead of a read past their end. ENG
    // gives the path "/eng/dicSearch/search" with nation=eng and nationCode=6.
    const std::string_view val = index < nationVal.size() ? nationVal[index] : "";
    const std::string_view code = index < nationCode.size() ? nationCode[index] : "";
    _url = BaseAddress() + "/" + std::string(val) + "/dicSearch/search?nation=" + std::string(val) +
           "&nationCode=" + std::string(code) + "&mainSearchWord=" + UtilNetwork::EscapeURL(text);
    _text = text;
    if (textComp) textComp->setText(text);
}

float DictionaryLink::GetPreferredWidth() const { return (textComp ? textComp->preferredWidth() : 0) + kWidthPadding; }

void DictionaryLink::OpenUrl() {
    if (_url.empty()) {
        engine::Log::warning("DictionaryLink: no address set");
        return;
    }
    engine::Browser::of(engine()).openUrl(_url);
}
