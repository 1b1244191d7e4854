/*
 * Keeps a tree's items in one flat vector and presents them to Qt's views as a one-column model. A
 * node's place in the vector is its identity: parents and child lists refer to it by that index, a
 * QModelIndex carries it as internal id, and the program sees it as a handle. Nodes are appended
 * or cleared all together, so an index stays good until Clear. Handles go through NodeIndex, which
 * refuses unknown ones, while internal ids from the view are used as they come.
 */
#include "korvel/KvTreeModel_p.h"

#include <QIcon>

#include "korvel/KvLook_p.h"

bool CKvTreeModel::Add(int64_t parent, const std::vector<SKvItem>& items) {
  // -1 means the top to ChildrenOf but an unknown handle from NodeIndex, so parent itself is
  // tested too; otherwise a stale handle would add at the top.
  const int node = parent == 0 ? -1 : NodeIndex(parent);
  if (parent != 0 && node < 0) return false;
  if (items.empty()) return true;
  // New rows follow the old ones: two items under a parent with three children are announced as
  // rows 3 to 4.
  const int first = int(ChildrenOf(node).size());
  beginInsertRows(node < 0 ? QModelIndex() : createIndex(m_nodes[size_t(node)].row, 0, quintptr(node)), first,
                  first + int(items.size()) - 1);
  std::vector<int> made;
  Make(node, items, made);
  // Taken only after Make, whose appends may move m_nodes and leave an earlier reference dangling.
  std::vector<int>& children = node < 0 ? m_top : m_nodes[size_t(node)].children;
  children.insert(children.end(), made.begin(), made.end());
  endInsertRows();
  return true;
}

void CKvTreeModel::Make(int parent, const std::vector<SKvItem>& items, std::vector<int>& into) {
  int row = parent < 0 ? int(m_top.size()) : int(m_nodes[size_t(parent)].children.size());
  into.reserve(into.size() + items.size());
  for (const SKvItem& item : items) {
    // The node takes its index before its children are made, so an item A with child B, followed
    // by C, gets indexes n, n+1 and n+2.
    const int node = int(m_nodes.size());
    m_nodes.push_back({.text = item.text, .data = item.data, .icon = item.icon, .parent = parent, .row = row++, .children = {}});
    into.push_back(node);
    if (!item.children.empty()) {
      std::vector<int> children;
      Make(node, item.children, children);
      // Looked up again by index, since the nested call may have moved the nodes. Until here the
      // node's own list is empty, which is why its children's rows count from 0.
      m_nodes[size_t(node)].children = std::move(children);
    }
  }
}

void CKvTreeModel::Clear() {
  beginResetModel();
  // With first handle 1 and five nodes the next handle is 6; an old handle 3 then gives index -3,
  // which NodeIndex refuses.
  m_firstHandle += int64_t(m_nodes.size());
  m_nodes.clear();
  m_top.clear();
  endResetModel();
}

int64_t CKvTreeModel::LastHandle() const {
  return m_nodes.empty() ? 0 : m_firstHandle + int64_t(m_nodes.size()) - 1;
}

int CKvTreeModel::NodeIndex(int64_t handle) const {
  const int64_t index = handle - m_firstHandle;
  return index >= 0 && index < int64_t(m_nodes.size()) ? int(index) : -1;
}

const CKvTreeModel::SNode* CKvTreeModel::Node(int64_t handle) const {
  const int node = NodeIndex(handle);
  return node >= 0 ? &m_nodes[size_t(node)] : nullptr;
}

CKvTreeModel::SNode* CKvTreeModel::Node(int64_t handle) {
  const int node = NodeIndex(handle);
  return node >= 0 ? &m_nodes[size_t(node)] : nullptr;
}

// An index of another model is refused, as its internal id would not be a place in m_nodes.
int64_t CKvTreeModel::HandleOf(const QModelIndex& index) const {
  return index.isValid() && index.model() == this ? m_firstHandle + int64_t(index.internalId()) : 0;
}

QModelIndex CKvTreeModel::IndexOf(int64_t handle) const {
  const int node = NodeIndex(handle);
  return node >= 0 ? createIndex(m_nodes[size_t(node)].row, 0, quintptr(node)) : QModelIndex();
}

std::vector<int64_t> CKvTreeModel::Children(int64_t parent) const {
  std::vector<int64_t> handles;
  const int node = parent == 0 ? -1 : NodeIndex(parent);
  if (parent != 0 && node < 0) return handles;
  for (int child : ChildrenOf(node)) handles.push_back(m_firstHandle + child);
  return handles;
}

int CKvTreeModel::ChildCount(int64_t parent) const {
  const int node = parent == 0 ? -1 : NodeIndex(parent);
  return parent != 0 && node < 0 ? -1 : int(ChildrenOf(node).size());
}

// 0 answers both for an item at the top and for an unknown handle.
int64_t CKvTreeModel::ParentOf(int64_t handle) const {
  const SNode* node = Node(handle);
  return node != nullptr && node->parent >= 0 ? m_firstHandle + node->parent : 0;
}

bool CKvTreeModel::SetText(int64_t handle, std::string text) {
  SNode* node = Node(handle);
  if (node == nullptr) return false;
  node->text = std::move(text);
  const QModelIndex at = IndexOf(handle);
  emit dataChanged(at, at, {Qt::DisplayRole, Qt::EditRole});
  return true;
}

QModelIndex CKvTreeModel::index(int row, int column, const QModelIndex& parent) const {
  const int node = parent.isValid() ? int(parent.internalId()) : -1;
  const std::vector<int>& children = ChildrenOf(node);
  if (column != 0 || row < 0 || row >= int(children.size())) return {};
  return createIndex(row, 0, quintptr(children[size_t(row)]));
}

QModelIndex CKvTreeModel::parent(const QModelIndex& child) const {
  if (!child.isValid()) return {};
  const int above = m_nodes[size_t(child.internalId())].parent;
  // The parent's index needs the parent's own row among its siblings, which the node stores, so no
  // list is searched.
  return above < 0 ? QModelIndex() : createIndex(m_nodes[size_t(above)].row, 0, quintptr(above));
}

int CKvTreeModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return int(ChildrenOf(parent.isValid() ? int(parent.internalId()) : -1).size());
}

int CKvTreeModel::columnCount(const QModelIndex&) const { return 1; }

QVariant CKvTreeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const SNode& node = m_nodes[size_t(index.internalId())];
  if (role == Qt::DisplayRole || role == Qt::EditRole) return QString::fromStdString(node.text);
  if (role == Qt::DecorationRole && node.icon >= 0) return KvIcon(node.icon);
  return {};
}

Qt::ItemFlags CKvTreeModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
