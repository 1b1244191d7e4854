#pragma once
// The undo records of format commands on the body text: a snapshot of the
// format of every run (character formats; neighbours in one format share
// one) or row (paragraph formats) the range touched, each with its extent as
// linear indexes.

#include <vector>

#include "model/UndoAction.h"
#include "text/AttributeSnapshots.h"

class CTextTool;
struct ChainPos;

class CUndoCharFormatAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // False for an empty range or one outside the rows.
  bool Init(int start, int end);
  bool RestoreContext() override { return true; }
  bool Execute(CUndoManager& manager) override;
  const std::vector<CUndoSenAttribData>& Snapshots() const { return m_snapshots; }

 private:
  void Keep(int start, int end, const SenAttrib& format);

  int m_nStart = 0;
  int m_nEnd = 0;
  std::vector<CUndoSenAttribData> m_snapshots;
};

class CUndoParaFormatAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // Equal indexes record the caret's paragraph.
  bool Init(int start, int end);
  bool RestoreContext() override { return true; }
  bool Execute(CUndoManager& manager) override;
  const std::vector<CUndoRowAttribData>& Snapshots() const { return m_snapshots; }

 private:
  int m_nStart = 0;
  int m_nEnd = 0;
  std::vector<CUndoRowAttribData> m_snapshots;
};
