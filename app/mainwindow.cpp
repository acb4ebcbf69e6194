#include "app/mainwindow.h"

#include "app/cellfitting.h"
#include "app/cellpreview.h"
#include "app/customtextfiles.h"
#include "app/filestatus.h"
#include "app/fileviews.h"
#include "app/fontgeneration.h"
#include "app/language.h"
#include "app/namedsets.h"
#include "app/recipeopen.h"
#include "app/ui_mainwindow.h"
#include "app/windowrecipe.h"
#include "dialogs/dialogs.h"
#include "fontfile/notices.h"
#include "format/encodings.h"
#include "format/fontformat.h"
#include "picker/specialchar.h"
#include "render/defaultfont.h"
#include "render/singleglyph.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    settings.index = custom && ui.sparseIndexBox->isChecked() ? FontFormat::IndexForm::Sparse
                                                              : FontFormat::IndexForm::Dense;
    // The size box goes down to 0, which draws at the size the font was last drawn at: the
    // record holds the size drawn at, and its font keeps it for the next reading.
    settings.fontPointSize = pointSizeDrawn(ui.fontSize->value(), settings.glyphFont);
    settings.glyphFont.setPointSizeF(settings.fontPointSize);
    settings.glyphWidth = ui.xWidth->value();
    settings.glyphHeight = ui.yWidth->value();
    settings.shiftUp = ui.shiftUpBox->value();
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui_MainWindow) {
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    settings.glyphFont = startGlyphFont();
    cellPreview = std::make_unique<CellPreview>(*ui);
    fileViews = std::make_unique<FileViews>(*ui, [this] { return currentRequest(); });
    fontGeneration = std::make_unique<FontGeneration>(this, lastFolder);
    recipe = std::make_unique<WindowRecipe>(this, ui->userDefinedText, lastFolder);
    customTextFiles = std::make_unique<CustomTextFiles>(this, ui->userDefinedText, lastFolder);
    connectAddedControls();
    // Runs the first preview refresh, and with it the first capture of the settings.
    ui->previewChar->setText(QStringLiteral("永"));
    specialCharDialog = new SpecialChar(this);
    connect(specialCharDialog, &SpecialChar::insertChar, this, &MainWindow::insertChar);
}

MainWindow::~MainWindow() {
    // The views' thread ends before the controls it was started from go.
    fileViews.reset();
    delete ui;
}

void MainWindow::connectAddedControls() {
    connect(fileViews.get(), &FileViews::previewHeld, this,
            [this](bool held) { cellPreview->setHeldInFile(held); });
    connect(ui->codeType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::settingsChanged);
    connect(ui->userDefinedBox, &QCheckBox::stateChanged, this, &MainWindow::settingsChanged);
    connect(ui->userDefinedText, &QTextEdit::textChanged, this, &MainWindow::settingsChanged);
    // A sparse index is offered for a custom set.
    connect(ui->userDefinedBox, &QCheckBox::toggled, ui->sparseIndexBox, &QCheckBox::setEnabled);
    connect(ui->PointType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MainWindow::refreshPreview);
    connect(ui->shiftUpBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &MainWindow::cellSettingChanged);
    connect(ui->fitToCellButton, &QPushButton::clicked, this, &MainWindow::fitToCell);
    connect(ui->namedSetBox, QOverload<int>::of(&QComboBox::activated), this,
            [this](int item) { appendNamedSet(*ui, item); });
    connect(ui->openRecipe, &QAction::triggered, this, &MainWindow::openRecipe);
    connect(ui->saveRecipe, &QAction::triggered, this, &MainWindow::saveRecipe);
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

QImage MainWindow::renderPreview(const QString &text) {
    return drawCell(settings, text);
}

void MainWindow::refreshPreview() {
    captureSettings();
    cellPreview->show(settings, ui->previewChar->text());
    fileViews->schedule();
}

bool MainWindow::fileViewsPending() const {
    return fileViews->pending();
}

void MainWindow::cellSettingChanged() {
    settingsChanged();
    refreshPreview();
}

void MainWindow::settingsChanged() {
    ui->statusNote->clear();
}

void MainWindow::showStatusNote(const QString &note) {
    ui->statusNote->setText(note);
}

void MainWindow::on_xWidth_valueChanged(int) {
    cellSettingChanged();
}

void MainWindow::on_yWidth_valueChanged(int) {
    cellSettingChanged();
}

void MainWindow::on_fontSize_valueChanged(double) {
    cellSettingChanged();
}

void MainWindow::on_previewChar_textChanged(const QString &) {
    refreshPreview();
}

void MainWindow::on_setFont_clicked() {
    // Opened on the face the tool draws with: a family that is not installed (the default
    // one on Linux) would leave the dialog on a face of its own choosing.
    QFont initial = settings.glyphFont;
    initial.setFamily(chosenFamily(settings));
    bool accepted = false;
    const QFont chosen = Dialogs::current().getFont(&accepted, initial, this, tr("Prop. do Texto"));
    if (!accepted)
        return;
    settings.glyphFont = chosen;
    cellSettingChanged();
}

void MainWindow::on_addChar_clicked() {
    specialCharDialog->show();
}

void MainWindow::insertChar(int index) {
    ui->userDefinedText->insertPlainText(QString(QChar(ushort(index & 0xFFFF))));
}

void MainWindow::on_openFile_clicked() {
    customTextFiles->open();
}

void MainWindow::on_saveFile_clicked() {
    customTextFiles->save();
}

void MainWindow::on_creatFont_clicked() {
    captureSettings();
    if (!checkCustomEncoding())
        return;
    const Repertoire repertoire = currentRepertoire();
    const std::optional<GeneratedFont> font = fontGeneration->run(settings, repertoire);
    if (font && recipe->offerCommandLine(*font, settings, repertoire))
        showStatusNote(tr("Linha de comando copiada"));
}

// Fits the repertoire "Gerar Fonte" would write (the custom text when "Texto Custom" is
// checked) to the cell and sets the size and shift boxes to what it found: the preview
// follows them.
void MainWindow::fitToCell() {
    captureSettings();
    if (!checkCustomEncoding())
        return;
    const Repertoire repertoire{ui->userDefinedBox->checkState() != Qt::Unchecked,
                                ui->userDefinedText->toPlainText()};
    const std::optional<FitSettings> fit = fitWithProgress(this, requestFrom(settings, repertoire));
    if (!fit)
        return;
    ui->fontSize->setValue(fit->pointSize);
    ui->shiftUpBox->setValue(fit->shiftUp);
    // After the boxes, whose changes clear the status note.
    showStatusNote(fitStatusText(fit->pointSize, fit->shiftUp, windowLocale()));
}

// "Abrir receita…": the controls set from one font of a recipe, as build would draw it.
void MainWindow::openRecipe() {
    const std::optional<OpenedRecipeFont> opened = openRecipeFont(this, *ui, lastFolder);
    if (!opened)
        return;
    settings.glyphFont = opened->font;
    cellSettingChanged();
    if (opened->fit)
        fitToCell();
    noticeKeysWithoutControls(this, opened->keysWithoutControls);
    showStatusNote(tr("Receita aberta: %1").arg(opened->name));
}

// "Salvar receita…": the settings as a recipe of one font.
void MainWindow::saveRecipe() {
    captureSettings();
    if (!checkCustomEncoding())
        return;
    if (recipe->save(settings, currentRepertoire()))
        showStatusNote(tr("Receita salva"));
}
