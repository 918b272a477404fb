/*
 * Checks the lookup of the running program's folder and the regular-file test against each other,
 * with the test binary as the known file.
 */
#include "system/files.h"

#include <string>

#include <gtest/gtest.h>

namespace tallymere {
namespace {

TEST(ProgramFiles, TheRunningProgramIsAFileInItsFolderAndFoldersAreNotFiles) {
    const std::string folder = runningProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), kFolderSeparator) << folder;
    // The literal must match this test binary's own file name.
    EXPECT_TRUE(isRegularFile(folder + kFolderSeparator + "system_files_test" + kProgramFileEnding))
        << folder;
    EXPECT_FALSE(isRegularFile(folder));
    EXPECT_FALSE(isRegularFile(folder + kFolderSeparator + "no such file"));
    EXPECT_FALSE(isRegularFile(""));
}

}  // namespace
}  // namespace tallymere
