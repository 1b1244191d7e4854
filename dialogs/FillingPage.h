#pragma once
// The fill as the appearance pages and the cells' fill page offer it: a fill
// colour picker with "透明", a hatch list with its colour picker and the
// picture mode list that asks for a picture file. A picked colour replaces
// the picture; a picture the page cannot read is reported and leaves none.

#include <cstdint>
#include <memory>

#include "dialogs/ObjAttribPage.h"
#include "platform/Types.h"

class CHatchCombo;

class CFillingPage : public CObjAttribPage {
 public:
  static constexpr int kFillColorEdit = 1167;
  static constexpr int kHatchColorEdit = 1170;
  static constexpr int kPictureModeList = 1200;
  // Notifications: a colour was picked (wParam the colour); a hatch was
  // chosen (wParam the code).
  static constexpr unsigned kColorPicked = 2028;
  static constexpr unsigned kHatchChosen = 2030;
  // The fill colour picker's "透明".
  static constexpr COLORREF kTransparent = 0xFF000000;
  // The mode list: "无", then the picture's display modes.
  static constexpr int kNoPictureEntry = 0;
  static constexpr int kPictureFilterStringId = 41495;

  ~CFillingPage() override;

  bool OnPageCommand(int id, int code) override;
  bool OnPageMessage(unsigned message, uint64_t wParam, int id) override;

  int m_bNoFill = 1;
  int m_nFillColor;
  int m_nHatchColor = 0;
  int m_nHatchStyle = 99;
  std::unique_ptr<CBasicObj> m_pFillImage;  // a copy of the object's, or one chosen

 protected:
  // How the no-fill flag follows the picture mode: the appearance pages
  // clear it with a picture, and the object's page sets it again with "无".
  struct SNoFillRule {
    bool clearedByPicture;
    bool setByNoPicture;
  };
  CFillingPage(int hatchListId, COLORREF fillColor, SNoFillRule rule);

  // The transparent choice, the hatches with the current one and its colour,
  // and the picture's mode.
  void InitFill();
  // The pages' own: the no-fill flag changed by a picker or the mode list.
  virtual void OnNoFillChanged() {}

 private:
  void OnPictureMode();
  // A picture from a file the user chooses; null when none was made.
  std::unique_ptr<CBasicObj> ChoosePicture() const;
  void SelectPictureMode();
  CHatchCombo* HatchList() const;

  int m_nHatchListId;
  SNoFillRule m_noFillRule;
};
