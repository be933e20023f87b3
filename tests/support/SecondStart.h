// A second start of the editor, as far as the hand-over goes: it sends from a thread of its
// own, as another process would, while this thread's event loop lets the running editor
// (or the test's stand-in for one) take the file and answer.
#pragma once

#include <QString>

namespace nuvask::testing {

// The sender's verdict: true once the running editor answered that it took the path.
bool SendFromSecondStart(const QString &serverName, const QString &absolutePath, int timeoutMs = 2000);

} // namespace nuvask::testing
