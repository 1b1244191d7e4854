#pragma once
// The start of a program of the run time: the process's allocator policy,
// the application with its interface language, and the component library
// that lies beside the executable. A program's main makes one of these
// before anything else and runs its first window through the run time.

#include <memory>
#include <string>

class CHostServices;
class CKvRuntime;
class CSupportLibrary;

// The component library's path: beside the executable.
std::string KvLibraryPath();

class CKvProgram {
 public:
  CKvProgram(int& argc, char** argv);
  ~CKvProgram();
  CKvProgram(const CKvProgram&) = delete;
  CKvProgram& operator=(const CKvProgram&) = delete;

  // Loads the component library from beside the executable and gives it to
  // the run time's editor controls; an empty text, or what went wrong.
  std::string LoadEditorLibrary(CKvRuntime& runtime);

 private:
  struct SImpl;
  std::unique_ptr<SImpl> m_impl;
};
