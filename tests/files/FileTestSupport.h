// A private folder per test and the bytes of its files.
#pragma once

#include <FileWriter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace nuvask::files::testing {

namespace fs = std::filesystem;
using Bytes = std::vector<char>;

inline Bytes ReadBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes{std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const fs::path &path, const Bytes &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What a step said: kOk on success, else its cause, so that one check compares both.
inline const std::string kOk = "(succeeded)";
inline std::string Said(const Result &result)
{
    return result ? kOk : result.error();
}

// Bytes that differ from position to position, so that a shifted or short copy shows.
inline Bytes Pattern(std::size_t size, int seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + static_cast<std::size_t>(seed) * 7 + i / 251) & 0xFF);
    return bytes;
}

// Writes bytes as one piece.
inline std::function<bool(Output &)> Writing(const Bytes &bytes)
{
    return [bytes](Output &out) { return out.write(bytes.data(), bytes.size()); };
}

class FilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device random;
        m_dir = fs::temp_directory_path() / ("nuvask-files-test-" + std::to_string(random()));
        ASSERT_TRUE(fs::create_directory(m_dir));
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    fs::path file(const std::string &name) const { return m_dir / name; }

    // The names in folder (the test's own when empty), so that a temporary file left shows.
    std::set<std::string> names(const fs::path &folder = {}) const
    {
        std::set<std::string> out;
        for (const auto &entry : fs::directory_iterator(folder.empty() ? m_dir : folder))
            out.insert(entry.path().filename().string());
        return out;
    }

    fs::path m_dir;
};

} // namespace nuvask::files::testing
