#include "cli/command/closestname.h"

#include <QVector>
#include <algorithm>

namespace {

// Edits that turn a into b: a letter inserted, deleted or replaced, or two neighbours swapped.
int editDistance(const QString &a, const QString &b) {
    const int rows = a.size() + 1;
    const int columns = b.size() + 1;
    QVector<int> distance(rows * columns);
    const auto at = [&](int i, int j) -> int & { return distance[i * columns + j]; };
    for (int i = 0; i < rows; ++i)
        at(i, 0) = i;
    for (int j = 0; j < columns; ++j)
        at(0, j) = j;
    for (int i = 1; i < rows; ++i) {
        for (int j = 1; j < columns; ++j) {
            const int replaced = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + replaced});
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(rows - 1, columns - 1);
}

// A word of five letters may be one edit off, a longer one two: further, any short name
// would be "close" ("cell" is two from "help").
int mostEditsFor(const QString &typed) {
    return typed.size() <= 5 ? 1 : 2;
}

} // namespace

QString closestName(const QString &typed, const QStringList &names) {
    const QString word = typed.toLower();
    if (word.isEmpty())
        return QString();
    QString best;
    int bestDistance = mostEditsFor(word) + 1;
    bool tied = false;
    for (const QString &name : names) {
        const QString candidate = name.toLower();
        // A start of two letters or more counts as one edit: near, but a typo nearer.
        const int distance =
            word.size() >= 2 && word.size() < candidate.size() && candidate.startsWith(word)
                ? 1
                : editDistance(word, candidate);
        if (distance < bestDistance) {
            best = name;
            bestDistance = distance;
            tied = false;
        } else if (distance == bestDistance && name != best) {
            tied = true;
        }
    }
    return tied ? QString() : best;
}

QString nearestName(const QString &typed, const QStringList &names) {
    QString best;
    int bestDistance = -1;
    for (const QString &name : names) {
        const int distance = editDistance(typed.toLower(), name.toLower());
        if (bestDistance < 0 || distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}
