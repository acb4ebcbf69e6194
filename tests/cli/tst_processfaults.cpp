#include "cli/clirun.h"
#include "cli/command/interrupts.h"
#include "fileio/outputfile.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// The built programs where the system fails them: a full disk, a file size limit, a FIFO that
// keeps them waiting while the user presses Ctrl-C. Each ends with a clear word and an exit
// status, writes nothing and leaves nothing behind.
class TestProcessFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fullDiskFailsEveryOutput_data();
    void fullDiskFailsEveryOutput();
    void fileSizeLimitIsAFailureWithItsReason();
    void windowIgnoresTheFileSizeSignal();
    void signalEndsACommandWaitingOnAFifo_data();
    void signalEndsACommandWaitingOnAFifo();
    void signalWithAnOutputOpenAsksToStopOnce();
    void signalAfterTheOutputIsInPlace_data();
    void signalAfterTheOutputIsInPlace();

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

// Started with one of its standard streams on a pipe that is full already: the first line it
// writes there keeps it waiting until the test reads.
class BlockedStreamProcess : public QProcess {
public:
    BlockedStreamProcess(int stream, int pipeWriter) : m_stream(stream), m_pipeWriter(pipeWriter) {}

protected:
    void setupChildProcess() override { ::dup2(m_pipeWriter, m_stream); }

private:
    int m_stream;
    int m_pipeWriter;
};

// The system call the process's main thread waits in, or -1.
long waitingIn(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const long call =
        QString::fromLatin1(file.readAll()).section(QLatin1Char(' '), 0, 0).toLong(&ok);
    return ok ? call : -1;
}

// Whether the process waits on a FIFO: to open it for a writer (opening), or to read from it
// (reading). The kernel's name for the wait tells it apart from a font file being opened,
// where the kernel gives one.
bool waitsOnFifo(qint64 pid, bool reading) {
    if (waitingIn(pid) != (reading ? SYS_read : SYS_openat))
        return false;
    QFile file(QStringLiteral("/proc/%1/wchan").arg(pid));
    const QByteArray wait = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (wait.isEmpty() || wait == "0")
        return true;
    return reading ? wait.contains("pipe_read") : wait == "wait_for_partner";
}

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
    // Old files that start as font files do: generate replaces no other kind.
    QVERIFY(writeBytes(disk.filePath(QStringLiteral("old")), "KVRN_2 old on the disk"));
    QVERIFY(writeBytes(here.filePath(QStringLiteral("old")), "KVRN_2 old here"));
    disk.fill();
    const ProcessRun run = runExecutable(arguments);
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: cannot write '%1': %2\n")
                          .arg(resolved(failing), disk.reason()));
    QCOMPARE(fileBytes(disk.filePath(QStringLiteral("old"))), QByteArray("KVRN_2 old on the disk"));
    QCOMPARE(fileBytes(here.filePath(QStringLiteral("old"))), QByteArray("KVRN_2 old here"));
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("old")});
    QCOMPARE(entriesOf(here.path()), QStringList{QStringLiteral("old")});
}

void TestProcessFaults::fileSizeLimitIsAFailureWithItsReason() {
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("old.bin"));
    QVERIFY(writeBytes(output, "KVRN_2 old"));
    LimitedProcess process(4096);
    process.setProcessEnvironment(headlessEnvironment());
    process.start(kCli, {QStringLiteral("generate"), QStringLiteral("-o"), output});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("orvik-font-cli: cannot write '%1': File too large\n").arg(output));
    QCOMPARE(fileBytes(output), QByteArray("KVRN_2 old"));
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

void TestProcessFaults::signalEndsACommandWaitingOnAFifo_data() {
    QTest::addColumn<QStringList>("arguments"); // FIFO is the FIFO, OUT an output
    QTest::addColumn<bool>("opened");           // the FIFO has a writer that never writes
    QTest::addColumn<int>("signalNumber");
    const QString fifo = QStringLiteral("FIFO");
    const QString out = QStringLiteral("OUT");
    const QStringList inspect{QStringLiteral("inspect"), fifo};
    const QStringList dump{QStringLiteral("dump"), fifo, QStringLiteral("--code"),
                           QStringLiteral("65")};
    const QStringList renderFont{QStringLiteral("render"), fifo,
                                 QStringLiteral("--text"), QStringLiteral("A"),
                                 QStringLiteral("-o"),     out};
    const QStringList renderText{QStringLiteral("render"),      QStringLiteral("FONT"),
                                 QStringLiteral("--text-file"), fifo,
                                 QStringLiteral("-o"),          out};
    const QStringList generate{QStringLiteral("generate"),
                               QStringLiteral("--encoding"),
                               QStringLiteral("UNICODE"),
                               QStringLiteral("--text-file"),
                               fifo,
                               QStringLiteral("-o"),
                               out};
    QTest::newRow("inspect, opening") << inspect << false << int(SIGINT);
    QTest::newRow("inspect, reading") << inspect << true << int(SIGINT);
    QTest::newRow("dump, opening") << dump << false << int(SIGTERM);
    QTest::newRow("render a font file, opening") << renderFont << false << int(SIGINT);
    QTest::newRow("render a text file, reading") << renderText << true << int(SIGINT);
    QTest::newRow("generate from a text file, opening") << generate << false << int(SIGINT);
    QTest::newRow("generate from a text file, reading") << generate << true << int(SIGTERM);
}

// Qt retries an interrupted open() and read(), so only the signal's own handler can end such
// a wait: at once, "cancelled", 128 + the signal, and no output.
void TestProcessFaults::signalEndsACommandWaitingOnAFifo() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, opened);
    QFETCH(int, signalNumber);
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (QString &argument : arguments) {
        if (argument == QLatin1String("FIFO"))
            argument = fifo;
        else if (argument == QLatin1String("OUT"))
            argument = folder.filePath(QStringLiteral("out"));
        else if (argument == QLatin1String("FONT"))
            argument = font;
    }
    QProcess process;
    process.setProcessEnvironment(headlessEnvironment());
    process.start(kCli, arguments);
    QVERIFY(process.waitForStarted());
    QVERIFY(waitUntil([&] { return waitsOnFifo(process.processId(), false); }));
    int writer = -1;
    if (opened) {
        writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        QVERIFY(writer >= 0);
        QVERIFY(waitUntil([&] { return waitsOnFifo(process.processId(), true); }));
    }
    ::kill(pid_t(process.processId()), signalNumber);
    const bool ended = process.waitForFinished(10000);
    if (writer >= 0)
        ::close(writer);
    if (!ended)
        process.kill();
    QVERIFY(ended);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + signalNumber);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("orvik-font-cli: cancelled\n"));
    QCOMPARE(entriesOf(folder.path()), QStringList{QStringLiteral("fifo")});
}

// While an output is open the handler only asks the command to stop (it discards the output
// itself), and gives the signal back its default action: a second Ctrl-C ends a command stuck
// in a library call.
void TestProcessFaults::signalWithAnOutputOpenAsksToStopOnce() {
    struct sigaction saved = {};
    sigaction(SIGINT, nullptr, &saved);
    installInterruptHandlers();
    OutputFile output(dir.filePath(QStringLiteral("open.bin")));
    QCOMPARE(output.open().reason(), QString());
    ::raise(SIGINT);
    struct sigaction now = {};
    sigaction(SIGINT, nullptr, &now);
    const bool requested = interruptRequested();
    const int status = interruptExitStatus();
    clearInterrupt();
    sigaction(SIGINT, &saved, nullptr);
    QVERIFY(requested);
    QCOMPARE(status, 130);
    QVERIFY(now.sa_handler == SIG_DFL);
}

void TestProcessFaults::signalAfterTheOutputIsInPlace_data() {
    QTest::addColumn<QStringList>("arguments"); // OUT is the output
    QTest::addColumn<int>("stream");            // where it writes once the output is in place
    QTest::addColumn<QString>("said");          // what it writes there
    QTest::newRow("generate's summary")
        << QStringList{QStringLiteral("generate"), QStringLiteral("-o"),
                       QStringLiteral("OUT"),      QStringLiteral("--cell"),
                       QStringLiteral("16x16"),    QStringLiteral("--size"),
                       QStringLiteral("12"),       QStringLiteral("--encoding"),
                       QStringLiteral("UNICODE"),  QStringLiteral("--text"),
                       QStringLiteral("A")}
        << int(STDOUT_FILENO) << QStringLiteral("OUT: 1 glyph");
    QTest::newRow("render's warning")
        << QStringList{QStringLiteral("render"),  QStringLiteral("FONT"), QStringLiteral("--text"),
                       QStringLiteral("A\u00E9"), QStringLiteral("-o"),   QStringLiteral("OUT")}
        << int(STDERR_FILENO) << QStringLiteral("not in the font file");
}

// A signal that comes once the output is in place (here while the command waits to write its
// last line) no longer makes the run a cancelled one: the file was written, and the command
// says so and ends with success.
void TestProcessFaults::signalAfterTheOutputIsInPlace() {
    QFETCH(QStringList, arguments);
    QFETCH(int, stream);
    QFETCH(QString, said);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("out"));
    for (QString &argument : arguments) {
        if (argument == QLatin1String("OUT"))
            argument = output;
        else if (argument == QLatin1String("FONT"))
            argument = font;
    }
    said.replace(QStringLiteral("OUT"), output);
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const QByteArray filler(4096, 'x');
    qint64 filled = 0;
    for (ssize_t written = 0; written >= 0; filled += qMax<ssize_t>(written, 0))
        written = ::write(ends[1], filler.constData(), size_t(filler.size()));
    ::fcntl(ends[1], F_SETFL, 0);
    BlockedStreamProcess process(stream, ends[1]);
    process.setProcessEnvironment(headlessEnvironment());
    process.start(kCli, arguments);
    const bool started = process.waitForStarted();
    ::close(ends[1]);
    QVERIFY(started);
    const bool blocked = waitUntil(
        [&] { return QFileInfo::exists(output) && waitingIn(process.processId()) == SYS_write; });
    ::kill(pid_t(process.processId()), SIGINT);
    QByteArray drained;
    char buffer[4096];
    for (ssize_t count = 1; count > 0; drained.append(buffer, int(qMax<ssize_t>(count, 0))))
        count = ::read(ends[0], buffer, sizeof buffer);
    ::close(ends[0]);
    QVERIFY(process.waitForFinished(10000));
    QVERIFY(blocked);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    const QString lines = QString::fromUtf8(drained.mid(int(filled)));
    QVERIFY2(lines.contains(said) && !lines.contains(QStringLiteral("cancelled")),
             qPrintable(lines));
    QVERIFY(fileBytes(output).size() > 0);
}

QTEST_MAIN(TestProcessFaults)
#include "tst_processfaults.moc"
