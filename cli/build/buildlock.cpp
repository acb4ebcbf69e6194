/*
 * Reads a recipe's lock from TOML into a BuildLock and turns a BuildLock back into text. readLock
 * parses the file and passes each font's table to readFont, while lockText prints the same keys,
 * so a key added to one side needs its counterpart on the other. Nothing is written to disk here:
 * the caller stores the text, and compares two texts to see whether the lock changed.
 */
#include "cli/build/buildlock.h"

#include "cli/options/tomltext.h"
#include "fileio/boundedread.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

// The library is built into this file alone, as into the recipe's reader.
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

namespace {

// 16 MiB, or 16777216 bytes; readLock reports a larger file as an error instead of parsing it.
constexpr qint64 kLargestLockBytes = 16 * 1024 * 1024;

// The parser's views are UTF-8 and need not end in a null byte, so the length goes along. The
// result is a copy that outlives the parsed document.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), int(text.size()));
}

// A missing key and a value that is not a string both give an empty string, not an error.
QString stringAt(const toml::table &table, const char *key) {
    const std::optional<std::string_view> value = table[key].value<std::string_view>();
    return value ? qt(*value) : QString();
}

LockedFont readFont(const toml::table &table) {
    LockedFont font;
    font.settings = stringAt(table, "settings");
    font.inputs = stringAt(table, "inputs");
    const std::optional<double> size = table["size"].value<double>();
    const std::optional<int64_t> shift = table["shift-up"].value<int64_t>();
    // The size decides whether there is a fit: without a shift the shift is 0, and a shift without
    // a size is dropped.
    if (size)
        font.fit = FitSettings{*size, int(shift.value_or(0))};
    if (const toml::array *faces = table["face"].as_array()) {
        // Elements that are not tables are skipped, and the order of the faces is kept.
        for (const toml::node &node : *faces) {
            if (const toml::table *face = node.as_table())
                font.faces.append({stringAt(*face, "family"), stringAt(*face, "style"),
                                   stringAt(*face, "file"), stringAt(*face, "sha256")});
        }
    }
    if (const toml::table *outputs = table["outputs"].as_table()) {
        for (auto &&[file, digest] : *outputs)
            font.outputs.append({qt(file.str()), qt(digest.value_or(std::string_view()))});
    }
    return font;
}

} // namespace

// Gives an empty string for a file the lock does not record, which assess then finds different
// from the digest of the file on disk.
QString LockedFont::outputSha256(const QString &file) const {
    for (const auto &output : outputs) {
        if (output.first == file)
            return output.second;
    }
    return QString();
}

// Three outcomes are told apart: no file (exists false, no error), a file that cannot be read or
// parsed (exists true, error set, lock empty), and a lock that was read.
LockReading readLock(const QString &path) {
    LockReading reading;
    if (!QFileInfo::exists(path))
        return reading;
    reading.exists = true;
    const BoundedRead read = readBounded(path, kLargestLockBytes);
    if (!read.ok()) {
        reading.error =
            QStringLiteral("cannot read '%1': %2")
                .arg(path, read.tooLarge ? QStringLiteral("the file is too large") : read.error);
        return reading;
    }
    try {
        // The path is passed along as the source's name; the text itself is a view of read.bytes,
        // which must live until parsing is done.
        const toml::table document =
            toml::parse(std::string_view(read.bytes.constData(), size_t(read.bytes.size())),
                        std::string(path.toStdString()));
        if (const toml::table *fonts = document["font"].as_table()) {
            for (auto &&[name, node] : *fonts) {
                if (const toml::table *table = node.as_table())
                    reading.lock.fonts.insert(qt(name.str()), readFont(*table));
            }
        }
    } catch (const toml::parse_error &error) {
        reading.error = QStringLiteral("%1:%2: %3")
                            .arg(path)
                            .arg(error.source().begin.line)
                            .arg(qt(error.description()));
    }
    return reading;
}

QByteArray lockText(const BuildLock &lock, const QString &recipeName) {
    QString text = QStringLiteral("# What drew each font of %1 and what it made, written by "
                                  "orvik-font-cli build.\n# Commit it with the recipe; "
                                  "'orvik-font-cli build --update-lock' renews it.\n")
                       .arg(recipeName);
    // The map runs in key order, so equal locks give equal bytes, which updateLockFile relies on.
    for (auto it = lock.fonts.cbegin(); it != lock.fonts.cend(); ++it) {
        const LockedFont &font = it.value();
        const QString table = QStringLiteral("font.") + tomlKey(it.key());
        text += QStringLiteral("\n[%1]\nsettings = %2\ninputs = %3\n")
                    .arg(table, tomlString(font.settings), tomlString(font.inputs));
        // These keys must stay above the face and outputs tables, since in TOML a key belongs to
        // the last header before it. A size of 11.5 is written as 11.50.
        if (font.fit)
            text += QStringLiteral("size = %1\nshift-up = %2\n")
                        .arg(QString::number(font.fit->pointSize, 'f', 2))
                        .arg(font.fit->shiftUp);
        for (const LockedFace &face : font.faces) {
            text +=
                QStringLiteral("\n[[%1.face]]\nfamily = %2\nstyle = %3\nfile = %4\nsha256 = %5\n")
                    .arg(table, tomlString(face.family), tomlString(face.style),
                         tomlString(face.file), tomlString(face.sha256));
        }
        // This header is written even for a font without outputs.
        text += QStringLiteral("\n[%1.outputs]\n").arg(table);
        for (const auto &output : font.outputs)
            text += QStringLiteral("%1 = %2\n")
                        .arg(tomlString(output.first), tomlString(output.second));
    }
    return text.toUtf8();
}

// The five characters taken off are those of .toml: sub/set.toml gives sub/set.lock, and a recipe
// called plain gives plain.lock. The comparison minds case, so Set.TOML gives Set.TOML.lock.
QString lockPathFor(const QString &recipePath) {
    const QFileInfo recipe(recipePath);
    const QString base = recipe.fileName().endsWith(QLatin1String(".toml"))
                             ? recipe.fileName().chopped(5)
                             : recipe.fileName();
    return recipe.dir().filePath(base + QStringLiteral(".lock"));
}
