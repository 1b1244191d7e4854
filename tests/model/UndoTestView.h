#pragma once
// A view for undo tests: view services over a headless window with a fresh
// one-sheet document and the view's own undo manager, a profile folder of the
// test's own (so "MaxUndoTimes" is what the test writes), and helpers to put
// objects on pages and to compare documents by their archive bytes.

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/Profile.h"
#include "tests/support/HeadlessWindowServices.h"
#include "tests/support/ScopedConfigFolder.h"

class CUndoTestView : public CViewServices {
 public:
  CUndoTestView() {
    document.NewDocument();
    AttachWindow(&window);
    SetDocData(&document);
    SetInitialised(true);
    SetCurrentWorkForm(document.GetWorkForm(0));
    SetCurrentPage(Form()->GetPage(0), 0);
  }
  ~CUndoTestView() override {
    // The history refers to the document: it goes before the document does.
    UndoManager().ClearUndo();
    UndoManager().ClearRedo();
  }

  CWorkForm* Form() const { return document.GetWorkForm(0); }
  CUndoManager& Undo() { return UndoManager(); }
  void EnsureVisible(CBasicObj* obj) override { ensured.push_back(obj); }
  void SetZoom(int mode, int percent) override {
    ++zoomCalls;
    CViewServices::SetZoom(mode, percent);
  }

  // Puts an object with the rectangle on the page at the index.
  template <class T = CBasicObj>
  T* Put(int pageIndex, const CRect& rect) {
    auto obj = std::make_unique<T>(rect);
    T* raw = obj.get();
    Form()->GetPage(pageIndex)->AddObject(this, std::move(obj), true);
    return raw;
  }

  std::vector<uint8_t> Bytes() {
    CArchive ar(CArchive::store);
    document.Serialize(ar, "", false);
    return ar.TakeBytes();
  }  // Undo gives `before`, redo gives `after`, twice over.
  void ExpectUndoRedoTwice(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    for (int round = 0; round < 2; ++round) {
      Undo().Undo();
      EXPECT_EQ(Bytes(), before) << "undo, round " << round;
      Undo().Redo();
      EXPECT_EQ(Bytes(), after) << "redo, round " << round;
    }
  }


  CHeadlessWindowServices window{nullptr, CSize(400, 300)};
  CVexelData document;
  std::vector<CBasicObj*> ensured;
  int zoomCalls = 0;
};

// An object that counts its own destruction.
class CCountedObj : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  ~CCountedObj() override { ++s_destroyed; }
  static inline int s_destroyed = 0;
};
