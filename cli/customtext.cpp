#include "cli/customtext.h"

#include "cli/generateoptions.h"
#include "text/textfile.h"

#include <QTextDocument>

QString asCustomBoxText(const QString &text) {
    QTextDocument document;
    document.setPlainText(text);
    return document.toPlainText();
}

RepertoireChoice chooseRepertoire(const CliOptions &options) {
    RepertoireChoice choice;
    if (options.text) {
        choice.repertoire = {true, asCustomBoxText(*options.text)};
    } else if (options.textFile) {
        const TextFileResult file = readTextFile(*options.textFile);
        if (!file.ok()) {
            choice.error = QStringLiteral("cannot read text file '%1': %2")
                               .arg(*options.textFile, file.reason);
            return choice;
        }
        choice.repertoire = {true, asCustomBoxText(file.text)};
    }
    return choice;
}
