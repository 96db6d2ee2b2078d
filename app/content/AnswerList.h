// The answers of a quiz row or a culture piece: one text in the table, the choices separated by
// "★" (as the content tool imports them from the spreadsheets).
#pragma once

#include <string>
#include <vector>

// The choices in order; an empty piece stays (a row "a★★c" has three choices, the second empty).
std::vector<std::string> SplitAnswers(const std::string& answers);
