#pragma once
// The clock the date functions read: the local date and time. An expression
// reads the system's unless it is given another (tests give a fixed one).

#include <ctime>

class IFormulaClock {
 public:
  virtual std::tm LocalNow() const = 0;

 protected:
  ~IFormulaClock() = default;
};

const IFormulaClock& SystemFormulaClock();
