// Typed answers: right, near and wrong answers in Hangul, with the keyboard's spaces,
// punctuation, decomposed jamo and compatibility jamo.
#include "app/review/AnswerCompare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kind = review::AnswerPiece::Kind;

// The pieces written compactly: "=가" same, "~가/개" wrong, "-가" missing, "+가" extra.
std::string describe(const review::AnswerComparison& comparison) {
    std::string out;
    for (const auto& piece : comparison.pieces) {
        if (!out.empty()) out += ' ';
        switch (piece.kind) {
            case Kind::Same: out += "=" + piece.expected; break;
            case Kind::Wrong: out += "~" + piece.expected + "/" + piece.typed; break;
            case Kind::Missing: out += "-" + piece.expected; break;
            case Kind::Extra: out += "+" + piece.typed; break;
        }
    }
    return out;
}

TEST(AnswerCompare, TellsRightNearAndWrongAnswersApart) {
    struct Case {
        const char* expected;
        const char* typed;
        bool correct;
        bool near;
        const char* pieces;
    };
    const Case cases[] = {
        {"회의실", "회의실", true, false, "=회 =의 =실"},
        // Spaces and punctuation the learner adds or leaves out do not count.
        {"회의를 시작하겠습니다.", "회의를시작하겠습니다", true, false, "=회 =의 =를 =시 =작 =하 =겠 =습 =니 =다"},
        {"네, 알겠습니다!", "네 알겠습니다 ", true, false, "=네 =알 =겠 =습 =니 =다"},
        // Decomposed jamo (U+1112 U+1161 U+11AB ...) as some keyboards send them compose to 한국.
        {"한국", "\u1112\u1161\u11AB\u1100\u116E\u11A8", true, false, "=한 =국"},
        // Latin letters fold case (a meaning typed in English).
        {"Meeting room", "meeting ROOM", true, false, "=m =e =e =t =i =n =g =r =o =o =m"},
        // One syllable off: the particle.
        {"회의실은", "회의실는", false, true, "=회 =의 =실 ~은/는"},
        // A missing syllable and an extra one; one off in a short word is not near.
        {"보고서를", "보고를", false, true, "=보 =고 -서 =를"},
        {"출장", "출장을", false, false, "=출 =장 +을"},
        // An unfinished syllable: compatibility jamo do not compose under NFC and stay wrong.
        {"한", "하\u3134", false, false, "~한/하 +\u3134"},
        {"사장님", "부장님", false, false, "~사/부 =장 =님"},
        {"감사합니다", "", false, false, "-감 -사 -합 -니 -다"},
        // Nothing expected is never right.
        {"", "", false, false, ""},
        {"...", "", false, false, ""},
    };
    for (const auto& c : cases) {
        const auto result = review::compareAnswer(c.expected, c.typed);
        EXPECT_EQ(result.correct, c.correct) << c.expected << " / " << c.typed;
        EXPECT_EQ(result.near, c.near) << c.expected << " / " << c.typed;
        EXPECT_EQ(describe(result), c.pieces) << c.expected << " / " << c.typed;
    }
}

TEST(AnswerCompare, NamesTheJamoThatDiffer) {
    struct Case {
        const char* expected;
        const char* typed;
        int jamo;
    };
    const Case cases[] = {
        {"은", "는", 1},                  // initial consonant
        {"개", "가", 2},                  // vowel
        {"각", "간", 4},                  // final consonant
        {"갔", "가", 4},                  // final consonant left out
        {"한", "헌", 2}, {"한", "a", 0},  // not both Hangul syllables
    };
    for (const auto& c : cases) {
        const auto result = review::compareAnswer(c.expected, c.typed);
        ASSERT_EQ(result.pieces.size(), 1u) << c.expected;
        EXPECT_EQ(result.pieces[0].kind, Kind::Wrong);
        EXPECT_EQ(result.pieces[0].jamoDiffer, c.jamo) << c.expected << " / " << c.typed;
    }
}

TEST(AnswerCompare, NormalisesToComposedTextWithoutSpacesOrPunctuation) {
    EXPECT_EQ(review::normaliseAnswer("\u1112\u1161\u11AB \u1100\u116E\u11A8 !"), "한국");
    EXPECT_EQ(review::normaliseAnswer("(회의) \u201C시작\u201D\t"), "회의시작");
    // Ill-formed UTF-8 is no answer.
    EXPECT_EQ(review::normaliseAnswer("\xff\xfe"), "");
}

}  // namespace
