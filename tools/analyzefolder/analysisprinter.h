#pragma once

#include "analysistypes.h"

#include <QObject>
#include <QTextStream>

// Prints each analysis step's result as it arrives, in words and as the raw
// status, for the console demo that stands in for the window.
class AnalysisPrinter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AnalysisPrinter)

public:
    explicit AnalysisPrinter(QObject *parent = nullptr);

public slots:
    void printStep(SAnalyzer level, int status);
    void printIndexes(QVector<QPair<qint8, int>> send);

private:
    static QString describe(SAnalyzer level, int status);
    static QString fileCheck(int code);
    static QString buildStatus(int status);
    static QString spaceStatus(int status);

    QTextStream out;
};
