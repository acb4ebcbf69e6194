/*
 * Runs a table of font settings through two routes, a MainWindow driven with fake dialogs and a
 * `generate` command run by runCli, and requires the two output files to be equal byte for byte.
 * Each row pairs a set of window controls with the options meant to say the same thing, so a new
 * setting has to be added to both halves. Start-up work is done once before the table is built,
 * because building it already loads fonts. Both routes write into one temporary directory, under
 * file names that are the same for each row.
 */
#include "cli/clirun.h"
#include "cli/windowcontrols.h"
#include "format/fontbytes.h"
#include "render/defaultfont.h"

#include <QFontDatabase>
#include <QTemporaryDir>

// The window's "Gerar Fonte" and the command line, given the same settings, write the same
// bytes.
class TestWindowIdentity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs this with the slot of the same name without `_data`: it runs once and fills
    // the whole table before the first row is tested.
    void sameBytesAsTheWindow_data();
    void sameBytesAsTheWindow();

private:
    QByteArray generateInWindow();

    // Lives as long as the test object and deletes its contents with it. Rows overwrite each
    // other's window.bin and cli.bin, so a file left by an earlier row can still be there when the
    // next one starts.
    QTemporaryDir dir;
};

void TestWindowIdentity::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::wenQuanYiZenHei);
    // A failure in initTestCase keeps the rows from running, so they can rely on the directory and
    // need not check it again.
    QVERIFY(dir.isValid());
    // As both entry points do at start-up.
    installDefaultFontSubstitutions();
}

void TestWindowIdentity::sameBytesAsTheWindow_data() {
    // The column names and types must match the QFETCH calls in the test, which look them up at
    // run time.
    QTest::addColumn<WindowControls>("controls");
    QTest::addColumn<QStringList>("options");
    // With no options at all, this row compares the defaults of the two routes: a default changed
    // on one side only makes it fail.
    QTest::newRow("untouched controls") << WindowControls{} << QStringList{};

    WindowControls gbk;
    // No size is set on either side, so the default point size has to agree here too.
    gbk.encoding = QStringLiteral("GBK");
    gbk.cellWidth = gbk.cellHeight = 10;
    QTest::newRow("GBK, 10x10") << gbk
                                << QStringList{QStringLiteral("--encoding"), QStringLiteral("GBK"),
                                               QStringLiteral("--cell"), QStringLiteral("10x10")};

    WindowControls custom;
    custom.encoding = QStringLiteral("UNICODE");
    custom.cellWidth = 20;
    custom.cellHeight = 24;
    custom.pointSize = 18.5;
    custom.custom = true;
    // With the characters the box changes: a no-break space and a line separator.
    custom.text = QStringLiteral("永和 Ab\u00A0c\u2028中文。");
    QTest::newRow("custom UNICODE set")
        << custom << QStringList{QStringLiteral("--encoding"), QStringLiteral("UNICODE"),
                                 QStringLiteral("--cell"),     QStringLiteral("20x24"),
                                 QStringLiteral("--size"),     QStringLiteral("18.5"),
                                 QStringLiteral("--text"),     custom.text};

    // "Conjunto" appends what --set adds after the text: the same members in the same order.
    WindowControls kana;
    kana.encoding = QStringLiteral("SJIS");
    kana.cellWidth = kana.cellHeight = 12;
    kana.pointSize = 9;
    kana.text = QStringLiteral("中カ");
    kana.charSet = QStringLiteral("kana");
    QTest::newRow("a set appended with \"Conjunto\"")
        << kana << QStringList{QStringLiteral("--encoding"), QStringLiteral("SJIS"),
                               QStringLiteral("--cell"),     QStringLiteral("12x12"),
                               QStringLiteral("--size"),     QStringLiteral("9"),
                               QStringLiteral("--text"),     kana.text,
                               QStringLiteral("--set"),      QStringLiteral("kana")};

    WindowControls dejaVu;
    // The family name is read from the file itself, while the options pass the path. Encoding and
    // cell stay at their defaults on both sides.
    dejaVu.fontFamily = fontFromFile(HostFaces::dejaVuSans.path()).family();
    // Its upright style, which the command line draws when no style is named.
    dejaVu.styleName = QStringLiteral("Book");
    dejaVu.pointSize = 14;
    QTest::newRow("a font chosen in the dialog, loaded from its file")
        << dejaVu
        << QStringList{QStringLiteral("--font-file"), HostFaces::dejaVuSans.path(),
                       QStringLiteral("--size"), QStringLiteral("14")};

    // Its Regular has the weight 500, which the dialog's font carries: the fallback faces that
    // draw what the face lacks (private-use characters, here) are chosen by it too.
    WindowControls wenQuanYi;
    // Registers the font for the whole process. As the table is built before any row runs, the
    // font is present for the earlier rows as well.
    QFontDatabase::addApplicationFont(HostFaces::wenQuanYiZenHei.path());
    wenQuanYi.fontFamily = QStringLiteral("WenQuanYi Zen Hei");
    wenQuanYi.styleName = QStringLiteral("Regular");
    wenQuanYi.encoding = QStringLiteral("GB2312");
    wenQuanYi.cellWidth = wenQuanYi.cellHeight = 16;
    wenQuanYi.pointSize = 10;
    QTest::newRow("an installed family chosen in the dialog, GB2312")
        << wenQuanYi << QStringList{QStringLiteral("--font"),     wenQuanYi.fontFamily,
                                    QStringLiteral("--encoding"), QStringLiteral("GB2312"),
                                    QStringLiteral("--cell"),     QStringLiteral("16x16"),
                                    QStringLiteral("--size"),     QStringLiteral("10")};

    // Copied from dejaVu, so the 14 points carry over and `--size` must repeat them; only the
    // style differs.
    WindowControls bold = dejaVu;
    bold.styleName = QStringLiteral("Bold");
    QTest::newRow("a style chosen in the dialog")
        << bold << QStringList{QStringLiteral("--font-file"), HostFaces::dejaVuSans.path(),
                               QStringLiteral("--size"),      QStringLiteral("14"),
                               QStringLiteral("--style"),     QStringLiteral("Bold")};

    WindowControls shifted = dejaVu;
    // A negative upward shift is a downward one. The value goes to the command line as a separate
    // argument, "-3", which has to be read as a number and not as another option.
    shifted.shiftUp = -3;
    QTest::newRow("text moved down")
        << shifted << QStringList{QStringLiteral("--font-file"), HostFaces::dejaVuSans.path(),
                                  QStringLiteral("--size"),      QStringLiteral("14"),
                                  QStringLiteral("--shift-up"),  QStringLiteral("-3")};

    WindowControls fitted = dejaVu;
    fitted.cellWidth = 16;
    fitted.cellHeight = 16;
    // The options name no `--size`, although the controls still hold the 14 points copied from
    // dejaVu.
    fitted.fit = true;
    QTest::newRow("fitted") << fitted
                            << QStringList{QStringLiteral("--font-file"),
                                           HostFaces::dejaVuSans.path(), QStringLiteral("--cell"),
                                           QStringLiteral("16x16"), QStringLiteral("--fit")};
}

void TestWindowIdentity::sameBytesAsTheWindow() {
    QFETCH(WindowControls, controls);
    QFETCH(QStringList, options);
    const QString windowFile = dir.filePath(QStringLiteral("window.bin"));
    const QString cliFile = dir.filePath(QStringLiteral("cli.bin"));

    FakeDialogs dialogs;
    MainWindow window;
    setControls(window, dialogs, controls);
    // Queued before the click, since generating asks the fake dialogs for the file to save to.
    dialogs.fileNames << windowFile;
    clickGenerate(window);
    // Compares the whole list, so an extra warning fails the row just as a missing "Gerado!" does.
    // Together with the exit status below, it guards against comparing files left by an earlier
    // row.
    QCOMPARE(dialogs.warnings(), QStringList{QStringLiteral("Gerado!")});

    const CliRun run =
        runCli(QStringList{QStringLiteral("generate"), QStringLiteral("-o"), cliFile} + options);
    verifyLeftOutAlike(run.err, dialogs);
    QCOMPARE(run.status, 0);

    const QByteArray fromWindow = fileBytes(windowFile);
    const QByteArray fromCli = fileBytes(cliFile);
    // Two empty or nearly empty files would also be equal, so the output must first have some
    // substance.
    QVERIFY(fromWindow.size() > 256);
    // Comparing sizes first makes a failure print both numbers; the check of the contents after it
    // reports only that they differ.
    QCOMPARE(fromCli.size(), fromWindow.size());
    QVERIFY(fromCli == fromWindow);
}

// Supplies a main with the application object that a window needs. The moc output is included
// after it because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestWindowIdentity)
#include "tst_windowidentity.moc"
