#include "PaneCheck.h"

#include "TItem.h"
#include "TMemo.h"
#include "TTreeNode.h"
#include "TTreeView.h"
#include "TreeWalk.h"
#include "UiText.h"
#include "WindowFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const TTreeNode* Selected(const WindowFixture& fixture)
{
    const QList<QTreeWidgetItem*> selected =
        fixture.Child<TTreeView>(u"trvMas"_s)->selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<const TTreeNode*>(selected.first());
}

const TItem* Root(const WindowFixture& fixture)
{
    const auto* node = static_cast<const TTreeNode*>(fixture.RootNode());
    return node ? &node->Item() : nullptr;
}

template <class Visit>
void EachItem(const WindowFixture& fixture, Visit visit)
{
    if (const TItem* root = Root(fixture))
        WalkSubtree(*root, [&](const TItem& item, const TItem*) { visit(item); },
                    [](const TItem&, const TItem*) {});
}

QString PathOf(const TItem& item)
{
    QStringList labels;
    for (const QTreeWidgetItem* node = static_cast<const TTreeNode*>(item.FNode);
         node && node->parent(); node = node->parent())
        labels.prepend(node->text(0));
    return labels.join(u'/');
}

} // namespace

QString PaneForm(const std::u16string& text)
{
    QString form = ToQString(text);
    form.replace(u"\r\n"_s, u"\n"_s);
    form.replace(u'\r', u'\n');
    form.replace(QChar::LineSeparator, u'\n');
    form.replace(QChar::ParagraphSeparator, u'\n');
    form.replace(u"\n"_s, u"\r\n"_s);
    return form;
}

QString PaneViolation(const WindowFixture& fixture)
{
    const auto* pane = fixture.Child<TMemo>(u"memText"_s);
    if (!pane->isEnabled() || pane->isReadOnly())
        return {};
    const TTreeNode* node = Selected(fixture);
    if (!node)
        return u"the pane takes typing with no node selected"_s;
    if (pane->Lines() != PaneForm(node->Item().FText)) {
        return u"the pane shows \"%1\" but %2 holds \"%3\""_s.arg(
            pane->Lines(), PathOf(node->Item()), ToQString(node->Item().FText));
    }
    return {};
}

std::vector<std::u16string> TreeTexts(const WindowFixture& fixture)
{
    std::vector<std::u16string> texts;
    EachItem(fixture, [&texts](const TItem& item) { texts.push_back(item.FText); });
    return texts;
}

QStringList ChangedItems(const WindowFixture& fixture, const std::vector<std::u16string>& before)
{
    QStringList changed;
    size_t place = 0;
    EachItem(fixture, [&](const TItem& item) {
        if (place >= before.size() || before[place] != item.FText)
            changed << PathOf(item);
        ++place;
    });
    return changed;
}

std::vector<size_t> ChangedPlaces(const WindowFixture& fixture,
                                  const std::vector<std::u16string>& before)
{
    std::vector<size_t> changed;
    size_t place = 0;
    EachItem(fixture, [&](const TItem& item) {
        if (place >= before.size() || before[place] != item.FText)
            changed.push_back(place);
        ++place;
    });
    return changed;
}

int SelectedPlace(const WindowFixture& fixture)
{
    const TTreeNode* node = Selected(fixture);
    int place = 0;
    int found = -1;
    EachItem(fixture, [&](const TItem& item) {
        if (node && &node->Item() == &item)
            found = place;
        ++place;
    });
    return found;
}
