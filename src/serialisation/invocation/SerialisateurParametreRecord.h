#pragma once
// The serialiser of a structure: its fields, each with its own serialiser, in order.
#include "serialisation/invocation/SerialisateurParametre.h"

class TSerialisateurParametreTableauDynamique;

// A record: one field description per field (name, offset in the record as the peer lays it
// out, serialiser); a local declaration adds where each field lies in the C++ structure.
class TSerialisateurParametreRecord : public TAvecInterfaces<TSerialisateurParametre, IFSSerialisationGeneriqueV1>
{
    VW_OBJET_SERIALISABLE(TSerialisateurParametreRecord, TSerialisateurParametre)
public:
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    TSerialisateurParametreRecord() = default;

    TConteneurParametre* CreerConteneur(const QString& ANom) override;
    TConteneurParametre* CreerConteneurSur(const QString& ANom, void* AAdresse) override;
    void LibererConteneur(TConteneurParametre* AConteneur, bool ALiberer) override;
    void CopierValeur(const void* ASource, void* ADestination, bool ALiberer) override;
    void EffacerValeur(void* AAdresse, bool ALiberer) override;
    void EcrireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                      bool AEnPlace) override;
    void LireValeur(TConteneurParametre* AConteneur, IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat,
                    bool AEnPlace) override;
    int32_t GetTaille() override { return Taille; }
    int32_t GetAlignement() override;
    bool EstGere() override;
    int64_t TailleMinimaleEncodee() override;
    bool EstIdentiqueA(ISerialisateurParametre* AAutre) override;

    int32_t AjouterChamps(int32_t ANombre);
    void CalculerDispositionChamps();
    void DeduireCompacite();
    // Local declaration: the C++ structure and where each field lies in it.
    void DefinirStockageLocal(const TTypeStockage& AStockage, std::vector<int32_t> AOffsetsLocaux);
    // Whether a value of this record moves by its bytes alone: a local declaration whose fields
    // are plain bytes, strings and byte arrays only (as its read plan takes them), so that two
    // such values may change places byte for byte (the Stockage().Taille bytes of each).
    bool ValeurDeplacable() const;

    int32_t Taille = 0;
    bool EstPacke = false;
    TypeListeInfoParametresServiceInvocable InfoChamps;

private:
    // One step of reading a local value: a plain field read straight into its place (nested
    // records of plain fields laid out flat), a byte array read in one go when the bytes lie in
    // memory, or any other through its serialiser and container. A run of plain fields that lie
    // in the value as on the wire is preceded by a step copying them at once from memory; the
    // steps of the run follow it, for any other read. Octets1 to Octets8: a plain field of that
    // many bytes, on the wire as in the value, kept as read; OctetsNormalise1: a one-byte field its
    // serialiser checks (an enumeration, a boolean).
    struct TEtapeLecture
    {
        enum TGenre : uint8_t { Octets, Chaine, TableauOctets, Autre, Suite, Octets1, Octets2, Octets4, Octets8,
                                OctetsNormalise1 };
        static constexpr int32_t ProfondeurMax = 4;
        TGenre Genre = Autre;
        uint8_t Profondeur = 0;    // TableauOctets: the path's length
        uint8_t Couvertes = 0;     // Suite: the steps of the run, after this one
        int32_t Offset = 0;        // in the local value
        int32_t TailleUtile = 0;   // Octets: the bytes on the wire, and those the value takes; Suite: the run's
        int32_t Taille = 0;
        int32_t Champ = 0;         // Autre: the field, whose container the read goes through
        int32_t Feuille = 0;       // TableauOctets: its leaves in the memo, the plan's arrays in order
        // TableauOctets: the field's container, by sub-container indices from the record's own
        int32_t Chemin[ProfondeurMax] = {};
        void (*Normaliser)(void*) = nullptr;
        ISerialisateurParametre* Serialisateur = nullptr;
        TInfoParametreServiceInvocable* Info = nullptr;
        // TableauOctets: the array, and its element serialiser as it was when the step was made
        TSerialisateurParametreTableauDynamique* Tableau = nullptr;
        ISerialisateurParametre* ElementsNotes = nullptr;
    };

    static TConteneurParametre* ConteneurEtape(const TEtapeLecture& AEtape, TConteneurParametre* C);

    int32_t OffsetLocal(int32_t AChamp) const;
    // The fields' containers of C: over C's value where the field's serialiser allows it.
    void CreerConteneursChamps(TConteneurParametre* C);
    // Resolved again whenever the fields or their places change: empty unless every field lies
    // in the local value (the containers of a local declaration).
    void PreparerLecture();
    std::vector<int32_t> FOffsetsLocaux;
    std::vector<TEtapeLecture> FLecture;
    // What emptying a value does, made with FLecture (empty when it is): the other fields emptied
    // by their serialisers, the strings' and byte arrays' places let go, then the places of the
    // plain fields, strings and byte arrays that lie next to each other zeroed at once (the bytes
    // between them kept).
    struct TAutreEffacement
    {
        int32_t Offset = 0;
        TInfoParametreServiceInvocable* Info = nullptr;
    };
    struct TPlageEffacement
    {
        int32_t Offset = 0;
        int32_t Taille = 0;
    };
    std::vector<int32_t> FChainesEffacees;
    std::vector<int32_t> FTableauxEffaces;
    std::vector<TAutreEffacement> FAutresEffaces;
    std::vector<TPlageEffacement> FPlagesEffacees;
    bool FLectureEnMemoire = false;   // some step reads in place from a memory stream
};
