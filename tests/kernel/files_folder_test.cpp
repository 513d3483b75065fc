/*
 * Checks which folder filesFolder picks for a program's data files and what it puts there. Each
 * fixture test builds a temporary tree with a filled program folder, passes that folder or a
 * missing one together with a candidate user folder, then looks at the returned path, the perUser
 * flag and the files on disk. The Linux tests also make folders read-only or limit file sizes to
 * force the fallbacks. The last test looks at userSuiteFolder alone.
 */
#include <array>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "common/kernel/files_folder.h"
#include "common/kernel/text_io.h"
#ifdef __linux__
#include "tests/file_size_limit.h"
#include "tests/read_only_folder.h"
#endif

namespace fs = std::filesystem;
using namespace kernel;

namespace {

constexpr std::array<const char*, 2> kFiles{"sim.dat", "texture.bmp"};
// The built-in sim.dat starts with 0.001 and the one SetUp writes with 0.002, so the text found in
// the user's folder tells which source it was copied from. Keep the two different. texture.bmp has
// no built-in text, so it can come only from the program's folder.
constexpr std::array<ShippedFile, 1> kBuiltIn{{{"sim.dat", "0.001,\n1.5,\n"}}};

const ProgramDescription& program()
{
    // Static, because the function returns a reference that must outlive the call.
    static const ProgramDescription description{.name = "sim",
                                                .family = ProgramFamily::table,
                                                .title = "sim",
                                                .defaultFiles = kFiles,
                                                .variants = {},
                                                .seriesNames = {},
                                                .seriesUnits = {},
                                                .run = nullptr,
                                                .parameters = nullptr,
                                                .shippedFiles = [] { return std::span<const ShippedFile>(kBuiltIn); }};
    return description;
}

class FilesFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps test processes running at the same time out of each other's
        // trees, which TearDown deletes whole.
        root = fs::temp_directory_path() / ("files_folder_" + std::to_string(std::random_device{}()));
        fs::create_directories(root / "program");
        writeFileAtomically(root / "program" / "sim.dat", "0.002,\n2.5,\n");
        writeFileAtomically(root / "program" / "texture.bmp", "BM");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

} // namespace

TEST_F(FilesFolderTest, APortableCopyKeepsItsFilesBesideTheProgram)
{
    const FilesFolder f = filesFolder(root / "program", program(), root / "user");
    EXPECT_EQ(f.folder, root / "program");
    EXPECT_FALSE(f.perUser);
    // Choosing the program's folder must not leave an empty user folder behind.
    EXPECT_FALSE(fs::exists(root / "user"));
}

TEST_F(FilesFolderTest, WithoutAProgramFolderToWriteTheUsersFolderGetsTheBuiltInFiles)
{
    // A folder that is not there cannot be written either (and runs on every system).
    const FilesFolder f = filesFolder(root / "gone", program(), root / "user" / "gyro-suite");
    EXPECT_TRUE(f.perUser);
    EXPECT_EQ(f.folder, root / "user" / "gyro-suite");
    EXPECT_EQ(readWholeFile(f.folder / "sim.dat"), "0.001,\n1.5,\n");
    EXPECT_FALSE(fs::exists(f.folder / "texture.bmp"));   // nothing to copy it from
}

#ifdef __linux__
TEST_F(FilesFolderTest, AnInstalledCopysFilesAreCopiedOnceAndTheUsersOwnAreKept)
{
    const ReadOnlyFolder installed(root / "program");
    const FilesFolder first = filesFolder(root / "program", program(), root / "user");
    ASSERT_TRUE(first.perUser);
    EXPECT_EQ(readWholeFile(root / "user" / "sim.dat"), "0.002,\n2.5,\n");   // as the administrator installed it
    EXPECT_EQ(readWholeFile(root / "user" / "texture.bmp"), "BM");

    // A third value, unlike both the installed and the built-in one, so a second call that copied
    // over the file would show.
    ASSERT_TRUE(writeFileAtomically(root / "user" / "sim.dat", "0.003,\n"));   // the student's own values
    fs::remove(root / "user" / "texture.bmp");
    const FilesFolder again = filesFolder(root / "program", program(), root / "user");
    EXPECT_EQ(again.folder, root / "user");
    EXPECT_EQ(readWholeFile(root / "user" / "sim.dat"), "0.003,\n");
    EXPECT_EQ(readWholeFile(root / "user" / "texture.bmp"), "BM");   // a missing one comes back
}

TEST_F(FilesFolderTest, WhereNeitherFolderCanBeWrittenTheProgramsIsRead)
{
    // The folder has to exist before it can be made read-only; otherwise the user's path would
    // merely be missing, which is a different case.
    fs::create_directories(root / "user");
    const ReadOnlyFolder installed(root / "program");
    const ReadOnlyFolder user(root / "user");
    const FilesFolder f = filesFolder(root / "program", program(), root / "user");
    EXPECT_EQ(f.folder, root / "program");
    EXPECT_FALSE(f.perUser);
}
#endif

#ifdef __linux__
// A full user disk takes the empty probe file but no copy: the installed files are
// read, not an empty folder of the user's.
TEST_F(FilesFolderTest, AUsersFolderTheFilesCannotBeCopiedIntoIsNotTaken)
{
    const ReadOnlyFolder installed(root / "program");
    FilesFolder f;
    {
        // The limit covers only the call under test and ends with this block, before the checks. f
        // is declared outside so that its result outlives the limit.
        const FileSizeLimit nothingFits(0);
        f = filesFolder(root / "program", program(), root / "user");
    }
    EXPECT_FALSE(f.perUser);
    EXPECT_EQ(f.folder, root / "program");
    EXPECT_FALSE(fs::exists(root / "user" / "sim.dat"));
}
#endif

TEST(UserSuiteFolder, FollowsTheSystemsRule)
{
    const fs::path folder = userSuiteFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.filename(), "gyro-suite");
    EXPECT_TRUE(folder.is_absolute());
}
