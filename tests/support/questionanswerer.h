#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>

class QMessageBox;

// Reaches into the event loop of every modal message box that opens while it
// lives, and hands the box to an answer until it has gone. A box that the
// answer leaves open once the test has failed, or that nobody has answered
// within a minute, it rejects, failing the test: a question that nobody
// answers must not wait for QtTest's function timeout.
class QuestionAnswerer
{
public:
    using Answer = std::function<void(QMessageBox *)>;

    // Without an answer it only guards against a question left open.
    explicit QuestionAnswerer(Answer answer = {});
    QuestionAnswerer(const QuestionAnswerer &) = delete;
    QuestionAnswerer &operator=(const QuestionAnswerer &) = delete;

    bool asked() const;

private:
    void look();
    void closeUnanswered(QMessageBox *box) const;

    Answer answer;
    QTimer poll;
    QPointer<QMessageBox> seen;
    QElapsedTimer seenFor;
    bool answering = false;
    bool anyAsked = false;
};
