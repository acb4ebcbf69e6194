#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

// A window-modal progress dialog over long work, with a Cancel button. The work's owner polls
// it: it shows what it is given and tells whether the user asked to cancel.
class ProgressDialog {
public:
    virtual ~ProgressDialog() = default;
    virtual void setProgress(int done, int total) = 0;
    virtual bool wasCancelled() const = 0;
};

// Every modal dialog of the windows goes through here. The default implementation makes
// the plain QMessageBox / QFileDialog / QFontDialog calls; tests install one that answers
// at once and records what was asked, so nothing blocks.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A notice, refusal or success alike: a warning box with the single button Yes and no
    // default button. Details, when there are any, are the box's detailed text: there to
    // read without another dialog in the way.
    virtual void warning(QWidget *parent, const QString &title, const QString &text,
                         const QString &details) = 0;
    // The same box with buttons of actions beside Yes; any button closes it. Returns the
    // index of the action chosen, or -1 when the box was closed with Yes or otherwise.
    virtual int warningWithActions(QWidget *parent, const QString &title, const QString &text,
                                   const QString &details, const QStringList &actions) = 0;
    virtual QString getOpenFileName(QWidget *parent, const QString &caption,
                                    const QString &directory, const QString &filter) = 0;
    virtual QString getSaveFileName(QWidget *parent, const QString &caption,
                                    const QString &directory, const QString &filter) = 0;
    // Shown until the returned dialog is destroyed.
    virtual std::unique_ptr<ProgressDialog> openProgress(QWidget *parent, const QString &title) = 0;

    // ok tells whether the user accepted the dialog.
    virtual QFont getFont(bool *ok, const QFont &initial, QWidget *parent,
                          const QString &title) = 0;

    // The dialogs in use; the default ones unless others were installed.
    static Dialogs &current();
    // The default ones: the plain Qt dialogs.
    static Dialogs &standard();
    // Installs dialogs (not owned); nullptr restores the default ones.
    static void install(Dialogs *dialogs);
};

// Shows a notice with the title every notice of the tool carries.
void showNotice(QWidget *parent, const QString &text, const QString &details = QString());
// The same with actions beside Yes: the index of the one chosen, or -1.
int showNoticeWithActions(QWidget *parent, const QString &text, const QString &details,
                          const QStringList &actions);
