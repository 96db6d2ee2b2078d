// How well a query matched a text, best last: results are ranked by it, then in course order.
#pragma once

enum class MatchKind { None, Substring, Prefix, Exact };
