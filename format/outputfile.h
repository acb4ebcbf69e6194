#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file that is opened before its content is made and put in place only when it is
// complete: open() refuses at once a name that cannot be written, write() may be called as
// often as needed, commit() replaces an existing file atomically. Until commit succeeds,
// after any failure, after discard() and when the object goes away uncommitted, nothing at
// the name has changed and no temporary file is left beside it.
//
// Each step returns the reason it failed (the system's error text), or an empty string.
class OutputFile {
public:
    explicit OutputFile(const QString &fileName);
    ~OutputFile();

    // Refuses an existing name that is not a regular file (a directory, a device, a FIFO,
    // a socket) before anything is created.
    QString open();
    QString write(const QByteArray &bytes);
    QString commit();
    void discard();

    // The open file itself, for a writer that streams into it and seeks back; what it writes
    // is put in place by commit() like the rest.
    QIODevice &device() { return m_file; }

private:
    QString failAndDiscard();

    QSaveFile m_file;
};

// Whether both paths name one file, as the files they name: through symbolic links and other
// spellings, and for names that do not exist yet by their folder. An output that is one of
// the run's inputs would replace it.
bool isSameFile(const QString &first, const QString &second);
