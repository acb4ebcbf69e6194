#pragma once

#include "dialogs/dialogs.h"

#include <QFont>
#include <QList>
#include <QStringList>

// Answers every dialog at once with what the test queued, and records what was asked.
// Installed for its lifetime.
class FakeDialogs final : public Dialogs {
public:
    struct Call {
        QString kind; // "warning", "open", "save", "font"
        QString title;
        QString text; // the warning's text, or the file dialog's filter
        QWidget *parent = nullptr;
    };

    FakeDialogs();
    ~FakeDialogs() override;

    // Answers for the next file dialogs, in order; an empty name is a cancel. With none
    // queued, a file dialog is cancelled.
    QStringList fileNames;
    // Answer for font dialogs: a font means accepted, none means cancelled.
    bool acceptFont = false;
    QFont chosenFont;

    QList<Call> calls;
    QStringList warnings() const; // texts of the warnings shown, in order
    int count(const QString &kind) const;

    void warning(QWidget *parent, const QString &title, const QString &text) override;
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter) override;
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter) override;
    QFont getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title) override;

    QFont lastInitialFont;

private:
    QString nextFileName();
};
