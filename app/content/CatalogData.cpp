/*
 * Maps a category to the name of its chapter table, which RowSchema uses as table(); a value
 * outside the listed categories gives an empty name.
 */
#include "app/content/CatalogData.h"

std::string chapterTableName(CATEGORY category) {
    switch (category) {
        case CATEGORY::TRAVEL: return "ChapterTravel";
        case CATEGORY::ENTERTAINMENT: return "ChapterEntertainment";
        case CATEGORY::COSMETICS: return "ChapterCosmetics";
        case CATEGORY::ELECTRONIC: return "ChapterElectronic";
        case CATEGORY::TRADE: return "ChapterTrade";
        case CATEGORY::HOSPITAL: return "ChapterHospital";
    }
    return {};
}
