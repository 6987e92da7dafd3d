/*
 * Checks positions, short reads and the split between size and capacity on memory streams, then
 * that a bytes stream leaves its source alone and that a device stream behaves the same way over a
 * QBuffer.
 */
#include "core/Exception.h"
#include "core/Stream.h"
#include <QBuffer>
#include <gtest/gtest.h>

TEST(Stream, MemoryStreamReadWriteSeek)
{
    TMemoryStream m;
    EXPECT_EQ(m.Write("abcd", 4), 4);
    m.SetPosition(6);   // writing past the end fills the gap with zeros
    EXPECT_EQ(m.Write("z", 1), 1);
    EXPECT_EQ(m.Bytes(), QByteArray("abcd\0\0z", 7));
    EXPECT_EQ(m.GetSize(), 7);

    m.SetPosition(2);
    EXPECT_EQ(m.Restant(), 5);
    char buf[8] = {};
    EXPECT_EQ(m.Read(buf, 8), 5);   // short read at the end, no error
    EXPECT_EQ(m.Restant(), 0);
    m.SetPosition(-3);
    EXPECT_EQ(m.Read(buf, 1), 0);   // before the start: nothing
    EXPECT_EQ(m.Restant(), 0);

    m.SetPosition(5);
    // Only 2 bytes remain after position 5, so asking for 3 comes up short.
    EXPECT_THROW(m.ReadBuffer(buf, 3), EReadError);
    m.AjusterCapacite(1 << 20);
    EXPECT_GE(m.Capacite(), 1 << 20);
    EXPECT_EQ(m.GetSize(), 7);   // capacity is not size
    m.SetSize(2);
    EXPECT_EQ(m.Bytes(), QByteArray("ab"));
}

TEST(Stream, BytesStreamDoesNotChangeItsSource)
{
    const QByteArray source("hello");
    TBytesStream b(source);
    EXPECT_EQ(b.GetPosition(), 0);
    // The stream and source share their bytes until this write, which must detach first.
    b.Write("J", 1);
    EXPECT_EQ(b.Bytes(), QByteArray("Jello"));
    EXPECT_EQ(source, QByteArray("hello"));
}

TEST(Stream, DeviceStream)
{
    QByteArray donnees;
    QBuffer tampon(&donnees);
    tampon.open(QIODevice::ReadWrite);
    TDeviceStream d(&tampon);
    d.WriteBuffer("12345", 5);
    EXPECT_EQ(d.GetSize(), 5);
    d.SetPosition(1);
    EXPECT_EQ(d.Restant(), 4);
    char c[4];
    d.ReadBuffer(c, 4);
    EXPECT_EQ(QByteArray(c, 4), QByteArray("2345"));
    // The 4 bytes read from position 1 reached the end, so even one more raises.
    EXPECT_THROW(d.ReadBuffer(c, 1), EReadError);
}
