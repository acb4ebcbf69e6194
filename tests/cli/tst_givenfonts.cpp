/*
 * Runs the built executable on copied font files under several fontconfig environments, and checks
 * its output files, summaries, reports and error lines. initTestCase has to come first, because
 * the other tests use the copied fonts and environments it prepares in one temporary directory.
 * For the pixel check, the test starts its own binary a second time with --draw-reference. That
 * child draws the planned units with Qt and hands the glyphs back through a file. The plan
 * computed here links the two sides: it gives the units to draw and the offsets at which the
 * executable's file is read, so the glyphs are compared by index.
 */
#include "cli/clirun.h"
#include "fontfile/generationplan.h"
#include "format/encodings.h"
#include "support/hostfaces.h"
#include "support/referenceglyph.h"

#include <QDataStream>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

// With --no-host-fonts a file depends on its font files, its settings and the program alone:
// the built executable makes the same bytes whatever else fontconfig knows or is configured
// to do, and those bytes are Qt's drawing of the given faces under fixed settings, drawn here
// in a process of this test whose fontconfig knows only those files.
class TestGivenFonts : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before the other slots and skips them all if a check in it fails, so they
    // may rely on the fonts, configuration files and environments being there.
    void initTestCase();
    void sameBytesOnEveryMachine_data();
    void sameBytesOnEveryMachine();
    void fallbackFilesInTheOrderGiven_data();
    void fallbackFilesInTheOrderGiven();
    void faceOfNoGivenFileIsMissing();
    void charactersNoFaceHasAreOneBox();
    void facesAreNamedByIdentity();
    void usageErrors_data();
    void usageErrors();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString font(const QString &name) const { return path(QStringLiteral("fonts/") + name); }
    // Gives one glyph for each planned glyph, in plan order, or an empty list when the child
    // process or one of the exchange files fails.
    QVector<StoredGlyph> reference(const QStringList &families, const GenerationPlan &plan,
                                   double points, int cell);

    // Holds the fonts, configurations, cache and outputs. Tests share it, so a file name used
    // twice is overwritten by the later run.
    QTemporaryDir m_dir;
    QProcessEnvironment m_host;       // every installed font
    QProcessEnvironment m_onlyGiven;  // fontconfig knows only the given files
    QProcessEnvironment m_userConfig; // the host's fonts, hintfull and no antialiasing
    QProcessEnvironment m_reference;  // only the given files, under the fixed settings
};

namespace {

// These are the names of the copies under fonts/, which font() turns into full paths, so a test
// that uses them does not depend on where the host keeps its fonts.
const QString kDejaVu = QStringLiteral("DejaVuSans.ttf");
const QString kWenQuanYi = QStringLiteral("wqy-zenhei.ttc");
const QString kFreeSerif = QStringLiteral("FreeSerif.ttf");

// What every face is drawn with under --no-host-fonts.
const char kFixedSettings[] =
    "<match target=\"font\">"
    "<edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>"
    "<edit name=\"hinting\" mode=\"assign\"><bool>true</bool></edit>"
    "<edit name=\"hintstyle\" mode=\"assign\"><const>hintslight</const></edit>"
    "<edit name=\"autohint\" mode=\"assign\"><bool>false</bool></edit>"
    "<edit name=\"embeddedbitmap\" mode=\"assign\"><bool>false</bool></edit>"
    "<edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>"
    "<edit name=\"lcdfilter\" mode=\"assign\"><const>lcddefault</const></edit>"
    "</match>";

// Settings a user might have, and that must change nothing.
const char kUserSettings[] =
    "<match target=\"font\">"
    "<edit name=\"hintstyle\" mode=\"assign\"><const>hintfull</const></edit>"
    "<edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>"
    "</match>";

// Builds a whole fontconfig file around the rules. An empty directory leaves its element out,
// which suits a user configuration: it adds rules to the host's configuration and names no fonts
// of its own.
QByteArray configuration(const QString &fontDir, const QString &cacheDir, const char *rules) {
    QByteArray text = "<?xml version=\"1.0\"?><fontconfig>";
    if (!fontDir.isEmpty())
        text += "<dir>" + fontDir.toUtf8() + "</dir>";
    if (!cacheDir.isEmpty())
        text += "<cachedir>" + cacheDir.toUtf8() + "</cachedir>";
    return text + rules + "</fontconfig>";
}

// Repeats in this process the plan the executable makes from its arguments. Encoding, text and
// cell must equal those on the command line, or the offsets taken from the plan would point at the
// wrong bytes. An empty text clears the repertoire's flag, as a command line without --text does.
GenerationPlan planOf(const QString &encoding, const QString &text, int cell) {
    GenerationRequest request;
    const EncodingChoice choice = encodingForName(encoding);
    request.codeClass = choice.codeClass;
    request.encodingId = choice.encodingId;
    request.repertoire = {!text.isEmpty(), text};
    request.render.glyphWidth = cell;
    request.render.glyphHeight = cell;
    return planGeneration(request);
}

// Cuts the glyphs out of a generated file in plan order, so that index i here is plan.glyphs[i]
// and also the i-th glyph the reference process drew.
QVector<StoredGlyph> storedGlyphs(const GenerationPlan &plan, const QByteArray &file) {
    QVector<StoredGlyph> glyphs;
    for (const PlannedGlyph &planned : plan.glyphs) {
        // Entries of 5 bytes, one per code, follow the first 256 bytes, and an entry's first byte
        // is the advance. Code 65 has its entry at 256 + 5 * 65 = 581.
        const int entry = 256 + 5 * planned.code;
        // The cast keeps advances from 128 to 255 from turning negative where char is signed. An
        // entry beyond the end of the file gives -1, which no stored byte can be.
        const int advance = entry < file.size() ? quint8(file.at(entry)) : -1;
        // For an offset near or past the end, mid() gives fewer bytes or none instead of failing,
        // so a file cut short shows up as a differing bitmap.
        glyphs.append({file.mid(int(planned.offset), plan.bitmapLength), advance});
    }
    return glyphs;
}

// The reference process: draws the units of a file with a font of the families, one after
// another, and writes each glyph's advance and bitmap.
int drawReference(int argc, char *argv[]) {
    // Qt's font classes need the application object, and creating it here, in the child, makes
    // fontconfig load under the environment that reference() passed.
    QGuiApplication application(argc, argv);
    // After the program's name and --draw-reference come the output file, the point size, the
    // cell's side, the units file and then one or more families.
    const QStringList arguments = application.arguments();
    const double points = arguments.at(3).toDouble();
    const int cell = arguments.at(4).toInt();
    QFile unitsFile(arguments.at(5));
    if (!unitsFile.open(QIODevice::ReadOnly))
        return 1;
    QDataStream units(&unitsFile);
    QVector<int> list;
    // The list was written by the same binary through QDataStream, so both ends use the same
    // stream format and no version has to be set.
    units >> list;
    QFont font;
    // The order matters: the first family is the chosen face, and the later ones are tried for
    // characters it lacks, like the fallback files of the command line.
    font.setFamilies(arguments.mid(6));
    font.setPointSizeF(points);
    QFile out(arguments.at(2));
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    QDataStream glyphs(&out);
    for (const int unit : list) {
        const StoredGlyph glyph = referenceGlyph(font, cell, cell, unit);
        // Advance first, then bytes: reference() reads the records back in this order. No count is
        // written, as the reader goes on to the end of the file.
        glyphs << glyph.advance << glyph.bytes;
    }
    return 0;
}

} // namespace

void TestGivenFonts::initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(path(QStringLiteral("fonts"))));
    // Fontconfig looks for a user's configuration in fontconfig/fonts.conf below XDG_CONFIG_HOME,
    // which m_userConfig points at xdg.
    QVERIFY(QDir().mkpath(path(QStringLiteral("xdg/fontconfig"))));
    // Copies, so that a fontconfig file can know these and nothing else.
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::wenQuanYiZenHei, HostFaces::freeSerif,
                  HostFaces::uming);
    // UMing is required but not copied. The test of the fallback order uses it from its installed
    // path, and the configurations that list the fonts directory do not offer it.
    const QList<QPair<HostFace, QString>> sources{
        {HostFaces::dejaVuSans, kDejaVu},
        {HostFaces::wenQuanYiZenHei, kWenQuanYi},
        {HostFaces::freeSerif, kFreeSerif},
    };
    for (const auto &source : sources)
        QVERIFY(QFile::copy(source.first.path(), font(source.second)));
    const QString onlyGiven = path(QStringLiteral("only-given.conf"));
    const QString fixed = path(QStringLiteral("reference.conf"));
    const QString cache = path(QStringLiteral("cache"));
    // The rules are empty here, so this environment differs from the reference's in the drawing
    // settings alone. Both configurations share the font directory and the cache.
    QVERIFY(writeBytes(onlyGiven, configuration(path(QStringLiteral("fonts")), cache, "")));
    QVERIFY(writeBytes(fixed, configuration(path(QStringLiteral("fonts")), cache, kFixedSettings)));
    QVERIFY(writeBytes(path(QStringLiteral("xdg/fontconfig/fonts.conf")),
                       configuration(QString(), QString(), kUserSettings)));
    m_host = headlessEnvironment();
    // A FONTCONFIG_FILE inherited from the caller would replace the host's configuration. It is
    // removed before the copies below are made, so that m_userConfig starts without it too.
    m_host.remove(QStringLiteral("FONTCONFIG_FILE"));
    m_onlyGiven = m_host;
    m_onlyGiven.insert(QStringLiteral("FONTCONFIG_FILE"), onlyGiven);
    m_userConfig = m_host;
    m_userConfig.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("xdg")));
    m_reference = m_host;
    m_reference.insert(QStringLiteral("FONTCONFIG_FILE"), fixed);
    // The reference child creates a QGuiApplication, which would otherwise need a display. The
    // offscreen platform does without one.
    m_reference.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
}

// Draws in a child process because fontconfig takes its configuration from the environment when it
// is first used in a process, and this one may already have loaded the host's. The units go out
// and the glyphs come back through two files, which each data row overwrites.
QVector<StoredGlyph> TestGivenFonts::reference(const QStringList &families,
                                               const GenerationPlan &plan, double points,
                                               int cell) {
    QVector<int> units;
    for (const PlannedGlyph &planned : plan.glyphs)
        units.append(planned.unit);
    const QString unitsPath = path(QStringLiteral("units"));
    const QString glyphsPath = path(QStringLiteral("reference-glyphs"));
    QFile unitsFile(unitsPath);
    if (!unitsFile.open(QIODevice::WriteOnly))
        return {};
    QDataStream unitStream(&unitsFile);
    unitStream << units;
    // Closing flushes the buffered units to disk. Without it the child could read an incomplete
    // list while this process still holds the rest.
    unitsFile.close();
    // Starts this test's own executable, where main() sees --draw-reference as the first argument
    // and calls drawReference() instead of running the tests.
    const ProcessRun run =
        runProcess(QCoreApplication::applicationFilePath(),
                   QStringList{QStringLiteral("--draw-reference"), glyphsPath,
                               QString::number(points), QString::number(cell), unitsPath} +
                       families,
                   m_reference);
    QFile glyphsFile(glyphsPath);
    // The status is checked before the file is trusted to belong to this run, as an earlier row
    // may have left its glyphs at the same path. The empty result then fails the caller's
    // comparison of sizes.
    if (run.status != 0 || !glyphsFile.open(QIODevice::ReadOnly))
        return {};
    QDataStream stream(&glyphsFile);
    QVector<StoredGlyph> glyphs;
    while (!stream.atEnd()) {
        StoredGlyph glyph;
        stream >> glyph.advance >> glyph.bytes;
        glyphs.append(glyph);
    }
    return glyphs;
}

// The families must name the faces of the files in the same order, with DejaVu Sans first because
// the test passes it as --font-file. An empty text leaves out --text.
void TestGivenFonts::sameBytesOnEveryMachine_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fallbackFiles");
    QTest::addColumn<QStringList>("families");
    // Ideographs and the codes that stand for no character from the fallback face.
    QTest::newRow("GB2312 in DejaVu Sans, ideographs from WenQuanYi")
        << QStringLiteral("GB2312") << QString() << QStringList{kWenQuanYi}
        << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Zen Hei")};
    // Thai and Devanagari are in FreeSerif only; 한 in none of the three.
    QTest::newRow("a text that needs two fallback files")
        << QStringLiteral("UNICODE") << QStringLiteral("Aé中文กขक한")
        << QStringList{kWenQuanYi, kFreeSerif}
        << QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Zen Hei"),
                       QStringLiteral("FreeSerif")};
}

void TestGivenFonts::sameBytesOnEveryMachine() {
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    QFETCH(QStringList, fallbackFiles);
    QFETCH(QStringList, families);
    // These two must agree with the literal 12 and 16x16 in the arguments below: the reference is
    // drawn from the numbers, the executable's file from the strings.
    const double points = 12;
    const int cell = 16;
    QStringList arguments{QStringLiteral("generate"),
                          QStringLiteral("--encoding"),
                          encoding,
                          QStringLiteral("--cell"),
                          QStringLiteral("16x16"),
                          QStringLiteral("--size"),
                          QStringLiteral("12"),
                          QStringLiteral("--font-file"),
                          font(kDejaVu),
                          QStringLiteral("--no-host-fonts"),
                          QStringLiteral("--quiet")};
    if (!text.isEmpty())
        arguments << QStringLiteral("--text") << text;
    for (const QString &file : fallbackFiles)
        arguments << QStringLiteral("--fallback-font-file") << font(file);
    const QList<QPair<const char *, QProcessEnvironment>> machines{
        {"host fonts", m_host},
        {"a fontconfig file of the given files", m_onlyGiven},
        {"a user configuration of hintfull without antialiasing", m_userConfig},
    };
    QByteArray first;
    for (const auto &machine : machines) {
        // All three runs write to the same path, so the bytes are read straight after each run,
        // before the next one replaces them.
        const QString output = path(QStringLiteral("out.bin"));
        const ProcessRun run =
            runExecutable(arguments + QStringList{QStringLiteral("-o"), output}, machine.second);
        QVERIFY2(run.status == 0, qPrintable(machine.first + QStringLiteral(": ") + run.err));
        const QByteArray bytes = fileBytes(output);
        // A null array means no run has been recorded yet. The first machine's bytes then become
        // the standard for the other two.
        if (first.isNull())
            first = bytes;
        QVERIFY2(bytes == first, machine.first);
    }
    const GenerationPlan plan = planOf(encoding, text, cell);
    const QVector<StoredGlyph> expected = reference(families, plan, points, cell);
    // The first file can stand for all three, since the loop has already shown them to be equal.
    const QVector<StoredGlyph> stored = storedGlyphs(plan, first);
    // A failed QCOMPARE leaves the function, so past this line the index is valid in both lists.
    QCOMPARE(stored.size(), expected.size());
    for (int i = 0; i < stored.size(); ++i) {
        QVERIFY2(stored.at(i) == expected.at(i),
                 qPrintable(QStringLiteral("glyph %1, U+%2")
                                .arg(i)
                                .arg(plan.glyphs.at(i).unit, 4, 16, QLatin1Char('0'))));
    }
}

// The expected line is built from the same installed path that is passed as an argument, so the
// test checks which file was used as well as which family.
void TestGivenFonts::fallbackFilesInTheOrderGiven_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("face");
    const QString uming = HostFaces::uming.path();
    const QString wenQuanYi = HostFaces::wenQuanYiZenHei.path();
    QTest::newRow("UMing first")
        << QStringList{uming, wenQuanYi}
        << QStringLiteral("  fallback face 'AR PL UMing CN' Light: 1 glyphs, %1").arg(uming);
    QTest::newRow("WenQuanYi first")
        << QStringList{wenQuanYi, uming}
        << QStringLiteral("  fallback face 'WenQuanYi Zen Hei' Regular: 1 glyphs, %1")
               .arg(wenQuanYi);
}

// Both files have 中, which DejaVu Sans lacks: the first given draws it, whatever else is
// installed.
void TestGivenFonts::fallbackFilesInTheOrderGiven() {
    QFETCH(QStringList, files);
    QFETCH(QString, face);
    QStringList arguments{QStringLiteral("generate"),
                          QStringLiteral("-o"),
                          path(QStringLiteral("order.bin")),
                          QStringLiteral("--encoding"),
                          QStringLiteral("UNICODE"),
                          QStringLiteral("--text"),
                          QStringLiteral("A中"),
                          QStringLiteral("--font-file"),
                          font(kDejaVu)};
    for (const QString &file : files)
        arguments << QStringLiteral("--fallback-font-file") << file;
    // Runs without --no-host-fonts, so the installed fonts are available too and a given file has
    // to win over them.
    const ProcessRun run = runExecutable(arguments, m_host);
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One summary line, one for the chosen face and one for a fallback face. The second fallback
    // file drew nothing and so must have no line; if it had one, there would be four.
    QCOMPARE(lines.size(), 3);
    // The match ends before the hash, whose value facesAreNamedByIdentity() compares with a digest
    // of the file.
    QVERIFY2(lines.at(2).startsWith(face + QStringLiteral(", sha256 ")), qPrintable(run.out));
}

// 中 is installed on every host that runs these tests, but in no given file.
void TestGivenFonts::faceOfNoGivenFileIsMissing() {
    const QStringList arguments{QStringLiteral("generate"),
                                QStringLiteral("-o"),
                                path(QStringLiteral("m.bin")),
                                QStringLiteral("--encoding"),
                                QStringLiteral("UNICODE"),
                                QStringLiteral("--text"),
                                QStringLiteral("A中"),
                                QStringLiteral("--font-file"),
                                font(kDejaVu),
                                QStringLiteral("--no-host-fonts")};
    // Without --strict a missing character is counted but does not fail the run: A comes from
    // DejaVu Sans and 中 is the one missing.
    const ProcessRun run = runExecutable(arguments, m_host);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(QStringLiteral(
                 "1 from 'DejaVu Sans', 0 from fallback faces, 1 missing from every face")),
             qPrintable(run.out));
    // The same arguments with --strict turn that one missing character into exit status 1, and its
    // code 0x4E2D is named on the error stream.
    const ProcessRun strict =
        runExecutable(arguments + QStringList{QStringLiteral("--strict")}, m_host);
    QCOMPARE(strict.status, 1);
    QVERIFY2(strict.err.contains(QStringLiteral("1 missing from every face (0x4E2D)")),
             qPrintable(strict.err));
}

// Characters no face has are each drawn as the chosen face's missing-glyph box, as layout drew
// the first of them (the others are planned without layout), at any thread count.
void TestGivenFonts::charactersNoFaceHasAreOneBox() {
    // Seven characters: five Hangul syllables, which DejaVu Sans lacks, and A and é, which it has.
    // The é stands between the syllables, so the missing ones are not one unbroken run.
    const QString text = QStringLiteral("A\uD55C\uAD6D\uC5B4\u00E9\uC870\uC120");
    QByteArray first;
    for (const QString &threads : {QStringLiteral("1"), QStringLiteral("4")}) {
        const QString output = path(QStringLiteral("box.bin"));
        const ProcessRun run = runExecutable(
            {QStringLiteral("generate"), QStringLiteral("-o"), output, QStringLiteral("--encoding"),
             QStringLiteral("UNICODE"), QStringLiteral("--cell"), QStringLiteral("16x16"),
             QStringLiteral("--size"), QStringLiteral("12"), QStringLiteral("--text"), text,
             QStringLiteral("--font-file"), font(kDejaVu), QStringLiteral("--no-host-fonts"),
             QStringLiteral("--threads"), threads},
            m_host);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.out.contains(QStringLiteral("5 missing from every face")),
                 qPrintable(run.out));
        const QByteArray bytes = fileBytes(output);
        if (first.isNull())
            first = bytes;
        // The run with one thread sets the standard, and the run with four must match it byte for
        // byte.
        QVERIFY2(bytes == first, qPrintable(threads));
    }
    // Text and cell are those of the runs above, so the plan's offsets fit the file they wrote.
    const GenerationPlan plan = planOf(QStringLiteral("UNICODE"), text, 16);
    const QVector<StoredGlyph> stored = storedGlyphs(plan, first);
    std::optional<StoredGlyph> box;
    for (int i = 0; i < plan.glyphs.size(); ++i) {
        // The script picks out the five missing characters. A and é have glyphs of their own and
        // would differ from the box.
        if (QChar::script(uint(plan.glyphs.at(i).unit)) != QChar::Script_Hangul)
            continue;
        if (!box)
            box = stored.at(i);
        QVERIFY2(stored.at(i) == *box, qPrintable(QString::number(plan.glyphs.at(i).unit, 16)));
    }
    // Checks that some Hangul glyph was compared at all, and that the box has at least one byte
    // that is not zero. Five equal but blank bitmaps would otherwise pass the loop.
    QVERIFY(box && box->bytes.count('\0') < box->bytes.size());
}

// Each face that drew glyphs, by family, style, file and the file's SHA-256, in the summary,
// the report and --verbose.
void TestGivenFonts::facesAreNamedByIdentity() {
    const QString report = path(QStringLiteral("faces.csv"));
    const ProcessRun run = runExecutable(
        {QStringLiteral("generate"), QStringLiteral("-o"), path(QStringLiteral("f.bin")),
         QStringLiteral("--encoding"), QStringLiteral("UNICODE"), QStringLiteral("--text"),
         QStringLiteral("AB中"), QStringLiteral("--font-file"), font(kDejaVu),
         QStringLiteral("--fallback-font-file"), font(kWenQuanYi),
         QStringLiteral("--no-host-fonts"), QStringLiteral("--report"), report,
         QStringLiteral("--verbose")},
        m_host);
    QCOMPARE(run.status, 0);
    // Computed from the file's bytes here, independently of the executable, and in lower-case hex,
    // which the comparisons below expect exactly.
    const auto digest = [](const QString &file) {
        return QString::fromLatin1(
            QCryptographicHash::hash(fileBytes(file), QCryptographicHash::Sha256).toHex());
    };
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    // A and B are the 2 glyphs of the chosen face, and 中 is the 1 of the fallback face. Giving
    // both values to one arg() call replaces the markers in a single pass, so a percent sign in
    // the path is not taken for a marker.
    QCOMPARE(lines.at(1),
             QStringLiteral("  chosen face 'DejaVu Sans' Book: 2 glyphs, %1, sha256 %2")
                 .arg(font(kDejaVu), digest(font(kDejaVu))));
    QCOMPARE(lines.at(2),
             QStringLiteral("  fallback face 'WenQuanYi Zen Hei' Regular: 1 glyphs, %1, sha256 %2")
                 .arg(font(kWenQuanYi), digest(font(kWenQuanYi))));
    // Path and digest are looked for separately, which leaves open what --verbose prints between
    // them.
    QVERIFY2(run.err.contains(QStringLiteral("fallback face 'WenQuanYi Zen Hei' Regular, %1")
                                  .arg(font(kWenQuanYi))) &&
                 run.err.contains(digest(font(kWenQuanYi))),
             qPrintable(run.err));
    const QStringList rows = QString::fromUtf8(fileBytes(report)).split(QLatin1Char('\n'));
    QCOMPARE(rows.at(0), QStringLiteral("code,unit,face,advance,blank,clipped,style,file,sha256"));
    // Row 0 is the header and rows 1 and 2 are A and B, so 中 is row 3. Its start and end are
    // checked, while the advance, blank and clipped columns between them are left open.
    QVERIFY2(
        rows.at(3).startsWith(QStringLiteral("0x4E2D,0x4E2D,WenQuanYi Zen Hei,")) &&
            rows.at(3).endsWith(
                QStringLiteral(",Regular,%1,%2").arg(font(kWenQuanYi), digest(font(kWenQuanYi)))),
        qPrintable(rows.at(3)));
}

// Status 2 is expected where the options do not fit together, and status 1 where they do but a
// font or family cannot be used. FONTS stands for the directory of the copies, which usageErrors()
// fills in.
void TestGivenFonts::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("error");
    QTest::newRow("--no-host-fonts without --font-file")
        << QStringList{QStringLiteral("--no-host-fonts")} << 2
        << QStringLiteral("--no-host-fonts needs --font-file");
    QTest::newRow("a family of no given file")
        << QStringList{QStringLiteral("--no-host-fonts"), QStringLiteral("--font-file"),
                       QStringLiteral("FONTS/") + kDejaVu, QStringLiteral("--font"),
                       QStringLiteral("WenQuanYi Zen Hei")}
        << 1 << QStringLiteral("'WenQuanYi Zen Hei' is none of their families (DejaVu Sans)");
    // FONTS alone becomes the path of the directory itself, which exists but cannot be loaded as a
    // font.
    QTest::newRow("a fallback file that is no font")
        << QStringList{QStringLiteral("--font-file"), QStringLiteral("FONTS/") + kDejaVu,
                       QStringLiteral("--fallback-font-file"), QStringLiteral("FONTS")}
        << 1 << QStringLiteral("cannot load font file");
}

void TestGivenFonts::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, error);
    // The replacement is case-sensitive, so it turns FONTS/DejaVuSans.ttf into the copy's path and
    // leaves --no-host-fonts as it is.
    arguments.replaceInStrings(QStringLiteral("FONTS"), path(QStringLiteral("fonts")));
    const QString output = path(QStringLiteral("refused.bin"));
    const ProcessRun run = runExecutable(
        QStringList{QStringLiteral("generate"), QStringLiteral("-o"), output} + arguments, m_host);
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    // The rows share this path, so the check also relies on no earlier row having written the
    // file.
    QVERIFY(!QFile::exists(output));
}

int main(int argc, char *argv[]) {
    // Decided before any application object exists, because drawReference() creates its own and a
    // process may have just one.
    if (argc > 1 && qstrcmp(argv[1], "--draw-reference") == 0)
        return drawReference(argc, argv);
    QGuiApplication application(argc, argv);
    TestGivenFonts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_givenfonts.moc"
