/*
 * Gives each test its own folder under the system temporary folder, emptied before the test and
 * removed after it. Helpers write files there and give their paths.
 */
#ifndef TEMPFOLDERFIXTURE_H
#define TEMPFOLDERFIXTURE_H

// A fresh folder per test for small data-file fixtures, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempFolderFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep folders apart between tests and between running
        // test programs.
        fFolder = std::filesystem::temp_directory_path()
                  / ("quorv-" + std::to_string(::getpid()) + "-"
                     + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(fFolder);
        std::filesystem::create_directories(fFolder);
    }

    void TearDown() override { std::filesystem::remove_all(fFolder); }

    std::string mWrite(const std::string& name, const std::string& contents)
    {
        // Binary mode writes the contents byte for byte.
        const std::filesystem::path path = fFolder / name;
        std::ofstream(path, std::ios::binary) << contents;
        return path.string();
    }

    std::string mPath(const std::string& name) const { return (fFolder / name).string(); }

    std::filesystem::path fFolder;
};

#endif
