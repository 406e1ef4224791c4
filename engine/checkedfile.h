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

// Opens file for reading when it is a regular file, links followed: a FIFO
// or a device in a game file's place counts as a file that cannot be opened,
// instead of keeping the run waiting for ever.
bool openRegular(QFile &file);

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

// How much of the access of the game file or folder it stands for a new file
// or folder takes, so that it opens to the accounts that one does, no more.
enum class Access {
    GameFile,    // a replaced game file: its ACL and bits, with the owner's write
    Backup,      // a game file's backup: its ACL and bits, with the owner's read and write
    Folder,      // the backup folder: the game folder's ACL and bits, setgid among them
    FolderFile,  // the notice and the record: the game folder's bits, but no execute bit
};

// The one step by which what the installer writes takes after what it stands
// for: the owner and group of owner (see Platform::takeOwnerOf), then what
// access takes of the access of reference (see Platform::takeAccessOf). Each
// changes only where it differs.
bool takeAccessOf(QFile &fresh, const QString &owner, const QString &reference, Access access);
bool takeAccessOf(const QString &path, const QString &owner, const QString &reference, Access access);

// Removes the folder at path and everything below it, links only as links;
// see Platform::removeTree.
bool removeTree(const QString &path);

// How a new content took a file's place.
enum class Replacement {
    Replaced,
    NotCreated,   // no new file could be made beside the old one
    NotWritten,   // the new file, or the name it took, did not reach the disk whole
    NotMoved,     // the new file could not take the old one's name
};

// Puts data in place of the file at target without target ever naming less
// than a whole file: data goes whole into a new file "<target>.temp" beside it
// (an old one there is removed first), which takes after target as a GameFile
// (or, with no file at target, takes its folder's owner and group), is synced,
// and moves over target in one step; then the folder is synced. A link at
// target is replaced, its target left as it is, and the new file is the link
// owner's. Whatever fails before the move, target is untouched and the new
// file gone.
Replacement replaceWhole(const QString &target, const QByteArray &data);

} // namespace CheckedFile
