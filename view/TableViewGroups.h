#pragma once
// The editing view's command groups. The view offers each command, update,
// control notification and private message that its own map does not take
// to these groups, in this order, and the frame sees a command only when none
// of them took it. A new group is its class and one more line in the list.

#include <tuple>

#include "view/AlignCommands.h"
#include "view/ArrangeCommands.h"
#include "view/CellCommands.h"
#include "view/ChartCommands.h"
#include "view/ClipboardCommands.h"
#include "view/ContextMenus.h"
#include "view/DataImportCommands.h"
#include "view/DocumentCommands.h"
#include "view/EditCommands.h"
#include "view/FindCommands.h"
#include "view/FormatCombos.h"
#include "view/FormatCommands.h"
#include "view/FormatDialogs.h"
#include "view/PageCommands.h"
#include "view/ObjectLayoutCommands.h"
#include "view/PageSetupCommand.h"
#include "view/PictureCommands.h"
#include "view/PrintCommands.h"
#include "view/PropertyCommands.h"
#include "view/RevisionCommands.h"
#include "view/RotateCharCommand.h"
#include "view/SealCommands.h"
#include "view/SheetDatabaseCommands.h"
#include "view/TableCommands.h"
#include "view/ToolCommands.h"

template <class... Groups>
class CViewGroupList {
 public:
  explicit CViewGroupList(CTableView& view) : m_groups(ViewOf<Groups>(view)...) {}

  template <class Group>
  Group& Get() {
    return std::get<Group>(m_groups);
  }
  // Offers to each group in turn; true as soon as one takes it.
  template <class Offer>
  bool AnyTakes(Offer&& offer) {
    return std::apply([&](auto&... group) { return (offer(static_cast<CViewCommandGroup&>(group)) || ...); },
                      m_groups);
  }

 private:
  template <class>
  static CTableView& ViewOf(CTableView& view) {
    return view;
  }
  std::tuple<Groups...> m_groups;
};

class CTableViewGroups : public CViewGroupList<  //
                             CEditCommands,       // text selection and table keys, undo and redo
                             CClipboardCommands,  // cut, copy, paste and delete of text and objects
                             CTableCommands,      // tables: grid, styles, dividing, computing, borders
                             CCellCommands,       // cells: fill, notes, sizes, locks, aliases, formulas
                             CChartCommands,      // charts from table cells and their types
                             CSealCommands,       // round and square seals and their passwords
                             CRevisionCommands,   // revision marking and review
                             CArrangeCommands,    // equal spacing and sizes
                             CAlignCommands,      // alignment and stacking order
                             CObjectLayoutCommands,  // groups, locks, text layer, following and wrapping
                             CPropertyCommands,   // property sheets and the fill colour
                             CPictureCommands,    // picture files and bitmaps into the page
                             CDataImportCommands,  // tables poured in from ODBC data sources
                             CPrintCommands,      // printing, its dialogs and the job's steps
                             CPageSetupCommand,   // the sheet's page setup
                             CPageCommands,       // pages, header and footer, page numbers
                             CFindCommands,       // the find and replace dialogs
                             CRotateCharCommand,  // the rotated character
                             CDocumentCommands,   // the date, a symbol and the watermark through dialogs
                             CSheetDatabaseCommands,  // the sheet's records, their editor, finding and output
                             CFormatCombos,       // the tool bar's font and zoom combos
                             CFormatCommands,     // character and paragraph formats, quick input
                             CFormatDialogs,      // text colour, font, paragraph and auto-instruction dialogs
                             CContextMenus,       // the right-button and user menus
                             CToolCommands> {     // the drawing tools, routed by id; last
 public:
  using CViewGroupList::CViewGroupList;
};
