// The bytes that one action changed in a save image: the runs of differing bytes with their
// values before and after, enough to take the action back and to do it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nuvask {

class SaveImage;

class ImageDelta
{
public:
    // Differing bytes at most this far apart (fewer than this many equal bytes between) are
    // kept as one run: a run's header costs about as much as that many equal bytes held twice.
    static constexpr std::size_t kJoinGap = 8;

    // Compares the two images whole.
    static ImageDelta Between(const SaveImage &before, const SaveImage &after);

    bool empty() const { return m_runs.empty(); }
    std::size_t runCount() const { return m_runs.size(); }
    // Bytes that differ or lie between differing bytes of one run.
    std::size_t coveredBytes() const { return m_values.size() / 2; }
    // What the delta keeps in memory, its own object included.
    std::size_t heldBytes() const;

    // Writes the runs' old or new values; nothing else of the image is touched.
    void ApplyBefore(SaveImage &image) const { Apply(image, false); }
    void ApplyAfter(SaveImage &image) const { Apply(image, true); }

    // Calls visit(offset, length) for each run, lowest offset first: where the action wrote.
    template <typename Visit>
    void forEachRun(Visit &&visit) const
    {
        for (const Run &run : m_runs)
            visit(std::size_t{run.offset}, std::size_t{run.length});
    }

private:
    struct Run
    {
        std::uint32_t offset; // in the image
        std::uint32_t length;
        std::uint32_t value; // first of the run's old values in m_values; the new ones follow
    };

    void Apply(SaveImage &image, bool after) const;

    std::vector<Run> m_runs;
    std::vector<std::uint8_t> m_values;
};

} // namespace nuvask
