#pragma once
// Whole text contents of streams: a file, a memory buffer or an embedded resource is read in
// one piece, its encoding taken from its byte-order mark (UTF-8, UTF-16 LE, UTF-16 BE, in this
// order) or from a default, and a file is written back whole, mark first.
#include "core/Stream.h"
#include <QByteArrayView>
#include <QString>
#include <cstdint>

class TEncoding;

// The encoding named by the buffer's mark (ADefaut without one) and the mark's length (0).
int32_t DetecterEncodageTampon(QByteArrayView AOctets, TEncoding*& AEncodage, TEncoding* ADefaut);
// Frees an encoding unless it is a standard one, and clears the reference.
void LibererEncodage(TEncoding*& AEncodage);
// The whole stream from its start, decoded; returns its size in bytes, mark included. A stream
// of 2 GiB or more is refused (EReadError).
int32_t LireContenu(TStream& AFlux, QString& AContenu, TEncoding* AEncodageParDefaut);

namespace DetailFichierTexte {
// Tests only: called by EcrireContenu once the new content is written whole, before it
// replaces the file (a test stops a writer there).
extern void (*GAvantRemplacement)();
} // namespace DetailFichierTexte

class TFichierTexte : public TFileStream
{
    VW_CLASS(TFichierTexte, TFileStream)
public:
    using TFileStream::TFileStream;

    int32_t LireContenu(QString& AContenu, TEncoding* AEncodageParDefaut);
    // Replaces the file's content by the text in the encoding, mark first (nothing at all for an
    // empty text), and returns the bytes written. The new content goes to a temporary file that
    // then takes the file's name, so a failure part-way leaves the old content whole; the
    // stream then stands at the end of the new content.
    int32_t EcrireContenu(const QString& AContenu, const TEncoding* AEncodage);
};

class TFluxMemoireTexte : public TBytesStream
{
    VW_CLASS(TFluxMemoireTexte, TBytesStream)
public:
    using TBytesStream::TBytesStream;
    int32_t LireContenu(QString& AContenu, TEncoding* AEncodageParDefaut);
};

class TRessourceTexte : public TResourceStream
{
    VW_CLASS(TRessourceTexte, TResourceStream)
public:
    using TResourceStream::TResourceStream;
    int32_t LireContenu(QString& AContenu, TEncoding* AEncodageParDefaut);
};
