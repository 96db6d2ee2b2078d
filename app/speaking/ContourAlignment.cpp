#include "app/speaking/ContourAlignment.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

struct Frame {
    float loudness;  // dB below the clip's loudest frame, clamped at -40
    float pitch;     // semitones from the clip's median; only where voiced
    bool voiced;
};

std::vector<Frame> framesOf(const PitchContour& contour, SpeechSpan span) {
    const float loudest = *std::max_element(contour.level.begin() + static_cast<std::ptrdiff_t>(span.first),
                                            contour.level.begin() + static_cast<std::ptrdiff_t>(span.end));
    const double reference = std::max(1.0, medianPitch(contour));
    std::vector<Frame> frames;
    frames.reserve(span.frames());
    for (std::size_t f = span.first; f < span.end; ++f) {
        const float level = std::max(contour.level[f], 1e-6f);
        const float db = std::max(-40.0f, 20 * std::log10(level / std::max(loudest, 1e-6f)));
        const bool voiced = contour.voiced(f);
        const float pitch = voiced ? static_cast<float>(semitonesAbove(contour.hz[f], reference)) : 0.0f;
        frames.push_back({db, pitch, voiced});
    }
    // Loudness smoothed over 30 ms: the stretch of slow playback ripples it on a finer scale.
    std::vector<Frame> smooth = frames;
    for (std::size_t i = 1; i + 1 < frames.size(); ++i)
        smooth[i].loudness = (frames[i - 1].loudness + frames[i].loudness + frames[i + 1].loudness) / 3;
    return smooth;
}

float cost(const Frame& a, const Frame& b) {
    float c = std::abs(a.loudness - b.loudness) / 6;
    if (a.voiced && b.voiced)
        c += std::min(std::abs(a.pitch - b.pitch), 12.0f) / 4;
    else if (a.voiced != b.voiced)
        c += 1;
    return c;
}

}  // namespace

ContourAlignment alignContours(const PitchContour& model, const PitchContour& take) {
    ContourAlignment result;
    const SpeechSpan ms = speechSpan(model), ts = speechSpan(take);
    if (ms.frames() == 0 || ts.frames() == 0) return result;
    const std::vector<Frame> a = framesOf(model, ms), b = framesOf(take, ts);
    const std::size_t n = a.size(), m = b.size();

    // Accumulated cost, row per model frame; steps diagonal, along the model, along the take.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    std::vector<float> total(n * m, kInf);
    std::vector<std::uint8_t> from(n * m, 0);  // 0 diagonal, 1 from the model's previous, 2 from the take's
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < m; ++j) {
            const float here = cost(a[i], b[j]);
            float best = (i == 0 && j == 0) ? 0 : kInf;
            std::uint8_t step = 0;
            if (i > 0 && j > 0 && total[(i - 1) * m + j - 1] < best) best = total[(i - 1) * m + j - 1], step = 0;
            // A step that holds one side costs a little more, so the path keeps to the diagonal
            // where nothing says otherwise.
            if (i > 0 && total[(i - 1) * m + j] + 0.1f < best) best = total[(i - 1) * m + j] + 0.1f, step = 1;
            if (j > 0 && total[i * m + j - 1] + 0.1f < best) best = total[i * m + j - 1] + 0.1f, step = 2;
            total[i * m + j] = best + here;
            from[i * m + j] = step;
        }
    }
    std::size_t i = n - 1, j = m - 1;
    result.path.push_back({i + ms.first, j + ts.first});
    while (i > 0 || j > 0) {
        const std::uint8_t step = from[i * m + j];
        if (step == 0)
            --i, --j;
        else if (step == 1)
            --i;
        else
            --j;
        result.path.push_back({i + ms.first, j + ts.first});
    }
    std::reverse(result.path.begin(), result.path.end());

    result.modelFrameOfTake.assign(take.size(), ms.first);
    for (std::size_t t = ts.end; t < take.size(); ++t) result.modelFrameOfTake[t] = ms.end - 1;
    // A take frame held against several model frames goes with the middle one.
    for (std::size_t k = 0; k < result.path.size();) {
        std::size_t e = k;
        while (e < result.path.size() && result.path[e].second == result.path[k].second) ++e;
        result.modelFrameOfTake[result.path[k].second] = (result.path[k].first + result.path[e - 1].first) / 2;
        k = e;
    }
    return result;
}
