// What 1,000 undo steps of small dialog edits really cost: every allocation made through
// operator new while they are recorded is counted, Qt's own included, and what is still held
// afterwards is the steps' memory.
#include "GameFiles.h"
#include "NuvaskDoc.h"

#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<long long> g_liveBytes{0};

// Each block carries its size in front, so that delete can count it off.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void *Allocate(std::size_t size)
{
    auto *p = static_cast<unsigned char *>(std::malloc(size + kHeader));
    if (!p)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t *>(p) = size;
    g_liveBytes += static_cast<long long>(size);
    return p + kHeader;
}

void Free(void *block) noexcept
{
    if (!block)
        return;
    auto *p = static_cast<unsigned char *>(block) - kHeader;
    g_liveBytes -= static_cast<long long>(*reinterpret_cast<std::size_t *>(p));
    std::free(p);
}

} // namespace

void *operator new(std::size_t size)
{
    return Allocate(size);
}
void *operator new[](std::size_t size)
{
    return Allocate(size);
}
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void *p) noexcept
{
    Free(p);
}
void operator delete[](void *p) noexcept
{
    Free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    Free(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    Free(p);
}
void operator delete(void *p, const std::nothrow_t &) noexcept
{
    Free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept
{
    Free(p);
}

using namespace nuvask;
using namespace nuvask::testing;

class UndoMemoryTest : public QObject
{
    Q_OBJECT

private slots:
    void aThousandStepsHoldWellUnderTenMegabytes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("game.GAM"));
        QVERIFY(WriteBytes(path, GameBytes(1)));
        CNuvaskDoc doc;
        QVERIFY(doc.OnOpenDocument(path).ok());
        // The first edit makes the snapshot buffer, which every later edit reuses.
        QVERIFY(doc.Edit(QStringLiteral("Edit Systems"), [](SaveImage &image) { image.data()[7] ^= 1; }));
        doc.GetUndoStack().undo();
        QVERIFY(!doc.Edit(QStringLiteral("Edit Systems"), [](SaveImage &) {}));

        const long long before = g_liveBytes;
        for (int i = 0; i < CNuvaskDoc::kUndoLimit; ++i) {
            QVERIFY(doc.Edit(QStringLiteral("Edit Systems"), [i](SaveImage &image) {
                image.star(i % StarRecord::kCount).setName("Renamed" + std::to_string(i));
            }));
        }
        QCOMPARE(doc.GetUndoStack().count(), CNuvaskDoc::kUndoLimit);
        const long long held = g_liveBytes - before;
        qInfo("1,000 steps hold %lld bytes on the heap; the steps count %zu of their own", held, doc.UndoBytes());
        QVERIFY2(held < 2'000'000, qPrintable(QString::number(held)));
        // The document's own count leaves out only what Qt keeps per command.
        QVERIFY(static_cast<long long>(doc.UndoBytes()) <= held);
    }
};

QTEST_GUILESS_MAIN(UndoMemoryTest)
#include "UndoMemoryTest.moc"
