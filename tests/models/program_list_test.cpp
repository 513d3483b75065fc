// The list of programs in CMakeLists.txt decides which programs there are: each is
// named once, after its folder, and ships exactly the parameter files of its folder,
// one for each way it can be run.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/kernel/program.h"

namespace fs = std::filesystem;

TEST(ProgramList, NamesEachProgramOnceAfterItsFolder)
{
    std::set<std::string> names;
    ASSERT_FALSE(kernel::programs().empty());
    for (const kernel::ProgramDescription* program : kernel::programs()) {
        EXPECT_TRUE(names.insert(program->name).second) << program->name << " is listed twice";
        EXPECT_TRUE(fs::exists(fs::path(GYRO_SOURCE_DIR) / program->name / "CMakeLists.txt")) << program->name;
        EXPECT_EQ(kernel::findProgram(program->name), program);
    }
}

TEST(ProgramList, ShipsTheParameterFilesOfItsFolderOnePerVariant)
{
    for (const kernel::ProgramDescription* program : kernel::programs()) {
        SCOPED_TRACE(program->name);
        std::set<std::string> inFolder, shipped, read;
        for (const auto& entry : fs::directory_iterator(fs::path(GYRO_SOURCE_DIR) / program->name))
            if (entry.path().extension() == ".dat")
                inFolder.insert(entry.path().filename().string());
        for (const char* file : program->defaultFiles) {
            shipped.insert(file);
            EXPECT_EQ(std::string(file).rfind(program->name, 0), 0u) << file << " is not named after its program";
        }
        ASSERT_FALSE(program->variants.empty());
        for (const kernel::ProgramVariant& variant : program->variants) {
            EXPECT_TRUE(read.insert(variant.file).second) << variant.file;
            // Each variant runs from its shipped file, found by the program itself.
            kernel::ProgramRunRequest request{.defaultFolder = fs::path(GYRO_SOURCE_DIR) / program->name};
            if (variant.name)
                request.variant = variant.name;
            std::vector<kernel::ProgramParameter> values;
            EXPECT_FALSE(program->parameters(request, values)) << variant.file;
        }
        EXPECT_EQ(shipped, inFolder);
        EXPECT_EQ(read, inFolder);
    }
}
