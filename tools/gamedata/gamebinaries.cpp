#include "gamebinaries.h"

#include "datarandom.h"

#include <QtEndian>

namespace {

// Cuts or pads with zero bytes to exactly size; QByteArray::resize would leave
// the new bytes uninitialised and the files would differ from run to run.
void fitTo(QByteArray &data, int size)
{
    if (data.size() > size)
        data.truncate(size);
    else
        data.append(size - data.size(), '\0');
}

void appendLe32(QByteArray &data, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    data.append(bytes, 4);
}

void appendLe16(QByteArray &data, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    data.append(bytes, 2);
}

// One row of an anti-aliased glyph: blank margins around a stroke whose
// coverage takes a few dozen levels, so deflate gets about half of it back.
void appendGlyphRow(QByteArray &data, DataRandom &random, int width)
{
    const int left = random.below(width / 8 + 1);
    const int stroke = 1 + random.below(width - left);
    data.append(left, '\0');
    for (int x = 0; x < stroke; ++x)
        data.append(char(random.below(16) == 0 ? 0 : 2 * (1 + random.below(127))));
    data.append(width - left - stroke, '\0');
}

QByteArray glyphBitmap(DataRandom &random, int width, int height)
{
    QByteArray bitmap;
    bitmap.reserve(width * height);
    for (int y = 0; y < height; ++y)
        appendGlyphRow(bitmap, random, width);
    return bitmap;
}

// A font file: header, glyph table, bitmaps, cut to exactly size bytes.
QByteArray fontFile(quint64 seed, const char *language, quint32 build, int size)
{
    DataRandom random(seed);
    QByteArray bitmaps;
    QByteArray table;
    bitmaps.reserve(size);
    quint32 codePoint = 0x20;
    while (bitmaps.size() < size) {
        const int width = 8 + random.below(40);
        const int height = 12 + random.below(36);
        appendLe32(table, codePoint++);
        appendLe16(table, quint16(width));
        appendLe16(table, quint16(height));
        appendLe32(table, quint32(bitmaps.size()));
        bitmaps.append(glyphBitmap(random, width, height));
    }

    QByteArray file("DPCF", 4);
    appendLe32(file, 3);
    appendLe32(file, build);
    appendLe32(file, codePoint - 0x20);
    QByteArray name(language);
    fitTo(name, 48);
    file.append(name);
    file.append(table);
    file.append(bitmaps);
    fitTo(file, size);
    return file;
}

// Machine code stand-in: instructions drawn from a small opcode set with
// short operands, as compilers emit them.
void appendCode(QByteArray &data, DataRandom &random, int size)
{
    static const char opcodes[][3] = {
        "\x48\x89", "\x48\x8b", "\x48\x83", "\xe8\x00", "\x0f\xb6", "\x85\xc0", "\x74\x00", "\x75\x00",
        "\x48\x8d", "\xc3\x90", "\x41\x57", "\x4c\x8b", "\x89\x44", "\x8b\x4c", "\x0f\x84", "\xff\x15",
    };
    while (data.size() < size) {
        data.append(opcodes[random.below(16)], 2);
        const int operands = random.below(5);
        for (int i = 0; i < operands; ++i)
            data.append(char(random.below(3) == 0 ? random.below(256) : random.below(16) * 8));
    }
    fitTo(data, size);
}

void appendStrings(QByteArray &data, DataRandom &random, int size, int variant)
{
    static const char *const words[] = {
        "Duskmire", "render", "shader", "texture", "sound", "mixer", "quest", "player", "save", "load",
        "level", "actor", "script", "config", "input", "mouse", "keyboard", "error", "failed", "init",
    };
    data.append(QByteArrayLiteral("Duskmire build 1.0.") + QByteArray::number(variant));
    data.append('\0');
    while (data.size() < size) {
        const int count = 1 + random.below(4);
        for (int i = 0; i < count; ++i) {
            if (i)
                data.append('_');
            data.append(words[random.below(20)]);
        }
        data.append('\0');
    }
    fitTo(data, size);
}

} // namespace

namespace GameBinaries {

QByteArray executable(int variant)
{
    DataRandom random(0xd05c0000ULL + quint64(variant));
    QByteArray exe("MZ", 2);
    exe.append(58, '\0');
    appendLe32(exe, 0x80);
    exe.append(QByteArrayLiteral("This program cannot be run in DOS mode.\r\r\n$"));
    fitTo(exe, 0x80);
    exe.append("PE\0\0", 4);
    appendLe16(exe, 0x8664);
    appendLe16(exe, 3);
    fitTo(exe, 0x400);
    appendCode(exe, random, 0x400 + 1800000 + variant * 12288);
    appendStrings(exe, random, exe.size() + 500000, variant);
    exe.append(200000 + variant * 4096, '\0');
    return exe;
}

QByteArray englishFont(int build)
{
    return fontFile(0xf0e70000ULL + quint64(build), "ENGLISH", quint32(build), replacementSize - 4096 + build * 8192);
}

QByteArray replacementFont()
{
    return fontFile(0xfa251000ULL, "PERSIAN", 0, replacementSize);
}

} // namespace GameBinaries
