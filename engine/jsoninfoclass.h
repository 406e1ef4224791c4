#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

struct JsonInfoResult
{
    int status;               // 0 complete, 1 cannot open, 2 not JSON or key missing, 3 an array
    double patchVersion;
    double installerVersion;
    QVector<QString> dynamicEntries;
};

// Writes and reads "Velmor-Information.json"; one object per save or read.
class JsonInfoClass : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(JsonInfoClass)

public:
    JsonInfoClass(QString filePath, QObject *parent);
    ~JsonInfoClass() override;

    void setInstallerInfo(double installerVersion, double patchVersion, QString gameName);
    void setFiles(QVector<QPair<QString, QString>> files);
    bool save();
    JsonInfoResult read();

private:
    QString filePath;
    QJsonObject root;
    QJsonObject installer;
};
