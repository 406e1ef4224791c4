#pragma once

class QByteArray;
class QFile;

// Whole-file reads and writes whose every failure is reported. A backup, a
// restore or a merge that is short by one byte would pass a truncated game
// file on as the player's own, so a partial result counts as failure.
namespace CheckedFile {

// Reads the open file from its start to its end; false when fewer bytes came
// back than the file holds or the device reported an error.
bool readAll(QFile &file, QByteArray &data);

// Writes all of data, then finish(); the file is closed either way.
bool writeAll(QFile &file, const QByteArray &data);

// Flushes and closes the open file; false when either reported an error.
bool finish(QFile &file);

} // namespace CheckedFile
