#include "support/fakedialogs.h"

#include <QFontDialog>

FakeDialogs::FakeDialogs() {
    Dialogs::install(this);
}

FakeDialogs::~FakeDialogs() {
    Dialogs::install(nullptr);
}

QStringList FakeDialogs::warnings() const {
    QStringList texts;
    for (const Call &call : calls) {
        if (call.kind == QLatin1String("warning"))
            texts << call.text;
    }
    return texts;
}

int FakeDialogs::count(const QString &kind) const {
    int n = 0;
    for (const Call &call : calls)
        n += call.kind == kind ? 1 : 0;
    return n;
}

void FakeDialogs::warning(QWidget *parent, const QString &title, const QString &text,
                          const QString &details) {
    calls.append({QStringLiteral("warning"), title, text, parent, details, {}, QString()});
}

int FakeDialogs::warningWithActions(QWidget *parent, const QString &title, const QString &text,
                                    const QString &details, const QStringList &actions) {
    calls.append({QStringLiteral("warning"), title, text, parent, details, actions, QString()});
    return actionChoices.isEmpty() ? -1 : actionChoices.takeFirst();
}

QString FakeDialogs::getOpenFileName(QWidget *parent, const QString &caption,
                                     const QString &directory, const QString &filter) {
    calls.append({QStringLiteral("open"), caption, filter, parent, QString(), {}, directory});
    return nextFileName();
}

QString FakeDialogs::getSaveFileName(QWidget *parent, const QString &caption,
                                     const QString &directory, const QString &filter) {
    calls.append({QStringLiteral("save"), caption, filter, parent, QString(), {}, directory});
    return nextFileName();
}

QFont FakeDialogs::fontTheDialogGives(const QString &family, const QString &style) {
    QFontDialog dialog;
    QFont wanted(family);
    wanted.setStyleName(style);
    dialog.setCurrentFont(wanted);
    return dialog.currentFont();
}

QFont FakeDialogs::getFont(bool *ok, const QFont &initial, QWidget *parent, const QString &title) {
    calls.append({QStringLiteral("font"), title, QString(), parent, QString(), {}, QString()});
    lastInitialFont = initial;
    *ok = acceptFont;
    return acceptFont ? chosenFont : initial;
}

namespace {

class FakeProgress final : public ProgressDialog {
public:
    explicit FakeProgress(FakeDialogs &dialogs) : m_dialogs(dialogs) {}
    void setProgress(int done, int total) override {
        m_dialogs.progressReports.append({done, total});
        m_cancelled = m_cancelled || (m_dialogs.cancelOnProgress && done > 0);
    }
    bool wasCancelled() const override { return m_cancelled; }

private:
    FakeDialogs &m_dialogs;
    bool m_cancelled = false;
};

} // namespace

std::unique_ptr<ProgressDialog> FakeDialogs::openProgress(QWidget *parent, const QString &title) {
    calls.append({QStringLiteral("progress"), title, QString(), parent, QString(), {}, QString()});
    if (realProgress)
        return Dialogs::standard().openProgress(parent, title);
    return std::make_unique<FakeProgress>(*this);
}

QString FakeDialogs::nextFileName() {
    return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
}
