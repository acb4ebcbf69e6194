/*
 * Checks the three functions a shown command line is built from: shellCommandLine quotes the
 * words, textArgumentFor chooses how a custom text is passed, and commandLineProgram chooses
 * between the program's bare name and its full path. QtTest runs a test once per row of its _data
 * function. The quoting is judged by a real /bin/sh and the program lookup by real files in a
 * temporary folder, so the tests need a Unix-like host.
 */
#include "app/commandrecipe.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// addColumn and QFETCH carry values in QVariant, which needs the enum declared as a metatype.
Q_DECLARE_METATYPE(TextArgument)

class TestCommandRecipe : public QObject {
    Q_OBJECT

private slots:
    void shellReadsTheWordsBack_data();
    void shellReadsTheWordsBack();
    void customTextGoesWhereItArrivesWhole_data();
    void customTextGoesWhereItArrivesWhole();
    void programByNameOnlyWhereThePathFindsIt_data();
    void programByNameOnlyWhereThePathFindsIt();
};

void TestCommandRecipe::shellReadsTheWordsBack_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("bare"); // written without quotes, as a reader expects
    QTest::newRow("option") << "--encoding" << true;
    QTest::newRow("cell") << "16x16" << true;
    QTest::newRow("file name") << "gb16.bin" << true;
    QTest::newRow("ideographs") << "宋体" << true;
    QTest::newRow("space") << "WenQuanYi Zen Hei" << false;
    QTest::newRow("ideographic space") << "中\u3000文" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("single quotes") << "it's 'quoted'" << false;
    QTest::newRow("shell's own characters")
        << "$HOME `id` \"x\" \\ ; | & < > ( ) # ! * ? [a]" << false;
    QTest::newRow("tilde first") << "~root" << false;
    QTest::newRow("line feed") << "a\nb" << false;
}

void TestCommandRecipe::shellReadsTheWordsBack() {
    QFETCH(QString, word);
    QFETCH(bool, bare);
    // The bar printed after the word marks its end, so an empty word or a lost trailing space
    // still shows in the output.
    const QString line = shellCommandLine({QStringLiteral("printf"), QStringLiteral("%s|"), word});
    // A bare word stands unchanged after the last space. For the empty word this tells a quoted
    // pair, where the line ends in a quote, from nothing at all, where it would end in the space.
    QCOMPARE(line.endsWith(QLatin1Char(' ') + word), bare);
    QProcess shell;
    // QProcess starts programs without a shell, so sh -c is what makes the quoting count.
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
    QVERIFY(shell.waitForFinished());
    QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), word + QLatin1Char('|'));
}

void TestCommandRecipe::customTextGoesWhereItArrivesWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextArgument>("argument");
    QTest::newRow("short") << "温度: 23.5℃" << TextArgument::OnCommandLine;
    // This row and the next hold the limit from both sides: 80 characters stay on the command
    // line, 81 go to a file.
    QTest::newRow("80 characters") << QString(80, QLatin1Char('a')) << TextArgument::OnCommandLine;
    QTest::newRow("81 characters") << QString(81, QLatin1Char('a')) << TextArgument::InTextFile;
    QTest::newRow("two lines") << "温度\n湿度" << TextArgument::InTextFile;
    QTest::newRow("leading byte order mark, lost by a file")
        << QChar(0xFEFF) + QStringLiteral("ab") << TextArgument::OnCommandLine;
    QTest::newRow("control codes, which a text file cannot carry to the command line")
        << QStringLiteral("\x01\x02\x03\x1b") << TextArgument::OnCommandLine;
    // Neither way carries the last two texts whole: a program's argument ends at its first zero
    // character, and a lone surrogate has no UTF-8 form.
    QTest::newRow("zero character")
        << QStringLiteral("a") + QChar(0) + "b" << TextArgument::Impossible;
    QTest::newRow("lone surrogate")
        << QStringLiteral("a") + QChar(0xD800) << TextArgument::Impossible;
}

void TestCommandRecipe::customTextGoesWhereItArrivesWhole() {
    QFETCH(QString, text);
    QFETCH(TextArgument, argument);
    QCOMPARE(textArgumentFor(text), argument);
}

// The folders of a build tree, an install and a link to the build, each as the PATH names
// them (":"-joined, relative to one temporary folder); "build" holds the running program.
void TestCommandRecipe::programByNameOnlyWhereThePathFindsIt_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("byName");
    QTest::newRow("after make run: nothing on the PATH") << "/usr/bin:/bin" << false;
    QTest::newRow("installed: the PATH finds the one beside") << "/usr/bin:build" << true;
    QTest::newRow("another one first on the PATH") << "installed:build" << false;
    // The PATH names another folder here, but the file it leads to is the one beside, so comparing
    // path strings would give the wrong answer.
    QTest::newRow("the one beside through a link") << "linked" << true;
    QTest::newRow("no PATH at all") << "" << false;
}

void TestCommandRecipe::programByNameOnlyWhereThePathFindsIt() {
    QFETCH(QString, path);
    QFETCH(bool, byName);
    QTemporaryDir dir;
    QDir root(dir.path());
    for (const char *folder : {"build", "installed"}) {
        QVERIFY(root.mkpath(QLatin1String(folder)));
        QFile program(root.filePath(QStringLiteral("%1/orvik-font-cli").arg(folder)));
        QVERIFY(program.open(QIODevice::WriteOnly));
        // A PATH search passes over files that are not executable. The files stay empty, as the
        // test never runs them.
        QVERIFY(program.setPermissions(program.permissions() | QFileDevice::ExeOwner));
    }
    QVERIFY(QFile::link(root.filePath(QStringLiteral("build")),
                        root.filePath(QStringLiteral("linked"))));
    QStringList folders;
    // "/usr/bin:build" becomes /usr/bin and the temporary folder's build. Skipping empty parts
    // makes "" an empty list, and so an empty PATH.
    for (const QString &folder : path.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << (folder.startsWith(QLatin1Char('/')) ? folder : root.filePath(folder));
    const QString beside = root.filePath(QStringLiteral("build/orvik-font-cli"));
    QCOMPARE(commandLineProgram(root.filePath(QStringLiteral("build")), folders.join(':')),
             byName ? QStringLiteral("orvik-font-cli") : beside);
    // Without one beside the running program, there is no path to give.
    QCOMPARE(commandLineProgram(root.path(), folders.join(':')), QStringLiteral("orvik-font-cli"));
}

// No widget is used, so the test runs without a display.
QTEST_GUILESS_MAIN(TestCommandRecipe)
#include "tst_commandrecipe.moc"
