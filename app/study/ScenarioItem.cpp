/*
 * Fills one dialogue line on screen from a table row, as a chat bubble or as a study line. Both
 * paths first keep the row's data in the item, then set the texts and measure them, leaving the
 * result in HeightChat or HeightStudy. A bubble picks its translation by the learner's language,
 * while a study line is handed its translation by the caller. Language, character and chapter come
 * from GlobalState at the time of the call, so a later change there shows only once the item is
 * set again.
 */
#include "app/study/ScenarioItem.h"

#include <cmath>

#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/MediaLibrary.h"

namespace {

std::array<std::string, 2> translationsIn(const ScenarioData& d, LANGCODE lang) {
    switch (lang) {
        case LANGCODE::CHN: return {d.npctranslationchn, d.playertranslationchn};
        case LANGCODE::IDN: return {d.npctranslationidn, d.playertranslationidn};
        case LANGCODE::VNM: return {d.npctranslationvnm, d.playertranslationvnm};
        case LANGCODE::RUS: return {d.npctranslationrus, d.playertranslationrus};
        // ENG and every code without a case, KOR among them, get the English columns; this is what
        // gives a Korean learner English in GetTranslation.
        default: return {d.npctranslationusa, d.playertranslationusa};
    }
}

// Decides whether the row's own Korean text stands in for a translation. The languages with
// translation columns are listed, so KOR and any code not named here count as Korean.
bool isStoredInKorean(LANGCODE lang) {
    switch (lang) {
        case LANGCODE::ENG:
        case LANGCODE::CHN:
        case LANGCODE::IDN:
        case LANGCODE::VNM:
        case LANGCODE::RUS: return false;
        default: return true;
    }
}

}  // namespace

std::string ReplaceNameMarker(std::string text) {
    const auto character =
        static_cast<std::size_t>(GlobalState::gAuth ? GlobalState::gAuth->character : CHARACTER::tingting);
    // A character beyond the table gives an empty name, which removes the marker from the line
    // instead of reading out of range.
    const std::string_view name = character < Character::KOR.size() ? Character::KOR[character] : "";
    const std::string_view marker = kNameMarker;
    // The search goes on behind the inserted name, so the inserted text is never searched itself
    // and the loop ends whatever the name holds.
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + name.size()))
        text.replace(at, marker.size(), name);
    return text;
}

const std::string& ScenarioItem::GetChatText(const std::string& npc, const std::string& player) {
    return npc.empty() ? player : npc;
}

std::string ScenarioItem::GetNpcTranslation(const ScenarioData& data) {
    const LANGCODE lang = GlobalState::LearnerLanguage();
    return isStoredInKorean(lang) ? data.npc : translationsIn(data, lang)[0];
}

std::string ScenarioItem::GetPlayerTranslation(const ScenarioData& data) {
    const LANGCODE lang = GlobalState::LearnerLanguage();
    return isStoredInKorean(lang) ? data.player : translationsIn(data, lang)[1];
}

std::array<std::string, 2> ScenarioItem::GetTranslation(const ScenarioData& data) {
    return translationsIn(data, GlobalState::LearnerLanguage());
}

void ScenarioItem::SetMetaData(const std::string& key, const ScenarioData& data) {
    group = key;
    speaker = data.npc.empty() ? "player" : "npc";
    type = ScenarioInfo::GetNodeType(data.selection);
    chat = ReplaceNameMarker(GetChatText(data.npc, data.player));
    const std::string npcMeaning = GetNpcTranslation(data);
    // The NPC's side goes first, in the same order as GetChatText, so text and meaning come from
    // the same speaker when the row fills only one side.
    meaning = npcMeaning.empty() ? GetPlayerTranslation(data) : npcMeaning;
    sound = data.sound;
    dictionary = data.dictionary;
}

void ScenarioItem::SetChatItem(const ScenarioInfo& info) {
    // Without a row the item keeps whatever it showed before, its height included.
    if (!info.chatData) return;
    SetMetaData(info.key, *info.chatData);
    const Progress* progress = GlobalState::gProgress.get();
    // Missing progress counts as category 0 and chapter 0. The NPC's picture is looked up by both,
    // so category 2 and chapter 5 give "2-5"; the player's goes by category alone.
    const int category = progress ? progress->Category.value_or(0) : 0;
    const int chapter = progress ? progress->Chapter.value_or(0) : 0;
    std::string picture;
    if (speaker == "npc") {
        const auto found =
            GlobalState::gNpcImageCollection.find(std::to_string(category) + "-" + std::to_string(chapter));
        if (found != GlobalState::gNpcImageCollection.end()) picture = "Npc/" + found->second;
    } else {
        const auto found = GlobalState::gPlayerImageCollection.find(category);
        if (found != GlobalState::gPlayerImageCollection.end()) picture = "Player/" + found->second;
    }
    if (ImgChat) {
        // With no entry for the chapter the image keeps its present picture, and only a warning is
        // logged.
        if (picture.empty())
            engine::Log::warning("ScenarioItem: no picture of the " + speaker + " for this chapter");
        else
            ImgChat->setPicture(engine::MediaLibrary::of(engine()).loadPicture(kImageFolder + picture));
    }
    if (!TxtChat) return;
    TxtChat->setText(chat);
    const auto& rect = engine::ui::RectTransform::required(TxtChat->node());
    // Measured after setText because the height depends on the new text. The offsets count without
    // their sign: a text 60 high with offsets of 10 and -12 makes a bubble of 82.
    // ScenarioListLayout later reads this value as the row's height.
    HeightChat = TxtChat->preferredHeight() + std::abs(rect.offsetMin().y) + std::abs(rect.offsetMax().y);
    if (RtChat) RtChat->setSizeWithCurrentAnchors(engine::ui::Axis::Vertical, HeightChat);
}

ScenarioItem& ScenarioItem::SetStudyItem(const std::string& key, const std::string& Selection, const std::string& Npc,
                                         const std::string& Player, const std::string& NpcTranslation,
                                         const std::string& PlayerTranslation, const std::string& Sound,
                                         const std::vector<std::string>& Dictionary, bool isMeaningShow) {
    group = key;
    speaker = Npc.empty() ? "player" : "npc";
    type = ScenarioInfo::GetNodeType(Selection);
    chat = ReplaceNameMarker(GetChatText(Npc, Player));
    meaning = NpcTranslation.empty() ? PlayerTranslation : NpcTranslation;
    sound = Sound;
    dictionary = Dictionary;
    auto* korean = txtKorean ? txtKorean->getComponent<engine::ui::Text>() : nullptr;
    auto* lang = txtLang ? txtLang->getComponent<engine::ui::Text>() : nullptr;
    // The row's data is already stored at this point, but HeightStudy and the texts stay as they
    // were.
    if (!korean || !lang) {
        engine::Log::error("ScenarioItem: the study line has no txtKorean or txtLang text");
        return *this;
    }
    korean->setText(chat);
    lang->setText(meaning);
    const float koreanHeight = korean->preferredHeight();
    float saidHeight = 0;
    if (auto* said = txtSaid ? txtSaid->getComponent<engine::ui::Text>() : nullptr) {
        said->setText(pronunciation);
        txtSaid->setActive(!pronunciation.empty());
        // The row without a pronunciation gets height 0, so the translation moves up directly
        // below the Korean text.
        saidHeight = pronunciation.empty() ? 0 : said->preferredHeight();
        auto& saidRect = engine::ui::RectTransform::required(*txtSaid);
        saidRect.setSizeWithCurrentAnchors(engine::ui::Axis::Vertical, saidHeight);
        saidRect.setAnchoredPosition({0, -koreanHeight});
    }
    const float langHeight = lang->preferredHeight();
    // The translation's height counts even when isMeaningShow is false, so hiding it does not
    // change the line's height. Heights of 40, 20 and 30 make 90, with the translation placed at
    // -60.
    HeightStudy = koreanHeight + saidHeight + langHeight;
    auto& koreanRect = engine::ui::RectTransform::required(*txtKorean);
    koreanRect.setSizeWithCurrentAnchors(engine::ui::Axis::Vertical, koreanHeight);
    auto& langRect = engine::ui::RectTransform::required(*txtLang);
    langRect.setSizeWithCurrentAnchors(engine::ui::Axis::Vertical, langHeight);
    langRect.setAnchoredPosition({0, -(koreanHeight + saidHeight)});
    txtLang->setActive(isMeaningShow);
    return *this;
}
