#include "view/ViewAccelerators.h"

#include "platform/VirtualKeys.h"
#include "table/TableCommands.h"
#include "view/FrameMessages.h"
#include "view/ViewCommandIds.h"

CAcceleratorTable ViewAccelerators() {
  constexpr BYTE kKey = FVIRTKEY;
  constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
  constexpr BYTE kAlt = FVIRTKEY | FALT;
  return {
      // Character formats.
      {kCtrl, 'B', ID_FORMAT_BOLD},
      {kCtrl, 'I', ID_FORMAT_ITALIC},
      {kCtrl, 'U', ID_FORMAT_UNDERLINE},
      {kAlt, 'T', ID_FORMAT_SUPERSCRIPT},
      {kAlt, 'B', ID_FORMAT_SUBSCRIPT},
      {kCtrl, VK_OEM_4, ID_FORMAT_SIZE_DOWN},
      {kCtrl, VK_OEM_6, ID_FORMAT_SIZE_UP},
      // Paragraph formats.
      {kCtrl, 'L', ID_PARA_ALIGN_LEFT},
      {kCtrl, 'E', ID_PARA_ALIGN_CENTER},
      {kCtrl, 'R', ID_PARA_ALIGN_RIGHT},
      {kCtrl, 'J', ID_PARA_ALIGN_JUSTIFY},
      {kCtrl, 'M', ID_PARA_FIRST_INDENT},
      // Find and replace.
      {kCtrl, 'F', ID_EDIT_FIND},
      {kCtrl, 'H', ID_EDIT_REPLACE},
      // A table being edited: to the row's and the column's ends.
      {kAlt, VK_HOME, ID_TABLE_ROW_START},
      {kAlt, VK_END, ID_TABLE_ROW_END},
      {kAlt, VK_PRIOR, ID_TABLE_COLUMN_START},
      {kAlt, VK_NEXT, ID_TABLE_COLUMN_END},
      {kAlt, VK_BACK, ID_EDIT_UNDO},
      // The view opens no file: Ctrl+O is its quick-input menu.
      {kCtrl, 'O', ID_QUICK_INPUT_MENU},
      {kKey, VK_INSERT, ID_TOGGLE_OVERWRITE},
      // The selected table's current cell.
      {kCtrl, VK_OEM_PLUS, kCmdGrowRowHeight},
      {kCtrl, VK_OEM_MINUS, kCmdShrinkRowHeight},
      {kAlt, VK_OEM_PLUS, kCmdGrowColWidth},
      {kAlt, VK_OEM_MINUS, kCmdShrinkColWidth},
      {kCtrl, VK_RETURN, ID_TABLE_FILL_FORMULA},
      // Commands of the frame, which the view passes on.
      {kKey, VK_F5, ID_PREV_WORKFORM},
      {kKey, VK_F6, ID_NEXT_WORKFORM},
      {kCtrl, 'N', ID_FILE_NEW},
      {kCtrl, 'S', ID_FILE_SAVE},
      // Printing.
      {kCtrl, 'P', ID_FILE_PRINT},
      {kKey, VK_F9, ID_FILE_PRINT},
  };
}
