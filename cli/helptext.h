#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QPair>
#include <QString>

// Help in the layout of Qt's parser, which needs an application object to write its own:
// the usage line, the description, then the options and the arguments in two columns, the
// descriptions wrapped to 79 columns.
struct HelpText {
    QString usage;
    QString description;
    QList<QCommandLineOption> options;
    QList<QPair<QString, QString>> arguments; // name, description
};

QString formatHelp(const HelpText &help);
