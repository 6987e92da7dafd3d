#pragma once
// The users of the user base: every account that logs into the product's clients or the
// console. Logins are unique with case and accents ignored, as the servers compare them, and so
// is the pair of family name and first name.
#include "baseutilisateurs/PaysBU.h"
#include "core/containers/TypeEnsemble.h"
#include "core/text/UtilitairesChaines.h"
#include "database/Xi.h"
#include "security/SecretAuthentification.h"
#include "sessions/types/SecuriteMotDePasse.h"
#include "sessions/types/Telephone.h"
#include "sessions/types/TypesLogin.h"
#include <QString>
#include <vector>

// The secret's fields by name: the users' login index names "SecretAuthentification.Login".
VW_RECORD_INVOCABLE(TypeSecretAuthentification, StatutMDP_, EmpreinteNumerique_, Alea_, DateModif_, MotDePasseInitial_, Login)

VW_ENUM(TypeCaracteristiqueUtilisateur, uint8_t, CU_ConnexionInterdite);
using TypeCaracteristiquesUtilisateur = EnumSet<TypeCaracteristiqueUtilisateur>;

// Its byte arrays and strings most often share one block (those of the record it was read from):
// a copy references that block and a release lets it go with one atomic operation, not one per
// value.
struct TypeUtilisateur
{
    TypeUtilisateur() = default;
    TypeUtilisateur(const TypeUtilisateur& AAutre);
    TypeUtilisateur(TypeUtilisateur&&) noexcept = default;
    TypeUtilisateur& operator=(const TypeUtilisateur& AAutre);
    TypeUtilisateur& operator=(TypeUtilisateur&&) noexcept = default;
    ~TypeUtilisateur();

    uint32_t Ident = 0;
    TypeFonctionsUtilisateur FonctionsUtilisateur;
    TypeCaracteristiquesUtilisateur CaracteristiquesUtilisateur;
    QString Civilite;
    QString Nom;
    QString Prenom;
    TypeSecretAuthentification SecretAuthentification;
    TypeGestionDoubleAuthentification GestionDoubleAuthentification;
    TypeChaineChiffree Adresse1;
    TypeChaineChiffree Adresse2;
    TypeChaineChiffree Adresse3;
    TypeChaineChiffree Adresse4;
    TypeChaineChiffree CodePostal;
    uint32_t NumeroVille = 0;
    uint32_t NumeroRegion = 0;
    uint32_t NumeroPays = 0;
    TypeChaineChiffreeSensible Email;
    TypeTelephoneChiffre TelephoneFixe;
    TypeTelephoneChiffre TelephonePortable;
    bool AutorisationAccesConsoleHebergement = false;
    TypeMotDePasseChiffre MotDePasseTelechargementCertificat;
    TDateTime DateGenerationMotDePasseTelechargementCertificat = 0;
    bool Synchronise = false;

    // Asks for the headers of its values ahead of a copy, which counts a reference in each: an
    // array operation copies users far apart in memory, one after the other.
    void AnnoncerPartage() const;

private:
    // Its values emptied, their references given back.
    void LacherValeurs();
    // Holding no values: AAutre's, shared.
    void PartagerValeurs(const TypeUtilisateur& AAutre);
};
VW_RECORD(TypeUtilisateur, Ident, FonctionsUtilisateur, CaracteristiquesUtilisateur, Civilite, Nom, Prenom,
          SecretAuthentification, GestionDoubleAuthentification, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal,
          NumeroVille, NumeroRegion, NumeroPays, Email, TelephoneFixe, TelephonePortable,
          AutorisationAccesConsoleHebergement, MotDePasseTelechargementCertificat,
          DateGenerationMotDePasseTelechargementCertificat, Synchronise)

// The login order of an index: the servers' comparison under fixed options (case and accents
// ignored for the users and the external identifiers). Its key is the collation key of the clear
// login: the index keeps one per article, so that a search unscrambles and collates the searched
// login once and compares keys only.
class TComparateurLoginIndex : public TAvecInterfaces<TObjetInterfacable, IComparateurNonType, IComparateurAvecCle>
{
    VW_CLASS(TComparateurLoginIndex, TObjetInterfacable)
public:
    explicit TComparateurLoginIndex(uint16_t AOptions) : inherited(true), FOptions(AOptions) {}
    int32_t ComparerValeurs(const void* A, const void* B) override;
    bool CleDeTri(const void* AValeur, QByteArray& ACle) override;

private:
    uint16_t FOptions;
};

// Case and accents ignored.
constexpr uint16_t OptionsComparaisonLoginIndex = OptionsComparaison::IgnorerCasse | OptionsComparaison::IgnorerAccents;
// Installs the login order on a field of a table's records, before an index is made over it.
void InstallerComparateurLogin(TCustomXi* ATable, const QString& AChamp);

class TXiUtilisateur_Base : public TXiClientServeur<TypeUtilisateur>
{
    VW_CLASS(TXiUtilisateur_Base, TXiClientServeur_)
public:
    TXiUtilisateur_Base(TXiPaysBU* APays, TXiRegionBU* ARegions, TXiVilleBU* AVilles);
    void DeclarerReferences() override;

protected:
    TXiPaysBU* FPays;
    TXiRegionBU* FRegions;
    TXiVilleBU* FVilles;
    TIndexComparaison<TypeUtilisateur>* FIndexLogin;
    TIndexComparaison<TypeUtilisateur>* FIndexNomPrenom;
    TIndexComparaison<TypeUtilisateur>* FIndexPays;
    TIndexComparaison<TypeUtilisateur>* FIndexRegion;
    TIndexComparaison<TypeUtilisateur>* FIndexVille;
};

class TXiUtilisateur : public TXiUtilisateur_Base
{
    VW_CLASS(TXiUtilisateur, TXiUtilisateur_Base)
public:
    using TXiUtilisateur_Base::TXiUtilisateur_Base;

    void ValeursParDefaut(TypeUtilisateur& AValeurs) override;
    // The same but the secret, left empty: for a caller that sets the whole secret itself (its
    // four scrambled empty values are most of the cost of a record's defaults).
    void ValeursParDefautHorsSecret(TypeUtilisateur& AValeurs);
    bool PeutCreer(const void* AValeurs) override;
    bool PeutModifier(uint32_t ANumero) override;
    std::unique_ptr<TEtatXi> NouvelEtat() const override;
    // The block of its values (most often one) and the texts its indexes compare.
    void AnnoncerValeurs(const void* ARecord) const override;
    void AnnoncerParties(const void* ARecord) const override { static_cast<const TypeUtilisateur*>(ARecord)->AnnoncerPartage(); }
    void CopierEtatVers(TEtatXi& AEtat) const override;
    void CopierEtatDepuis(const TEtatXi& AEtat) override;
    void Vider() override;

    // 0 when none.
    uint32_t TrouverParNomPrenom(const QString& ANom, const QString& APrenom);
    uint32_t TrouverParLogin(const TypeLoginChiffre& ALogin);
    uint32_t TrouverParLoginEnClair(const QString& ALogin);
    // Empty values when no such user.
    TypeLoginChiffre GetLogin(uint32_t ANumero) const;
    TypeMotDePasseChiffre GetEmpreinteMotDePasse(uint32_t ANumero) const;
    QString GetIdentite(uint32_t ANumero, uint8_t AFormat) const;
    // The user's clear login, empty when there is no such user or its value is damaged. Each is
    // unscrambled once and kept while the user's scrambled login stays the same: a list refreshed
    // every few seconds asks every user's. Not for concurrent readers.
    QString LoginEnClair(uint32_t ANumero);
    // The sort key CleTriUtilisateur(AFlags) gives of the user's clear login, when ALogin is the
    // very text LoginEnClair gave for that user (not only an equal one); nil otherwise, for an
    // empty login or when no key can be made. Kept beside the clear login while the collation
    // stays the same: the list sorts every user's at each fill. Not for concurrent readers.
    const QByteArray* CleTriLoginEnClair(uint32_t ANumero, const QString& ALogin, uint32_t AFlags);
    QString GetEmail(uint32_t ANumero);
    TypeFonctionsUtilisateur GetFonctions(uint32_t ANumero) const;
    // In number order; 0 when none.
    uint32_t TrouverPremierAvecFonction(TypeFonctionUtilisateur AFonction) const;

    static bool EstSuperAdministrateur(const TypeUtilisateur& AUtilisateur);
    bool EstSuperAdministrateurDeNumero(uint32_t ANumero) const;
    bool EstAdminBasePotentiel(uint32_t ANumero) const;
    static bool EstConnexionInterdite(const TypeUtilisateur& AUtilisateur);
    static void SetConnexionInterdite(TypeUtilisateur& AUtilisateur, bool AInterdite);

    // The initial supervisor account.
    bool EstSPR(uint32_t ANumero) const { return ANumero != 0 && ANumero == FNumeroSPR; }
    void SetNumeroSPR(uint32_t ANumero);
    void ProtegerArticle(uint32_t ANumero);

private:
    TypeEnsemble<uint32_t> FProteges;
    uint32_t FNumeroSPR = 0;
    // By user number: the scrambled login a clear one was read from (holding it keeps its bytes
    // from changing in place: the same array is the same value).
    struct TypeLoginClair
    {
        QByteArray Brouille;
        QString Clair;
        QByteArray Cle;           // when AvecCle: Clair's key under Flags, made at Generation
        uint64_t Generation = 0;
        uint32_t Flags = 0;
        bool AvecCle = false;
    };
    std::vector<TypeLoginClair> FLoginsClairs;
};
