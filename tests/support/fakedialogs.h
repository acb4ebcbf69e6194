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
        QString kind; // "warning", "open", "save", "font", "progress"
        QString title;
        QString text; // the warning's text, or the file dialog's filter
        QWidget *parent = nullptr;
        QString details;     // the warning's detailed text
        QStringList actions; // the warning's buttons besides Yes
        QString directory;   // where a file dialog starts, with the name it proposes
    };

    FakeDialogs();
    ~FakeDialogs() override;

    // Answers for the next file dialogs, in order; an empty name is a cancel. With none
    // queued, a file dialog is cancelled.
    QStringList fileNames;
    // Answers for the next warnings with actions, in order: the index of the action chosen,
    // -1 for Yes. With none queued, Yes.
    QList<int> actionChoices;
    // Answer for font dialogs: a font means accepted, none means cancelled.
    bool acceptFont = false;
    QFont chosenFont;
    // The font Qt's own font dialog gives when the user picks family and style in it (empty:
    // the style it selects for a family of its own accord).
    static QFont fontTheDialogGives(const QString &family, const QString &style = QString());

    // Progress dialogs: the first report cancels when cancelOnProgress is set; with
    // realProgress the plain Qt dialog is shown instead (and only recorded).
    bool cancelOnProgress = false;
    bool realProgress = false;
    QList<QPair<int, int>> progressReports;

    QList<Call> calls;
    QStringList warnings() const; // texts of the warnings shown, in order
    int count(const QString &kind) const;

    void warning(QWidget *parent, const QString &title, const QString &text,
                 const QString &details) override;
    int warningWithActions(QWidget *parent, const QString &title, const QString &text,
                           const QString &details, const QStringList &actions) override;
    QString getOpenFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter) override;
    QString getSaveFileName(QWidget *parent, const QString &caption, const QString &directory,
                            const QString &filter) override;
    QFont getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title) override;
    std::unique_ptr<ProgressDialog> openProgress(QWidget *parent, const QString &title) override;

    QFont lastInitialFont;

private:
    QString nextFileName();
};
