#pragma once

class QByteArray;
class QFile;
class QString;

// Whole-file reads and writes whose every failure is reported. A backup, a
// restore or a merge that is short by one byte would pass a truncated game
// file on as the player's own, so a partial result counts as failure. What is
// written reaches the disk before a caller goes on: a power cut must not keep
// a removal and lose the backup made just before it.
namespace CheckedFile {

// Reads the open file from its start to its end; false when fewer bytes came
// back than the file holds or the device reported an error.
bool readAll(QFile &file, QByteArray &data);

// Writes all of data, then finish(); the file is closed either way.
bool writeAll(QFile &file, const QByteArray &data);

// Flushes and closes the open file and syncs it to the disk; false when any
// of them reported an error.
bool finish(QFile &file);

// Syncs the closed file at path to the disk.
bool sync(const QString &path);

// Syncs the entries of the folder that holds path, so that a name made,
// replaced or removed there lasts.
bool syncFolderOf(const QString &path);

// Moves source over target in one step; a link at target is replaced, its
// target left as it is.
bool replace(const QString &source, const QString &target);

} // namespace CheckedFile
