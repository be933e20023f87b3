/*
 * Prints one line naming the failed check to stderr, then aborts, so neither function ever returns
 * to its caller.
 */
#include "Check.h"
#include "Result.h"

#include <cstdio>
#include <cstdlib>

namespace nuvask {

void IndexOutOfRange(const char *what, long long index, long long limit)
{
    std::fprintf(stderr, "nuvask: %s index %lld is outside 0 to %lld\n", what, index, limit - 1);
    std::abort();
}

void MisusedResult(const char *what)
{
    std::fprintf(stderr, "nuvask: %s\n", what);
    std::abort();
}

} // namespace nuvask
