#pragma once
// The journal's enciphered records, enciphered several at a time. Each record is its own CBC
// message from the cipher's IV, so a batch of them can run its chains side by side. While a
// journal writes a command, the record writer leaves a record's room in the command's stream
// (zeros) and its clear bytes here; once the command's bytes lie in the journal's block, the
// records find their rooms there, and Terminer enciphers them into those rooms. Whatever reads
// a command's bytes completes the lot first; clear bytes are wiped as soon as they are used.
#include "security/Chiffreur.h"
#include <QByteArray>
#include <cstdint>
#include <vector>

class TMemoryStream;

class TChiffrementsDifferes
{
public:
    // Records a lot gathers before the journal enciphers them: eight chains fill the pipeline.
    static constexpr int32_t TailleLot = 8;

    TChiffrementsDifferes() = default;
    // Completes the records placed (a failure is not reported), wipes the others.
    ~TChiffrementsDifferes();
    TChiffrementsDifferes(const TChiffrementsDifferes&) = delete;
    TChiffrementsDifferes& operator=(const TChiffrementsDifferes&) = delete;

    // The lot that takes the records this thread writes into AFlux, nil when none is open on it.
    static TChiffrementsDifferes* Courant(const TMemoryStream* AFlux);
    // While it lives, the records this thread writes into AFlux go to ALot.
    class TOuverture
    {
    public:
        TOuverture(TChiffrementsDifferes* ALot, const TMemoryStream* AFlux);
        ~TOuverture();
        TOuverture(const TOuverture&) = delete;
        TOuverture& operator=(const TOuverture&) = delete;

    private:
        TChiffrementsDifferes* FLot;
        const TMemoryStream*   FFlux;
    };

    // A record of ALongueur clear bytes, enciphered by AChiffreur into the room of
    // TailleChiffree(ALongueur) bytes at APosition of the stream being written.
    void Differer(IChiffreur* AChiffreur, const char* AClair, int32_t ALongueur, int32_t ATaille, int64_t APosition);
    // The records from ADebut on were copied with the stream they were written into, ADecalage
    // bytes further into another stream.
    void Decaler(int32_t ADebut, int64_t ADecalage);
    int32_t Nombre() const { return int32_t(FEntrees.size()); }
    bool Plein() const { return Nombre() >= TailleLot; }
    // The records from ADebut on lie in AOctets, the stream's bytes as copied: their rooms are
    // there, at the same positions. AOctets' block is held until they are enciphered.
    void Placer(int32_t ADebut, const QByteArray& AOctets);
    // The records from ADebut on are dropped (their command failed), their clear bytes wiped.
    void Abandonner(int32_t ADebut);
    // Enciphers the records, all placed. Raises on failure, their rooms then holding zeros, and
    // raises again at each call until OublierEchec, dropping the records put off since: commands
    // already handed out lack their records.
    void Terminer();
    void OublierEchec() { FEchec = false; }

private:
    struct TEntree
    {
        IChiffreur* Chiffreur;
        qsizetype   Clair;      // in FClair
        int32_t     Longueur;
        int32_t     Taille;
        int64_t     Position;
        char*       Destination;   // once placed
    };
    void Effacer(qsizetype ADebut, qsizetype AFin);

    std::vector<TEntree> FEntrees;
    int32_t FPlaces = 0;   // the first FPlaces entries are placed
    QByteArray FClair;     // the clear bytes, one record after the other
    qsizetype FClairUtilise = 0;
    std::vector<RefPtr<IChiffreur>> FChiffreurs;   // held while records use them
    std::vector<QByteArray> FBlocs;                // the blocks the rooms lie in
    std::vector<TMessageAChiffrer> FMessages;
    bool FEchec = false;
};
