/*
 * Checks that writing a file either puts the complete new content in place or reports the system's
 * reason and leaves the folder as it was. The simple cases call writeFileBytes; the others take an
 * OutputFile through open, write and commit, or hand two of them to commitTogether. Failures are
 * provoked with special files, a full disk, a file size limit and a directory put in the way.
 * After a failure the tests look at the reason, the old content and the folder's listing, so a
 * stray temporary file counts as an error too.
 */
#include "fileio/filewriter.h"
#include "fileio/outputfile.h"
#include "support/filesizelimit.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

class TestFileWriter : public QObject {
    Q_OBJECT

private slots:
    void writesTheWholeFile_data();
    void writesTheWholeFile();
    void replacesALongerFileEntirely();
    void refusesWithTheReason_data();
    void refusesWithTheReason();
    void nonRegularTargetStaysWhatItWas_data();
    void nonRegularTargetStaysWhatItWas();
    void failedWriteLeavesTheOldFileIntact_data();
    void failedWriteLeavesTheOldFileIntact();
    void uncommittedOutputChangesNothing();
    void filesGoInPlaceTogether_data();
    void filesGoInPlaceTogether();

private:
    // A file that cannot be opened gives a marker instead of an empty array; otherwise a missing
    // file would pass as the result of writing zero bytes.
    static QByteArray contentOf(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // Everything in the folder, temporary files and special files included.
    static QStringList entriesOf(const QString &folder) {
        // QDir::Hidden brings in names that start with a dot, QDir::System the FIFOs, sockets and
        // devices. The list comes sorted by name, so two listings can be compared directly.
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

namespace {

enum class Kind { Fifo, Device, Socket };

// The file type bits of path, without following a link.
mode_t typeOf(const QString &path) {
    // Zero, which is no file type, stands for a path that lstat cannot examine, so a target that
    // vanished does not compare equal to its earlier type.
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & S_IFMT : 0;
}

bool makeSpecialFile(Kind kind, const QString &path) {
    const QByteArray name = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo:
        return mkfifo(name.constData(), 0644) == 0;
    case Kind::Device: // the null device's numbers; needs the right to make device nodes
        return mknod(name.constData(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path has a fixed size and qstrcpy does not check it. The closing zero needs room as
        // well, so a name exactly as long as the array is already too long.
        if (size_t(name.size()) >= sizeof(address.sun_path))
            return false;
        qstrcpy(address.sun_path, name.constData());
        const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        // bind creates the socket's entry in the folder, and the entry stays after the descriptor
        // is closed. If socket failed, bind fails on the descriptor -1 and the result is false.
        const bool bound =
            bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
        close(socketFd);
        return bound;
    }
    }
    return false;
}

} // namespace

// Lets Kind travel through the QVariant behind a test column. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace and before the first addColumn<Kind>.
Q_DECLARE_METATYPE(Kind)

void TestFileWriter::writesTheWholeFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray("");
    // The length is given because a plain C string would end at the zero byte: of these 5 bytes
    // just the "a" would be left.
    QTest::newRow("text with a zero byte") << QByteArray("a\0b\nc", 5);
}

void TestFileWriter::writesTheWholeFile() {
    QFETCH(QByteArray, bytes);
    const QString path = dir.filePath(QStringLiteral("whole.bin"));
    QCOMPARE(writeFileBytes(path, bytes).reason(), QString());
    QCOMPARE(contentOf(path), bytes);
}

void TestFileWriter::replacesALongerFileEntirely() {
    const QString path = dir.filePath(QStringLiteral("longer.bin"));
    QCOMPARE(writeFileBytes(path, QByteArray(1000, 'x')).reason(), QString());
    // Writing 3 bytes over 1000 without cutting the file would leave 997 old bytes behind the new
    // ones, and the comparison of the whole content would show them.
    QCOMPARE(writeFileBytes(path, QByteArray("new")).reason(), QString());
    QCOMPARE(contentOf(path), QByteArray("new"));
}

void TestFileWriter::refusesWithTheReason_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing folder") << "missing/folder/out.bin"
                                    << "No such file or directory";
    QTest::newRow("a folder") << "folder"
                              << "Is a directory";
}

void TestFileWriter::refusesWithTheReason() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    const QStringList before = entriesOf(folder.path());
    QCOMPARE(writeFileBytes(folder.filePath(name), QByteArray("data")).reason(), reason);
    QCOMPARE(entriesOf(folder.path()), before);
    // The listing above covers the top level alone; a temporary file left inside the target folder
    // would show up here.
    QVERIFY(entriesOf(folder.filePath(QStringLiteral("folder"))).isEmpty());
}

void TestFileWriter::nonRegularTargetStaysWhatItWas_data() {
    QTest::addColumn<Kind>("kind");
    QTest::newRow("FIFO") << Kind::Fifo;
    QTest::newRow("character device") << Kind::Device;
    QTest::newRow("socket") << Kind::Socket;
}

void TestFileWriter::nonRegularTargetStaysWhatItWas() {
    QFETCH(Kind, kind);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("target"));
    if (!makeSpecialFile(kind, path))
        QSKIP("this system does not let the test make that kind of file");
    const mode_t type = typeOf(path);
    // Also through a symbolic link: writing follows it.
    const QString link = folder.filePath(QStringLiteral("link"));
    QVERIFY(QFile::link(path, link));
    // Both names must be refused without an open that waits: a plain open of a FIFO for writing
    // blocks until a reader comes, and here none does.
    for (const QString &name : {path, link}) {
        const QString reason = writeFileBytes(name, QByteArray("data")).reason();
        QCOMPARE(reason, QStringLiteral("Not a regular file (a device, FIFO or socket)"));
    }
    QCOMPARE(typeOf(path), type);
    // Had the link's own name been replaced by a new file, as a rename onto it does, its type
    // would now be that of a regular file.
    QCOMPARE(typeOf(link), mode_t(S_IFLNK));
    QCOMPARE(entriesOf(folder.path()),
             (QStringList{QStringLiteral("link"), QStringLiteral("target")}));
}

enum class Fault { FullDisk, FileSizeLimit };
enum class Way { WholeBytes, StreamedAndSeeked };

Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Way)

void TestFileWriter::failedWriteLeavesTheOldFileIntact_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("size");
    // A few bytes fit any buffer and fail only when it is flushed at the end.
    for (const int size : {3000, 1000000}) {
        const QByteArray bytes = QByteArray::number(size);
        QTest::addRow("full disk, %s bytes", bytes.constData())
            << Fault::FullDisk << Way::WholeBytes << size;
        QTest::addRow("file size limit, %s bytes", bytes.constData())
            << Fault::FileSizeLimit << Way::WholeBytes << size;
        QTest::addRow("full disk, %s bytes streamed", bytes.constData())
            << Fault::FullDisk << Way::StreamedAndSeeked << size;
    }
}

// The file is written whole, or streamed through the device and its start written again
// after a seek, as a font is: either way the failure is the system's, with the old file
// intact and nothing left beside it.
void TestFileWriter::failedWriteLeavesTheOldFileIntact() {
    QFETCH(Fault, fault);
    QFETCH(Way, way);
    QFETCH(int, size);
    FullDisk disk;
    const QString path = disk.filePath(QStringLiteral("kept.bin"));
    QCOMPARE(writeFileBytes(path, QByteArray("old content")).reason(), QString());
    const QByteArray bytes(size, 'n');
    QString reason;
    {
        // The block ends the life of the limit, and of the OutputFile in the streamed case, before
        // the checks below, which must see the folder after all clean-up.
        std::unique_ptr<FileSizeLimit> limit;
        if (fault == Fault::FullDisk)
            disk.fill();
        else
            limit = std::make_unique<FileSizeLimit>(64);
        if (way == Way::WholeBytes) {
            reason = writeFileBytes(path, bytes).reason();
        } else {
            OutputFile output(path);
            QCOMPARE(output.open().reason(), QString());
            QIODevice &device = output.device();
            // A step runs only if the one before it succeeded, so reason keeps the first failure.
            // Where that failure comes depends on the size: 3000 bytes can wait in a buffer until
            // the seek or the commit.
            Result<void> written = writeAll(device, bytes.constData(), bytes.size());
            if (written)
                written = device.seek(0) ? writeAll(device, "head", 4)
                                         : Result<void>(Failure(failureReason(device)));
            if (written)
                written = output.commit();
            reason = written.reason();
        }
    }
    QCOMPARE(reason, fault == Fault::FullDisk ? disk.reason() : QStringLiteral("File too large"));
    QCOMPARE(contentOf(path), QByteArray("old content"));
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("kept.bin")});
}

void TestFileWriter::uncommittedOutputChangesNothing() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.bin"));
    QCOMPARE(writeFileBytes(path, QByteArray("old")).reason(), QString());
    {
        OutputFile discarded(path);
        QCOMPARE(discarded.open().reason(), QString());
        QCOMPARE(discarded.write(QByteArray("new")).reason(), QString());
        discarded.discard();
        // After discard a commit has to fail rather than put anything in place. The second output
        // takes the other way out: it is never committed and simply goes out of scope at the end
        // of the block.
        QVERIFY(!discarded.commit().ok());
        OutputFile abandoned(path);
        QCOMPARE(abandoned.open().reason(), QString());
        QCOMPARE(abandoned.write(QByteArray("new")).reason(), QString());
    }
    QCOMPARE(contentOf(path), QByteArray("old"));
    QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("old.bin")});
}

void TestFileWriter::filesGoInPlaceTogether_data() {
    QTest::addColumn<bool>("firstExisted");
    QTest::addColumn<QString>("failing"); // "", "first written", "second put in place"
    QTest::newRow("both in place") << true << "";
    QTest::newRow("the first cannot be written") << true << "first written";
    QTest::newRow("the second cannot go in place: the first gets its old content back")
        << true << "second put in place";
    QTest::newRow("the second cannot go in place: the first, new, is removed")
        << false << "second put in place";
}

// Two outputs (a report and its font) replace their files together or not at all, and leave
// nothing else behind.
void TestFileWriter::filesGoInPlaceTogether() {
    QFETCH(bool, firstExisted);
    QFETCH(QString, failing);
    FullDisk disk;
    const QString first = disk.filePath(QStringLiteral("first.csv"));
    const QString second = disk.filePath(QStringLiteral("second.bin"));
    if (firstExisted)
        QCOMPARE(writeFileBytes(first, QByteArray("old first")).reason(), QString());
    QCOMPARE(writeFileBytes(second, QByteArray("old second")).reason(), QString());
    // Listed before the outputs are opened, so that temporary files they may create are not taken
    // for the folder's normal content.
    const QStringList before = disk.entries();

    OutputFile firstOutput(first);
    OutputFile secondOutput(second);
    QCOMPARE(firstOutput.open().reason(), QString());
    QCOMPARE(secondOutput.open().reason(), QString());
    QCOMPARE(secondOutput.write(QByteArray("new second")).reason(), QString());
    if (failing == QLatin1String("first written"))
        disk.fill();
    // This write must report success even on the full disk: the 10000 bytes are expected to be
    // held back, and the lack of space shows in commitTogether.
    QCOMPARE(firstOutput.write(QByteArray(10000, 'f')).reason(), QString());
    // A directory where the second file was: its rename fails once the first is in place.
    if (failing == QLatin1String("second put in place")) {
        // The directory takes the file's name after both outputs are open, so that the obstacle is
        // met while committing and there is something to roll back.
        QVERIFY(QFile::remove(second));
        QVERIFY(QDir(disk.path()).mkdir(QStringLiteral("second.bin")));
    }
    const CommitFailure failure = commitTogether({&firstOutput, &secondOutput});

    if (failing.isEmpty()) {
        QVERIFY2(!failure.failed(), qPrintable(failure.reason));
        QCOMPARE(contentOf(first), QByteArray(10000, 'f'));
        QCOMPARE(contentOf(second), QByteArray("new second"));
        QCOMPARE(disk.entries(), before);
        return;
    }
    QVERIFY(failure.failed());
    if (failing == QLatin1String("first written")) {
        QCOMPARE(failure.fileName, first);
        QCOMPARE(failure.reason, disk.reason());
        QCOMPARE(contentOf(second), QByteArray("old second"));
    } else {
        QCOMPARE(failure.fileName, second);
        QCOMPARE(failure.reason, QStringLiteral("Is a directory"));
    }
    QCOMPARE(QFile::exists(first), firstExisted);
    if (firstExisted)
        QCOMPARE(contentOf(first), QByteArray("old first"));
    // The listing holds names alone, so the directory that took the place of second.bin counts the
    // same as the old file, while an extra name would betray a leftover temporary or backup file.
    QStringList expected = before;
    if (!firstExisted)
        expected.removeAll(QStringLiteral("first.csv"));
    QCOMPARE(disk.entries(), expected);
}

// File work needs no GUI, so a QCoreApplication is enough. The .moc include below supplies the
// meta-object code of a Q_OBJECT class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFileWriter)
#include "tst_filewriter.moc"
