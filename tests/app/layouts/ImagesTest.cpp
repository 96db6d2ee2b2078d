// The built pictures in data/Images against what asks for them: every picture name in the content
// tables and every fixed resource path of the app must exist as a PNG of its kind's size, and
// every SVG source in art/ must have become a picture that decodes and shows something.
#include "engine/media/PictureCodec.h"

#include "app/study/TutorialFramePictures.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path kDataDir = VK_DATA_DIR;
const fs::path kArtDir = fs::path(VK_SOURCE_DIR) / "art";

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

std::ostream& operator<<(std::ostream& out, const Size& s) { return out << s.width << " x " << s.height; }

// The size of each kind of picture, by its path under Images/ (written down in art/README.md).
std::optional<Size> expectedSize(const std::string& rel) {
    struct Rule {
        const char* pattern;
        Size size;
    };
    static const std::array<Rule, 19> rules{{
        {"^.*/background$", {1080, 1920}},
        {"^Category/.*", {480, 480}},
        {"^StudyList/study_.*", {160, 160}},
        {"^StudyList/cloud_.*", {480, 240}},
        {"^(Scenarios|Characters)/.*", {400, 400}},
        {"^Common/(sticker|score_).*", {256, 256}},
        {"^Common/toggle_track_.*", {192, 112}},
        {"^Common/(logo|profile_default)$", {512, 512}},
        {"^Common/btnSelect_.*", {480, 144}},
        {"^(Common|Icons)/.*", {96, 96}},
        {"^Menu/.*", {128, 128}},
        {"^Introduce/map_.*", {960, 600}},
        {"^Quiz/Ex/.*", {960, 540}},
        {"^Quiz/(answer|verdict|finish)_.*", {240, 240}},
        {"^CulturePeek/flag_.*", {240, 160}},
        {"^CulturePeek/episode_.*", {960, 540}},
        {"^Tutorial/[a-z]{3}/frame_.*", {620, 620}},
        {"^Tutorial/.*", {192, 192}},
        {"^(Quiz/Ex|CulturePeek)/.*", {0, 0}},  // content pictures: any size
    }};
    for (const Rule& rule : rules) {
        if (std::regex_match(rel, std::regex(rule.pattern))) return rule.size;
    }
    return std::nullopt;
}

// Width and height from the IHDR chunk, or nothing when the file is no PNG.
std::optional<Size> pngHeaderSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return std::nullopt;
    if (std::string(head.begin() + 12, head.begin() + 16) != "IHDR") return std::nullopt;
    auto be32 = [&](int at) {
        return static_cast<int>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                                (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
    };
    return Size{be32(16), be32(20)};
}

// A resource path ("Images/Common/logo") and who asks for it, for the failure message.
struct Reference {
    std::string resource;
    std::string origin;
};

nlohmann::json readTable(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

std::string text(const nlohmann::json& row, const char* column) {
    const auto it = row.find(column);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

// Every picture that a content table names through a column the app turns into a resource path.
std::vector<Reference> tableReferences() {
    struct Column {
        const char* tablePattern;
        const char* column;
        const char* folder;
    };
    static const std::array<Column, 8> columns{{
        {"Categories", "categoryimage", "Images/Category/"},
        {"Categories", "player", "Images/Scenarios/Player/"},
        {"Chapters", "npc", "Images/Scenarios/Npc/"},
        {"Chapters", "player", "Images/Scenarios/Player/"},
        {"Locations", "menuimg", "Images/StudyList/"},
        {"Types", "typeimage", "Images/StudyList/"},
        {"Menus", "menuicon", "Images/Menu/"},
        {"CulturePeek_.*", "flag", "Images/CulturePeek/"},
    }};
    std::vector<Reference> refs;
    for (const auto& entry : fs::directory_iterator(kDataDir / "Tables")) {
        if (entry.path().extension() != ".json") continue;
        const std::string table = entry.path().stem().string();
        const nlohmann::json rows = readTable(entry.path()).value("dataArray", nlohmann::json::array());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const nlohmann::json& row = rows[i];
            const std::string where = table + ".json row " + std::to_string(i) + " ";
            for (const Column& c : columns) {
                if (!std::regex_match(table, std::regex(c.tablePattern))) continue;
                if (const std::string name = text(row, c.column); !name.empty()) {
                    refs.push_back({c.folder + name, where + c.column});
                }
            }
            // Question pictures are named by category, chapter and file name.
            if (table.starts_with("Exercise_") && text(row, "explaintype") == "IMAGE") {
                const std::string name = std::to_string(row.value("category", 0)) + "_" +
                                         std::to_string(row.value("chapter", 0)) + "_" + text(row, "filename");
                refs.push_back({"Images/Quiz/Ex/" + name, where + "filename"});
            }
        }
    }
    return refs;
}

// Resource paths that the app builds itself rather than reading from a table.
std::vector<Reference> appReferences() {
    std::vector<Reference> refs;
    for (int i = 0; i < 8; ++i) refs.push_back({"Images/Common/sticker" + std::to_string(i), "story ending sticker"});
    refs.push_back({"Images/Common/btnSelect_n", "debug console buttons"});
    for (const char* map : {"map_usa", "map_rus", "map_chn", "map_idn", "map_vnm", "map_kor"}) {
        refs.push_back({std::string("Images/Introduce/") + map, "introduction map"});
    }
    return refs;
}

// Empty when the picture behind `resource` is a PNG of its kind's size; else what is wrong.
std::string checkBuilt(const std::string& resource) {
    const std::string rel = resource.substr(std::string("Images/").size());
    const fs::path file = kDataDir / (resource + ".png");
    if (!fs::exists(file)) return "missing " + file.string();
    const std::optional<Size> actual = pngHeaderSize(file);
    if (!actual) return "not a PNG: " + file.string();
    const std::optional<Size> expected = expectedSize(rel);
    if (!expected) return "no size rule for " + rel;
    if (expected->width != 0 && *actual != *expected) {
        std::ostringstream out;
        out << file.string() << " is " << *actual << ", expected " << *expected;
        return out.str();
    }
    return {};
}

std::vector<std::string> svgSources() {
    std::vector<std::string> rels;
    for (const auto& entry : fs::recursive_directory_iterator(kArtDir)) {
        if (entry.path().extension() != ".svg") continue;
        rels.push_back(fs::relative(entry.path(), kArtDir).replace_extension().generic_string());
    }
    std::sort(rels.begin(), rels.end());
    return rels;
}

// The width and height written on the SVG's root element.
std::optional<Size> svgDeclaredSize(const fs::path& file) {
    std::ifstream in(file);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch m;
    const std::string root = content.substr(0, content.find('>'));
    static const std::regex width(R"re(\swidth="(\d+)")re");
    static const std::regex height(R"re(\sheight="(\d+)")re");
    Size s;
    if (!std::regex_search(root, m, width)) return std::nullopt;
    s.width = std::stoi(m[1]);
    if (!std::regex_search(root, m, height)) return std::nullopt;
    s.height = std::stoi(m[1]);
    return s;
}

TEST(ImagesTest, EveryPictureNamedByTheContentTablesIsBuilt) {
    const std::vector<Reference> refs = tableReferences();
    ASSERT_FALSE(refs.empty()) << "no picture names found in " << (kDataDir / "Tables");
    for (const Reference& ref : refs) {
        EXPECT_EQ(checkBuilt(ref.resource), "") << ref.resource << " (" << ref.origin << ")";
    }
}

TEST(ImagesTest, EveryPictureTheAppNamesItselfIsBuilt) {
    for (const Reference& ref : appReferences()) {
        EXPECT_EQ(checkBuilt(ref.resource), "") << ref.resource << " (" << ref.origin << ")";
    }
}

// A source drawn at another aspect than its kind's size would be stretched by the rasteriser.
TEST(ImagesTest, EverySourceIsBuiltAtItsKindsSizeWithoutStretching) {
    const std::vector<std::string> sources = svgSources();
    ASSERT_FALSE(sources.empty()) << "no SVG sources under " << kArtDir;
    for (const std::string& rel : sources) {
        EXPECT_EQ(checkBuilt("Images/" + rel), "") << "art/" << rel << ".svg";
        const std::optional<Size> declared = svgDeclaredSize(kArtDir / (rel + ".svg"));
        const std::optional<Size> expected = expectedSize(rel);
        ASSERT_TRUE(declared) << "art/" << rel << ".svg has no width and height on its root";
        ASSERT_TRUE(expected) << "no size rule for " << rel;
        EXPECT_EQ(declared->width * expected->height, declared->height * expected->width)
            << "art/" << rel << ".svg is drawn " << *declared << " but built " << *expected;
    }
}

// A broken reference inside an SVG (a gradient or clip id) renders as nothing rather than failing,
// so the pictures are decoded and looked at: something must be drawn, and full-screen
// backgrounds must cover the screen to its corners.
TEST(ImagesTest, EveryBuiltPictureDecodesAndShowsSomething) {
    for (const std::string& rel : svgSources()) {
        const engine::Picture picture = engine::loadPicture(kDataDir / "Images" / (rel + ".png"));
        ASSERT_FALSE(picture.empty()) << rel;
        int drawn = 0;
        const auto bytes = picture.bytes();
        for (std::size_t i = 3; i < bytes.size(); i += 4) drawn += bytes[i] > 0 ? 1 : 0;
        const int total = picture.width() * picture.height();
        EXPECT_GT(drawn, total / 20) << rel << " is almost empty (" << drawn << " of " << total << " pixels drawn)";
        if (rel.ends_with("/background")) {
            for (auto [x, y] : {std::pair{0, 0},
                                {picture.width() - 1, 0},
                                {0, picture.height() - 1},
                                {picture.width() - 1, picture.height() - 1}}) {
                EXPECT_EQ(picture.pixel(x, y).a, 255) << rel << " corner " << x << "," << y;
            }
        }
    }
}

// The tutorial's frames are photographs of the app's own screens that the build makes for every
// interface language: each is there at both sizes, a frame shows that language's texts (it differs
// from the Korean one), and a frame that explains an element rings it in the app's colour.
TEST(ImagesTest, TheTutorialFramesAreBuiltForEveryLanguage) {
    const std::vector<std::string> frames{"frame_1_1", "frame_1_2", "frame_1_3", "frame_2_1", "frame_2_2",
                                          "frame_2_3", "frame_2_4", "frame_3_1", "frame_3_2", "frame_3_3"};
    auto ringPixels = [](const engine::Picture& picture) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const auto p = picture.pixel(x, y);
                count += std::abs(p.r - 0x2A) < 12 && std::abs(p.g - 0x96) < 12 && std::abs(p.b - 0xFF) < 12 ? 1 : 0;
            }
        return count;
    };
    for (LANGCODE lang : {LANGCODE::KOR, LANGCODE::ENG, LANGCODE::RUS, LANGCODE::CHN, LANGCODE::IDN, LANGCODE::VNM}) {
        const std::string folder = "Tutorial/" + std::string(tutorialLanguageFolder(lang)) + "/";
        EXPECT_TRUE(fs::exists(kDataDir / "Images" / folder / "spots.txt")) << folder;
        for (const std::string& frame : frames) {
            EXPECT_EQ(checkBuilt("Images/" + folder + frame), "");
            EXPECT_EQ(pngHeaderSize(kDataDir / "Images@0.5x" / (folder + frame + ".png")), (Size{310, 310}))
                << "half-size " << folder << frame;
        }
        const engine::Picture explained = engine::loadPicture(kDataDir / "Images" / (folder + "frame_2_1.png"));
        ASSERT_FALSE(explained.empty()) << folder;
        EXPECT_GT(ringPixels(explained), 1500) << folder << "frame_2_1 has no ring round the warm-up quiz";
        if (lang == LANGCODE::KOR) continue;
        // The study list's step names are in the learner's language.
        const engine::Picture korean = engine::loadPicture(kDataDir / "Images" / "Tutorial/kor/frame_2_1.png");
        const auto a = korean.bytes(), b = explained.bytes();
        EXPECT_FALSE(std::equal(a.begin(), a.end(), b.begin(), b.end())) << folder << "frame_2_1 is the Korean one";
    }
}

TEST(ImagesTest, HeaderReaderRefusesFilesThatAreNoPng) {
    const fs::path dir = fs::temp_directory_path() / ("vk_images_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string good = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x01\xE0\0\0\0\x90", 24);
    const std::vector<Case> cases{
        {"truncated", good.substr(0, 20)},
        {"jpeg", std::string("\xFF\xD8\xFF\xE0", 4) + std::string(20, '\0')},
        {"other chunk first", std::string(good).replace(12, 4, "gAMA")},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        EXPECT_FALSE(pngHeaderSize(dir / c.name)) << c.name;
    }
    std::ofstream(dir / "good", std::ios::binary) << good;
    EXPECT_EQ(pngHeaderSize(dir / "good"), (Size{480, 144}));
    fs::remove_all(dir);
}

}  // namespace
