#include "app/mainwindow.h"
#include "cli/clirun.h"
#include "format/fontbytes.h"
#include "render/defaultfont.h"
#include "support/fakedialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

// The window's "Gerar Fonte" and the command line, given the same settings, write the same
// bytes.
class TestWindowIdentity : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameBytesAsTheWindow_data();
    void sameBytesAsTheWindow();

private:
    QByteArray generateInWindow();

    QTemporaryDir dir;
};

namespace {

struct WindowControls {
    QString encoding = QStringLiteral("ASCII");
    int cellWidth = 32;
    int cellHeight = 32;
    double pointSize = 24.0;
    bool custom = false;
    QString text;
    QString fontFamily; // chosen in the font dialog; empty leaves the start font
    QString styleName;  // of the font chosen in the dialog
    int shiftUp = 0;
    bool fit = false; // "Ajustar a celula" clicked before "Gerar Fonte"
};

} // namespace

Q_DECLARE_METATYPE(WindowControls)

void TestWindowIdentity::initTestCase() {
    QVERIFY(dir.isValid());
    // As both entry points do at start-up.
    installDefaultFontSubstitutions();
}

void TestWindowIdentity::sameBytesAsTheWindow_data() {
    QTest::addColumn<WindowControls>("controls");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("untouched controls") << WindowControls{} << QStringList{};

    WindowControls gbk;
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

    WindowControls dejaVu;
    dejaVu.fontFamily = fontFromFile(dejaVuSansPath()).family();
    dejaVu.pointSize = 14;
    QTest::newRow("a font chosen in the dialog, loaded from its file")
        << dejaVu
        << QStringList{QStringLiteral("--font-file"), dejaVuSansPath(), QStringLiteral("--size"),
                       QStringLiteral("14")};

    WindowControls bold = dejaVu;
    bold.styleName = QStringLiteral("Bold");
    QTest::newRow("a style chosen in the dialog")
        << bold << QStringList{QStringLiteral("--font-file"), dejaVuSansPath(),
                               QStringLiteral("--size"),      QStringLiteral("14"),
                               QStringLiteral("--style"),     QStringLiteral("Bold")};

    WindowControls shifted = dejaVu;
    shifted.shiftUp = -3;
    QTest::newRow("text moved down")
        << shifted << QStringList{QStringLiteral("--font-file"), dejaVuSansPath(),
                                  QStringLiteral("--size"),      QStringLiteral("14"),
                                  QStringLiteral("--shift-up"),  QStringLiteral("-3")};

    WindowControls fitted = dejaVu;
    fitted.cellWidth = 16;
    fitted.cellHeight = 16;
    fitted.fit = true;
    QTest::newRow("fitted") << fitted
                            << QStringList{QStringLiteral("--font-file"), dejaVuSansPath(),
                                           QStringLiteral("--cell"), QStringLiteral("16x16"),
                                           QStringLiteral("--fit")};
}

void TestWindowIdentity::sameBytesAsTheWindow() {
    QFETCH(WindowControls, controls);
    QFETCH(QStringList, options);
    const QString windowFile = dir.filePath(QStringLiteral("window.bin"));
    const QString cliFile = dir.filePath(QStringLiteral("cli.bin"));

    FakeDialogs dialogs;
    MainWindow window;
    window.findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText(controls.encoding);
    window.findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(controls.cellWidth);
    window.findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(controls.cellHeight);
    window.findChild<QDoubleSpinBox *>(QStringLiteral("fontSize"))->setValue(controls.pointSize);
    window.findChild<QSpinBox *>(QStringLiteral("shiftUp"))->setValue(controls.shiftUp);
    window.findChild<QCheckBox *>(QStringLiteral("userDefinedBox"))->setChecked(controls.custom);
    window.findChild<QTextEdit *>(QStringLiteral("userDefinedText"))->setPlainText(controls.text);
    if (!controls.fontFamily.isEmpty()) {
        dialogs.acceptFont = true;
        dialogs.chosenFont = QFont(controls.fontFamily);
        dialogs.chosenFont.setStyleName(controls.styleName);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("setFont")),
                          Qt::LeftButton);
    }
    if (controls.fit)
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("fitFont")),
                          Qt::LeftButton);
    dialogs.fileNames << windowFile;
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("creatFont")), Qt::LeftButton);
    QCOMPARE(dialogs.warnings(), QStringList{QStringLiteral("Gerado!")});

    const CliRun run =
        runCli(QStringList{QStringLiteral("generate"), QStringLiteral("-o"), cliFile} + options);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);

    const QByteArray fromWindow = fileBytes(windowFile);
    const QByteArray fromCli = fileBytes(cliFile);
    QVERIFY(fromWindow.size() > 256);
    QCOMPARE(fromCli.size(), fromWindow.size());
    QVERIFY(fromCli == fromWindow);
}

QTEST_MAIN(TestWindowIdentity)
#include "tst_windowidentity.moc"
