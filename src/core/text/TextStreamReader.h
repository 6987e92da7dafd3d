#pragma once
// Line-by-line reading of a whole text stream (text imports): the content is read in one piece
// on first need and cut at CR LF, lone CR and lone LF; a final line break adds no empty line.
#include "core/Object.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TEncoding;
class TStream;

class TTextStreamReader : public TObject
{
    VW_CLASS(TTextStreamReader, TObject)
public:
    // The stream stays its owner's; without a default encoding the ANSI one serves.
    explicit TTextStreamReader(TStream* AStream, TEncoding* AEncodingSiPasBOM = nullptr);

    // The next line; an empty string past the last one.
    QString ReadLine();
    // True once the lines are loaded and all read (false before the first read).
    bool Eof() const;   // EOF is the C library's macro
    int32_t GetNbLignes();
    // The number of lines read so far.
    int32_t NumeroLigne() const { return FCurseur; }
    // A line by its 0-based number, without moving; empty outside the text.
    QString LireLigne(int32_t ANumero);
    // Back to the start: the next read loads the content again.
    void Rembobiner();
    // Back to the first line of the content already loaded (loads it when it is not).
    void RevenirAuDebut();

private:
    void Charger();

    TStream*                     FStream;
    TEncoding*                   FDefaultEncoding;
    // The text once, and where each line starts and ends in it: lines are copied out only when
    // read, so a large file costs its text and not a second copy cut in lines.
    struct TLignes
    {
        QString Texte;
        std::vector<std::pair<qsizetype, qsizetype>> Bornes;   // start, length
        qsizetype size() const { return qsizetype(Bornes.size()); }
        QString at(qsizetype i) const { return Texte.mid(Bornes[size_t(i)].first, Bornes[size_t(i)].second); }
    };
    std::unique_ptr<TLignes>     FStrs;
    int32_t                      FCurseur = 0;
};
