// Versions of a DAT file made through its lossless JSON form (lexorium-cli export --format json,
// then build): texts changed, records added and removed by path, as a translator or a game
// update changes a file.
#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QTest>

class JsonTreeEdit {
public:
    explicit JsonTreeEdit(const QByteArray& json)
        : fTop(QJsonDocument::fromJson(json).object())
        , fRecords(fTop.value(u"records").toArray())
    {
    }

    // path: the names from the root down, joined by "/"; each step is the first of its name.
    JsonTreeEdit& SetText(const QString& path, const QString& text)
    {
        const qsizetype at = IndexOf(path);
        QJsonObject record = fRecords[at].toObject();
        record[u"text"] = text;
        fRecords[at] = record;
        return *this;
    }

    // The record and every record below it.
    JsonTreeEdit& Remove(const QString& path)
    {
        const qsizetype at = IndexOf(path);
        const int depth = Depth(at);
        AddToCount(ParentOf(at), -1);
        qsizetype end = at + 1;
        while (end < fRecords.size() && Depth(end) > depth)
            ++end;
        while (end-- > at)
            fRecords.removeAt(at);
        return *this;
    }

    // A new leaf right after the record at path and the records below it, as its next sibling.
    JsonTreeEdit& InsertAfter(const QString& path, const QString& name, const QString& text)
    {
        const qsizetype at = IndexOf(path);
        const int depth = Depth(at);
        const qsizetype parent = ParentOf(at);
        const int holderKind = (parent < 0 ? fTop : fRecords[parent].toObject()).value(u"blockKind").toInt();
        qsizetype end = at + 1;
        while (end < fRecords.size() && Depth(end) > depth)
            ++end;
        // A short record stores no attributes: they keep their defaults, 0 and 1.
        fRecords.insert(end, QJsonObject{{u"depth"_qs, depth}, {u"type"_qs, 0},
                                         {u"attr1"_qs, holderKind == 1 ? 9000 : 0}, {u"attr2"_qs, 1},
                                         {u"blockKind"_qs, 255}, {u"count"_qs, 0}, {u"name"_qs, name},
                                         {u"text"_qs, text}});
        AddToCount(parent, +1);
        return *this;
    }

    JsonTreeEdit& SetBlockKind(const QString& path, int kind)
    {
        const qsizetype at = IndexOf(path);
        QJsonObject branch = fRecords[at].toObject();
        branch[u"blockKind"] = kind;
        fRecords[at] = branch;
        return *this;
    }

    // The records of the branch at path take the attributes a short record is read with, 0 and 1,
    // as a block made short needs; they must be leaves.
    JsonTreeEdit& DropAttributes(const QString& path)
    {
        const qsizetype at = IndexOf(path);
        for (qsizetype child = at + 1; child < fRecords.size() && Depth(child) > Depth(at); ++child) {
            QJsonObject record = fRecords[child].toObject();
            if (Depth(child) > Depth(at) + 1 || record.value(u"type").toInt() == 2)
                qFatal("%s holds a branch, which short records cannot hold", qPrintable(path));
            record[u"attr1"] = 0;
            record[u"attr2"] = 1;
            fRecords[child] = record;
        }
        return *this;
    }

    QByteArray Json() const
    {
        QJsonObject top = fTop;
        top[u"records"] = fRecords;
        return QJsonDocument(top).toJson();
    }

private:
    int Depth(qsizetype at) const { return fRecords[at].toObject().value(u"depth").toInt(); }

    qsizetype IndexOf(const QString& path) const
    {
        const QStringList names = path.split(u'/');
        qsizetype step = 0;
        for (qsizetype at = 0; at < fRecords.size(); ++at) {
            const int depth = Depth(at);
            if (depth <= step)
                step = depth - 1;
            if (depth == step + 1 && fRecords[at].toObject().value(u"name").toString() == names[step]) {
                if (++step == names.size())
                    return at;
            }
        }
        qFatal("no record %s in the JSON", qPrintable(path));
        return -1;
    }

    // The index of the record's parent, -1 for the root.
    qsizetype ParentOf(qsizetype at) const
    {
        const int depth = Depth(at);
        while (at-- > 0)
            if (Depth(at) < depth)
                return at;
        return -1;
    }

    void AddToCount(qsizetype parent, int change)
    {
        QJsonObject holder = parent < 0 ? fTop : fRecords[parent].toObject();
        holder[u"count"] = holder.value(u"count").toInt() + change;
        if (parent < 0)
            fTop = holder;
        else
            fRecords[parent] = holder;
    }

    QJsonObject fTop;
    QJsonArray fRecords;
};
