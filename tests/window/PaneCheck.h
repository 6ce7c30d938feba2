// What every gesture on the window must keep: while the text pane takes typing, it shows the
// text of exactly the selected item, and typing changes that item alone.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class TItem;
class WindowFixture;

// An item's text as the pane shows it, read back with CR LF breaks.
QString PaneForm(const std::u16string& text);

// Empty while the pane keeps its promise; otherwise what is wrong.
QString PaneViolation(const WindowFixture& fixture);

// Every text of the loaded tree in pre-order, the root's included.
std::vector<std::u16string> TreeTexts(const WindowFixture& fixture);
// For the same items, whether the file holds the text: the root's and a full branch's it does not.
std::vector<bool> StoredTexts(const WindowFixture& fixture);

// The labels from the root down to the items whose texts differ between two snapshots.
QStringList ChangedItems(const WindowFixture& fixture, const std::vector<std::u16string>& before);
// The same items by their places in pre-order.
std::vector<size_t> ChangedPlaces(const WindowFixture& fixture,
                                  const std::vector<std::u16string>& before);
// The selected item's place in pre-order, or -1 with none selected.
int SelectedPlace(const WindowFixture& fixture);
