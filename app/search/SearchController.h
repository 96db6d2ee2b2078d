// The course search screen: a field and the entries that match what is typed, refreshed as the
// learner types (the input method's syllable in composition included). Touching a result opens
// its chapter's word or grammar screen at that entry, with the chapter's study list behind it in
// the back history. The screen lies over the current one as a window, so the back key and the
// header treat it as they treat a dialog; closed, it is gone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/search/SearchIndex.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine {
class Engine;
}

class SearchController : public engine::ComponentOf<SearchController> {
public:
    // Copied under the screen's canvas; the copy is named "Window(Clone)" like every dialog.
    static constexpr const char* kTemplatePath = "Prefabs/Search/Window";
    // Results beyond these would only be scrolled past; a narrower query finds the rest.
    static constexpr std::size_t kMaxResults = 40;

    // ---- Inputs set by the layout.
    engine::Handle<engine::ui::InputField> field;
    engine::Handle<engine::Node> results;         // the column the rows go into
    engine::Handle<engine::Node> resultTemplate;  // a row (SearchResultItem, Button), inactive
    engine::Handle<engine::ui::Text> notice;      // the hint before typing, or that nothing matched

    // Opens the search over the current screen (or gives the open one the focus again); false
    // when the screen has no canvas or the template is missing (logged).
    static bool Open(engine::Engine& engine);
    // The open search screen, or null.
    static SearchController* Current(engine::Engine& engine);

    // What is typed: the field's text with the composition at the caret while it is focused.
    std::string Query() const;
    // Shows the results of `query` (what typing does every frame the query changes).
    void ShowResults(const std::string& query);
    // Leaves for the entry's step screen, opened at the entry.
    void OpenEntry(const SearchEntry& entry);
    void Close();

    const std::vector<SearchHit>& hits() const { return hits_; }

protected:
    void start() override;
    void update() override;
    void onDisable() override;

private:
    void fillRow(engine::Node& row, const SearchEntry& entry);

    const SearchIndex* index_ = nullptr;
    std::string shown_;
    bool started_ = false;
    std::vector<SearchHit> hits_;
};
