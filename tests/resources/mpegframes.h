#pragma once

#include <QByteArray>
#include <QString>

// What a walk over an MPEG audio stream found: either an error text or the
// frame count and the format every frame agreed on.
struct MpegStreamInfo
{
    QString error;
    int frames = 0;
    int sampleRate = 0;
    bool stereo = false;
    double seconds() const;
};

// Walks every frame header of an MPEG-1 Layer III stream (an ID3v2 tag in
// front is skipped) and checks that the frames run back to back to the end.
MpegStreamInfo walkMpegLayer3(const QByteArray &data);
