/*
 * Clicks the fit button of a real MainWindow and checks the size and shift boxes, the render
 * settings, the preview and the status note that follow. Each test runs on a new window and a new
 * FakeDialogs from init(), which picks DejaVu Sans through the font dialog and sets a cell of 20
 * by 14. FakeDialogs gives the prepared answers and records the dialogs shown, and the tests read
 * those records after the click. Widgets are found by object name, so renaming one in the window
 * breaks these tests.
 */
#include "app/mainwindow.h"
#include "fontfile/fontfit.h"
#include "support/fakedialogs.h"
#include "support/hostfaces.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

// The button beside the size and shift boxes: it fits the repertoire "Gerar Fonte" would
// write to the cell, under a progress dialog, and sets both boxes; the preview follows.
class TestFitButton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void setsBothBoxesAndThePreviewFollows_data();
    void setsBothBoxesAndThePreviewFollows();
    void nothingToFitIsANotice();
    void saysWhatItChoseUntilTheNextChange_data();
    void saysWhatItChoseUntilTheNextChange();

private:
    // The tests read the boxes and the dialog records right after this returns, so the whole fit
    // has to run inside the click.
    void click() {
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("fitToCellButton")),
                          Qt::LeftButton);
    }
    QDoubleSpinBox *sizeBox() const {
        return window->findChild<QDoubleSpinBox *>(QStringLiteral("fontSize"));
    }
    QSpinBox *shiftBox() const {
        return window->findChild<QSpinBox *>(QStringLiteral("shiftUpBox"));
    }

    // Set once in initTestCase(); init() hands it to the fake font dialog of each test.
    QFont dejaVu;
    // Created before the window and deleted after it, so the fake is there for the window's whole
    // life.
    FakeDialogs *dialogs = nullptr;
    MainWindow *window = nullptr;
};

namespace {

// Takes the pixmap by value and as an image, so that two windows can be compared pixel by pixel.
QImage shownCell(const MainWindow &window) {
    return window.findChild<QLabel *>(QStringLiteral("ImageDisplay"))
        ->pixmap(Qt::ReturnByValue)
        .toImage();
}

} // namespace

void TestFitButton::initTestCase() {
    REQUIRE_FACES(HostFaces::dejaVuSans);
    const int id = QFontDatabase::addApplicationFont(HostFaces::dejaVuSans.path());
    // A font that fails to load gives -1 and has no families, so first() below needs this check
    // before it.
    QVERIFY(id >= 0);
    dejaVu = QFont(QFontDatabase::applicationFontFamilies(id).first());
}

void TestFitButton::init() {
    dialogs = new FakeDialogs;
    window = new MainWindow;
    // The slot invoked below opens the font dialog, so its answer must be ready first.
    dialogs->acceptFont = true;
    dialogs->chosenFont = dejaVu;
    QMetaObject::invokeMethod(window, "on_setFont_clicked");
    window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(20);
    window->findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(14);
}

void TestFitButton::cleanup() {
    delete window;
    delete dialogs;
}

void TestFitButton::setsBothBoxesAndThePreviewFollows_data() {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("custom");
    QTest::newRow("the code space") << QStringLiteral("ASCII") << false;
    QTest::newRow("the custom text") << QStringLiteral("UNICODE") << true;
}

void TestFitButton::setsBothBoxesAndThePreviewFollows() {
    QFETCH(QString, encoding);
    QFETCH(bool, custom);
    const QString text = QStringLiteral("ace");
    window->findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText(encoding);
    window->findChild<QCheckBox *>(QStringLiteral("userDefinedBox"))->setChecked(custom);
    window->findChild<QTextEdit *>(QStringLiteral("userDefinedText"))->setPlainText(text);
    // A copy from before the click: the fit changes size and shift, and the expected outcome must
    // start from the settings the button saw.
    const RenderSettings before = window->generationSettings();
    click();
    QCOMPARE(dialogs->count(QStringLiteral("progress")), 1);
    // The progress dialog is the last call recorded, so no notice follows a fit that worked.
    QCOMPARE(dialogs->calls.last().title, QStringLiteral("Ajustando fonte"));
    QCOMPARE(dialogs->warnings(), QStringList());
    const QVector<int> units =
        custom ? unitsToFit(text) : unitsToFit(requestFrom(window->generationSettings(), {}));
    // The expectation comes from the core's own fitToCell(), so this checks that the button passes
    // the right settings and units, not how good the fit is.
    const FitOutcome expected = fitToCell(before, units);
    QCOMPARE(sizeBox()->value(), expected.fit.pointSize);
    QCOMPARE(shiftBox()->value(), expected.fit.shiftUp);
    const RenderSettings &after = window->generationSettings();
    QCOMPARE(after.fontPointSize, sizeBox()->value());
    QCOMPARE(after.shiftUp, shiftBox()->value());
    // The preview shows what a window set to those values by hand shows (see tst_preview for
    // that cell against the file's).
    MainWindow byHand;
    // acceptFont and chosenFont still hold from init(), so this window gets the same font. Its
    // encoding is left as it starts, in the UNICODE row too.
    QMetaObject::invokeMethod(&byHand, "on_setFont_clicked");
    byHand.findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(20);
    byHand.findChild<QSpinBox *>(QStringLiteral("yWidth"))->setValue(14);
    byHand.findChild<QDoubleSpinBox *>(QStringLiteral("fontSize"))->setValue(sizeBox()->value());
    byHand.findChild<QSpinBox *>(QStringLiteral("shiftUpBox"))->setValue(shiftBox()->value());
    QCOMPARE(shownCell(*window), shownCell(byHand));
}

void TestFitButton::nothingToFitIsANotice() {
    window->findChild<QComboBox *>(QStringLiteral("codeType"))
        ->setCurrentText(QStringLiteral("GBK"));
    window->findChild<QCheckBox *>(QStringLiteral("userDefinedBox"))->setChecked(true);
    // Two spaces and a line break leave no character to fit, though the text isn't empty.
    window->findChild<QTextEdit *>(QStringLiteral("userDefinedText"))
        ->setPlainText(QStringLiteral("  \n"));
    click();
    QCOMPARE(dialogs->warnings(), QStringList{QStringLiteral("Nenhum caractere a ajustar!")});
    // init() touches neither box, so 24 and 0 are the starting values, which the refused fit must
    // leave alone.
    QCOMPARE(sizeBox()->value(), 24.0);
    QCOMPARE(shiftBox()->value(), 0);
}

void TestFitButton::saysWhatItChoseUntilTheNextChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("the size") << "fontSize" << true;
    QTest::newRow("the shift") << "shiftUp" << true;
    QTest::newRow("the cell") << "xWidth" << true;
    QTest::newRow("the encoding") << "codeType" << true;
    QTest::newRow("the custom text") << "userDefinedText" << true;
    QTest::newRow("the font") << "setFont" << true;
    QTest::newRow("the preview character, not a setting") << "previewChar" << false;
}

// "Ajustado: 23,5 pt, subir 1" in the status bar, in the window's numbers, until the file
// the settings make is another.
void TestFitButton::saysWhatItChoseUntilTheNextChange() {
    QFETCH(QString, change);
    QFETCH(bool, cleared);
    auto *note = window->findChild<QLabel *>(QStringLiteral("statusNote"));
    QCOMPARE(note->text(), QString());
    click();
    // QString::number() writes a point and no trailing zeros: 23.5 becomes "23,5" after the
    // replacement, and 23.0 is just "23".
    QString size = QString::number(sizeBox()->value());
    size.replace(QLatin1Char('.'), QLatin1Char(','));
    const QString said =
        QStringLiteral("Ajustado: %1 pt, subir %2").arg(size).arg(shiftBox()->value());
    QCOMPARE(note->text(), said);
    // A box set to the value it already has signals nothing, so the changes move away from the
    // present one: the shift by 1, the width from 20 to 21. The font row picks the same font again
    // and still expects the note to go.
    if (change == "fontSize")
        sizeBox()->setValue(12);
    else if (change == "shiftUp")
        shiftBox()->setValue(shiftBox()->value() + 1);
    else if (change == "xWidth")
        window->findChild<QSpinBox *>(QStringLiteral("xWidth"))->setValue(21);
    else if (change == "codeType")
        window->findChild<QComboBox *>(QStringLiteral("codeType"))->setCurrentText("GBK");
    else if (change == "userDefinedText")
        window->findChild<QTextEdit *>(QStringLiteral("userDefinedText"))->setPlainText("x");
    else if (change == "setFont")
        QMetaObject::invokeMethod(window, "on_setFont_clicked");
    else
        window->findChild<QLineEdit *>(QStringLiteral("previewChar"))->setText("A");
    QCOMPARE(note->text(), cleared ? QString() : said);
}

QTEST_MAIN(TestFitButton)
#include "tst_fitbutton.moc"
