#include "cli/clirun.h"
#include "format/fontbytes.h"
#include "render/defaultfont.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// The built orvik-font-cli as a user runs it: its arguments reach it as typed, whatever Qt
// would make of them, and no platform or font library can break its stderr or exit status.
class TestExecutable : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void argumentsArriveAsTyped_data();
    void argumentsArriveAsTyped();
    void styleChangesTheGlyphs();
    void platformOfTheEnvironmentIsIgnored_data();
    void platformOfTheEnvironmentIsIgnored();
    void damagedFontIsOneWarning();
    void signalCancelsCleanly_data();
    void signalCancelsCleanly();

private:
    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

namespace {

int glyphCountOf(const QByteArray &file) {
    return file.size() < 15 ? -1 : quint8(file.at(13)) << 8 | quint8(file.at(14));
}

// A copy of a TrueType font whose glyph outlines are garbled: it loads, but drawing it
// makes the font library complain about glyph after glyph.
QByteArray damagedFont(const QByteArray &font) {
    QByteArray copy = font;
    const auto number = [&](int at) {
        return quint32(quint8(copy.at(at))) << 24 | quint8(copy.at(at + 1)) << 16 |
               quint8(copy.at(at + 2)) << 8 | quint8(copy.at(at + 3));
    };
    const int tables = quint8(copy.at(4)) << 8 | quint8(copy.at(5));
    for (int record = 12; record < 12 + 16 * tables; record += 16) {
        if (copy.mid(record, 4) != "glyf")
            continue;
        const int start = int(number(record + 8));
        const int end = start + int(number(record + 12));
        for (int i = start; i < end; i += 3)
            copy[i] = char(~copy.at(i));
    }
    return copy;
}

} // namespace

void TestExecutable::initTestCase() {
    QVERIFY(dir.isValid());
    installDefaultFontSubstitutions();
}

void TestExecutable::argumentsArriveAsTyped_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("glyphs"); // -1: a usage error
    const QStringList dejaVu{QStringLiteral("--font-file"), dejaVuSansPath(),
                             QStringLiteral("--cell"), QStringLiteral("16x16")};
    const QStringList unicode{QStringLiteral("--encoding"), QStringLiteral("UNICODE"),
                              QStringLiteral("--cell"), QStringLiteral("16x16")};
    QTest::newRow("--style Bold") << dejaVu + QStringList{QStringLiteral("--style"),
                                                          QStringLiteral("Bold")}
                                  << 94;
    QTest::newRow("--style=Bold") << dejaVu + QStringList{QStringLiteral("--style=Bold")} << 94;
    QTest::newRow("--text -reverse")
        << unicode + QStringList{QStringLiteral("--text"), QStringLiteral("-reverse")} << 5;
    QTest::newRow("--text with a leading U+FEFF")
        << unicode + QStringList{QStringLiteral("--text"), QStringLiteral("\uFEFFab")} << 3;
    QTest::newRow("--platform as the value of --text")
        << unicode + QStringList{QStringLiteral("--text"), QStringLiteral("--platform")} << 9;
    QTest::newRow("--platform x is no option")
        << QStringList{QStringLiteral("--platform"), QStringLiteral("x")} << -1;
    QTest::newRow("-reverse is no option") << QStringList{QStringLiteral("-reverse")} << -1;
}

// The executable says and writes what the same arguments make in this process, where
// nothing but the command line's own parser reads them.
void TestExecutable::argumentsArriveAsTyped() {
    QFETCH(QStringList, options);
    QFETCH(int, glyphs);
    const QString fromProcess = path(QStringLiteral("process.bin"));
    const QString inProcess = path(QStringLiteral("in-process.bin"));
    QFile::remove(fromProcess);
    QFile::remove(inProcess);
    const ProcessRun run = runExecutable(
        QStringList{QStringLiteral("generate"), QStringLiteral("-o"), fromProcess} + options);
    const CliRun expected =
        runCli(QStringList{QStringLiteral("generate"), QStringLiteral("-o"), inProcess} + options);
    QCOMPARE(run.err, expected.err);
    QCOMPARE(run.status, expected.status);
    QCOMPARE(run.status, glyphs < 0 ? 2 : 0);
    QCOMPARE(glyphCountOf(fileBytes(fromProcess)), glyphs);
    QVERIFY(fileBytes(fromProcess) == fileBytes(inProcess));
}

void TestExecutable::styleChangesTheGlyphs() {
    const QStringList regular{QStringLiteral("generate"), QStringLiteral("--font-file"),
                              dejaVuSansPath(),           QStringLiteral("--cell"),
                              QStringLiteral("16x16"),    QStringLiteral("-o")};
    const QString regularFile = path(QStringLiteral("regular.bin"));
    const QString boldFile = path(QStringLiteral("bold.bin"));
    QCOMPARE(runExecutable(regular + QStringList{regularFile}).status, 0);
    QCOMPARE(runExecutable(regular +
                           QStringList{boldFile, QStringLiteral("--style"), QStringLiteral("Bold")})
                 .status,
             0);
    QCOMPARE(fileBytes(boldFile).size(), fileBytes(regularFile).size());
    QVERIFY(fileBytes(boldFile) != fileBytes(regularFile));
}

void TestExecutable::platformOfTheEnvironmentIsIgnored_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("outStart");
    const QString usage = QStringLiteral("Usage: orvik-font-cli COMMAND");
    QTest::newRow("--help, xcb without a display")
        << "xcb" << QStringList{QStringLiteral("--help")} << usage;
    QTest::newRow("--version, a misspelt platform")
        << "xbc" << QStringList{QStringLiteral("--version")}
        << QStringLiteral("orvik-font-cli " ORVIK_VERSION "\n");
    const QStringList generate{QStringLiteral("generate"), QStringLiteral("--cell"),
                               QStringLiteral("10x10"), QStringLiteral("-o")};
    QTest::newRow("generate, xcb without a display") << "xcb" << generate << QString();
    QTest::newRow("generate, a misspelt platform") << "xbc" << generate << QString();
}

void TestExecutable::platformOfTheEnvironmentIsIgnored() {
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(QString, outStart);
    QProcessEnvironment environment = headlessEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const QString output = path(QStringLiteral("platform.bin"));
    QFile::remove(output);
    const bool generates = arguments.last() == QLatin1String("-o");
    const ProcessRun run =
        runExecutable(generates ? arguments + QStringList{output} : arguments, environment);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.startsWith(outStart), qPrintable(run.out));
    if (generates) {
        const QString offscreen = path(QStringLiteral("offscreen.bin"));
        QCOMPARE(runExecutable(arguments + QStringList{offscreen}).status, 0);
        QVERIFY(fileBytes(output) == fileBytes(offscreen));
    }
}

void TestExecutable::damagedFontIsOneWarning() {
    const QString font = path(QStringLiteral("damaged.ttf"));
    QVERIFY(writeBytes(font, damagedFont(fileBytes(dejaVuSansPath()))));
    const QString output = path(QStringLiteral("damaged.bin"));
    const ProcessRun run = runExecutable({QStringLiteral("generate"), QStringLiteral("-o"), output,
                                          QStringLiteral("--font-file"), font,
                                          QStringLiteral("--cell"), QStringLiteral("16x16")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^orvik-font-cli: warning: the font library "
                                               "reported \\d+ problem\\(s\\) while drawing; "
                                               "some glyphs may be blank or damaged \\(first: "
                                               ".+\\)\n$"))
                 .match(run.err)
                 .hasMatch(),
             qPrintable(run.err));
    QCOMPARE(glyphCountOf(fileBytes(output)) > 0, true);
}

void TestExecutable::signalCancelsCleanly_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("status");
    QTest::newRow("SIGINT") << int(SIGINT) << 130;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 143;
}

// Stopped while it writes: "cancelled", the old output as it was, no save file left behind.
void TestExecutable::signalCancelsCleanly() {
    QFETCH(int, signalNumber);
    QFETCH(int, status);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("old.bin"));
    QVERIFY(writeBytes(output, "old"));
    QProcess process;
    process.setProcessEnvironment(headlessEnvironment());
    process.start(QStringLiteral(ORVIK_BUILD_DIR "/orvik-font-cli"),
                  {QStringLiteral("generate"), QStringLiteral("-o"), output,
                   QStringLiteral("--encoding"), QStringLiteral("UNICODE"),
                   QStringLiteral("--cell"), QStringLiteral("90x90")});
    QVERIFY(process.waitForStarted());
    // An open file in the output's folder (the save file, unnamed until it is committed)
    // shows that the output was opened and rendering has begun.
    const auto writing = [&] {
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(process.processId()));
        for (const QFileInfo &descriptor :
             descriptors.entryInfoList(QDir::AllEntries | QDir::System)) {
            if (descriptor.symLinkTarget().startsWith(folder.path()))
                return true;
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!writing() && process.state() == QProcess::Running && waited.elapsed() < 30000)
        QTest::qWait(5);
    QVERIFY(writing());
    ::kill(pid_t(process.processId()), signalNumber);
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("orvik-font-cli: cancelled\n"));
    QCOMPARE(fileBytes(output), QByteArray("old"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("old.bin")});
}

QTEST_MAIN(TestExecutable)
#include "tst_executable.moc"
