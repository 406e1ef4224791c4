#include "workerrecorder.h"

#include "pause.h"

WorkerRecorder::~WorkerRecorder()
{
    Platform::setPauseHook({});
}

QStringList WorkerRecorder::messages() const
{
    QStringList result;
    for (const LogLine &line : lines)
        result << line.msg;
    return result;
}

bool WorkerRecorder::anyError() const
{
    for (const LogLine &line : lines) {
        if (line.state == LogError)
            return true;
    }
    return false;
}

void WorkerRecorder::noteIfAfterFinished()
{
    if (finishedCount > 0)
        ++signalsAfterFinished;
}

void WorkerRecorder::installPauseHook()
{
    Platform::setPauseHook([this](int milliseconds) {
        pauses.append(milliseconds);
        if (onPause)
            onPause(pauses.size());
    });
}
