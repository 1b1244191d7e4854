// A combo box control over QComboBox. The control keeps the items and the
// selection; the widget shows them and reports only the user's choice
// (activated), never a change made by the code.

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "platform/ComboBox.h"
#include "platform/qt/QtText_p.h"
#include "platform/qt/QtWndWidget_p.h"

namespace {

class CQtComboBoxBackend final : public IQtWidgetBackend {
 public:
  CQtComboBoxBackend(CComboBox& combo, CWnd* parent, bool editable)
      : m_combo(combo), m_widget(new QComboBox(parent != nullptr ? QtWidgetOf(*parent) : nullptr)) {
    m_widget->setEditable(editable);
    // Typed text stays in the edit; it never becomes an item.
    m_widget->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(m_widget.data(), &QComboBox::activated, m_widget.data(),
                     [this](int index) { m_combo.OnUserSelect(index); });
  }
  ~CQtComboBoxBackend() override {
    if (!m_widget.isNull()) delete m_widget.data();
  }
  QWidget* Widget() const override { return m_widget.data(); }
  void SetText(const std::string& gb) override {
    if (m_widget->lineEdit() != nullptr) m_widget->lineEdit()->setText(QStringFromGb2312(gb));
  }
  void Present(const CRect&) override {}
  void PresentNow(const CRect&) override {}
  void CaretChanged() override {}
  void SetCursor(const CCursorId&) override {}
  void SetFocus() override { m_widget->setFocus(Qt::OtherFocusReason); }
  void ListContentChanged() override {
    const QSignalBlocker block(m_widget.data());
    m_widget->clear();
    for (int i = 0; i < m_combo.GetCount(); ++i) m_widget->addItem(QStringFromGb2312(m_combo.GetLBText(i)));
    m_widget->setCurrentIndex(m_combo.GetCurSel());
    SetText(m_combo.GetWindowText());
  }

 private:
  CComboBox& m_combo;
  QPointer<QComboBox> m_widget;
};

}  // namespace

std::unique_ptr<IWndBackend> CreateComboBoxBackend(CComboBox& combo, CWnd* parent, bool editable) {
  return std::make_unique<CQtComboBoxBackend>(combo, parent, editable);
}
