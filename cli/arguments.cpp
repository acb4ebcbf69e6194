#include "cli/arguments.h"

#include <QTextCodec>

QString decodeArgument(const QByteArray &bytes) {
    QTextCodec *codec = QTextCodec::codecForLocale();
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString text = codec->toUnicode(bytes.constData(), bytes.size(), &state);
    // An incomplete sequence at the end waits in the state for more bytes that never come.
    if (state.remainingChars > 0)
        text += codec->toUnicode(bytes.right(state.remainingChars));
    return text;
}

QStringList decodeArguments(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << decodeArgument(QByteArray(argv[i]));
    return arguments;
}
