// A small branching dialogue for the dialogue screen's tests and benchmarks, and a data folder that
// carries it: the shipped tables, pictures and music linked from the real data folder, with the
// fixture's own Scenario table and a silent clip for every line.
//
// The fixture chapter (category 1, chapter 1): a trunk of 일반, 일반, 분기, 일반 (the prompt); three
// levels of two-way choices; group "1" ends on its branch point without a prompt; every story key
// ends on an ordinary line. A partner line and an answer carry the "[NAME]" marker.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/ScenarioData.h"

namespace dialoguetest {

namespace fs = std::filesystem;

inline constexpr int kCategory = 1;
inline constexpr int kChapter = 1;
inline constexpr double kClipSeconds = 0.5;

// Texts joined by appending (GCC 12 warns wrongly about "literal" + std::string at -O2).
inline std::string join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view part : parts) out.append(part);
    return out;
}

inline ScenarioData line(std::string selection, std::string npc, std::string player, std::string sound,
                         std::string english, std::vector<std::string> dictionary = {}) {
    ScenarioData row;
    row.category = kCategory;
    row.chapter = kChapter;
    row.selection = std::move(selection);
    row.npc = std::move(npc);
    row.player = std::move(player);
    row.sound = std::move(sound);
    row.dictionary = std::move(dictionary);
    (row.npc.empty() ? row.playertranslationusa : row.npctranslationusa) = english;
    (row.npc.empty() ? row.playertranslationchn : row.npctranslationchn) = join({"（中）", english});
    (row.npc.empty() ? row.playertranslationrus : row.npctranslationrus) = join({"(RU) ", english});
    (row.npc.empty() ? row.playertranslationidn : row.npctranslationidn) = join({"(ID) ", english});
    (row.npc.empty() ? row.playertranslationvnm : row.npctranslationvnm) = join({"(VI) ", english});
    return row;
}

// "선택1-선택2" for the key "01".
inline std::string choicePath(std::string_view key) {
    std::string path;
    for (char digit : key) path.append(path.empty() ? "" : "-").append(digit == '0' ? "선택1" : "선택2");
    return path;
}

inline std::vector<ScenarioData> fixtureDialogue() {
    std::vector<ScenarioData> rows{
        line("일반", "안녕하세요, [NAME] 씨.\n오늘부터 같이 일하게 되었어요.", "", "t0",
             "Hello!\nWe will work together from today.", {"안녕하세요", "같이"}),
        line("일반", "", "반갑습니다. 잘 부탁드립니다.", "t1", "Nice to meet you. I look forward to working with you.",
             {"반갑다"}),
        line("분기", "회의실이 어디인지 아세요?", "", "t2", "Do you know where the meeting room is?", {"회의실"}),
        line("일반", "어떻게 대답할까요?", "", "t3", "How will you answer?"),
        line("선택1", "", "네, [NAME]도 알아요.", "a0", "Yes, I know it as well.", {"알다"}),
        line("선택1-분기", "그럼 회의 자료를 준비해 줄래요?", "", "a0b", "Then could you prepare the meeting papers?"),
        line("선택1-일반", "무엇부터 할까요?", "", "a0p", "What will you do first?"),
        line("선택2", "", "아니요, 잘 모르겠어요.", "a1", "No, I am not sure."),
        line("선택2-분기", "제가 안내해 드릴게요.", "", "a1b", "I will show you the way."),
    };
    for (const std::string_view key : {"00", "01", "10", "11"}) {
        rows.push_back(
            line(choicePath(key), "", join({"대답 ", key, "입니다."}), join({"s", key}), join({"Answer ", key, "."})));
        rows.push_back(
            line(join({choicePath(key), "-분기"}), "다음은 무엇을 할까요?", "", join({"b", key}), "What comes next?"));
        rows.push_back(
            line(join({choicePath(key), "-일반"}), "마지막 질문이에요.", "", join({"p", key}), "The last question."));
    }
    for (const std::string_view key : {"000", "001", "010", "011", "100", "101", "110", "111"}) {
        rows.push_back(line(choicePath(key), "", join({"선택 ", key, "로 할게요."}), join({"s", key}),
                            join({"I choose ", key, "."})));
        rows.push_back(line(join({choicePath(key), "-일반"}), join({"수고하셨어요. 이야기 ", key, " 끝!"}), "",
                            join({"e", key}), join({"Well done. Story ", key, " is over!"})));
    }
    return rows;
}

// A dialogue of `count` ordinary lines, for measuring.
inline std::vector<ScenarioData> longDialogue(int count) {
    std::vector<ScenarioData> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(line("일반", i % 2 ? "" : "오늘 회의는 세 시에 시작합니다.\n자료를 준비해 주세요.",
                            i % 2 ? "네, 알겠습니다. 바로 준비하겠습니다." : "", "t0",
                            "The meeting starts at three.\nPlease prepare the papers.", {"회의", "자료"}));
    return rows;
}

inline std::string scenarioJson(const std::vector<ScenarioData>& rows) {
    nlohmann::json array = nlohmann::json::array();
    for (const ScenarioData& r : rows)
        array.push_back({{"category", r.category},
                         {"chapter", r.chapter},
                         {"selection", r.selection},
                         {"npc", r.npc},
                         {"player", r.player},
                         {"sound", r.sound},
                         {"dictionary", r.dictionary},
                         {"npctranslationusa", r.npctranslationusa},
                         {"playertranslationusa", r.playertranslationusa},
                         {"npctranslationchn", r.npctranslationchn},
                         {"playertranslationchn", r.playertranslationchn},
                         {"npctranslationidn", r.npctranslationidn},
                         {"playertranslationidn", r.playertranslationidn},
                         {"npctranslationvnm", r.npctranslationvnm},
                         {"playertranslationvnm", r.playertranslationvnm},
                         {"npctranslationrus", r.npctranslationrus},
                         {"playertranslationrus", r.playertranslationrus}});
    return nlohmann::json{{"SheetName", "VKBusiness"}, {"WorksheetName", "Scenario"}, {"dataArray", array}}.dump();
}

// A silent 16-bit mono clip of `seconds`.
inline void writeSilentWav(const fs::path& file, double seconds) {
    constexpr std::uint32_t rate = 8000;
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i)));
    };
    const auto u16 = [&](std::uint16_t v) {
        out.put(static_cast<char>(v));
        out.put(static_cast<char>(v >> 8));
    };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.put(0);
}

// Fills `folder` as a data folder for `rows`: the real data's pictures, music and tables (linked),
// the fixture's Scenario table, and a clip of `clipSeconds` for every sound the rows name.
inline void makeDataFolder(const fs::path& folder, const std::vector<ScenarioData>& rows,
                           double clipSeconds = kClipSeconds, const fs::path& shipped = VK_DATA_DIR) {
    fs::create_directories(folder / "Tables");
    fs::create_directories(folder / "Sounds");
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Tables" && entry.path().filename() != "Sounds")
            fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "Sounds"))
        if (entry.path().filename() != "Scenarios")
            fs::create_directory_symlink(entry.path(), folder / "Sounds" / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(shipped / "Tables"))
        if (entry.path().filename() != "Scenario.json")
            fs::create_symlink(entry.path(), folder / "Tables" / entry.path().filename());
    std::ofstream(folder / "Tables" / "Scenario.json") << scenarioJson(rows);
    for (const ScenarioData& r : rows) {
        const fs::path clips =
            folder / "Sounds" / "Scenarios" / (std::to_string(r.category) + "_" + std::to_string(r.chapter));
        fs::create_directories(clips);
        if (!r.sound.empty()) writeSilentWav(clips / (r.sound + ".wav"), clipSeconds);
    }
}

}  // namespace dialoguetest
