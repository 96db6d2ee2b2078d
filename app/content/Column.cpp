/*
 * Turns a column kind into readable text; a value outside the enum gives "unknown".
 */
#include "app/content/Column.h"

std::string_view toString(ColumnType type) {
    switch (type) {
        case ColumnType::Int: return "int";
        case ColumnType::Text: return "text";
        case ColumnType::TextArray: return "array of text";
    }
    return "unknown";
}
