#include "app/mainwindow.h"
#include "support/fakedialogs.h"
#include "support/hostfaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>

class TestGenerateButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void writesTheAsciiFile();
    void noticeDetailsSummarizeTheGlyphs();
    void saveDialogStartsInTheLastFolder();
    void replacesALongerFileEntirely();
    void cancelWritesNothingAndSaysNothing();
    void refusalsComeBeforeTheFileDialog_data();
    void refusalsComeBeforeTheFileDialog();
    void unwritableOutputIsRefusedBeforeRendering_data();
    void unwritableOutputIsRefusedBeforeRendering();
    void cancelKeepsTheOldFile_data();
    void cancelKeepsTheOldFile();

private:
    void generate() {
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("creatFont")),
                          Qt::LeftButton);
    }
    QByteArray contentOf(const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    FakeDialogs *dialogs = nullptr;
    MainWindow *window = nullptr;
};

void TestGenerateButton::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
}

void TestGenerateButton::init() {
    dialogs = new FakeDialogs;
    window = new MainWindow;
}

void TestGenerateButton::cleanup() {
    delete window;
    delete dialogs;
}

void TestGenerateButton::writesTheAsciiFile() {
    const QString path = dir.filePath(QStringLiteral("ascii.bin"));
    dialogs->fileNames << path;
    generate();
    QCOMPARE(dialogs->calls.first().kind, QStringLiteral("save"));
    QCOMPARE(dialogs->calls.first().text, QStringLiteral("*.bin"));
    QCOMPARE(dialogs->warnings(), QStringList{QStringLiteral("Gerado!")});
    const QByteArray file = contentOf(path);
    QCOMPARE(file.size(), 49664);
    QCOMPARE(file.left(6), QByteArray("KVRN_2"));
    QCOMPARE(file.mid(13, 2), QByteArray("\x00\x5E", 2));
    QCOMPARE(window->generationSettings().glyphCount, 94);
}

// "Gerado!" as before, with the summary as the notice's details: nothing more to click through.
void TestGenerateButton::noticeDetailsSummarizeTheGlyphs() {
    const int id = QFontDatabase::addApplicationFont(HostFaces::dejaVuSans.path());
    dialogs->acceptFont = true;
    dialogs->chosenFont = QFont(QFontDatabase::applicationFontFamilies(id).first());
    QMetaObject::invokeMethod(window, "on_setFont_clicked");
    window->findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText("GB2312");
    window->findChild<QCheckBox *>(QStringLiteral("userDefinedBox"))->setChecked(true);
    window->findChild<QTextEdit *>(QStringLiteral("userDefinedText"))
        ->setPlainText(QStringLiteral("AB永 "));
    // Room for whichever face draws the ideograph.
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(48);
    window->findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(48);
    dialogs->fileNames << dir.filePath(QStringLiteral("details.bin"));
    generate();
    const FakeDialogs::Call notice = dialogs->calls.last();
    QCOMPARE(notice.kind, QStringLiteral("warning"));
    QCOMPARE(notice.title, QStringLiteral("Aviso"));
    QCOMPARE(notice.text, QStringLiteral("Gerado!"));
    // What the box shows without scrolling: the file, the counts that matter and the command
    // line that makes the same file, in the file's folder, to copy. This test is no
    // installed program: the command line program is named by its path, beside it.
    const QStringList lines = notice.details.split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, 4),
             (QStringList{dir.filePath(QStringLiteral("details.bin")),
                          "Glifos: 4 · cortados: 0 · ausentes: 0 · deixados de fora: 0",
                          "Linha de comando que faz o mesmo arquivo, na pasta dele:",
                          QCoreApplication::applicationDirPath() +
                              "/orvik-font-cli generate --encoding GB2312 --cell 48x48 --size 24 "
                              "--font 'DejaVu Sans' --text 'AB永 ' -o details.bin"}));
    // Then the whole summary.
    QCOMPARE(lines.mid(4, 3).join(" | "),
             QStringLiteral(" | Glifos gravados: 4 | Da fonte escolhida (DejaVu Sans): 3"));
    QVERIFY2(
        QRegularExpression(QStringLiteral("^De outras fontes: 1 \\[.+: 1\\] \\(ex\\.: 0xD3C0\\)$"))
            .match(lines.value(7))
            .hasMatch(),
        qPrintable(lines.value(7)));
    QCOMPARE(lines.mid(8, 3).join(" | "), QStringLiteral("Ausentes de todas as fontes: 0 | "
                                                         "Em branco: 0 | Cortados pela celula: 0"));
    // Then each face that drew glyphs, by family, style, file and the file's SHA-256.
    const QString dejaVu = HostFaces::dejaVuSans.path();
    QFile dejaVuFile(dejaVu);
    QVERIFY(dejaVuFile.open(QIODevice::ReadOnly));
    const QString dejaVuDigest = QString::fromLatin1(
        QCryptographicHash::hash(dejaVuFile.readAll(), QCryptographicHash::Sha256).toHex());
    QCOMPARE(lines.value(11), QStringLiteral("Fonte escolhida: DejaVu Sans Book, 3 glifos, %1, "
                                             "sha256 %2")
                                  .arg(dejaVu, dejaVuDigest));
    QVERIFY2(
        QRegularExpression(QStringLiteral("^Outra fonte: .+, 1 glifos, /.+, sha256 [0-9a-f]{64}$"))
            .match(lines.value(12))
            .hasMatch(),
        qPrintable(lines.value(12)));
    QCOMPARE(lines.size(), 13);
    QCOMPARE(notice.actions, QStringList{QStringLiteral("Copiar comando")});
}

// The save dialog opens in the folder of the last file chosen during the run, whichever
// dialog chose it, else in the working folder, proposing the encoding and the cell as a name.
void TestGenerateButton::saveDialogStartsInTheLastFolder() {
    const QString working = QDir::currentPath();
    QDir(dir.path()).mkpath(QStringLiteral("texts"));
    QDir(dir.path()).mkpath(QStringLiteral("fonts"));
    // Where the last file dialog started.
    const auto proposed = [this] {
        for (auto call = dialogs->calls.crbegin(); call != dialogs->calls.crend(); ++call) {
            if (call->kind == QLatin1String("save") || call->kind == QLatin1String("open"))
                return call->directory;
        }
        return QString();
    };
    dialogs->fileNames << QString(); // cancelled: the folder stays
    generate();
    QCOMPARE(proposed(), QDir(working).filePath(QStringLiteral("ascii-32x32.bin")));
    const QString text = dir.filePath(QStringLiteral("texts/labels.txt"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("ab") == 2);
    file.close();
    dialogs->fileNames << text;
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("openFile")), Qt::LeftButton);
    QCOMPARE(proposed(), working);
    window->findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText("GB2312");
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(16);
    window->findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(12);
    dialogs->fileNames << dir.filePath(QStringLiteral("fonts/typed.bin"));
    generate();
    QCOMPARE(proposed(), dir.filePath(QStringLiteral("texts/gb2312-16x12.bin")));
    dialogs->fileNames << QString();
    generate();
    QCOMPARE(proposed(), dir.filePath(QStringLiteral("fonts/gb2312-16x12.bin")));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("fonts/typed.bin"))));
}

void TestGenerateButton::replacesALongerFileEntirely() {
    const QString path = dir.filePath(QStringLiteral("longer.bin"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
    old.close();
    dialogs->fileNames << path;
    generate();
    QCOMPARE(contentOf(path).size(), 49664);
}

void TestGenerateButton::cancelWritesNothingAndSaysNothing() {
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    generate();
    QCOMPARE(dialogs->count(QStringLiteral("save")), 1);
    QVERIFY(dialogs->warnings().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
}

void TestGenerateButton::refusalsComeBeforeTheFileDialog_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("custom");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("notice");
    QTest::newRow("custom set in ASCII") << "ASCII" << true << 32 << "Cod. ASCII invalida!";
    QTest::newRow("cell of 256") << "GBK" << false << 256 << "Tamanho maximo da celula: 255!";
    QTest::newRow("offsets past 28 bits")
        << "UNICODE" << false << 91 << "Arquivo grande demais para o formato!";
}

void TestGenerateButton::refusalsComeBeforeTheFileDialog() {
    QFETCH(QString, encoding);
    QFETCH(bool, custom);
    QFETCH(int, cell);
    QFETCH(QString, notice);
    window->findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText(encoding);
    window->findChild<QCheckBox *>(QStringLiteral("userDefinedBox"))->setChecked(custom);
    window->findChild<QTextEdit *>(QStringLiteral("userDefinedText"))->setPlainText("abc");
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(cell);
    window->findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(cell);
    dialogs->fileNames << dir.filePath(QStringLiteral("refused.bin"));
    generate();
    QCOMPARE(dialogs->count(QStringLiteral("save")), 0);
    QCOMPARE(dialogs->warnings(), QStringList{notice});
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("refused.bin"))));
}

void TestGenerateButton::unwritableOutputIsRefusedBeforeRendering_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing folder") << "missing/out.bin";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
}

void TestGenerateButton::unwritableOutputIsRefusedBeforeRendering() {
    QFETCH(QString, name);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("fifo"))).constData(), 0644),
             0);
    const auto entries = [&] {
        return QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    };
    const QStringList before = entries();
    dialogs->fileNames << folder.filePath(name);
    generate();
    QCOMPARE(dialogs->warnings(), QStringList{QStringLiteral("Erro ao gravar o arquivo!")});
    // A render counts its glyphs.
    QCOMPARE(window->generationSettings().glyphCount, 0);
    QCOMPARE(entries(), before);
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("fifo"))).exists());
    QVERIFY(!QFileInfo(folder.filePath(QStringLiteral("fifo"))).isFile());
}

void TestGenerateButton::cancelKeepsTheOldFile_data() {
    QTest::addColumn<bool>("realDialog");
    QTest::newRow("through the dialog seam") << false;
    QTest::newRow("the progress dialog's own button") << true;
}

// Cancel while UNICODE renders: no new file, the old one as it was, nothing left beside it.
void TestGenerateButton::cancelKeepsTheOldFile() {
    QFETCH(bool, realDialog);
    const QString path = dir.filePath(QStringLiteral("cancelled.bin"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    window->findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText("UNICODE");
    dialogs->fileNames << path;
    dialogs->cancelOnProgress = !realDialog;
    dialogs->realProgress = realDialog;
    QTimer clickCancel;
    if (realDialog) {
        // Clicked as a user would, once the dialog has shown some progress.
        QObject::connect(&clickCancel, &QTimer::timeout, [&] {
            auto *progress = window->findChild<QProgressDialog *>();
            if (progress && progress->isVisible() && progress->value() > 0)
                QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        });
        clickCancel.start(20);
    }
    generate();
    QCOMPARE(dialogs->count(QStringLiteral("progress")), 1);
    QCOMPARE(dialogs->warnings(), QStringList{QStringLiteral("Geracao cancelada!")});
    QCOMPARE(contentOf(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    QCOMPARE(window->generationSettings().glyphCount, 0);
}

QTEST_MAIN(TestGenerateButton)
#include "tst_generatebutton.moc"
