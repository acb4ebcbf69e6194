// How long a text file takes to become a custom set, and how much memory it takes, as the
// command line and the window make it. Run it as the programs run, e.g.
//   QT_QPA_PLATFORM=offscreen ./bench_customtext --make linefeeds 67108864 lf.txt
//   QT_QPA_PLATFORM=offscreen ./bench_customtext --set lf.txt              # as --text-file
//   QT_QPA_PLATFORM=offscreen ./bench_customtext --set lf.txt --document   # through a document
//   QT_QPA_PLATFORM=offscreen ./bench_customtext --window lf.txt           # "Abrir Arq."
// --document is the yardstick: the box's text made by a QTextDocument, one block per line.
#include "app/mainwindow.h"
#include "dialogs/dialogs.h"
#include "fileio/outputfile.h"
#include "format/customset.h"
#include "render/defaultfont.h"
#include "text/customtext.h"
#include "text/textfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextStream>
#include <sys/resource.h>

namespace {

QTextStream out(stdout);

qint64 peakMebibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// One line of the bytes of a kind of text; repeated to the size asked for.
QByteArray pattern(const QString &kind) {
    if (kind == QLatin1String("linefeeds"))
        return QByteArray(4096, '\n');
    if (kind == QLatin1String("crlf"))
        return QByteArray("a line of a text written on another system\r\n");
    if (kind == QLatin1String("cjk")) {
        QString line;
        for (int i = 0; i < 4000; ++i)
            line += QChar(0x4E00 + (i * 7919) % 20902);
        return line.toUtf8();
    }
    if (kind == QLatin1String("random")) {
        QByteArray bytes(1 << 20, Qt::Uninitialized);
        QRandomGenerator generator(1);
        generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        return bytes;
    }
    return QByteArray();
}

int make(const QString &kind, qint64 size, const QString &path) {
    const QByteArray line = pattern(kind);
    if (line.isEmpty()) {
        out << "usage: --make linefeeds|crlf|cjk|random BYTES FILE\n";
        return 2;
    }
    // A file that could not be written in full would be timed as if it were whole.
    OutputFile file(path);
    Result<void> written = file.open();
    for (qint64 at = 0; written && at < size; at += line.size())
        written = file.write(line.left(int(qMin<qint64>(line.size(), size - at))));
    if (written)
        written = file.commit();
    if (!written) {
        out << path << ": " << written.reason() << '\n';
        return 1;
    }
    return 0;
}

QString throughDocument(const QString &text) {
    QTextDocument document;
    document.setPlainText(text);
    return document.toPlainText();
}

void report(const char *what, int characters, int members, qint64 ms) {
    out << what << ": " << members << " members from " << characters << " characters in "
        << ms / 1000.0 << " s, peak " << peakMebibytes() << " MiB\n";
}

int customSet(const QString &path, bool document) {
    QElapsedTimer timer;
    timer.start();
    const TextFileResult file = readTextFile(path);
    if (!file.ok()) {
        out << path << ": " << file.reason << '\n';
        return 1;
    }
    const QString text = document ? throughDocument(file.text) : asCustomBoxText(file.text);
    report(document ? "through a document" : "as the box", file.text.size(),
           collectCustomChars(text).size(), timer.elapsed());
    return 0;
}

// Answers the open dialog with the file and every notice at once.
class Answers final : public Dialogs {
public:
    explicit Answers(const QString &path) : m_path(path) {}
    void warning(QWidget *, const QString &, const QString &text, const QString &) override {
        out << "notice: " << text << '\n';
    }
    int warningWithActions(QWidget *parent, const QString &title, const QString &text,
                           const QString &details, const QStringList &) override {
        warning(parent, title, text, details);
        return -1;
    }
    QString getOpenFileName(QWidget *, const QString &, const QString &, const QString &) override {
        return m_path;
    }
    QString getSaveFileName(QWidget *, const QString &, const QString &, const QString &) override {
        return QString();
    }
    std::unique_ptr<ProgressDialog> openProgress(QWidget *parent, const QString &title) override {
        return standard().openProgress(parent, title);
    }
    QFont getFont(bool *ok, const QFont &initial, QWidget *, const QString &) override {
        *ok = false;
        return initial;
    }

private:
    QString m_path;
};

int window(const QString &path) {
    Answers answers(path);
    Dialogs::install(&answers);
    MainWindow main;
    main.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    main.findChild<QPushButton *>(QStringLiteral("openFile"))->click();
    // Until the window has drawn the box again.
    QApplication::processEvents();
    const QString text =
        main.findChild<QTextEdit *>(QStringLiteral("userDefinedText"))->toPlainText();
    report("the window", text.size(), collectCustomChars(text).size(), timer.elapsed());
    Dialogs::install(nullptr);
    return 0;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    installDefaultFontSubstitutions();
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() == 4 && arguments.at(0) == QLatin1String("--make"))
        return make(arguments.at(1), arguments.at(2).toLongLong(), arguments.at(3));
    if (arguments.size() >= 2 && arguments.at(0) == QLatin1String("--set"))
        return customSet(arguments.at(1), arguments.contains(QStringLiteral("--document")));
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("--window"))
        return window(arguments.at(1));
    out << "usage: bench_customtext --make KIND BYTES FILE | --set FILE [--document] | "
           "--window FILE\n";
    return 2;
}
