// The cached record paths the journal writes are spelled as RecordPathOf spells them, for every
// record of a tree with repeated names at several levels, asked in any order.
#include "model/paths/RecordLookup.h"
#include "model/paths/RecordPathCache.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <QTest>

class RecordPathCacheTest : public QObject {
    Q_OBJECT

private slots:
    void SpellsEveryPathAsRecordPathOf();
};

void RecordPathCacheTest::SpellsEveryPathAsRecordPathOf()
{
    // root { A { X, X, Y }, B, A { X #, A/B }, A }
    TItem root;
    const auto add = [](TItem& parent, const char16_t* name) {
        TItem* child = parent.AddChild();
        child->FName = name;
        return child;
    };
    TItem* first = add(root, u"A");
    add(*first, u"X");
    add(*first, u"X");
    add(*first, u"Y");
    add(root, u"B");
    TItem* second = add(root, u"A");
    add(*second, u"X #");
    add(*second, u"A/B");
    add(root, u"A");

    std::vector<ChildRows> all;
    ChildRows rows;
    std::vector<uint32_t> next{0};
    WalkSubtree(
        root,
        [&](TItem&, TItem* parent) {
            if (!parent)
                return;
            rows.push_back(next.back()++);
            next.push_back(0);
            all.push_back(rows);
        },
        [&](TItem&, TItem* parent) {
            if (!parent)
                return;
            rows.pop_back();
            next.pop_back();
        });
    QCOMPARE(all.size(), size_t(9));
    RecordPathCache cache;
    // Backwards, so that later siblings are counted before earlier ones are asked for.
    for (auto at = all.rbegin(); at != all.rend(); ++at)
        QCOMPARE(cache.PathOf(root, *at), RecordPathOf(root, *at));
    QCOMPARE(cache.PathOf(root, {2, 1}), std::u16string(u"A#2/A\\/B"));
}

QTEST_GUILESS_MAIN(RecordPathCacheTest)
#include "tst_recordpathcache.moc"
