/*
 * Fills in the optional data of an archive entry: each setter stores its value and raises the
 * matching flag, and the date setters raise theirs even when the date is -1.
 */
#include "core/text/TypeInformationsArchiveStream.h"
#include "core/Stream.h"
#include <QDateTime>
#include <QFileInfo>

void TypeInformationsArchiveStream::SetBaseDirectory(const QString& ADirectory)
{
    BaseDirectory = ADirectory;
    AvecBaseDirectory = true;
}

namespace {
int32_t DateHeureDos(const QDateTime& ADate)
{
    if (!ADate.isValid()) return -1;
    const QDate d = ADate.date();
    const QTime t = ADate.time();
    if (d.year() < 1980 || d.year() > 2107) return -1;
    // The year since 1980 has 7 bits, hence the limit of 2107. Seconds are halved: 13:45:31 stores
    // 15 and reads back as 30. From 2044 on the result is negative, so test for -1 itself and not
    // for a sign.
    const uint32_t date = uint32_t(d.year() - 1980) << 9 | uint32_t(d.month()) << 5 | uint32_t(d.day());
    const uint32_t heure = uint32_t(t.hour()) << 11 | uint32_t(t.minute()) << 5 | uint32_t(t.second() / 2);
    return int32_t(date << 16 | heure);
}
} // namespace

void TypeInformationsArchiveStream::SetDerniereModificationForFileStream(const TFileStream* AFileStream)
{
    if (AFileStream) {
        SetDerniereModificationDuFichier(AFileStream->FileName());
        return;
    }
    DerniereModification = -1;
    AvecDerniereModification = true;
}

void TypeInformationsArchiveStream::SetDerniereModificationDuFichier(const QString& AFileName)
{
    const QFileInfo fichier(AFileName);
    DerniereModification = fichier.exists() ? DateHeureDos(fichier.lastModified().toLocalTime()) : -1;
    AvecDerniereModification = true;
}
