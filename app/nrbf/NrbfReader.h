// Parses bytes into an NrbfDocument, holding any input to the format's grammar and to
// NrbfLimits: every read bounds-checked, counts and lengths capped, strict UTF-8, unique ids,
// libraries and class metadata defined before use, every reference resolved by the end.
#pragma once

#include <string_view>

#include "app/nrbf/NrbfDocument.h"

// Throws NrbfError naming the problem and its byte offset.
NrbfDocument nrbfParse(std::string_view bytes);
