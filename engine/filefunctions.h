#pragma once

#include <QString>
#include <QVector>

// MD5 of a file as 32 lowercase hex digits; a null string when the file cannot
// be opened (a FIFO or a device counts as such) or a read fails part way.
QString fileMd5(const QString &path);

// parts integer steps adding up to total; the last one takes the rest.
QVector<int> splitTotal(double parts, double total);
