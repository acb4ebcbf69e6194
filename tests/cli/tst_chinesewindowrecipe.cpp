/*
 * Generates a font file through the window with a family given by its Chinese name, takes the
 * command line left on the clipboard and runs it in a shell under C.UTF-8. The test passes when
 * both files hold the same bytes. main() settles the locale first and only then builds the
 * QApplication.
 */
#include "cli/clirun.h"
#include "cli/windowcontrols.h"
#include "render/defaultfont.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QTemporaryDir>

// A window in a Chinese locale lists WenQuanYi Zen Hei as 文泉驿正黑. The command line that
// "Gerado!" offers names it so that a shell in another locale makes the same file.
class TestChineseWindowRecipe : public QObject {
    Q_OBJECT

private slots:
    void recipeMakesTheSameFileInAnotherLocale();
};

void TestChineseWindowRecipe::recipeMakesTheSameFileInAnotherLocale() {
    installDefaultFontSubstitutions();
    QVERIFY2(QFontDatabase().families().contains(QStringLiteral("文泉驿正黑")),
             "fontconfig lists the family by its Chinese name in this locale");
    QTemporaryDir dir;
    const QString windowFile = dir.filePath(QStringLiteral("zh.bin"));
    FakeDialogs dialogs;
    MainWindow window;
    WindowControls controls;
    controls.encoding = QStringLiteral("UNICODE");
    controls.cellWidth = controls.cellHeight = 16;
    controls.pointSize = 12;
    controls.custom = true;
    controls.text = QStringLiteral("温度: 23.5℃");
    controls.fontFamily = QStringLiteral("文泉驿正黑");
    setControls(window, dialogs, controls);
    dialogs.fileNames << windowFile;
    dialogs.actionChoices << 0;
    // Emptied first, so that the text read below cannot be left over from before this generation.
    QGuiApplication::clipboard()->clear();
    clickGenerate(window);
    const QString commandLine = QGuiApplication::clipboard()->text();
    QVERIFY2(commandLine.contains(QStringLiteral("--font 'WenQuanYi Zen Hei'")),
             qPrintable(commandLine));

    const QString fromWindow = dir.filePath(QStringLiteral("from-window.bin"));
    // The command line writes to the window's own path. Moving the first file aside keeps a
    // command that wrote nothing from passing on the window's output.
    QVERIFY(QFile::rename(windowFile, fromWindow));
    QProcessEnvironment environment = headlessEnvironment();
    // fontconfig looks at FC_LANG before LANG, so a value left here would outweigh the new locale.
    environment.remove(QStringLiteral("FC_LANG"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    const ProcessRun run = runShell(commandLine, dir.path(), environment);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    // Two empty results would also compare equal.
    QVERIFY(fileBytes(fromWindow).size() > 256);
    QVERIFY(fileBytes(windowFile) == fileBytes(fromWindow));
}

// The locale is the process's before the font library reads it.
int main(int argc, char *argv[]) {
    // LC_ALL and LC_CTYPE outrank LANG, so they must go before it is set.
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANGUAGE", "FC_LANG"})
        qunsetenv(name);
    qputenv("LANG", "zh_CN.UTF-8");
    QApplication application(argc, argv);
    TestChineseWindowRecipe test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chinesewindowrecipe.moc"
