/*
 * Maps a table language to its name suffix and a learner's language to the table it reads. Both
 * lookups for learners share tableFor and differ only in the table they give a Korean learner.
 */
#include "app/content/TableLanguage.h"

std::string_view suffixOf(TableLanguage language) {
    switch (language) {
        case TableLanguage::KOR: return "KOR";
        case TableLanguage::USA: return "USA";
        case TableLanguage::CHN: return "CHN";
        case TableLanguage::IDN: return "IDN";
        case TableLanguage::RUS: return "RUS";
        case TableLanguage::VNM: return "VNM";
    }
    // A value outside the enumeration gives an empty suffix.
    return {};
}

namespace {

// KOR and any value outside the enumeration read `korean`.
TableLanguage tableFor(LANGCODE lang, TableLanguage korean) {
    switch (lang) {
        case LANGCODE::ENG: return TableLanguage::USA;
        case LANGCODE::RUS: return TableLanguage::RUS;
        case LANGCODE::CHN: return TableLanguage::CHN;
        case LANGCODE::IDN: return TableLanguage::IDN;
        case LANGCODE::VNM: return TableLanguage::VNM;
        default: return korean;
    }
}

}  // namespace

// A Korean learner gets USA here but KOR from exerciseTableFor; ENG reads USA in both.
TableLanguage wordTableFor(LANGCODE lang) { return tableFor(lang, TableLanguage::USA); }
TableLanguage exerciseTableFor(LANGCODE lang) { return tableFor(lang, TableLanguage::KOR); }
