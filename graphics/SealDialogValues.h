#pragma once
// The values the seal dialog starts from, as the seal's opener fills them:
// lengths in 0.1 mm (the dialog shows millimetres), spacings in degrees.

#include <string>

#include "base/LineStyles.h"
#include "platform/Types.h"

class CSeal;

struct SSealDialogValues {
  static constexpr int kDefaultSizeCode = 16;
  static constexpr int kNoStarRadius = 150;

  int upperSize = kDefaultSizeCode;
  int lowerSize = kDefaultSizeCode;
  int bottom1Size = kDefaultSizeCode;
  int bottom2Size = kDefaultSizeCode;
  COLORREF sealColor = RGB(255, 0, 0);
  int ringStyle = kLineHeavier;
  std::string editPassword;
  std::string usagePassword;
  float axisRatio = 1.0f;
  int showStar = 0;
  int upperBold = 0;
  int lowerBold = 0;
  int bottom1Bold = 0;
  int bottom2Bold = 0;
  int bottom1Long = 0;
  int bottom2Long = 0;
  int upperSpacing = 0;
  int lowerSpacing = 0;
  int ringRadius = 0;
  int starRadius = 0;
  int upperRadius = 0;
  int lowerRadius = 0;
  int bottom1Top = 0;
  int bottom2Top = 0;
  int number = 0;
  int upperScale = 100;
  int lowerScale = 100;
  int upperStart = 0;
  int lowerStart = 0;
  std::string upperText;
  std::string lowerText;
  std::string bottom1Text;
  std::string bottom2Text;
};

// What the round-seal command shows for the seal it has just built.
SSealDialogValues NewSealDialogValues(const CSeal& seal);
// What editing shows: every value the seal holds.
SSealDialogValues EditSealDialogValues(const CSeal& seal);
