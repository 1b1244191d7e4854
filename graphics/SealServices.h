#pragma once
// What the seals need from outside their own classes: the shapes of their
// ring and star (the predefined-shape family draws them), the dialogs that
// edit a seal and ask its edit password (the dialogs layer above), and the
// source of anti-forgery numbers. One composition step installs them, as it
// installs the upper services; an empty slot means that part is not linked,
// and a seal then goes without (no ring or star is made, no dialog opens).

#include <memory>
#include <string>

#include "platform/Types.h"

class CFilledObj;
class CSeal;
class CViewServices;
struct SSealDialogValues;

// The shape codes a seal asks for.
enum class SealShape { kEllipse = 2, kFivePointStar = 5 };

class ISealShapeFactory {
 public:
  // A new shape of that code on the rectangle, with no parent and the
  // family's default outline and fill.
  virtual std::unique_ptr<CFilledObj> MakeSealShape(SealShape shape, const CRect& rect) = 0;

 protected:
  ~ISealShapeFactory() = default;
};

class ISealUi {
 public:
  // The seal-password prompt with the anti-forgery number shown: asks until
  // the typed text equals the expected password byte for byte or the user
  // cancels; true for OK.
  virtual bool AskSealPassword(const std::string& expected, int number) = 0;
  // Runs the seal dialog on the seal, which it changes while it is open.
  virtual void RunSealDialog(CViewServices* view, CSeal& seal, const SSealDialogValues& values) = 0;

 protected:
  ~ISealUi() = default;
};

// An anti-forgery number, 1 to 32767.
using SealNumberSource = int (*)();

struct SSealServices {
  ISealShapeFactory* shapes = nullptr;
  ISealUi* ui = nullptr;
  // Null: the system's random source.
  SealNumberSource numbers = nullptr;
};

// Process-wide, like the upper services; borrowed, and must outlive their use.
void InstallSealServices(const SSealServices& services);
const SSealServices& SealServices();

// From the installed source, else from the system's random source (never a
// clock-seeded generator, so seals made in one second differ). 0 stays the
// mark of a seal not yet built.
int MakeAntiForgeryNumber();
std::unique_ptr<CFilledObj> MakeSealShape(SealShape shape, const CRect& rect);
