#pragma once
// The editing view: one work sheet of the document on screen. This holds
// what the document objects ask of it; the window, painting, layout and
// commands join it here.

#include <vector>

#include "model/ViewServices.h"

class CBasicObj;
class CVexelData;

class CTableView : public CViewServices {
 public:
  explicit CTableView(CVexelData* document = nullptr);
  ~CTableView() override;

  // Writes the objects to the clipboard as "Vexel Object". An object with a
  // use password goes only when the user types that password.
  bool CopyToClipboard(const std::vector<CBasicObj*>& objects);
};
