#include "app/customtextfiles.h"

#include "app/lastfolder.h"
#include "dialogs/dialogs.h"
#include "fileio/filewriter.h"
#include "fontfile/notices.h"
#include "text/customtext.h"
#include "text/textfile.h"

#include <QCoreApplication>
#include <QTextEdit>

namespace {

const QString kTextFilter = QStringLiteral("*.txt");

// The longest text the box is given whole: it lays out every line and every paragraph at once,
// on the window's thread, about a second for this many line feeds and minutes for millions.
// A longer text is given as its distinct characters, which make the same custom set.
constexpr int kLongestBoxText = 65536;

struct BoxText {
    QString text;
    int fileCharacters = 0; // set when the box is given the distinct characters only
};

BoxText boxTextOf(QString text) {
    if (text.size() <= kLongestBoxText)
        return {std::move(text), 0};
    const int characters = text.size();
    return {distinctCharacters(asCustomBoxText(std::move(text))), characters};
}

QString distinctOnlyDetails(const BoxText &box) {
    return QCoreApplication::translate(
               "MainWindow", "O arquivo tem %1 caracteres; a caixa recebe so os %2 caracteres "
                             "distintos, na ordem em que aparecem, que fazem o mesmo conjunto "
                             "custom. \"Salvar Arquivo\" grava o texto da caixa.")
        .arg(box.fileCharacters)
        .arg(box.text.size());
}

} // namespace

void CustomTextFiles::open() {
    const QString fileName =
        Dialogs::current().getOpenFileName(m_window, QString(), m_lastFolder.folder(), kTextFilter);
    if (fileName.isEmpty())
        return;
    m_lastFolder.remember(fileName);
    TextFileResult file = readTextFile(fileName);
    if (!file.ok()) {
        // Keep what the user typed: a file that cannot be read replaces nothing.
        showNotice(m_window, noticeText(NoticeId::ReadFailed),
                   textFileReadDetails(file.tooLarge, file.reason));
        return;
    }
    const BoxText box = boxTextOf(std::move(file.text));
    // Plain text: markup in a file is part of the custom set, never formatting.
    m_box->setPlainText(box.text);
    if (box.fileCharacters > 0)
        showNotice(m_window, noticeText(NoticeId::DistinctCharactersOnly),
                   distinctOnlyDetails(box));
    // Read as before, but not in silence: a zero byte is most likely a file that is no text.
    if (file.firstZeroByte >= 0)
        showNotice(m_window, noticeText(NoticeId::TextWithZeroByte),
                   zeroByteDetails(file.firstZeroByte, file.cutAtZeroByte));
}

void CustomTextFiles::save() {
    const QString fileName =
        Dialogs::current().getSaveFileName(m_window, QString(), m_lastFolder.folder(), kTextFilter);
    if (fileName.isEmpty())
        return;
    m_lastFolder.remember(fileName);
    const QByteArray bytes = m_box->toPlainText().toLocal8Bit();
    if (const Result<void> written = writeFileBytes(fileName, bytes); !written) {
        showNotice(m_window, noticeText(NoticeId::WriteFailed), written.reason());
        return;
    }
    showNotice(m_window, noticeText(NoticeId::Saved));
}
