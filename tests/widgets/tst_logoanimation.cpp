#include "logoanimation.h"
#include "obscuredtext.h"

#include <QTextDocument>
#include <QtTest>

namespace {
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
} // namespace

class TestLogoAnimation : public QObject
{
    Q_OBJECT

private slots:
    void glowsOnlyWhileHovered();
    void leavesAlternateBetweenSpellings();
    void glowKeepsPaletteColourOfConstruction();
    void templateTakesFourPiecesAsRichText();
    void obscuredTextRoundTrips();
};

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
    QCOMPARE(document.toPlainText(), QStringLiteral("Velmor"));
    document.setHtml(persian);
    QCOMPARE(document.toPlainText(), QStringLiteral("ولمور"));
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
