// Replays a fuzz target's inputs in the ordinary test suite, without
// libFuzzer: its seeds (fuzz/corpus/<target>/) and every input that once
// broke it (tests/data/fuzz/<target>/), one test per file, each fed to the
// target's own entry point. A check that fails stops the test program, so
// ctest reports the test as failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_home.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Defined by the targets that set something up once.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace fs = std::filesystem;

namespace {

class ReplayInput : public testing::Test {
  public:
    explicit ReplayInput(fs::path file) : m_file(std::move(file)) {}

    void TestBody() override {
        std::ifstream in(m_file, std::ios::binary);
        ASSERT_TRUE(in) << m_file;
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }

  private:
    fs::path m_file;
};

// A test name from a file name: letters, digits and "_" only.
std::string TestName(const fs::path& file) {
    std::string name = file.filename().string();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

void RegisterFolder(const char* suite, const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        testing::RegisterTest(suite, TestName(file).c_str(), nullptr, nullptr, __FILE__, __LINE__,
                              [file]() -> testing::Test* { return new ReplayInput(file); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    penwick::test::TempHome home;
    if (LLVMFuzzerInitialize) {
        LLVMFuzzerInitialize(&argc, &argv);
    }
    RegisterFolder("Seeds", fs::path(PENWICK_SOURCE_DIR) / "fuzz/corpus" / PENWICK_FUZZ_TARGET);
    RegisterFolder("Findings", fs::path(PENWICK_TEST_DATA) / "fuzz" / PENWICK_FUZZ_TARGET);
    return RUN_ALL_TESTS();
}
