// Export CSV of the windows that list records: one way out for every one of them.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace nuvask {

// In the page, a download named name. Elsewhere the Save dialog, proposing name in the folder of
// gamePath (the home folder while the game has no file), then the one writer of files; a write
// that fails is said in an error box naming the file and the cause.
void ExportCsv(QWidget *parent, const QByteArray &bytes, const QString &name, const QString &gamePath);

} // namespace nuvask
