#pragma once

#include <QComboBox>

// A combo box whose drop-down list stays inside the window it is in where the list fits
// there, and inside the screen always: a long list of choices low in the window opens upwards
// rather than past the window's bottom edge.
class BoundedComboBox : public QComboBox {
    Q_OBJECT

public:
    using QComboBox::QComboBox;
    void showPopup() override;
};
