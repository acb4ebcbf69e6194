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
// belong to the window's object tree.
class Ui_MainWindow {
public:
    QWidget *centralWidget;
    QComboBox *alignType;
    QComboBox *PointType;
    QGroupBox *groupBox;
    // The "Ver" pane shows one of two views, chosen by two toggles: the preview character's
    // cell, or a line of text composed as a display draws it.
    QToolButton *cellView;
    QToolButton *lineView;
    QLineEdit *sampleText;
    QScrollArea *cellArea;
    QLabel *ImageDisplay;
    QScrollArea *lineArea;
    QLabel *lineDisplay;
    QLabel *previewNote;
    QLabel *lineNote;
    QGroupBox *groupBox_2;
    QWidget *layoutWidget;
    QHBoxLayout *horizontalLayout_3;
    QLabel *label_6;
    QSpinBox *xWidth;
    QLabel *label_7;
    QSpinBox *yWidth;
    QGroupBox *groupBox_3;
    QWidget *layoutWidget1;
    QVBoxLayout *verticalLayout;
    QComboBox *codeType;
    QCheckBox *userDefinedBox;
    QHBoxLayout *fileFormLayout;
    QCheckBox *sparseIndex;
    QGroupBox *groupBox_4;
    QLineEdit *previewChar;
    QGroupBox *groupBox_5;
    QTextEdit *userDefinedText;
    QWidget *horizontalLayoutWidget;
    QHBoxLayout *horizontalLayout;
    QComboBox *charSet;
    QSpacerItem *buttonSpacer;
    QPushButton *addChar;
    QPushButton *openFile;
    QPushButton *saveFile;
    QGroupBox *groupBox_6;
    QPushButton *setFont;
    QLabel *fontFace;
    QWidget *layoutWidget2;
    QHBoxLayout *horizontalLayout_2;
    QLabel *label_8;
    QDoubleSpinBox *fontSize;
    QLabel *shiftLabel;
    QSpinBox *shiftUp;
    QPushButton *fitFont;
    QPushButton *creatFont;
    QMenuBar *menuBar;
    QMenu *recipeMenu;
    QAction *openRecipe;
    QAction *saveRecipe;
    QToolBar *mainToolBar;
    QStatusBar *statusBar;
    QLabel *fileEstimate;
    QLabel *statusNote;

    // Builds every control with its defaults, then connects the window's on_<name>_<signal>
    // slots by name.
    void setupUi(QMainWindow *MainWindow);
    void retranslateUi(QMainWindow *MainWindow);

private:
    void setupPreviewGroup();
    void setupSizeGroup();
    void setupEncodingGroup();
    void setupPreviewCharGroup();
    void setupCustomTextGroup();
    void setupFontGroup();
};
