#pragma once
// Property trees: small typed trees of named values addressed by dotted paths ("a.b"), kept by
// screens and lists for their settings and handed to a saver (binary TLV, XML).
//
//     TProprietes p;
//     p.Ajouter("colonnes.largeur", 120);            // creates the nested tree "colonnes"
//     p.Affecter("titre", QStringLiteral("Élèves"));   // adds, or replaces
//     const int32_t l = p.Get("Colonnes.Largeur", 0);  // names compare ignoring case
//     for (const TProprietes::TypeCoupleEnumere& c : p) ...   // leaves, depth-first, sorted
//
// Trees and values are plain values: a copy is independent of its original (the storage is
// shared until one of them writes), a value read from a tree is a copy, and comparing values
// changes neither operand. Names at one level are kept sorted ignoring case in the user's
// locale; a name appears once per level.
#include "core/Exception.h"
#include "core/Object.h"
#include "core/TempsUtc.h"
#include "core/TypeInfo.h"
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

VW_EXCEPTION_CLASS(EExceptionPropriete, Exception);
VW_EXCEPTION_CLASS(EExceptionProprieteTypeMismatch, EExceptionPropriete);
VW_EXCEPTION_CLASS(EExceptionProprieteInexistante, EExceptionPropriete);
VW_EXCEPTION_CLASS(EExceptionProprietePathInvalide, EExceptionPropriete);
VW_EXCEPTION_CLASS(EExceptionSauvegardeur, EExceptionPropriete);

class TProprietes
{
public:
    // The numbers are stored in files: never change them.
    VW_ENUM_MEMBRE(TypeTypeProp, uint8_t, tvInteger, tvCardinal, tvInt64, tvDouble, tvString, tvBoolean,
                   tvProprietes, tvSet, tvBlob, tvTDateTime);
    VW_ENUM_MEMBRE(TypeSensLiaison, uint8_t, sLire, sEcrire);
    using TypeByteSet = std::array<uint8_t, 32>;   // bit i of byte j is member 8j + i
    static constexpr int32_t TailleSet = 32;

    struct TypeValeurProp;
    struct TypeCoupleEnumere;
    class TEnumerateurProprietes;
    class TIterateurProprietes;
    class TChargeur;

    TProprietes();
    TProprietes(const TProprietes&);
    TProprietes(TProprietes&&) noexcept;
    TProprietes& operator=(const TProprietes&);
    TProprietes& operator=(TProprietes&&) noexcept;
    ~TProprietes();

    void Vider();
    // Direct entries only, nested ones not counted.
    int32_t NbProprietes() const;
    // The entry at that position in the sorted order of names. EExceptionProprieteInexistante
    // "Index propriété hors limites (%d)" outside 0 .. NbProprietes - 1.
    void GetPropNumero(int32_t ANumero, QString& ANom, TypeValeurProp& AValeur) const;

    // Missing intermediate trees are created (and stay, empty, when the addition fails). An
    // existing name at the last level raises EListError "La liste de chaînes n'autorise pas les
    // doublons".
    void Ajouter(const QString& APathProp, const TypeValeurProp& AVal);
    // Adds, or replaces the value stored under that name.
    void Affecter(const QString& APathProp, const TypeValeurProp& AVal);
    void Affecter(QStringView APathProp, const TypeValeurProp& AVal);
    // ATaille bytes of a set (at most 32; the rest is zero), or a copy of a byte block.
    void AjouterSet(const QString& APathProp, const void* ASet, int32_t ATaille);
    void AjouterBlob(const QString& APathProp, const void* ABuffer, int32_t ATaille);
    // The common core: AModifiable allows the replacement of an existing value.
    void SetValeur(const QString& APathProp, TypeValeurProp AValeur, bool AModifiable);

    // EExceptionProprieteInexistante "Propriété non trouvée : %s" when the path is absent.
    TypeValeurProp GetAvecException(const QString& APathProp) const;
    // The value when the path exists (a wrong tag raises the type mismatch), else the default.
    int32_t Get(const QString& APathProp, int32_t ADefault) const;
    QString Get(const QString& APathProp, const QString& ADefault) const;
    QString Get(const QString& APathProp, const char* ADefault) const { return Get(APathProp, QString::fromUtf8(ADefault)); }
    bool Get(const QString& APathProp, bool ADefault) const;
    // When the path exists: ATaille bytes (at most 32) of its set storage, whatever its tag.
    bool GetSet(const QString& APathProp, void* ASet, int32_t ATaille) const;
    // A copy of the stored block; empty when the path is absent. The tag is not checked.
    QByteArray GetBlob(const QString& APathProp) const;

    // sLire: the variable receives the value when the path exists; sEcrire: Ajouter.
    void Lier(const QString& APathProp, int32_t& AVariable, TypeSensLiaison AMode);
    void Lier(const QString& APathProp, uint32_t& AVariable, TypeSensLiaison AMode);
    void Lier(const QString& APathProp, int64_t& AVariable, TypeSensLiaison AMode);
    void Lier(const QString& APathProp, double& AVariable, TypeSensLiaison AMode);
    void LierTDateTime(const QString& APathProp, TDateTime& AVariable, TypeSensLiaison AMode);
    void Lier(const QString& APathProp, QString& AVariable, TypeSensLiaison AMode);
    void Lier(const QString& APathProp, bool& AVariable, TypeSensLiaison AMode);
    // An enumeration's ordinal: read as the lowest byte of the stored value whatever its tag,
    // written as a tvInteger.
    void LierEnum(const QString& APathProp, uint8_t& AVariable, TypeSensLiaison AMode);
    void LierSet(const QString& APathProp, void* ASet, int32_t ATaille, TypeSensLiaison AMode);

    // True when every step of the path exists.
    bool ProprieteExiste(const QString& APathProp) const;
    // The nested tree at the end of the path, for a series of changes under it: made, with the
    // missing trees on the way, when absent. A value there that is no tree is replaced by an empty
    // tree when ARemplacer, else raises the invalid path error, as one on the way always does.
    // Valid until this tree changes otherwise.
    TProprietes& Arbre(const QString& APathProp, bool ARemplacer);
    // The value at the end of the path, read in place (no copy, the tag left to the caller); nil
    // when a step is absent or is not a nested tree. Valid until the tree changes.
    const TypeValeurProp* Valeur(const QString& APathProp) const { return ChercherSansErreur(APathProp); }
    // True when something was removed; ASupprimerPropsVide also removes the nested trees that
    // the removal left empty, bottom-up.
    bool Supprimer(const QString& APathProp, bool ASupprimerPropsVide);

    // The leaves, depth-first, each level in the sorted order of names, with their full paths.
    TEnumerateurProprietes GetEnumerator() const;
    TIterateurProprietes begin() const;
    TIterateurProprietes end() const;

    friend bool operator==(const TProprietes& A, const TProprietes& B);

private:
    struct TEntree;
    struct TDonnees;

    // The storage with every name in sorted order (pending additions merged).
    const TDonnees* Lecture() const;
    TDonnees& Ecriture();   // a private copy of the storage when it is shared
    // Position of a direct name in the sorted order; false and the insertion place when absent.
    bool Trouver(const QString& ANom, int32_t& APosition) const;
    // The value at the end of the path; nil when absent.
    const TypeValeurProp* Chercher(QStringView APathProp) const;
    // As Chercher, but false instead of raising at a step that is not a nested tree.
    const TypeValeurProp* ChercherSansErreur(QStringView APathProp) const;
    void SetValeur(QStringView APathProp, TypeValeurProp AValeur, bool AModifiable);
    TProprietes& Arbre(QStringView APathProp, bool ARemplacer);

    std::shared_ptr<TDonnees> FDonnees;   // nil while empty
};

struct TProprietes::TypeValeurProp
{
    QByteArray   VString;   // tvString, as UTF-8
    TypeTypeProp TypeProp = TypeTypeProp::tvInteger;
    union {
        int32_t     VInteger;
        uint32_t    VCardinal;
        int64_t     VInt64;
        double      VDouble;
        TDateTime   VTDateTime;
        bool        VBoolean;
        TypeByteSet VSet;
    };
    TProprietes VProprietes;   // tvProprietes
    QByteArray  VBuffer;       // tvBlob

    TypeValeurProp() : VSet{} {}
    TypeValeurProp(int32_t AValeur) : TypeProp(TypeTypeProp::tvInteger), VSet{} { VInteger = AValeur; }
    TypeValeurProp(uint32_t AValeur) : TypeProp(TypeTypeProp::tvCardinal), VSet{} { VCardinal = AValeur; }
    TypeValeurProp(int64_t AValeur) : TypeProp(TypeTypeProp::tvInt64), VSet{} { VInt64 = AValeur; }
    TypeValeurProp(double AValeur) : TypeProp(TypeTypeProp::tvDouble), VSet{} { VDouble = AValeur; }
    TypeValeurProp(const QString& AValeur);
    TypeValeurProp(const char* AValeur) : TypeValeurProp(QString::fromUtf8(AValeur)) {}
    template <typename T>
    TypeValeurProp(const T*) = delete;   // a pointer would otherwise become a Boolean
    TypeValeurProp(bool AValeur) : TypeProp(TypeTypeProp::tvBoolean), VSet{} { VBoolean = AValeur; }
    TypeValeurProp(const TProprietes& AValeur) : TypeProp(TypeTypeProp::tvProprietes), VSet{}, VProprietes(AValeur) {}

    // TDateTime is a double: the date-time tag is asked for by name.
    static TypeValeurProp CreateTDateTime(TDateTime AValeur);
    // ATaille bytes of a set (at most 32), the others zero.
    static TypeValeurProp CreateSet(int32_t ATaille, const void* ASet);
    static TypeValeurProp CreateBlob(const void* ABuffer, int32_t ATaille);
    static TypeValeurProp CreateBlobVide();

    // Each checks the tag first: EExceptionProprieteTypeMismatch "Type mismatch : %d attendu %d
    // trouvé" (expected tag, found tag).
    int32_t VersInteger() const;
    uint32_t VersCardinal() const;
    int64_t VersInt64() const;
    double VersDouble() const;
    TDateTime VersTDateTime() const;
    QString VersString() const;
    bool VersBoolean() const;
    TProprietes VersProprietes() const;
    TypeByteSet VersSet() const;

    int32_t VTaille() const { return int32_t(VBuffer.size()); }
    // The lowest byte of the value's own storage, whatever the tag.
    uint8_t OctetBas() const { return VSet[0]; }

    // Equal tags, then by tag: doubles within 1E-12 (relative above 1), strings by the user's
    // locale, case-sensitive, nested trees by their entries, blobs by size and bytes.
    friend bool operator==(const TypeValeurProp& A, const TypeValeurProp& B);

private:
    void VerifierType(TypeTypeProp AAttendu) const;
};

struct TProprietes::TypeCoupleEnumere
{
    QString        PathProp;   // the full dotted path
    TypeValeurProp ValeurProp;
};

// Bulk reading for the savers: entries are kept as they come and merged once by Terminer, so
// that a level of n names costs n log n whatever their order. The rules of Ajouter hold: a
// name twice at one level raises the duplicate error, a dotted name adds to the nested tree of
// its head (created when absent), and a head that is not a nested tree raises the invalid
// path error; Terminer raises the error of the first entry that breaks one, after merging
// what came before it. Nothing reaches the tree before Terminer.
class TProprietes::TChargeur
{
public:
    explicit TChargeur(TProprietes& ACible);
    ~TChargeur();
    TChargeur(const TChargeur&) = delete;
    TChargeur& operator=(const TChargeur&) = delete;

    void Ajouter(const QString& APathProp, TypeValeurProp AVal);
    void Terminer();

private:
    struct TEnAttente;
    struct TFaute;
    static void Trier(std::vector<TEnAttente>& AEntrees);
    // ABase's entries with those of AEntrees (sorted) whose arrival is below ALimite; the first
    // broken rule, by arrival, in AFaute.
    static std::vector<TEntree> Fusionner(const TProprietes& ABase, const std::vector<TEnAttente>& AEntrees,
                                          int64_t ALimite, TFaute& AFaute);
    TProprietes& FCible;
    std::vector<TEnAttente> FEntrees;
    int64_t FNombre = 0;
};

// Walks the leaves of a tree it holds a copy of, so changes to the tree do not disturb it.
class TProprietes::TEnumerateurProprietes
{
public:
    explicit TEnumerateurProprietes(const TProprietes& AProps);
    TEnumerateurProprietes(TEnumerateurProprietes&&) noexcept;
    TEnumerateurProprietes& operator=(TEnumerateurProprietes&&) noexcept;
    ~TEnumerateurProprietes();

    bool MoveNext();
    TypeCoupleEnumere GetCurrent() const;

private:
    TEnumerateurProprietes(const TProprietes& AProps, const QString& APrefixe);
    QString Chemin(const QString& ANom) const;

    TProprietes Props;
    int32_t     Indice = -1;
    QString     Prefixe;
    bool        Racine;   // the top level: paths have no prefix
    std::unique_ptr<TEnumerateurProprietes> Fils;
};

// For range-for over the leaves.
class TProprietes::TIterateurProprietes
{
public:
    TIterateurProprietes() = default;   // the end
    explicit TIterateurProprietes(const TProprietes& AProps);
    TypeCoupleEnumere operator*() const { return FEnumerateur->GetCurrent(); }
    TIterateurProprietes& operator++();
    bool operator==(const TIterateurProprietes& AAutre) const { return !FEnumerateur && !AAutre.FEnumerateur; }

private:
    std::shared_ptr<TEnumerateurProprietes> FEnumerateur;   // nil at the end
};

// Abstract base of the savers, which store a tree in a medium and read it back.
class TSauvegardeur : public TObject
{
    VW_CLASS(TSauvegardeur, TObject)
public:
    // Levels of nested trees a file may describe, dotted names included: deeper data is refused.
    static constexpr int32_t ProfondeurMax = 64;

    // Empties the tree, then reads into it; the number of properties that were not taken.
    virtual int32_t Lire(TProprietes& AProps) = 0;
    virtual void Ecrire(const TProprietes& AProps) = 0;
    virtual void Rewind() = 0;
};
