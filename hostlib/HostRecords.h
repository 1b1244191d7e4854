#pragma once
// The records the library and its host exchange in memory, in the host's
// field order. Address fields are native pointers; integer fields keep the
// host's four bytes. Texts are zero-terminated GB2312. Both the library and
// the host stand-in include this header, and nothing else of each other.

#include <cstddef>
#include <cstdint>

// ---- data-type words ----
inline constexpr uint32_t kHostTypeNone = 0;
inline constexpr uint32_t kHostTypeLogical = 0x80000002;
inline constexpr uint32_t kHostTypeText = 0x80000004;
inline constexpr uint32_t kHostTypeBytes = 0x80000005;
inline constexpr uint32_t kHostTypeShort = 0x80000201;
inline constexpr uint32_t kHostTypeInt = 0x80000301;
inline constexpr uint32_t kHostTypeDouble = 0x80000601;
// The font record of the host's core library (its library 1, type 3).
inline constexpr uint32_t kHostTypeCoreFont = 0x00010004;
// This library's type n has the word n + 1.
inline constexpr uint32_t LibraryTypeWord(int type) { return uint32_t(type) + 1; }
// Types 1 to 5 are the unit's interfaces.
inline constexpr int kFirstInterfaceType = 1;
inline constexpr int kLastInterfaceType = 5;

// ---- the descriptor and its records ----
inline constexpr int32_t kDescriptorFormat = 20000101;
inline constexpr char kLibraryIdentity[] = "05B2708EF81049a78EED8531D4A8DFB9";

// An argument or result: an eight-byte value and the type word of what was
// passed (0 for an omitted optional argument). Packed to the host's twelve
// bytes, so the value is read through this record only.
#pragma pack(push, 4)
struct SHostArg {
  union {
    int64_t m_int64;
    int32_t m_int;
    int16_t m_short;
    int32_t m_bool;
    double m_double;
    const char* m_pText;
    void* m_pBlock;
    int32_t* m_pIntRef;
  };
  uint32_t m_dtDataType;
};
#pragma pack(pop)
static_assert(sizeof(SHostArg) == 12);

// A command function: the result record, the argument count and records.
using PFN_HOST_COMMAND = void (*)(SHostArg* result, int32_t argCount, SHostArg* args);

// The host's notify function, and the library's.
using PFN_NOTIFY_HOST = intptr_t (*)(int32_t code, intptr_t value1, intptr_t value2);
using PFN_NOTIFY_LIB = intptr_t (*)(int32_t code, intptr_t value1, intptr_t value2);

struct SArgInfo {
  const char* m_szName;
  const char* m_szExplain;
  int32_t m_zero;
  uint32_t m_dtDataType;
  intptr_t m_nDefault;
  int32_t m_dwState;  // 1 default, 2 may be omitted, 4 by reference
};
inline constexpr int32_t kArgHasDefault = 1;
inline constexpr int32_t kArgOptional = 2;
inline constexpr int32_t kArgByReference = 4;

struct SCmdInfo {
  const char* m_szName;
  const char* m_szEgName;
  const char* m_szExplain;
  int16_t m_shtCategory;
  uint16_t m_wState;
  uint32_t m_dtRetType;
  uint16_t m_zero1;
  int16_t m_shtGrade;
  int32_t m_zero2;
  int32_t m_nArgCount;
  const SArgInfo* m_pArgInfo;
};

struct SEventArgInfo {
  const char* m_szName;
  const char* m_szExplain;
  uint32_t m_dwState;
  uint32_t m_dtDataType;
};

struct SEventInfo {
  const char* m_szName;
  const char* m_szExplain;
  uint32_t m_dwState;
  int32_t m_nArgCount;
  const SEventArgInfo* m_pEventArgInfo;
  uint32_t m_dtRetType;
};

struct SPropertyInfo {
  const char* m_szName;
  const char* m_szEgName;
  const char* m_szExplain;
  int16_t m_shtType;  // 1001 integer, 1003 logical, 1005 text, 1011 mouse pointer
  uint16_t m_wState;
  const char* m_szzPickStr;
};

struct SElementInfo {
  uint32_t m_dtDataType;
  int32_t m_zero;
  const char* m_szName;
  const char* m_szEgName;
  const char* m_szExplain;
  int32_t m_dwState;
  intptr_t m_nDefault;
};

// The unit interface function: the routine for a code, null for others.
using PFN_GET_INTERFACE = void* (*)(int32_t code);

struct SDataTypeInfo {
  const char* m_szName;
  const char* m_szEgName;
  const char* m_szExplain;
  int32_t m_nCmdCount;
  const int32_t* m_pnCmdsIndex;
  uint32_t m_dwState;
  uint32_t m_dwUnitBmpID;
  int32_t m_nEventCount;
  const SEventInfo* m_pEventBegin;
  int32_t m_nPropertyCount;
  const SPropertyInfo* m_pPropertyBegin;
  PFN_GET_INTERFACE m_pfnGetInterface;
  int32_t m_nElementCount;
  const SElementInfo* m_pElementBegin;
};

struct SLibInfo {
  int32_t m_dwLibFormatVer;
  const char* m_szGuid;
  int32_t m_nMajorVersion;
  int32_t m_nMinorVersion;
  int32_t m_nBuildNumber;
  int32_t m_nRqSysMajorVer;
  int32_t m_nRqSysMinorVer;
  int32_t m_nRqSysKrnlLibMajorVer;
  int32_t m_nRqSysKrnlLibMinorVer;
  const char* m_szName;
  int32_t m_nLanguage;
  const char* m_szExplain;
  uint32_t m_dwState;
  const char* m_szAuthor;
  const char* m_szZipCode;
  const char* m_szAddress;
  const char* m_szPhoto;
  const char* m_szFax;
  const char* m_szEmail;
  const char* m_szHomePage;
  const char* m_szOther;
  int32_t m_nDataTypeCount;
  const SDataTypeInfo* m_pDataType;
  int32_t m_nCategoryCount;
  const char* m_szzCategory;
  int32_t m_nCmdCount;
  const SCmdInfo* m_pBeginCmdInfo;
  const PFN_HOST_COMMAND* m_pCmdsFunc;
  int32_t m_nAddInCount;
  const char* m_szzAddInFnInfo;
  PFN_NOTIFY_LIB m_pfnNotify;
  intptr_t m_reserved[5];
};

// The library's export for its host, GetNewInf.
using PFN_GET_LIB_INFO = const SLibInfo* (*)();
inline constexpr char kGetLibInfoName[] = "GetNewInf";
// Its other export, for programs that act as the library's user (a host's
// test plug-in): installs the runner that answers the library's messages and
// dialogs (a UiRunner of the library's own build, or null for the library's
// own) and returns the one installed before.
using PFN_SWAP_UI_RUNNER = void* (*)(void* runner);
inline constexpr char kSwapUiRunnerName[] = "VexelSwapUiRunner";

// ---- the window unit ----
// Unit interface codes.
inline constexpr int32_t kItfCreateUnit = 1;
inline constexpr int32_t kItfNotifyPropertyChanged = 4;
inline constexpr int32_t kItfGetAllPropertyData = 5;
inline constexpr int32_t kItfGetPropertyValue = 6;

// A value of one of the unit's own properties.
union UHostPropertyValue {
  int32_t m_int;
  int32_t m_bool;
  double m_double;
  const char* m_szText;
};

// parentWindow is the native widget the unit goes into (a QWidget under Qt).
using PFN_CREATE_UNIT = void* (*)(const uint8_t* propertyBytes, int32_t byteCount, uint32_t style,
                                  void* parentWindow, uint32_t controlId, void* menu, int32_t x, int32_t y,
                                  int32_t width, int32_t height, int32_t windowId, int32_t unitId,
                                  void* designWindow, int32_t designMode);
using PFN_NOTIFY_PROPERTY_CHANGED = int32_t (*)(void* unit, int32_t property, const UHostPropertyValue* value,
                                                int32_t* result);
// A host byte-set block holding the stored property record.
using PFN_GET_ALL_PROPERTY_DATA = void* (*)(void* unit);
using PFN_GET_PROPERTY_VALUE = int32_t (*)(void* unit, int32_t property, UHostPropertyValue* result);

// One event as the host receives it with code 2031.
struct SHostEventArg {
  int64_t m_value;
  uint32_t m_dtDataType;
  uint32_t m_dwState;  // 1 for a text: the value is its address
};
inline constexpr int kMaxEventArgs = 13;
struct SHostEventRecord {
  int32_t m_nWindowId;
  int32_t m_nUnitId;
  int32_t m_nEvent;
  int32_t m_nArgCount;
  SHostEventArg m_args[kMaxEventArgs];
};
static_assert(sizeof(SHostEventRecord) == 224);

// ---- notify codes ----
// The host answers these.
inline constexpr int32_t kHostUnitDestroyed = 2000;
inline constexpr int32_t kHostFindUnit = 2007;
inline constexpr int32_t kHostAlloc = 2024;
inline constexpr int32_t kHostFree = 2025;
inline constexpr int32_t kHostRuntimeError = 2027;
inline constexpr int32_t kHostEvent = 2031;
// The library answers these.
inline constexpr int32_t kLibSetHostNotify = 1;
inline constexpr int32_t kLibExtension = 9;
inline constexpr int32_t kLibCommandNames = 14;
inline constexpr int32_t kLibNotifyName = 15;
inline constexpr int32_t kLibStaticLibrary = 16;

// The extension channel, library notify code 9: value1 points at the call,
// seven native-width values; the answer is the operation's result, a text
// as a host text. Texts in and out are GB2312.
struct SHostExtensionCall {
  intptr_t m_nOperation;
  intptr_t m_nWindowId;
  intptr_t m_nUnitId;
  intptr_t m_args[4];  // integers, or the addresses of texts
};
static_assert(sizeof(SHostExtensionCall) == 7 * sizeof(intptr_t));
enum EHostExtension : intptr_t {
  kExtSetFtpAccount = 1,       // server, user, password
  kExtSetRemoteServer = 2,     // address
  kExtSetRecordCondition = 3,  // "field = value" pairs joined by " And "; 1 when taken
  kExtSetParagraphBreak = 4,   // value; above 10 stored as 10
  kExtGetParagraphBreak = 5,
  kExtSetPictureColor = 6,     // value; 1 asks with the colour dialog
  kExtSetRecalcSuspended = 7,  // flag
  kExtIsRecalcSuspended = 8,
  kExtSetNamedValue = 9,       // name, value; 0 when it could not be applied
  kExtGetNamedValue = 10,      // name; a host text, 0 for an empty one
};

// A host byte-set block: dimensions (1), length, then the bytes. An array
// of texts has the same header, then the texts' addresses.
struct SHostBytesHeader {
  int32_t m_nDimensions;
  int32_t m_nLength;
};

// The PageMargin record, in 0.1 mm.
struct SHostPageMargin {
  int32_t m_nLeft;
  int32_t m_nTop;
  int32_t m_nRight;
  int32_t m_nBottom;
};

// The core library's font record; the face name is a host text.
struct SHostFont {
  int32_t m_zero;
  int32_t m_bBold;
  int32_t m_bItalic;
  int32_t m_bStrikeOut;
  int32_t m_bUnderline;
  int32_t m_nPoints;
  const char* m_szFace;
};
