/*
 * Shows the picker dialog, sends it mouse and key events and watches its insertChar signal. The
 * grid covers the codes 0 to 0xFFFF with 16 per row, and that one mapping, code = row * 16 +
 * column, runs through the item texts, the emitted codes and the rows the block selector scrolls
 * to. init() makes a new dialog for every test and cleanup() destroys it. Tests that click in the
 * grid or read its scroll position show the dialog first.
 */
#include "picker/blockcatalogue.h"
#include "picker/specialchar.h"
#include "support/fakedialogs.h"
#include "support/hostfaces.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <memory>

class TestSpecialChar : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window();
    void widgets_data();
    void widgets();
    void gridShape();
    void rowLabels_data();
    void rowLabels();
    void everyCellHoldsItsCodeAndIsOnlyEnabled();
    void selectorListsTheCatalogue();

    void doubleClickEmitsTheCellsCode_data();
    void doubleClickEmitsTheCellsCode();
    void insEmitsTheClickedCell();
    void insWithoutCurrentCellDoesNothing();
    void returnInTheGridPressesIns();

    void choosingABlockPutsItsRowOnTop();
    void reselectingTheSameBlockDoesNotScroll();
    void emptiedSelectorLeavesTheGridWhereItWas();

    void acceptedFontIsShownAt24Points();
    void cancelledFontChangesNothing();

private:
    // Looked up afresh on each call, since init() replaces the dialog between tests; a pointer
    // kept from an earlier one would dangle.
    QTableWidget *grid() const { return dialog->findChild<QTableWidget *>("tableWidget"); }
    QComboBox *codeList() const { return dialog->findChild<QComboBox *>("codeList"); }
    QPushButton *button(const char *name) const { return dialog->findChild<QPushButton *>(name); }
    void showDialog();
    void doubleClickCell(int row, int column);
    // Needs at least one recorded signal, as first() on an empty spy is not allowed; callers
    // compare the count before.
    static int emittedCode(const QSignalSpy &spy) { return spy.first().first().toInt(); }

    std::unique_ptr<SpecialChar> dialog;
};

void TestSpecialChar::initTestCase() {
    REQUIRE_FACES(HostFaces::uming, HostFaces::dejaVuSans);
}

void TestSpecialChar::init() {
    dialog = std::make_unique<SpecialChar>();
}

void TestSpecialChar::cleanup() {
    dialog.reset();
}

// Waits until the window system has exposed the window, so that the grid is laid out and clicks
// can be placed by coordinates. A failed QVERIFY leaves only this helper; the calling test runs
// on.
void TestSpecialChar::showDialog() {
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
}

void TestSpecialChar::doubleClickCell(int row, int column) {
    QTableWidget *table = grid();
    // The order matters: visualItemRect() is measured in the viewport at its present scroll
    // position, and a click can only land on a cell that is in view.
    table->scrollToItem(table->item(row, column));
    const QPoint centre = table->visualItemRect(table->item(row, column)).center();
    // The event sequence of a real double click: the view only reports a double click on
    // the cell the press went to.
    QWidget *viewport = table->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);
}

void TestSpecialChar::window() {
    QCOMPARE(dialog->objectName(), QStringLiteral("SpecialChar"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("SpecialChar"));
    QCOMPARE(dialog->size(), QSize(928, 527));
    // Qt adds the title and system-menu hints the buttons need; the rest is what was set.
    const Qt::WindowFlags flags = dialog->windowFlags();
    // The mask cuts out the window type, whose values share bits, so the type is compared as a
    // whole.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QCOMPARE(flags & ~(Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
             Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QVERIFY(!dialog->isVisible());

    // Tab moves grid -> "Ins" -> font button -> block selector.
    QList<QWidget *> tabOrder;
    // The focus chain is a ring through the dialog itself, so coming back to the dialog ends the
    // walk.
    for (QWidget *w = dialog->nextInFocusChain(); w != dialog.get(); w = w->nextInFocusChain()) {
        // The chain also holds inner widgets of the grid, such as its viewport; only direct
        // children of the dialog count.
        if (w->parentWidget() == dialog.get())
            tabOrder << w;
    }
    const QList<QWidget *> expected = {grid(), button("insert"), button("setFont"), codeList()};
    QCOMPARE(tabOrder, expected);
}

void TestSpecialChar::widgets_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");

    QTest::newRow("grid") << "tableWidget" << QRect(20, 50, 881, 411) << QString();
    QTest::newRow("Ins") << "insert" << QRect(760, 470, 131, 31) << "Ins";
    QTest::newRow("font") << "setFont" << QRect(20, 10, 201, 31) << "Fonte de Exibicao";
    QTest::newRow("blocks") << "codeList" << QRect(740, 10, 161, 31) << QString();
}

void TestSpecialChar::widgets() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QWidget *widget = dialog->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget(), dialog.get());
    QCOMPARE(widget->geometry(), geometry);
    if (auto *pushButton = qobject_cast<QPushButton *>(widget))
        QCOMPARE(pushButton->text(), text);
}

void TestSpecialChar::gridShape() {
    QTableWidget *table = grid();
    QCOMPARE(table->columnCount(), 16);
    // 4096 rows of 16 make 65536 cells, one for each 16-bit code unit.
    QCOMPARE(table->rowCount(), 4096);
    const QString columnLabels = QStringLiteral("0123456789ABCDEF");
    for (int column = 0; column < 16; ++column) {
        QCOMPARE(table->columnWidth(column), 48);
        QCOMPARE(table->horizontalHeaderItem(column)->text(), QString(columnLabels[column]));
    }
    for (int row = 0; row < 4096; ++row)
        QCOMPARE(table->rowHeight(row), 48);

    QCOMPARE(table->font().family(), QStringLiteral("宋体"));
    QCOMPARE(table->font().pointSizeF(), 24.0);
    QCOMPARE(table->verticalHeader()->font(), table->font());
}

// A row's label is its number in lower-case hexadecimal without leading zeros, which is the code
// without its last digit: row 78 is 4e, and with column A it gives 04EA.
void TestSpecialChar::rowLabels_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0 << "0";
    QTest::newRow("10") << 10 << "a";
    QTest::newRow("255") << 255 << "ff";
    QTest::newRow("256") << 256 << "100";
    QTest::newRow("4095") << 4095 << "fff";
}

void TestSpecialChar::rowLabels() {
    QFETCH(int, row);
    QFETCH(QString, label);
    QCOMPARE(grid()->verticalHeaderItem(row)->text(), label);
}

void TestSpecialChar::everyCellHoldsItsCodeAndIsOnlyEnabled() {
    QTableWidget *table = grid();
    for (int row = 0; row < 4096; ++row) {
        for (int column = 0; column < 16; ++column) {
            const QTableWidgetItem *item = table->item(row, column);
            QVERIFY(item);
            const QString text = item->text();
            // Surrogate halves and control codes included: one code unit per cell.
            QCOMPARE(text.size(), 1);
            QCOMPARE(int(text.at(0).unicode()), row * 16 + column);
            // The flags must be exactly this one: without selectable and editable, a double click
            // neither marks the cell nor opens an editor on it.
            QCOMPARE(item->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
        }
    }
}

// Item n of the selector has to be block n of the catalogue, so a change in the order of one must
// follow in the other.
void TestSpecialChar::selectorListsTheCatalogue() {
    QComboBox *blocks = codeList();
    QCOMPARE(blocks->count(), blockCount);
    for (int row = 0; row < blockCount; ++row)
        QCOMPARE(blocks->itemText(row), blockNames[row]);

    showDialog();
    QCOMPARE(blocks->currentText(), QStringLiteral("基本拉丁文"));
    QCOMPARE(grid()->verticalScrollBar()->value(), 0);
}

void TestSpecialChar::doubleClickEmitsTheCellsCode_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("code");
    QTest::newRow("first") << 0 << 0 << 0;
    QTest::newRow("last") << 4095 << 15 << 65535;
    QTest::newRow("row 4e, column A") << 78 << 10 << 0x04EA;
    QTest::newRow("surrogate half") << 0xD80 << 1 << 0xD801;
}

void TestSpecialChar::doubleClickEmitsTheCellsCode() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, code);
    showDialog();
    QSignalSpy spy(dialog.get(), &SpecialChar::insertChar);
    doubleClickCell(row, column);
    const int scrolledTo = grid()->verticalScrollBar()->value();

    QCOMPARE(spy.count(), 1);
    QCOMPARE(emittedCode(spy), code);
    // No editor opens, nothing is selected, and the dialog stays as it was.
    QVERIFY(!grid()->viewport()->findChild<QLineEdit *>());
    QVERIFY(grid()->selectedItems().isEmpty());
    QVERIFY(dialog->isVisible());
    QCOMPARE(grid()->currentRow(), row);
    QCOMPARE(grid()->currentColumn(), column);
    QCOMPARE(grid()->verticalScrollBar()->value(), scrolledTo);
}

void TestSpecialChar::insEmitsTheClickedCell() {
    showDialog();
    QTableWidget *table = grid();
    // Row 5 starts at 5 * 48 = 240 pixels and the grid opens at the top, so the cell is in view
    // without scrolling.
    const QPoint cell = table->visualItemRect(table->item(5, 3)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QCOMPARE(table->currentRow(), 5);
    // The click makes the cell current without selecting it, so Ins has to go by the current cell.
    QVERIFY(table->selectedItems().isEmpty());

    QSignalSpy spy(dialog.get(), &SpecialChar::insertChar);
    QTest::mouseClick(button("insert"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(emittedCode(spy), 5 * 16 + 3);
}

// A new grid has no current cell. Row -1 and column -1 would work out to the code -17, so Ins must
// stay silent.
void TestSpecialChar::insWithoutCurrentCellDoesNothing() {
    QCOMPARE(grid()->currentRow(), -1);
    QSignalSpy spy(dialog.get(), &SpecialChar::insertChar);
    button("insert")->click();
    QCOMPARE(spy.count(), 0);
}

void TestSpecialChar::returnInTheGridPressesIns() {
    showDialog();
    grid()->setCurrentCell(0x4E, 0xA);
    QSignalSpy spy(dialog.get(), &SpecialChar::insertChar);
    // No button is clicked here: the key goes to the grid and must still end in a single
    // insertChar.
    QTest::keyClick(grid(), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(emittedCode(spy), 0x04EA);
}

void TestSpecialChar::choosingABlockPutsItsRowOnTop() {
    showDialog();
    QTableWidget *table = grid();
    codeList()->setCurrentText(QStringLiteral("易经六十四卦符号"));
    // The scroll bar counts rows, not pixels, so its value is the top row: 0x4DC0 / 16 = 1244.
    QCOMPARE(table->verticalScrollBar()->value(), 1244);
    QCOMPARE(table->rowAt(0), 1244);
    QCOMPARE(table->item(table->rowAt(0), 0)->text(), QString(QChar(0x4DC0)));

    codeList()->setCurrentIndex(0);
    QCOMPARE(table->verticalScrollBar()->value(), 0);
}

void TestSpecialChar::reselectingTheSameBlockDoesNotScroll() {
    showDialog();
    QScrollBar *rows = grid()->verticalScrollBar();
    // Makes block 82 current before the grid is scrolled away from it; picking 82 again must not
    // pull the grid back.
    codeList()->setCurrentIndex(82);
    rows->setValue(2000);

    // What the combo box reports when the user picks the item that is already current.
    emit codeList()->activated(82);
    codeList()->setCurrentIndex(82);
    QCOMPARE(rows->value(), 2000);
}

void TestSpecialChar::emptiedSelectorLeavesTheGridWhereItWas() {
    showDialog();
    QScrollBar *rows = grid()->verticalScrollBar();
    // Scrolled away from the top first, so that a jump to row 0 would be noticed.
    rows->setValue(2000);
    // The selector reports index -1, which is no block of the catalogue.
    codeList()->clear();
    QCOMPARE(rows->value(), 2000);
}

void TestSpecialChar::acceptedFontIsShownAt24Points() {
    // Has to be in place before the button is clicked, as its settings decide how the font dialog
    // is answered.
    FakeDialogs dialogs;
    dialogs.acceptFont = true;
    // 72 points, so that the size kept can be told from the size chosen.
    dialogs.chosenFont = QFont(QStringLiteral("DejaVu Sans"), 72);
    button("setFont")->click();

    QCOMPARE(dialogs.count("font"), 1);
    QCOMPARE(dialogs.calls.first().title, QStringLiteral("Prop. do Texto"));
    QCOMPARE(dialogs.calls.first().parent, dialog.get());
    QCOMPARE(dialogs.lastInitialFont.family(), QFontInfo(QFont(QStringLiteral("宋体"))).family());
    QCOMPARE(grid()->font().family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(grid()->font().pointSizeF(), 24.0);
    // The last row and column stand for the rest: the new font must not resize the cells.
    QCOMPARE(grid()->rowHeight(4095), 48);
    QCOMPARE(grid()->columnWidth(15), 48);

    // The next opening starts from the default family again, not from the last choice.
    button("setFont")->click();
    QCOMPARE(dialogs.lastInitialFont.family(), QFontInfo(QFont(QStringLiteral("宋体"))).family());
}

void TestSpecialChar::cancelledFontChangesNothing() {
    FakeDialogs dialogs;
    dialogs.acceptFont = false;
    dialogs.chosenFont = QFont(QStringLiteral("DejaVu Sans"), 72);
    const QFont before = grid()->font();
    button("setFont")->click();
    // Without this, a dialog that did not open would pass the next check too.
    QCOMPARE(dialogs.count("font"), 1);
    QCOMPARE(grid()->font(), before);
}

QTEST_MAIN(TestSpecialChar)
#include "tst_specialchar.moc"
