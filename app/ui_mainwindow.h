#pragma once

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMainWindow;
class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollArea;
class QSpacerItem;
class QSpinBox;
class QStatusBar;
class QTextEdit;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The main window's controls at their fixed places. The pointers do not own: the widgets
// belong to the window's object tree. Each bears its widget's object name.
//
// The first names, up to statusBar, are fixed, in their order: they are the layout's first
// names, the window's slots are connected to them by name (on_creatFont_clicked ...), and
// other code and the tests find the controls by them, so they stay however little they say
// (groupBox_2, label_6, yWidth for the cell's height). The controls added since are named for
// what they are; a new control is too, and the code that owns it connects it, not by name.
class Ui_MainWindow {
public:
    QWidget *centralWidget;
    QComboBox *alignType;
    QComboBox *PointType;  // bits per pixel
    QGroupBox *groupBox;   // "Ver"
    QLabel *ImageDisplay;  // the preview character's cell
    QGroupBox *groupBox_2; // "Tamanho", the cell
    QWidget *layoutWidget;
    QHBoxLayout *horizontalLayout_3;
    QLabel *label_6;
    QSpinBox *xWidth; // width
    QLabel *label_7;
    QSpinBox *yWidth;      // height
    QGroupBox *groupBox_3; // "Codificacao"
    QWidget *layoutWidget1;
    QVBoxLayout *verticalLayout;
    QComboBox *codeType;
    QCheckBox *userDefinedBox; // "Texto Custom"
    QGroupBox *groupBox_4;     // "Visualizar"
    QLineEdit *previewChar;
    QGroupBox *groupBox_5; // "Config. Texto"
    QTextEdit *userDefinedText;
    QWidget *horizontalLayoutWidget;
    QHBoxLayout *horizontalLayout;
    QSpacerItem *buttonSpacer;
    QPushButton *addChar;
    QPushButton *openFile;
    QPushButton *saveFile;
    QGroupBox *groupBox_6; // "Font"
    QPushButton *setFont;
    QWidget *layoutWidget2;
    QHBoxLayout *horizontalLayout_2;
    QLabel *label_8; // "Tam. Fonte:"
    QDoubleSpinBox *fontSize;
    QPushButton *creatFont; // "Gerar Fonte"
    QMenuBar *menuBar;
    QToolBar *mainToolBar;
    QStatusBar *statusBar;

    // Added since. The "Ver" pane shows one of two views, chosen by two toggles: the preview
    // character's cell (ImageDisplay in cellArea), or a line of text composed as a display
    // draws it, with a note under each.
    QToolButton *cellViewToggle;
    QToolButton *lineViewToggle;
    QLineEdit *sampleText; // the line to compose; empty: the custom text's first line
    QScrollArea *cellArea;
    QScrollArea *lineArea;
    QLabel *lineDisplay;
    QLabel *cellNote;
    QLabel *lineNote;
    // Beside PointType, for a custom set: the sparse index.
    QHBoxLayout *fileFormLayout;
    QCheckBox *sparseIndexBox;
    // "Conjunto": appends a named set's characters to the custom text.
    QComboBox *namedSetBox;
    QLabel *fontFace; // the face the font draws with
    QLabel *shiftUpLabel;
    QSpinBox *shiftUpBox;
    QPushButton *fitToCellButton; // "Ajustar a celula"
    QMenu *recipeMenu;
    QAction *openRecipe;
    QAction *saveRecipe;
    QLabel *fileEstimate; // the size of the file the settings make
    QLabel *statusNote;   // what the last action did

    // Builds every control with its defaults, then connects the window's on_<name>_<signal>
    // slots by name.
    void setupUi(QMainWindow *MainWindow);
    void retranslateUi(QMainWindow *MainWindow);

private:
    void setupBars(QMainWindow *MainWindow);
    void setupPreviewGroup();
    void setupSizeGroup();
    void setupEncodingGroup();
    void setupPreviewCharGroup();
    void setupCustomTextGroup();
    void setupFontGroup();
    // The point size and the shift, in one row of the "Font" group.
    void setupSizeRow();
    void retranslateFileForm();
    void retranslateRecipeMenu();
    void retranslateFontGroup();
};
