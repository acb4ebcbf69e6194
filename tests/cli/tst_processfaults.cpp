#include "cli/clirun.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

// The built programs where the system fails them: a full disk, a file size limit. Each ends
// with a clear word and an exit status, writes nothing and leaves nothing behind.
class TestProcessFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fullDiskFailsEveryOutput_data();
    void fullDiskFailsEveryOutput();
    void fileSizeLimitIsAFailureWithItsReason();
    void windowIgnoresTheFileSizeSignal();

private:
    QTemporaryDir dir;
    QString font; // a small valid font file
};

namespace {

// Started with a file size limit and the default disposition of SIGXFSZ, so that what the
// program does with the signal is its own doing.
class LimitedProcess : public QProcess {
public:
    explicit LimitedProcess(rlim_t bytes) : m_bytes(bytes) {}

protected:
    void setupChildProcess() override {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = m_bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    rlim_t m_bytes;
};

// Whether the process ignores signalNumber.
bool ignores(qint64 pid, int signalNumber) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16) &
                   (quint64(1) << (signalNumber - 1));
    }
    return false;
}

bool waitUntil(const std::function<bool()> &condition) {
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 30000)
        QTest::qWait(5);
    return condition();
}

QStringList entriesOf(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

const QString kCli = QStringLiteral(ORVIK_BUILD_DIR "/orvik-font-cli");

} // namespace

void TestProcessFaults::initTestCase() {
    QVERIFY(dir.isValid());
    font = dir.filePath(QStringLiteral("ascii.bin"));
    QCOMPARE(runExecutable({QStringLiteral("generate"), QStringLiteral("-o"), font,
                            QStringLiteral("--cell"), QStringLiteral("16x16"),
                            QStringLiteral("--size"), QStringLiteral("12")})
                 .status,
             0);
}

void TestProcessFaults::fullDiskFailsEveryOutput_data() {
    QTest::addColumn<QStringList>("arguments"); // DISK/ is the full disk, HERE/ a folder of room
    QTest::addColumn<QString>("failing");       // the file the error names
    QTest::newRow("render's image")
        << QStringList{QStringLiteral("render"), QStringLiteral("FONT"), QStringLiteral("--text"),
                       QStringLiteral("Hello"),  QStringLiteral("-o"),   QStringLiteral("DISK/old")}
        << "DISK/old";
    QTest::newRow("generate's font")
        << QStringList{QStringLiteral("generate"), QStringLiteral("-o"), QStringLiteral("DISK/old")}
        << "DISK/old";
    QTest::newRow("generate's report, the font elsewhere")
        << QStringList{QStringLiteral("generate"), QStringLiteral("-o"), QStringLiteral("HERE/old"),
                       QStringLiteral("--report"), QStringLiteral("DISK/old")}
        << "DISK/old";
}

// Nothing replaced, nothing left beside the files, and the system's reason in one line.
void TestProcessFaults::fullDiskFailsEveryOutput() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, failing);
    FullDisk disk;
    if (!disk.isFileSystem() && arguments.join(QLatin1Char(' ')).contains(QStringLiteral("HERE")))
        QSKIP("without a file system of its own the disk's limit holds for every folder");
    QTemporaryDir here;
    const auto resolved = [&](QString argument) {
        argument.replace(QStringLiteral("DISK"), disk.path());
        argument.replace(QStringLiteral("HERE"), here.path());
        return argument == QLatin1String("FONT") ? font : argument;
    };
    for (QString &argument : arguments)
        argument = resolved(argument);
    QVERIFY(writeBytes(disk.filePath(QStringLiteral("old")), "old on the disk"));
    QVERIFY(writeBytes(here.filePath(QStringLiteral("old")), "old here"));
    disk.fill();
    const ProcessRun run = runExecutable(arguments);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: cannot write '%1': %2\n")
                          .arg(resolved(failing), disk.reason()));
    QCOMPARE(fileBytes(disk.filePath(QStringLiteral("old"))), QByteArray("old on the disk"));
    QCOMPARE(fileBytes(here.filePath(QStringLiteral("old"))), QByteArray("old here"));
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("old")});
    QCOMPARE(entriesOf(here.path()), QStringList{QStringLiteral("old")});
}

void TestProcessFaults::fileSizeLimitIsAFailureWithItsReason() {
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("old.bin"));
    QVERIFY(writeBytes(output, "old"));
    LimitedProcess process(4096);
    process.setProcessEnvironment(headlessEnvironment());
    process.start(kCli, {QStringLiteral("generate"), QStringLiteral("-o"), output});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("orvik-font-cli: cannot write '%1': File too large\n").arg(output));
    QCOMPARE(fileBytes(output), QByteArray("old"));
    QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("old.bin")});
}

// The window cannot be driven from here; that it ignores the signal is what keeps it alive,
// and its "Salvar Arquivo" then reports "File too large" (tst_customtextfiles).
void TestProcessFaults::windowIgnoresTheFileSizeSignal() {
    LimitedProcess process(4096);
    QProcessEnvironment environment = headlessEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(ORVIK_BUILD_DIR "/orvik-font"), QStringList());
    QVERIFY(process.waitForStarted());
    const bool ignored = waitUntil([&] { return ignores(process.processId(), SIGXFSZ); });
    process.kill();
    process.waitForFinished();
    QVERIFY(ignored);
}

QTEST_MAIN(TestProcessFaults)
#include "tst_processfaults.moc"
