// The introduction screen: the program presented in tabs, each tab a page of texts from the
// Introduce table in the learner's language (the second page also shows a map for that
// language). A page's texts are filled the first time its tab is opened.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/content/IntroduceData.h"
#include "app/content/Table.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class IntroduceController : public engine::ComponentOf<IntroduceController> {
public:
    // One tab: its button (with children "BtnActive" and "BtnInActive"), its page and the page's
    // scroll content.
    struct Components {
        engine::Handle<engine::Node> menuBtn;
        engine::Handle<engine::Node> page;
        engine::Handle<engine::Node> pageContent;
    };
    // A text widget and the key of its row in the Introduce table.
    struct TextComponent {
        std::string key;
        engine::Handle<engine::ui::Text> textComp;
    };
    struct TextsInPage {
        std::vector<TextComponent> texts;
    };

    // The picture folder of the maps, one per language.
    static constexpr const char* kMapFolder = "Images/Introduce/";

    // Reads the Introduce table from the content folder; one that cannot be read is logged and
    // leaves the pages empty.
    void LoadContent(const std::filesystem::path& dataFolder);

    // ---- Inputs set by the screen layout (the table by LoadContent).
    engine::Handle<engine::Node> header;
    Rows<IntroduceData> introduceData;
    std::vector<Components> components;
    std::vector<TextsInPage> textsInPages;
    std::vector<TextComponent> textsInTabs;
    engine::Handle<engine::ui::Image> imgMap;

    // ---- State.
    std::map<std::string, std::shared_ptr<const IntroduceData>> introduceDic;
    std::vector<bool> isLoadedPerPage;

    // Bound to each tab button with its page number.
    void SetTextLang(int pageIdx);
    // Bound to link buttons; an empty address does nothing.
    void GoToLinkPage(const std::string& url);
    void SetTabLang();
    void DisplayPage(int pageIdx);

protected:
    void start() override;

private:
    // Fills each widget with its row's text; a key the table lacks leaves its widget as laid out.
    void fillTexts(const std::vector<TextComponent>& texts) const;
};
