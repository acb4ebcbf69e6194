#include "app/boundedcombobox.h"

#include <QAbstractItemView>
#include <QScreen>

namespace {

// The span [start, start + length) moved by as little as it takes into [low, high), or to low
// when it is longer.
int keptInside(int start, int length, int low, int high) {
    if (start + length > high)
        start = high - length;
    return start < low ? low : start;
}

QRect keptInside(QRect box, const QRect &bounds) {
    box.moveLeft(keptInside(box.left(), box.width(), bounds.left(), bounds.right() + 1));
    box.moveTop(keptInside(box.top(), box.height(), bounds.top(), bounds.bottom() + 1));
    return box;
}

} // namespace

void BoundedComboBox::showPopup() {
    QComboBox::showPopup();
    QWidget *popup = view()->window();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    QRect bounds = window()->frameGeometry();
    if (!screen.isEmpty())
        bounds = bounds.intersected(screen);
    QRect box = popup->geometry();
    if (box.height() <= bounds.height())
        box = keptInside(box, bounds);
    if (!screen.isEmpty())
        box = keptInside(box, screen);
    popup->move(box.topLeft());
}
