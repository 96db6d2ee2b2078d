// Case-insensitive comparison of table texts with enumeration member names ("travel" against
// TRAVEL, "Word" against Word). Only ASCII letters fold, which is all the member names hold.
#pragma once

#include <string_view>

bool equalsIgnoreCase(std::string_view a, std::string_view b);
