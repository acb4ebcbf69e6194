#pragma once

class QComboBox;
class QDialog;
class QPushButton;
class QTableWidget;

// The picker's widgets at fixed positions; the pointers do not own them, the dialog does.
class Ui_SpecialChar {
public:
    QTableWidget *tableWidget = nullptr;
    QPushButton *insert = nullptr;
    QPushButton *setFont = nullptr;
    QComboBox *codeList = nullptr;

    // Builds the widgets in focus order, sets their texts, then connects the dialog's
    // on_<objectName>_<signal> slots.
    void setupUi(QDialog *SpecialChar);
    void retranslateUi(QDialog *SpecialChar);
};
