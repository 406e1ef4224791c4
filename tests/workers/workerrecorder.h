#pragma once

#include "loggerstate.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct LogLine
{
    QString msg;
    LoggerState state;
    QString detile;
};

// Records what a worker emits and the pauses it takes, so a test can run
// start() directly and then read the whole run back. onPause runs inside the
// worker at each pause: the one moment a test can change the disk mid-run.
class WorkerRecorder
{
public:
    template<typename Worker>
    explicit WorkerRecorder(Worker &worker);
    ~WorkerRecorder();

    QStringList messages() const;
    bool anyError() const;

    QVector<int> progress;
    QVector<LogLine> lines;
    QVector<int> pauses;
    int finishedCount = 0;
    // The window decides on success when finished() arrives, so nothing may follow it.
    int signalsAfterFinished = 0;
    std::function<void(int)> onPause;

private:
    void installPauseHook();
    void noteIfAfterFinished();
};

template<typename Worker>
WorkerRecorder::WorkerRecorder(Worker &worker)
{
    QObject::connect(&worker, &Worker::progress, [this](int value) {
        progress.append(value);
        noteIfAfterFinished();
    });
    QObject::connect(&worker, &Worker::logger, [this](QString msg, LoggerState state, QString detile) {
        lines.append({ msg, state, detile });
        noteIfAfterFinished();
    });
    QObject::connect(&worker, &Worker::finished, [this] { ++finishedCount; });
    installPauseHook();
}
