/*
 * Runs generate as a separate process with various family and style names and checks which face it
 * draws, by the summary, the written bytes or the error. The style table offers a single font file
 * with the host's fonts shut out, so its error texts are fixed; the Inter test compares the
 * command's file with the one the main window writes for the same style. The locale test sets the
 * child's environment, which is why it needs a process of its own. initTestCase checks the faces
 * and the shared temporary folder; after it the tests stand alone.
 */
#include "cli/clirun.h"
#include "cli/windowcontrols.h"
#include "support/hostfaces.h"

#include <QTemporaryDir>
#include <QtTest>

// What --font and --style name: any name of the family in any locale, a style however it is
// spelt, and nothing else silently.
class TestFontNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void strictRefusesASubstitutedFamily();
    void styleNames_data();
    void styleNames();
    void styleSpeltOtherwiseIsTheDialogsStyle();
    void localizedFamilyInEveryLocale();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

namespace {

const QString kWenQuanYi = HostFaces::wenQuanYiZenHei.path();
const QString kDejaVuBold = HostFaces::dejaVuSansBold.path();

// LC_ALL and the LC_ variables take precedence over LANG, and LANGUAGE and FC_LANG can steer
// languages apart from it, so whatever the caller's shell set is removed before LANG is given.
QProcessEnvironment inLocale(const QString &locale) {
    QProcessEnvironment environment = headlessEnvironment();
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE", "FC_LANG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), locale);
    return environment;
}

} // namespace

void TestFontNames::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSansBold, HostFaces::wenQuanYiZenHei);
    QVERIFY(m_dir.isValid());
}

// The substitute named in the message depends on the fonts of the host, so the text is checked
// before and after that name. An unknown family under --strict ends with status 1 and leaves no
// file.
void TestFontNames::strictRefusesASubstitutedFamily() {
    const QString output = path(QStringLiteral("substituted.bin"));
    const ProcessRun run = runExecutable(
        {QStringLiteral("generate"), QStringLiteral("-o"), output, QStringLiteral("--font"),
         QStringLiteral("Orvik No Such Family"), QStringLiteral("--strict")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("orvik-font-cli: --strict: font family 'Orvik No "
                                               "Such Family' is not installed ('")) &&
                 run.err.endsWith(QStringLiteral("' would be drawn instead); nothing written\n")),
             qPrintable(run.err));
    QVERIFY(!QFile::exists(output));
}

void TestFontNames::styleNames_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("error"); // empty: the file's Bold face draws
    QTest::newRow("as written") << QStringLiteral("Bold") << QString();
    // Case, spaces, hyphens and underscores do not count: this is 'bold' once they are gone.
    QTest::newRow("another case, separators") << QStringLiteral(" b-o_l d") << QString();
    QTest::newRow("misspelt") << QStringLiteral("Bld")
                              << QStringLiteral("font family 'DejaVu Sans' has no style 'Bld' (its "
                                                "styles: Bold); did you mean 'Bold'?");
    // Nothing like 'Bold' in spelling, yet the message still suggests it, the one style the file
    // has.
    QTest::newRow("another style") << QStringLiteral("Oblique")
                                   << QStringLiteral("font family 'DejaVu Sans' has no style "
                                                     "'Oblique' (its styles: Bold); did you mean "
                                                     "'Bold'?");
}

// With the file's faces alone, the family's styles are the file's.
void TestFontNames::styleNames() {
    QFETCH(QString, style);
    QFETCH(QString, error);
    const QString output = path(QStringLiteral("style.bin"));
    // Each row writes to the same name; a font left by an accepted row would fail the check below
    // that a refused style writes nothing.
    QFile::remove(output);
    const ProcessRun run = runExecutable(
        {QStringLiteral("generate"), QStringLiteral("-o"), output, QStringLiteral("--font-file"),
         kDejaVuBold, QStringLiteral("--no-host-fonts"), QStringLiteral("--style"), style});
    if (error.isEmpty()) {
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.contains(QStringLiteral("chosen face 'DejaVu Sans' Bold: 94 glyphs")),
                 qPrintable(run.out));
    } else {
        QCOMPARE(run.err, QStringLiteral("orvik-font-cli: ") + error + QLatin1Char('\n'));
        QCOMPARE(run.status, 1);
        QVERIFY(!QFile::exists(output));
    }
}

// "ExtraBold" for Inter's "Extra Bold" is that style: the bytes the window writes when the
// font dialog chooses it.
void TestFontNames::styleSpeltOtherwiseIsTheDialogsStyle() {
    // Declared before the window, so the dialogs are destroyed after it.
    FakeDialogs dialogs;
    MainWindow window;
    WindowControls controls;
    controls.fontFamily = QStringLiteral("Inter");
    controls.styleName = QStringLiteral("Extra Bold");
    setControls(window, dialogs, controls);
    const QString windowFile = path(QStringLiteral("window-extrabold.bin"));
    // The path goes in before the click, as the window gets its file name from the fake dialogs.
    dialogs.fileNames << windowFile;
    clickGenerate(window);
    // Rules out an empty or cut-off window file, which a comparison alone would not tell from a
    // good one.
    QVERIFY(fileBytes(windowFile).size() > 256);
    const QString output = path(QStringLiteral("cli-extrabold.bin"));
    const ProcessRun run = runExecutable({QStringLiteral("generate"), QStringLiteral("-o"), output,
                                          QStringLiteral("--font"), QStringLiteral("Inter"),
                                          QStringLiteral("--style"), QStringLiteral("ExtraBold")});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral("chosen face 'Inter' Extra Bold:")),
             qPrintable(run.out));
    QVERIFY(fileBytes(output) == fileBytes(windowFile));
    // A weight of the family the font matched loosely before is no style of it.
    const ProcessRun loose = runExecutable(
        {QStringLiteral("generate"), QStringLiteral("-o"), output, QStringLiteral("--font"),
         QStringLiteral("Inter"), QStringLiteral("--style"), QStringLiteral("Extra Bld")});
    // output still holds the font of the run before, so the status and the message are checked
    // here, not the file.
    QCOMPARE(loose.status, 1);
    QVERIFY2(loose.err.contains(QStringLiteral("did you mean 'Extra Bold'?")),
             qPrintable(loose.err));
}

// WenQuanYi Zen Hei is 文泉驿正黑 in Chinese: either name, in either locale, is one face and
// one file.
void TestFontNames::localizedFamilyInEveryLocale() {
    // Null until the first run, the Chinese name under C.UTF-8, whose file is the reference for
    // the other three.
    QByteArray first;
    for (const QString &locale : {QStringLiteral("C.UTF-8"), QStringLiteral("zh_CN.UTF-8")}) {
        for (const QString &family :
             {QStringLiteral("文泉驿正黑"), QStringLiteral("WenQuanYi Zen Hei")}) {
            const QString output = path(QStringLiteral("localized.bin"));
            const ProcessRun run = runExecutable(
                {QStringLiteral("generate"), QStringLiteral("-o"), output,
                 QStringLiteral("--encoding"), QStringLiteral("UNICODE"), QStringLiteral("--text"),
                 QStringLiteral("中文字库 AB"), QStringLiteral("--cell"), QStringLiteral("16x16"),
                 QStringLiteral("--size"), QStringLiteral("12"), QStringLiteral("--font"), family},
                inLocale(locale));
            const QString where = locale + QStringLiteral(", ") + family;
            // Not the warning of a family that is not installed.
            QVERIFY2(run.status == 0 && run.err.isEmpty(),
                     qPrintable(where + QStringLiteral(": ") + run.err));
            // The summary names the font file that drew the glyphs, so a look-alike substitute
            // would not pass.
            QVERIFY2(run.out.contains(kWenQuanYi), qPrintable(run.out));
            const QByteArray bytes = fileBytes(output);
            if (first.isNull())
                first = bytes;
            QVERIFY2(bytes == first, qPrintable(where));
        }
    }
}

QTEST_MAIN(TestFontNames)
#include "tst_fontnames.moc"
