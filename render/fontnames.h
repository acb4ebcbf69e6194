#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// A family's names in every language its fonts give. Fontconfig lists a family under the name
// of the locale's language first, and Qt's font database takes that one: a Chinese locale
// lists "文泉驿正黑" where another lists "WenQuanYi Zen Hei". These find one face by any of
// its names, and name it so that every locale finds it. Need a QGuiApplication.

// The family as the font database lists it, given any name fontconfig knows for it; the name
// itself when the database lists it or fontconfig knows no family of that name.
QString listedFamilyName(const QString &family);

// A name of the family that finds it in every locale: its English name, or its only one.
QString portableFamilyName(const QString &family);

// The family's styles as the font database lists them, each with every name fontconfig knows
// for it (the listed one first).
QVector<QStringList> styleNamesOfFamily(const QString &family);

// A name of the family's style that finds it in every locale: its English name, or the style.
QString portableStyleName(const QString &family, const QString &style);
