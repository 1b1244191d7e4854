/*
 * Copies a parse tree by recursing through operands and arguments, so that the copy owns all its
 * nodes and shares none with its source.
 */
#include "table/FormulaNode.h"

#include <algorithm>
#include <iterator>

std::unique_ptr<FormulaNode> FormulaNode::Clone() const {
  auto copy = std::make_unique<FormulaNode>(kind);
  if (left) copy->left = left->Clone();
  if (right) copy->right = right->Clone();
  copy->number = number;
  copy->text = text;
  copy->arguments.reserve(arguments.size());
  for (const auto& argument : arguments) copy->arguments.push_back(argument->Clone());
  // Taken over as it stands, since the copy has the same structure.
  copy->height = height;
  copy->relative = relative;
  std::copy(std::begin(offsets), std::end(offsets), copy->offsets);
  return copy;
}
