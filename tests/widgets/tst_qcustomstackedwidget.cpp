/*
 * Checks a stacked widget that slides from one page to another. A request starts an animation
 * group that is a child of the stack, and the requested page becomes current when the group ends.
 * The tests find that group to tell whether a slide is under way, move its clock by hand and then
 * read page positions and the current index. With sliding disabled the page changes within the
 * call and no group appears.
 */
#include "qcustomstackedwidget.h"

#include <QParallelAnimationGroup>
#include <QSignalSpy>
#include <QtTest>

namespace {
struct Stack
{
    explicit Stack(Qt::Orientation direction = Qt::Horizontal)
        : stack(nullptr)
    {
        stack.direction = direction;
        for (int i = 0; i < 3; ++i)
            pages[i] = new QWidget;
        for (QWidget *page : pages)
            stack.addWidget(page);
        // The pages fill this area, which gives the distances that the position checks expect: 300
        // for a sideways slide, 200 for a vertical one.
        stack.resize(300, 200);
        stack.show();
    }

    QParallelAnimationGroup *slide() const { return stack.findChild<QParallelAnimationGroup *>(); }

    void finishSlide()
    {
        QParallelAnimationGroup *group = slide();
        // On failure this leaves finishSlide() alone, before the null group is used; the calling
        // test goes on.
        QVERIFY(group);
        group->setCurrentTime(group->duration());
        // No event loop runs between the steps of a test, so an object given to deleteLater()
        // would stay a child of the stack. Delivering the deletions here lets slide() answer null,
        // or find the next group.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QCustomStackedWidget stack;
    QWidget *pages[3];
};
} // namespace

class TestQCustomStackedWidget : public QObject
{
    Q_OBJECT

private slots:
    void changeToCurrentPageDoesNothing();
    void secondRequestDuringSlideIsDropped();
    void indexesWrapAround_data();
    void indexesWrapAround();
    void nextAndPreviousStopAtTheEnds();
    void disabledSlidingChangesAtOnce();
    void outgoingPageReturnsHiddenToItsPlace();
    void verticalSlideMovesUpThenDown();
    void horizontalSlideBringsHigherPageFromTheRight();
    void requestsThatFindNoPageDoNothing();
};

void TestQCustomStackedWidget::changeToCurrentPageDoesNothing()
{
    Stack s;
    QSignalSpy changed(&s.stack, &QStackedWidget::currentChanged);
    // The first page added becomes current by itself, so both requests name the page already
    // shown.
    s.stack.setCurrentWidget(s.pages[0]);
    s.stack.slideToIndex(0);
    QVERIFY(!s.slide());
    QCOMPARE(changed.count(), 0);
}

void TestQCustomStackedWidget::secondRequestDuringSlideIsDropped()
{
    Stack s;
    QSignalSpy changed(&s.stack, &QStackedWidget::currentChanged);
    s.stack.setCurrentWidget(s.pages[1]);
    QCOMPARE(s.slide()->duration(), 500);
    s.slide()->setCurrentTime(250);
    QCOMPARE(s.stack.currentIndex(), 0);   // current only when the slide ends
    QCOMPARE(changed.count(), 0);

    // Asked halfway through the slide to page 1. The request is neither started beside the first
    // nor kept for later: the slide still ends on page 1 with one change signalled.
    s.stack.setCurrentWidget(s.pages[2]);
    QCOMPARE(s.stack.findChildren<QParallelAnimationGroup *>().size(), 1);
    s.finishSlide();
    QCOMPARE(s.stack.currentWidget(), s.pages[1]);
    QCOMPARE(changed.count(), 1);

    // Idle again: the next request slides.
    s.stack.setCurrentWidget(s.pages[2]);
    s.finishSlide();
    QCOMPARE(s.stack.currentWidget(), s.pages[2]);
}

void TestQCustomStackedWidget::indexesWrapAround_data()
{
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("expected");
    // With three pages, 3 comes round to 0, -1 to 2, and 5 to 5 - 3 = 2.
    QTest::newRow("onePastLast") << 3 << 0;
    QTest::newRow("minusOne") << -1 << 2;
    QTest::newRow("five") << 5 << 2;
}

void TestQCustomStackedWidget::indexesWrapAround()
{
    QFETCH(int, request);
    QFETCH(int, expected);
    Stack s;
    // The base class call changes the page without a slide. Page 1 is none of the expected
    // results, so each row has to move.
    s.stack.QStackedWidget::setCurrentIndex(1);
    s.stack.slideToIndex(request);
    s.finishSlide();
    QCOMPARE(s.stack.currentIndex(), expected);
}

void TestQCustomStackedWidget::nextAndPreviousStopAtTheEnds()
{
    Stack s;
    // Stepping does not wrap as slideToIndex() does: there is nothing before page 0 or after page
    // 2.
    s.stack.slideToPreviousWidget();
    QVERIFY(!s.slide());
    s.stack.QStackedWidget::setCurrentIndex(2);
    s.stack.slideToNextWidget();
    QVERIFY(!s.slide());
    s.stack.slideToPreviousWidget();
    s.finishSlide();
    QCOMPARE(s.stack.currentIndex(), 1);
}

void TestQCustomStackedWidget::disabledSlidingChangesAtOnce()
{
    Stack s;
    s.stack.slidingEnabled = false;
    QSignalSpy changed(&s.stack, &QStackedWidget::currentChanged);
    s.stack.setCurrentWidget(s.pages[2]);
    QCOMPARE(s.stack.currentIndex(), 2);
    QCOMPARE(changed.count(), 1);
    s.stack.slideToIndex(-1);   // wraps to the last page, already current
    s.stack.slideToIndex(3);
    QCOMPARE(s.stack.currentIndex(), 0);
    QVERIFY(!s.slide());
}

void TestQCustomStackedWidget::outgoingPageReturnsHiddenToItsPlace()
{
    Stack s;
    // The slide moves the outgoing page out of view. It has to be put back here afterwards, or it
    // would be out of place when shown again.
    const QPoint home = s.pages[0]->pos();
    s.stack.setCurrentWidget(s.pages[1]);
    s.finishSlide();
    QVERIFY(s.pages[0]->isHidden());
    QCOMPARE(s.pages[0]->pos(), home);
    QCOMPARE(s.pages[1]->pos(), home);

    s.stack.setCurrentWidget(s.pages[0]);
    s.finishSlide();
    QCOMPARE(s.pages[0]->pos(), home);
    QVERIFY(s.pages[0]->isVisible());
}

void TestQCustomStackedWidget::verticalSlideMovesUpThenDown()
{
    Stack s(Qt::Vertical);
    s.stack.setCurrentWidget(s.pages[1]);
    QCOMPARE(s.pages[1]->pos(), QPoint(0, 200));   // comes in from below
    s.slide()->setCurrentTime(450);
    QVERIFY(s.pages[0]->y() < 0);
    QVERIFY(s.pages[1]->y() > 0 && s.pages[1]->y() < 200);
    QCOMPARE(s.pages[0]->x(), 0);
    s.finishSlide();

    s.stack.setCurrentWidget(s.pages[0]);
    QCOMPARE(s.pages[0]->pos(), QPoint(0, -200));   // comes in from above
    s.slide()->setCurrentTime(450);
    QVERIFY(s.pages[1]->y() > 0);
    QVERIFY(s.pages[0]->y() < 0 && s.pages[0]->y() > -200);
}

void TestQCustomStackedWidget::horizontalSlideBringsHigherPageFromTheRight()
{
    Stack s;
    s.stack.setCurrentWidget(s.pages[2]);
    QCOMPARE(s.pages[2]->pos(), QPoint(300, 0));   // one width, whatever the index distance
    s.slide()->setCurrentTime(450);
    QVERIFY(s.pages[0]->x() < 0);
    QCOMPARE(s.pages[2]->y(), 0);
}

void TestQCustomStackedWidget::requestsThatFindNoPageDoNothing()
{
    // Without pages there is no count to wrap an index by and no current page to step from, so the
    // index stays -1.
    QCustomStackedWidget empty(nullptr);
    empty.slideToIndex(1);
    empty.slideToNextWidget();
    QCOMPARE(empty.currentIndex(), -1);

    Stack s;
    s.stack.slideToIndex(-7);   // still negative after wrapping
    QVERIFY(!s.slide());
    s.stack.setCurrentWidget(s.pages[1]);   // and the stack is not left stuck
    QVERIFY(s.slide());
}

QTEST_MAIN(TestQCustomStackedWidget)
#include "tst_qcustomstackedwidget.moc"
