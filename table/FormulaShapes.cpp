#include "table/FormulaShapes.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {
// Names whose text the evaluator would give back from the cell's place, so
// that it can be left out.
bool CellOfName(const std::string& name, SCellPos& pos) {
  if (GetCellRefKind(name) != kCellName) return false;
  pos = ParseCellRef(name);
  return pos.row >= 0 && pos.column >= 0 && CellRefName(pos.row, pos.column) == name;
}

// A range of the own table: the evaluator reads only its two ends.
bool CellsOfRange(const std::string& text, SCellPos& topLeft, SCellPos& bottomRight) {
  if (text.find('|') != std::string::npos) return false;
  ParseCellRange(text, topLeft, bottomRight);
  return topLeft.row >= 0 && topLeft.column >= 0 && bottomRight.row >= 0 && bottomRight.column >= 0;
}

// Turns a fresh tree into its shared form, writing the key that tells its
// shape: everything evaluation reads, offsets in place of relative texts.
class CShapeWriter {
 public:
  // Room for the key of a formula of a few operands, written without growing.
  CShapeWriter() { m_key.reserve(256); }

  void Visit(FormulaNode& node) {
    Append(node.kind);
    Append(node.height);
    Append(node.number);
    SCellPos first;
    SCellPos last;
    if (node.kind == kNodeName && CellOfName(node.text, first)) {
      Relate(node, first, first);
    } else if (node.kind == kNodeRange && CellsOfRange(node.text, first, last)) {
      Relate(node, first, last);
    } else {
      Append(uint32_t(node.text.size()));
      m_key += node.text;
    }
    for (FormulaNode* operand : {node.left.get(), node.right.get()}) {
      m_key += operand != nullptr ? '(' : '-';
      if (operand != nullptr) Visit(*operand);
    }
    Append(uint32_t(node.arguments.size()));
    for (const auto& argument : node.arguments) Visit(*argument);
  }

  std::string TakeKey() { return std::move(m_key); }
  SCellPos Origin() const { return m_origin; }

 private:
  template <class T>
  void Append(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    m_key.append(bytes, sizeof(T));
  }
  void Relate(FormulaNode& node, SCellPos first, SCellPos last) {
    if (!m_hasOrigin) {
      m_origin = first;
      m_hasOrigin = true;
    }
    // Both places and the origin lie in 0..INT32_MAX: the differences fit.
    node.offsets[0] = first.row - m_origin.row;
    node.offsets[1] = first.column - m_origin.column;
    node.offsets[2] = last.row - m_origin.row;
    node.offsets[3] = last.column - m_origin.column;
    node.relative = true;
    node.text.clear();
    m_key += '@';
    for (int32_t offset : node.offsets) Append(offset);
  }

  std::string m_key;
  SCellPos m_origin;
  bool m_hasOrigin = false;
};

// The shapes whose trees some formula still holds.
class CShapeTable {
 public:
  std::shared_ptr<const SParsedFormula> Share(std::string key, std::unique_ptr<FormulaNode> tree) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    std::weak_ptr<const SParsedFormula>& entry = m_shapes[std::move(key)];
    if (std::shared_ptr<const SParsedFormula> held = entry.lock()) return held;
    auto parsed = std::make_shared<SParsedFormula>();
    parsed->tree = std::move(tree);
    parsed->stop = -1;
    entry = parsed;
    if (m_shapes.size() >= m_pruneAt) Prune();
    return parsed;
  }

 private:
  // Shapes nobody holds any more go once the table has doubled since.
  void Prune() {
    std::erase_if(m_shapes, [](const auto& shape) { return shape.second.expired(); });
    m_pruneAt = std::max(kFirstPrune, 2 * m_shapes.size());
  }

  static constexpr size_t kFirstPrune = 1024;
  std::mutex m_mutex;
  std::unordered_map<std::string, std::weak_ptr<const SParsedFormula>> m_shapes;
  size_t m_pruneAt = kFirstPrune;
};

// Never destroyed: cells of documents still open when the program ends may
// let go of their trees after the statics.
CShapeTable& Shapes() {
  static CShapeTable* const shapes = new CShapeTable;
  return *shapes;
}
}  // namespace

std::shared_ptr<const SParsedFormula> ParseShared(const std::string& text, SCellPos& origin) {
  SParsedFormula parsed = CExpression::ParseText(text);
  origin = SCellPos();
  if (parsed.stop != -1 || !parsed.error.empty() || !parsed.tree)
    return std::make_shared<const SParsedFormula>(std::move(parsed));
  CShapeWriter writer;
  writer.Visit(*parsed.tree);
  origin = writer.Origin();
  return Shapes().Share(writer.TakeKey(), std::move(parsed.tree));
}
