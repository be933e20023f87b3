// A test's own temporary folder, removed after it, with the demo galaxy saved there as a.GAM.
#pragma once

#include "ToolRun.h"

#include <DemoGalaxy.h>
#include <LaneMasks.h>
#include <SaveImage.h>

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace nuvask::tooltest {

class DemoGameDir : public ::testing::Test
{
protected:
    // stem names the folder, so that a test's leftovers say whose they are.
    explicit DemoGameDir(std::string stem) : m_stem(std::move(stem)) {}

    void SetUp() override
    {
        std::string dir = (std::filesystem::temp_directory_path() / (m_stem + "-XXXXXX")).string();
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        m_dir = dir;
        auto image = std::make_unique<SaveImage>();
        BuildDemoGalaxy(*image);
        RecomputeLaneMasks(*image);
        m_demo.assign(image->data(), image->data() + SaveImage::kSize);
        WriteBytes(file("a.GAM"), m_demo);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string file(const std::string &name) const { return (m_dir / name).string(); }

    Bytes m_demo;
    std::filesystem::path m_dir;

private:
    std::string m_stem;
};

} // namespace nuvask::tooltest
