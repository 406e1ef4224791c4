#include "analysis.h"

#include "networklist.h"
#include "pause.h"
#include "startup_analyzer.h"

#include <memory>

namespace {

// No network manager: the connectivity step reports its error at once.
class NoNetwork final : public Platform::NetworkList
{
public:
    bool initialize() override { return false; }
    void uninitialize() override {}
    bool create() override { return false; }
    bool isConnectedToInternet(bool &) override { return false; }
    bool connectivity(unsigned &) override { return false; }
    void release() override {}
};

} // namespace

Verdict analyse(const QString &folder)
{
    Platform::setPauseHook([](int) {});
    Platform::setNetworkListFactory([] { return std::make_unique<NoNetwork>(); });
    Verdict verdict { CheckSkipped, {} };
    {
        Startup_Analyzer analyzer(folder);
        QObject::connect(&analyzer, &Startup_Analyzer::sendSignal, [&verdict](SAnalyzer level, int status) {
            if (level == DetectOperation)
                verdict.operation = status;
        });
        QObject::connect(&analyzer, &Startup_Analyzer::sendIndexes,
                         [&verdict](QVector<QPair<qint8, int>> send) { verdict.files = send; });
        analyzer.startAnalyze();
    }
    Platform::setNetworkListFactory({});
    Platform::setPauseHook({});
    return verdict;
}
