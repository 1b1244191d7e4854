/*
 * Copies a seal's state into the plain values its dialog starts from. Both entry points begin with
 * CommonValues; the editing one then adds passwords, character attributes, bottom texts and the
 * ring's line. What is not copied keeps the default of SSealDialogValues, and the seal itself is
 * only read.
 */
#include "graphics/SealDialogValues.h"

#include "graphics/Seal.h"
#include "model/FilledObj.h"

namespace {
constexpr int kTenthsPerDegree = 10;
constexpr int kNormalWeight = 400;
constexpr int kLongFormScale = 80;

// The values both openers take from the seal.
SSealDialogValues CommonValues(const CSeal& seal) {
  SSealDialogValues v;
  v.number = seal.GetAntiForgeryNumber();
  // The step is held in tenths of a degree and the division drops the rest, so 125 becomes 12.
  v.upperSpacing = seal.GetUpperStep() / kTenthsPerDegree;
  v.upperRadius = seal.GetUpperRadius();
  v.upperText = seal.GetUpperText();
  v.lowerSpacing = seal.GetLowerStep() / kTenthsPerDegree;
  v.lowerRadius = seal.GetLowerRadius();
  if (const CFilledObj* star = seal.GetStar()) {
    v.showStar = 1;
    // The radius is half the width; without a star the dialog still gets a usable 150.
    v.starRadius = star->GetSize().cx / 2;
  } else {
    v.showStar = 0;
    v.starRadius = SSealDialogValues::kNoStarRadius;
  }
  v.ringRadius = seal.GetSize().cx / 2;
  v.bottom1Top = seal.GetBottom1Top();
  return v;
}
}  // namespace

SSealDialogValues NewSealDialogValues(const CSeal& seal) { return CommonValues(seal); }

SSealDialogValues EditSealDialogValues(const CSeal& seal) {
  SSealDialogValues v = CommonValues(seal);
  v.editPassword = seal.GetEditPassword();
  v.usagePassword = seal.GetPassword();
  // Turns the weight into a flag: 400 gives 0 and 700 gives 1, so the exact weight is not carried
  // over.
  v.upperBold = seal.GetUpperWeight() != kNormalWeight;
  v.upperScale = seal.GetUpperScale();
  v.upperSize = seal.GetUpperSize();
  v.lowerBold = seal.GetLowerWeight() != kNormalWeight;
  v.lowerScale = seal.GetLowerScale();
  v.lowerSize = seal.GetLowerSize();
  v.bottom1Text = seal.GetBottom1Text();
  v.bottom2Text = seal.GetBottom2Text();
  v.bottom2Top = seal.GetBottom2Top();
  v.bottom1Size = seal.GetBottom1Size();
  v.bottom2Size = seal.GetBottom2Size();
  v.bottom1Bold = seal.GetBottom1Weight() != kNormalWeight;
  v.bottom2Bold = seal.GetBottom2Weight() != kNormalWeight;
  v.bottom1Long = seal.GetBottom1Scale() == kLongFormScale;
  v.bottom2Long = seal.GetBottom2Scale() == kLongFormScale;
  // A seal without a ring keeps the default red and the default line style.
  if (const CFilledObj* ring = seal.GetRing()) {
    v.sealColor = ring->GetLineColor(0);
    v.ringStyle = ring->GetLineStyle(0);
  }
  return v;
}
