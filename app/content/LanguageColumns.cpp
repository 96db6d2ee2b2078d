/*
 * Maps a language code to one text column of a table row. Each `textIn` and `nameIn` overload
 * lists its row type's six columns for `pick`, which switches on the language and returns a
 * reference into the row itself. Nothing is copied, so the row must outlive the result, and an
 * empty cell comes back empty rather than replaced by Korean.
 */
#include "app/content/LanguageColumns.h"

namespace {

// Picks one of six members by language; the order of the arguments is the LANGCODE order.
template <class Row>
const std::string& pick(const Row& row, LANGCODE lang, std::string Row::*kor, std::string Row::*eng,
                        std::string Row::*rus, std::string Row::*chn, std::string Row::*idn, std::string Row::*vnm) {
    // All six member pointers have the same type, so two swapped arguments still compile and one
    // language silently reads another's column.
    switch (lang) {
        case LANGCODE::ENG: return row.*eng;
        case LANGCODE::RUS: return row.*rus;
        case LANGCODE::CHN: return row.*chn;
        case LANGCODE::IDN: return row.*idn;
        case LANGCODE::VNM: return row.*vnm;
        default: return row.*kor;
    }
}

}  // namespace

bool isTranslatedLanguage(LANGCODE lang) {
    const auto value = static_cast<std::int32_t>(lang);
    // Tests the number, not the names: 1 and 5 pass, 0, 6 and negatives fail. Renumbering LANGCODE
    // would break it.
    return value >= 1 && value <= 5;
}

const std::string& textIn(const GUITextData& row, LANGCODE lang) {
    using R = GUITextData;
    return pick(row, lang, &R::kor, &R::usa, &R::rus, &R::chn, &R::idn, &R::vnm);
}

const std::string& textIn(const IntroduceData& row, LANGCODE lang) {
    using R = IntroduceData;
    return pick(row, lang, &R::kor, &R::usa, &R::rus, &R::chn, &R::idn, &R::vnm);
}

const std::string& nameIn(const CategoriesData& row, LANGCODE lang) {
    using R = CategoriesData;
    return pick(row, lang, &R::categoryname, &R::categoryeng, &R::categoryrus, &R::categorychn, &R::categoryidn,
                &R::categoryvnm);
}

const std::string& nameIn(const ChaptersData& row, LANGCODE lang) {
    using R = ChaptersData;
    return pick(row, lang, &R::chapterkor, &R::chaptereng, &R::chapterrus, &R::chapterchn, &R::chapteridn,
                &R::chaptervnm);
}

const std::string& nameIn(const LocationsData& row, LANGCODE lang) {
    using R = LocationsData;
    return pick(row, lang, &R::menukor, &R::menueng, &R::menurus, &R::menuchn, &R::menuidn, &R::menuvnm);
}
