#include "cli/clirun.h"
#include "format/fontbytes.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// --fit and --fit-to: the summary line ends with the options that make the same file byte for
// byte, on every encoding.
class TestGenerateFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void printedOptionsReproduceTheFile_data();
    void printedOptionsReproduceTheFile();
    void fitToKeepsOnlyItsCharactersWhole();
    void nothingToFitIsAnError();

private:
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

namespace {

const QString kUming = HostFaces::uming.path();
const QString kWenQuanYi = HostFaces::wenQuanYiZenHei.path();

QStringList face(const QString &file, const QString &encoding, const QString &cell) {
    return {QStringLiteral("--font-file"), file, QStringLiteral("--encoding"), encoding,
            QStringLiteral("--cell"),      cell};
}

QStringList generateTo(const QString &output, const QStringList &options) {
    return QStringList{QStringLiteral("generate"), QStringLiteral("-o"), output} + options;
}

// The options at the end of a fitted summary line, and the clipped count before them.
struct Fitted {
    QStringList options;
    int clipped = -1;
};

Fitted fittedOf(const QString &summary) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral(" (\\d+) clipped.*; fitted: (--size \\S+ --shift-up "
                                          "-?\\d+)\n$"))
            .match(summaryLineOf(summary));
    if (!match.hasMatch())
        return {};
    return {match.captured(2).split(QLatin1Char(' ')), match.captured(1).toInt()};
}

} // namespace

void TestGenerateFit::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::uming, HostFaces::wenQuanYiZenHei);
    QVERIFY(dir.isValid());
}

void TestGenerateFit::printedOptionsReproduceTheFile_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("executable");
    QTest::newRow("GB2312 16x16, the executable")
        << face(kWenQuanYi, QStringLiteral("GB2312"), QStringLiteral("16x16")) << true;
    QTest::newRow("ASCII 12x20") << face(HostFaces::dejaVuSans.path(), QStringLiteral("ASCII"),
                                         QStringLiteral("12x20"))
                                 << false;
    QTest::newRow("SJIS 14x14") << face(kUming, QStringLiteral("SJIS"), QStringLiteral("14x14"))
                                << false;
    QTest::newRow("GBK custom set")
        << face(kUming, QStringLiteral("GBK"), QStringLiteral("24x24")) +
               QStringList{QStringLiteral("--text"), QStringLiteral("温度: 23.5℃ |_")}
        << false;
    QTest::newRow("UNICODE custom set, fallback faces")
        << face(HostFaces::dejaVuSans.path(), QStringLiteral("UNICODE"), QStringLiteral("16x16")) +
               QStringList{QStringLiteral("--text"), QStringLiteral("Aé中ä¿")}
        << false;
}

// Fitted: nothing clipped; the printed --size and --shift-up write the same bytes.
void TestGenerateFit::printedOptionsReproduceTheFile() {
    QFETCH(QStringList, options);
    QFETCH(bool, executable);
    const QString fittedFile = path(QStringLiteral("fitted.bin"));
    const QString pinnedFile = path(QStringLiteral("pinned.bin"));
    const QStringList arguments =
        generateTo(fittedFile, options + QStringList{QStringLiteral("--fit")});
    const ProcessRun run = executable ? runExecutable(arguments) : [&] {
        const CliRun inProcess = runCli(arguments);
        return ProcessRun{inProcess.status, inProcess.out, inProcess.err};
    }();
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const Fitted fitted = fittedOf(run.out);
    QVERIFY2(!fitted.options.isEmpty(), qPrintable(run.out));
    QCOMPARE(fitted.clipped, 0);
    const CliRun pinned = runCli(generateTo(pinnedFile, options + fitted.options));
    QCOMPARE(pinned.status, 0);
    QCOMPARE(summaryLineOf(pinned.out).section(QLatin1Char(':'), 1),
             summaryLineOf(run.out)
                     .section(QStringLiteral("; fitted"), 0, 0)
                     .section(QLatin1Char(':'), 1) +
                 QLatin1Char('\n'));
    QVERIFY(fileBytes(fittedFile) == fileBytes(pinnedFile));
}

// The tall symbols of the set may clip; the characters asked for are whole, at a larger size.
void TestGenerateFit::fitToKeepsOnlyItsCharactersWhole() {
    const QStringList gb2312 = face(kWenQuanYi, QStringLiteral("GB2312"), QStringLiteral("16x16"));
    const CliRun whole = runCli(generateTo(path(QStringLiteral("whole.bin")),
                                           gb2312 + QStringList{QStringLiteral("--fit")}));
    const QString text = QStringLiteral("中文永0123456789");
    const QString report = path(QStringLiteral("some.csv"));
    const CliRun some =
        runCli(generateTo(path(QStringLiteral("some.bin")),
                          gb2312 + QStringList{QStringLiteral("--fit-to"), text,
                                               QStringLiteral("--report"), report}));
    QCOMPARE(some.status, 0);
    const Fitted fitted = fittedOf(some.out);
    QVERIFY2(fitted.clipped > 0, qPrintable(some.out));
    QVERIFY(fitted.options.at(1).toDouble() > fittedOf(whole.out).options.at(1).toDouble());
    for (const QString &row : QString::fromUtf8(fileBytes(report)).split(QLatin1Char('\n'))) {
        const QStringList fields = row.split(QLatin1Char(','));
        if (fields.size() == 6 && text.contains(QChar(ushort(fields[1].toInt(nullptr, 16)))))
            QCOMPARE(fields[5], QStringLiteral("0"));
    }
}

void TestGenerateFit::nothingToFitIsAnError() {
    const QString output = path(QStringLiteral("nothing.bin"));
    const CliRun run = runCli(
        generateTo(output, face(HostFaces::dejaVuSans.path(), QStringLiteral("UNICODE"),
                                QStringLiteral("16x16")) +
                               QStringList{QStringLiteral("--fit-to"), QStringLiteral(" \t")}));
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: --fit-to: no character to fit (only "
                                     "whitespace, controls or codes that stand for no "
                                     "character)\n"));
    QVERIFY(!QFile::exists(output));
}

QTEST_MAIN(TestGenerateFit)
#include "tst_generatefit.moc"
