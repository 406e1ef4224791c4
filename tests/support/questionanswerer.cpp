#include "questionanswerer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace {

constexpr int pollInterval = 20;
// Far above what an answer waits for itself, far below the function timeout.
constexpr qint64 answerLimit = 60000;

} // namespace

QuestionAnswerer::QuestionAnswerer(Answer answer)
    : answer(std::move(answer))
{
    QObject::connect(&poll, &QTimer::timeout, [this] { look(); });
    poll.start(pollInterval);
}

bool QuestionAnswerer::asked() const
{
    return anyAsked;
}

void QuestionAnswerer::look()
{
    const QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // An answer that waits (for a picture, for the focus) runs this timer too.
    if (!box || answering)
        return;
    anyAsked = true;
    if (box != seen) {
        seen = box;
        seenFor.start();
    }
    if (answer) {
        answering = true;
        answer(box);
        answering = false;
    }
    const bool answerGaveUp = answer && QTest::currentTestFailed();
    if (box && box->isVisible() && (answerGaveUp || seenFor.hasExpired(answerLimit)))
        closeUnanswered(box);
}

void QuestionAnswerer::closeUnanswered(QMessageBox *box) const
{
    if (!QTest::currentTestFailed())
        QTest::qFail(qPrintable(QStringLiteral("nobody answered the question \"%1\"").arg(box->text())), __FILE__,
                     __LINE__);
    box->reject();
}
