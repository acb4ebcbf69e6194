/*
 * Builds the character picker's table, two buttons and combo box at fixed pixel positions. setupUi
 * creates the widgets and leaves their visible texts to retranslateUi, which it calls once
 * everything exists. retranslateUi can run again after a change of language, but never before
 * setupUi, because it uses the widgets and header items made there.
 */
#include "picker/ui_specialchar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

namespace {

constexpr int gridColumns = 16;

QPushButton *placedButton(QDialog *dialog, const char *name, const QRect &geometry) {
    auto *button = new QPushButton(dialog);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

void Ui_SpecialChar::setupUi(QDialog *SpecialChar) {
    if (SpecialChar->objectName().isEmpty())
        SpecialChar->setObjectName(QStringLiteral("SpecialChar"));
    SpecialChar->resize(928, 527);

    tableWidget = new QTableWidget(SpecialChar);
    if (tableWidget->columnCount() < gridColumns)
        tableWidget->setColumnCount(gridColumns);
    // A new table has no header items, and retranslateUi calls setText on each of the 16 without a
    // null check.
    for (int column = 0; column < gridColumns; ++column)
        tableWidget->setHorizontalHeaderItem(column, new QTableWidgetItem());
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    tableWidget->setGeometry(QRect(20, 50, 881, 411));

    insert = placedButton(SpecialChar, "insert", QRect(760, 470, 131, 31));
    setFont = placedButton(SpecialChar, "setFont", QRect(20, 10, 201, 31));

    codeList = new QComboBox(SpecialChar);
    codeList->setObjectName(QStringLiteral("codeList"));
    codeList->setGeometry(QRect(740, 10, 161, 31));

    retranslateUi(SpecialChar);
    // Slots are matched to child widgets by object name, so the names must be set before this
    // call. From here on, adding the first entry to codeList moves its index from -1 to 0 and
    // fires on_codeList_currentIndexChanged.
    QMetaObject::connectSlotsByName(SpecialChar);
}

void Ui_SpecialChar::retranslateUi(QDialog *SpecialChar) {
    SpecialChar->setWindowTitle(QCoreApplication::translate("SpecialChar", "SpecialChar"));
    static const char *const columnLabels[gridColumns] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                                          "8", "9", "A", "B", "C", "D", "E", "F"};
    for (int column = 0; column < gridColumns; ++column)
        tableWidget->horizontalHeaderItem(column)->setText(
            QCoreApplication::translate("SpecialChar", columnLabels[column]));
    insert->setText(QCoreApplication::translate("SpecialChar", "Ins"));
    setFont->setText(QCoreApplication::translate("SpecialChar", "Fonte de Exibicao"));
}
