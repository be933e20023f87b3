#include "FileFaults.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace nuvask::testing {

PathPermissions::PathPermissions(const QString &path, QFileDevice::Permissions permissions)
    : m_path(path)
    , m_old(QFile::permissions(path))
{
    m_set = QFile::setPermissions(path, permissions);
}

PathPermissions::~PathPermissions()
{
    // Runs before m_enforced gives root its overrides back; the owner may always chmod.
    if (m_set)
        QFile::setPermissions(m_path, m_old);
}

bool CanCreateFileIn(const QString &folder)
{
    QFile probe(QDir(folder).filePath(QStringLiteral(".probe-") + QUuid::createUuid().toString(QUuid::Id128)));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

bool CanWriteFile(const QString &path)
{
    // Append without writing: the file keeps its bytes and its time.
    QFile probe(path);
    return probe.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly);
}

bool CanReadFile(const QString &path)
{
    QFile probe(path);
    return probe.open(QIODevice::ReadOnly);
}

} // namespace nuvask::testing
