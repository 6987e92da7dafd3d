#pragma once
// What goes with a stream written into an archive, each value with its "given" flag.
#include <QString>
#include <cstdint>

class TFileStream;

struct TypeInformationsArchiveStream
{
    bool AvecBaseDirectory = false;
    bool AvecDerniereModification = false;
    bool AvecAttributsExternes = false;
    QString BaseDirectory;                 // the entry's name is made relative to it
    int32_t DerniereModification = -1;     // DOS date-time in local time, -1 when unreadable
    uint32_t AttributsExternes = 0;

    void SetBaseDirectory(const QString& ADirectory);
    // The last-write time of the stream's file (local time, then DOS date-time; -1 when any
    // step fails, a year outside 1980..2107 included).
    void SetDerniereModificationForFileStream(const TFileStream* AFileStream);
    // The same for a file known by its name (a stream of our own over a shared file).
    void SetDerniereModificationDuFichier(const QString& AFileName);
};
