#pragma once
// A tree box's items as the program knows them: by handle, with their text,
// icon and data. The view reads them through the model and only for the
// rows it shows, so a fill of a few hundred items makes no widget items.

#include <QAbstractItemModel>
#include <cstdint>
#include <string>
#include <vector>

#include "korvel/KvWindowDef.h"

class CKvTreeModel final : public QAbstractItemModel {
 public:
  using QAbstractItemModel::QAbstractItemModel;

  struct SNode {
    std::string text;
    int64_t data = 0;
    int icon = -1;
    int parent = -1;  // node index; -1 at the top
    int row = 0;
    std::vector<int> children;
  };

  // The items with their children join the end of `parent`'s children
  // (0: the top); the view hears of them once. False for an unknown parent.
  bool Add(int64_t parent, const std::vector<SKvItem>& items);
  // Handles given out are never given again: a clear moves past them.
  void Clear();
  // The handle of the item added last; 0 if none.
  int64_t LastHandle() const;

  const SNode* Node(int64_t handle) const;
  SNode* Node(int64_t handle);
  int64_t HandleOf(const QModelIndex& index) const;
  QModelIndex IndexOf(int64_t handle) const;
  // The handles of `parent`'s children (0: the top); empty for an unknown parent.
  std::vector<int64_t> Children(int64_t parent) const;
  // -1 for an unknown parent.
  int ChildCount(int64_t parent) const;
  int64_t ParentOf(int64_t handle) const;
  bool SetText(int64_t handle, std::string text);

  QModelIndex index(int row, int column, const QModelIndex& parent) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // Handles in the order of the items, each before its children.
  void Make(int parent, const std::vector<SKvItem>& items, std::vector<int>& into);
  const std::vector<int>& ChildrenOf(int node) const { return node < 0 ? m_top : m_nodes[size_t(node)].children; }
  int NodeIndex(int64_t handle) const;

  // The handle of m_nodes[i] is m_firstHandle + i.
  std::vector<SNode> m_nodes;
  std::vector<int> m_top;
  int64_t m_firstHandle = 1;
};
