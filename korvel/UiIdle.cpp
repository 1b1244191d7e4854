#include "korvel/UiIdle.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace {
// Painting posts more work once: a few rounds settle every queue.
constexpr int kRounds = 8;
}

void WaitUntilIdle() {
  for (int round = 0; round < kRounds; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}
