/*
 * Checks the text pane against the tree item that is selected, and tells which items' texts
 * changed since an earlier snapshot. The tree queries share EachItem's pre-order walk, so an index
 * into a TreeTexts snapshot names the same item in StoredTexts, ChangedPlaces and SelectedPlace. A
 * test calls TreeTexts before a gesture and passes the result to ChangedItems or ChangedPlaces
 * afterwards. With no tree loaded nothing is visited, and the results are empty.
 */
#include "PaneCheck.h"

#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "WindowFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const TItem* Selected(const WindowFixture& fixture)
{
    const ViewNode node = fixture.Selected();
    return node ? &node->Item() : nullptr;
}

// Visits every item in pre-order with the labels from the root down to it.
template <class Visit>
void EachItem(const WindowFixture& fixture, Visit visit)
{
    const ViewNode root = fixture.RootNode();
    if (!root)
        return;
    QStringList path;
    WalkSubtree(
        root->Item(),
        [&](const TItem& item, const TItem* parent) {
            // The root adds no label: its own path is empty, and its children's paths start with
            // their own labels. The second callback makes the same test, which keeps pushes and
            // pops balanced.
            if (parent)
                path << ToQString(item.FName);
            visit(item, path.join(u'/'));
        },
        [&](const TItem&, const TItem* parent) {
            if (parent)
                path.removeLast();
        });
}

} // namespace

QString PaneForm(const std::u16string& text)
{
    QString form = ToQString(text);
    // CR LF must shrink to LF before lone CRs are replaced, or it would become two breaks.
    // "a\r\nb\rc" goes through "a\nb\rc" and "a\nb\nc" to "a\r\nb\r\nc".
    form.replace(u"\r\n"_s, u"\n"_s);
    form.replace(u'\r', u'\n');
    form.replace(QChar::LineSeparator, u'\n');
    form.replace(QChar::ParagraphSeparator, u'\n');
    form.replace(u"\n"_s, u"\r\n"_s);
    return form;
}

QString PaneViolation(const WindowFixture& fixture)
{
    const TMemo* pane = fixture.Pane();
    if (!pane->isEnabled() || pane->isReadOnly())
        return {};
    const TItem* selected = Selected(fixture);
    if (!selected)
        return u"the pane takes typing with no node selected"_s;
    if (pane->Lines() != PaneForm(selected->FText)) {
        return u"the pane shows \"%1\" but %2 holds \"%3\""_s.arg(
            pane->Lines(), fixture.Selected()->text(), ToQString(selected->FText));
    }
    return {};
}

std::vector<std::u16string> TreeTexts(const WindowFixture& fixture)
{
    std::vector<std::u16string> texts;
    EachItem(fixture, [&texts](const TItem& item, const QString&) { texts.push_back(item.FText); });
    return texts;
}

std::vector<bool> StoredTexts(const WindowFixture& fixture)
{
    std::vector<bool> stored;
    EachItem(fixture, [&stored](const TItem& item, const QString&) {
        // An item that holds a block of records (the root, a full record's branch) has its block
        // in the file where a text would be; a short record's branch keeps its text.
        stored.push_back(item.FBlockKind == TItem().FBlockKind);
    });
    return stored;
}

QStringList ChangedItems(const WindowFixture& fixture, const std::vector<std::u16string>& before)
{
    QStringList changed;
    size_t place = 0;
    EachItem(fixture, [&](const TItem& item, const QString& path) {
        // Texts are compared by place, so an inserted item shifts those after it: with "a", "b"
        // before and "a", "x", "b" now, the last two are reported. Items past the snapshot's end
        // count as changed.
        if (place >= before.size() || before[place] != item.FText)
            changed << path;
        ++place;
    });
    return changed;
}

std::vector<size_t> ChangedPlaces(const WindowFixture& fixture,
                                  const std::vector<std::u16string>& before)
{
    std::vector<size_t> changed;
    size_t place = 0;
    EachItem(fixture, [&](const TItem& item, const QString&) {
        if (place >= before.size() || before[place] != item.FText)
            changed.push_back(place);
        ++place;
    });
    return changed;
}

int SelectedPlace(const WindowFixture& fixture)
{
    const TItem* selected = Selected(fixture);
    int place = 0;
    int found = -1;
    EachItem(fixture, [&](const TItem& item, const QString&) {
        // Compared by address, since several items may have the same name and text.
        if (&item == selected)
            found = place;
        ++place;
    });
    return found;
}
