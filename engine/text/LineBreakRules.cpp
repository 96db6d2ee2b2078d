/*
 * Tests one code point against fixed values, leaving out the no-break space U+2007.
 */
#include "engine/text/LineBreakRules.h"

namespace engine::text {

bool isBreakingSpace(char32_t cp) {
    return cp == U' ' || cp == U'\t' || cp == 0x3000 || cp == 0x200B || (cp >= 0x2000 && cp <= 0x200A && cp != 0x2007);
}

}  // namespace engine::text
