// The document's and the objects' dialogs as the user meets them: the model
// asks through its user-interface services, the dialogs layer answers with
// the real dialogs, and the scripted runner plays the user.

#include <gtest/gtest.h>

#include "dialogs/CellProSheet.h"
#include "dialogs/OtherAttriPage.h"
#include "graphics/Seal.h"
#include "platform/Profile.h"
#include "tests/support/ScopedConfigFolder.h"
#include "text/TextFrame.h"
#include "model/DocInfo.h"
#include "model/VexelData.h"
#include "platform/Archive.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Reads the bytes into the document and passes on the result of Serialize: 1 once a password fits,
// 0 when the user gives up at the prompt. The document may already hold something, as the second
// load below shows.
int Load(CVexelData& doc, const std::vector<uint8_t>& bytes, const std::string& password) {
  CArchive ar(bytes);
  return doc.Serialize(ar, password, true);
}

TEST(DocumentDialogs, PasswordPromptStaysOpenUntilTheRightPassword) {
  const std::vector<uint8_t> bytes = LoadHexFixture("document/v2002-password.hex");
  ScriptedUiRunner ui;
  CVexelData doc;
  // Starts at a value the flag does not take in this test, so a prompt that did not appear cannot
  // pass for a ruler switched off.
  int rulerDuringPrompt = -1;
  // Capital "AB" is refused with a message and the same dialog takes "ab", so the password is
  // compared with regard to case.
  ui.ExpectDialog("VEXEL_IDD_INPUT_PASSWORD_DLG")
      .Inspect([&](CDialog& d) {
        rulerDuringPrompt = doc.IsRulerUpdateOn();
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "文件密码");
      })
      .SetText(1018, "AB").Click(IDOK)
      .ExpectMessage(41668)
      .SetText(1018, "ab").Click(IDOK);
  // The password handed in is wrong too, but it brings up the prompt without a message; the one
  // message expected belongs to "AB".
  EXPECT_EQ(Load(doc, bytes, "wrong"), 1);
  // Ruler updates are off while the prompt is up and on again once loading is done.
  EXPECT_EQ(rulerDuringPrompt, 0);
  EXPECT_EQ(doc.IsRulerUpdateOn(), 1);
  // Both attempts happened in one dialog: a refused password keeps it open and does not bring up
  // another.
  ASSERT_EQ(ui.Dialogs().size(), 1u);
  EXPECT_EQ(doc.GetWorkFormName(0), "P");
  EXPECT_EQ(doc.m_nProtectMode, kProtectFormFill);

  ui.ExpectDialog("VEXEL_IDD_INPUT_PASSWORD_DLG").Click(IDCANCEL);
  // The document still holds sheet "P" from the first load. Cancelling must not leave that in
  // place or half replaced: it ends with a single sheet under the default name.
  EXPECT_EQ(Load(doc, bytes, ""), 0);
  ASSERT_EQ(doc.GetWorkFormCount(), 1);
  EXPECT_EQ(doc.GetWorkFormName(0), Gb("工作表1"));
}

TEST(DocumentDialogs, SetFilePasswordTakesTheDialogsChoice) {
  ScriptedUiRunner ui;
  // The three scripts are used up in order, one for each SetFilePassword call below: cancel, set,
  // clear.
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG").Click(IDCANCEL);
  // OK opens the confirmation dialog from within this one, so its script hangs on the click and is
  // not queued in the runner beside the others.
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG")
      .SetText(1018, "abc")
      .Click(IDOK)
      .ExpectDialog("VEXEL_IDD_CONFIG_PASSWORD_DLG", ScriptedDialog().SetText(1018, "abc").Click(IDOK));
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG").Click(3);  // clear
  CVexelData doc;
  doc.NewDocument();
  doc.SetFilePassword();
  // Checked before the second call, since the document stays modified from then on.
  EXPECT_EQ(doc.IsModified(), 0);
  doc.SetFilePassword();
  EXPECT_EQ(doc.GetFilePassword(), "abc");
  EXPECT_EQ(doc.IsModified(), 1);
  doc.SetFilePassword();
  EXPECT_EQ(doc.GetFilePassword(), "");
}

// The three openings build on each other: the first stores version 2.5, which becomes the lower
// limit in the third, where 0.5 is refused and the edit goes back to "2.5".
TEST(DocumentDialogs, ShowDocInfoCopiesTheFieldsBackOnOkOnly) {
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_CELL_PRO_SHEET").SetText(1018, "CT report").SetText(1442, "2.5").Click(IDOK);
  ui.ExpectDialog("VEXEL_IDD_CELL_PRO_SHEET").SetText(1018, "changed").Click(IDCANCEL);
  // The version may rise, never fall below what it was at opening, and takes
  // no comma: both are refused as typed.
  ui.ExpectDialog("VEXEL_IDD_CELL_PRO_SHEET")
      .SetText(1442, "0.5")
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(1442), "2.5"); })
      .SetText(1442, "2,5")
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(1442), "2.5"); })
      .Click(IDOK);
  CVexelData doc;
  doc.NewDocument();
  doc.ShowDocInfo();
  EXPECT_EQ(doc.GetDocInfo()->m_strTitle, "CT report");
  EXPECT_FLOAT_EQ(doc.GetDocInfo()->m_fVersion, 2.5f);
  doc.ShowDocInfo();
  // The cancelled sheet had "changed" typed into it, so the old title shows that edits stay in the
  // dialog until OK.
  EXPECT_EQ(doc.GetDocInfo()->m_strTitle, "CT report");
  doc.ShowDocInfo();
  EXPECT_FLOAT_EQ(doc.GetDocInfo()->m_fVersion, 2.5f);
}

TEST(DocumentDialogs, PropertySheetChangesTheObjectAndRecordsItForUndo) {
  CObjectTestView view;
  CBasicObj container(CRect(0, 0, 100, 100));
  // The container owns the child from the next line on; this pointer is kept just for the checks
  // and must not be deleted.
  CBasicObj* child = new CBasicObj(CRect(0, 0, 10, 10));
  container.AddChild(std::unique_ptr<CBasicObj>(child));
  view.Select(&container, false);  // the view's selection is another object
  ScriptedUiRunner ui;
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "对象属性");
        EXPECT_FALSE(d.HasControl(CCellProSheet::kApplyButton));
        EXPECT_EQ(d.IsDlgButtonChecked(COtherAttriPage::kLockCheck), 0);
      })
      .SetCheck(COtherAttriPage::kLockCheck, 1)
      .SetCheck(COtherAttriPage::kNoPrintCheck, 1)
      .Click(IDOK);
  child->ShowProperties(&view);
  EXPECT_EQ(child->GetLock(), 1);
  EXPECT_EQ(child->IsNoPrint(), 1);
  // Two boxes were changed and a single record was made, so one undo takes back the whole sheet.
  // The record names the child although the view has the container selected.
  ASSERT_EQ(view.undo.records.size(), 1u);
  EXPECT_EQ(view.undo.records[0].mode, UndoMode::NewEdit);
  EXPECT_EQ(view.undo.records[0].objects, (std::vector<CBasicObj*>{child}));
  EXPECT_TRUE(view.document.IsModified());
}

TEST(DocumentDialogs, PropertySheetChangesNothingOnCancelOrUnderProtection) {
  // Without protection the sheet is cancelled; under either protection it is closed with OK. Each
  // round thus has one reason for changing nothing.
  for (int mode : {kProtectNone, kProtectReadOnly, kProtectFormFill}) {
    CObjectTestView view;
    view.document.m_nProtectMode = mode;
    CBasicObj obj;
    // Set beforehand so the check below can tell that the page was filled from the object and not
    // from its defaults.
    obj.SetNoPrint(1);
    ScriptedUiRunner ui;
    ui.ExpectDialog(CCellProSheet::kTemplateName)
        .Inspect([](CDialog& d) { EXPECT_EQ(d.IsDlgButtonChecked(COtherAttriPage::kNoPrintCheck), 1); })
        .SetCheck(COtherAttriPage::kLockCheck, 1)
        .Click(mode == kProtectNone ? IDCANCEL : IDOK);
    obj.ShowProperties(&view);
    EXPECT_EQ(obj.GetLock(), 0) << mode;
    EXPECT_TRUE(view.undo.records.empty());
    EXPECT_FALSE(view.document.IsModified());
  }
}

TEST(DocumentDialogs, TheOtherPageListsTheMenuFilesTypesAndSelectsTheObjects) {
  // Must exist before the file is written, so the list goes into the private folder.
  CScopedConfigFolder folder;
  // The types as the quick-input editor writes them: "|"-wrapped, one
  // empty item ending what the page lists.
  WritePrivateProfileString("MenuType", "MenuType", Gb("|科室|医生||护士|").c_str(), ConfigFilePath("MenuData.ini"));
  struct SCase {
    const char* objectType;
    int selected;
  };
  // The list ends at the empty item, leaving 科室 at 0 and 医生 at 1. 护士 comes after the gap, so it is
  // not listed and nothing is selected; an empty type selects nothing either.
  for (const SCase& c : {SCase{"医生", 1}, SCase{"护士", -1}, SCase{"", -1}}) {
    CObjectTestView view;
    CTextFrame box(&view.document, CRect(0, 0, 400, 200));
    box.SetQuickMenuType(Gb(c.objectType));
    ScriptedUiRunner ui;
    ui.ExpectDialog(CCellProSheet::kTemplateName)
        .Inspect([&](CDialog& d) {
          // Pages count from 0, so this is the third page's control, under the id it has within
          // the sheet.
          const int list = CCellProSheet::PageControl(2, COtherAttriPage::kMenuTypeEdit);
          // A failing ASSERT leaves just this lambda; the script still goes on to Cancel and the
          // sheet closes.
          ASSERT_EQ(d.GetCount(list), 2) << "types up to the first empty one";
          EXPECT_EQ(Gb2312ToUtf8(d.GetLBText(list, 0)), "科室");
          EXPECT_EQ(Gb2312ToUtf8(d.GetLBText(list, 1)), "医生");
          EXPECT_EQ(d.GetCurSel(list), c.selected) << c.objectType;
          // No tab was clicked, so the list is filled and its entry selected although the user
          // does not see it yet.
          EXPECT_FALSE(d.IsDlgItemVisible(list));
        })
        .Click(IDCANCEL);
    box.ShowProperties(&view);
  }
}

TEST(DocumentDialogs, TheRoundSealsSheetNamesItUnlessTheDocumentIsProtected) {
  for (int mode : {kProtectNone, kProtectReadOnly, kProtectFormFill}) {
    CObjectTestView view;
    view.document.m_nProtectMode = mode;
    CSeal seal(&view.document, CRect(0, 0, 390, 390));
    seal.SetFieldName("seal1");
    ScriptedUiRunner ui;
    ui.ExpectDialog(CCellProSheet::kTemplateName)
        .Inspect([](CDialog& d) {
          EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "对象属性");
          EXPECT_TRUE(d.IsDlgItemVisible(COtherAttriPage::kObjectNameEdit));
          EXPECT_EQ(d.GetDlgItemText(COtherAttriPage::kObjectNameEdit), "seal1");
        })
        .SetText(COtherAttriPage::kObjectNameEdit, "公章")
        .Click(IDOK);
    seal.ShowProperties(&view);
    // OK is pressed in the three modes alike, so the protection mode alone decides. Name, undo
    // record and modified flag have to change together or not at all.
    const bool applies = mode == kProtectNone;
    // The script types UTF-8 while the field holds GB2312, hence the conversion before comparing.
    EXPECT_EQ(Gb2312ToUtf8(seal.GetFieldName()), applies ? "公章" : "seal1") << mode;
    EXPECT_EQ(view.undo.records.size(), applies ? 1u : 0u);
    EXPECT_EQ(view.document.IsModified(), applies);
  }
}

}  // namespace
