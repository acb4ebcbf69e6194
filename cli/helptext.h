#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QPair>
#include <QString>

// Help in the layout of Qt's parser, which needs an application object to write its own:
// the usage line, the description, then the options and further sections (the commands, or
// a command's arguments) in two columns, the descriptions wrapped to 79 columns.
struct HelpText {
    using Rows = QList<QPair<QString, QString>>; // name, description
    QString usage;
    QString description;
    QList<QCommandLineOption> options;
    QList<QPair<QString, Rows>> sections; // title, rows
};

QString formatHelp(const HelpText &help);
