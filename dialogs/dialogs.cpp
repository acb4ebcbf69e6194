#include "dialogs/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace {

class QtProgressDialog final : public ProgressDialog {
public:
    QtProgressDialog(QWidget *parent, const QString &title) : m_dialog(parent) {
        m_dialog.setWindowTitle(title);
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setCancelButtonText(QCoreApplication::translate("Dialogs", "Cancelar"));
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.setMinimumDuration(0);
        m_dialog.setValue(0);
    }

    void setProgress(int done, int total) override {
        // A modal progress dialog handles events inside setValue: never re-enter it.
        if (m_updating)
            return;
        m_updating = true;
        m_dialog.setMaximum(qMax(total, 1));
        m_dialog.setLabelText(
            QCoreApplication::translate("Dialogs", "%1 de %2 glifos").arg(done).arg(total));
        m_dialog.setValue(done);
        m_updating = false;
    }

    bool wasCancelled() const override { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
    bool m_updating = false;
};

// Qt's details box is as narrow as the buttons and five lines high: a path or a command line
// would wrap out of sight. Wider (within the screen) and a few lines higher, the first lines
// of the details are read without scrolling.
void widenDetails(QMessageBox &box) {
    auto *details = box.findChild<QTextEdit *>();
    if (!details)
        return;
    constexpr int kWidth = 640;
    constexpr int kLines = 8;
    const QScreen *screen = box.screen();
    const int room = screen ? screen->availableGeometry().width() * 3 / 4 : kWidth;
    details->setMinimumWidth(qMin(kWidth, room));
    const int frame = 2 * details->frameWidth() + 2 * int(details->document()->documentMargin());
    details->setFixedHeight(kLines * details->fontMetrics().lineSpacing() + frame);
}

class QtDialogs final : public Dialogs {
public:
    void warning(QWidget *parent, const QString &title, const QString &text,
                 const QString &details) override {
        if (details.isEmpty()) {
            QMessageBox::warning(parent, title, text, QMessageBox::Yes, QMessageBox::NoButton);
            return;
        }
        warningWithActions(parent, title, text, details, QStringList());
    }
    int warningWithActions(QWidget *parent, const QString &title, const QString &text,
                           const QString &details, const QStringList &actions) override {
        // As the static call builds it, with no default button set, plus the details.
        QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes, parent);
        box.setDetailedText(details);
        widenDetails(box);
        QList<QAbstractButton *> buttons;
        for (const QString &action : actions)
            buttons << box.addButton(action, QMessageBox::ActionRole);
        box.exec();
        return buttons.indexOf(box.clickedButton());
    }
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter) override {
        return QFileDialog::getOpenFileName(parent, caption, directory, filter);
    }
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter) override {
        return QFileDialog::getSaveFileName(parent, caption, directory, filter);
    }
    std::unique_ptr<ProgressDialog> openProgress(QWidget *parent, const QString &title) override {
        return std::make_unique<QtProgressDialog>(parent, title);
    }

    QFont getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title) override {
        return QFontDialog::getFont(ok, initial, parent, title);
    }
};

Dialogs *installedDialogs = nullptr;

} // namespace

Dialogs &Dialogs::current() {
    return installedDialogs ? *installedDialogs : standard();
}

Dialogs &Dialogs::standard() {
    static QtDialogs qtDialogs;
    return qtDialogs;
}

void Dialogs::install(Dialogs *dialogs) {
    installedDialogs = dialogs;
}

namespace {

QString noticeTitle() {
    return QCoreApplication::translate("Dialogs", "Aviso");
}

} // namespace

void showNotice(QWidget *parent, const QString &text, const QString &details) {
    Dialogs::current().warning(parent, noticeTitle(), text, details);
}

int showNoticeWithActions(QWidget *parent, const QString &text, const QString &details,
                          const QStringList &actions) {
    return Dialogs::current().warningWithActions(parent, noticeTitle(), text, details, actions);
}
