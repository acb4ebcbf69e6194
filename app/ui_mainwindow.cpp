#include "app/ui_mainwindow.h"

#include "app/boundedcombobox.h"

#include "fontfile/generationsettings.h"
#include "format/encodings.h"
#include "text/charactersets.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

void setExpanding(QWidget *widget) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(0);
    policy.setVerticalStretch(0);
    policy.setHeightForWidth(widget->sizePolicy().hasHeightForWidth());
    widget->setSizePolicy(policy);
}

QFont defaultFamilyFont(int pointSize) {
    QFont font;
    font.setFamily(QStringLiteral("宋体"));
    font.setPointSize(pointSize);
    return font;
}

template <typename Widget> Widget *make(QWidget *parent, const char *name) {
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

template <typename Layout> Layout *makeLayout(QWidget *container, const char *name) {
    auto *layout = new Layout(container);
    layout->setSpacing(6);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QSpinBox *makeCellSizeBox(QWidget *parent, const char *name) {
    auto *box = make<QSpinBox>(parent, name);
    setExpanding(box);
    box->setMinimum(SettingLimits::kSmallestCellSide);
    box->setMaximum(SettingLimits::kLargestCellSide);
    box->setValue(32);
    return box;
}

// A frameless area that scrolls only what does not fit, its picture centred.
QLabel *makeViewArea(QWidget *parent, const char *areaName, const char *labelName,
                     QScrollArea **area) {
    *area = make<QScrollArea>(parent, areaName);
    (*area)->setGeometry(QRect(10, 48, 441, 231));
    (*area)->setFrameShape(QFrame::NoFrame);
    (*area)->setWidgetResizable(true);
    auto *label = make<QLabel>(nullptr, labelName);
    label->setAlignment(Qt::AlignCenter);
    (*area)->setWidget(label);
    return label;
}

QToolButton *makeViewToggle(QWidget *parent, const char *name, const QRect &geometry) {
    auto *toggle = make<QToolButton>(parent, name);
    toggle->setGeometry(geometry);
    toggle->setCheckable(true);
    toggle->setAutoExclusive(true);
    return toggle;
}

// Each item carries its encoding's id: the settings never read the displayed text back.
// The names are the encodings' own, the same in every language.
void fillEncodingItems(QComboBox *box) {
    box->clear();
    const QVector<EncodingInfo> &encodings = encodingTable();
    for (int item = 0; item < encodings.size(); ++item) {
        const EncodingInfo &encoding = encodings.at(item);
        box->insertItem(item, encoding.name, int(encoding.id));
    }
}

// What each named set is, in the window's words.
QString namedSetWords(const QString &name) {
    static const QHash<QString, const char *> words = {
        {QStringLiteral("gb2312-1"),
         QT_TRANSLATE_NOOP("MainWindow", "GB2312 nivel 1, hanzi comuns")},
        {QStringLiteral("gb2312-2"), QT_TRANSLATE_NOOP("MainWindow", "GB2312 nivel 2")},
        {QStringLiteral("tgh-1"),
         QT_TRANSLATE_NOOP("MainWindow", "Tabela geral de 2013, nivel 1, comuns")},
        {QStringLiteral("tgh-2"), QT_TRANSLATE_NOOP("MainWindow", "Tabela geral de 2013, nivel 2")},
        {QStringLiteral("tgh-3"), QT_TRANSLATE_NOOP("MainWindow", "Tabela geral de 2013, nivel 3")},
        {QStringLiteral("jis-1"), QT_TRANSLATE_NOOP("MainWindow", "JIS X 0208 nivel 1, kanji")},
        {QStringLiteral("jis-2"), QT_TRANSLATE_NOOP("MainWindow", "JIS X 0208 nivel 2, kanji")},
        {QStringLiteral("ascii"), QT_TRANSLATE_NOOP("MainWindow", "ASCII imprimivel")},
        {QStringLiteral("cjk-punct"), QT_TRANSLATE_NOOP("MainWindow", "Pontuacao CJK")},
        {QStringLiteral("fullwidth"), QT_TRANSLATE_NOOP("MainWindow", "ASCII de largura plena")},
        {QStringLiteral("kana"), QT_TRANSLATE_NOOP("MainWindow", "Hiragana e katakana")},
    };
    const char *text = words.value(name);
    return text ? QCoreApplication::translate("MainWindow", text) : name;
}

// "Conjunto", then each named set: its name, what it is and its number of characters. Each
// item carries the set's name: the window never reads the displayed text back.
void fillNamedSetItems(QComboBox *box) {
    box->clear();
    box->addItem(QCoreApplication::translate("MainWindow", "Conjunto"));
    for (const QString &name : characterSetNames()) {
        const CharacterSet set = characterSet(name);
        box->addItem(QStringLiteral("%1: %2 (%3)").arg(name, namedSetWords(name)).arg(set.size()),
                     name);
    }
    box->setToolTip(QCoreApplication::translate(
        "MainWindow", "Acrescenta ao texto custom os caracteres de um conjunto"));
    // The list shows the items whole, wider than the closed box.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 8);
}

} // namespace

void Ui_MainWindow::setupUi(QMainWindow *MainWindow) {
    if (MainWindow->objectName().isEmpty())
        MainWindow->setObjectName(QStringLiteral("MainWindow"));
    MainWindow->resize(759, 619);
    centralWidget = make<QWidget>(MainWindow, "centralWidget");
    alignType = make<QComboBox>(centralWidget, "alignType");
    alignType->setGeometry(QRect(30, 700, 69, 22));
    setupPreviewGroup();
    setupSizeGroup();
    setupEncodingGroup();
    setupPreviewCharGroup();
    setupCustomTextGroup();
    setupFontGroup();
    creatFont = make<QPushButton>(centralWidget, "creatFont");
    creatFont->setGeometry(QRect(490, 520, 251, 41));

    MainWindow->setCentralWidget(centralWidget);
    setupBars(MainWindow);

    retranslateUi(MainWindow);
    QMetaObject::connectSlotsByName(MainWindow);
}

void Ui_MainWindow::setupBars(QMainWindow *MainWindow) {
    menuBar = make<QMenuBar>(MainWindow, "menuBar");
    menuBar->setGeometry(QRect(0, 0, 759, 23));
    MainWindow->setMenuBar(menuBar);
    // The window's settings as a recipe file for the command line's build.
    recipeMenu = make<QMenu>(menuBar, "recipeMenu");
    menuBar->addMenu(recipeMenu);
    openRecipe = make<QAction>(MainWindow, "openRecipe");
    recipeMenu->addAction(openRecipe);
    saveRecipe = make<QAction>(MainWindow, "saveRecipe");
    recipeMenu->addAction(saveRecipe);
    mainToolBar = make<QToolBar>(MainWindow, "mainToolBar");
    MainWindow->addToolBar(Qt::TopToolBarArea, mainToolBar);
    // It holds no action: hidden, its row is left to the menu bar, so the controls below keep
    // their room above the status bar.
    mainToolBar->hide();
    statusBar = make<QStatusBar>(MainWindow, "statusBar");
    MainWindow->setStatusBar(statusBar);
    // The file the settings make, before it is made: kept while messages come and go.
    fileEstimate = make<QLabel>(statusBar, "fileEstimate");
    statusBar->addPermanentWidget(fileEstimate);
    // What the last action did ("Ajustado: ..."), until the settings change.
    statusNote = make<QLabel>(statusBar, "statusNote");
    statusBar->addWidget(statusNote, 1);
}

void Ui_MainWindow::setupPreviewGroup() {
    groupBox = make<QGroupBox>(centralWidget, "groupBox");
    groupBox->setGeometry(QRect(10, 10, 461, 300));
    setExpanding(groupBox);
    cellViewToggle = makeViewToggle(groupBox, "cellViewToggle", QRect(10, 20, 81, 24));
    cellViewToggle->setChecked(true);
    lineViewToggle = makeViewToggle(groupBox, "lineViewToggle", QRect(95, 20, 81, 24));
    sampleText = make<QLineEdit>(groupBox, "sampleText");
    sampleText->setGeometry(QRect(184, 20, 267, 24));
    ImageDisplay = makeViewArea(groupBox, "cellArea", "ImageDisplay", &cellArea);
    lineDisplay = makeViewArea(groupBox, "lineArea", "lineDisplay", &lineArea);
    lineArea->hide();
    // Below the drawing area, inside the group's frame: the note of the view shown.
    cellNote = make<QLabel>(groupBox, "cellNote");
    cellNote->setGeometry(QRect(10, 281, 441, 16));
    cellNote->setAlignment(Qt::AlignCenter);
    lineNote = make<QLabel>(groupBox, "lineNote");
    lineNote->setGeometry(cellNote->geometry());
    lineNote->setAlignment(Qt::AlignCenter);
    lineNote->hide();
}

void Ui_MainWindow::setupSizeGroup() {
    groupBox_2 = make<QGroupBox>(centralWidget, "groupBox_2");
    groupBox_2->setGeometry(QRect(490, 170, 251, 81));
    setExpanding(groupBox_2);
    layoutWidget = make<QWidget>(groupBox_2, "layoutWidget");
    layoutWidget->setGeometry(QRect(10, 40, 231, 31));
    horizontalLayout_3 = makeLayout<QHBoxLayout>(layoutWidget, "horizontalLayout_3");
    const QFont labelFont = defaultFamilyFont(14);
    label_6 = make<QLabel>(layoutWidget, "label_6");
    setExpanding(label_6);
    label_6->setFont(labelFont);
    horizontalLayout_3->addWidget(label_6);
    xWidth = makeCellSizeBox(layoutWidget, "xWidth");
    horizontalLayout_3->addWidget(xWidth);
    label_7 = make<QLabel>(layoutWidget, "label_7");
    setExpanding(label_7);
    label_7->setFont(labelFont);
    horizontalLayout_3->addWidget(label_7);
    yWidth = makeCellSizeBox(layoutWidget, "yWidth");
    horizontalLayout_3->addWidget(yWidth);
}

void Ui_MainWindow::setupEncodingGroup() {
    groupBox_3 = make<QGroupBox>(centralWidget, "groupBox_3");
    groupBox_3->setGeometry(QRect(490, 270, 251, 131));
    setExpanding(groupBox_3);
    layoutWidget1 = make<QWidget>(groupBox_3, "layoutWidget1");
    layoutWidget1->setGeometry(QRect(10, 22, 231, 104));
    verticalLayout = makeLayout<QVBoxLayout>(layoutWidget1, "verticalLayout");
    codeType = make<QComboBox>(layoutWidget1, "codeType");
    setExpanding(codeType);
    verticalLayout->addWidget(codeType);
    userDefinedBox = make<QCheckBox>(layoutWidget1, "userDefinedBox");
    setExpanding(userDefinedBox);
    verticalLayout->addWidget(userDefinedBox);
    // The file's form: bits per pixel, and for a custom set the sparse index.
    fileFormLayout = new QHBoxLayout();
    fileFormLayout->setObjectName(QStringLiteral("fileFormLayout"));
    PointType = make<QComboBox>(layoutWidget1, "PointType");
    fileFormLayout->addWidget(PointType);
    sparseIndexBox = make<QCheckBox>(layoutWidget1, "sparseIndexBox");
    sparseIndexBox->setEnabled(false);
    fileFormLayout->addWidget(sparseIndexBox);
    verticalLayout->addLayout(fileFormLayout);
}

void Ui_MainWindow::setupPreviewCharGroup() {
    groupBox_4 = make<QGroupBox>(centralWidget, "groupBox_4");
    groupBox_4->setGeometry(QRect(490, 420, 251, 91));
    setExpanding(groupBox_4);
    previewChar = make<QLineEdit>(groupBox_4, "previewChar");
    previewChar->setGeometry(QRect(90, 40, 81, 31));
    previewChar->setMaxLength(1);
}

void Ui_MainWindow::setupCustomTextGroup() {
    groupBox_5 = make<QGroupBox>(centralWidget, "groupBox_5");
    groupBox_5->setGeometry(QRect(10, 320, 461, 251));
    setExpanding(groupBox_5);
    userDefinedText = make<QTextEdit>(groupBox_5, "userDefinedText");
    userDefinedText->setGeometry(QRect(10, 100, 441, 141));
    userDefinedText->setFont(defaultFamilyFont(14));
    horizontalLayoutWidget = make<QWidget>(groupBox_5, "horizontalLayoutWidget");
    horizontalLayoutWidget->setGeometry(QRect(10, 40, 441, 51));
    horizontalLayout = makeLayout<QHBoxLayout>(horizontalLayoutWidget, "horizontalLayout");
    // Appends a named set's characters to the text; it shows "Conjunto" between choices.
    namedSetBox = make<BoundedComboBox>(horizontalLayoutWidget, "namedSetBox");
    namedSetBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    namedSetBox->setMinimumContentsLength(9);
    horizontalLayout->addWidget(namedSetBox);
    buttonSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout->addItem(buttonSpacer);
    for (auto [button, name] : {std::pair{&addChar, "addChar"}, std::pair{&openFile, "openFile"},
                                std::pair{&saveFile, "saveFile"}}) {
        *button = make<QPushButton>(horizontalLayoutWidget, name);
        setExpanding(*button);
        horizontalLayout->addWidget(*button);
    }
}

void Ui_MainWindow::setupFontGroup() {
    groupBox_6 = make<QGroupBox>(centralWidget, "groupBox_6");
    groupBox_6->setGeometry(QRect(490, 10, 251, 141));
    setExpanding(groupBox_6);
    setFont = make<QPushButton>(groupBox_6, "setFont");
    setFont->setGeometry(QRect(20, 26, 221, 28));
    QSizePolicy buttonPolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    buttonPolicy.setHorizontalStretch(0);
    buttonPolicy.setVerticalStretch(0);
    buttonPolicy.setHeightForWidth(setFont->sizePolicy().hasHeightForWidth());
    setFont->setSizePolicy(buttonPolicy);
    setFont->setMaximumSize(QSize(221, 31));
    // Between the button and the size row: the face the font draws with. Four rows share
    // the group, so each is a little shorter than a lone button would be.
    fontFace = make<QLabel>(groupBox_6, "fontFace");
    fontFace->setGeometry(QRect(20, 55, 221, 16));
    setupSizeRow();
    fitToCellButton = make<QPushButton>(groupBox_6, "fitToCellButton");
    fitToCellButton->setGeometry(QRect(20, 104, 221, 28));
}

void Ui_MainWindow::setupSizeRow() {
    layoutWidget2 = make<QWidget>(groupBox_6, "layoutWidget2");
    // As wide as the group allows: the size and the shift share the row.
    layoutWidget2->setGeometry(QRect(10, 72, 235, 28));
    horizontalLayout_2 = makeLayout<QHBoxLayout>(layoutWidget2, "horizontalLayout_2");
    horizontalLayout_2->setSpacing(3);
    const QFont labelFont = defaultFamilyFont(10);
    label_8 = make<QLabel>(layoutWidget2, "label_8");
    label_8->setFont(labelFont);
    horizontalLayout_2->addWidget(label_8);
    fontSize = make<QDoubleSpinBox>(layoutWidget2, "fontSize");
    QSizePolicy sizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    sizePolicy.setHorizontalStretch(0);
    sizePolicy.setVerticalStretch(0);
    sizePolicy.setHeightForWidth(fontSize->sizePolicy().hasHeightForWidth());
    fontSize->setSizePolicy(sizePolicy);
    fontSize->setMaximum(SettingLimits::kLargestPointSize);
    fontSize->setValue(kDefaultPointSize);
    horizontalLayout_2->addWidget(fontSize);
    // Beside the size, the pixels the text is drawn higher in the cell; under both, the
    // button that chooses them so that no glyph is clipped.
    shiftUpLabel = make<QLabel>(layoutWidget2, "shiftUpLabel");
    shiftUpLabel->setFont(labelFont);
    horizontalLayout_2->addWidget(shiftUpLabel);
    shiftUpBox = make<QSpinBox>(layoutWidget2, "shiftUpBox");
    shiftUpBox->setSizePolicy(sizePolicy);
    shiftUpBox->setRange(-SettingLimits::kLargestShift, SettingLimits::kLargestShift);
    shiftUpBox->setValue(0);
    horizontalLayout_2->addWidget(shiftUpBox);
}

void Ui_MainWindow::retranslateUi(QMainWindow *MainWindow) {
    MainWindow->setWindowTitle(QCoreApplication::translate("MainWindow", "Orvik Font"));
    alignType->clear();
    alignType->insertItems(0, {QCoreApplication::translate("MainWindow", "Esq."),
                               QCoreApplication::translate("MainWindow", "Dir.")});
    retranslateFileForm();
    retranslateRecipeMenu();
    groupBox->setTitle(QCoreApplication::translate("MainWindow", "Ver"));
    cellViewToggle->setText(QCoreApplication::translate("MainWindow", "Celula"));
    lineViewToggle->setText(QCoreApplication::translate("MainWindow", "Linha"));
    sampleText->setPlaceholderText(
        QCoreApplication::translate("MainWindow", "Amostra (vazia: 1a linha do texto)"));
    ImageDisplay->setText(QString());
    cellNote->setText(QString());
    groupBox_2->setTitle(QCoreApplication::translate("MainWindow", "Tamanho"));
    label_6->setText(QCoreApplication::translate("MainWindow", " x"));
    label_7->setText(QCoreApplication::translate("MainWindow", " y"));
    groupBox_3->setTitle(QCoreApplication::translate("MainWindow", "Codificacao"));
    fillEncodingItems(codeType);
    userDefinedBox->setText(QCoreApplication::translate("MainWindow", "Texto Custom"));
    groupBox_4->setTitle(QCoreApplication::translate("MainWindow", "Visualizar"));
    groupBox_5->setTitle(QCoreApplication::translate("MainWindow", "Config. Texto"));
    fillNamedSetItems(namedSetBox);
    addChar->setText(QCoreApplication::translate("MainWindow", "Add"));
    openFile->setText(QCoreApplication::translate("MainWindow", "Abrir Arq."));
    saveFile->setText(QCoreApplication::translate("MainWindow", "Salvar Arquivo"));
    retranslateFontGroup();
    creatFont->setText(QCoreApplication::translate("MainWindow", "Gerar Fonte"));
}

void Ui_MainWindow::retranslateFileForm() {
    // Each item carries its bits per pixel; a new language keeps the depth chosen, and the
    // window starts at 4 bits, the file it has always made.
    const QSignalBlocker keep(PointType);
    const int depth = PointType->count() > 0 ? PointType->currentIndex() : 2;
    PointType->clear();
    PointType->addItem(QCoreApplication::translate("MainWindow", "1bit"), 1);
    PointType->addItem(QCoreApplication::translate("MainWindow", "2bit"), 2);
    PointType->addItem(QCoreApplication::translate("MainWindow", "4bit"), 4);
    PointType->setCurrentIndex(depth);
    PointType->setToolTip(QCoreApplication::translate(
        "MainWindow",
        "Bits por pixel: 1bit e desenhado sem antialiasing, para telas monocromaticas"));
    sparseIndexBox->setText(QCoreApplication::translate("MainWindow", "Indice esparso"));
    sparseIndexBox->setToolTip(QCoreApplication::translate(
        "MainWindow", "So as entradas dos caracteres do texto: um arquivo muito menor, que "
                      "leitores sem indice esparso recusam"));
}

void Ui_MainWindow::retranslateRecipeMenu() {
    recipeMenu->setTitle(QCoreApplication::translate("MainWindow", "Receita"));
    openRecipe->setText(QCoreApplication::translate("MainWindow", "Abrir receita…"));
    saveRecipe->setText(QCoreApplication::translate("MainWindow", "Salvar receita…"));
}

void Ui_MainWindow::retranslateFontGroup() {
    groupBox_6->setTitle(QCoreApplication::translate("MainWindow", "Font"));
    setFont->setText(QCoreApplication::translate("MainWindow", "Def. Fonte"));
    label_8->setText(QCoreApplication::translate("MainWindow", "Tam. Fonte:"));
    shiftUpLabel->setText(QCoreApplication::translate("MainWindow", "Subir:"));
    shiftUpBox->setToolTip(QCoreApplication::translate(
        "MainWindow", "Pixels que o texto sobe na celula (negativo: desce)"));
    fitToCellButton->setText(QCoreApplication::translate("MainWindow", "Ajustar a celula"));
    fitToCellButton->setToolTip(QCoreApplication::translate(
        "MainWindow", "O maior tamanho e o deslocamento em que nenhum glifo e cortado"));
}
