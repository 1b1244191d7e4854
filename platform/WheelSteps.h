#pragma once
// Whole wheel steps (120 units each) from wheel deltas. The remainder of
// |delta| is kept between messages, so that the small deltas of a touchpad
// add up to steps; turning the other way starts again from nothing.

constexpr int WHEEL_DELTA = 120;

class CWheelSteps {
 public:
  // The signed number of whole steps this delta completes.
  int Add(int delta) {
    if ((delta > 0 && m_remainder < 0) || (delta < 0 && m_remainder > 0)) m_remainder = 0;
    const int total = m_remainder + delta;
    const int steps = total / WHEEL_DELTA;
    m_remainder = total - steps * WHEEL_DELTA;
    return steps;
  }
  void Reset() { m_remainder = 0; }
  int Remainder() const { return m_remainder; }

 private:
  int m_remainder = 0;
};
