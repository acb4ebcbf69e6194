#include "dialogs/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace {

class QtDialogs final : public Dialogs {
public:
    void warning(QWidget *parent, const QString &title, const QString &text) override {
        QMessageBox::warning(parent, title, text, QMessageBox::Yes, QMessageBox::NoButton);
    }
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter) override {
        return QFileDialog::getOpenFileName(parent, caption, directory, filter);
    }
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter) override {
        return QFileDialog::getSaveFileName(parent, caption, directory, filter);
    }
    QFont getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title) override {
        return QFontDialog::getFont(ok, initial, parent, title);
    }
};

Dialogs *installedDialogs = nullptr;

} // namespace

Dialogs &Dialogs::current() {
    static QtDialogs defaultDialogs;
    return installedDialogs ? *installedDialogs : defaultDialogs;
}

void Dialogs::install(Dialogs *dialogs) {
    installedDialogs = dialogs;
}

void showNotice(QWidget *parent, const QString &text) {
    Dialogs::current().warning(parent, QStringLiteral("Aviso"), text);
}
