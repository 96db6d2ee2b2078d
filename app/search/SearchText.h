// The two forms a text takes for the course search. A Korean form keeps only letters and digits
// as code points (spaces and punctuation dropped, Latin letters lower-cased), so that "처음뵙"
// finds "처음 뵙겠습니다" and "스ㅂ니다" finds "-(스)ㅂ니다". A folded form, for the learner's
// language, is case-folded with every combining mark stripped and runs of white space made one
// space: "Ngày ĐẦU" and "ngay dau" fold alike, as do "ё" and "е"; Chinese keeps its characters.
#pragma once

#include <string>
#include <string_view>

std::u32string koreanSearchForm(std::string_view utf8);
std::string foldedSearchForm(std::string_view utf8);
// The first line of a table text without its rich-text tags and highlight brackets, trimmed:
// what a result shows as the entry's meaning.
std::string plainFirstLine(std::string_view text);
