// Sample records shared by the state tests: every shape a record file can take.
#pragma once

#include <string>

#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/Progress.h"

namespace samples {

// The state tests compare this record, changedSettings and fullProgress with record files kept in
// the source tree, byte for byte after a save. Changing a value in one of them means those files
// no longer match.
inline Auth koreanIdentity() {
    Auth a;
    a.type = NetworkStatus::online;
    a.cred = "토큰";
    a.socialId = "sid-1";
    a.userId = "kim@example.com";
    a.nickname = "김민수";
    a.profileImage = "VK_business/ProfileImage/사진.png";
    a.level = -7;
    a.langCode = LANGCODE::VNM;
    a.character = CHARACTER::huan;
    return a;
}

inline AppMeta changedSettings() {
    AppMeta m;
    m.isBgmPlay = false;
    m.isAlarmOn = true;
    m.isAlarmDaily = true;
    m.isAlarmWeekendSkip = true;
    m.idxTimeAMPM = 1;
    m.idxTimeHour = 11;
    m.idxTimeMinute = 59;
    m.timeAMPM = 1;
    m.timeHour = 12;
    m.timeMinute = 59;
    m.isNovice = false;
    return m;
}

// A sticker book with stickers in every chapter of every category.
inline Sticker fullBook() {
    Sticker book;
    for (int category = 1; category <= 6; ++category) {
        for (int chapter = 1; chapter <= 12; ++chapter) {
            Sticker::Content& c = book.GetContent(category, chapter);
            // The step varies with the chapter, which mixes set and null slots: chapter 1 fills 0,
            // 2, 4, 6; chapter 2 fills 0, 3, 6; chapter 3 fills all eight.
            for (int slot = 0; slot < 8; slot += (chapter % 3) + 1) {
                c.scenario[static_cast<std::size_t>(slot)] = "Images/Common/sticker" + std::to_string(slot);
            }
            c.word = "Images/Common/word";
            // Odd chapters have a text and even ones null, while exercise is always an empty text,
            // so both forms occur in one book.
            c.grammar = chapter % 2 ? std::optional<std::string>("Images/Common/grammar") : std::nullopt;
            c.exercise = "";
            c.assessment = std::to_string(category * chapter);
            // Raised once per chapter, by 72 in total.
            ++book._count;
        }
    }
    book.GetTotalSticker(2, 5);
    return book;
}

inline Progress fullProgress() {
    Progress p;
    p.Menu = 0;
    p.Category = 2;
    p.Chapter = 5;
    p.HistoryCategory = 2;
    p.HistoryChapter = 4;
    p.Location = 6;
    // The map sorts its keys as text, so they are stored as 1_1, 2_5, 6_12 whatever the order
    // here.
    p.SynthesisList = std::map<std::string, std::int32_t>{{"2_5", 100}, {"1_1", 0}, {"6_12", 55}};
    p.Stickers = fullBook();
    p.Overview = {{1, "12_9"}, {2, "5_6"}, {3, "1_1"}, {4, "1_1"}, {5, "3_2"}, {6, "1_1"}};
    return p;
}

}  // namespace samples
