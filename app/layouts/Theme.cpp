#include "app/layouts/Theme.h"

#include <algorithm>
#include <cmath>

namespace theme {

engine::Color categoryAccent(int category) {
    switch (category) {
        case 1: return accentTravel;
        case 2: return accentEntertainment;
        case 3: return accentCosmetics;
        case 4: return accentElectronics;
        case 5: return accentTrade;
        case 6: return accentHospital;
        default: return primary;
    }
}

namespace {

float linearChannel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

}  // namespace

float relativeLuminance(engine::Color c) {
    return 0.2126f * linearChannel(c.r) + 0.7152f * linearChannel(c.g) + 0.0722f * linearChannel(c.b);
}

float contrastRatio(engine::Color a, engine::Color b) {
    const float la = relativeLuminance(a);
    const float lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace theme
