/*
 * Clicks a MainWindow's openFile and saveFile buttons and checks the text box, the files on disk
 * and the dialogs shown. A FakeDialogs answers the dialogs: a test queues a path in fileNames
 * before it clicks, then reads what happened from calls and warnings(). init and cleanup give each
 * row a fresh window and fake, while the temporary folder lasts for the whole run, so files of
 * earlier rows are still in it. The test of failed writes uses a FullDisk of its own instead.
 */
#include "app/mainwindow.h"
#include "support/fakedialogs.h"
#include "support/filesizelimit.h"
#include "support/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextEdit>
#include <QtTest>

class TestCustomTextFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensATextFile_data();
    void opensATextFile();
    void zeroByteIsReadAsBeforeAndTold_data();
    void zeroByteIsReadAsBeforeAndTold();
    void unreadableFileKeepsTheTextAndWarns_data();
    void unreadableFileKeepsTheTextAndWarns();
    void savesThePlainTextWithLineFeeds_data();
    void savesThePlainTextWithLineFeeds();
    void cancellingTouchesNothing();
    void unwritableFolderWarnsAndCreatesNothing();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void longTextGivesTheBoxItsDistinctCharacters_data();
    void longTextGivesTheBoxItsDistinctCharacters();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    void click(const char *button);
    QTextEdit *text() const;

    QTemporaryDir dir;
    FakeDialogs *dialogs = nullptr;
    MainWindow *window = nullptr;
};

void TestCustomTextFiles::initTestCase() {
    // Saving uses the host's 8-bit encoding; test as on a UTF-8 host.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
}

void TestCustomTextFiles::init() {
    // The fake is made before the window and deleted after it, so it is there for the window's
    // whole life.
    dialogs = new FakeDialogs;
    window = new MainWindow;
}

// QtTest calls this after a failed check too, so a failing row leaves no window behind for the
// next.
void TestCustomTextFiles::cleanup() {
    delete window;
    delete dialogs;
}

namespace {

// Returns the failure for the caller's QVERIFY; a write that takes fewer bytes than given counts
// as one.
bool writeBytes(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

QString TestCustomTextFiles::writeFile(const QString &name, const QByteArray &bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    // QVERIFY returns without a value and so cannot stand in a function that returns a string; a
    // fixture that cannot be written ends the program instead.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

void TestCustomTextFiles::click(const char *button) {
    // Buttons are found by object name, so renaming one in the window's form breaks these tests.
    QTest::mouseClick(window->findChild<QPushButton *>(QString::fromLatin1(button)),
                      Qt::LeftButton);
}

QTextEdit *TestCustomTextFiles::text() const {
    return window->findChild<QTextEdit *>(QStringLiteral("userDefinedText"));
}

void TestCustomTextFiles::opensATextFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("utf-8") << QByteArray("\xE4\xB8\xAD\xE6\x96\x87\nab") << "中文\nab";
    // These bytes cannot be UTF-8: D6 opens a two-byte sequence there, and D0 is no continuation
    // byte (80 to BF). The reader has to fall back to GBK.
    QTest::newRow("gbk") << QByteArray("\xD6\xD0\xCE\xC4") << "中文";
    QTest::newRow("empty file") << QByteArray() << "";
    // Markup in a file is text of the custom set, not formatting.
    QTest::newRow("looks like html") << QByteArray("<b>\xE7\xB2\x97</b>") << "<b>粗</b>";
}

void TestCustomTextFiles::opensATextFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    // Text from before the click proves that opening replaces it; without it the empty file row
    // would pass even if nothing happened.
    text()->setPlainText(QStringLiteral("old"));
    dialogs->fileNames << writeFile(QStringLiteral("in.txt"), bytes);
    click("openFile");
    QCOMPARE(text()->toPlainText(), expected);
    // Notices are recorded in calls as well, so a single call means the file opened without one.
    QCOMPARE(dialogs->calls.size(), 1);
    QCOMPARE(dialogs->calls.at(0).kind, QStringLiteral("open"));
    QCOMPARE(dialogs->calls.at(0).text, QStringLiteral("*.txt"));
}

void TestCustomTextFiles::zeroByteIsReadAsBeforeAndTold_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("detailsPart");
    const QString cut = QStringLiteral("Lido como UTF-8, o texto termina nele");
    // The length is given because QByteArray would otherwise stop at the zero byte. Read as UTF-8
    // the text ends there, here before its first character.
    QTest::newRow("NUL first") << QByteArray("\0abc", 4) << ""
                               << "posicao 0 (contando do 0). " + cut;
    // The position counts bytes, not characters: two ideographs of three bytes each put the zero
    // byte at 6.
    QTest::newRow("NUL after UTF-8") << QByteArray("\xE4\xB8\xAD\xE6\x96\x87\0ab", 9) << "中文"
                                     << "posicao 6 (contando do 0). " + cut;
    // Not valid UTF-8, so read as GBK, where the zero byte stays in the text and what follows it
    // is kept. One two-byte character comes before it, hence position 2.
    QTest::newRow("NUL in GBK") << QByteArray("\xD6\xD0\0\xCE\xC4", 5)
                                << QStringLiteral("中") + QChar(0) + QStringLiteral("文")
                                << "posicao 2 (contando do 0). Lido como GBK, cada byte nulo fica "
                                   "no texto como o caractere U+0000.";
}

// The text is what the window always read; the notice says why it may not be what was meant.
void TestCustomTextFiles::zeroByteIsReadAsBeforeAndTold() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(QString, detailsPart);
    dialogs->fileNames << writeFile(QStringLiteral("nul.txt"), bytes);
    click("openFile");
    QCOMPARE(text()->toPlainText(), expected);
    QCOMPARE(dialogs->warnings(), QStringList{QStringLiteral("Arquivo com byte nulo!")});
    // The open dialog is recorded first and the notice after it, so the details are in the last
    // call.
    const QString details = dialogs->calls.last().details;
    QVERIFY2(details.contains(detailsPart), qPrintable(details));
}

void TestCustomTextFiles::unreadableFileKeepsTheTextAndWarns_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing") << dir.filePath(QStringLiteral("missing.txt"));
    QTest::newRow("a folder") << dir.path();
    // Sparse: measured, never read.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    QFile file(huge);
    // resize sets the length without writing data, so the file takes next to no disk space. The LL
    // keeps the product in 64 bits: 3221225472 does not fit an int.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(3LL * 1024 * 1024 * 1024));
    QTest::newRow("a file of 3 GB") << huge;
    // A device reports no useful size, so measuring first does not catch it; the reader also has
    // to limit what it reads.
    QTest::newRow("a file that never ends") << QStringLiteral("/dev/zero");
}

void TestCustomTextFiles::unreadableFileKeepsTheTextAndWarns() {
    QFETCH(QString, path);
    text()->setPlainText(QStringLiteral("typed by the user"));
    dialogs->fileNames << path;
    click("openFile");
    QCOMPARE(text()->toPlainText(), QStringLiteral("typed by the user"));
    QCOMPARE(dialogs->warnings(), QStringList{QStringLiteral("Erro ao ler o arquivo!")});
}

void TestCustomTextFiles::savesThePlainTextWithLineFeeds_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("lines") << "中\n文\nab" << QByteArray("\xE4\xB8\xAD\n\xE6\x96\x87\nab");
    QTest::newRow("empty box") << "" << QByteArray();
}

void TestCustomTextFiles::savesThePlainTextWithLineFeeds() {
    QFETCH(QString, content);
    QFETCH(QByteArray, bytes);
    text()->setPlainText(content);
    // The name is used as given: no suffix is added.
    const QString path = dir.filePath(QStringLiteral("saved"));
    dialogs->fileNames << path;
    click("saveFile");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared as raw bytes, so a carriage return, a byte order mark or an added final line feed
    // would fail the row.
    QCOMPARE(file.readAll(), bytes);
    // The notice of success comes through the same record as the warnings.
    QCOMPARE(dialogs->warnings(), QStringList{QStringLiteral("Salvo com suces")});
    // What was saved opens again unchanged.
    text()->clear();
    dialogs->fileNames << path;
    click("openFile");
    QCOMPARE(text()->toPlainText(), content);
}

void TestCustomTextFiles::cancellingTouchesNothing() {
    text()->setPlainText(QStringLiteral("keep"));
    // Files of earlier tests are in the folder too, so the listing is compared with its own
    // earlier state, not with an empty one.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    // With no path queued, the fake answers as a user who cancels.
    click("openFile");
    click("saveFile");
    QCOMPARE(text()->toPlainText(), QStringLiteral("keep"));
    QVERIFY(dialogs->warnings().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
}

void TestCustomTextFiles::unwritableFolderWarnsAndCreatesNothing() {
    text()->setPlainText(QStringLiteral("abc"));
    // A missing parent folder stops even a root user, whom a folder's permissions would not.
    const QString path = dir.filePath(QStringLiteral("no/such/folder/out.txt"));
    dialogs->fileNames << path;
    click("saveFile");
    QVERIFY(!QFile::exists(path));
    QCOMPARE(dialogs->warnings(), QStringList{QStringLiteral("Erro ao gravar o arquivo!")});
}

void TestCustomTextFiles::failedWriteKeepsTheOldFile_data() {
    QTest::addColumn<bool>("fullDisk"); // else a file size limit
    QTest::addColumn<int>("size");
    // The two sizes can fail at different moments: a short text may fit a write buffer, so that
    // the error shows only when it is flushed, while a long one reaches the disk during the write.
    QTest::newRow("full disk, a short text") << true << 3000;
    QTest::newRow("full disk, a long text") << true << 50000;
    QTest::newRow("file size limit") << false << 50000;
}

// The user's file is never replaced by a short one, and the notice says why.
void TestCustomTextFiles::failedWriteKeepsTheOldFile() {
    QFETCH(bool, fullDisk);
    QFETCH(int, size);
    FullDisk disk;
    const QString path = disk.filePath(QStringLiteral("old.txt"));
    // Written before the disk is filled, as there would be no room for it later.
    QVERIFY(writeBytes(path, "old text"));
    text()->setPlainText(QString(size, QLatin1Char('n')));
    dialogs->fileNames << path;
    {
        // Declared in a block of its own so that the limit object lasts for the click and is
        // destroyed before the checks below. It stays null in the full disk rows.
        std::unique_ptr<FileSizeLimit> limit;
        if (fullDisk)
            disk.fill();
        else
            limit = std::make_unique<FileSizeLimit>(64);
        click("saveFile");
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old text"));
    // The folder holds the old file and nothing else: a save that goes through a temporary file
    // has to remove it when it fails.
    QCOMPARE(disk.entries(), QStringList{QStringLiteral("old.txt")});
    QCOMPARE(dialogs->warnings(), QStringList{QStringLiteral("Erro ao gravar o arquivo!")});
    // The details carry the system's own reason, which tells the two failures apart under the same
    // title.
    QCOMPARE(dialogs->calls.last().details,
             fullDisk ? disk.reason() : QStringLiteral("File too large"));
}

void TestCustomTextFiles::longTextGivesTheBoxItsDistinctCharacters_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("characters");
    // 1048576 equal characters leave one distinct character, yet the notice gives the full count.
    QTest::newRow("a megabyte of line feeds") << QByteArray(1 << 20, '\n') << "\n" << (1 << 20);
    // The count is of the file's characters, carriage returns included: two ideographs, a space,
    // a, b, CR and LF make 7, times 20000 lines is 140000. The box gets six, as CR LF becomes one
    // line feed.
    QTest::newRow("lines ending in CR LF")
        << QByteArray("\xE4\xB8\xAD\xE6\x96\x87 ab\r\n").repeated(20000)
        << QStringLiteral("中文 ab\n") << 140000;
}

// A text the box would take seconds or minutes to lay out: the box is given its distinct
// characters at once, with a notice, and they make the text's custom set.
void TestCustomTextFiles::longTextGivesTheBoxItsDistinctCharacters() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(int, characters);
    dialogs->fileNames << writeFile(QStringLiteral("long.txt"), bytes);
    click("openFile");
    QCOMPARE(text()->toPlainText(), expected);
    QCOMPARE(dialogs->warnings(),
             QStringList{QStringLiteral("Texto longo: so os caracteres distintos!")});
    // The start alone is compared, so the rest of the notice can be reworded freely.
    QVERIFY2(dialogs->calls.last().details.startsWith(
                 QStringLiteral("O arquivo tem %1 caracteres").arg(characters)),
             qPrintable(dialogs->calls.last().details));
}

// The window needs a QApplication, which QTEST_MAIN makes for a test with widgets.
QTEST_MAIN(TestCustomTextFiles)
#include "tst_customtextfiles.moc"
