#pragma once
// A view for buttons and auto commands: the object test view that also
// records what is handed on to the view, the frame and the host (posted
// commands, sheet activation, the open path, scrolling, click events) and
// the text tool's caret moves; and a desktop opener that records what it is
// asked to open and which sounds it makes.

#include <memory>
#include <string>
#include <vector>

#include "model/DrawTool.h"
#include "model/ViewServices.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/RecordingDesktopOpener.h"
#include "text/TextToolCaret.h"

class CCommandTestView : public CObjectTestView {
 public:
  CCommandTestView() { SetTextTool(std::make_unique<CCaretTool>(*this)); }

  struct SPosted {
    CommandTarget target;
    UINT command;
    friend bool operator==(const SPosted&, const SPosted&) = default;
  };
  void PostCommand(CommandTarget target, UINT command) override { posted.push_back({target, command}); }
  void ActivateSheet(const std::string& name) override { activatedSheets.push_back(name); }
  void SetFrameOpenPath(const std::string& path) override { openPaths.push_back(path); }
  void ScrollVertically(UINT code) override { scrolls.push_back(code); }
  void FireButtonClick(const std::string& fieldName) override { clicks.push_back(fieldName); }
  void SetZoom(int mode, int percent) override {
    CViewServices::SetZoom(mode, percent);
    ++zoomsApplied;
  }

  std::vector<SPosted> posted;
  std::vector<std::string> activatedSheets;
  std::vector<std::string> openPaths;
  std::vector<UINT> scrolls;
  std::vector<std::string> clicks;
  int zoomsApplied = 0;
  int toolChainId = -1;
  TextPos toolCaret;

 private:
  // The text tool's place: keeps the caret moves in the view's fields.
  class CCaretTool : public CDrawTool, public ITextToolCaret {
   public:
    explicit CCaretTool(CCommandTestView& view) : m_view(view) {}
    TextPos GetToolCaret() const override { return m_view.toolCaret; }
    void SetToolCaret(int chainId, const TextPos& caret) override {
      m_view.toolChainId = chainId;
      m_view.toolCaret = caret;
    }

   private:
    CCommandTestView& m_view;
  };
};

