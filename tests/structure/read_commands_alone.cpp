// The commands that read a font file back, linked with the format library alone. Run, it
// prints their names.

#include "cli/readcommands.h"

#include <QTextStream>

int main() {
    QTextStream out(stdout);
    for (const Command &command : {inspectCommand(), dumpCommand(), renderCommand()})
        out << command.name << '\n';
    return 0;
}
