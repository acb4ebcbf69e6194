#include "cli/clirun.h"
#include "render/defaultfont.h"
#include "support/hostfaces.h"

#include <QtTest>

// `fonts`: the installed families, and how much of a repertoire each one's own face covers.
class TestFontsCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void listsFamiliesWithStyles();
    void ranksFamiliesByCoverage_data();
    void ranksFamiliesByCoverage();
    void usageErrors_data();
    void usageErrors();
};

namespace {

struct CoverageRow {
    int covered = -1;
    int total = -1;
    QString family;
};

// "  94/7571   1.2%  DejaVu Sans: Bold, Book" lines, in order.
QVector<CoverageRow> coverageRows(const QString &out) {
    static const QRegularExpression row(QStringLiteral("^ *(\\d+)/(\\d+) +[0-9.]+%  ([^:]+): "));
    QVector<CoverageRow> rows;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            rows.append({match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3)});
    }
    return rows;
}

int rankOf(const QVector<CoverageRow> &rows, const QString &family) {
    for (int rank = 0; rank < rows.size(); ++rank) {
        if (rows.at(rank).family == family)
            return rank;
    }
    return -1;
}

} // namespace

void TestFontsCommand::initTestCase() {
    REQUIRE_FACES(HostFaces::uming, HostFaces::dejaVuSans, HostFaces::notoSerifCjk);
    installDefaultFontSubstitutions();
}

void TestFontsCommand::listsFamiliesWithStyles() {
    const ProcessRun run = runExecutable({QStringLiteral("fonts")});
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.first(),
             QStringLiteral("宋体 (the default family) is drawn with AR PL UMing CN"));
    QVERIFY2(lines.contains(QStringLiteral("AR PL UMing CN: Light")), qPrintable(run.out));
    const QStringList dejaVu = lines.filter(QRegularExpression(QStringLiteral("^DejaVu Sans: ")));
    QCOMPARE(dejaVu.size(), 1);
    QVERIFY2(dejaVu.first().contains(QStringLiteral("Bold, Bold Oblique, Book")),
             qPrintable(dejaVu.first()));
}

void TestFontsCommand::ranksFamiliesByCoverage_data() {
    QTest::addColumn<QStringList>("repertoire");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("dejaVuCovers"); // -1: at least the printable ASCII part
    QTest::addColumn<bool>("cjkAboveDejaVu");
    // GB2312's characters: its printable ASCII and 7,477 of its own (its undefined and
    // user-defined codes stand for none).
    QTest::newRow("GB2312") << QStringList{QStringLiteral("--encoding"), QStringLiteral("GB2312")}
                            << 7571 << -1 << true;
    QTest::newRow("ASCII") << QStringList{QStringLiteral("--encoding"), QStringLiteral("ASCII")}
                           << 94 << 94 << false;
    // Distinct characters only; the space and the line feed need no face.
    QTest::newRow("text") << QStringList{QStringLiteral("--text"), QStringLiteral("永永 A\nb")} << 3
                          << 2 << true;
    // Printable ASCII but the space, and 永 of the text.
    QTest::newRow("a set and a text")
        << QStringList{QStringLiteral("--set"), QStringLiteral("ascii"), QStringLiteral("--text"),
                       QStringLiteral("永")}
        << 95 << 94 << true;
    // The set's 1,605 characters, counted as characters: the 193 beyond the BMP count once each.
    QTest::newRow("tgh-3") << QStringList{QStringLiteral("--set"), QStringLiteral("tgh-3")} << 1605
                           << 0 << true;
}

void TestFontsCommand::ranksFamiliesByCoverage() {
    QFETCH(QStringList, repertoire);
    QFETCH(int, characters);
    QFETCH(int, dejaVuCovers);
    QFETCH(bool, cjkAboveDejaVu);
    const CliRun run = runCli(QStringList{QStringLiteral("fonts")} + repertoire);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    const QVector<CoverageRow> rows = coverageRows(run.out);
    QVERIFY2(rows.size() > 2, qPrintable(run.out));
    for (int rank = 0; rank < rows.size(); ++rank) {
        QCOMPARE(rows.at(rank).total, characters);
        if (rank > 0)
            QVERIFY(rows.at(rank).covered <= rows.at(rank - 1).covered);
    }
    const int dejaVu = rankOf(rows, QStringLiteral("DejaVu Sans"));
    QVERIFY(dejaVu >= 0);
    if (dejaVuCovers >= 0)
        QCOMPARE(rows.at(dejaVu).covered, dejaVuCovers);
    else
        QVERIFY(rows.at(dejaVu).covered >= 94);
    if (cjkAboveDejaVu) {
        const int uming = rankOf(rows, QStringLiteral("AR PL UMing CN"));
        const int noto = rankOf(rows, QStringLiteral("Noto Serif CJK SC"));
        QVERIFY(uming >= 0 && noto >= 0);
        QVERIFY(qMin(uming, noto) < dejaVu);
        QVERIFY(rows.at(qMin(uming, noto)).covered > rows.at(dejaVu).covered);
    }
}

void TestFontsCommand::usageErrors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("an encoding and a text")
        << QStringList{QStringLiteral("--encoding"), QStringLiteral("GBK"),
                       QStringLiteral("--text"), QStringLiteral("a")}
        << QStringLiteral("--encoding cannot be used with --text, --text-file or --set");
    QTest::newRow("an encoding and a set")
        << QStringList{QStringLiteral("--set"), QStringLiteral("kana"),
                       QStringLiteral("--encoding"), QStringLiteral("SJIS")}
        << QStringLiteral("--encoding cannot be used with --text, --text-file or --set");
    QTest::newRow("unknown set")
        << QStringList{QStringLiteral("--set"), QStringLiteral("Kana")}
        << QStringLiteral("unknown set 'Kana' (choose one of gb2312-1, gb2312-2, tgh-1, tgh-2, "
                          "tgh-3, jis-1, jis-2, ascii, cjk-punct, fullwidth, kana)");
    QTest::newRow("unknown encoding")
        << QStringList{QStringLiteral("--encoding"), QStringLiteral("big5")}
        << QStringLiteral("unknown encoding 'big5' (choose one of ASCII, GB2312, GBK, SJIS, "
                          "UNICODE)");
    QTest::newRow("an option of generate")
        << QStringList{QStringLiteral("--cell"), QStringLiteral("16x16")}
        << QStringLiteral("unknown option 'cell' for fonts (try 'orvik-font-cli fonts --help')");
}

void TestFontsCommand::usageErrors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CliRun run = runCli(QStringList{QStringLiteral("fonts")} + arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, QStringLiteral("orvik-font-cli: %1\n").arg(message));
    QCOMPARE(run.out, QString());
}

QTEST_MAIN(TestFontsCommand)
#include "tst_fontscommand.moc"
