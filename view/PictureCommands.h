#pragma once
// Pictures into the page: a picture file by the insert command, a bitmap from
// the clipboard or a drop; and the embedded-object insert, which has no
// object system to create from here.

#include <memory>

#include "view/ViewCommandGroup.h"

class CBasicObj;
class CDataObject;

class CPictureCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  void OnInsertPicture();
  void OnInsertObject();
  // The data's bitmap as a framed picture at its pixel size where new objects
  // go; true when one was added. A bitmap the decoders refuse adds nothing
  // and says so.
  bool InsertImageFromData(const CDataObject& data);

 private:
  void OnUpdateInsertObject(CCmdUI* cmdUI);
  // Added to the current page, selected alone, one insert record.
  void AddPicture(std::unique_ptr<CBasicObj> picture);

  DECLARE_MESSAGE_MAP()
};
