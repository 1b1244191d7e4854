// The Qt side of the platform, seen as another program or a user would see it.

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/Clipboard.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/UiRunner.h"
#include "platform/qt/QtUiRunner.h"

namespace {

TEST(QtClipboard, TextIsOfferedAndTakenAsUtf8) {
  ASSERT_TRUE(OpenClipboard());
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(SetClipboardData(CF_TEXT, "\xB1\xED\xD4\xAA" "1"));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("表元1"));

  // Another program puts only UTF-8 text there.
  QGuiApplication::clipboard()->setText(QString::fromUtf8("中文 ABC"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), "\xD6\xD0\xCE\xC4 ABC");

  // A private format reaches another instance by its MIME type.
  const unsigned object = RegisterClipboardFormat("Vexel Object");
  auto* data = new QMimeData;
  data->setData(QStringLiteral("application/x-vexel-vexel-object"), QByteArray("\x01\x02", 2));
  QGuiApplication::clipboard()->setMimeData(data);
  EXPECT_EQ(GetClipboardData(object), std::string("\x01\x02", 2));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

class CEchoDlg : public CDialog {
 public:
  CEchoDlg() : CDialog(Template()) {}
  static SDialogTemplate Template() {
    SDialogTemplate t;
    t.name = "TEST_IDD_ECHO";
    t.caption = "回声";
    t.size = CSize(100, 40);
    t.controls = {DlgEdit(1018, DlgRect(5, 5, 90, 13), 6), DlgDefButton(IDOK, "确定", DlgRect(5, 22, 40, 14)),
                  DlgButton(IDCANCEL, "取消", DlgRect(50, 22, 40, 14))};
    return t;
  }
  void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, 1018, m_strText); }
  std::string m_strText;
};

template <typename T>
T* Find(QWidget* top, const QString& text = QString()) {
  for (T* w : top->findChildren<T*>()) {
    if (text.isEmpty() || w->property("text").toString() == text) return w;
  }
  return nullptr;
}

TEST(QtUiRunner, ShowsTheTemplateAndRoutesInput) {
  QtUiRunner runner;
  CEchoDlg dlg;
  dlg.m_strText = "\xB1\xED";  // 表
  bool checked = false;
  QTimer::singleShot(0, [&] {
    QWidget* top = QApplication::activeModalWidget();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->windowTitle(), QString::fromUtf8("回声"));
    // Dialog units follow the font, AR PL UMing CN at 9 points: its alphabet
    // is 312 pixels wide, so 4 horizontal units are (312 / 26 + 1) / 2 = 6
    // pixels, and 8 vertical units its height of 12 pixels.
    EXPECT_EQ(top->width(), 150);  // 100 units
    QLineEdit* edit = Find<QLineEdit>(top);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QString::fromUtf8("表"));
    EXPECT_EQ(edit->geometry().top(), 8);  // 5 units, 7.5 pixels rounded
    edit->clear();
    // The limit counts bytes: 表格表 is six, 表格表格 would be eight.
    // Chinese arrives through the input method.
    QInputMethodEvent typed;
    typed.setCommitString(QString::fromUtf8("表格表格"));
    QApplication::sendEvent(edit, &typed);
    EXPECT_EQ(edit->text(), QString::fromUtf8("表格表"));
    checked = true;
    Find<QPushButton>(top, QString::fromUtf8("确定"))->click();
  });
  EXPECT_EQ(runner.RunModal(dlg), IDOK);
  EXPECT_TRUE(checked);
  EXPECT_EQ(Gb2312ToUtf8(dlg.m_strText), "表格表");

  // Esc is Cancel.
  QTimer::singleShot(0, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
  EXPECT_EQ(runner.RunModal(dlg), IDCANCEL);
}

TEST(QtUiRunner, MessageBoxButtonsMapToAnswers) {
  QtUiRunner runner;
  QString shownText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("zozi"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(runner.ShowMessage("\xC3\xDC\xC2\xEB\xB4\xED\xCE\xF3!\n<b>", "zozi", 0x0004 | 0x0020), 7);  // IDNO
  EXPECT_EQ(shownText, QString::fromUtf8("密码错误!\n<b>"));
}

// A short text under a long caption: the title bar shows the caption, in its
// bold face, beside at least its close, maximise and minimise buttons.
TEST(QtUiRunner, AMessageBoxIsWideEnoughForItsCaption) {
  QtUiRunner runner;
  const QString caption = QString::fromUtf8("CT检查报告工作站 - 影像科报告");
  int width = 0;
  int needed = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    width = box->width();
    QFont titleFont = box->font();
    titleFont.setBold(true);
    needed = QFontMetrics(titleFont).horizontalAdvance(caption) +
             3 * box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    box->button(QMessageBox::Ok)->click();
  });
  runner.ShowMessage("\xC3\xDC\xC2\xEB\xB4\xED\xCE\xF3!", Utf8ToGb2312(caption.toStdString()), 0x0010);  // MB_ICONERROR
  EXPECT_GE(width, needed);
}

// A file the filter lists shows under the filter's name as its type, not
// under whatever program the system thinks owns its extension.
TEST(QtUiRunner, TheFileDialogNamesTypesAfterItsFilter) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString report = folder.filePath(QString::fromUtf8("报告.KDC"));
  const QString notes = folder.filePath(QStringLiteral("notes.txt"));
  for (const QString& path : {report, notes}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QtUiRunner runner;
  QString reportType, notesType;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->iconProvider(), nullptr);
    reportType = dialog->iconProvider()->type(QFileInfo(report));
    notesType = dialog->iconProvider()->type(QFileInfo(notes));
    dialog->reject();
  });
  SFileDialogRequest request;
  request.filter = Utf8ToGb2312("Korvelzozi文件(*.kdc)|*.kdc|Vexel文件(*.vxf)|*.vxf||");
  request.fileName = Utf8ToGb2312(folder.filePath(QStringLiteral("new.kdc")).toStdString());
  EXPECT_EQ(runner.RunFileDialog(request), IDCANCEL);
  EXPECT_EQ(reportType.toStdString(), "Korvelzozi文件");
  EXPECT_NE(notesType.toStdString(), "Korvelzozi文件");
  EXPECT_FALSE(notesType.isEmpty());
}

// The visible dialog window with that caption, null when none.
QDialog* ShownDialog(const QString& caption) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    auto* d = qobject_cast<QDialog*>(w);
    if (d != nullptr && d->isVisible() && d->windowTitle() == caption) return d;
  }
  return nullptr;
}

TEST(QtUiRunner, ModelessDialogsStayOpenUntilTheUserOrTheOwnerClosesThem) {
  QtUiRunner runner;
  struct SInstalled {
    UiRunner* previous;
    ~SInstalled() { SetUiRunner(previous); }
  } installed{SetUiRunner(&runner)};
  const QString caption = QString::fromUtf8("回声");
  auto dlg = std::make_unique<CEchoDlg>();
  dlg->m_strText = "\xB1\xED";  // 表
  dlg->CreateModeless();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing waits for the dialog";
  QPointer<QDialog> shown = ShownDialog(caption);
  ASSERT_FALSE(shown.isNull());
  EXPECT_FALSE(shown->isModal());
  EXPECT_EQ(Find<QLineEdit>(shown)->text(), QString::fromUtf8("表"));
  // The user's Esc ends it and hides its window; deleting it takes the window.
  QTest::keyClick(shown, Qt::Key_Escape);
  EXPECT_TRUE(dlg->IsEnded());
  EXPECT_EQ(dlg->GetModalResult(), IDCANCEL);
  EXPECT_FALSE(shown->isVisible());
  dlg.reset();
  EXPECT_TRUE(shown.isNull());

  // Where a dialog places itself as it starts, its window shows.
  struct CPlacedDlg : CEchoDlg {
    bool OnInitDialog() override {
      PlaceWindow(CPoint(123, 45));
      return CEchoDlg::OnInitDialog();
    }
  } placed;
  placed.CreateModeless();
  shown = ShownDialog(caption);
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown->pos(), QPoint(123, 45));
  EXPECT_EQ(shown->size(), QSize(placed.GetWindowSize().cx, placed.GetWindowSize().cy));
  placed.DestroyWindow();

  // The owner closes it.
  CEchoDlg second;
  second.CreateModeless();
  shown = ShownDialog(caption);
  ASSERT_FALSE(shown.isNull());
  Find<QPushButton>(shown, QString::fromUtf8("确定"))->click();
  EXPECT_TRUE(second.IsEnded()) << "the buttons reach the dialog";
  second.CreateModeless();
  shown = ShownDialog(caption);
  ASSERT_FALSE(shown.isNull());
  second.DestroyWindow();
  EXPECT_TRUE(second.IsEnded());
  EXPECT_TRUE(shown.isNull());
}

}  // namespace
