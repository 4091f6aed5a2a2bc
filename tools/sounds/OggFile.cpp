// libvorbisenc in VBR mode; pages are flushed in the order libogg gives them.
#include "OggFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace sounds {
namespace {

constexpr int SERIAL = 0x50626c78; // fixed: a random serial would change the bytes every run
constexpr long CHUNK = 1024;

// The page only points into memory held by the stream, so its header and body are copied out
// before the next libogg call can reuse that memory.
void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

} // namespace

// Builds the whole file in memory: three header packets first, then the samples in chunks. Each
// chunk passes through the encoder as blocks, packets and finally pages, and the pages are
// appended to the result. Empty input gets the headers and an ended stream.
std::string OggFile::encode(const std::vector<std::int16_t>& samples, int sampleRate,
                            float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, quality) != 0)
        throw std::runtime_error("libvorbisenc refused the encoder settings");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, SERIAL);

    std::string out;
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing closes the header pages here, because Vorbis audio has to begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) append(out, page);

    size_t done = 0;
    bool finished = false;
    while (!finished) {
        // The last pass has n == 0 and marks the end: 2500 samples go in as 1024, 1024, 452, then
        // 0.
        long n = static_cast<long>(std::min<size_t>(CHUNK, samples.size() - done));
        if (n == 0) {
            vorbis_analysis_wrote(&dsp, 0); // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i)
                buffer[0][i] = static_cast<float>(samples[done + static_cast<size_t>(i)]) / 32768;
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += static_cast<size_t>(n);
        }
        // The encoder buffers input, so one chunk may yield no block or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    append(out, page);
                    if (ogg_page_eos(&page)) finished = true;
                }
            }
        }
        // Writes out whatever pageout still held back, and ends the loop even if no end-of-stream
        // page was seen.
        if (n == 0 && !finished) {
            while (ogg_stream_flush(&stream, &page)) append(out, page);
            finished = true;
        }
    }
    // Teardown runs in reverse of the set-up; info goes last because the encoder state refers to
    // it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

} // namespace sounds
