// The standard pronunciation, one group per rule of the standard, each a table of the rule's own
// examples (vowel length, which Hangul cannot write, left out), then phrases across a space,
// text that is not Hangul, and the respellings of words the rules cannot tell.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/content/KoreanPronunciation.h"

namespace {

using Cases = std::vector<std::pair<std::string, std::string>>;

// Compares each written text with its expected pronunciation and prints the written one on
// failure. The checks are not fatal, so one run shows all wrong entries of a group. Without a
// second argument only the rules apply, with no respelled words.
void expectAll(const Cases& cases, const PronunciationRespellings& respellings = {}) {
    for (const auto& [written, said] : cases) EXPECT_EQ(StandardPronunciation(written, respellings), said) << written;
}

// A quick check over all the rules before the detailed groups. Some words need two steps: in 닫히다
// the ㄷ and ㅎ join to ㅌ, which becomes ㅊ before 이, giving [다치다].
TEST(KoreanPronunciation, CommonWordsOfEveryRule) {
    expectAll({{"옷이", "오시"}, {"읽어", "일거"}, {"값을", "갑쓸"},     {"국물", "궁물"},     {"합니다", "함니다"},
               {"있는", "인는"}, {"신라", "실라"}, {"설날", "설랄"},     {"대통령", "대통녕"}, {"협력", "혐녁"},
               {"국립", "궁닙"}, {"같이", "가치"}, {"닫히다", "다치다"}, {"좋고", "조코"},     {"축하", "추카"},
               {"싫다", "실타"}, {"좋아", "조아"}, {"싫어", "시러"},     {"학교", "학꾜"},     {"있다", "읻따"},
               {"앉고", "안꼬"}, {"닭", "닥"},     {"넓다", "널따"},     {"밟다", "밥따"},     {"읽다", "익따"}});
}

// At the end of a syllable ㄲ and ㅋ are said as ㄱ, ㅅ, ㅆ, ㅈ, ㅊ and ㅌ as ㄷ, and ㅍ as ㅂ. The stop that
// results also tenses the next consonant: 덮다 becomes 덥다 and then [덥따].
TEST(KoreanPronunciation, FinalsAreSaidAsTheirRepresentativeSound) {
    expectAll({{"닦다", "닥따"},
               {"키읔", "키윽"},
               {"키읔과", "키윽꽈"},
               {"옷", "옫"},
               {"웃다", "욷따"},
               {"있다", "읻따"},
               {"젖", "젇"},
               {"빚다", "빋따"},
               {"꽃", "꼳"},
               {"쫓다", "쫃따"},
               {"솥", "솓"},
               {"뱉다", "밷따"},
               {"앞", "압"},
               {"덮다", "덥따"}});
}

// Which of the two stays depends on the word and on what follows. ㄼ keeps ㄹ in 넓다 but ㅂ in 밟다, and
// also ㅂ in 넓죽하다 and 넓둥글다. ㄺ keeps ㄱ, except in a stem before ㄱ: 맑게 is [말께], while the noun in 흙과
// gives [흑꽈].
TEST(KoreanPronunciation, DoubleFinalsKeepOneOfTheirTwo) {
    expectAll({{"넋", "넉"},
               {"넋과", "넉꽈"},
               {"앉다", "안따"},
               {"여덟", "여덜"},
               {"넓다", "널따"},
               {"외곬", "외골"},
               {"핥다", "할따"},
               {"값", "갑"},
               {"없다", "업따"},
               {"밟다", "밥따"},
               {"밟소", "밥쏘"},
               {"밟지", "밥찌"},
               {"밟는", "밤는"},
               {"밟게", "밥께"},
               {"밟고", "밥꼬"},
               {"넓죽하다", "넙쭈카다"},
               {"넓둥글다", "넙뚱글다"},
               {"닭", "닥"},
               {"흙과", "흑꽈"},
               {"맑다", "막따"},
               {"늙지", "늑찌"},
               {"삶", "삼"},
               {"젊다", "점따"},
               {"읊고", "읍꼬"},
               {"읊다", "읍따"},
               {"맑게", "말께"},
               {"묽고", "물꼬"},
               {"얽거나", "얼꺼나"}});
}

// The order of the steps matters where ㅎ stands in a double final. In 뚫네 the ㅎ falls first, and
// the ㄹ that is left turns the next ㄴ into ㄹ, giving [뚤레]. In 앉히다 it is the second final that
// joins with ㅎ, ㅈ becoming ㅊ, so the ㄴ stays.
TEST(KoreanPronunciation, FinalHAspiratesTensesOrFalls) {
    expectAll({// with ㄱ, ㄷ, ㅈ: one aspirated sound
               {"놓고", "노코"},
               {"좋던", "조턴"},
               {"쌓지", "싸치"},
               {"많고", "만코"},
               {"않던", "안턴"},
               {"닳지", "달치"},
               // a stop before ㅎ
               {"각하", "가카"},
               {"먹히다", "머키다"},
               {"밝히다", "발키다"},
               {"맏형", "마텽"},
               {"좁히다", "조피다"},
               {"넓히다", "널피다"},
               {"꽂히다", "꼬치다"},
               {"앉히다", "안치다"},
               {"숱하다", "수타다"},
               // with ㅅ: [ㅆ]
               {"닿소", "다쏘"},
               {"많소", "만쏘"},
               {"싫소", "실쏘"},
               // before ㄴ
               {"놓는", "논는"},
               {"쌓네", "싼네"},
               {"않네", "안네"},
               {"않는", "안는"},
               {"뚫네", "뚤레"},
               {"뚫는", "뚤른"},
               // before a vowel it is not said
               {"낳은", "나은"},
               {"놓아", "노아"},
               {"쌓이다", "싸이다"},
               {"많아", "마나"},
               {"않은", "아는"},
               {"닳아", "다라"},
               {"싫어도", "시러도"}});
}

// A final that moves keeps its own sound and is not reduced first: 밭에 is [바테], not [바데]. ㄲ and ㅆ
// are single letters and move whole, as in 깎아 [까까] and 있어 [이써].
TEST(KoreanPronunciation, FinalsMoveOverToAVowel) {
    expectAll({{"깎아", "까까"},
               {"옷이", "오시"},
               {"있어", "이써"},
               {"낮이", "나지"},
               {"꽂아", "꼬자"},
               {"꽃을", "꼬츨"},
               {"쫓아", "쪼차"},
               {"밭에", "바테"},
               {"앞으로", "아프로"},
               {"덮이다", "더피다"},
               // of two finals the second moves, ㅅ as [ㅆ]
               {"넋이", "넉씨"},
               {"앉아", "안자"},
               {"닭을", "달글"},
               {"젊어", "절머"},
               {"곬이", "골씨"},
               {"핥아", "할타"},
               {"읊어", "을퍼"},
               {"값을", "갑쓸"},
               {"없어", "업써"},
               {"읽어", "일거"}});
}

// The opposite of the group above: before a separate word the final is reduced first and moves
// afterwards, so 밭 아래 goes from 받 to [바 다래]. 닭 앞에 shows both in one phrase: ㄺ is reduced to ㄱ and
// moves, while the ㅍ of 앞 moves unreduced before the particle.
TEST(KoreanPronunciation, BeforeAWordOfItsOwnTheRepresentativeMovesOver) {
    expectAll({{"밭 아래", "바 다래"},
               {"늪 앞", "느 밥"},
               {"꽃 위", "꼬 뒤"},
               {"넋 없다", "너 겁따"},
               {"닭 앞에", "다 가페"}});
}

// ㄷ and ㅌ become ㅈ and ㅊ only before 이 or a vowel that starts with the same glide, so 밭이 is [바치]
// although 밭에 is [바테]. In 붙여 the result 쳐 is then simplified to 처, giving [부처].
TEST(KoreanPronunciation, Palatalisation) {
    expectAll({{"곧이듣다", "고지듣따"},
               {"굳이", "구지"},
               {"미닫이", "미다지"},
               {"땀받이", "땀바지"},
               {"밭이", "바치"},
               {"벼훑이", "벼훌치"},
               {"굳히다", "구치다"},
               {"닫히다", "다치다"},
               {"묻히다", "무치다"},
               {"같이", "가치"},
               {"붙여", "부처"},
               {"닫혀서", "다처서"}});
}

// The final is reduced before it turns nasal: ㄳ in 몫 becomes ㄱ and then ㅇ before ㅁ. In 몫몫이 the
// second 몫 stands before a vowel, so its ㅅ moves over as ㅆ, giving [몽목씨].
TEST(KoreanPronunciation, StopsBeforeNasalsAreNasal) {
    expectAll({{"먹는", "멍는"},
               {"국물", "궁물"},
               {"깎는", "깡는"},
               {"키읔만", "키응만"},
               {"몫몫이", "몽목씨"},
               {"긁는", "긍는"},
               {"흙만", "흥만"},
               {"닫는", "단는"},
               {"짓는", "진는"},
               {"옷맵시", "온맵씨"},
               {"있는", "인는"},
               {"맞는", "만는"},
               {"젖멍울", "전멍울"},
               {"쫓는", "쫀는"},
               {"꽃망울", "꼰망울"},
               {"붙는", "분는"},
               {"놓는", "논는"},
               {"잡는", "잠는"},
               {"밥물", "밤물"},
               {"앞마당", "암마당"},
               {"밟는", "밤는"},
               {"읊는", "음는"},
               {"없는", "엄는"},
               {"값매다", "감매다"},
               // across a space
               {"책 넣는다", "챙 넌는다"},
               {"흙 말리다", "흥 말리다"},
               {"옷 맞추다", "온 맏추다"},
               {"밥 먹는다", "밤 멍는다"},
               {"값 매기다", "감 매기다"}});
}

// After a stop two changes follow one another. In 협력 the ㄹ first becomes ㄴ, and that ㄴ then makes
// the ㅂ before it nasal, giving [혐녁]. After ㅁ or ㅇ only the first change happens, as in 담력 [담녁].
TEST(KoreanPronunciation, LAfterMNgAndStopsIsN) {
    expectAll({{"담력", "담녁"},
               {"침략", "침냑"},
               {"강릉", "강능"},
               {"항로", "항노"},
               {"대통령", "대통녕"},
               {"막론", "망논"},
               {"석류", "성뉴"},
               {"협력", "혐녁"},
               {"법리", "범니"},
               {"국립", "궁닙"}});
}

// Works in both directions: ㄴ before ㄹ in 신라 and ㄴ after ㄹ in 칼날. In a double final the ㄹ that
// stays has the same effect, so 핥네 is [할레]. The phrases at the end keep their ㄴ because a space
// lies between the two sounds.
TEST(KoreanPronunciation, NNextToLIsL) {
    expectAll({{"난로", "날로"},
               {"신라", "실라"},
               {"천리", "철리"},
               {"광한루", "광할루"},
               {"대관령", "대괄령"},
               {"칼날", "칼랄"},
               {"물난리", "물랄리"},
               {"할는지", "할른지"},
               {"설날", "설랄"},
               {"닳는", "달른"},
               {"뚫는", "뚤른"},
               {"핥네", "할레"},
               // not across a space
               {"버튼을 누르면", "버트늘 누르면"},
               {"나온 로봇", "나온 로볻"},
               {"회사를 나쁘게", "회사를 나쁘게"}});
}

// Tensing works together with the other rules. In 넋받이 the ㄳ is reduced to ㄱ, the ㄱ tenses the ㅂ,
// and the ㄷ before 이 becomes ㅈ, giving [넉빠지].
TEST(KoreanPronunciation, LaxConsonantsAfterAStopAreTense) {
    expectAll({{"국밥", "국빱"},     {"깎다", "깍따"},         {"넋받이", "넉빠지"}, {"삯돈", "삭똔"},
               {"닭장", "닥짱"},     {"칡범", "칙뻠"},         {"뻗대다", "뻗때다"}, {"옷고름", "옫꼬름"},
               {"있던", "읻떤"},     {"꽂고", "꼳꼬"},         {"꽃다발", "꼳따발"}, {"낯설다", "낟썰다"},
               {"밭갈이", "받까리"}, {"솥전", "솓쩐"},         {"곱돌", "곱똘"},     {"덮개", "덥깨"},
               {"옆집", "엽찝"},     {"읊조리다", "읍쪼리다"}, {"값지다", "갑찌다"}, {"학교", "학꾜"}});
}

// The sound that stays is ㄴ, ㅁ or ㄹ, which would not tense a consonant by itself. The tensing
// comes from the written double final, so 넓게 gives [널께] although only ㄹ is said before the ending.
TEST(KoreanPronunciation, StemsInDoubleFinalsTenseTheEnding) {
    expectAll({{"앉고", "안꼬"},
               {"얹다", "언따"},
               {"닮고", "담꼬"},
               {"젊지", "점찌"},
               {"넓게", "널께"},
               {"핥다", "할따"},
               {"훑소", "훌쏘"},
               {"떫지", "떨찌"}});
}

// Spelling alone does not decide these: 물질 is [물찔] but 물도 stays as written. The plain cases at the
// end guard against tensing after every ㄹ, and 서울 거리 guards against taking a noun that ends in ㄹ
// for an adnominal form. After a real one the tensing crosses the space, as in 할 것을 [할 꺼슬].
TEST(KoreanPronunciation, LTensesInSinoKoreanWordsAndAfterTheAdnominalEnding) {
    expectAll({{"갈등", "갈뜽"},
               {"발동", "발똥"},
               {"말살", "말쌀"},
               {"불소", "불쏘"},
               {"일시", "일씨"},
               {"갈증", "갈쯩"},
               {"물질", "물찔"},
               {"발전", "발쩐"},
               {"몰상식", "몰쌍식"},
               {"불세출", "불쎄출"},
               {"일정", "일쩡"},
               {"출장", "출짱"},
               // the adnominal -(으)ㄹ
               {"할 것을", "할 꺼슬"},
               {"갈 데가", "갈 떼가"},
               {"할 바를", "할 빠를"},
               {"할 수는", "할 쑤는"},
               {"할 적에", "할 쩌게"},
               {"할걸", "할껄"},
               {"할밖에", "할빠께"},
               {"할세라", "할쎄라"},
               {"할수록", "할쑤록"},
               {"할지라도", "할찌라도"},
               {"할지언정", "할찌언정"},
               {"할진대", "할찐대"},
               {"먹을게요", "머글께요"},
               {"갈 거예요", "갈 꺼예요"},
               // a stem in ㄹ with its ending, a noun with its particle: nothing tensed
               {"만들다", "만들다"},
               {"알지요", "알지요"},
               {"힘들죠", "힘들죠"},
               {"물도", "물도"},
               {"알게 됐어요", "알게 돼써요"},
               {"서울 거리", "서울 거리"}});
}

// After ㅈ, ㅉ and ㅊ the vowel ㅕ is said as ㅓ. ㅢ becomes ㅣ after a consonant that is said, as in 희망
// [히망].
TEST(KoreanPronunciation, VowelsAfterConsonants) {
    expectAll({{"가져", "가저"},
               {"쪄", "쩌"},
               {"다쳐", "다처"},
               {"희망", "히망"},
               {"무늬", "무니"},
               {"띄어쓰기", "띠어쓰기"},
               {"씌어", "씨어"},
               {"틔어", "티어"},
               {"희어", "히어"},
               // ㅢ after ㅇ stays
               {"의사", "의사"},
               {"회의", "회의"}});
}

// The rules run across a space as they do inside a word. In 못 해요 the ㅅ is reduced to ㄷ and joins
// with ㅎ to ㅌ, giving [모 태요]. In 할 일이 the added ㄴ becomes ㄹ after the ㄹ of 할, giving [할 리리].
TEST(KoreanPronunciation, PhrasesAcrossASpace) {
    expectAll({{"잘 부탁드립니다.", "잘 부탁뜨림니다."},
               {"처음 뵙겠습니다.", "처음 뵙껟씀니다."},
               {"저는 오늘부터 이 팀에서 일합니다.", "저는 오늘부터 이 티메서 일함니다."},
               {"여러분을 만나서 정말 반갑습니다.", "여러부늘 만나서 정말 반갑씀니다."},
               {"못 해요", "모 태요"},
               {"할 수 있어요?", "할 쑤 이써요?"},
               {"책 좀 주세요", "책 쫌 주세요"},
               {"밥 먹었어요", "밤 머거써요"},
               {"옷 한 벌", "오 탄 벌"},
               {"낮 한때", "나 탄때"},
               {"꽃 한 송이", "꼬 탄 송이"},
               {"맛있어요", "마시써요"},
               // [ㄴ] before the noun 일 after a word, not before the 일 of numbers
               {"할 일이 많아요", "할 리리 마나요"},
               {"급한 일은", "그판 니른"},
               {"매장 일을", "매장 니를"},
               {"출발 일주일 전", "출발 일쭈일 전"},
               {"어떤 일정을", "어떤 일쩡을"}});
}

// A comma or full stop ends the reach of the rules: 밥 먹었어요 is said with 밤, but in 밥, 먹어요 the 밥
// stays. Latin letters, digits, single jamo and other scripts come out unchanged, and so does an
// empty text.
TEST(KoreanPronunciation, NothingCarriesAcrossPunctuationAndOtherTextPassesThrough) {
    expectAll({{"밥, 먹어요", "밥, 머거요"},
               {"국. 물", "국. 물"},
               {"3시 30분에", "3시 30부네"},
               {"-(스)ㅂ니다", "-(스)ㅂ니다"},
               {"Hello, 국물!", "Hello, 궁물!"},
               {"SNS에 올려요", "SNS에 올려요"},
               {"", ""},
               {"é ☆ 日本", "é ☆ 日本"}});
}

TEST(KoreanPronunciation, RespellingsCoverWhatSpellingCannotTell) {
    std::vector<std::string> problems;
    const auto respellings = PronunciationRespellings::parse(
        "# compounds and loanwords\n"
        "겉옷 = 거돗\n"
        "맛없다 = 마덦다\n"
        "의견란 = 의견난  # not [의견날]\n"
        "솜이불 = 솜니불\n"
        "\n"
        "broken line\n"
        "빈칸 =\n"
        "abc = 가나\n",
        &problems);
    EXPECT_EQ(respellings.size(), 4u);
    // Fatal, because the first entry is read next. The three problems are the line without an
    // equals sign, the one with nothing after it and the one whose left side is not Hangul. The
    // comments and the blank line are not reported.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].rfind("line 7:", 0), 0u) << problems[0];
    // A respelling replaces only the spelling, and the rules still run on the result. 겉옷 becomes
    // 거돗 and then [거돋], and before a particle its ㅅ moves over, giving [거도슬].
    expectAll({{"겉옷", "거돋"},
               {"겉옷을 입어요", "거도슬 이버요"},
               {"맛없다", "마덥따"},
               {"의견란", "의견난"},
               {"솜이불", "솜니불"},
               {"새겉옷", "새거톧"}},  // only where a word starts
              respellings);
    // Without the list the general rule applies and ㄴ before ㄹ becomes ㄹ, which is what the
    // respelling has to prevent.
    EXPECT_EQ(StandardPronunciation("의견란"), "의결란");
}

}  // namespace
