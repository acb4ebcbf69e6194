#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>
#include <memory>
#include <vector>

// The reason the last write to device failed, in the system's words; when the device does not
// say, that the file could not be written in full.
QString failureReason(const QIODevice &device);

// Writes all of data to device, however many calls it takes: a short write (a disk that fills
// up, a file size limit) is no error yet, and the next call says why: a failure has that reason
// (the system's words). Every file the tool writes goes through this loop.
Result<void> writeAll(QIODevice &device, const char *data, qint64 size);

// Why files could not be put in place together: the file (its name as given) and the reason.
// (Not a Result: the caller names the file that failed.)
struct [[nodiscard]] CommitFailure {
    QString fileName;
    QString reason;
    bool failed() const { return !reason.isEmpty(); }
};

// A file that is opened before its content is made and put in place only when it is
// complete: open() refuses at once a name that cannot be written, write() may be called as
// often as needed, commit() replaces an existing file atomically. Until commit succeeds,
// after any failure, after discard() and when the object goes away uncommitted, nothing at
// the name has changed and no temporary file is left beside it.
//
// What is written is held in a buffer of its own and handed to the temporary file through
// writeAll, unbuffered, so that every failure is seen with its reason; commit() writes what
// is left, syncs the file to the disk and checks both before anything is renamed.
//
// Each step fails with the reason (the system's error text). After a failure the temporary
// file is gone and every later step fails with the same reason.
class OutputFile {
public:
    // What becomes of a symbolic link at the name. An output the user named is written
    // through its link, as any program writes a file; a companion the user never named (an
    // export's header beside its source) replaces the link itself, and what the link leads to
    // stays as it was.
    enum class Links { Follow, Replace };

    explicit OutputFile(const QString &fileName, Links links = Links::Follow);
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // The name as given.
    QString fileName() const { return m_name; }

    // Refuses an existing name that is not a regular file (a directory, a device, a FIFO,
    // a socket) before anything is created.
    Result<void> open();
    Result<void> write(const QByteArray &bytes);
    Result<void> commit();
    void discard();

    // The open file as a device, for a writer that streams into it and seeks back; it writes
    // through write(), and what it writes is put in place by commit() like the rest. A write
    // that fails returns -1 with the reason as the device's errorString().
    QIODevice &device();

    class Device;

private:
    friend CommitFailure commitTogether(const std::vector<OutputFile *> &files);

    // Fails with why the file takes nothing more (an earlier failure, or not open).
    Result<void> usable() const;
    Result<void> writeBytes(const char *data, qint64 size);
    Result<void> seek(qint64 position);
    Result<void> writePending();
    // What is held in the buffer handed to the file, when the file is usable.
    Result<void> flushPending();
    // Everything written and synced to the disk, not yet in place.
    Result<void> prepare();
    // Renames the complete temporary file over the name.
    Result<void> putInPlace();
    // The file that putInPlace replaces: the name's link followed, or the link itself.
    QString replacedName() const;
    // Discards the file, which fails from now on with reason.
    Failure fail(const QString &reason);
    void closed();

    QString m_name;
    Links m_links;
    // A link that is replaced: the save file writes a fresh name beside it (a save file always
    // follows links), which is then renamed over the link.
    QString m_besideLink;
    QSaveFile m_file;
    QByteArray m_pending;
    QString m_failure;
    bool m_counted = false;
    std::unique_ptr<Device> m_device;
};

// Puts open files in place together, or none of them. Each is first written in full and synced;
// then they replace their names in the order given, and should one fail, those before it are
// given back their old content (a second name for each kept it meanwhile: a hard link, or a
// copy where the file system has none), or removed if they did not exist. A crash between two
// renames can leave the first files new and the rest old, with the old content of the first
// under "NAME.orvik-old-XXXXXX" beside it. The files are closed afterwards, in place or not.
CommitFailure commitTogether(const std::vector<OutputFile *> &files);

// Whether both paths name one file, as the files they name: through symbolic links and other
// spellings, and for names that do not exist yet by their folder. An output that is one of
// the run's inputs would replace it.
bool isSameFile(const QString &first, const QString &second);

// Whether an output file of this process is open, that is whether ending the process now could
// leave a temporary file behind. Safe to call in a signal handler.
bool anyOutputFileOpen();

// Whether an output file of this process has been put in place, that is whether ending the
// process now as cancelled would deny a file it wrote. Safe to call in a signal handler.
bool anyOutputPutInPlace();
