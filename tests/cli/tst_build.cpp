/*
 * Runs the build command on small recipes and checks its exit status, its messages and the files
 * it leaves. Every test starts in a fresh temporary folder that is also the current directory,
 * writes a recipe with its inputs there, and then builds. Most runs happen in this process through
 * runCli, the rest in the built executable. Where the bytes of a font matter, the same font is
 * made by generate, or by a second build, and the two files are compared. Several tests build
 * repeatedly in one folder, so each step relies on the lock and outputs left by the step before.
 */
#include "cli/clirun.h"
#include "support/hostfaces.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// build: a recipe's fonts made as generate makes them, only when an input changed, with their
// lock, a check that writes nothing, and a depfile.
class TestBuild : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void recipeFaults_data();
    void recipeFaults();
    void buildMakesWhatGenerateMakes();
    void optionsOfGenerateAreKeys();
    void onlyWhatChangedIsMade();
    void aChangedFaceFileStops();
    void aLockedFitIsNotRunAgain();
    void depfileAndStamp();
    void fontsByName();
    void jobsMakeTheSameFiles();
    void usageErrors_data();
    void usageErrors();

private:
    // Gives the full path below this test's folder, wherever the current directory is at the
    // moment.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Makes the parent folders first, since opening a file for writing does not create them. A
    // QVERIFY that fails here records the failure but returns only from this helper, not from the
    // test that called it.
    void write(const QString &name, const QByteArray &bytes) {
        QVERIFY(QDir(m_dir->path()).mkpath(QFileInfo(path(name)).path()));
        QVERIFY(writeBytes(path(name), bytes));
    }

    // Owns the folder of the running test; init replaces it before the next one.
    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

// Constants in one file are initialised from top to bottom, so kUming has to stay above kRecipe,
// which joins it into its text.
const QByteArray kUming = HostFaces::uming.file;
const QString kDejaVu = HostFaces::dejaVuSans.path();
const QString kDejaVuMono = HostFaces::dejaVuSansMono.path();

// Two fonts: a GB2312 custom set from a text file, strings and a named set, exported as C; and
// a small ASCII font.
const QByteArray kRecipe = "[font.menu]\n"
                           "output = \"out/menu.bin\"\n"
                           "encoding = \"gb2312\"\n"
                           "cell = \"16x16\"\n"
                           "size = 11.5\n"
                           "shift-up = -1\n"
                           "font-file = \"" +
                           kUming +
                           "\"\n"
                           "text-file = \"texts/menu.txt\"\n"
                           "strings = [\"src/*.c\"]\n"
                           "set = [\"ascii\"]\n"
                           "c-source = \"out/menu_font.c\"\n"
                           "\n"
                           "[font.small]\n"
                           "output = \"out/small.bin\"\n"
                           "cell = \"10x12\"\n"
                           "size = 7\n"
                           "font-file = \"" +
                           kUming + "\"\n";

// fileBytes returns nothing for a file it cannot open, so a missing lock reads as an empty string.
QString lockOf(const QString &folder) {
    return QString::fromUtf8(fileBytes(QDir(folder).filePath(QStringLiteral("fonts.lock"))));
}

} // namespace

void TestBuild::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::dejaVuSansMono, HostFaces::uming);
}

void TestBuild::init() {
    // Assigning the new folder destroys the old QTemporaryDir, which deletes its files, so nothing
    // from one test reaches the next. The current directory has to follow, because the tests pass
    // names such as fonts.toml relative to it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir::setCurrent(m_dir->path());
}

void TestBuild::recipeFaults_data() {
    QTest::addColumn<QByteArray>("recipe");
    QTest::addColumn<QString>("error");
    const QByteArray head = "[font.a]\noutput = \"a.bin\"\n";
    QTest::newRow("unknown key") << head + "colour = 1\n"
                                 << "fonts.toml:3: [font.a] colour: unknown key";
    QTest::newRow("misspelt key")
        << head + "encodng = \"GB2312\"\n"
        << "fonts.toml:3: [font.a] encodng: unknown key; did you mean encoding?";
    QTest::newRow("a flag that is not true or false")
        << head + "fit = \"yes\"\n"
        << "fonts.toml:3: [font.a] fit: must be true or false";
    QTest::newRow("a value of the wrong type")
        << head + "\ncell = true\n"
        << "fonts.toml:4: [font.a] cell: must be a string or a number";
    QTest::newRow("an array of the wrong type") << head + "set = [\"ascii\", [1]]\n"
                                                << "fonts.toml:3: [font.a] set: must be a string";
    QTest::newRow("a value generate refuses") << head + "encoding = \"GBK\"\ncell = \"9x9\"\n"
                                              << "fonts.toml:4: [font.a] cell: invalid cell '9x9'";
    QTest::newRow("a set generate does not know")
        << head + "set = [\"ascii\", \"klingon\"]\n"
        << "fonts.toml:3: [font.a] set: unknown set 'klingon'";
    QTest::newRow("keys that cannot go together")
        << head + "fit = true\nsize = 12\n"
        << "fonts.toml:1: [font.a]: --fit and --size cannot be used together";
    QTest::newRow("no output") << QByteArray("\n[font.a]\ncell = \"16x16\"\n")
                               << "fonts.toml:2: [font.a]: no output given";
    QTest::newRow("an option a recipe cannot hold")
        << head + "dry-run = true\n"
        << "fonts.toml:3: [font.a] dry-run: unknown key";
    QTest::newRow("a glob that matches nothing")
        << head + "strings = [\"po/*.po\"]\n"
        << "fonts.toml:3: [font.a] strings: 'po/*.po' matches no file";
    QTest::newRow("a C source that is not .c")
        << head + "c-source = \"a.h\"\n"
        << "fonts.toml:3: [font.a] c-source: 'a.h' is not a .c file";
    QTest::newRow("a C name that is not one") << head + "c-source = \"a.c\"\nc-name = \"2x\"\n"
                                              << "fonts.toml:4: [font.a] c-name: '2x'";
    // A quoted TOML key may hold a space, so the font's name itself is accepted. It fails only
    // because c-source needs an array name and no c-name is given; the message names c-name though
    // the recipe has no such key.
    QTest::newRow("a font name that names no array")
        << QByteArray("[font.\"my font\"]\noutput = \"a.bin\"\nc-source = \"a.c\"\n")
        << "fonts.toml:1: [font.my font] c-name: the font's name cannot name its array";
    QTest::newRow("not TOML") << QByteArray("[font.a]\noutput = \"a.bin\n") << "fonts.toml:2: ";
    QTest::newRow("a key outside the fonts")
        << QByteArray("jobs = 2\n") << "fonts.toml:1: jobs: unknown key";
    // No line can be blamed for an absent font, so the message names the file alone.
    QTest::newRow("no font") << QByteArray("# nothing yet\n")
                             << "fonts.toml: no font in the recipe";
}

// Each fault is one line naming the file, the line and the key; nothing is written.
void TestBuild::recipeFaults() {
    QFETCH(QByteArray, recipe);
    QFETCH(QString, error);
    write("fonts.toml", recipe);
    const CliRun run = runCli({"build", "fonts.toml"});
    // A fault in the recipe exits with 1; usageErrors expects 2 for faults in the arguments.
    QCOMPARE(run.status, 1);
    // path() only joins text, so passing it the whole message gives the full path of fonts.toml
    // followed by the line, key and fault. The comparison is by prefix, as some rows give only the
    // start of the message.
    const QString expected = QStringLiteral("orvik-font-cli: ") + path(error);
    QVERIFY2(run.err.startsWith(expected), qPrintable(run.err + " / expected " + expected));
    QCOMPARE(run.err.count('\n'), 1);
    // The rows that name an output call it a.bin, so its absence, and that of the lock, shows that
    // the build stopped before writing.
    QVERIFY(!QFile::exists(path("a.bin")));
    QVERIFY(!QFile::exists(path("fonts.lock")));
}

// The recipe's fonts are the bytes generate writes with the same options, and its C source
// the one export writes.
void TestBuild::buildMakesWhatGenerateMakes() {
    write("fonts.toml", kRecipe);
    write("texts/menu.txt", QString::fromUtf8("设置\n").toUtf8());
    // The doubled backslashes leave the \x escapes as text in ui.c, so the strings are read from
    // both plain characters and C escapes.
    write("src/ui.c", QString::fromUtf8("const char *t = \"返回\" \"\\xe4\\xb8\\xad\";").toUtf8());
    // Building from a sibling folder shows that the recipe's relative paths start at the recipe's
    // own folder: out/menu.bin must appear beside fonts.toml, not under elsewhere.
    QVERIFY(QDir(m_dir->path()).mkpath("elsewhere"));
    QDir::setCurrent(path("elsewhere"));
    const CliRun run = runCli({"build", "../fonts.toml"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith("menu: out/menu.bin: "), qPrintable(run.out));
    QVERIFY2(lines.at(1).startsWith("small: out/small.bin: 94 glyphs"), qPrintable(run.out));
    // generate takes relative names from the current directory, so the test goes back before
    // calling it.
    QDir::setCurrent(m_dir->path());
    // The options mirror [font.menu] key by key. The recipe's glob matches only src/ui.c, which is
    // named directly here, and its lower-case gb2312 has to mean the same as GB2312.
    const CliRun menu =
        runCli({"generate", "-o", "menu.bin", "--encoding", "GB2312", "--cell", "16x16", "--size",
                "11.5", "--shift-up", "-1", "--font-file", kUming, "--text-file", "texts/menu.txt",
                "--strings-from", "src/ui.c", "--set", "ascii"});
    QCOMPARE(menu.status, 0);
    QCOMPARE(fileBytes(path("out/menu.bin")), fileBytes(path("menu.bin")));
    QCOMPARE(runCli({"generate", "-o", "small.bin", "--cell", "10x12", "--size", "7", "--font-file",
                     kUming})
                 .status,
             0);
    QCOMPARE(fileBytes(path("out/small.bin")), fileBytes(path("small.bin")));
    // The recipe sets no c-name, so the build names the array after the font; --name menu asks
    // export for the same. One .c name yields the header too, and both files are compared.
    QCOMPARE(runCli({"export", "menu.bin", "--c", "--name", "menu", "-o", "menu_font.c"}).status,
             0);
    QCOMPARE(fileBytes(path("out/menu_font.c")), fileBytes(path("menu_font.c")));
    QCOMPARE(fileBytes(path("out/menu_font.h")), fileBytes(path("menu_font.h")));
    const QString lock = lockOf(m_dir->path());
    QVERIFY2(lock.contains("[font.menu]") && lock.contains("[font.small]"), qPrintable(lock));
    // The lock records outputs by their path in the recipe with a SHA-256 in lower-case hex. The
    // header is listed as well, although the recipe names only the .c file. The hash comes from
    // export's copy, just shown to be equal.
    QVERIFY2(lock.contains(QStringLiteral("\"out/menu_font.h\" = \"%1\"")
                               .arg(QString::fromLatin1(
                                   QCryptographicHash::hash(fileBytes(path("menu_font.h")),
                                                            QCryptographicHash::Sha256)
                                       .toHex()))),
             qPrintable(lock));
    // The family is matched without its closing quote, so the rest of the name may vary.
    QVERIFY2(lock.contains("family = \"AR PL UMing") &&
                 lock.contains(QStringLiteral("file = \"%1\"").arg(QString::fromLatin1(kUming))),
             qPrintable(lock));
}

// Options generate gained beside the recipe's own code are keys all the same: a repeated one
// as an array, a flag as true.
void TestBuild::optionsOfGenerateAreKeys() {
    write("fonts.toml", "[font.k]\noutput = \"k.bin\"\nencoding = \"UNICODE\"\ncell = \"12x12\"\n"
                        "size = 9\ntext = \"aé中\"\nindex = \"sparse\"\nbpp = 2\n"
                        "font-file = \"" +
                            kDejaVu.toUtf8() +
                            "\"\n"
                            "fallback-font-file = [\"" +
                            kUming + "\"]\nno-host-fonts = true\n");
    // Both commands run as separate processes with the same environment and working directory, so
    // the only difference left is whether the options come from the recipe or from the arguments.
    const ProcessRun built = runProcess(ORVIK_BUILD_DIR "/orvik-font-cli", {"build", "fonts.toml"},
                                        headlessEnvironment(), m_dir->path());
    QCOMPARE(built.status, 0);
    const ProcessRun generated =
        runProcess(ORVIK_BUILD_DIR "/orvik-font-cli", {"generate", "-o",
                                                       "g.bin",    "--encoding",
                                                       "UNICODE",  "--cell",
                                                       "12x12",    "--size",
                                                       "9",        "--text",
                                                       "aé中",     "--index",
                                                       "sparse",   "--bpp",
                                                       "2",        "--font-file",
                                                       kDejaVu,    "--fallback-font-file",
                                                       kUming,     "--no-host-fonts"},
                   headlessEnvironment(), m_dir->path());
    QCOMPARE(generated.status, 0);
    QCOMPARE(fileBytes(path("k.bin")), fileBytes(path("g.bin")));
    // The lock names the given faces alone.
    const QString lock = lockOf(m_dir->path());
    // One entry for font-file and one for the single fallback; a host font recorded beside them
    // would make it three.
    QCOMPARE(lock.count("[[font.k.face]]"), 2);
    QVERIFY2(lock.contains(QStringLiteral("file = \"%1\"").arg(kDejaVu)), qPrintable(lock));
}

// A text that changes makes its font stale: --check names its outputs alone, and a build
// makes it alone; an output changed or gone is stale too.
void TestBuild::onlyWhatChangedIsMade() {
    write("fonts.toml", kRecipe);
    write("texts/menu.txt", QString::fromUtf8("设置\n").toUtf8());
    write("src/ui.c", "const char *t = \"ok\";");
    QCOMPARE(runCli({"build", "fonts.toml"}).status, 0);
    // Kept to show that neither a build with nothing to do nor a --check alters the lock.
    const QByteArray lock = fileBytes(path("fonts.lock"));
    const CliRun again = runCli({"build", "fonts.toml"});
    QCOMPARE(again.status, 0);
    // The whole output is compared, so any extra line would fail the test.
    QCOMPARE(again.out,
             QStringLiteral("menu: out/menu.bin up to date\nsmall: out/small.bin up to date\n"));
    QCOMPARE(fileBytes(path("fonts.lock")), lock);
    const CliRun fresh = runCli({"build", "fonts.toml", "--check"});
    QCOMPARE(fresh.status, 0);
    QCOMPARE(fresh.err, QString());

    // The bytes alone would not show a needless remake, since the same inputs give the same file.
    // The modification time shows it.
    const QByteArray small = fileBytes(path("out/small.bin"));
    const QDateTime smallTime = QFileInfo(path("out/small.bin")).lastModified();
    // One more character changes what the menu font is made from, while small does not use this
    // file.
    write("texts/menu.txt", QString::fromUtf8("设置好\n").toUtf8());
    const CliRun stale = runCli({"build", "fonts.toml", "--check"});
    QCOMPARE(stale.status, 1);
    QVERIFY2(stale.err.contains("orvik-font-cli: out/menu.bin is stale"), qPrintable(stale.err));
    QVERIFY2(stale.err.contains("orvik-font-cli: out/menu_font.c is stale"), qPrintable(stale.err));
    // Covers both the font's name and its path out/small.bin.
    QVERIFY2(!stale.err.contains("small"), qPrintable(stale.err));
    QCOMPARE(fileBytes(path("fonts.lock")), lock);

    const CliRun rebuilt = runCli({"build", "fonts.toml"});
    QCOMPARE(rebuilt.status, 0);
    QVERIFY2(rebuilt.out.startsWith("menu: out/menu.bin: "), qPrintable(rebuilt.out));
    QVERIFY2(rebuilt.out.endsWith("small: out/small.bin up to date\n"), qPrintable(rebuilt.out));
    QCOMPARE(fileBytes(path("out/small.bin")), small);
    QCOMPARE(QFileInfo(path("out/small.bin")).lastModified(), smallTime);
    QCOMPARE(runCli({"build", "fonts.toml", "--check"}).status, 0);

    // A file found through the strings glob counts as an input just as the text file does.
    write("src/ui.c", "const char *t = \"ok!\";");
    QCOMPARE(runCli({"build", "fonts.toml", "--check"}).status, 1);
    QCOMPARE(runCli({"build", "fonts.toml"}).status, 0);
    // No input changes here: the output no longer matches the lock's record, which is enough to
    // make it stale.
    write("out/small.bin", small + "x");
    const CliRun edited = runCli({"build", "fonts.toml", "--check"});
    QCOMPARE(edited.status, 1);
    QVERIFY2(edited.err.contains("out/small.bin is stale: it is not the file fonts.lock records"),
             qPrintable(edited.err));
    // small.bin is still the edited file at this point, so the build below has two fonts to
    // repair, one for a changed output and one for a missing one.
    QVERIFY(QFile::remove(path("out/menu_font.h")));
    const CliRun gone = runCli({"build", "fonts.toml", "--check"});
    QVERIFY2(gone.err.contains("out/menu_font.h is missing"), qPrintable(gone.err));
    QCOMPARE(runCli({"build", "fonts.toml"}).status, 0);
    QCOMPARE(fileBytes(path("out/small.bin")), small);
    QCOMPARE(runCli({"build", "fonts.toml", "--check"}).status, 0);
}

// A face file that is not the one the lock records stops the build of its font, naming the
// file; --update-lock accepts it.
void TestBuild::aChangedFaceFileStops() {
    // The face is copied into the test's folder so that it can be replaced later without touching
    // the host's own file.
    write("fonts/face.ttf", fileBytes(kDejaVu));
    write("fonts.toml", "[font.a]\noutput = \"a.bin\"\ncell = \"12x16\"\nsize = 9\n"
                        "font-file = \"fonts/face.ttf\"\n");
    // Each build is a process of its own: one process's font library keeps the face it loaded.
    const auto build = [this](const QStringList &options) {
        return runProcess(ORVIK_BUILD_DIR "/orvik-font-cli",
                          QStringList{"build", "fonts.toml"} + options, headlessEnvironment(),
                          m_dir->path());
    };
    QCOMPARE(build({}).status, 0);
    // A face given by a relative path is recorded that way, not by its full path.
    QVERIFY2(lockOf(m_dir->path()).contains("file = \"fonts/face.ttf\""),
             qPrintable(lockOf(m_dir->path())));
    const QByteArray before = fileBytes(path("a.bin"));
    // The path stays the same and only the contents change, so the recipe alone gives no sign of
    // it.
    write("fonts/face.ttf", fileBytes(kDejaVuMono));
    const ProcessRun stopped = build({});
    QCOMPARE(stopped.status, 1);
    // The message starts with the font's name, here a, because the stop concerns that font and not
    // the recipe as a whole.
    QCOMPARE(stopped.err,
             QStringLiteral("orvik-font-cli: a: fonts/face.ttf changed since fonts.lock "
                            "(build --update-lock accepts it)\n"));
    // A stopped build leaves the earlier output as it was.
    QCOMPARE(fileBytes(path("a.bin")), before);
    const ProcessRun check = build({"--check"});
    QCOMPARE(check.status, 1);
    QVERIFY2(check.err.contains("a.bin is stale: fonts/face.ttf changed since fonts.lock"),
             qPrintable(check.err));
    QCOMPARE(build({"--update-lock"}).status, 0);
    // The new bytes prove that the font was drawn again from the replaced face, not merely that
    // the lock was brought up to date.
    QVERIFY(fileBytes(path("a.bin")) != before);
    QCOMPARE(build({"--check"}).status, 0);
}

// A build with a lock draws at the locked size and shift, fitting no more; --update-lock fits
// again.
void TestBuild::aLockedFitIsNotRunAgain() {
    write("fonts.toml", "[font.f]\noutput = \"f.bin\"\nencoding = \"UNICODE\"\ncell = \"16x16\"\n"
                        "fit = true\ntext-file = \"t.txt\"\nfont-file = \"" +
                            kUming + "\"\n");
    write("t.txt", "Agj");
    const CliRun fitted = runCli({"build", "fonts.toml"});
    QCOMPARE(fitted.status, 0);
    // The first capture is the size and the second the shift, which may be negative. Both are read
    // from the output because the fit's choice depends on the face.
    const QRegularExpressionMatch fit =
        QRegularExpression("fitted: --size ([0-9.]+) --shift-up (-?[0-9]+)").match(fitted.out);
    QVERIFY2(fit.hasMatch(), qPrintable(fitted.out));
    QString lock = lockOf(m_dir->path());
    // The lock writes sizes with two decimals, so a size printed as 11.5 is looked for as 11.50.
    QVERIFY2(
        lock.contains(
            QStringLiteral("size = %1").arg(QString::number(fit.captured(1).toDouble(), 'f', 2))),
        qPrintable(lock));
    // A size the fit would never choose, to see that the lock's is drawn.
    lock.replace(QRegularExpression("size = [0-9.]+"), "size = 6.25");
    write("fonts.lock", lock.toUtf8());
    // The added character makes the font stale, so the next build has to draw it and must take a
    // size from somewhere: the edited lock or a new fit.
    write("t.txt", "AgjÅ");
    const CliRun locked = runCli({"build", "fonts.toml"});
    QCOMPARE(locked.status, 0);
    // Only the size was edited in the lock, so the shift is still the one the first fit chose.
    QVERIFY2(locked.out.contains("locked fit: --size 6.25 --shift-up " + fit.captured(2)),
             qPrintable(locked.out));
    // Drawing with 6.25 and the locked shift given outright shows that the lock's values reached
    // the glyphs and not just the message.
    QCOMPARE(runCli({"generate", "-o", "g.bin", "--encoding", "UNICODE", "--cell", "16x16",
                     "--size", "6.25", "--shift-up", fit.captured(2), "--text-file", "t.txt",
                     "--font-file", kUming})
                 .status,
             0);
    QCOMPARE(fileBytes(path("f.bin")), fileBytes(path("g.bin")));
    // A build that uses the locked fit writes it back unchanged, so later builds use it too.
    QVERIFY(lockOf(m_dir->path()).contains("size = 6.25"));
    // Nothing has changed since the last build, yet --update-lock still fits again, which drops
    // the 6.25.
    const CliRun renewed = runCli({"build", "fonts.toml", "--update-lock"});
    QVERIFY2(renewed.out.contains("fitted: --size"), qPrintable(renewed.out));
    QVERIFY(!lockOf(m_dir->path()).contains("size = 6.25"));
}

void TestBuild::depfileAndStamp() {
    write("fonts.toml", kRecipe);
    write("texts/menu.txt", "a");
    // The space in the name has to come out escaped in the depfile, or make would read two
    // prerequisites.
    write("src/a b.c", "const char *t = \"ok\";");
    // The build creates out/ for its fonts, but it does not create the folder of a depfile.
    const CliRun run =
        runCli({"build", "fonts.toml", "--depfile", "deps/fonts.d", "--stamp", "fonts.stamp"});
    QCOMPARE(run.status, 1); // the depfile's folder does not exist
    QVERIFY(QDir(m_dir->path()).mkpath("deps"));
    QCOMPARE(runCli({"build", "fonts.toml", "--depfile", "deps/fonts.d", "--stamp", "fonts.stamp"})
                 .status,
             0);
    QVERIFY(QFile::exists(path("fonts.stamp")));
    // A stamp that exists keeps what it holds: only its time moves.
    write("fonts.stamp", "kept");
    QFile stamp(path("fonts.stamp"));
    // setFileTime needs an open file, and ReadWrite opens it without emptying it, so "kept"
    // survives.
    QVERIFY(stamp.open(QIODevice::ReadWrite));
    // An hour back is far enough that a touched stamp cannot be mistaken for the old one, even
    // where file times are coarse.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    QVERIFY(stamp.setFileTime(old, QFileDevice::FileModificationTime));
    stamp.close();
    QCOMPARE(runCli({"build", "fonts.toml", "--depfile", "deps/fonts.d", "--stamp", "fonts.stamp"})
                 .status,
             0);
    QCOMPARE(fileBytes(path("fonts.stamp")), QByteArray("kept"));
    QVERIFY(QFileInfo(path("fonts.stamp")).lastModified() > old.addSecs(60));
    const QString depfile = QString::fromUtf8(fileBytes(path("deps/fonts.d")));
    QStringList lines = depfile.split('\n', Qt::SkipEmptyParts);
    // The target stands alone on the first line, and a backslash carries the rule on to the next.
    QCOMPARE(lines.takeFirst(), path("fonts.stamp") + ": \\");
    QStringList prerequisites;
    for (const QString &line : lines)
        prerequisites << line.trimmed().remove(QRegularExpression(" \\\\$"));
    // Both lists are sorted, so the order of the prerequisites is left open.
    prerequisites.sort();
    // The lock is a prerequisite although the build writes it as well. The face is listed once,
    // though both fonts use it.
    QStringList expected{path("fonts.toml"), path("fonts.lock"), path("texts/menu.txt"),
                         path("src/a\\ b.c"), QString::fromLatin1(kUming)};
    expected.sort();
    QCOMPARE(prerequisites, expected);
    // Without a stamp, every output is a target.
    QCOMPARE(runCli({"build", "fonts.toml", "--depfile", "deps/fonts.d"}).status, 0);
    // The targets come in recipe order with full paths, and the header is among them. No path
    // holds a colon, so the text before the first one is the whole target list.
    const QStringList outputs{path("out/menu.bin"), path("out/menu_font.c"),
                              path("out/menu_font.h"), path("out/small.bin")};
    QCOMPARE(QString::fromUtf8(fileBytes(path("deps/fonts.d"))).section(':', 0, 0),
             outputs.join(' '));
    // Naming a font narrows the list to its outputs, one full path to a line.
    const CliRun listed = runCli({"build", "fonts.toml", "small", "--list-outputs"});
    QCOMPARE(listed.out, path("out/small.bin") + "\n");
}

// Fonts named after the recipe are the only ones made; the lock keeps the others' entries.
void TestBuild::fontsByName() {
    write("fonts.toml", kRecipe);
    write("texts/menu.txt", "a");
    // An empty source still satisfies the glob, which asks for a matching file and not for strings
    // in it.
    write("src/ui.c", "");
    const CliRun small = runCli({"build", "fonts.toml", "small"});
    QCOMPARE(small.status, 0);
    QVERIFY(!QFile::exists(path("out/menu.bin")));
    QVERIFY(QFile::exists(path("out/small.bin")));
    QCOMPARE(runCli({"build", "fonts.toml", "menu"}).status, 0);
    // This run made only menu, so the entry for small comes from the run before and has to be
    // carried over.
    QVERIFY(lockOf(m_dir->path()).contains("[font.small]"));
    const CliRun unknown = runCli({"build", "fonts.toml", "big"});
    // An unknown font exits with 1, like a fault in the recipe, because only reading the recipe
    // can show that the name is wrong.
    QCOMPARE(unknown.status, 1);
    QCOMPARE(unknown.err,
             QStringLiteral("orvik-font-cli: %1 has no font 'big' (its fonts: menu, small)\n")
                 .arg(path("fonts.toml")));
    // A font taken out of the recipe leaves the lock with the next build of every font.
    write("fonts.toml", kRecipe.left(kRecipe.indexOf("[font.small]")));
    QCOMPARE(runCli({"build", "fonts.toml"}).status, 0);
    QVERIFY(!lockOf(m_dir->path()).contains("[font.small]"));
}

// Fonts made by runs of their own, several at once, are the files one run makes, with a lock
// that holds every font.
void TestBuild::jobsMakeTheSameFiles() {
    // A third font gives each of the three jobs one to make.
    QByteArray recipe = kRecipe;
    recipe += "\n[font.big]\noutput = \"out/big.bin\"\ncell = \"24x24\"\nfont-file = \"" + kUming +
              "\"\n";
    write("one/fonts.toml", recipe);
    write("one/texts/menu.txt", "abc");
    write("one/src/ui.c", "");
    QCOMPARE(runCli({"build", "one/fonts.toml"}).status, 0);
    QVERIFY(QDir(m_dir->path()).mkpath("many"));
    // The inputs are copied byte for byte, so the two folders differ only in their name and in how
    // they are built.
    for (const char *file : {"fonts.toml", "texts/menu.txt", "src/ui.c"})
        write(QStringLiteral("many/") + file, fileBytes(path(QStringLiteral("one/") + file)));
    const ProcessRun many = runExecutable({"build", path("many/fonts.toml"), "--jobs", "3"});
    QCOMPARE(many.status, 0);
    // One line for each font: the output of the separate runs is neither lost nor repeated.
    QCOMPARE(many.out.count('\n'), 3);
    for (const char *file : {"out/menu.bin", "out/menu_font.c", "out/small.bin", "out/big.bin"})
        QCOMPARE(fileBytes(path(QStringLiteral("many/") + file)),
                 fileBytes(path(QStringLiteral("one/") + file)));
    // Equal locks from different folders mean that neither the folder's path nor the order in
    // which the jobs finish shows in them. They also cover menu_font.h, whose hash they hold,
    // though the loop above leaves it out.
    QCOMPARE(lockOf(path("many")), lockOf(path("one")));
    // The file beside the lock must not outlive the build.
    QVERIFY(!QFile::exists(path("many/fonts.lock.lck")));
}

void TestBuild::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // No recipe exists in this test, so the clash has to be found from the arguments alone.
    QTest::newRow("check writes nothing")
        << QStringList{"build", "--check", "--depfile", "x.d"}
        << "--check writes nothing: it cannot be used with --update-lock, --depfile or --stamp";
    // 0 and 257 lie just outside the range from 1 to 256, and "two" is no number at all.
    for (const char *jobs : {"0", "257", "two"}) {
        QTest::addRow("job count %s", jobs)
            << QStringList{"build", "--jobs", jobs}
            << QStringLiteral("invalid job count '%1': expected a whole number from 1 to 256")
                   .arg(QLatin1String(jobs));
    }
    // cell is a key in a recipe, but build does not take it as an option.
    QTest::newRow("an option of generate")
        << QStringList{"build", "--cell", "16x16"}
        << "unknown option 'cell' for build (try 'orvik-font-cli build --help')";
}

void TestBuild::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CliRun run = runCli(arguments);
    QCOMPARE(run.status, 2);
    // The whole of the error output is compared, so no usage text may follow the message.
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: %1\n").arg(message));
}

// QTEST_MAIN creates an application object, so the runs made in this process have one around them.
QTEST_MAIN(TestBuild)
#include "tst_build.moc"
