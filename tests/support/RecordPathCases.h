// The records of one small file and how lexorium-cli writes their paths: search prints the
// display path, diff and the PO msgctxt the record path. lexorium-cli's tests check that it prints
// exactly these, the window's that each leads back to its record; so both agree on one table.
#pragma once

#include "DatBytes.h"

#include <QList>
#include <QString>

struct RecordPathCase {
    const char* tag;
    // The row among its siblings at each level below the root.
    QList<int> rows;
    QString displayPath;
    QString recordPath;
    // What the PO file holds between the quotes of msgctxt.
    QString poContext;
};

// Every record with a text, in file order, each text "text N" (N from 1), or "changed N".
inline QByteArray RecordPathFile(bool changed = false)
{
    int next = 0;
    const auto text = [&next, changed] {
        return (changed ? u"changed %1"_qs : u"text %1"_qs).arg(++next);
    };
    return DatBytes()
        .Block(1, 4)
        .Branch(u"Dialogs")
        .Block(1, 1)
        .Branch(u"Captain")
        .Block(1, 3)
        .Leaf(u"Greeting", text())
        .Leaf(u"Greeting", text())
        .Leaf(u"Farewell", text())
        .Leaf(u"Odd/Name#1\\", text())
        .Branch(u"Items")
        .Block(0, 2)
        .Short(0, u"", text())
        .Short(0, u"", text())
        .Branch(u"Меню")
        .Block(1, 1)
        .Branch(u"Подменю")
        .Block(1, 1)
        .Leaf(u"Пункт", text())
        .bytes;
}

inline const QList<RecordPathCase>& RecordPathCases()
{
    static const QList<RecordPathCase> cases{
        {"first of a repeated name", {0, 0, 0}, u"Dialogs / Captain / Greeting"_qs,
         u"Dialogs/Captain/Greeting"_qs, u"Dialogs/Captain/Greeting"_qs},
        {"second of a repeated name", {0, 0, 1}, u"Dialogs / Captain / Greeting"_qs,
         u"Dialogs/Captain/Greeting#2"_qs, u"Dialogs/Captain/Greeting#2"_qs},
        {"single name", {0, 0, 2}, u"Dialogs / Captain / Farewell"_qs, u"Dialogs/Captain/Farewell"_qs,
         u"Dialogs/Captain/Farewell"_qs},
        {"name with / # and \\", {1}, u"Odd/Name#1\\"_qs, u"Odd\\/Name\\#1\\\\"_qs,
         u"Odd\\\\/Name\\\\#1\\\\\\\\"_qs},
        {"first empty name", {2, 0}, u"Items / #1"_qs, u"Items/#1"_qs, u"Items/#1"_qs},
        {"second empty name", {2, 1}, u"Items / #2"_qs, u"Items/#2"_qs, u"Items/#2"_qs},
        {"Cyrillic, three levels", {3, 0, 0}, u"Меню / Подменю / Пункт"_qs, u"Меню/Подменю/Пункт"_qs,
         u"Меню/Подменю/Пункт"_qs},
    };
    return cases;
}
