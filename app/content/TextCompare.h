// Case-insensitive comparison of table texts with enumeration member names ("travel" against
// TRAVEL, "Word" against Word). Only ASCII letters fold, which is all the member names hold.
#pragma once

#include "engine/text/AsciiCase.h"

using engine::text::equalsIgnoreCase;
