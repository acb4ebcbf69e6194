#include "cli/clirun.h"
#include "format/fontbytes.h"
#include "format/fontreader.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// What `generate` tells of its glyphs: the summary line, --report and --strict.
class TestGenerateReport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void summaryLineOnStdout();
    void reportRowsMatchTheIndex_data();
    void reportRowsMatchTheIndex();
    void strictRefusesFaults_data();
    void strictRefusesFaults();
    void outputThatIsAnotherFileIsRefused_data();
    void outputThatIsAnotherFileIsRefused();
    void unwritableReportIsRefusedBeforeRendering();

private:
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

namespace {

const QString kHeader = QStringLiteral("code,unit,face,advance,blank,clipped,style,file,sha256");

QStringList dejaVu(const QString &points, const QString &cell) {
    return {QStringLiteral("--font-file"), HostFaces::dejaVuSans.path(),
            QStringLiteral("--size"),      points,
            QStringLiteral("--cell"),      cell};
}

// Small glyphs in a large cell: nothing clipped, nothing from another face.
QStringList cleanAscii() {
    return dejaVu(QStringLiteral("8"), QStringLiteral("64x64"));
}

QStringList generateTo(const QString &output, const QStringList &options) {
    return QStringList{QStringLiteral("generate"), QStringLiteral("-o"), output} + options;
}

} // namespace

void TestGenerateReport::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
    QVERIFY(dir.isValid());
}

// The result goes to stdout, apart from the messages; --quiet hides only progress.
void TestGenerateReport::summaryLineOnStdout() {
    const QString output = path(QStringLiteral("summary.bin"));
    const CliRun run = runCli(generateTo(output, cleanAscii() << QStringLiteral("--quiet")), true);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(summaryLineOf(run.out),
             QStringLiteral("%1: 94 glyphs; 94 from 'DejaVu Sans', 0 from fallback "
                            "faces, 0 missing from every face, 0 blank, 0 clipped\n")
                 .arg(output));
    // Then the one face that drew them, by what it is.
    QVERIFY2(run.out.section(QLatin1Char('\n'), 1) ==
                 QStringLiteral("  chosen face 'DejaVu Sans' Book: 94 glyphs, %1, sha256 %2\n")
                     .arg(HostFaces::dejaVuSans.path(),
                          QCryptographicHash::hash(fileBytes(HostFaces::dejaVuSans.path()),
                                                   QCryptographicHash::Sha256)
                              .toHex()),
             qPrintable(run.out));
}

void TestGenerateReport::reportRowsMatchTheIndex_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("rows");
    QTest::newRow("ASCII") << cleanAscii() << 94;
    // "ß" has no GB2312 code: it is left out, and "?" keeps its own entry.
    QTest::newRow("custom set, a character left out")
        << dejaVu(QStringLiteral("12"), QStringLiteral("16x16")) +
               QStringList{QStringLiteral("--encoding"), QStringLiteral("GB2312"),
                           QStringLiteral("--text"), QStringLiteral("永Aß? \n")}
        << 5;
    QTest::newRow("GB2312, fallback faces")
        << dejaVu(QStringLiteral("12"), QStringLiteral("16x16")) +
               QStringList{QStringLiteral("--encoding"), QStringLiteral("GB2312")}
        << 8272;
}

// One row per glyph entry of the file read back: same codes, in order, same advances; the
// blank and clipped columns sum to the summary's counts, as codes that stand for no character
// are not checked.
void TestGenerateReport::reportRowsMatchTheIndex() {
    QFETCH(QStringList, options);
    QFETCH(int, rows);
    const QString output = path(QStringLiteral("indexed.bin"));
    const QString report = path(QStringLiteral("indexed.csv"));
    const CliRun run =
        runCli(generateTo(output, options + QStringList{QStringLiteral("--report"), report}));
    QCOMPARE(run.status, 0);
    const FontReader file(fileBytes(output));
    QVERIFY(file.isValid());
    const QStringList lines = QString::fromUtf8(fileBytes(report)).split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), kHeader);
    QCOMPARE(lines.last(), QString()); // a line feed after the last row
    QCOMPARE(lines.size() - 2, rows);
    QCOMPARE(file.kindCounts().value(GlyphEntry), rows);
    int previous = -1;
    int blank = 0;
    int clipped = 0;
    for (const QString &line : lines.mid(1, rows)) {
        const QStringList fields = line.split(QLatin1Char(','));
        QCOMPARE(fields.size(), 9);
        QVERIFY2(QRegularExpression(QStringLiteral("^0x[0-9A-F]{4}$")).match(fields[0]).hasMatch(),
                 qPrintable(line));
        const int code = fields[0].toInt(nullptr, 16);
        QVERIFY2(code > previous, qPrintable(line));
        previous = code;
        QCOMPARE(file.entry(code).kind, int(GlyphEntry));
        QCOMPARE(fields[3].toInt(), file.entry(code).advance);
        const bool checked =
            QChar(ushort(fields[1].toInt(nullptr, 16))).category() != QChar::Other_PrivateUse;
        for (const QString &fault : {fields[4], fields[5]}) {
            QVERIFY2(checked ? fault == QLatin1String("0") || fault == QLatin1String("1")
                             : fault.isEmpty(),
                     qPrintable(line));
        }
        blank += fields[4].toInt();
        clipped += fields[5].toInt();
    }
    const QRegularExpressionMatch counts =
        QRegularExpression(QStringLiteral(" (\\d+) blank, (\\d+) clipped")).match(run.out);
    QVERIFY2(counts.hasMatch(), qPrintable(run.out));
    QCOMPARE(blank, counts.captured(1).toInt());
    QCOMPARE(clipped, counts.captured(2).toInt());
}

void TestGenerateReport::strictRefusesFaults_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("refusal"); // a pattern; empty: accepted
    QTest::addColumn<bool>("executable");
    const QStringList gb2312 = dejaVu(QStringLiteral("12"), QStringLiteral("16x16")) +
                               QStringList{QStringLiteral("--encoding"), QStringLiteral("GB2312")};
    const QString fallback = QStringLiteral("^orvik-font-cli: --strict: \\d+ from fallback faces "
                                            "\\(0x[0-9A-F]{4}, 0x[0-9A-F]{4}, 0x[0-9A-F]{4}, "
                                            "\\.\\.\\.\\).*; only the report written\n$");
    QTest::newRow("Latin face for GB2312") << gb2312 << fallback << false;
    QTest::newRow("Latin face for GB2312, executable") << gb2312 << fallback << true;
    QTest::newRow("size 200 in a 16x16 cell")
        << dejaVu(QStringLiteral("200"), QStringLiteral("16x16"))
        << QStringLiteral("^orvik-font-cli: --strict: 94 blank \\(0x0021, 0x0022, 0x0023, "
                          "\\.\\.\\.\\), 94 clipped \\(0x0021, 0x0022, 0x0023, \\.\\.\\.\\); "
                          "only the report written\n$")
        << false;
    QTest::newRow("clean") << cleanAscii() << QString() << false;
    QTest::newRow("clean, executable") << cleanAscii() << QString() << true;
}

// Refused: exit 1, one line, and the font not written (an older one stays); the report is,
// so that the codes the line lists can be looked up.
void TestGenerateReport::strictRefusesFaults() {
    QFETCH(QStringList, options);
    QFETCH(QString, refusal);
    QFETCH(bool, executable);
    const QString output = path(QStringLiteral("strict.bin"));
    const QString report = path(QStringLiteral("strict.csv"));
    QVERIFY(writeBytes(output, "KVRN_2 old font"));
    QVERIFY(writeBytes(report, "old report"));
    const QStringList arguments =
        generateTo(output, options + QStringList{QStringLiteral("--strict"),
                                                 QStringLiteral("--report"), report});
    const ProcessRun run = executable ? runExecutable(arguments) : [&] {
        const CliRun inProcess = runCli(arguments);
        return ProcessRun{inProcess.status, inProcess.out, inProcess.err};
    }();
    if (refusal.isEmpty()) {
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QVERIFY(fileBytes(report).startsWith(kHeader.toUtf8()));
        QCOMPARE(FontReader(fileBytes(output)).header().glyphCount, 94);
        return;
    }
    QVERIFY2(QRegularExpression(refusal).match(run.err).hasMatch(), qPrintable(run.err));
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QString());
    QCOMPARE(fileBytes(output), QByteArray("KVRN_2 old font"));
    QVERIFY(fileBytes(report).startsWith(kHeader.toUtf8() + '\n'));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("strict*")}, QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("strict.bin"), QStringLiteral("strict.csv")}));
}

void TestGenerateReport::outputThatIsAnotherFileIsRefused_data() {
    QTest::addColumn<QStringList>("options"); // after generate; names relative to the folder
    QTest::addColumn<QString>("message");
    QTest::newRow("report is the output")
        << QStringList{QStringLiteral("-o"), QStringLiteral("new.bin"), QStringLiteral("--report"),
                       QStringLiteral("./sub/../new.bin")}
        << QStringLiteral("the report './sub/../new.bin' is the output 'new.bin'; writing the "
                          "report would replace the font");
    QTest::newRow("report is the text file")
        << QStringList{QStringLiteral("-o"),          QStringLiteral("new.bin"),
                       QStringLiteral("--encoding"),  QStringLiteral("GBK"),
                       QStringLiteral("--text-file"), QStringLiteral("text.txt"),
                       QStringLiteral("--report"),    QStringLiteral("text.txt")}
        << QStringLiteral("the report 'text.txt' is the text file 'text.txt'; writing the report "
                          "would replace the text");
    QTest::newRow("output is the font file")
        << QStringList{QStringLiteral("-o"), QStringLiteral("link.ttf"),
                       QStringLiteral("--font-file"), QStringLiteral("font.ttf")}
        << QStringLiteral("the output 'link.ttf' is the font file 'font.ttf'; writing the font "
                          "would replace the font file");
}

void TestGenerateReport::outputThatIsAnotherFileIsRefused() {
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(writeBytes(folder.filePath(QStringLiteral("text.txt")), "abc"));
    QVERIFY(QFile::copy(HostFaces::dejaVuSans.path(), folder.filePath(QStringLiteral("font.ttf"))));
    QVERIFY(QFile::link(QStringLiteral("font.ttf"), folder.filePath(QStringLiteral("link.ttf"))));
    const auto contents = [&] {
        QStringList files;
        for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            files << name + QLatin1Char('=') +
                         QString::number(qHash(fileBytes(folder.filePath(name))));
        return files;
    };
    const QStringList before = contents();
    QDir::setCurrent(folder.path());
    const CliRun run = runCli(QStringList{QStringLiteral("generate")} + options);
    QDir::setCurrent(dir.path());
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: %1\n").arg(message));
    QCOMPARE(contents(), before);
}

// As an output that cannot be written: refused before anything is rendered, nothing written.
void TestGenerateReport::unwritableReportIsRefusedBeforeRendering() {
    const QString output = path(QStringLiteral("with-report.bin"));
    const QString report = path(QStringLiteral("missing/report.csv"));
    const CliRun run =
        runCli(generateTo(output, {QStringLiteral("--report"), report, QStringLiteral("--cell"),
                                   QStringLiteral("10x10")}),
               true);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: cannot write '%1': No such file or "
                                     "directory\n")
                          .arg(report));
    QVERIFY(!QFile::exists(output));
}

QTEST_MAIN(TestGenerateReport)
#include "tst_generatereport.moc"
