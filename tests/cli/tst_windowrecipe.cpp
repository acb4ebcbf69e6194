/*
 * Checks that the main window and the command line program make the same font file from the same
 * settings. A row of control values is set in a real window while a fake answers its dialogs, and
 * the file the window writes is compared byte for byte with one made another way: by the copied
 * command line, by `build` on a saved recipe, or by a second window that opened that recipe. One
 * table of rows feeds all three comparisons. Answers to dialogs are queued before the click that
 * opens them, in the order the window asks.
 */
#include "app/commandrecipe.h"
#include "cli/clirun.h"
#include "cli/windowcontrols.h"
#include "format/fontbytes.h"
#include "format/fontreader.h"
#include "render/defaultfont.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextEdit>

// "Gerado!" ends its details with the command line that makes the same file, and copies it:
// run by a shell in the file's folder, that line writes the window's bytes.
class TestWindowRecipe : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the tests, and a slot ending in _data before the test
    // it is named for, to fill that test's rows.
    void initTestCase();
    void recipeMakesTheSameFile_data();
    void recipeMakesTheSameFile();
    void noRecipeForATextNoCommandLineCarries();
    void savedRecipeBuildsTheWindowsFile_data();
    void savedRecipeBuildsTheWindowsFile();
    void openedRecipeMakesTheSameFile_data();
    void openedRecipeMakesTheSameFile();
    void aRecipeOfSeveralFontsAsksWhich();
};

namespace {

// A command line run by a shell in folder, as a user pastes it after "make run": the built
// programs are not on the PATH.
ProcessRun runPasted(const QString &commandLine, const QString &folder) {
    // The whole line is one argument after -c, so the shell itself splits it and undoes its
    // quotes, which is the quoting under test.
    return runProcess(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), commandLine},
                      headlessEnvironment(), folder);
}

// The one notice shown.
FakeDialogs::Call noticeOf(const FakeDialogs &dialogs) {
    // Returns the first warning, which matters where two are shown: the test of several fonts
    // reads the question here and the later notice from calls.last().
    for (const FakeDialogs::Call &call : dialogs.calls) {
        if (call.kind == QLatin1String("warning"))
            return call;
    }
    // With no warning this Call is empty, and would pass a check that no button or command line is
    // offered; compare warnings() first, as the test for the zero character does.
    return {};
}

} // namespace

void TestWindowRecipe::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::uming);
    // As the window does at start-up; and the family of the dialog's font, by path.
    installDefaultFontSubstitutions();
    // Rows below ask for this family by name, so they count on the file and the name meaning the
    // same font.
    QCOMPARE(fontFromFile(HostFaces::dejaVuSans.path()).family(), QStringLiteral("DejaVu Sans"));
}

// Each row streams its values in the order of the columns. An empty textArgument means that
// neither --text nor --text-file may be on the line. The two recipe tests reuse these rows but
// fetch fewer columns, so a row added here runs in all three.
void TestWindowRecipe::recipeMakesTheSameFile_data() {
    QTest::addColumn<WindowControls>("controls");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("textArgument"); // how the custom text reaches the line, if at all
    QTest::newRow("untouched controls") << WindowControls{} << "font.bin"
                                        << "Copiar comando" << QString();
    WindowControls fitted;
    fitted.fit = true;
    QTest::newRow("fitted: a size and a shift from \"Ajustar a celula\"")
        << fitted << "fitted.bin"
        << "Copiar comando" << QString();

    WindowControls styled;
    styled.encoding = QStringLiteral("UNICODE");
    styled.cellWidth = 20;
    styled.cellHeight = 24;
    // Both decimals have to reach the line: a size rounded to 12.4 could draw other glyphs.
    styled.pointSize = 12.36;
    styled.custom = true;
    styled.text = QStringLiteral("Ab 中");
    styled.fontFamily = QStringLiteral("DejaVu Sans");
    styled.styleName = QStringLiteral("Bold");
    QTest::newRow("a font and style from the dialog, a size with decimals")
        << styled << "styled.bin"
        << "Copiar comando"
        << "--text";

    // The size box at 0 draws at the size the dialog's font came with: the line says that one.
    WindowControls zeroSize;
    zeroSize.pointSize = 0;
    zeroSize.fontFamily = QStringLiteral("DejaVu Sans");
    QTest::newRow("size 0, a font from the dialog") << zeroSize << "zero.bin"
                                                    << "Copiar comando" << QString();

    WindowControls quoted;
    quoted.encoding = QStringLiteral("GBK");
    quoted.cellWidth = quoted.cellHeight = 16;
    quoted.pointSize = 12;
    quoted.custom = true;
    // Each character breaks a different careless quoting: the apostrophe ends a single-quoted
    // string, $HOME and the backquotes expand inside double quotes, and a bare * becomes file
    // names.
    quoted.text = QStringLiteral("it's $HOME \"q\" `x` \\ *中文");
    QTest::newRow("the shell's own characters in the text and the name")
        << quoted << "my font's $1.bin"
        << "Copiar comando"
        << "--text";

    // A copy of quoted keeps its 16 x 16 cell, size 12 and custom flag, so only what differs is
    // set here. The rows after it start the same way.
    WindowControls bom = quoted;
    bom.encoding = QStringLiteral("UNICODE");
    bom.text = QChar(0xFEFF) + QStringLiteral("ab");
    QTest::newRow("a leading byte order mark, which a text file would lose") << bom << "bom.bin"
                                                                             << "Copiar comando"
                                                                             << "--text";

    WindowControls lines = quoted;
    lines.text = QStringLiteral("温度: 23.5℃\n湿度: 40%\n");
    QTest::newRow("lines, in a text file") << lines << "labels.bin"
                                           << "Salvar texto e copiar"
                                           << "--text-file";

    WindowControls monochrome = quoted;
    monochrome.encoding = QStringLiteral("GB2312");
    monochrome.text = QStringLiteral("温度湿度 OK");
    monochrome.bitsPerPixel = 1;
    monochrome.sparseIndex = true;
    QTest::newRow("1 bit, a sparse index") << monochrome << "mono.bin"
                                           << "Copiar comando"
                                           << "--text";
    // Copied from monochrome, so the sparse index has to be switched off again.
    WindowControls fourLevels = monochrome;
    fourLevels.bitsPerPixel = 2;
    fourLevels.sparseIndex = false;
    fourLevels.fit = true;
    QTest::newRow("2 bits, fitted") << fourLevels << "grey.bin"
                                    << "Copiar comando"
                                    << "--text";

    // Icons drawn at control codes: a text file of them is no text to the command line.
    WindowControls icons = quoted;
    icons.encoding = QStringLiteral("UNICODE");
    icons.text = QStringLiteral("\x01\x02\x03\x1b");
    QTest::newRow("control codes, as an argument") << icons << "icons.bin"
                                                   << "Copiar comando"
                                                   << "--text";

    // custom stays false, so setControls leaves the box unchecked; the expected --text-file holds
    // only if choosing the set puts the custom text in use by itself.
    WindowControls kana;
    kana.encoding = QStringLiteral("SJIS");
    kana.cellWidth = kana.cellHeight = 12;
    kana.pointSize = 9;
    kana.text = QStringLiteral("カナ");
    kana.charSet = QStringLiteral("kana");
    QTest::newRow("a set appended with \"Conjunto\", in a text file") << kana << "kana.bin"
                                                                      << "Salvar texto e copiar"
                                                                      << "--text-file";
}

// Generates in the window, takes the command line from the clipboard, checks its form against the
// row, then runs it in the same folder and compares the two files.
void TestWindowRecipe::recipeMakesTheSameFile() {
    QFETCH(WindowControls, controls);
    QFETCH(QString, fileName);
    QFETCH(QString, button);
    QFETCH(QString, textArgument);
    QTemporaryDir dir;
    const QString windowFile = dir.filePath(fileName);
    // Only the last suffix is replaced: labels.bin gives labels.txt.
    const QString proposedText = dir.filePath(QFileInfo(windowFile).completeBaseName() + ".txt");
    // Declared before the window, so it exists while the window is built and is destroyed after
    // it.
    FakeDialogs dialogs;
    MainWindow window;
    setControls(window, dialogs, controls);
    dialogs.fileNames << windowFile << proposedText;
    // Choice 0 is the notice's first button, the one that copies the line.
    dialogs.actionChoices << 0;
    // Without this, a line left by an earlier row could pass for this row's.
    QGuiApplication::clipboard()->clear();
    clickGenerate(window);

    QCOMPARE(dialogs.warnings(), QStringList{QStringLiteral("Gerado!")});
    const FakeDialogs::Call notice = noticeOf(dialogs);
    QCOMPARE(notice.actions, QStringList{button});
    const QString commandLine = QGuiApplication::clipboard()->text();
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("statusNote"))->text(),
             QStringLiteral("Linha de comando copiada"));
    // Among the first lines, which the box shows without scrolling; the one beside this
    // test, not installed, by its path.
    const QStringList lines = notice.details.split(QLatin1Char('\n'));
    // value() gives an empty string when the details have fewer than four lines, so a short notice
    // fails the comparison instead of reading out of range.
    QCOMPARE(lines.value(3), commandLine);
    // Quoted for the shell too, so that the prefix still matches when the build folder's path
    // needs quotes.
    const QString program =
        shellCommandLine({QCoreApplication::applicationDirPath() + "/orvik-font-cli"});
    QVERIFY2(commandLine.startsWith(program + QStringLiteral(" generate --encoding ")),
             qPrintable(commandLine));
    // The space after --text keeps this from matching --text-file.
    QCOMPARE(commandLine.contains(QStringLiteral(" --text ")), textArgument == "--text");
    QCOMPARE(commandLine.contains(QStringLiteral(" --text-file ")), textArgument == "--text-file");
    QCOMPARE(QFileInfo::exists(proposedText), textArgument == "--text-file");

    // The command line writes to the window's own file name. Moving the first file away means that
    // a command that wrote nothing cannot pass by having the window's file compared with itself.
    const QString fromWindow = dir.filePath(QStringLiteral("from-window.bin"));
    QVERIFY(QFile::rename(windowFile, fromWindow));
    const ProcessRun run = runPasted(commandLine, dir.path());
    // A failed check in this helper returns from the helper alone: the test is marked failed but
    // goes on.
    verifyLeftOutAlike(run.err, dialogs);
    QCOMPARE(run.status, 0);
    // Two empty results would compare equal, so the size is checked first.
    QVERIFY(fileBytes(fromWindow).size() > 256);
    QVERIFY(fileBytes(windowFile) == fileBytes(fromWindow));
    // Equal bytes do not show that the controls took effect, since both sides could ignore one;
    // the header is held against the row as well.
    const FontReader made(fileBytes(fromWindow));
    QCOMPARE(made.header().bitsPerPixel, controls.bitsPerPixel);
    QCOMPARE(made.isSparse(), controls.sparseIndex);
}

// A zero character reaches neither an argument nor a text file: no line, no button.
void TestWindowRecipe::noRecipeForATextNoCommandLineCarries() {
    QTemporaryDir dir;
    FakeDialogs dialogs;
    MainWindow window;
    WindowControls controls;
    controls.encoding = QStringLiteral("UNICODE");
    controls.custom = true;
    controls.text = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    setControls(window, dialogs, controls);
    dialogs.fileNames << dir.filePath(QStringLiteral("zero.bin"));
    clickGenerate(window);
    QCOMPARE(dialogs.warnings(), QStringList{QStringLiteral("Gerado!")});
    QCOMPARE(noticeOf(dialogs).actions, QStringList());
    QVERIFY(!noticeOf(dialogs).details.contains(QStringLiteral("orvik-font-cli")));
}

void TestWindowRecipe::savedRecipeBuildsTheWindowsFile_data() {
    // Called directly, it adds the same columns and rows to this test's own table.
    recipeMakesTheSameFile_data();
}

// "Salvar receita…" writes a recipe that `build`, run on it, makes into the window's file; a
// custom text that is not short goes in a text file beside it.
void TestWindowRecipe::savedRecipeBuildsTheWindowsFile() {
    QFETCH(WindowControls, controls);
    QFETCH(QString, textArgument);
    QTemporaryDir dir;
    const QString windowFile = dir.filePath(QStringLiteral("window.bin"));
    // The space is deliberate: the font is then named ui_fonts, and so are its output and text
    // file, as checked below.
    const QString recipe = dir.filePath(QStringLiteral("ui fonts.toml"));
    FakeDialogs dialogs;
    MainWindow window;
    setControls(window, dialogs, controls);
    dialogs.fileNames << windowFile << recipe;
    clickGenerate(window);
    QCOMPARE(dialogs.warnings(), QStringList{QStringLiteral("Gerado!")});
    window.findChild<QAction *>(QStringLiteral("saveRecipe"))->trigger();
    // Still the one notice from generating: saving the recipe must add no warning.
    QCOMPARE(dialogs.warnings(), QStringList{QStringLiteral("Gerado!")});
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("statusNote"))->text(),
             QStringLiteral("Receita salva"));
    QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("ui_fonts.txt"))),
             textArgument == "--text-file");
    const ProcessRun run = runProcess(QStringLiteral(ORVIK_BUILD_DIR "/orvik-font-cli"),
                                      {QStringLiteral("build"), QStringLiteral("ui fonts.toml")},
                                      headlessEnvironment(), dir.path());
    // A failure prints the recipe along with the program's errors.
    QVERIFY2(run.status == 0, qPrintable(run.err + QString::fromUtf8(fileBytes(recipe))));
    QVERIFY2(run.out.startsWith(QStringLiteral("ui_fonts: ui_fonts.bin: ")), qPrintable(run.out));
    QVERIFY(fileBytes(windowFile).size() > 256);
    QVERIFY(fileBytes(dir.filePath(QStringLiteral("ui_fonts.bin"))) == fileBytes(windowFile));
}

void TestWindowRecipe::openedRecipeMakesTheSameFile_data() {
    recipeMakesTheSameFile_data();
}

// A recipe the window saved, opened in another window, sets its controls to make the same
// file.
void TestWindowRecipe::openedRecipeMakesTheSameFile() {
    QFETCH(WindowControls, controls);
    QTemporaryDir dir;
    const QString recipe = dir.filePath(QStringLiteral("fonts.toml"));
    QByteArray first;
    {
        // This scope ends the first window and its dialogs before the second pair is made; the
        // test keeps just the bytes in first and the files on disk.
        FakeDialogs dialogs;
        MainWindow window;
        setControls(window, dialogs, controls);
        dialogs.fileNames << dir.filePath(QStringLiteral("first.bin")) << recipe;
        clickGenerate(window);
        window.findChild<QAction *>(QStringLiteral("saveRecipe"))->trigger();
        first = fileBytes(dir.filePath(QStringLiteral("first.bin")));
    }
    FakeDialogs dialogs;
    MainWindow window;
    // The order is reversed here: the recipe is asked for first, by opening, and the font file
    // afterwards, by generating.
    dialogs.fileNames << recipe << dir.filePath(QStringLiteral("second.bin"));
    window.findChild<QAction *>(QStringLiteral("openRecipe"))->trigger();
    // No warning may appear, as every key in a recipe the window saved should have a control to go
    // to.
    QCOMPARE(dialogs.warnings(), QStringList());
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("statusNote"))->text(),
             QStringLiteral("Receita aberta: fonts"));
    clickGenerate(window);
    QCOMPARE(dialogs.warnings(), QStringList{QStringLiteral("Gerado!")});
    QVERIFY(first.size() > 256);
    QVERIFY(fileBytes(dir.filePath(QStringLiteral("second.bin"))) == first);
}

// The font chosen among a recipe's is the one the controls show, as build draws it; a key no
// control holds is named.
void TestWindowRecipe::aRecipeOfSeveralFontsAsksWhich() {
    QTemporaryDir dir;
    const QString recipe = dir.filePath(QStringLiteral("fonts.toml"));
    QVERIFY(
        writeBytes(dir.filePath(QStringLiteral("t.txt")), QString::fromUtf8("温度\n").toUtf8()));
    // Font a sets nothing but its output, while b sets the values to be shown. Its text-file is a
    // bare name and the test never enters dir, so the window has to look for it beside the recipe.
    QVERIFY(
        writeBytes(recipe, "[font.a]\noutput = \"a.bin\"\n\n"
                           "[font.b]\noutput = \"b.bin\"\nencoding = \"GBK\"\ncell = \"16x16\"\n"
                           "size = 11\ntext-file = \"t.txt\"\nreport = \"b.csv\"\nfont-file = \"" +
                               QByteArray(HostFaces::uming.file) + "\"\n"));
    FakeDialogs dialogs;
    MainWindow window;
    dialogs.fileNames << recipe << dir.filePath(QStringLiteral("window.bin"));
    // Choices count from 0, so 1 is the second button, font b.
    dialogs.actionChoices << 1;
    window.findChild<QAction *>(QStringLiteral("openRecipe"))->trigger();
    QCOMPARE(noticeOf(dialogs).actions, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    // Two warnings: the question that offers a and b, then the notice that names the report key.
    QCOMPARE(dialogs.warnings().size(), 2);
    QVERIFY2(dialogs.calls.last().details.contains(QStringLiteral("report")),
             qPrintable(dialogs.calls.last().details));
    QCOMPARE(window.findChild<QTextEdit *>(QStringLiteral("userDefinedText"))->toPlainText(),
             QString::fromUtf8("温度\n"));
    clickGenerate(window);
    // Naming b builds that font alone, into the b.bin its output key gives.
    const ProcessRun run =
        runProcess(QStringLiteral(ORVIK_BUILD_DIR "/orvik-font-cli"),
                   {QStringLiteral("build"), QStringLiteral("fonts.toml"), QStringLiteral("b")},
                   headlessEnvironment(), dir.path());
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(fileBytes(dir.filePath(QStringLiteral("b.bin"))) ==
            fileBytes(dir.filePath(QStringLiteral("window.bin"))));
}

// Makes the application object that widgets need before running the slots. The .moc include below
// is required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWindowRecipe)
#include "tst_windowrecipe.moc"
