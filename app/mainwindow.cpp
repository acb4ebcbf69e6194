#include "app/mainwindow.h"

#include "app/latestjob.h"
#include "app/planmemo.h"
#include "app/ui_mainwindow.h"
#include "dialogs/dialogs.h"
#include "fontfile/notices.h"
#include "format/encodings.h"
#include "format/fontformat.h"
#include "picker/specialchar.h"
#include "render/defaultfont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// The values the controls hold, into settings.
void readControls(const Ui_MainWindow &ui, GenerationSettings &settings) {
    const EncodingChoice encoding = encodingChoiceFor(ui.codeType->currentData().toInt());
    settings.codeClass = encoding.codeClass;
    settings.encodingId = encoding.encodingId;
    const int bits = ui.PointType->currentData().toInt();
    settings.bitsPerPixel = FontFormat::isKnownDepth(bits) ? bits : FontFormat::kBitsPerPixel;
    const bool custom = ui.userDefinedBox->checkState() != Qt::Unchecked;
    settings.index = custom && ui.sparseIndex->isChecked() ? FontFormat::IndexForm::Sparse
                                                           : FontFormat::IndexForm::Dense;
    // The size box goes down to 0, which draws at the size the font was last drawn at: the
    // record holds the size drawn at, and its font keeps it for the next reading.
    settings.fontPointSize = pointSizeDrawn(ui.fontSize->value(), settings.glyphFont);
    settings.glyphFont.setPointSizeF(settings.fontPointSize);
    settings.glyphWidth = ui.xWidth->value();
    settings.glyphHeight = ui.yWidth->value();
    settings.shiftUp = ui.shiftUp->value();
}

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui_MainWindow), fileViews(std::make_unique<LatestJob>()),
      planMemo(std::make_shared<PlanMemo>()) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    settings.glyphFont = startGlyphFont();
    connectFileViews();
    // Runs the first preview refresh, and with it the first capture of the settings.
    ui->previewChar->setText(QStringLiteral("永"));
    specialCharDialog = new SpecialChar(this);
    connect(specialCharDialog, &SpecialChar::insertChar, this, &MainWindow::insertChar);
    // A sparse index is offered for a custom set.
    connect(ui->userDefinedBox, &QCheckBox::toggled, ui->sparseIndex, &QCheckBox::setEnabled);
}

MainWindow::~MainWindow() {
    // The views' thread ends before the controls it was started from go.
    fileViews.reset();
    delete ui;
}

void MainWindow::captureSettings() {
    readControls(*ui, settings);
}

Repertoire MainWindow::currentRepertoire() const {
    const bool custom = ui->userDefinedBox->checkState() != Qt::Unchecked;
    return {custom, custom ? ui->userDefinedText->toPlainText() : QString()};
}

GenerationRequest MainWindow::currentRequest() const {
    GenerationSettings current = settings;
    readControls(*ui, current);
    return requestFrom(current, currentRepertoire());
}

bool MainWindow::checkCustomEncoding() {
    if (ui->userDefinedBox->checkState() == Qt::Unchecked)
        return true;
    if (settings.encodingId != AsciiEncoding)
        return true;
    showNotice(this, refusalNotice(GenerationRefusal::CustomSetInAscii),
               refusalDetails(GenerationRefusal::CustomSetInAscii));
    return false;
}

void MainWindow::on_PointType_currentIndexChanged(int) {
    refreshPreview();
}

void MainWindow::on_sparseIndex_toggled(bool) {
    scheduleFileViews();
}

void MainWindow::on_addChar_clicked() {
    specialCharDialog->show();
}

void MainWindow::insertChar(int index) {
    ui->userDefinedText->insertPlainText(QString(QChar(ushort(index & 0xFFFF))));
}
