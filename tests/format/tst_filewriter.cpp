#include "format/filewriter.h"
#include "format/outputfile.h"
#include "support/filesizelimit.h"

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
    void failedWriteLeavesTheOldFileIntact();
    void uncommittedOutputChangesNothing();

private:
    static QByteArray contentOf(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // Everything in the folder, temporary files and special files included.
    static QStringList entriesOf(const QString &folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

namespace {

enum class Kind { Fifo, Device, Socket };

// The file type bits of path, without following a link.
mode_t typeOf(const QString &path) {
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
        if (size_t(name.size()) >= sizeof(address.sun_path))
            return false;
        qstrcpy(address.sun_path, name.constData());
        const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound =
            bind(socketFd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
        close(socketFd);
        return bound;
    }
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

void TestFileWriter::writesTheWholeFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("text with a zero byte") << QByteArray("a\0b\nc", 5);
}

void TestFileWriter::writesTheWholeFile() {
    QFETCH(QByteArray, bytes);
    const QString path = dir.filePath(QStringLiteral("whole.bin"));
    QCOMPARE(writeFileBytes(path, bytes), QString());
    QCOMPARE(contentOf(path), bytes);
}

void TestFileWriter::replacesALongerFileEntirely() {
    const QString path = dir.filePath(QStringLiteral("longer.bin"));
    QCOMPARE(writeFileBytes(path, QByteArray(1000, 'x')), QString());
    QCOMPARE(writeFileBytes(path, QByteArray("new")), QString());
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
    QCOMPARE(writeFileBytes(folder.filePath(name), QByteArray("data")), reason);
    QCOMPARE(entriesOf(folder.path()), before);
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
    for (const QString &name : {path, link}) {
        const QString reason = writeFileBytes(name, QByteArray("data"));
        QCOMPARE(reason, QStringLiteral("Not a regular file (a device, FIFO or socket)"));
    }
    QCOMPARE(typeOf(path), type);
    QCOMPARE(typeOf(link), mode_t(S_IFLNK));
    QCOMPARE(entriesOf(folder.path()),
             (QStringList{QStringLiteral("link"), QStringLiteral("target")}));
}

void TestFileWriter::failedWriteLeavesTheOldFileIntact() {
    const QString path = dir.filePath(QStringLiteral("kept.bin"));
    QCOMPARE(writeFileBytes(path, QByteArray("old content")), QString());
    {
        FileSizeLimit limit(64);
        QCOMPARE(writeFileBytes(path, QByteArray(100000, 'n')), QStringLiteral("File too large"));
    }
    QCOMPARE(contentOf(path), QByteArray("old content"));
    // No temporary file is left behind beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("kept")).size(), 1);
}

void TestFileWriter::uncommittedOutputChangesNothing() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("old.bin"));
    QCOMPARE(writeFileBytes(path, QByteArray("old")), QString());
    {
        OutputFile discarded(path);
        QCOMPARE(discarded.open(), QString());
        QCOMPARE(discarded.write(QByteArray("new")), QString());
        discarded.discard();
        QVERIFY(!discarded.commit().isEmpty());
        OutputFile abandoned(path);
        QCOMPARE(abandoned.open(), QString());
        QCOMPARE(abandoned.write(QByteArray("new")), QString());
    }
    QCOMPARE(contentOf(path), QByteArray("old"));
    QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("old.bin")});
}

QTEST_GUILESS_MAIN(TestFileWriter)
#include "tst_filewriter.moc"
