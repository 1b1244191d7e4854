#pragma once
// A view for object tests: view services over a headless window of 400 x 300
// pixels at zoom 100 and 96 dpi (1 pixel is about 2.65 units), a document,
// and an undo recorder that remembers what it was asked to record.

#include <memory>
#include <vector>

#include "model/BasicObj.h"
#include "model/UndoRecorder.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Dib.h"
#include "tests/support/HeadlessWindowServices.h"

// A new plain object handed to the container, its one owner; the test keeps
// a borrowed pointer.
inline CBasicObj* AddNewChild(CBasicObj& container, const CRect& rect) {
  auto child = std::make_unique<CBasicObj>(rect);
  CBasicObj* borrowed = child.get();
  container.AddChild(std::move(child));
  return borrowed;
}

class CRecordingUndo : public CUndoRecorder {
 public:
  struct SRecord {
    UndoMode mode;
    std::vector<CBasicObj*> objects;
  };
  void RecordAttributes(UndoMode mode, const std::vector<CBasicObj*>& objects) override {
    records.push_back({mode, objects});
  }
  std::vector<SRecord> records;
};

class CObjectTestView : public CViewServices {
 public:
  CObjectTestView() {
    AttachWindow(&window);
    SetDocData(&document);
    SetInitialised(true);
  }
  CUndoRecorder* GetUndoManager() override { return &undo; }
  void RewrapPageText(CTablePage* page) override { rewrapped.push_back(page); }

  CHeadlessWindowServices window{nullptr, CSize(400, 300)};
  CVexelData document;
  CRecordingUndo undo;
  std::vector<CTablePage*> rewrapped;
};

// An object that turns: what shapes and rotated text are to the base.
class CTurningObj : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  bool CanRotate() const override { return true; }
  int GetAngle() const override { return m_nAngle; }
  void SetAngle(int angle) override { m_nAngle = angle; }
  int m_nAngle = 0;
};

inline std::vector<uint32_t> Pixels(const CDib& dib) {
  return std::vector<uint32_t>(dib.Pixels(), dib.Pixels() + size_t(dib.Width()) * size_t(dib.Height()));
}

inline int CountDifferent(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += (a[i] & 0xffffff) != (b[i] & 0xffffff);
  return n;
}
