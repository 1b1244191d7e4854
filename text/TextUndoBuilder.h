#pragma once
// Builds the undo records of text for the undo manager, which lives below the
// text engine and reaches them through this builder.

#include "model/UndoActionBuilder.h"

class CTextUndoBuilder final : public CUndoActionBuilder {
 public:
  std::unique_ptr<CUndoAction> BuildTextObj(CUndoManager& manager, CBasicObj* textObj) override;
  std::unique_ptr<CUndoAction> BuildTextDrag(CUndoManager& manager, int start, int end, int destination) override;
  std::unique_ptr<CUndoAction> BuildTextEdit(CUndoManager& manager, int start, int end, int insertAt,
                                             std::vector<std::unique_ptr<CBasicObj>> runs) override;
  std::unique_ptr<CUndoAction> BuildCharFormat(CUndoManager& manager, int first, int second) override;
  std::unique_ptr<CUndoAction> BuildParaFormat(CUndoManager& manager, int first, int second) override;
  std::unique_ptr<CUndoAction> BuildFollowText(CUndoManager& manager, CBasicObj* obj, int index, const CRect& rect,
                                               int inlineFlag, int pageIndex) override;
};
