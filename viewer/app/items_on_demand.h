#pragma once
// The items of a tree view made as its branches are opened: the child items of a node are made
// when its item is first expanded, or when a node below it is to be shown. A tree of many
// thousand nodes then costs the view only what was looked at.
#include <QHash>
#include <QTreeWidgetItem>

#include <functional>
#include <utility>

namespace varnel::viewer {

template <class Node>
class ItemsOnDemand {
 public:
  // list makes the child items of an item (each handed to Add).
  explicit ItemsOnDemand(std::function<void(QTreeWidgetItem*)> list) : list_(std::move(list)) {}

  void Clear() { items_.clear(); }

  // An item whose children are still to be made shows its expander until they are, so that a
  // click, the arrow keys and "+" open it as any other branch.
  void Add(const Node* node, QTreeWidgetItem* item, bool hasChildren) {
    if (hasChildren) item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    items_.insert(node, item);
  }

  // Makes the child items of an item once.
  void List(QTreeWidgetItem* item) {
    if (item == nullptr || item->childIndicatorPolicy() != QTreeWidgetItem::ShowIndicator) return;
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    list_(item);
  }

  // The item of a node, making the items on the way to it; null for a node not in the view.
  QTreeWidgetItem* Item(const Node* node) {
    if (node == nullptr) return nullptr;
    if (QTreeWidgetItem* item = items_.value(node, nullptr)) return item;
    QTreeWidgetItem* parent = Item(node->parent);
    if (parent == nullptr) return nullptr;
    List(parent);
    return items_.value(node, nullptr);
  }

 private:
  std::function<void(QTreeWidgetItem*)> list_;
  QHash<const Node*, QTreeWidgetItem*> items_;
};

}  // namespace varnel::viewer
