/*
 * Splices a decimal number into an interface text in a single pass, so a second "{n}" stays as
 * written.
 */
#include "app/review/CountText.h"

namespace review {

std::string withCount(std::string_view text, long n) {
    const auto at = text.find("{n}");
    std::string out;
    if (at == std::string_view::npos) {
        out.assign(text);
        return out;
    }
    out.append(text.substr(0, at));
    out.append(std::to_string(n));
    out.append(text.substr(at + 3));
    return out;
}

}  // namespace review
