#include "generatedfonts.h"

#include "fontfile/generation.h"
#include "format/encodings.h"
#include "format/fontreader.h"
#include "format/hexcode.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QtTest>

// Whole files checked against digests recorded from an earlier build. Every other comparison
// runs today's drawing code on both of its sides; these catch a change that moves both.
//
// The fixture, data/golden-digests.txt, holds under each file's name the SHA-256 of the whole
// file, then a digest per bitmap, so that when a file's digest changes (a FreeType or Qt
// update, say) the test says which glyphs moved. Once a change is judged right, `make golden`
// runs the test with ORVIK_GOLDEN_DIGESTS set to the fixture's path: it writes this build's
// digests there in place of the recorded ones (see CONTRIBUTING.md).
namespace {

QString digestOf(const QByteArray &bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// One line per bitmap in file order: its code and unit, its advance and the first 16
// hex digits of its digest; a first line for the header and table (its checksum left out,
// since it follows every bitmap).
QStringList glyphDigests(const GenerationResult &result) {
    const FontReader font(result.bytes);
    QByteArray head = result.bytes.left(font.dataStart());
    head[ORVIK_FONT_CHECKSUM_LOW_OFFSET] = 0;
    head[ORVIK_FONT_CHECKSUM_HIGH_OFFSET] = 0;
    QStringList lines{QStringLiteral("header and table %1").arg(digestOf(head).left(16))};
    for (int index = 0; index < result.glyphs.size(); ++index) {
        const GlyphReport &glyph = result.glyphs.at(index);
        const QByteArray bitmap =
            result.bytes.mid(font.dataStart() + index * font.bitmapSize(), font.bitmapSize());
        lines << QStringLiteral("glyph %1 unit %2 advance %3 %4")
                     .arg(hexCode(glyph.code), hexCode(glyph.unit))
                     .arg(glyph.advance)
                     .arg(digestOf(bitmap).left(16));
    }
    return lines;
}

// The fixture's comment, written again when it is regenerated.
const char kFixtureHead[] =
    "# The golden digests (tests/fontfile/tst_goldendigests.cpp): under each file, the SHA-256\n"
    "# of the whole file, then the header and table and each bitmap. `make golden` writes them.\n";

// The fixture: the lines of each row under "== <row name>", its first line "file <digest>".
QMap<QString, QStringList> recordedDigests() {
    QFile file(QStringLiteral(ORVIK_TEST_DATA "/golden-digests.txt"));
    QMap<QString, QStringList> rows;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QString row;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("== ")))
            row = line.mid(3);
        else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            rows[row] << line;
    }
    return rows;
}

QString fileLine(const QByteArray &bytes) {
    return QStringLiteral("file ") + digestOf(bytes);
}

// What moved between the recorded lines and today's, a few lines at most.
QString movedGlyphs(const QStringList &recorded, const QStringList &today) {
    if (recorded.isEmpty())
        return QStringLiteral("no per-glyph digests recorded for this file");
    QStringList moved;
    for (int i = 0; i < qMax(recorded.size(), today.size()); ++i) {
        if (recorded.value(i) != today.value(i))
            moved << QStringLiteral("  was: %1\n  now: %2").arg(recorded.value(i), today.value(i));
    }
    if (moved.isEmpty())
        return QStringLiteral("no glyph moved: the per-glyph digests are out of step with the "
                              "file digest");
    const int shown = 12;
    QString text = QStringLiteral("%1 of %2 lines moved:\n%3")
                       .arg(moved.size())
                       .arg(today.size())
                       .arg(moved.mid(0, shown).join(QLatin1Char('\n')));
    if (moved.size() > shown)
        text += QStringLiteral("\n  ... and %1 more").arg(moved.size() - shown);
    return text;
}

} // namespace

class TestGoldenDigests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fileDigest_data();
    void fileDigest();
    void cleanupTestCase();

private:
    QMap<QString, QStringList> m_recorded;
    QString m_regenerated; // ORVIK_GOLDEN_DIGESTS: where this build's digests go
    QStringList m_written;
    int m_rows = 0;
    int m_rowsMade = 0;
};

void TestGoldenDigests::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans, HostFaces::uming);
    m_recorded = recordedDigests();
    m_regenerated = qEnvironmentVariable("ORVIK_GOLDEN_DIGESTS");
}

void TestGoldenDigests::fileDigest_data() {
    QTest::addColumn<QString>("fontPath");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("customText");
    // Only characters the face itself has, so no fallback face (which depends on the fonts
    // installed) draws any: Latin, CJK for UMing, ő and ß which GB2312 lacks (left out), €
    // which only GBK writes (kept at its GBK code), a line feed, a repeat.
    const QString latin = QString::fromUtf8("Orvik ő, ü ß\n€ aa");
    const QString withIdeographs = QString::fromUtf8("Orvik 永和九年, ü ő\n€ aa");
    const QString none;
    const auto row = [this](const char *name) -> QTestData & {
        ++m_rows;
        return QTest::newRow(name);
    };
    row("ASCII 16 x 16, DejaVu Sans") << HostFaces::dejaVuSans.path() << "ASCII" << none;
    row("GB2312 custom set, DejaVu Sans") << HostFaces::dejaVuSans.path() << "GB2312" << latin;
    row("ASCII 16 x 16, AR PL UMing") << HostFaces::uming.path() << "ASCII" << none;
    row("GB2312 custom set, AR PL UMing") << HostFaces::uming.path() << "GB2312" << withIdeographs;
}

void TestGoldenDigests::fileDigest() {
    QFETCH(QString, fontPath);
    QFETCH(QString, encoding);
    QFETCH(QString, customText);
    FontRecipe recipe;
    recipe.fontPath = fontPath;
    recipe.encoding = encoding;
    recipe.customText = customText;
    recipe.width = 16;
    recipe.height = 16;
    recipe.pointSize = 12;
    const GenerationResult result = generateFontBytes(requestFor(recipe));
    QVERIFY(result.ok());
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    const QStringList today = QStringList{fileLine(result.bytes)} + glyphDigests(result);
    m_written << QStringLiteral("== ") + row << today;
    ++m_rowsMade;
    const QStringList recorded = m_recorded.value(row);
    if (today == recorded)
        return;
    const QString moved = movedGlyphs(recorded.mid(1), today.mid(1));
    if (!m_regenerated.isEmpty()) {
        qInfo().noquote() << QStringLiteral("%1: written anew; %2").arg(row, moved);
        return;
    }
    if (recorded.value(0) != today.first())
        qWarning().noquote() << QStringLiteral("%1: the file digest is now %2; %3")
                                    .arg(row, today.first().mid(5), moved);
    QCOMPARE(today.first(), recorded.value(0));
    // The glyph lines explain the next change only when they describe this file.
    QCOMPARE(today, recorded);
}

// With ORVIK_GOLDEN_DIGESTS, every row's digests replace the file there, only once all of
// them were made.
void TestGoldenDigests::cleanupTestCase() {
    if (m_regenerated.isEmpty())
        return;
    QVERIFY2(m_rowsMade == m_rows, "not every file was made: nothing written");
    QSaveFile file(m_regenerated);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(kFixtureHead);
    file.write((m_written.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    QVERIFY2(file.commit(), qPrintable(file.errorString()));
}

QTEST_MAIN(TestGoldenDigests)
#include "tst_goldendigests.moc"
