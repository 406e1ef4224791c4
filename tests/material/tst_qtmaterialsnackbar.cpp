/*
 * Drives a snackbar through its message queue, slide animation and display timer, and checks its
 * painting, font and line wrapping. Most steps depend on a state machine that advances in the
 * event loop, hence the QTRY_ macros, which keep processing events until a condition holds. To
 * avoid real waiting, the helpers push the slide to its end and fire the display timer by hand. An
 * offset of 0 means fully slid in and 1 means gone. The wrapping test needs no window, since it
 * calls a static function.
 */
#include "qtmaterialsnackbar.h"
#include "qtmaterialstyle.h"

#include <QPropertyAnimation>
#include <QStateMachine>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QtTest>

namespace {
const QString backupsMade = QStringLiteral("فایل های بکاپ باموفقیت ساخته شدند.");
const QString notActive = QStringLiteral("این قسمت هنوز فعال نشده، ایشالا آپدیت های بعدی :)");

// A parent window shown offscreen with the snackbar over it, its machine running.
struct Window
{
    Window()
    {
        parent.resize(600, 400);
        parent.show();
        // A state machine starts through the event loop, not inside start(), so tests may add
        // messages only once it reports running.
        QTRY_VERIFY(snackbar.stateMachine()->isRunning());
    }

    // Must stay declared before the snackbar. Members are destroyed in reverse order, so the
    // snackbar leaves its parent first; the other way round the parent would delete a child that
    // is itself a member.
    QWidget parent;
    QtMaterialSnackbar snackbar{&parent};
};

// Ends a slide at once; on a slow machine it may already have ended by itself.
void finishSlide(QtMaterialSnackbar &snackbar)
{
    QPropertyAnimation *slide = snackbar.slideAnimation();
    // Setting the time to the full duration writes the end value and stops the animation, which
    // lets whatever waits for its end go on. A stopped slide is left alone.
    if (slide->state() == QAbstractAnimation::Running)
        slide->setCurrentTime(slide->duration());
}

// Drives one message from sliding in to gone, checking that it holds for the display time.
void showAndDismiss(QtMaterialSnackbar &snackbar, const QString &message)
{
    QTRY_COMPARE(snackbar.currentMessage(), message);
    finishSlide(snackbar);
    QTRY_VERIFY(snackbar.displayTimer()->isActive());
    QCOMPARE(snackbar.displayTimer()->interval(), 3000);
    QCOMPARE(snackbar.offset(), 0.0);
    // One more round of events gives a message that would leave too early the chance to do so; the
    // timer must still be running afterwards.
    QCoreApplication::processEvents();
    QVERIFY(snackbar.displayTimer()->isActive());
    QCOMPARE(snackbar.currentMessage(), message);

    // The timeout signal is private to QTimer and cannot be emitted from here, so it is invoked by
    // name. This ends the display time without waiting 3000 ms.
    QVERIFY(QMetaObject::invokeMethod(snackbar.displayTimer(), "timeout"));
    // The end value turning to 1 shows that the outward slide has been set up. Calling
    // finishSlide() sooner would meet the finished inward slide and do nothing.
    QTRY_COMPARE(snackbar.slideAnimation()->endValue().toReal(), 1.0);
    finishSlide(snackbar);
    QTRY_COMPARE(snackbar.offset(), 1.0);
}
}

class TestQtMaterialSnackbar : public QObject
{
    Q_OBJECT

private slots:
    void queuedMessagesShowOneAfterAnother();
    void addMessageDropsOneFinalFullStop_data();
    void addMessageDropsOneFinalFullStop();
    void coversParentWithoutTakingMouseInput();
    void paintsBoxAtBottomOnlyWhileShown();
    void persianFontKeepsSizeAndWeight();
    void longPersianMessageWrapsAtGraphemeBoundaries();
};

void TestQtMaterialSnackbar::queuedMessagesShowOneAfterAnother()
{
    Window window;
    window.snackbar.addMessage(QStringLiteral("first"));
    window.snackbar.addMessage(QStringLiteral("second"));
    QTRY_COMPARE(window.snackbar.currentMessage(), QStringLiteral("first"));
    // The message on screen has already left the queue, so of the two added only "second" is
    // counted.
    QCOMPARE(window.snackbar.queuedCount(), 1);

    showAndDismiss(window.snackbar, QStringLiteral("first"));
    // Added while the second one is on screen: it has to wait its turn.
    QTRY_COMPARE(window.snackbar.currentMessage(), QStringLiteral("second"));
    window.snackbar.addMessage(QStringLiteral("third"));
    showAndDismiss(window.snackbar, QStringLiteral("second"));
    showAndDismiss(window.snackbar, QStringLiteral("third"));

    QTRY_COMPARE(window.snackbar.currentMessage(), QString());
    QCOMPARE(window.snackbar.queuedCount(), 0);
    QCoreApplication::processEvents();
    // With the queue empty, a further round of events must not start another slide.
    QCOMPARE(window.snackbar.slideAnimation()->state(), QAbstractAnimation::Stopped);
}

void TestQtMaterialSnackbar::addMessageDropsOneFinalFullStop_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("oneFinalStopDropped") << backupsMade << backupsMade.chopped(1);
    QTest::newRow("twoStopsKeepOne") << QStringLiteral("done..") << QStringLiteral("done.");
    // The stop is the whole text, so an empty message is queued rather than dropped: the count
    // still goes to 1.
    QTest::newRow("loneStopQueuesEmpty") << QStringLiteral(".") << QString();
    QTest::newRow("noFinalStopUnchanged") << notActive << notActive;
    QTest::newRow("innerStopKept") << QStringLiteral("a. b") << QStringLiteral("a. b");
}

void TestQtMaterialSnackbar::addMessageDropsOneFinalFullStop()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    Window window;
    window.snackbar.addMessage(message);
    // Still 1 here because the message is taken from the queue in the event loop, not within
    // addMessage().
    QCOMPARE(window.snackbar.queuedCount(), 1);
    // Leaving the queue is what tells an empty message on screen from no message at all.
    QTRY_COMPARE(window.snackbar.queuedCount(), 0);
    QCOMPARE(window.snackbar.currentMessage(), shown);
}

void TestQtMaterialSnackbar::coversParentWithoutTakingMouseInput()
{
    Window window;
    QVERIFY(window.snackbar.testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(window.snackbar.geometry(), window.parent.rect());
    window.parent.resize(500, 300);
    // Checked with no events processed in between, so the snackbar has to follow its parent's
    // resize at once.
    QCOMPARE(window.snackbar.geometry(), QRect(0, 0, 500, 300));
}

void TestQtMaterialSnackbar::paintsBoxAtBottomOnlyWhileShown()
{
    Window window;
    // grab() lays the window background under what the snackbar paints.
    const QColor background = window.snackbar.palette().color(QPalette::Window);
    const QPoint boxPoint(300, 380); // in the box's lower padding, below the text
    QCOMPARE(window.snackbar.grab().toImage().pixelColor(boxPoint), background);

    window.snackbar.addMessage(backupsMade);
    QTRY_COMPARE(window.snackbar.queuedCount(), 0);
    finishSlide(window.snackbar);
    QTRY_VERIFY(window.snackbar.displayTimer()->isActive());
    const QImage shown = window.snackbar.grab().toImage();
    const QColor surface = QtMaterialStyle::instance().themeColor(QStringLiteral("surface"));
    // Lightness runs from 0 to 255; the box may differ from the surface colour by less than 20.
    QVERIFY(qAbs(shown.pixelColor(boxPoint).lightness() - surface.lightness()) < 20);
    // This point is 100 pixels above the bottom edge of the 400 pixel window, where the box must
    // not reach.
    QCOMPARE(shown.pixelColor(300, 300), background);
}

void TestQtMaterialSnackbar::persianFontKeepsSizeAndWeight()
{
    Window window;
    // A copy taken before the change, to show that only the family is replaced.
    const QFont kit = window.snackbar.font();
    window.snackbar.setPersianFont();
    QCOMPARE(window.snackbar.font().family(), QStringLiteral("Vazir"));
    QCOMPARE(window.snackbar.font().pointSizeF(), kit.pointSizeF());
    QCOMPARE(window.snackbar.font().weight(), kit.weight());
    QCOMPARE(window.snackbar.font().capitalization(), kit.capitalization());
}

void TestQtMaterialSnackbar::longPersianMessageWrapsAtGraphemeBoundaries()
{
    const QString text = QStringList{notActive, notActive, notActive, notActive}.join(QLatin1Char(' '));
    // The font is copied out before the temporary snackbar is destroyed at the end of this
    // statement.
    const QFont font = QtMaterialSnackbar(nullptr).font();
    const int width = 200;
    const QStringList lines = QtMaterialSnackbar::wrapLines(text, font, width, 3);

    QCOMPARE(lines.size(), 3);
    const QFontMetrics metrics(font);
    for (const QString &line : lines)
        QVERIFY(metrics.horizontalAdvance(line) <= width);
    QVERIFY(lines.last().endsWith(QChar(0x2026)));

    // Every line but the elided last one starts and ends on a grapheme boundary of the text.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    int position = 0;
    for (int i = 0; i < lines.size() - 1; ++i) {
        // The text repeats one sentence four times, so the search starts where the previous line
        // ended; from 0 it could find an earlier copy. Spaces dropped at a break are skipped by
        // the search.
        position = text.indexOf(lines.at(i), position);
        QVERIFY(position >= 0);
        graphemes.setPosition(position);
        QVERIFY(graphemes.isAtBoundary());
        graphemes.setPosition(position + lines.at(i).size());
        QVERIFY(graphemes.isAtBoundary());
        position += lines.at(i).size();
    }
}

QTEST_MAIN(TestQtMaterialSnackbar)
#include "tst_qtmaterialsnackbar.moc"
