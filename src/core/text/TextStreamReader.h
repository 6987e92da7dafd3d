#pragma once
// Line-by-line reading of a text stream (text imports): lines are cut at CR LF, lone CR and lone
// LF; a final line break adds no empty line. The encoding comes from the byte-order mark or the
// default, as for a whole read (LireContenu). UTF-8, UTF-16 and the ANSI and ASCII code pages are
// decoded and cut a piece at a time, so a large file costs a piece of text and not its whole
// decoded copy; any other encoding is decoded whole.
#include "core/Object.h"
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <utility>
#include <vector>

class TEncoding;
class TStream;

class TTextStreamReader : public TObject
{
    VW_CLASS(TTextStreamReader, TObject)
public:
    // Bytes decoded at a time: enough to amortise a decoder's start, small enough to stay in cache.
    static constexpr qsizetype TailleMorceauParDefaut = 256 * 1024;

    // The stream stays its owner's; without a default encoding the ANSI one serves. Pieces are cut
    // after a line break, so a line longer than ATailleMorceau makes its piece longer.
    explicit TTextStreamReader(TStream* AStream, TEncoding* AEncodingSiPasBOM = nullptr,
                               qsizetype ATailleMorceau = TailleMorceauParDefaut);

    // The next line; an empty string past the last one.
    QString ReadLine();
    // The same without a copy, valid until the next call on the reader.
    QStringView LireVue()
    {
        // inline while the line is in the window: an import asks for each line several times
        if (QStringView v; DansFenetre(FCurseur, v)) {
            ++FCurseur;
            return v;
        }
        return LireVueHorsFenetre();
    }
    // True once the lines are loaded and all read (false before the first read).
    bool Eof() const;   // EOF is the C library's macro
    int32_t GetNbLignes()
    {
        if (!FCharge) Charger();
        return FNbLignes;
    }
    // The number of lines read so far.
    int32_t NumeroLigne() const { return FCurseur; }
    // A line by its 0-based number, without moving; empty outside the text. Lines from the
    // cursor on are at hand; an earlier one reads the stream again from its start.
    QString LireLigne(int32_t ANumero);
    // The same without a copy, valid until the next call on the reader.
    QStringView VueLigne(int32_t ANumero)
    {
        if (QStringView v; DansFenetre(ANumero, v)) return v;
        return VueLigneHorsFenetre(ANumero);
    }
    // Back to the start: the next read loads the content again.
    void Rembobiner();
    // Back to the first line (loads the content when it is not).
    void RevenirAuDebut();

private:
    bool DansFenetre(int32_t ANumero, QStringView& AVue) const
    {
        const qsizetype k = qsizetype(ANumero) - FPremiere;
        if (!FCharge || ANumero >= FNbLignes || k < 0 || k >= qsizetype(FBornes.size())) return false;
        const auto& b = FBornes[size_t(k)];
        AVue = QStringView(FTexte.constData() + b.first, b.second);
        return true;
    }
    QStringView LireVueHorsFenetre();
    QStringView VueLigneHorsFenetre(int32_t ANumero);
    // Reads the mark, counts the lines and positions the reading at the first one.
    void Charger();
    void Recommencer();
    // Decodes the next piece and appends its lines, dropping those before AGarderDepuis; false at
    // the end of the stream.
    bool LireMorceau(int32_t AGarderDepuis);
    void AjouterLignes(QString AMorceau, bool ADernier, int32_t AGarderDepuis);
    // True when line ANumero is in the window (loading pieces as needed).
    bool Atteindre(int32_t ANumero);

    TStream*   FStream;
    TEncoding* FDefaultEncoding;
    qsizetype  FTailleMorceau;
    bool       FCharge = false;
    int32_t    FNbLignes = 0;
    int32_t    FCurseur = 0;

    // What the mark named: the decoder, its width in bytes (2 for UTF-16) and whether pieces can
    // be cut at the bytes of a line break (false: the text is decoded whole, as one piece).
    TEncoding* FEncodage = nullptr;
    int32_t    FLargeur = 1;
    bool       FParMorceaux = false;
    int64_t    FDebutTexte = 0;   // the first byte after the mark
    int64_t    FTaille = 0;
    int64_t    FPosition = 0;     // the next byte to read
    QByteArray FReste;            // bytes read past the last cut
    bool       FCRenAttente = false;
    bool       FMorceauSuivant = false;   // a piece already read: a UTF-8 mark is no longer stripped

    // The window of decoded lines: FBornes[k] is line FPremiere + k in FTexte.
    QString    FTexte;
    std::vector<std::pair<qsizetype, qsizetype>> FBornes;   // start, length
    int32_t    FPremiere = 0;
};
