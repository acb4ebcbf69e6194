#include "cli/clirun.h"
#include "format/fontbytes.h"
#include "format/fontreader.h"

#include <QTemporaryDir>
#include <QtTest>

// What a custom set cannot hold, as `generate` says it: left out of the file and named on
// stderr, counted in the summary line, refused by --strict; the same from the built
// executable as in this process.
class TestCustomSetCli : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void namesWhatItCannotHold_data();
    void namesWhatItCannotHold();

private:
    QTemporaryDir dir;
};

void TestCustomSetCli::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
    QVERIFY(dir.isValid());
}

void TestCustomSetCli::namesWhatItCannotHold_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("strict");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QString>("summaryEnd"); // how the summary line ends; empty when refused
    QTest::addColumn<QList<int>>("codes");   // the file's glyph entries
    const QString warning = QStringLiteral("orvik-font-cli: warning: ");
    const QString gb2312 = QStringLiteral("GB2312");
    QTest::newRow("'?' keeps its own glyph")
        << gb2312 << QStringLiteral("A?한글") << false
        << warning + QStringLiteral("2 characters cannot be stored in a GB2312 file and are "
                                    "left out: U+D55C 한, U+AE00 글\n")
        << QStringLiteral("; 2 characters left out") << QList<int>{0x3F00, 0x4100};
    QTest::newRow("no '?' in the text, no entry at its code")
        << gb2312 << QStringLiteral("A한") << false
        << warning + QStringLiteral("1 character cannot be stored in a GB2312 file and is left "
                                    "out: U+D55C 한\n")
        << QStringLiteral("; 1 character left out") << QList<int>{0x4100};
    QTest::newRow("outside the BMP, UNICODE")
        << QStringLiteral("UNICODE") << QStringLiteral("x\U0001F600") << false
        << warning + QStringLiteral("1 character cannot be stored in a UNICODE file and is left "
                                    "out: U+1F600 \U0001F600\n")
        << QStringLiteral("; 1 character left out") << QList<int>{'x'};
    QTest::newRow("ten named, then a count")
        << QStringLiteral("GBK") << QStringLiteral("กขฃคฅฆงจฉชซa") << false
        << warning + QStringLiteral("11 characters cannot be stored in a GBK file and are left "
                                    "out: U+0E01 ก, U+0E02 ข, U+0E03 ฃ, U+0E04 ค, U+0E05 ฅ, "
                                    "U+0E06 ฆ, U+0E07 ง, U+0E08 จ, U+0E09 ฉ, U+0E0A ช and 1 more\n")
        << QStringLiteral("; 11 characters left out") << QList<int>{0x6100};
    QTest::newRow("GBK's own characters in a GB2312 set")
        << gb2312 << QStringLiteral("啊\u2170丂") << false
        << warning +
               QStringLiteral("2 characters are not in GB2312 and are kept at their GBK codes, "
                              "which a strict GB2312 decoder never reaches: U+2170 ⅰ, "
                              "U+4E02 丂\n")
        << QStringLiteral("; 2 characters outside GB2312, at GBK codes")
        << QList<int>{0x8140, 0xA2A1, 0xB0A1};
    QTest::newRow("--strict refuses a character left out")
        << gb2312 << QStringLiteral("A한") << true
        << warning +
               QStringLiteral("1 character cannot be stored in a GB2312 file and is left "
                              "out: U+D55C 한\n") +
               QStringLiteral("orvik-font-cli: --strict: 1 character left out (U+D55C 한); only "
                              "the report written\n")
        << QString() << QList<int>();
    QTest::newRow("--strict refuses GBK's own characters")
        << gb2312 << QStringLiteral("a\u2170") << true
        << warning +
               QStringLiteral("1 character is not in GB2312 and is kept at its GBK code, "
                              "which a strict GB2312 decoder never reaches: U+2170 ⅰ\n") +
               QStringLiteral("orvik-font-cli: --strict: 1 character outside GB2312 (U+2170 ⅰ); "
                              "only the report written\n")
        << QString() << QList<int>();
}

// In this process and from the executable, with a report: the same lines, the same file.
void TestCustomSetCli::namesWhatItCannotHold() {
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QFETCH(bool, strict);
    QFETCH(QString, err);
    QFETCH(QString, summaryEnd);
    QFETCH(QList<int>, codes);
    for (const bool executable : {false, true}) {
        const QString output = dir.filePath(QStringLiteral("set%1.bin").arg(executable));
        const QString report = dir.filePath(QStringLiteral("set%1.csv").arg(executable));
        QFile::remove(output);
        QFile::remove(report);
        QStringList arguments{QStringLiteral("generate"),
                              QStringLiteral("-o"),
                              output,
                              QStringLiteral("--font-file"),
                              HostFaces::dejaVuSans.path(),
                              QStringLiteral("--cell"),
                              QStringLiteral("16x16"),
                              QStringLiteral("--size"),
                              QStringLiteral("9"),
                              QStringLiteral("--encoding"),
                              encoding,
                              QStringLiteral("--text"),
                              text,
                              QStringLiteral("--report"),
                              report};
        if (strict)
            arguments << QStringLiteral("--strict");
        const ProcessRun run = executable ? runExecutable(arguments) : [&] {
            const CliRun inProcess = runCli(arguments);
            return ProcessRun{inProcess.status, inProcess.out, inProcess.err};
        }();
        QCOMPARE(run.err, err);
        // The report is written either way: one row per entry.
        const QStringList rows = QString::fromUtf8(fileBytes(report)).split(QLatin1Char('\n'));
        if (strict) {
            QCOMPARE(run.status, 1);
            QVERIFY(!QFile::exists(output));
            QVERIFY(rows.size() > 2);
            continue;
        }
        QCOMPARE(run.status, 0);
        QVERIFY2(summaryLineOf(run.out).endsWith(summaryEnd + QLatin1Char('\n')),
                 qPrintable(run.out));
        const FontReader file(fileBytes(output));
        QVERIFY(file.isValid());
        QList<int> entries;
        for (int code = 0; code < 65536; ++code) {
            if (file.entry(code).kind == GlyphEntry)
                entries << code;
        }
        QCOMPARE(entries, codes);
        QCOMPARE(file.header().glyphCount, codes.size());
        QCOMPARE(rows.size() - 2, codes.size());
    }
}

QTEST_MAIN(TestCustomSetCli)
#include "tst_customsetcli.moc"
