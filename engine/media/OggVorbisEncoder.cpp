/*
 * Turns a clip into a complete Ogg Vorbis file held in a string. Samples go into the analysis
 * state in chunks, come out as blocks, become packets and are gathered into pages, which are
 * appended to the output. The three header packets must come before the audio, and an end mark
 * must follow it. A clip or setting that cannot be encoded gives an empty string.
 */
#include "engine/media/OggVorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <vector>

namespace engine {

namespace {

void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// The libvorbis objects of one encoding, released in reverse order whatever happens.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are all initialised; until then the destructor clears only
    // info and comment, which covers the early return when the encoder setup fails.
    bool dspReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (dspReady) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Must run after each write to the analysis state. It takes out every block that is ready, but
    // pageout yields only full pages, so a partly filled one stays in the stream until a later
    // call or the final flush.
    void drain(std::string& out) {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page)) appendPage(out, page);
            }
        }
    }
};

}  // namespace

std::string encodeOggVorbis(const SoundClip& clip, float quality) {
    if (clip.empty() || clip.sampleRate() <= 0 || clip.channels() <= 0) return {};
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, clip.channels(), clip.sampleRate(), quality) != 0) return {};
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 0x564B);
    e.dspReady = true;

    std::string out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &headerComment);
    ogg_stream_packetin(&e.stream, &headerCode);
    // Flushing forces the headers out even though they do not fill a page, so that audio starts on
    // a fresh page, as the Vorbis format requires.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) appendPage(out, page);

    const std::vector<float> samples = clip.toFloat();
    constexpr std::size_t kChunkFrames = 4096;
    const auto channels = static_cast<std::size_t>(clip.channels());
    const auto frames = static_cast<std::size_t>(clip.frames());
    // Bounds the analysis buffer: 10000 frames go in as 4096, 4096 and 1808.
    for (std::size_t first = 0; first < frames; first += kChunkFrames) {
        const std::size_t count = std::min(kChunkFrames, frames - first);
        float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        // Vorbis wants one array per channel, so the interleaved samples are split here and
        // clamped to full scale.
        for (std::size_t f = 0; f < count; ++f)
            for (std::size_t c = 0; c < channels; ++c)
                buffer[c][f] = std::clamp(samples[(first + f) * channels + c], -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        e.drain(out);
    }
    // Without this the encoder would keep waiting for more input and hold back the last blocks.
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    e.drain(out);
    while (ogg_stream_flush(&e.stream, &page)) appendPage(out, page);
    return out;
}

}  // namespace engine
