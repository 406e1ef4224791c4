/*
 * Builds two text tables in memory, one English and one Persian, as UTF-8 with fixed header and
 * end lines around numbered entries. Both go through textFile, which seeds one DataRandom and
 * hands it to a sentence function for each entry, so a change in how many draws a sentence takes
 * shifts the text of the entries after it. The key words use no random draws: they follow from the
 * entry index alone, which is what makes the two tables agree.
 */
#include "gametexts.h"

#include "datarandom.h"

#include <QString>

namespace {

const char *const sections[] = { "MENU", "HUD", "ITEM", "QUEST", "DLG", "NPC", "MAP", "SKILL", "LORE", "TUT" };
// Has to equal the number of entries in sections, since keyWord takes the index modulo this count.
constexpr int sectionCount = 10;

const char *const englishWords[] = {
    "the", "of", "and", "to", "a", "in", "is", "you", "that", "it", "he", "was", "for", "on", "are",
    "with", "they", "be", "at", "one", "have", "this", "from", "by", "hot", "word", "but", "what",
    "some", "we", "can", "out", "other", "were", "all", "there", "when", "up", "use", "your", "how",
    "said", "an", "each", "she", "which", "do", "their", "time", "if", "will", "way", "about", "many",
    "then", "them", "write", "would", "like", "so", "these", "her", "long", "make", "thing", "see",
    "him", "two", "has", "look", "more", "day", "could", "go", "come", "did", "number", "sound", "no",
    "most", "people", "my", "over", "know", "water", "than", "call", "first", "who", "may", "down",
    "side", "been", "now", "find", "sword", "marsh", "lantern", "keep", "gate", "shadow", "tower",
};
// Taken from the array, so adding a word also changes the range of the draws in englishSentence
// and with it the generated text.
constexpr int englishWordCount = int(sizeof(englishWords) / sizeof(englishWords[0]));

// Arabic presentation forms: isolated, final, initial, medial (the last two
// zero for letters that do not join the following one).
struct Letter
{
    char16_t isolated, final, initial, medial;
};

const Letter letters[] = {
    { 0xFE8F, 0xFE90, 0xFE91, 0xFE92 }, { 0xFE95, 0xFE96, 0xFE97, 0xFE98 }, { 0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0 },
    { 0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4 }, { 0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8 }, { 0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4 },
    { 0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8 }, { 0xFEC9, 0xFECA, 0xFECB, 0xFECC }, { 0xFED1, 0xFED2, 0xFED3, 0xFED4 },
    { 0xFED5, 0xFED6, 0xFED7, 0xFED8 }, { 0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0 }, { 0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4 },
    { 0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8 }, { 0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC }, { 0xFB56, 0xFB57, 0xFB58, 0xFB59 },
    { 0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D }, { 0xFB92, 0xFB93, 0xFB94, 0xFB95 }, { 0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF },
    { 0xFE8D, 0xFE8E, 0, 0 }, { 0xFEA9, 0xFEAA, 0, 0 }, { 0xFEAD, 0xFEAE, 0, 0 },
    { 0xFEAF, 0xFEB0, 0, 0 }, { 0xFEED, 0xFEEE, 0, 0 }, { 0xFB8A, 0xFB8B, 0, 0 },
};
constexpr int letterCount = int(sizeof(letters) / sizeof(letters[0]));

// Picks letters at random and gives each the form its neighbours call for. Three letters from the
// rows 0xFE8F, 0xFE8D and 0xFE8F come out as 0xFE91 (initial), 0xFE8E (final, as this row cannot
// join onward) and 0xFE8F (isolated again).
QString persianWord(DataRandom &random)
{
    const int length = 2 + random.below(4);
    QString word;
    bool joinsPrevious = false;
    for (int i = 0; i < length; ++i) {
        const Letter &letter = letters[random.below(letterCount)];
        // The last letter has nothing to join, and a zero initial form marks a letter that breaks
        // the join in mid-word.
        const bool joinsNext = letter.initial != 0 && i + 1 < length;
        char16_t form = letter.isolated;
        if (joinsPrevious && joinsNext)
            form = letter.medial;
        else if (joinsPrevious)
            form = letter.final;
        else if (joinsNext)
            form = letter.initial;
        word.append(QChar(form));
        // Every row has a final form, so whether the next letter is joined depends on this letter
        // alone.
        joinsPrevious = joinsNext;
    }
    return word;
}

QString englishSentence(DataRandom &random)
{
    const int count = 1 + random.below(9);
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text.append(QLatin1Char(' '));
        text.append(QLatin1String(englishWords[random.below(englishWordCount)]));
    }
    // Needs a non-empty text, which holds because count is at least 1.
    text[0] = text[0].toUpper();
    return text;
}

QString persianSentence(DataRandom &random)
{
    const int count = 1 + random.below(3);
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text.append(QLatin1Char(' '));
        text.append(persianWord(random));
    }
    return text;
}

// The section changes with each index, and the number is padded to five digits: index 12 gives 12
// % 10 = 2 and so "ITEM_00012".
QString keyWord(int index)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(sections[index % sectionCount])).arg(index, 5, 10, QLatin1Char('0'));
}

// Every line of the file, CR LF after each; the text of line i comes from
// sentence. English files carry a blank line between sections, as the game's own.
template<typename Sentence>
QByteArray textFile(quint64 seed, Sentence sentence, bool sectionBreaks)
{
    DataRandom random(seed);
    QString text = QStringLiteral("FreeLanguage\r\nResetEnumTT\r\n");
    for (int i = 0; i < GameTexts::patternLines; ++i) {
        // Entries 1000, 2000 and so on get the blank line before them; i > 0 keeps one from
        // following the header.
        if (sectionBreaks && i > 0 && i % 1000 == 0)
            text.append(QStringLiteral("\r\n"));
        // Entry numbers start at 1 but key words at 0, so the first entry is TT 1 with MENU_00000.
        // The two strings go in with one arg call, so a percent sign in a sentence could not be
        // taken for a marker.
        text.append(QStringLiteral("TT %1 \"%2\" %3\r\n").arg(i + 1).arg(sentence(random), keyWord(i)));
    }
    text.append(QStringLiteral("EndLoadTT\r\n"));
    return text.toUtf8();
}

} // namespace

namespace GameTexts {

QByteArray englishText()
{
    return textFile(0x7e470001ULL, englishSentence, true);
}

// Without section breaks, an entry sits on an earlier physical line than its English partner from
// entry 1001 on; match them by number or key word.
QByteArray persianText()
{
    return textFile(0x7e470002ULL, persianSentence, false);
}

} // namespace GameTexts
