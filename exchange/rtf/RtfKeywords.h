#pragma once
// The control words the RTF reader knows, each with the group of handlers
// that takes it. A control word matches by its letters alone: "\b0" is "\b",
// "\bin" is not.

#include <string_view>

enum class RtfKeywordKind {
  kUnknown,
  // A group beginning with it is read by its own reader or skipped whole.
  kDestination,
  kHeaderFooter,
  kDocument,
  kTable,
  kParagraph,
  kCharacter,
  // Read where its group needs it (font table, pictures, fields, raw data).
  kInner,
};

enum class RtfKeyword {
  kNone,
  // destinations read by their readers
  kColorTable, kFontTable, kField, kFieldInstruction, kObject, kPicture, kShape, kShapePicture,
  // destinations skipped whole
  kSkippedDestination,
  // headers and footers, skipped whole
  kHeaderFooter,
  // document
  kRtf, kDefaultFont, kLanguage, kCodePage, kDefaultTab, kAccepted,
  kPaperWidth, kPaperHeight, kMarginLeft, kMarginRight, kMarginTop, kMarginBottom, kLandscape, kGutter,
  // tables
  kCellBoundary, kCell, kRow, kRowHeight, kMergedCell, kFirstMergedCell, kRowLeft, kInTable, kRowDefinition,
  kCellAlignTop, kCellAlignCentre, kCellAlignBottom,
  // paragraphs
  kParagraphEnd, kParagraphReset, kParagraphStyle, kAlignLeft, kAlignCentre, kAlignRight, kFirstIndent,
  kVertAlignTop, kVertAlignCentre, kLeftIndent, kRightIndent, kSpaceBefore, kLineSpacing,
  // characters
  kPlain, kCharacterStyle, kBold, kUnderline, kUnderlineNone, kItalic, kDown, kSubscript, kSuperscript,
  kExpand, kExpandTwips, kFont, kFontSize, kColor, kBackColor, kHidden, kUnicode, kUnicodeSkip, kTab,
  // the characters a run's properties are for, and those of its double-byte characters
  kSingleByteChars, kDoubleByteChars, kAssociatedBold, kAssociatedItalic, kAssociatedFont, kAssociatedFontSize,
  // inner
  kFontCharset, kRed, kGreen, kBlue, kBinary,
  // pictures
  kPictureWidth, kPictureHeight, kPictureGoalWidth, kPictureGoalHeight, kPictureScaleX, kPictureScaleY,
  kPictureBits, kMetafile, kBitmap, kDeviceIndependent, kEnhancedMetafile, kPng, kJpeg,
  // objects
  kObjectWidth, kObjectHeight, kEmbedded, kObjectData, kResult,
  // shapes
  kShapeInstance, kShapeLeft, kShapeTop, kShapeRight, kShapeBottom, kShapeProperty, kPropertyName,
  kPropertyValue,
};

struct SRtfKeyword {
  RtfKeyword keyword = RtfKeyword::kNone;
  RtfKeywordKind kind = RtfKeywordKind::kUnknown;
};

// The keyword of a control word's letters (without the backslash).
SRtfKeyword FindRtfKeyword(std::string_view letters);
// Every keyword the reader knows, as it stands in a file ("\b"): the fuzz
// target's dictionary and its test take them from here.
const std::string_view* RtfKeywordNames(size_t& count);
