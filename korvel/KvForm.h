#pragma once
// A form made from a window definition: what a program's handlers do to its
// controls by name, and what a user does to them (the scripted driver's
// side: typing, clicking, choosing). Controls are found by name; a call on a
// name the form lacks, or on a control of another kind, does nothing and
// answers false, empty or -1.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostlib/HostRecords.h"
#include "korvel/HostCall.h"
#include "korvel/KvDate.h"
#include "korvel/KvWindowDef.h"

class CKvRuntime;

class CKvForm {
 public:
  // Visual styles: fixed looks of our own, the same on every machine.
  enum EVisualStyle { kPlainStyle = 0, kLoginStyle = 1, kMainStyle = 3 };

  CKvForm(CKvRuntime& runtime, const SKvWindowDef& window);
  ~CKvForm();
  CKvForm(const CKvForm&) = delete;
  CKvForm& operator=(const CKvForm&) = delete;

  const std::string& Name() const;
  CKvRuntime& Runtime();

  // ---- the form ----
  void Show(bool modal);
  // Closes the form as the window message 16 does; its close event runs.
  void Close();
  bool IsOpen() const;
  void SetCaption(const std::string& caption);
  std::string Caption() const;
  int ClientWidth() const;
  int ClientHeight() const;
  void ResizeClient(int width, int height);
  void ApplyVisualStyle(int style);
  // The form as it shows, offscreen too, as a PNG file.
  bool SaveImage(const std::string& path);

  // ---- any control ----
  bool Has(const std::string& control) const;
  bool SetText(const std::string& control, const std::string& text);
  std::string Text(const std::string& control) const;
  bool SetVisible(const std::string& control, bool visible);
  // As the program set it, whether the form shows or not; a list box never shows.
  bool IsVisible(const std::string& control) const;
  bool SetEnabled(const std::string& control, bool enabled);
  bool SetChecked(const std::string& control, bool checked);
  bool IsChecked(const std::string& control) const;
  bool SetGeometry(const std::string& control, const SKvRect& rect);
  SKvRect Geometry(const std::string& control) const;
  // 0x00RRGGBB.
  bool SetTextColour(const std::string& control, uint32_t rgb);

  // ---- drop-down and list boxes ----
  bool ClearItems(const std::string& control);
  bool AddItem(const std::string& control, const std::string& text, int64_t data = 0);
  // Many at once, each with no data: the list tells its view once.
  bool AddItems(const std::string& control, const std::vector<std::string>& texts);
  int ItemCount(const std::string& control) const;
  std::string ItemText(const std::string& control, int index) const;
  int64_t ItemData(const std::string& control, int index) const;
  bool SetItemData(const std::string& control, int index, int64_t data);
  int SelectedIndex(const std::string& control) const;
  bool SetSelectedIndex(const std::string& control, int index);

  // ---- tree boxes: items by handle, 0 for none or the root ----
  bool ClearTree(const std::string& control);
  int64_t AddTreeItem(const std::string& control, int64_t parent, const std::string& text, int icon = -1,
                      int64_t data = 0);
  // Many at once, with their children; their handles follow one another,
  // each item's before its children's.
  bool AddTreeItems(const std::string& control, int64_t parent, const std::vector<SKvItem>& items);
  std::vector<int64_t> TreeChildren(const std::string& control, int64_t parent) const;
  // How many TreeChildren there are, without making their list; -1 for no
  // such tree or item.
  int TreeChildCount(const std::string& control, int64_t parent) const;
  int64_t TreeParent(const std::string& control, int64_t item) const;
  std::string TreeItemText(const std::string& control, int64_t item) const;
  bool SetTreeItemText(const std::string& control, int64_t item, const std::string& text);
  int64_t TreeItemData(const std::string& control, int64_t item) const;
  bool SetTreeItemData(const std::string& control, int64_t item, int64_t data);
  int TreeItemIcon(const std::string& control, int64_t item) const;
  int64_t SelectedTreeItem(const std::string& control) const;
  bool SelectTreeItem(const std::string& control, int64_t item);
  bool ExpandTreeItem(const std::string& control, int64_t item, bool expanded);
  bool IsTreeItemExpanded(const std::string& control, int64_t item) const;

  // ---- date boxes ----
  SKvDateTime Date(const std::string& control) const;
  bool SetDate(const std::string& control, const SKvDateTime& date);

  // ---- bars and menus ----
  bool SetToolPressed(const std::string& control, int index, bool pressed);
  bool IsToolPressed(const std::string& control, int index) const;
  bool SetPanelText(const std::string& control, int index, const std::string& text);
  std::string PanelText(const std::string& control, int index) const;
  bool SetPanelWidth(const std::string& control, int index, int width);
  int PanelWidth(const std::string& control, int index) const;
  bool SetMenuEnabled(const std::string& item, bool enabled);
  bool IsMenuEnabled(const std::string& item) const;

  // ---- the editor unit ----
  // Runs a command of the unit by index with typed values, as the least
  // host's form does; for an interface command args[0] is the interface.
  // Not called without a unit.
  SHostCallOutcome CallUnit(const std::string& control, int command, std::vector<SHostValue> args = {});
  bool HasUnit(const std::string& control) const;

  // ---- what a user does ----
  bool Type(const std::string& control, const std::string& text);
  bool Click(const std::string& control);
  bool PressMouse(const std::string& control);
  bool ChooseItem(const std::string& control, int index);
  bool ChooseTreeItem(const std::string& control, int64_t item);
  bool ClickTool(const std::string& control, int index);
  bool ChooseMenu(const std::string& item);

  struct SImpl;

 private:
  std::unique_ptr<SImpl> m_impl;
};
