/*
 * Connects the document model to the text classes. InstallTextEngine puts pointers to two static
 * objects into the service slots; through them the model gets text objects and undo records
 * without naming the concrete classes.
 */
#include "text/TextEngine.h"

#include <memory>

#include "model/ColumnText.h"
#include "model/PageNumberFrame.h"
#include "model/TablePage.h"
#include "model/UpperServices.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "text/TextFrame.h"
#include "text/TextObj.h"
#include "text/TextUndoBuilder.h"

namespace {

class CTextEngineFactories final : public IColumnTextFactory, public IPageNumberFrameFactory {
 public:
  std::unique_ptr<CBasicObj> MakeColumnText(CVexelData* document, const CRect& rect) override {
    return std::make_unique<CTextObj>(document, rect);
  }

  // Hands the caller a frame already holding its page, alignment and text. A null view gives a
  // frame without a document, and the page index is set only when the page belongs to a work form.
  std::unique_ptr<CBasicObj> MakePageNumberFrame(CViewServices* view, CTablePage* page, const CRect& rect,
                                                 int alignment, const std::string& text) override {
    auto frame = std::make_unique<CTextFrame>(view != nullptr ? view->GetDocData() : nullptr, rect);
    frame->SetPage(page);
    if (page != nullptr && page->GetWorkForm() != nullptr)
      frame->SetPageIndex(page->GetWorkForm()->GetPageIndex(page));
    frame->SetAlignment(nullptr, alignment);
    frame->SetText(view, text);
    return frame;
  }
};

}  // namespace

void InstallTextEngine(SUpperServices& services) {
  // Stateless, so one serves every document of the process.
  static CTextEngineFactories factories;
  // One object fills both slots, each through its own interface. Being static, it outlives this
  // call, and installing again stores the same addresses.
  services.engines.columnText = &factories;
  services.engines.pageNumberFrame = &factories;
  static CTextUndoBuilder undoBuilder;
  services.engines.textUndo = &undoBuilder;
}
