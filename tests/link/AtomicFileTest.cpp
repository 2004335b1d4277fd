// Files written whole or not at all: a new file, a replaced one, a folder that
// is missing or refuses the write, and nothing left behind by a failure.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TestBench.h"
#include "link/AtomicFile.h"

namespace dazeze {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, and a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Counts only the folder's direct entries, so a temporary file left beside the target is caught.
std::size_t EntriesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class AtomicFileTest : public ::testing::Test {
protected:
    // Each test gets a fresh temporary folder.
    test::TempDir dir;
};

TEST_F(AtomicFileTest, WritesAndReplacesWholeFilesWithBinaryBytes) {
    const fs::path path = dir.Path() / "data.bin";
    // The length 6 keeps the leading NUL byte, and splitting the literal stops \xFF from taking
    // the letters after it as more hex digits.
    const std::string first("\x00\x01\xFF" "abc", 6);
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, first, &error)) << error;
    EXPECT_EQ(ReadAll(path), first);
    // A second write replaces the earlier content whole.
    ASSERT_TRUE(WriteFileAtomically(path, "second", &error)) << error;
    EXPECT_EQ(ReadAll(path), "second");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);  // no temporary file left beside it
}

TEST_F(AtomicFileTest, CreatesMissingFoldersOnlyWhenAsked) {
    const fs::path path = dir.Path() / "a" / "b" / "file.txt";
    std::string error;
    // With Refuse, the write fails and creates none of the missing folders.
    EXPECT_FALSE(WriteFileAtomically(path, "x", &error, MissingFolders::Refuse));
    EXPECT_NE(error.find("the folder does not exist"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir.Path() / "a"));
    ASSERT_TRUE(WriteFileAtomically(path, "x", &error, MissingFolders::Create)) << error;
    EXPECT_EQ(ReadAll(path), "x");
}

TEST_F(AtomicFileTest, AFolderThatRefusesTheWriteKeepsTheOldFile) {
    // root ignores the folder permissions set below, so this failure could not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    const fs::path path = dir.Path() / "keep.txt";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "good", &error)) << error;
    // With read and search only, no new entry can be created in the folder.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(WriteFileAtomically(path, "new", &error));
    // Write access is restored before the checks, so the temporary folder can still be removed
    // even if a check fails.
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(path), "good");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST_F(AtomicFileTest, AFolderInPlaceOfTheFileIsAFailureThatLeavesNothing) {
    const fs::path path = dir.Path() / "taken";
    fs::create_directory(path);
    fs::create_directory(path / "inside");  // a non-empty folder cannot be renamed over
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "x", &error));
    EXPECT_NE(error.find("cannot be replaced"), std::string::npos) << error;
    // The folder and its content survive the failed write.
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    // One entry remains: the failed write left no temporary file behind.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

}  // namespace
}  // namespace dazeze
