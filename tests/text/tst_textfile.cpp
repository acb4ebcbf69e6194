#include "text/textfile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestTextFile : public QObject {
    Q_OBJECT

private slots:
    void sizeLimit_data();
    void sizeLimit();
};

void TestTextFile::sizeLimit_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("reason");
    const QString tooLarge = QStringLiteral("larger than 64 MiB, too large for a custom set");
    QTest::newRow("64 MiB") << kLargestTextFileBytes << QString();
    QTest::newRow("one byte more") << kLargestTextFileBytes + 1 << tooLarge;
    QTest::newRow("4 GiB and one byte, past 32 bits") << (qint64(1) << 32) + 1 << tooLarge;
}

void TestTextFile::sizeLimit() {
    QFETCH(qint64, size);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    QFile file(path);
    // Sparse: zero bytes that take no room on the disk.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
    file.close();
    const TextFileResult result = readTextFile(path);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.ok(), reason.isEmpty());
    // Zero bytes end a UTF-8 text: the text is empty, but not null.
    QCOMPARE(result.text.isNull(), !reason.isEmpty());
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
