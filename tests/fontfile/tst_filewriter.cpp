#include "fontfile/filewriter.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestFileWriter : public QObject {
    Q_OBJECT

private slots:
    void writesTheWholeFile_data();
    void writesTheWholeFile();
    void replacesALongerFileEntirely();
    void failsWithoutCreatingAFileInAMissingFolder();
    void failedWriteLeavesTheOldFileIntact();

private:
    static QByteArray contentOf(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    QTemporaryDir dir;
};

void TestFileWriter::writesTheWholeFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("text with a zero byte") << QByteArray("a\0b\nc", 5);
}

void TestFileWriter::writesTheWholeFile() {
    QFETCH(QByteArray, bytes);
    const QString path = dir.filePath(QStringLiteral("whole.bin"));
    QVERIFY(writeFileBytes(path, bytes));
    QCOMPARE(contentOf(path), bytes);
}

void TestFileWriter::replacesALongerFileEntirely() {
    const QString path = dir.filePath(QStringLiteral("longer.bin"));
    QVERIFY(writeFileBytes(path, QByteArray(1000, 'x')));
    QVERIFY(writeFileBytes(path, QByteArray("new")));
    QCOMPARE(contentOf(path), QByteArray("new"));
}

void TestFileWriter::failsWithoutCreatingAFileInAMissingFolder() {
    const QString path = dir.filePath(QStringLiteral("missing/folder/out.bin"));
    QVERIFY(!writeFileBytes(path, QByteArray("data")));
    QVERIFY(!QFile::exists(path));
}

void TestFileWriter::failedWriteLeavesTheOldFileIntact() {
    const QString path = dir.filePath(QStringLiteral("kept.bin"));
    QVERIFY(writeFileBytes(path, QByteArray("old content")));
    {
        FileSizeLimit limit(64);
        QVERIFY(!writeFileBytes(path, QByteArray(100000, 'n')));
    }
    QCOMPARE(contentOf(path), QByteArray("old content"));
    // No temporary file is left behind beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral("kept")).size(), 1);
}

QTEST_GUILESS_MAIN(TestFileWriter)
#include "tst_filewriter.moc"
