// Small item trees for the combined-text tests, written as nested lists of texts, and the text
// pane's lines for a tree's combined text, the reference the view must match.
#pragma once

#include "model/tree/TItem.h"
#include "ui/views/TMemo.h"
#include "ui/views/UiText.h"

#include <QMetaType>
#include <QTextBlock>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

// An item's text and its children; an item with children is a branch.
struct TextNode {
    std::u16string text;
    std::vector<TextNode> children;
};
Q_DECLARE_METATYPE(TextNode)

inline void AddNodes(TItem& parent, const std::vector<TextNode>& nodes)
{
    for (const TextNode& node : nodes) {
        TItem* child = parent.AddChild();
        child->FText = node.text;
        child->FItemType = node.children.empty() ? 0 : kBranchType;
        AddNodes(*child, node.children);
    }
}

inline std::unique_ptr<TItem> MakeTree(const TextNode& top)
{
    auto root = std::make_unique<TItem>();
    root->FItemType = kBranchType;
    root->FText = top.text;
    AddNodes(*root, top.children);
    return root;
}

// count leaves with the texts "<prefix> 0", "<prefix> 1", ...
inline TextNode Leaves(int count, const std::u16string& prefix = u"item")
{
    TextNode top;
    for (int i = 0; i < count; ++i)
        top.children.push_back({prefix + u" " + ToUtf16(QString::number(i)), {}});
    return top;
}

// What the text pane holds for the combined text of top: its blocks joined by CR LF. A line
// separator stays a character inside its block, as the combined text keeps it.
inline QString PaneText(const TItem& top)
{
    TMemo pane(nullptr);
    pane.SetLines(ToQString(top.CombinedText()));
    QStringList blocks;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(QStringLiteral("\r\n"));
}
