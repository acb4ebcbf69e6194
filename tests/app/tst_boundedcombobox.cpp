#include "app/boundedcombobox.h"

#include <QAbstractItemView>
#include <QScreen>
#include <QtTest>

// The "Conjunto" box: its list opens where its window has room for it.
class TestBoundedComboBox : public QObject {
    Q_OBJECT

private slots:
    void listStaysInsideTheWindow_data();
    void listStaysInsideTheWindow();
};

void TestBoundedComboBox::listStaysInsideTheWindow_data() {
    QTest::addColumn<int>("windowTop");
    QTest::addColumn<int>("boxTop"); // in the window
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("insideWindow");
    // A box low in its window, as "Conjunto" is: Qt would open the list downwards, past the
    // window's bottom edge.
    QTest::newRow("low in the window") << 0 << 340 << 12 << true;
    QTest::newRow("high in the window") << 0 << 10 << 12 << true;
    QTest::newRow("the window's bottom below the screen's") << 250 << 300 << 8 << true;
    // Longer than the window is high: inside the screen all the same.
    QTest::newRow("a list taller than the window") << 0 << 340 << 60 << false;
}

void TestBoundedComboBox::listStaysInsideTheWindow() {
    QFETCH(int, windowTop);
    QFETCH(int, boxTop);
    QFETCH(int, items);
    QFETCH(bool, insideWindow);
    QWidget window;
    window.setGeometry(0, windowTop, 400, 380);
    BoundedComboBox box(&window);
    for (int item = 0; item < items; ++item)
        box.addItem(QStringLiteral("set %1").arg(item));
    box.move(10, boxTop);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box.showPopup();
    const QWidget *list = box.view()->window();
    QTRY_VERIFY(list->isVisible());
    const QRect screen = window.screen()->availableGeometry();
    const QRect room = insideWindow ? window.frameGeometry().intersected(screen) : screen;
    const QRect shown = list->geometry();
    QVERIFY2(room.contains(shown),
             qPrintable(QStringLiteral("list at %1,%2 %3x%4, room %5,%6 %7x%8")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(room.x())
                            .arg(room.y())
                            .arg(room.width())
                            .arg(room.height())));
    box.hidePopup();
}

QTEST_MAIN(TestBoundedComboBox)
#include "tst_boundedcombobox.moc"
