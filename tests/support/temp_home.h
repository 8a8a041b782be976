#pragma once

#include <string>

namespace penwick::test {

// A fresh temporary home for one test process. HOME, XDG_DATA_HOME,
// XDG_CONFIG_HOME and the documents folder all point inside it, so the
// program's folders resolve there; the folder is removed at the end.
class TempHome {
  public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

// The temporary home of the running test process.
const std::string& HomeFolder();

// A new empty folder inside the temporary home, for one test's files.
std::string MakeScratchFolder(const std::string& name);

// Writes a whole file (binary); fails the test on error.
void WriteFile(const std::string& path, const std::string& bytes);

// Reads a whole file (binary); empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace penwick::test
