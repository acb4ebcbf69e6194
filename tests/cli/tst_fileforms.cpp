/*
 * Generates a 200-character GB2312 font with a dense or a sparse index at 4, 2 and 1 bits per
 * pixel, then checks the file lengths and that render, dump and encode give the same output for
 * both index forms. initTestCase must run first: it builds m_text and writes it to the text file
 * that fileOf hands to the generator. fileOf keeps each generated file for the whole run, so the
 * length test and the comparison test share one file per form. The fit and refusal tests run the
 * generator themselves, into files of their own.
 */
#include "cli/clirun.h"
#include "format/fontbytes.h"
#include "format/fontreader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// The sparse index and the 1- and 2-bit depths through the command line: the sizes a small
// custom set reaches, and every reading command reading a sparse file as the dense one.
class TestFileForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void smallSetFitsInternalFlash_data();
    void smallSetFitsInternalFlash();
    void readingCommandsReadSparseAsDense_data();
    void readingCommandsReadSparseAsDense();
    void fitWorksAtEveryDepth_data();
    void fitWorksAtEveryDepth();
    void refusesUnknownForms_data();
    void refusesUnknownForms();

private:
    // The 200-character file of index and depth, generated once.
    QString fileOf(const QString &index, int bits);
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    // Exactly 200 characters of one UTF-16 unit each, so left(), mid() and right() cut it between
    // characters.
    QString m_text;
    // File name to full path. An empty path records a generation that failed, so that it is not
    // tried again.
    QHash<QString, QString> m_files;
};

namespace {

const QString kUming = HostFaces::uming.path();

// The first 200 characters of GB2312's level 1, in code order.
QString gb2312Characters(int count) {
    QByteArray bytes;
    // Each row holds 94 characters, lead bytes from 0xB0 and trail bytes from 0xA1 to 0xFE: i = 0
    // gives B0 A1, 93 gives B0 FE, 94 gives B1 A1 and 199 gives B2 AC. The trail byte is wrapped
    // in a QByteArray because two plain chars would be added as numbers.
    for (int i = 0; i < count; ++i)
        bytes += char(0xB0 + i / 94) + QByteArray(1, char(0xA1 + i % 94));
    return QTextCodec::codecForName("GB2312")->toUnicode(bytes);
}

} // namespace

void TestFileForms::initTestCase() {
    REQUIRE_FACES(HostFaces::uming);
    QVERIFY(m_dir.isValid());
    m_text = gb2312Characters(200);
    QCOMPARE(m_text.size(), 200);
    QVERIFY(writeBytes(path(QStringLiteral("set.txt")), m_text.toUtf8()));
}

// The file name, such as sparse-2.bin, is also the cache key. A failed run prints the command's
// stderr as a warning and returns an empty path, which callers must check; QVERIFY and QCOMPARE
// cannot be used here, as they return from the function without a value.
QString TestFileForms::fileOf(const QString &index, int bits) {
    const QString name = QStringLiteral("%1-%2.bin").arg(index).arg(bits);
    if (m_files.contains(name))
        return m_files.value(name);
    const CliRun run = runCli({QStringLiteral("generate"), QStringLiteral("-o"), path(name),
                               QStringLiteral("--quiet"), QStringLiteral("--encoding=GB2312"),
                               QStringLiteral("--cell=16x16"), QStringLiteral("--size=12"),
                               QStringLiteral("--font-file"), kUming, QStringLiteral("--text-file"),
                               path(QStringLiteral("set.txt")), QStringLiteral("--index"), index,
                               QStringLiteral("--bpp"), QString::number(bits)});
    if (run.status != 0)
        qWarning("%s", qPrintable(run.err));
    m_files.insert(name, run.status == 0 ? path(name) : QString());
    return m_files.value(name);
}

void TestFileForms::smallSetFitsInternalFlash_data() {
    QTest::addColumn<QString>("index");
    QTest::addColumn<int>("bits");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("limit");
    // A 16-pixel row is 8, 4 or 2 bytes; the sparse table 7 bytes an entry behind the header.
    for (const int bits : {4, 2, 1}) {
        // 200 cells of 256 pixels: 25,600 bytes at 4 bits, 12,800 at 2 and 6,400 at 1.
        const qint64 bitmaps = 200LL * 16 * 16 * bits / 8;
        // The dense form takes 0x50100 bytes before the bitmaps whatever the depth, 353,536 in all
        // at 4 bits. 0LL matches the qint64 column, since QTest checks the type of each value; a
        // limit of 0 means none.
        QTest::addRow("dense, %d bit", bits) << "dense" << bits << 0x50100 + bitmaps << 0LL;
        // Sparse files come to 27,256 bytes at 4 bits, under 30,720, and to 8,056 at 1 bit, under
        // 8,192. The 14,456 bytes at 2 bits have no limit to meet.
        const qint64 limit = bits == 4 ? 30 * 1024 : bits == 1 ? 8 * 1024 : 0;
        QTest::addRow("sparse, %d bit", bits)
            << "sparse" << bits << 256 + 7 * 200 + bitmaps << limit;
    }
}

void TestFileForms::smallSetFitsInternalFlash() {
    QFETCH(QString, index);
    QFETCH(int, bits);
    QFETCH(qint64, length);
    QFETCH(qint64, limit);
    const QString file = fileOf(index, bits);
    QVERIFY(!file.isEmpty());
    const QByteArray bytes = fileBytes(file);
    QCOMPARE(qint64(bytes.size()), length);
    if (limit > 0)
        QVERIFY(bytes.size() <= limit);
    const FontReader font(bytes);
    QVERIFY(font.isValid());
    QCOMPARE(font.header().bitsPerPixel, bits);
    QCOMPARE(font.isSparse(), index == QLatin1String("sparse"));
    QCOMPARE(font.kindCounts().value(GlyphEntry), 200);
}

void TestFileForms::readingCommandsReadSparseAsDense_data() {
    QTest::addColumn<int>("bits");
    for (const int bits : {4, 2, 1})
        QTest::addRow("%d bit", bits) << bits;
}

// render draws the same image, dump the same levels, encode the same bytes, inspect the same
// counts; export holds the file's own bytes.
void TestFileForms::readingCommandsReadSparseAsDense() {
    QFETCH(int, bits);
    const QString dense = fileOf(QStringLiteral("dense"), bits);
    const QString sparse = fileOf(QStringLiteral("sparse"), bits);
    QVERIFY(!dense.isEmpty() && !sparse.isEmpty());
    // Two lines, the first 20 and the last 20 characters, so that both ends of the sparse table
    // are looked up.
    const QString text = m_text.left(20) + QStringLiteral("\n") + m_text.mid(180);
    QByteArray images[2];
    for (int i = 0; i < 2; ++i) {
        const QString png = path(QStringLiteral("text-%1.png").arg(i));
        const CliRun run = runCli({QStringLiteral("render"), i ? sparse : dense,
                                   QStringLiteral("--text"), text, QStringLiteral("-o"), png});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        images[i] = fileBytes(png);
    }
    // Two empty images would compare equal.
    QVERIFY(!images[0].isEmpty());
    QCOMPARE(images[1], images[0]);

    // Gives the dump of one character without its first line, or an empty list if the command
    // failed. removeFirst() has something to remove even then, as split() of an empty string
    // yields one empty item.
    const auto dumpRows = [](const QString &file, const QString &character) {
        const CliRun run =
            runCli({QStringLiteral("dump"), file, QStringLiteral("--char"), character});
        QStringList lines = run.out.split(QLatin1Char('\n'));
        lines.removeFirst(); // names the offset, which the index form moves
        return run.status == 0 ? lines : QStringList();
    };
    for (const QString &character : {m_text.left(1), m_text.right(1)}) {
        const QStringList rows = dumpRows(dense, character);
        // A fixed count, so that two failed runs, both giving empty lists, cannot pass as equal.
        QCOMPARE(rows.size(), 17);
        QCOMPARE(dumpRows(sparse, character), rows);
    }

    const auto encoded = [&](const QString &file) {
        return runCli({QStringLiteral("encode"), file, QStringLiteral("--text"), text}).out;
    };
    QVERIFY(!encoded(dense).isEmpty());
    QCOMPARE(encoded(sparse), encoded(dense));

    const CliRun inspected = runCli({QStringLiteral("inspect"), sparse});
    QCOMPARE(inspected.status, 0);
    QVERIFY(inspected.out.contains(
        QRegularExpression(QStringLiteral("\nindex: +sparse, 200 entries stored\n"))));
    QVERIFY(inspected.out.contains(
        QRegularExpression(QStringLiteral("\nbits per pixel: +%1\n").arg(bits))));

    const QString source = path(QStringLiteral("sparse.c"));
    QCOMPARE(
        runCli({QStringLiteral("export"), sparse, QStringLiteral("--c"), QStringLiteral("--name"),
                QStringLiteral("small_font"), QStringLiteral("-o"), source})
            .status,
        0);
    // The array is declared with the sparse file's length, small_font[27256] at 4 bits.
    QVERIFY(fileBytes(source).contains(
        QStringLiteral("small_font[%1]").arg(fileBytes(sparse).size()).toLatin1()));
    // The exported source leaves the depth out at 4 bits and writes '1 bit per pixel' or '2 bits
    // per pixel' otherwise.
    const QString form = bits == 4 ? QStringLiteral("200 glyphs, sparse index)")
                                   : QStringLiteral("200 glyphs, %1 bit%2 per pixel, sparse index)")
                                         .arg(bits)
                                         .arg(bits == 1 ? "" : "s");
    QVERIFY(fileBytes(source).contains(form.toLatin1()));
}

void TestFileForms::fitWorksAtEveryDepth_data() {
    QTest::addColumn<int>("bits");
    for (const int bits : {4, 2, 1})
        QTest::addRow("%d bit", bits) << bits;
}

// --fit finds a size at which no glyph of the set is clipped, drawn at the depth asked for.
void TestFileForms::fitWorksAtEveryDepth() {
    QFETCH(int, bits);
    const QString out = path(QStringLiteral("fit-%1.bin").arg(bits));
    const CliRun run =
        runCli({QStringLiteral("generate"), QStringLiteral("-o"), out, QStringLiteral("--quiet"),
                QStringLiteral("--encoding=GB2312"), QStringLiteral("--cell=12x12"),
                QStringLiteral("--font-file"), kUming, QStringLiteral("--text"), m_text.left(40),
                QStringLiteral("--index=sparse"), QStringLiteral("--bpp=%1").arg(bits),
                QStringLiteral("--fit")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // The leading space keeps '10 clipped' from matching.
    QVERIFY2(run.out.contains(QStringLiteral(" 0 clipped")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("fitted: --size")), qPrintable(run.out));
    const FontReader font(fileBytes(out));
    QVERIFY(font.isValid());
    QCOMPARE(font.header().bitsPerPixel, bits);
}

// The messages leave out the program's name and the line feed, which the test adds. Values are
// given both as a separate argument and after '='.
void TestFileForms::refusesUnknownForms_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("err");
    QTest::newRow("--bpp 3") << QStringList{QStringLiteral("--bpp"), QStringLiteral("3")}
                             << QStringLiteral("invalid bits per pixel '3': expected 1, 2 or 4");
    QTest::newRow("--bpp 8") << QStringList{QStringLiteral("--bpp=8")}
                             << QStringLiteral("invalid bits per pixel '8': expected 1, 2 or 4");
    QTest::newRow("--index list") << QStringList{QStringLiteral("--index=list")}
                                  << QStringLiteral("invalid index 'list': expected dense or "
                                                    "sparse");
}

// A refused value ends with status 2 and one line on stderr, and the output file is not created.
void TestFileForms::refusesUnknownForms() {
    QFETCH(QStringList, options);
    QFETCH(QString, err);
    const QString out = path(QStringLiteral("refused.bin"));
    const CliRun run =
        runCli(QStringList{QStringLiteral("generate"), QStringLiteral("-o"), out} + options);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: ") + err + QLatin1Char('\n'));
    QVERIFY(!QFile::exists(out));
}

QTEST_MAIN(TestFileForms)
#include "tst_fileforms.moc"
