// The review screens' texts with a number in them: "{n}" in the interface text stands for it.
#pragma once

#include <string>
#include <string_view>

namespace review {

/// `text` with its first "{n}" replaced by `n`; unchanged without one.
std::string withCount(std::string_view text, long n);

}  // namespace review
