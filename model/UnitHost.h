#pragma once
// What tables ask of the window unit that holds their view: the field-value
// request of the formula language, the cell events the host receives, and
// the unit's recalculation-suspended flag. The host interface implements it;
// a view reaches it through CViewServices::GetUnitHost, null while no unit
// holds the view.

#include <string>

class IUnitHost {
 public:
  // Raises the field-value request with the three texts and answers the
  // reply the host set during the event (empty when it set none). The host
  // may run any command meanwhile, so callers check afterwards what they hold.
  virtual std::string RequestFieldValue(const std::string& requestName, const std::string& input,
                                        const std::string& extra) = 0;
  // The library-wide record condition the field-value request sends.
  virtual std::string GetRecordCondition() const = 0;
  virtual void FireCellClick(const std::string& alias, const std::string& text) = 0;
  virtual void FireCellBeginEdit(const std::string& alias, const std::string& text) = 0;
  virtual void FireCellEndEdit(const std::string& alias, const std::string& text) = 0;
  // While set, a changed cell does not recompute its dependents.
  virtual bool IsRecalcSuspended() const = 0;

 protected:
  ~IUnitHost() = default;
};
