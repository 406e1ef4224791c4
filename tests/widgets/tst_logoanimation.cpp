#include "logoanimation.h"
#include "obscuredtext.h"

#include "pixels.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {
const QChar joiner(0x200D);

void hover(QWidget *widget)
{
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &enter);
    QCoreApplication::sendEvent(widget, &leave);
}

// QLabel's font(); the logo's own member of that name is what it applies.
QFont shownFont(const LogoAnimation &logo)
{
    return static_cast<const QLabel &>(logo).font();
}

// The label's text laid out as the label does it: its font as the default
// font of a document that reads the rich text.
void layOutAsLabel(QTextDocument &document, const QString &text, const QFont &font)
{
    document.setDefaultFont(font);
    document.setHtml(text);
    document.size();
}

// What the shaper drew for the character at index: its glyphs, where and in
// which face.
struct ShapedCharacter
{
    int index = 0;
    QString glyphs;
    QPointF position;
    QRawFont face;
};

ShapedCharacter shapedAt(const QTextLayout &layout, int position)
{
    ShapedCharacter shaped;
    shaped.index = position;
    QStringList glyphs;
    for (const QGlyphRun &run : layout.glyphRuns(position, 1)) {
        for (quint32 glyph : run.glyphIndexes())
            glyphs.append(QString::number(glyph));
        if (!run.positions().isEmpty())
            shaped.position = run.positions().constFirst();
        shaped.face = run.rawFont();
    }
    shaped.glyphs = glyphs.join(QLatin1Char(' '));
    return shaped;
}

// The characters of the one-paragraph document other than joiners, in
// reading order.
QVector<ShapedCharacter> shapedLetters(const QTextDocument &document)
{
    const QTextBlock block = document.firstBlock();
    const QString text = block.text();
    QVector<ShapedCharacter> letters;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != joiner)
            letters.append(shapedAt(*block.layout(), i));
    }
    return letters;
}

// The font that the document gives the character at position.
QFont fontAt(QTextDocument &document, int position)
{
    QTextCursor cursor(&document);
    cursor.setPosition(position + 1);
    return cursor.charFormat().font().resolve(document.defaultFont());
}

enum class JoiningForm { Isolated, Initial, Medial, Final };

// The glyph that the font has for letter in the given joining form, asked
// for on its own with joiners standing in for the neighbours.
ShapedCharacter formOf(QChar letter, JoiningForm form, const QFont &font)
{
    const bool joinsPrevious = form == JoiningForm::Medial || form == JoiningForm::Final;
    const bool joinsNext = form == JoiningForm::Initial || form == JoiningForm::Medial;
    const QString text = (joinsPrevious ? QString(joiner) : QString()) + letter
                         + (joinsNext ? QString(joiner) : QString());
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return shapedAt(layout, joinsPrevious ? 1 : 0);
}

QString withoutJoiners(QString text)
{
    return text.remove(joiner);
}

QImage labelShowing(const QString &text, const QFont &font)
{
    QLabel label;
    label.setFont(font);
    label.setText(text);
    label.resize(label.sizeHint());
    return rendered(&label);
}
} // namespace

Q_DECLARE_METATYPE(JoiningForm)

class TestLogoAnimation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void glowsOnlyWhileHovered();
    void leavesAlternateBetweenSpellings();
    void glowKeepsPaletteColourOfConstruction();
    void templateTakesFourPiecesAsRichText();
    void persianLettersJoinAcrossPieces_data();
    void persianLettersJoinAcrossPieces();
    void latinLooksAsWithoutJoiners();
    void obscuredTextRoundTrips();
};

void TestLogoAnimation::initTestCase()
{
    // As the program registers them: a bold piece may then come from the black face.
    for (const char *font : {":/font/Resource/font/Vazir.ttf", ":/font/Resource/font/Vazir-Black.ttf"})
        QVERIFY(QFontDatabase::addApplicationFont(QString::fromLatin1(font)) >= 0);
}

void TestLogoAnimation::glowsOnlyWhileHovered()
{
    LogoAnimation logo(nullptr);
    QCOMPARE(logo.graphicsEffect(), &logo.shadow);
    QVERIFY(!logo.shadow.isEnabled());
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(&logo, &enter);
    QVERIFY(logo.shadow.isEnabled());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&logo, &leave);
    QVERIFY(!logo.shadow.isEnabled());
}

void TestLogoAnimation::leavesAlternateBetweenSpellings()
{
    LogoAnimation logo(nullptr);
    logo.setText(QStringLiteral("form"));

    hover(&logo);
    QCOMPARE(logo.text(), logo.persianLogoText());
    QCOMPARE(shownFont(logo).family(), QStringLiteral("Vazir"));
    QCOMPARE(shownFont(logo).pointSize(), 10);

    hover(&logo);
    QCOMPARE(logo.text(), logo.latinLogoText());
    QCOMPARE(shownFont(logo).family(), QStringLiteral("Bunken Tech Sans Pro"));
    QCOMPARE(shownFont(logo).pointSize(), 10);

    hover(&logo);
    QCOMPARE(logo.text(), logo.persianLogoText());
}

void TestLogoAnimation::glowKeepsPaletteColourOfConstruction()
{
    QWidget parent;
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Highlight, QColor(1, 2, 3));
    parent.setPalette(palette);
    LogoAnimation logo(&parent);

    palette.setColor(QPalette::Highlight, QColor(200, 100, 50));
    logo.setPalette(palette);
    QCOMPARE(logo.shadow.color(), QColor(1, 2, 3));
}

void TestLogoAnimation::templateTakesFourPiecesAsRichText()
{
    LogoAnimation logo(nullptr);
    const QString latin = logo.latinLogoText();
    const QString persian = logo.persianLogoText();
    QVERIFY(Qt::mightBeRichText(latin));
    QVERIFY(!latin.contains(QLatin1Char('%')));
    for (const QString &piece : {QStringLiteral("Vel"), QStringLiteral("m"), QStringLiteral("o"), QStringLiteral("r")})
        QVERIFY(latin.contains(piece));
    QVERIFY(persian.contains(QStringLiteral("ول")));
    QVERIFY(persian.contains(QStringLiteral("م")));
    QVERIFY(persian.indexOf(QStringLiteral("ول")) < persian.lastIndexOf(QStringLiteral("ر")));

    // The pieces read in order once the markup is gone.
    QTextDocument document;
    document.setHtml(latin);
    QCOMPARE(withoutJoiners(document.toPlainText()), QStringLiteral("Velmor"));
    document.setHtml(persian);
    QCOMPARE(withoutJoiners(document.toPlainText()), QStringLiteral("ولمور"));
}

void TestLogoAnimation::persianLettersJoinAcrossPieces_data()
{
    QTest::addColumn<int>("letter");
    QTest::addColumn<JoiningForm>("form");
    // The forms of the one joined word; the pieces break it after the lam
    // and after the meem, and the second waw never joins what follows it.
    // Each is checked against the letter's form on its own rather than the
    // plain word's glyph: after a meem the font swaps in a variant of the final
    // waw, which a shaper can pick only within one run.
    QTest::newRow("firstWawIsolated") << 0 << JoiningForm::Isolated;
    QTest::newRow("lamInitialBeforePieceBreak") << 1 << JoiningForm::Initial;
    QTest::newRow("meemMedialBetweenPieceBreaks") << 2 << JoiningForm::Medial;
    QTest::newRow("wawFinalAfterPieceBreak") << 3 << JoiningForm::Final;
    QTest::newRow("rehIsolatedAfterWaw") << 4 << JoiningForm::Isolated;
}

void TestLogoAnimation::persianLettersJoinAcrossPieces()
{
    QFETCH(int, letter);
    QFETCH(JoiningForm, form);
    LogoAnimation logo(nullptr);
    hover(&logo);
    QTextDocument document;
    layOutAsLabel(document, logo.text(), shownFont(logo));
    const QString word = QStringLiteral("ولمور");
    QCOMPARE(withoutJoiners(document.toPlainText()), word);

    const ShapedCharacter shown = shapedLetters(document).at(letter);
    const ShapedCharacter expected = formOf(word.at(letter), form, fontAt(document, shown.index));
    QVERIFY(!expected.glyphs.isEmpty());
    QCOMPARE(shown.face, expected.face);
    QCOMPARE(shown.glyphs, expected.glyphs);
}

void TestLogoAnimation::latinLooksAsWithoutJoiners()
{
    LogoAnimation logo(nullptr);
    hover(&logo);
    hover(&logo);
    const QString latin = logo.text();
    const QFont font = shownFont(logo);
    QTextDocument shown;
    layOutAsLabel(shown, latin, font);
    QTextDocument plain;
    layOutAsLabel(plain, withoutJoiners(latin), font);

    const QVector<ShapedCharacter> shownLetters = shapedLetters(shown);
    const QVector<ShapedCharacter> plainLetters = shapedLetters(plain);
    QCOMPARE(shownLetters.size(), plainLetters.size());
    for (int i = 0; i < shownLetters.size(); ++i) {
        QCOMPARE(shownLetters.at(i).glyphs, plainLetters.at(i).glyphs);
        QCOMPARE(shownLetters.at(i).position, plainLetters.at(i).position);
        QCOMPARE(shownLetters.at(i).face, plainLetters.at(i).face);
    }
    QCOMPARE(shown.size(), plain.size());
    QCOMPARE(labelShowing(latin, font), labelShowing(withoutJoiners(latin), font));
}

void TestLogoAnimation::obscuredTextRoundTrips()
{
    const QString text = QStringLiteral("<b>%1</b> ولم");
    const QByteArray obscured = obscureText(text);
    QVERIFY(!obscured.contains(text.toUtf8()));
    QVERIFY(!obscured.contains("<b>"));
    QCOMPARE(revealText(reinterpret_cast<const unsigned char *>(obscured.constData()), obscured.size()), text);
}

QTEST_MAIN(TestLogoAnimation)
#include "tst_logoanimation.moc"
