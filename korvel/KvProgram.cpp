/*
 * Prepares the process for the run time: memory policy, application, number format and
 * translations, in that order. LoadEditorLibrary then lends the loaded library to a run time.
 */
#include "korvel/KvProgram.h"

#include <QApplication>

#include <filesystem>

#include "korvel/HostServices.h"
#include "korvel/KvRuntime.h"
#include "korvel/MemoryPolicy.h"
#include "korvel/NumberLocale.h"
#include "korvel/SupportLibrary.h"
#include "korvel/UiLanguage.h"

namespace {

// Before anything is allocated: the process keeps what documents free.
bool KeepMemoryFirst() {
  KeepFreedMemoryForReuse();
  return true;
}

}  // namespace

std::string KvLibraryPath() {
  constexpr char kLibraryName[] = "libVexelLib.so";
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(kLibraryName) : (self.parent_path() / kLibraryName).string();
}

struct CKvProgram::SImpl {
  SImpl(int& argc, char** argv) : memoryKept(KeepMemoryFirst()), app(argc, argv) {
    // Comes after the QApplication, whose construction on Unix adopts the system's locale.
    UseCNumberLocale();
    InstallUiTranslations(app);
  }
  // Members are built in declaration order, so this one must stay above app for the policy to
  // precede Qt's allocations.
  bool memoryKept;
  QApplication app;
  CHostServices services;
  CSupportLibrary library;
};

CKvProgram::CKvProgram(int& argc, char** argv) : m_impl(std::make_unique<SImpl>(argc, argv)) {}

CKvProgram::~CKvProgram() = default;

std::string CKvProgram::LoadEditorLibrary(CKvRuntime& runtime) {
  const std::string failure = m_impl->library.Load(KvLibraryPath(), &CHostServices::Notify);
  // The run time keeps bare pointers into this object, which must outlive their use.
  if (failure.empty()) runtime.SetEditorLibrary(&m_impl->library, &m_impl->services);
  return failure;
}
