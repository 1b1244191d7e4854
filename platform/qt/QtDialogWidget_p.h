#pragma once
// A QDialog shown for a CDialog: widgets built from the template at the
// positions its dialog units give, kept in step with the dialog's control state
// in both directions.

#include <QDialog>
#include <QFont>
#include <QRect>
#include <map>
#include <set>

#include "platform/Dialog.h"

class QWidget;

class QtDialogWidget final : public QDialog, public CDialog::IHost {
 public:
  QtDialogWidget(CDialog& dialog, QWidget* parent);
  ~QtDialogWidget() override;

  void OnControlChanged(int id) override;
  void OnControlAreaChanged(int id, const CRect& area) override;
  void OnCaptionChanged() override;
  void OnCaptureChanged(int id) override;
  void OnFocusChanged(int id) override;

  // The font a template's dialog shows in.
  static QFont TemplateFont(const SDialogTemplate& dialogTemplate);

  // Pixels of one horizontal and one vertical dialog unit times 4 and 8, as the
  // dialog font's average character width and height give them.
  static QSize BaseUnits(const QFont& font);

 protected:
  void reject() override;
  void accept() override;
  void moveEvent(QMoveEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // Help on a control: a right click, the title bar's help button and a
  // click, or the help key.
  bool eventFilter(QObject* watched, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Build();
  void Sync(int id);
  void SyncAll();
  // After every user action: refresh the widgets, close when the dialog ended.
  void AfterAction();
  static QRect QRectOf(const CRect& r);

  CDialog& m_dialog;
  std::map<int, QWidget*> m_widgets;
  std::map<const QObject*, int> m_ids;
  std::set<int> m_multiLineButtons;
  bool m_bApplyingUserAction = false;
  QWidget* m_pGrabbing = nullptr;
};
