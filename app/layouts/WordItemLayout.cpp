/*
 * Builds the node tree of one list entry on a root that must already have a RectTransform. The
 * background is created first, so the texts and pictures added after it lie on top. Word and
 * meaning start empty, and the selection highlight starts hidden. A press goes from the button on
 * the root to the WordItem component beside it.
 */
#include "app/layouts/WordItemLayout.h"

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/study/WordItem.h"
#include "engine/core/Node.h"
#include "engine/media/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;
using namespace kit;

void buildWordItem(engine::Node& root) {
    constexpr float width = 352;  // the list's width less its padding; the column stretches it
    auto& rect = ui::RectTransform::required(root);
    rect.setSizeDelta({width, kWordItemHeight});
    root.addComponent<ui::LayoutElement>().setPreferredHeight(kWordItemHeight);
    root.setTag(WordItem::kTag);
    auto& item = root.addComponent<WordItem>();
    for (int i = 0; i < 3; ++i) root.addComponent<engine::AudioPlayer>();

    engine::Node& background = fill(root, nodes::Background);
    auto& face = panel(background, theme::background, theme::radiusM);
    engine::Node& on = fill(background, "On");
    // The highlight covers the face the button uses as its target graphic, so it must let touches
    // through.
    panel(on, theme::primary, theme::radiusM).setRaycastTarget(false);
    // Insetting the softer fill by 6 leaves a ring of the primary colour showing around it.
    engine::Node& onInner = fillInset(on, "Inner", 6);
    panel(onInner, theme::primarySoft, theme::radiusM - 4).setRaycastTarget(false);
    on.setActive(false);

    auto& press = root.addComponent<ui::Button>();
    press.setTargetGraphic(&face);
    // The listener keeps a handle, tested at each press, so a destroyed item is skipped.
    engine::Handle<WordItem> target = item.handle<WordItem>();
    press.onClick().addListener([target] {
        if (target) target->OnTouchItem();
    });

    constexpr float pad = theme::spaceS;
    // The word keeps clear of the stars in the top right corner; a long one gets smaller instead.
    constexpr float starsWidth = 3 * 30 + theme::spaceXs;
    engine::Node& word = box(root, "TxtWord", {pad, 18, width - 2 * pad - starsWidth, 64});
    label(word, "", 40, theme::ink, true).setBestFit(true, 24, 40);
    // The 44 leaves room for the 36 wide dictionary mark and a gap of 8.
    engine::Node& meaning = box(root, "TxtMeaning", {pad + 44, 84, width - 2 * pad - 44, 48});
    label(meaning, "", theme::fontCaption * 0.9f, theme::inkSecondary).setBestFit(true, 20, theme::fontCaption * 0.9f);
    engine::Node& icon = box(root, nodes::IconDictionary, {pad, 88, 36, 36});
    picture(icon, "Images/Icons/dictionary");

    engine::Node& stars = box(root, nodes::Stars, {width - pad - 3 * 30, 0, 3 * 30, 30});
    for (int i = 0; i < 3; ++i) {
        // Stars are 28 wide at steps of 30, so they start at 0, 30 and 60.
        engine::Node& star = box(stars, "Star" + std::to_string(i + 1), {static_cast<float>(i) * 30, 0, 28, 28});
        picture(star, "Images/Icons/star_on");
    }
    // The stars sit in the card's top right corner, above the word's line.
    ui::RectTransform::required(stars).setAnchoredPosition({width - pad - 90, -12});
}
