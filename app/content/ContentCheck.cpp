/*
 * Checks a loaded content set against the rules the app's screens rely on and collects the
 * violations as problems instead of stopping at the first. The Checker first gathers the category
 * and chapter pairs of the Chapters table; the checks of other tables look their rows up in that
 * set. Each check then walks its table, adding errors or warnings that name file, row and column.
 * Rules that span several rows, such as dialogue branches or quiz answers, are judged after the
 * rows have been collected. CheckContentFolder loads the set first, so loading problems and rule
 * problems end up in one list.
 */
#include "app/content/ContentCheck.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/content/Enums.h"
#include "app/content/QuizAnswerRules.h"
#include "app/content/ResourcePaths.h"
#include "app/content/SpeechScript.h"
#include "app/content/TableReader.h"
#include "app/content/TextCompare.h"

namespace {

// The star takes three bytes in UTF-8, so the split searches for the whole sequence and steps over
// its full size.
constexpr std::string_view kAnswerSeparator = "\xE2\x98\x85";  // U+2605 BLACK STAR
constexpr int kCategoryCount = 6;
constexpr int kChaptersPerCategory = 12;

// Cuts at each separator and keeps empty pieces: "a★★c" gives "a", "" and "c". A text without a
// separator, even an empty one, gives a single piece, so the result has at least one element.
std::vector<std::string> splitAnswers(const std::string& answers) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = answers.find(kAnswerSeparator, start);
        parts.push_back(answers.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + kAnswerSeparator.size();
    }
    return parts;
}

// The comparison is exact, so a difference in letter case or a stray space makes a value count as
// missing.
bool isOneOf(const std::string& value, const std::vector<std::string>& choices) {
    return std::ranges::find(choices, value) != choices.end();
}

// Whether every `open` is closed by a later `close` before the next `open`.
bool balanced(std::string_view text, char open, char close) {
    // One flag is enough because nesting is refused: "[a[b]]" fails at the second "[" and "]a[" at
    // its first character. A text that ends while still inside fails at the return.
    bool inside = false;
    for (char c : text) {
        if (c == open) {
            if (inside) return false;
            inside = true;
        } else if (c == close) {
            if (!inside) return false;
            inside = false;
        }
    }
    return !inside;
}

// Holds references to the set, folder, options and problem list, so those have to outlive it. The
// checks read the set and chapters_ and append to the problem list; none of them changes the
// content.
class Checker {
public:
    Checker(const ContentSet& set, const std::filesystem::path& folder, const CheckOptions& options,
            std::vector<TableProblem>& problems)
        : set_(set), folder_(folder), options_(options), problems_(problems) {
        // Pairs are taken as the table states them, before its own check has run, so a row with a
        // wrong id is reported there and still counts as a known chapter elsewhere. The
        // dereference needs dataArray to be non-null.
        for (const auto& row : *set_.chapters.dataArray) chapters_.insert({row.categoryid, row.chapterid});
    }

    // The order here fixes the order in which the problems are listed. The checks do not depend on
    // one another's results, because chapters_ is already filled by the constructor.
    void run() {
        categories();
        chapters();
        locations();
        studyScenes();
        guiTexts();
        introduce();
        scenario();
        sounds();
        languageTables();
        catalogue();
        speech();
    }

private:
    std::string file(std::string_view table) const { return tableFile(folder_, table).string(); }

    // Row 0 stands for the table as a whole, as with a wrong row count or a missing row; an empty
    // column means that no single column is to blame.
    void error(std::string_view table, std::size_t row, std::string_view column, std::string message) {
        problems_.push_back({file(table), row, std::string(column), std::move(message), ProblemSeverity::Error});
    }
    void warning(std::string_view table, std::size_t row, std::string_view column, std::string message) {
        problems_.push_back({file(table), row, std::string(column), std::move(message), ProblemSeverity::Warning});
    }

    // Only a zero-length text is refused; a text of blanks passes.
    void required(std::string_view table, std::size_t row, std::string_view column, const std::string& value) {
        if (value.empty()) error(table, row, column, "must not be empty");
    }

    // A text column by name, for the checks that run over several columns of one row.
    struct Field {
        std::string_view column;
        // A reference into the row, so a Field is meant for the duration of one call and must not
        // be stored.
        const std::string& value;
    };
    void required(std::string_view table, std::size_t row, std::initializer_list<Field> fields) {
        for (const Field& f : fields) required(table, row, f.column, f.value);
    }

    // Calls `check(row, n)` for every row; `n` counts from 1, as the problems name rows.
    template <class Row, class F>
    static void eachRow(const std::vector<Row>& rows, F&& check) {
        // The index starts at 0 and the reported row at 1, so the first element is row 1. This
        // leaves row 0 free for problems of the whole table.
        for (std::size_t i = 0; i < rows.size(); ++i) check(rows[i], i + 1);
    }

    // A picture or sound the app loads from resource path `path` + one of `extensions`; `name`
    // is the table's value (nothing is looked up for an empty one).
    void resource(std::string_view table, std::size_t row, std::string_view column, const std::string& name,
                  const std::string& path, std::initializer_list<std::string_view> extensions) {
        // An empty name is left to the callers: columns that must be filled are tested separately,
        // and optional ones may stay empty without a problem.
        if (options_.resources == ResourceCheck::Off || name.empty()) return;
        // With an error code the file test returns false instead of throwing, so an unreadable
        // path is treated like a missing file and the check goes on.
        std::error_code ec;
        // One match is enough: a sound present as ".wav" passes although ".ogg" was tried first
        // and not found.
        for (std::string_view ext : extensions)
            if (std::filesystem::is_regular_file(folder_ / (path + std::string(ext)), ec)) return;
        std::string message = "names \"" + path + "\", which has no file";
        // The option decides how serious a missing file is: Error makes it an error, and the
        // remaining setting reports the same text as a warning.
        if (options_.resources == ResourceCheck::Error)
            error(table, row, column, std::move(message));
        else
            warning(table, row, column, std::move(message));
    }
    void picture(std::string_view table, std::size_t row, std::string_view column, const std::string& name,
                 const std::string& path) {
        resource(table, row, column, name, path, {".png", ".jpg", ".jpeg"});
    }
    // The extensions the engine finds a sound by.
    void sound(std::string_view table, std::size_t row, std::string_view column, const std::string& name,
               const std::string& path) {
        resource(table, row, column, name, path, {".ogg", ".wav"});
    }

    // The column name is a parameter because tables name the column differently: most callers keep
    // "chapter", while StudyScene passes "chapterid".
    void knownChapter(std::string_view table, std::size_t row, int category, int chapter,
                      std::string_view column = "chapter") {
        if (!chapters_.contains({category, chapter}))
            error(table, row, column,
                  "category " + std::to_string(category) + ", chapter " + std::to_string(chapter) +
                      " is not a chapter of the Chapters table");
    }

    // Rows are matched to buttons by position, so the id has to equal the row number. A wrong row
    // count is reported once for the table, and the rows present are still checked.
    void categories() {
        const auto& rows = *set_.categories.dataArray;
        const std::string_view t = "Categories";
        if (rows.size() != kCategoryCount)
            error(t, 0, {},
                  "must have " + std::to_string(kCategoryCount) + " rows, has " + std::to_string(rows.size()));
        eachRow(rows, [&](const CategoriesData& r, std::size_t n) {
            if (r.id != static_cast<int>(n))
                error(t, n, "id",
                      "row " + std::to_string(n) + " is shown on button " + std::to_string(n) +
                          " and must hold category " + std::to_string(n) + ", holds " + std::to_string(r.id));
            required(t, n,
                     {{"categoryname", r.categoryname},
                      {"categoryimage", r.categoryimage},
                      {"categoryeng", r.categoryeng},
                      {"categorychn", r.categorychn},
                      {"categoryidn", r.categoryidn},
                      {"categoryvnm", r.categoryvnm},
                      {"categoryrus", r.categoryrus}});
        });
    }

    // The study list finds chapters by position, so beyond valid ids the rows need a strict order.
    // Duplicates, split categories, wrong counts and differing players are tested separately,
    // because a position error alone would not tell the editor which of these is the cause.
    void chapters() {
        const auto& rows = *set_.chapters.dataArray;
        const std::string_view t = "Chapters";
        // Six categories of twelve chapters make 72 rows.
        const std::size_t expected = kCategoryCount * kChaptersPerCategory;
        if (rows.size() != expected)
            error(t, 0, {},
                  "must have " + std::to_string(expected) + " rows (12 per category), has " +
                      std::to_string(rows.size()));
        std::map<std::pair<int, int>, std::size_t> seen;
        std::set<int> finishedCategories;
        std::map<int, std::string> players;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            const std::size_t n = i + 1;
            // The expected place follows from the index: for i = 13, 13 / 12 is 1 and 13 % 12 is
            // 1, so the row has to be category 2, chapter 2.
            const int wantCategory = static_cast<int>(i / kChaptersPerCategory) + 1;
            const int wantChapter = static_cast<int>(i % kChaptersPerCategory) + 1;
            if (r.categoryid < 1 || r.categoryid > kCategoryCount)
                error(t, n, "categoryid", "must be a category 1..6, is " + std::to_string(r.categoryid));
            if (r.chapterid < 1 || r.chapterid > kChaptersPerCategory)
                error(t, n, "chapterid", "must be a chapter 1..12, is " + std::to_string(r.chapterid));
            // Rows beyond the expected 72 are left out of this test, since their index would call
            // for a category 7 that does not exist; the row count already reports them.
            if (i < expected && (r.categoryid != wantCategory || r.chapterid != wantChapter))
                error(t, n, "chapterid",
                      "the study list reads category " + std::to_string(wantCategory) + ", chapter " +
                          std::to_string(wantChapter) + " here, found " + std::to_string(r.categoryid) + "-" +
                          std::to_string(r.chapterid));
            // emplace leaves an existing entry alone, so at->second is still the row where the
            // pair first occurred.
            if (auto [at, fresh] = seen.emplace(std::pair{r.categoryid, r.chapterid}, n); !fresh)
                error(t, n, "chapterid",
                      "chapter " + std::to_string(r.categoryid) + "-" + std::to_string(r.chapterid) +
                          " occurs twice (first in row " + std::to_string(at->second) + ")");
            // True at the start of each run of equal category ids, so a category that comes back
            // later has a second first row.
            const bool first = i == 0 || rows[i - 1].categoryid != r.categoryid;
            if (first) {
                // Leaving a run closes its category. With category ids 1, 1, 2, 1 the fourth row
                // finds 1 already closed and is reported as not contiguous.
                if (i > 0) finishedCategories.insert(rows[i - 1].categoryid);
                if (finishedCategories.contains(r.categoryid))
                    error(t, n, "categoryid",
                          "the rows of category " + std::to_string(r.categoryid) + " are not contiguous");
                // If a category returns after a gap, emplace keeps the player of its earliest row,
                // and later rows are still compared with that one.
                players.emplace(r.categoryid, r.player);
            } else if (players[r.categoryid] != r.player) {
                warning(t, n, "player", "differs from the category's first row, whose player is the one used");
            }
            // The id is cast without a range test, so it may name no category. An empty member
            // name then skips the comparison, as the id itself has been reported above.
            const std::string_view categoryName = memberName(static_cast<CATEGORY>(r.categoryid));
            if (!categoryName.empty() && !equalsIgnoreCase(r.category, categoryName))
                error(t, n, "category",
                      "must name the category " + std::string(categoryName) + " (any letter case), is \"" + r.category +
                          "\"");
            required(t, n,
                     {{"npc", r.npc},
                      {"player", r.player},
                      {"chapterkor", r.chapterkor},
                      {"chaptereng", r.chaptereng},
                      {"chapterchn", r.chapterchn},
                      {"chapteridn", r.chapteridn},
                      {"chaptervnm", r.chaptervnm},
                      {"chapterrus", r.chapterrus}});
            picture(t, n, "npc", r.npc, resource_paths::npcPicture(r.npc));
            // Later rows of a run are passed over, so one missing player picture is not reported
            // twelve times.
            if (first) picture(t, n, "player", r.player, resource_paths::playerPicture(r.player));
        }
        // Counting per category catches a shift that the total hides: 13 rows for category 1 and
        // 11 for category 2 still add up to 72.
        for (int c = 1; c <= kCategoryCount; ++c) {
            int count = 0;
            for (const auto& r : rows) count += r.categoryid == c;
            if (count != kChaptersPerCategory)
                error(t, 0, "categoryid",
                      "category " + std::to_string(c) + " has " + std::to_string(count) + " chapters, must have 12");
        }
    }

    // Matches rows to LOCATION values by name, then applies stricter rules to the study rows,
    // which become buttons of the study list. The maps remember the row where a location or study
    // order first occurred, so that a duplicate can point back to it.
    void locations() {
        const auto& rows = *set_.locations.dataArray;
        const std::string_view t = "Locations";
        std::map<int, std::size_t> locationRow;  // LOCATION value -> row
        std::map<int, std::size_t> studyOrderRow;
        std::vector<std::size_t> studyRows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            const std::size_t n = i + 1;
            // Stays -1 when no name matches, which separates an unknown scene from the location
            // with value 0.
            int location = -1;
            for (int v = 0; v < kMatchableLocationCount; ++v)
                if (equalsIgnoreCase(memberName(static_cast<LOCATION>(v)), r.scenename)) location = v;
            const bool study = equalsIgnoreCase(r.type, "study");
            // An unknown name is an error on a study row, which has to lead to a screen, but just
            // a warning elsewhere, where the row has no effect.
            if (location < 0) {
                std::string message = "\"" + r.scenename + "\" names none of the locations Home..Introduce";
                if (study)
                    error(t, n, "scenename", message + "; a study step must");
                else
                    warning(t, n, "scenename", message + "; the row is ignored");
            } else {
                if (auto [at, fresh] = locationRow.emplace(location, n); !fresh)
                    error(t, n, "scenename",
                          "the location " + r.scenename + " is named twice (first in row " +
                              std::to_string(at->second) + ")");
                if (r.sceneid != location)
                    error(t, n, "sceneid",
                          "must equal the LOCATION value " + std::to_string(location) + " of " + r.scenename + ", is " +
                              std::to_string(r.sceneid));
            }
            // The rest concerns study buttons; other rows need no study order, symbol or menu
            // texts.
            if (!study) continue;
            // Stores the index counted from 0, unlike the maps above, which hold row numbers; the
            // later report adds 1 to it.
            studyRows.push_back(i);
            if (r.studyorder < 1) error(t, n, "studyorder", "a study step needs a study order 1, 2, ...");
            if (auto [at, fresh] = studyOrderRow.emplace(r.studyorder, n); !fresh)
                error(t, n, "studyorder",
                      "the study order " + std::to_string(r.studyorder) + " is used twice (first in row " +
                          std::to_string(at->second) + ")");
            required(t, n, "menuimg", r.menuimg);
            picture(t, n, "menuimg", r.menuimg, resource_paths::studyStepSymbol(r.menuimg));
            required(t, n,
                     {{"menukor", r.menukor},
                      {"menueng", r.menueng},
                      {"menuchn", r.menuchn},
                      {"menuidn", r.menuidn},
                      {"menuvnm", r.menuvnm},
                      {"menurus", r.menurus}});
        }
        // These four need a row whatever its type. The test uses locationRow, so a misspelt name
        // leads both to the warning or error at its row and to this one.
        for (LOCATION needed : {LOCATION::Home, LOCATION::Category, LOCATION::StudyList, LOCATION::Introduce})
            if (!locationRow.contains(static_cast<int>(needed)))
                error(t, 0, "scenename", "needs a row for " + std::string(memberName(needed)));
        // The study list takes its fourth button as the scenario and its sixth as the final quiz.
        const std::pair<std::size_t, LOCATION> fixedButtons[] = {{3, LOCATION::Scenario}, {5, LOCATION::Synthesis}};
        // k counts study rows from 0 in table order, not by their studyorder value, so moving a
        // row in the table changes which button it is. With five study rows, k = 5 is out of range
        // and the message asks for at least 6.
        for (const auto& [k, location] : fixedButtons) {
            if (k >= studyRows.size()) {
                error(t, 0, "type", "needs at least " + std::to_string(k + 1) + " study rows");
                continue;
            }
            const auto& r = rows[studyRows[k]];
            if (!equalsIgnoreCase(r.scenename, memberName(location)))
                error(t, studyRows[k] + 1, "scenename",
                      "study button " + std::to_string(k + 1) + " must be " + std::string(memberName(location)) +
                          ", is \"" + r.scenename + "\"");
        }
    }

    // The study orders of the study rows, and the one of the culture step (0 if none).
    std::pair<std::set<int>, int> studyOrders() const {
        // The culture order is part of the set as well; studyScenes takes it out again for
        // chapters that do not have this step.
        std::set<int> orders;
        int culture = 0;
        for (const auto& r : *set_.locations.dataArray) {
            if (!equalsIgnoreCase(r.type, "study")) continue;
            orders.insert(r.studyorder);
            if (equalsIgnoreCase(r.scenename, "Culture")) culture = r.studyorder;
        }
        return {orders, culture};
    }

    // Tests the rows one by one and then compares, for each chapter, the set of steps listed with
    // the set wanted. The wanted steps come from the study rows of Locations, so adding a study
    // row there calls for new rows here.
    void studyScenes() {
        const auto& rows = *set_.studyScenes.dataArray;
        const std::string_view t = "StudyScene";
        const auto [orders, culture] = studyOrders();
        // Keeps the study orders of a chapter in the sequence in which the table lists them, which
        // the order test needs; the final comparison turns them into a set.
        std::map<std::pair<int, int>, std::vector<int>> steps;
        std::set<std::tuple<int, int, int>> seen;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto& r = rows[i];
            const std::size_t n = i + 1;
            if (!orders.contains(r.studyorder))
                error(t, n, "studyorder",
                      "study order " + std::to_string(r.studyorder) +
                          " is not the study order of a study row in Locations");
            knownChapter(t, n, r.categoryid, r.chapterid, "chapterid");
            if (!seen.insert({r.categoryid, r.chapterid, r.studyorder}).second)
                error(t, n, "studyorder",
                      "the step " + std::to_string(r.categoryid) + "-" + std::to_string(r.chapterid) + " order " +
                          std::to_string(r.studyorder) + " is listed twice");
            // The first row of a chapter creates an empty list here, hence the emptiness test
            // before back() is called.
            auto& chapterSteps = steps[{r.categoryid, r.chapterid}];
            // Only a step backwards is reported: in 1, 3, 2 the last row fails. Equal neighbours
            // pass, since the duplicate test above has already named them.
            if (!chapterSteps.empty() && chapterSteps.back() > r.studyorder)
                error(t, n, "studyorder", "steps of a chapter must follow their study order");
            chapterSteps.push_back(r.studyorder);
        }
        // Every chapter lists every step; the culture step only in chapters 1 and 7, as the
        // study list shows its button and counts completed chapters that way.
        for (const auto& [category, chapter] : chapters_) {
            // With orders 1 to 6 and culture at 5, chapter 1 wants all six steps, while chapter 2
            // wants 1, 2, 3, 4 and 6. A culture order of 0 means there is no such step, so nothing
            // is removed.
            std::set<int> want = orders;
            if (culture != 0 && chapter != 1 && chapter != 7) want.erase(culture);
            const auto found = steps.find({category, chapter});
            // The loop runs over the known chapters, not over steps, so a chapter without a single
            // row is met too; it has the empty set and is reported as listing "none".
            const std::set<int> have =
                found == steps.end() ? std::set<int>{} : std::set<int>(found->second.begin(), found->second.end());
            if (have != want)
                error(t, 0, "studyorder",
                      "chapter " + std::to_string(category) + "-" + std::to_string(chapter) + " must list the steps " +
                          join(want) + ", lists " + join(have));
        }
    }

    // The set is sorted, so the numbers come out in ascending order, such as "1,2,4".
    static std::string join(const std::set<int>& values) {
        std::string out;
        for (int v : values) {
            if (!out.empty()) out.push_back(',');
            out.append(std::to_string(v));
        }
        return out.empty() ? "none" : out;
    }

    // Shared by the tables whose rows have a key and the six language texts. A repeated key is an
    // error whichever flag is passed; the flag just adds to the message that the first row is the
    // one shown.
    template <class Row>
    void textRows(std::string_view t, const std::vector<Row>& rows, bool duplicatesAllowedButUnused) {
        std::map<std::string, std::size_t> keys;
        eachRow(rows, [&](const Row& r, std::size_t n) {
            required(t, n, "key", r.key);
            // Two rows with empty keys are not called duplicates, because each of them has already
            // been reported for the missing key.
            if (auto [at, fresh] = keys.emplace(r.key, n); !fresh && !r.key.empty())
                error(t, n, "key",
                      "the key " + r.key + " occurs twice (first in row " + std::to_string(at->second) +
                          (duplicatesAllowedButUnused ? "; only the first is ever shown)" : ")"));
            required(t, n,
                     {{"kor", r.kor}, {"chn", r.chn}, {"usa", r.usa}, {"idn", r.idn}, {"rus", r.rus}, {"vnm", r.vnm}});
        });
    }

    // Works in both directions: the rows are checked for form, and then the keys the app looks up
    // are searched for among the rows. A foreign prefix is a warning, while a missing key is an
    // error on the whole table.
    void guiTexts() {
        const auto& rows = *set_.guiTexts.dataArray;
        textRows("GUIText", rows, true);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].key.starts_with("n_"))
                warning("GUIText", i + 1, "key", "interface-text keys start with \"n_\"");
        for (const std::string& key : RequiredGUITextKeys()) {
            bool found = false;
            for (const auto& r : rows) found = found || r.key == key;
            if (!found) error("GUIText", 0, "key", "the key " + key + " is looked up by the app and missing");
        }
    }

    void introduce() { textRows("Introduce", *set_.introduce.dataArray, false); }

    // Checks the lines singly first and then hands the whole table to dialogueTrees, because
    // whether a branch is complete shows only across rows.
    void scenario() {
        const auto& rows = *set_.scenario.dataArray;
        const std::string_view t = "Scenario";
        eachRow(rows, [&](const ScenarioData& r, std::size_t n) {
            knownChapter(t, n, r.category, r.chapter);
            required(t, n, "selection", r.selection);
            // The two tests are equal when both texts are empty or both are filled, and either
            // case breaks the rule. Both empty is reported on npc, both filled on player.
            if (r.npc.empty() == r.player.empty())
                error(t, n, r.npc.empty() ? "npc" : "player", "a line is either the partner's or the learner's");
            sound(t, n, "sound", r.sound, resource_paths::scenarioSound(r.category, r.chapter, r.sound));
        });
        dialogueTrees(rows);
    }

    // The place of a dialogue row as the dialogue screen reads it: the branch key (one digit per
    // choice taken, "-" on the trunk) and the kind of its last segment.
    enum class Node { Normal, Condition, Selected };
    // Splits the selection at "-" and adds one digit per choice segment. "선택1-선택2-일반" gives key
    // "01" and Normal, "선택1" gives "0" and Selected, and "일반" gives the trunk "-" and Normal.
    // Other segments add no digit, so a misspelt choice puts the row in a shorter branch.
    static std::pair<std::string, Node> dialoguePlace(const std::string& selection) {
        std::string key;
        std::string last;
        std::size_t start = 0;
        for (;;) {
            const std::size_t at = selection.find('-', start);
            last = selection.substr(start, at == std::string::npos ? std::string::npos : at - start);
            if (last == "선택1")
                key.push_back('0');
            else if (last == "선택2")
                key.push_back('1');
            if (at == std::string::npos) break;
            start = at + 1;
        }
        // Selected is the fallback: a last segment that is neither 일반 nor 분기 counts as the answer,
        // the choice segments included.
        const Node node = last == "일반" ? Node::Normal : last == "분기" ? Node::Condition : Node::Selected;
        return {key.empty() ? "-" : key, node};
    }

    // Every chapter's dialogue must lead from its trunk through three choices to one of the eight
    // story ends: a choice whose answer group is missing, an answer group that does not open with
    // the answer, or a branch that stops early leaves the learner stuck with no sticker to earn.
    void dialogueTrees(const std::vector<ScenarioData>& rows) {
        // Works in two passes: the first gathers the rows into groups by chapter and branch key,
        // the second tests how the groups link up. The passes must stay apart, because a group may
        // be offered by a choice whose row comes later in the table.
        const std::string_view t = "Scenario";
        struct Group {
            std::size_t firstRow = 0;
            Node firstNode = Node::Normal;
            std::size_t conditionRow = 0;  // 0: the group offers no choice
        };
        // Rows are sorted by chapter and then by key, so the lines of a group need not be adjacent
        // in the table.
        std::map<std::pair<int, int>, std::map<std::string, Group>> chapters;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto [key, node] = dialoguePlace(rows[i].selection);
            auto& groups = chapters[{rows[i].category, rows[i].chapter}];
            // A new group takes its first row and kind from the row that created it; later rows of
            // the same key leave these untouched, so "first" means first in table order.
            auto [at, fresh] = groups.try_emplace(key);
            if (fresh) {
                at->second.firstRow = i + 1;
                at->second.firstNode = node;
            }
            // The first 분기 row is kept as the place to report problems of this choice; further
            // ones in the group do not replace it.
            if (node == Node::Condition && at->second.conditionRow == 0) at->second.conditionRow = i + 1;
            // Three digits are the deepest branch. The trunk key "-" has length 1 like "0" and
            // "1", so it passes this limit and has to be told apart by its value further down.
            if (key.size() > 3)
                error(t, i + 1, "selection", "a dialogue has three choices; this row lies behind a fourth");
        }
        for (const auto& [chapter, groups] : chapters) {
            const std::string name = std::to_string(chapter.first) + "-" + std::to_string(chapter.second);
            // Without a trunk each first-level group would also be reported as having no parent,
            // so the chapter gets this one error and is skipped. begin() is valid because a
            // chapter enters the map together with its first group.
            if (!groups.contains("-")) {
                error(t, groups.begin()->second.firstRow, "selection",
                      "chapter " + name + " has dialogue rows but no trunk (rows without a choice) to start from");
                continue;
            }
            for (const auto& [key, group] : groups) {
                // Such rows were reported one by one in the first pass; testing their groups again
                // would add nothing.
                if (key.size() > 3) continue;
                if (key != "-") {
                    if (group.firstNode != Node::Selected)
                        error(t, group.firstRow, "selection",
                              "the answer group " + key +
                                  " must open with the answer (a last segment other than "
                                  "일반 or 분기)");
                    // The parent is the key without its last digit: "01" belongs to "0", while "0"
                    // and "1" belong to the trunk "-".
                    const std::string parent = key.size() == 1 ? "-" : key.substr(0, key.size() - 1);
                    const auto up = groups.find(parent);
                    // A group can be reached if its parent exists and holds a 분기 row; this is the
                    // upward half of the link, and the search for both answers below is the
                    // downward half.
                    if (up == groups.end() || up->second.conditionRow == 0)
                        error(t, group.firstRow, "selection",
                              "the answer group " + key + " is offered by no choice (group " + parent +
                                  " has no 분기 row)");
                }
                // The trunk's mark is no digit, so it is dropped before a child key is formed;
                // otherwise the trunk would look for "-0" instead of "0".
                const std::string prefix = key == "-" ? "" : key;
                // Three choices with two answers make eight keys of length 3, "000" to "111".
                // These are the story ends, so a 분기 row is wrong here, whereas a shorter key is
                // incomplete without one.
                if (key.size() == 3 && group.conditionRow != 0) {
                    error(t, group.conditionRow, "selection", "story end " + key + " cannot offer a fourth choice");
                } else if (key.size() < 3 && group.conditionRow == 0) {
                    error(t, group.firstRow, "selection",
                          "group " + key + " of chapter " + name + " ends without a choice, before any story end");
                } else if (key.size() < 3) {
                    // A choice has two answers, so group "0" with a 분기 row needs both "00" and
                    // "01".
                    for (const char digit : {'0', '1'})
                        if (!groups.contains(prefix + digit))
                            error(t, group.conditionRow, "selection",
                                  "the choice offers the answer group " + prefix + digit + ", which has no rows");
                }
            }
        }
    }

    // Looks for the clip files alone. An empty name passes, since resource() ignores it, so a row
    // may leave out a sound.
    void sounds() {
        const auto& words = *set_.wordSounds.dataArray;
        for (std::size_t i = 0; i < words.size(); ++i) {
            sound("WordSound", i + 1, "sound", words[i].sound, resource_paths::wordSound(words[i].sound));
            sound("WordSound", i + 1, "ex1sound", words[i].ex1sound, resource_paths::wordSound(words[i].ex1sound));
            sound("WordSound", i + 1, "ex2sound", words[i].ex2sound, resource_paths::wordSound(words[i].ex2sound));
        }
        const auto& grammar = *set_.grammarSounds.dataArray;
        for (std::size_t i = 0; i < grammar.size(); ++i) {
            sound("GrammarSound", i + 1, "ex1sound", grammar[i].ex1sound,
                  resource_paths::grammarSound(grammar[i].ex1sound));
            sound("GrammarSound", i + 1, "ex2sound", grammar[i].ex2sound,
                  resource_paths::grammarSound(grammar[i].ex2sound));
        }
    }

    // A clip named with two different texts plays the first one for both; a clip with no text
    // cannot be spoken at all.
    void speech() {
        // The notes come from CollectSpeech over the whole set and carry their own table, row and
        // column, so they are passed on as errors without a further test.
        for (const SpeechNote& note : CollectSpeech(set_).notes)
            error(note.source.table, note.source.row, note.source.column, note.message);
    }

    void highlighted(std::string_view t, std::size_t n, std::string_view column, const std::string& text) {
        if (!balanced(text, '[', ']')) error(t, n, column, "a \"[\" without its \"]\" (or the other way round)");
    }

    // Word and grammar tables: a known chapter, a headword, a star count and, in the texts the
    // study screens highlight, balanced brackets.
    template <class Row>
    void vocabularyTable(const Rows<Row>& rows,
                         std::initializer_list<std::pair<std::string_view, std::string Row::*>> highlightedTexts) {
        // Null rows mean that there is no table for this language, which is not a problem in
        // itself.
        if (!rows) return;
        // table() returns a string by value. The copy is kept in a local because the checks take
        // string views of it, which would dangle if they pointed into a temporary.
        const std::string t = RowSchema<Row>::table();
        eachRow(*rows, [&](const Row& r, std::size_t n) {
            knownChapter(t, n, r.category, r.chapter);
            required(t, n, "word", r.word);
            if (r.star < 0) error(t, n, "star", "a star count cannot be negative");
            // The list pairs a column name with a member pointer, so one loop can read different
            // texts from different row types.
            for (const auto& [column, text] : highlightedTexts) highlighted(t, n, column, r.*text);
        });
    }

    template <TableLanguage L>
    void wordTable(const Rows<WordTableRow<L>>& rows) {
        using R = WordTableRow<L>;
        // The headword is part of the bracket test for words; the grammar version below leaves it
        // out and tests three example texts.
        vocabularyTable(rows, {{"word", &R::word}, {"ex1", &R::ex1}, {"ex2", &R::ex2}});
    }

    template <TableLanguage L>
    void grammarTable(const Rows<GrammarTableRow<L>>& rows) {
        using R = GrammarTableRow<L>;
        vocabularyTable(rows, {{"ex1", &R::ex1}, {"ex2", &R::ex2}, {"ex3", &R::ex3}});
    }

    // Checks one language's quiz rows singly and collects the questions with choices on the way,
    // so that quizAnswers can judge them together at the end.
    template <TableLanguage L>
    void exerciseTable(const Rows<ExerciseTableRow<L>>& rows) {
        if (!rows) return;
        const std::string t = RowSchema<ExerciseTableRow<L>>::table();
        // These sets are searched by exact case, unlike the names in Locations, so "ox" is refused
        // although "OX" is allowed. An empty answer type is valid as well.
        static const std::set<std::string> quizTypes = {"PriorLearn", "OX", "Synthesis"};
        static const std::set<std::string> explainTypes = {"IMAGE", "TEXT", "SOUND", "NONE"};
        static const std::set<std::string> answerTypes = {"SELECTION", "OX", ""};
        std::vector<QuizQuestion> questions;
        eachRow(*rows, [&](const ExerciseTableRow<L>& r, std::size_t n) {
            knownChapter(t, n, r.category, r.chapter);
            if (!quizTypes.contains(r.quiztype))
                error(t, n, "quiztype", "\"" + r.quiztype + "\" is none of PriorLearn, OX, Synthesis (exact case)");
            if (!explainTypes.contains(r.explaintype))
                error(t, n, "explaintype", "\"" + r.explaintype + "\" is none of IMAGE, TEXT, SOUND, NONE");
            if (!answerTypes.contains(r.answertype))
                error(t, n, "answertype", "\"" + r.answertype + "\" is none of SELECTION, OX or empty");
            if (!balanced(r.explain, '{', '}'))
                error(t, n, "explain", "a \"{\" without its \"}\" (or the other way round)");
            // The answer has to equal one piece of answers byte for byte. For "a★b★c" the answer
            // "b" passes, while "b " with a trailing space does not.
            if (r.answertype == "SELECTION") {
                if (!isOneOf(r.answer, splitAnswers(r.answers)))
                    error(t, n, "answer", "\"" + r.answer + "\" is none of the choices in answers");
            } else if (r.answertype == "OX" && r.answer != "O" && r.answer != "X") {
                error(t, n, "answer", "an O/X question's answer is \"O\" or \"X\", is \"" + r.answer + "\"");
            }
            // The picture keeps the chapter prefix, the sound explanation is loaded without it.
            if (r.explaintype == "IMAGE")
                picture(t, n, "filename", r.filename, resource_paths::quizPicture(r.category, r.chapter, r.filename));
            if (r.explaintype == "SOUND") sound(t, n, "filename", r.filename, resource_paths::quizSound(r.filename));
            // picture() and sound() skip an empty name without a word, so the missing name has to
            // be reported here.
            if ((r.explaintype == "IMAGE" || r.explaintype == "SOUND") && r.filename.empty())
                error(t, n, "filename", "an " + r.explaintype + " explanation needs a file name");
            // The list is shorter than the table when other answer types occur, so each question
            // carries its row number n; a problem found later then still points to the right table
            // row.
            if (r.answertype == "SELECTION")
                questions.push_back({n, r.category, r.chapter, splitAnswers(r.answers), r.answer});
        });
        quizAnswers(t, questions, {.writingRules = options_.writingRules});
    }

    // Turns the findings of CheckQuizAnswers into errors of table t, using the row numbers that
    // the questions brought along.
    void quizAnswers(std::string_view t, const std::vector<QuizQuestion>& questions, const QuizAnswerOptions& options) {
        for (const QuizAnswerProblem& p : CheckQuizAnswers(questions, options)) error(t, p.row, p.column, p.message);
    }

    // Like exerciseTable, but each row is a question with choices, so the whole table goes to
    // quizAnswers, there with perChapter switched off.
    template <TableLanguage L>
    void cultureTable(const Rows<CulturePeekTableRow<L>>& rows) {
        if (!rows) return;
        const std::string t = RowSchema<CulturePeekTableRow<L>>::table();
        std::vector<QuizQuestion> questions;
        eachRow(*rows, [&](const CulturePeekTableRow<L>& r, std::size_t n) {
            knownChapter(t, n, r.category, r.chapter);
            // Split once and used three times: for the count, for the answer and for the collected
            // question. A separator at the end adds an empty piece, so "a★b★c★d★" counts as five.
            const auto parts = splitAnswers(r.answers);
            if (parts.size() != 4)
                error(t, n, "answers",
                      "must hold four answers separated by \xE2\x98\x85, holds " + std::to_string(parts.size()));
            if (!isOneOf(r.answer, parts)) error(t, n, "answer", "\"" + r.answer + "\" is none of the answers");
            sound(t, n, "soundname", r.soundname, resource_paths::cultureSound(r.soundname));
            picture(t, n, "flag", r.flag, resource_paths::cultureFlag(r.flag));
            questions.push_back({n, r.category, r.chapter, parts, r.answer});
        });
        quizAnswers(t, questions, {.perChapter = false, .writingRules = options_.writingRules});
    }

    // The lambdas are generic because the row type differs from language to language; the compiler
    // picks the matching instance of each table check.
    void languageTables() {
        // Languages a kind has no table for hold no rows and are passed over.
        set_.words.forEach([&](const auto& rows) { wordTable(rows); });
        set_.grammar.forEach([&](const auto& rows) { grammarTable(rows); });
        set_.exercises.forEach([&](const auto& rows) { exerciseTable(rows); });
        set_.culturePeeks.forEach([&](const auto& rows) { cultureTable(rows); });
    }

    // Compares a category's own chapter list with the Chapters table. The id has to match the
    // position, and the name should equal chapterkor of the same chapter; a different name is a
    // warning, as these tables are read by no screen.
    template <class Row>
    void chapterList(const Table<Row>& table, int category) {
        const std::string t = RowSchema<Row>::table();
        const auto& rows = *table.dataArray;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id != static_cast<int>(i) + 1)
                error(t, i + 1, "id", "chapters are numbered 1..12 in order, found " + std::to_string(rows[i].id));
            // A row whose id is not a chapter of this category finds no partner and gets no name
            // warning; its wrong number has been reported just above.
            for (const auto& c : *set_.chapters.dataArray)
                if (c.categoryid == category && c.chapterid == rows[i].id && c.chapterkor != rows[i].chaptername)
                    warning(t, i + 1, "chaptername", "differs from the Chapters table (\"" + c.chapterkor + "\")");
        }
    }

    void catalogue() {
        // The number is the category id in the Chapters table with which the list is compared, so
        // it has to fit the category of the table beside it.
        chapterList(set_.chapterTravel, 1);
        chapterList(set_.chapterEntertainment, 2);
        chapterList(set_.chapterCosmetics, 3);
        chapterList(set_.chapterElectronic, 4);
        chapterList(set_.chapterTrade, 5);
        chapterList(set_.chapterHospital, 6);
    }

    const ContentSet& set_;
    const std::filesystem::path& folder_;
    const CheckOptions& options_;
    std::vector<TableProblem>& problems_;
    // The pairs of category and chapter from the Chapters table, filled once in the constructor
    // and looked up by knownChapter and studyScenes.
    std::set<std::pair<int, int>> chapters_;
};

}  // namespace

// The list is built at the first call and lives until the program ends, so the returned reference
// stays valid. A key added here becomes mandatory in the GUIText table.
const std::vector<std::string>& RequiredGUITextKeys() {
    static const std::vector<std::string> keys = {"n_introduce",    "n_proceed", "n_progress", "n_quiz_fail",
                                                  "n_quiz_success", "n_setting", "n_studydone"};
    return keys;
}

// Appends to problems without clearing it, so findings made earlier by the caller are kept. The
// Checker is a temporary that ends with this statement, well within the lifetime of the arguments
// it refers to.
void CheckContentSet(const ContentSet& set, const std::filesystem::path& dataFolder, const CheckOptions& options,
                     std::vector<TableProblem>& problems) {
    Checker(set, dataFolder, options, problems).run();
}

std::vector<TableProblem> CheckContentFolder(const std::filesystem::path& dataFolder, const CheckOptions& options) {
    std::vector<TableProblem> problems;
    // The sink is tied to the same vector that is passed to CheckContentSet, so loading problems
    // come first in the list. The rules are checked even if loading reported something, which lets
    // one run show both kinds.
    ProblemSink sink(problems);
    const ContentSet set = LoadContentSet(dataFolder, sink);
    CheckContentSet(set, dataFolder, options, problems);
    return problems;
}
