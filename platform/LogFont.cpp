/*
 * Packs the arguments into a LOGFONT record and wraps it in a font; precision, quality and pitch
 * are not among them and keep their defaults.
 */
#include "platform/LogFont.h"

CFont CFont::Create(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                    BYTE underline, BYTE strikeOut, BYTE charSet, const std::string& faceGb) {
  LOGFONT lf;
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = italic;
  lf.lfUnderline = underline;
  lf.lfStrikeOut = strikeOut;
  lf.lfCharSet = charSet;
  lf.lfFaceName = faceGb;
  return CFont(lf);
}
