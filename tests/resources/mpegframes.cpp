/*
 * Walks an MPEG-1 Layer III stream from frame head to frame head, using the length computed from
 * one header to find the next. The walk stops at the first error and keeps the frame count reached
 * so far; a clean end needs the last frame to finish exactly where the data or a closing tag
 * begins.
 */
#include "mpegframes.h"

namespace {

constexpr int samplesPerFrame = 1152;   // MPEG-1 Layer III
constexpr int bitrates[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1};
constexpr int sampleRates[4] = {44100, 48000, 32000, -1};

int skipId3v2(const QByteArray &data)
{
    if (!data.startsWith("ID3") || data.size() < 10)
        return 0;
    // The tag size is four 7-bit bytes after the 6-byte head.
    int size = 0;
    // Size bytes 00 00 02 01 give (2 << 7) | 1 = 257, so audio starts at byte 267.
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<unsigned char>(data[i]) & 0x7f);
    return 10 + size;
}

// Reads big-endian; the caller must make sure that four bytes remain at pos.
quint32 headerAt(const QByteArray &data, int pos)
{
    quint32 h = 0;
    for (int i = 0; i < 4; ++i)
        h = (h << 8) | static_cast<unsigned char>(data[pos + i]);
    return h;
}

// Returns the frame's length in bytes, or an error text in `error`.
int checkHeader(quint32 h, MpegStreamInfo &info, QString &error)
{
    if ((h >> 21) != 0x7ff)
        return error = QStringLiteral("no frame sync"), 0;
    if (((h >> 19) & 3) != 3)
        return error = QStringLiteral("not MPEG-1"), 0;
    if (((h >> 17) & 3) != 1)
        return error = QStringLiteral("not layer III"), 0;
    const int bitrate = bitrates[(h >> 12) & 0xf];
    const int rate = sampleRates[(h >> 10) & 3];
    // Index 0 and the -1 entries give no usable length, and must be refused before the division
    // below.
    if (bitrate <= 0 || rate < 0)
        return error = QStringLiteral("bad bit rate or sample rate"), 0;
    const bool stereo = ((h >> 6) & 3) != 3;
    // The first frame sets the format and later ones must match it; the bit rate may vary.
    if (info.frames > 0 && (rate != info.sampleRate || stereo != info.stereo))
        return error = QStringLiteral("format changes mid-stream"), 0;
    info.sampleRate = rate;
    info.stereo = stereo;
    const int padding = (h >> 9) & 1;
    // Header FFFB9064 means 128 kbit/s at 44100 Hz without padding: 18432000 / 44100 is cut to 417
    // bytes.
    return 144 * bitrate * 1000 / rate + padding;
}

} // namespace

double MpegStreamInfo::seconds() const
{
    return sampleRate > 0 ? double(frames) * samplesPerFrame / sampleRate : 0.0;
}

MpegStreamInfo walkMpegLayer3(const QByteArray &data)
{
    MpegStreamInfo info;
    int pos = skipId3v2(data);
    // An ID3v1 tag may close the stream.
    const int end = data.size() >= 128 && data.mid(data.size() - 128, 3) == "TAG" ? data.size() - 128
                                                                                 : data.size();
    while (pos + 4 <= end) {
        QString error;
        const int length = checkHeader(headerAt(data, pos), info, error);
        if (!error.isEmpty()) {
            info.error = QStringLiteral("%1 at byte %2").arg(error).arg(pos);
            return info;
        }
        if (pos + length > end) {
            info.error = QStringLiteral("last frame cut short at byte %1").arg(pos);
            return info;
        }
        ++info.frames;
        pos += length;
    }
    // Also reached when one to three bytes remain, or when the leading tag claims more than the
    // data holds.
    if (pos != end)
        info.error = QStringLiteral("stray bytes at the end");
    else if (info.frames == 0)
        info.error = QStringLiteral("no frames");
    return info;
}
