#pragma once
// A window unit for tests: records every request and event, answers field
// requests with a set text, and can run a step inside its answer, as a host
// running commands during the event would.

#include <functional>
#include <string>
#include <vector>

#include "model/UnitHost.h"

class CRecordingUnitHost final : public IUnitHost {
 public:
  struct SCall {
    std::string what;  // "request", "click", "begin" or "end"
    std::string first;
    std::string second;
    std::string third;
  };

  std::string RequestFieldValue(const std::string& requestName, const std::string& input,
                                const std::string& extra) override {
    calls.push_back({"request", requestName, input, extra});
    if (duringAnswer) duringAnswer();
    return answer;
  }
  std::string GetRecordCondition() const override { return recordCondition; }
  void FireCellClick(const std::string& alias, const std::string& text) override {
    calls.push_back({"click", alias, text, {}});
  }
  void FireCellBeginEdit(const std::string& alias, const std::string& text) override {
    calls.push_back({"begin", alias, text, {}});
  }
  void FireCellEndEdit(const std::string& alias, const std::string& text) override {
    calls.push_back({"end", alias, text, {}});
  }
  bool IsRecalcSuspended() const override { return recalcSuspended; }

  std::vector<SCall> calls;
  std::string answer;
  std::string recordCondition;
  bool recalcSuspended = false;
  std::function<void()> duringAnswer;
};
