/*
 * Finds the help text of a control in two steps, from control id to help id in the caller's pairs
 * and from there to the text in the installed table. Showing help and asking whether there is some
 * both go through ContextHelpText, so they agree.
 */
#include "dialogs/ContextHelp.h"

#include <algorithm>

#include "platform/UiRunner.h"

namespace {
// Not owned: an installed table must outlive its use here. Null selects the empty table in
// GetHelpTexts.
const HelpTextTable* g_pInstalledTexts = nullptr;
}  // namespace

const HelpTextTable& GetHelpTexts() {
  static const HelpTextTable kLibraryTexts;
  return g_pInstalledTexts != nullptr ? *g_pInstalledTexts : kLibraryTexts;
}

// Returns the table before, so a caller can put it back later.
const HelpTextTable* SetHelpTexts(const HelpTextTable* texts) {
  const HelpTextTable* previous = g_pInstalledTexts;
  g_pInstalledTexts = texts;
  return previous;
}

std::string ContextHelpText(std::span<const SHelpIdPair> helpIds, int controlId) {
  const auto pair = std::find_if(helpIds.begin(), helpIds.end(),
                                 [controlId](const SHelpIdPair& p) { return p.controlId == controlId; });
  // With duplicate control ids the first pair counts.
  if (pair == helpIds.end()) return {};
  const HelpTextTable& texts = GetHelpTexts();
  const auto text = texts.find(pair->helpId);
  return text == texts.end() ? std::string() : text->second;
}

bool HasContextHelp(std::span<const SHelpIdPair> helpIds) {
  return std::any_of(helpIds.begin(), helpIds.end(),
                     [helpIds](const SHelpIdPair& p) { return !ContextHelpText(helpIds, p.controlId).empty(); });
}

bool ShowContextHelp(std::span<const SHelpIdPair> helpIds, const SHelpRequest& request) {
  const std::string text = ContextHelpText(helpIds, request.controlId);
  if (text.empty()) return false;
  GetUiRunner().ShowWhatsThis(text, request.screen);
  return true;
}

CHelpPropertySheet::CHelpPropertySheet(int captionId, CWnd* parent, int firstPage)
    : CCellProSheet(captionId, parent, firstPage) {
  m_bForwardsHelp = true;
}

CHelpPropertySheet::CHelpPropertySheet(std::string captionGb, CWnd* parent, int firstPage)
    : CCellProSheet(std::move(captionGb), parent, firstPage) {
  m_bForwardsHelp = true;
}
