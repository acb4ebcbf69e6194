#include "picker/specialchar.h"

#include "dialogs/dialogs.h"
#include "picker/blockcatalogue.h"
#include "picker/ui_specialchar.h"
#include "render/defaultfont.h"
#include "render/facecoverage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

constexpr int gridColumns = 16;
constexpr int gridRows = 4096;
constexpr int cellSize = 48;
constexpr qreal gridPointSize = 24.0;

int codeAt(int row, int column) {
    return row * gridColumns + column;
}

QStringList rowLabels() {
    QStringList labels;
    labels.reserve(gridRows);
    for (int row = 0; row < gridRows; ++row)
        labels << QString::number(row, 16);
    return labels;
}

} // namespace

SpecialChar::SpecialChar(QWidget *parent) : QDialog(parent), ui(new Ui_SpecialChar) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    buildGrid();

    // Installed before the selector is filled: its first name becomes current at once and
    // scrolls through this bar.
    rowScrollBar = new QScrollBar(Qt::Vertical);
    ui->tableWidget->setVerticalScrollBar(rowScrollBar);
    ui->codeList->addItems(translatedBlockNames());
    // A name longer than the selector is read whole in its list.
    ui->codeList->view()->setMinimumWidth(
        ui->codeList->view()->sizeHintForColumn(0) +
        ui->codeList->view()->verticalScrollBar()->sizeHint().width());
}

SpecialChar::~SpecialChar() = default;

void SpecialChar::buildGrid() {
    QTableWidget *grid = ui->tableWidget;
    for (int column = 0; column < gridColumns; ++column)
        grid->setColumnWidth(column, cellSize);
    // Every row 48 high through the header's default size: one call at start-up instead of
    // 4,096 section resizes.
    grid->verticalHeader()->setDefaultSectionSize(cellSize);
    grid->setRowCount(gridRows);
    grid->setVerticalHeaderLabels(rowLabels());

    QFont font(defaultFontFamily());
    font.setPointSizeF(gridPointSize);
    grid->setFont(font);
    fillCells();
}

void SpecialChar::fillCells() {
    QTableWidget *grid = ui->tableWidget;
    for (int row = 0; row < gridRows; ++row) {
        for (int column = 0; column < gridColumns; ++column) {
            // Flags set before setItem, so the grid is not told of a change per item.
            auto *item = new QTableWidgetItem(QString(QChar(codeAt(row, column))));
            item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(row, column, item);
        }
    }
}

void SpecialChar::on_insert_clicked() {
    const int row = ui->tableWidget->currentRow();
    const int column = ui->tableWidget->currentColumn();
    // With no current cell there is no character to send.
    if (row < 0 || column < 0)
        return;
    emit insertChar(codeAt(row, column));
}

void SpecialChar::on_setFont_clicked() {
    bool ok = false;
    // Opened on the face the default family draws with, not on one of the dialog's choosing.
    const QFont initial(resolvedFamily(defaultFontFamily()));
    QFont font = Dialogs::current().getFont(&ok, initial, this, tr("Prop. do Texto"));
    if (!ok)
        return;
    // Cells stay 48 pixels whatever the font; 24 points is the size that fits them.
    font.setPointSizeF(gridPointSize);
    ui->tableWidget->setFont(font);
}

void SpecialChar::on_codeList_currentIndexChanged(int index) {
    // The selector reports -1 when it is cleared or its model is reset.
    if (index < 0 || index >= int(blockStarts.size()))
        return;
    rowScrollBar->setValue(blockStarts[index] / gridColumns);
}

void SpecialChar::on_tableWidget_cellDoubleClicked(int row, int column) {
    emit insertChar(codeAt(row, column));
}
