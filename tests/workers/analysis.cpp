/*
 * Runs one analyzer over a folder and gathers what its two signals report into a single value.
 */
#include "analysis.h"

#include "networkanswer.h"
#include "pause.h"
#include "startup_analyzer.h"

Verdict analyse(const QString &folder)
{
    Platform::setPauseHook([](int) {});
    // No network manager: the connectivity step reports its error at once.
    const NetworkAnswer noManager(ConnError);
    // These values stay when a signal never comes, so -1 means that no such status was reported.
    Verdict verdict { CheckSkipped, {}, -1, -1, 0 };
    {
        // The inner scope destroys the analyzer before the pause hook is reset.
        Startup_Analyzer analyzer(folder);
        QObject::connect(&analyzer, &Startup_Analyzer::sendSignal, [&verdict](SAnalyzer level, int status) {
            if (level == DetectOperation)
                verdict.operation = status;
            else if (level == GameExist)
                verdict.exists = status;
            else if (level == SupportGame)
                verdict.support = status;
        });
        QObject::connect(&analyzer, &Startup_Analyzer::sendIndexes, [&verdict](QVector<QPair<qint8, int>> send) {
            verdict.files = send;
            ++verdict.indexSignals;
        });
        analyzer.startAnalyze();
    }
    Platform::setPauseHook({});
    return verdict;
}
