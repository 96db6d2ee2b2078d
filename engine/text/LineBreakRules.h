// Which characters are the spaces that wrapping treats as such: not drawn at the end of a line
// and not counted in its width. Where a line may break is TextBoundaries' business.
#pragma once

namespace engine::text {

bool isBreakingSpace(char32_t cp);

}  // namespace engine::text
