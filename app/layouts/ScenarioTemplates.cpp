// The templates of the dialogue screen. Bubbles are drawn as white cards with an outline (grey
// for the partner, blue for the learner) next to the speaker's round picture; the partner speaks
// from the left, the learner from the right.
#include "app/layouts/Scenes.h"

#include <string>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/ScenarioLayout.h"
#include "app/navigation/NodeNames.h"
#include "app/study/DictionaryLink.h"
#include "app/study/ScenarioItem.h"
#include "app/study/ScenarioModal.h"
#include "app/study/StudySelectItem.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;
using namespace scenariolayout;
using engine::text::HorizontalAlign;
using engine::text::VerticalAlign;

namespace {

// A child spanning its parent's width, `height` tall, `top` below the parent's top edge.
engine::Node& topRow(engine::Node& parent, std::string name, float top, float height, float inset = 0) {
    engine::Node& node = ui::createUiNode(parent, std::move(name));
    auto& rect = ui::RectTransform::required(node);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    // Heights count upwards from the anchor, so a row that lies lower needs a negative offset. The
    // width is relative to the parent's: an inset of 20 in a parent 1000 wide gives 960, centred
    // by the pivot.
    rect.setAnchoredPosition({0, -top});
    rect.setSizeDelta({-2 * inset, height});
    return node;
}

// A bubble row: the speaker's round picture on one side and the outlined card on the other.
void buildBubble(engine::Node& root, bool learner) {
    auto& rootRect = ui::RectTransform::required(root);
    rootRect.setSizeDelta({kChatRowWidth, kChatMinHeight});
    auto& item = root.addComponent<ScenarioItem>();

    // The learner's picture ends at the row's right edge, the partner's starts at its left edge.
    const float avatarX = learner ? kChatRowWidth - kAvatarSize : 0;
    engine::Node& avatar = box(root, "Avatar", {avatarX, 0, kAvatarSize, kAvatarSize});
    // This panel and the card's two panels let touches through, so a drag that starts on them can
    // reach the chat area behind and scroll the list.
    panel(avatar, learner ? theme::primarySoft : theme::surface, theme::radiusPill).setRaycastTarget(false);
    // A margin of 6 on each side leaves a picture of 120 in the 132-unit disc, whose colour shows
    // as a ring around it.
    engine::Node& face = box(avatar, "ImgChat", {6, 6, kAvatarSize - 12, kAvatarSize - 12});
    item.ImgChat = picture(face, "").handle<ui::Image>();

    // The card leaves room for the picture on one side and keeps a gap on the other, as chats do.
    constexpr float gap = theme::spaceS, farSide = theme::spaceXl;
    // Both speakers get the same card width. The partner's card starts one gap after the picture
    // and ends farSide before the row's right edge; the learner's starts at farSide and ends one
    // gap before the picture.
    constexpr float width = kChatRowWidth - kAvatarSize - gap - farSide;
    const float x = learner ? farSide : kAvatarSize + gap;
    engine::Node& card = box(root, "RtChat", {x, 0, width, kChatMinHeight});
    panel(card, learner ? theme::bubblePlayerOutline : theme::bubbleNpcOutline, theme::radiusL).setRaycastTarget(false);
    // The outline is the part of the card that this smaller panel leaves uncovered, 3 units all
    // round. The corner radius shrinks by the same 3 so that the line keeps its thickness in the
    // corners.
    engine::Node& inner = fillInset(card, "Fill", 3);
    panel(inner, learner ? theme::bubblePlayer : theme::bubbleNpc, theme::radiusL - 3).setRaycastTarget(false);
    // The fill and the text are both anchored to the card, so resizing this one rect carries them
    // along.
    item.RtChat = ui::RectTransform::required(card).handle<ui::RectTransform>();

    engine::Node& text = fill(card, "TxtChat");
    // The padding takes 72 units off the card's width and 52 off its height, so a card of the
    // smallest height, 132, leaves 80 for the text.
    ui::RectTransform::required(text).setOffsetMin({kBubblePadX, kBubblePadY});
    ui::RectTransform::required(text).setOffsetMax({-kBubblePadX, -kBubblePadY});
    auto& chat = label(text, "", theme::fontBody, theme::ink, false, HorizontalAlign::Left, VerticalAlign::Middle);
    chat.setLineSpacing(theme::lineHeightTight);
    chat.setRichText(true);
    item.TxtChat = chat.handle<ui::Text>();
}

void buildStudyLine(engine::Node& root) {
    auto& rootRect = ui::RectTransform::required(root);
    rootRect.setAnchors({0, 1}, {1, 1});
    rootRect.setPivot({0.5f, 1});
    // The width follows the parent; 120 is just the starting height, enough for the Korean row (0
    // to 64) and the pronunciation (64 to 120).
    rootRect.setSizeDelta({0, 120});
    auto& item = root.addComponent<ScenarioItem>();
    root.addComponent<engine::AudioPlayer>();

    engine::Node& korean = topRow(root, "TxtKorean", 0, 64);
    auto& koreanText =
        label(korean, "", theme::fontBody + 4, theme::ink, true, HorizontalAlign::Left, VerticalAlign::Top);
    koreanText.setLineSpacing(theme::lineHeightTight);
    koreanText.setRichText(true);
    // The item keeps this row's node here, not the text component as for a bubble, so its user has
    // to get the Text from the node.
    item.txtKorean = korean.handle();
    // The pronunciation, in the translations' grey at the line's size, so the two compare at a glance.
    engine::Node& said = topRow(root, "TxtSaid", 64, 56);
    auto& saidText =
        label(said, "", theme::fontBody, theme::inkSecondary, false, HorizontalAlign::Left, VerticalAlign::Top);
    saidText.setLineSpacing(theme::lineHeightTight);
    // Markup is read in the Korean line but not here, so the pronunciation shows exactly the
    // characters it is given.
    saidText.setRichText(false);
    item.txtSaid = said.handle();
    // The pronunciation (64 to 120) and the translation (64 to 112) start at the same height, so
    // they would overlap if both were shown where they are built. It stays hidden until it is
    // wanted, and the translation must then be moved.
    said.setActive(false);
    engine::Node& lang = topRow(root, nodes::TxtLang, 64, 48);
    auto& langText =
        label(lang, "", theme::fontCaption, theme::inkSecondary, false, HorizontalAlign::Left, VerticalAlign::Top);
    langText.setLineSpacing(theme::lineHeightTight);
    item.txtLang = lang.handle();
}

// An answer: a soft blue button with its Korean text.
void answerButton(engine::Node& group, std::string name, float top, engine::Handle<ui::Button>& button,
                  engine::Handle<ui::Text>& text) {
    engine::Node& node = topRow(group, std::move(name), top, 132);
    auto& press = faceButton(node, theme::primarySoft, theme::radiusM);
    engine::Node& labelNode = fill(node, "Text");
    // The text keeps 8 units clear above and below, which leaves it 116 of the button's 132.
    ui::RectTransform::required(labelNode).setOffsetMin({theme::spaceM, 8});
    ui::RectTransform::required(labelNode).setOffsetMax({-theme::spaceM, -8});
    auto& labelText = label(labelNode, "", theme::fontBody, theme::primaryStrong, true, HorizontalAlign::Center);
    // A long answer is shrunk to fit, down to size 28, instead of making the button grow; the
    // positions of both answers rely on the fixed height.
    labelText.setBestFit(true, 28, theme::fontBody);
    labelText.setLineSpacing(theme::lineHeightTight);
    // The handles go straight into the caller's fields. No press listener is added here, so the
    // button does nothing until one is attached through them.
    button = press.handle<ui::Button>();
    text = labelText.handle<ui::Text>();
}

void buildStudySelection(engine::Node& root) {
    ui::RectTransform::required(root).stretchToParent();
    auto& select = root.addComponent<StudySelectItem>();
    root.addComponent<engine::AudioPlayer>();
    engine::Node& group = fill(root, nodes::BtnGroup);

    // Inside these 168 units the Korean question takes 0 to 100 and its translation 104 to 164.
    engine::Node& query = topRow(group, nodes::Query, 0, 168);
    engine::Node& queryKor = topRow(query, "TxtKor", 0, 100);
    auto& korText = label(queryKor, "", theme::fontBody, theme::ink, true, HorizontalAlign::Center);
    korText.setBestFit(true, 28, theme::fontBody);
    korText.setLineSpacing(theme::lineHeightTight);
    engine::Node& queryLang = topRow(query, nodes::TxtLang, 104, 60);
    auto& langText = label(queryLang, "", theme::fontCaption, theme::inkSecondary, false, HorizontalAlign::Center);
    langText.setBestFit(true, 24, theme::fontCaption);
    select.queryObj = query.handle();
    select.txtQueryKor = korText.handle<ui::Text>();
    select.txtQueryLang = langText.handle<ui::Text>();

    answerButton(group, "BtnSelectOne", 176, select.btnSelectOne, select.txtBtnSelectOne);
    // The first answer starts 8 below the question block and ends at 176 + 132 = 308; the second
    // follows after one gap. The 132 repeats the height set in answerButton, so change both
    // together.
    answerButton(group, "BtnSelectTwo", 176 + 132 + theme::spaceS, select.btnSelectTwo, select.txtBtnSelectTwo);
}

void buildDictLink(engine::Node& root) {
    ui::RectTransform::required(root).setSizeDelta({200, 84});
    auto& face = panel(root, theme::surface, theme::radiusPill);
    auto& link = root.addComponent<DictionaryLink>();
    auto& element = root.addComponent<ui::LayoutElement>();
    // The dictionary strip's row controls the size of its children, so the size set above does not
    // hold there; this is the height the link asks for.
    element.setPreferredHeight(84);
    auto& press = root.addComponent<ui::Button>();
    // The button is on the same node as the pill, so it is given the pill's image as the graphic
    // that shows its states.
    press.setTargetGraphic(&face);
    engine::Node& text = fill(root, "Text");
    auto& word = label(text, "", theme::fontCaption, theme::primaryStrong, true, HorizontalAlign::Center);
    link.textComp = word.handle<ui::Text>();
    // The copy's press opens the copy's own address: the handle is remapped into each copy.
    press.onClick().addListener([target = link.handle<DictionaryLink>()] {
        if (target) target->OpenUrl();
    });
}

void buildAlert(engine::Node& root) {
    // The height 320 is written here and again in HeightChat, from which the list takes the row's
    // height. If they differ, the card no longer matches the space kept for it.
    ui::RectTransform::required(root).setSizeDelta({kChatRowWidth, 320});
    // The chat list sizes every row by its ScenarioItem.
    root.addComponent<ScenarioItem>().HeightChat = 320;
    panel(root, theme::surface, theme::radiusL).setRaycastTarget(false);
    engine::Node& text = fill(root, "Text");
    ui::RectTransform::required(text).setOffsetMin({theme::spaceL, theme::spaceL});
    ui::RectTransform::required(text).setOffsetMax({-theme::spaceL, -theme::spaceL});
    auto& notice = label(text, "이 단원에는 아직 대화가 없어요.", theme::fontBody, theme::inkSecondary, false,
                         HorizontalAlign::Center);
    notice.setBestFit(true, 28, theme::fontBody);
    notice.setLineSpacing(theme::lineHeightTight);
    translate(text, notice, "n_no_scenario");
}

void buildStoryComplete(engine::Node& root) {
    ui::RectTransform::required(root).setSizeDelta({840, 560});
    auto& modal = root.addComponent<ScenarioModal>();
    engine::Node& message = box(root, "TxtMessage", {0, 0, 840, 180});
    modal.txtMessage =
        label(message, "", theme::fontHeading, theme::ink, true, HorizontalAlign::Center).handle<ui::Text>();
    constexpr float size = 180, gapX = 20;
    for (int i = 0; i < 8; ++i) {
        // Four stickers and three gaps take 4 * 180 + 3 * 20 = 780 of the 840 units, so 30 is left
        // on each side and the columns start at 30, 230, 430 and 630. The remainder of i / 4 picks
        // the column and the whole part the row: sticker 5 goes to column 1, row 1, at x 230 and y
        // 390.
        const float x = (840 - 4 * size - 3 * gapX) / 2 + static_cast<float>(i % 4) * (size + gapX);
        const float y = 190 + static_cast<float>(i / 4) * (size + gapX);
        engine::Node& slot = box(root, "Sticker" + std::to_string(i), {x, y, size, size});
        // The loop's count has to agree with the size of stickerImages, which is indexed directly.
        modal.stickerImages[static_cast<std::size_t>(i)] = picture(slot, "").handle<ui::Image>();
    }
}

template <void (*Build)(engine::Node&)>
void registerBuilt(engine::Engine& engine, const char* path) {
    // The builder is a template argument, not a captured value, so the callback holds no state of
    // its own.
    engine.resources().registerTemplate(path, [](engine::Node& root) {
        // Every builder begins by requiring a RectTransform on the root, so it has to be added
        // before Build runs.
        root.addComponent<ui::RectTransform>();
        Build(root);
    });
}

// registerBuilt accepts only functions that take the root alone, so these two wrappers fix the
// speaker.
void buildNpcBubble(engine::Node& root) { buildBubble(root, false); }
void buildPlayerBubble(engine::Node& root) { buildBubble(root, true); }

}  // namespace

// The paths are the constants that buildScenarioScene looks up, so this has to run before that
// scene is built; otherwise its template handles stay empty.
void registerScenarioTemplates(engine::Engine& engine) {
    registerBuilt<buildNpcBubble>(engine, kChatNpcTemplate);
    registerBuilt<buildPlayerBubble>(engine, kChatPlayerTemplate);
    registerBuilt<buildStudyLine>(engine, kStudyLineTemplate);
    registerBuilt<buildStudySelection>(engine, kStudySelectionTemplate);
    registerBuilt<buildDictLink>(engine, kDictLinkTemplate);
    registerBuilt<buildAlert>(engine, kScenarioAlertTemplate);
    registerBuilt<buildStoryComplete>(engine, kStoryCompleteTemplate);
}
