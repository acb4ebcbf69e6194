#pragma once

#include <QDialog>

#include <memory>

class QScrollBar;
class Ui_SpecialChar;

// Modeless picker over all 65,536 UTF-16 code units, 16 to a grid row. It only reports
// the chosen code; whoever owns it decides what to do with the character.
class SpecialChar : public QDialog {
    Q_OBJECT

public:
    explicit SpecialChar(QWidget *parent = nullptr);
    ~SpecialChar() override;

signals:
    // The code of the chosen cell, row * 16 + column: 0 to 65535.
    void insertChar(int index);

private slots:
    void on_insert_clicked();
    void on_setFont_clicked();
    void on_codeList_currentIndexChanged(int index);
    void on_tableWidget_cellDoubleClicked(int row, int column);

private:
    void buildGrid();
    void fillCells();

    std::unique_ptr<Ui_SpecialChar> ui;
    QScrollBar *rowScrollBar = nullptr;
};
