#pragma once
// The formatters of persisted bases: the abstract formatter of a base file (its operations, its
// text encoding, its creation over a file or over another formatter), the class references
// through which a formatter class is chosen without an object, and the list of the classes a
// product writes and reads with, which recognises a file by its first Word and reads the
// version its header declares. Also the interfaces of the base file and of the base as the
// file and its formatters see them.
#include "application/identite/InformationApplication.h"
#include "core/text/TypeInformationsArchiveStream.h"
#include "core/execution/Progression.h"
#include "database/base/CommandesModifications.h"
#include "database/base/FichierReseau.h"
#include "database/base/NetXi.h"
#include "database/base/SqueletteNetFichier.h"
#include "database/base/TypesFichierBase.h"
#include "security/ChiffrementBase.h"
#include "serialisation/BinaryFormatter.h"
#include "serialisation/ContexteSerialisation.h"

class TNetFormatter;
class TClasseNetFormatter;
using TypeClasseNetFormatter = const TClasseNetFormatter*;
struct IListeNetFormatterClass;

// The support copy's key management has expired.
VW_EXCEPTION_NET(EExceptionBaseVORPerimee, EExceptionNet);


// States of a persisted base that the file and its formatters test (bit n of GetEtats).
namespace EtatsNetBase {
inline constexpr int32_t LectureFlux = 7;          // reading from a stream
inline constexpr int32_t LectureFluxComplet = 8;   // ... a whole one, not a partial send
inline constexpr int32_t IdentifiantVide = 10;     // written with an empty identifier
inline constexpr int32_t RejeuCommandes = 14;      // replaying the commands of the file
} // namespace EtatsNetBase

struct INetTranslateurNomNetDonnee : virtual IInterface
{
    VW_INTERFACE(INetTranslateurNomNetDonnee, "{0B7D3E51-C29A-4F84-8E36-5A1D72F9C0B8}")
    virtual QString TranslaterNomNetDonnee(const QString& ANom) = 0;
};

// The persisted base as its file and the file's formatters use it.
struct INetBaseFichier : virtual IInfosNetBase
{
    VW_INTERFACE(INetBaseFichier, "{C5A2E819-4B3D-4F60-A7C1-93E05B8D2F16}")
    virtual RefPtr<IListeNetFormatterClass> GetListeNetFormatterClass() = 0;
    virtual RefPtr<IContexteSerialisation> GetContexteSerialisation() = 0;
    virtual TypeVersion GetVersionEcriture() = 0;
    // The version of the file the base was read from.
    virtual TypeVersion GetVersionFichier() = 0;
    virtual void SetVersionBase(const TypeVersion& AVersion, bool ADepuisFichier) = 0;
    virtual TypeProduitVelloriaWorks GetProduitEcrivain() = 0;
    virtual void SetProduitEcrivain(TypeProduitVelloriaWorks AProduit) = 0;
    virtual TypeGenreApplicationVelloria GetGenreEcrivain() = 0;
    virtual TypePaysDistribution GetPaysDistribution() = 0;
    virtual void SetPaysDistribution(TypePaysDistribution APays) = 0;
    virtual int32_t GetNombreNetDonnees() = 0;
    virtual QString GetIdentifiantBasePourEcriture() = 0;
    virtual void SetIdentifiantBase(const QString& AIdentifiant) = 0;
    // The after-sales flags (bits 0 and 1).
    virtual uint32_t GetFlagsSAV() = 0;
    virtual void SetFlagsSAV(uint32_t AFlags) = 0;
    // Raises "Impossible de rétrograder une base VOR en base Client" without after-sales flag.
    virtual void RefuserRetrogradationVOR() = 0;
    virtual RefPtr<IChiffreurBase> GetChiffreurBase() = 0;
    virtual void PreparerOuverture() = 0;
    virtual TCustomNetDonnee* GetNetDonnee(const QString& ANom) = 0;
    virtual void SetProduitFichier(TypeProduitVelloriaWorks AProduit) = 0;
    virtual void SetTranslateurNomNetDonnee(INetTranslateurNomNetDonnee* ATranslateur) = 0;
    // The parameters were read (evt_FinLectureParametresBase).
    virtual void NotifierFinLectureParametres() = 0;
    virtual bool AccepteCommandesSurConversion() = 0;
    virtual TypeModeOuvertureFichier GetDernierModeOuverture() = 0;
};

// The archive a base file is added to (its format is the caller's).
struct IEcrivainArchive : virtual IInterface
{
    VW_INTERFACE(IEcrivainArchive, "{44D09F22-3AD9-4030-8227-86057AF7D5C5}")
    // The stream's content from its start, as the entry ANom.
    virtual void AjouterFlux(TStream* AFlux, const QString& ANom, const TypeInformationsArchiveStream& AInformations) = 0;
};

// Turns a base file's content into what is archived (a copy ciphered or packed its own way).
struct ITransformateurArchive : virtual IInterface
{
    VW_INTERFACE(ITransformateurArchive, "{70FA7EC1-3CED-46C1-B893-C01DBBC7E4CD}")
    virtual bool TransformerMode(uint8_t AMode) = 0;
    virtual std::unique_ptr<TStream> Transformer(TStream* AFlux, uint8_t AMode, double AValeur) = 0;
};

// Told of what a base file writes.
struct IObservateurEcritureFichierNetBase : virtual IInterface
{
    VW_INTERFACE(IObservateurEcritureFichierNetBase, "{8A34F1D6-E07B-4C29-B15E-2D96C3A7F480}")
    virtual void AncienContenu(TStream* AFlux) = 0;
    virtual void NouveauContenu(TStream* AFlux) = 0;
    virtual void CommandesAjoutees(const QByteArray& AOctets, TStream* AFlux) = 0;
};

struct IFichierNetBase : virtual IInterface
{
    VW_INTERFACE(IFichierNetBase, "{2383A4CD-9EA5-4F6E-8BBD-B02975A063AF}")
    virtual void SetExtension(const QString& AExtension) = 0;
    virtual QString GetExtension() = 0;
    virtual QString GetNomFichier() = 0;
    virtual void SetNomFichier(const QString& ANom, bool AExtensionDuNom) = 0;
    virtual bool EstOuvert() = 0;
    virtual bool Existe() = 0;
    virtual bool Supprimer() = 0;
    virtual TFichierReseau* GetFichierReseau() = 0;
    virtual void SetFichierReseau(TFichierReseau* AFichier) = 0;
    // Puts AFichier in place and gives back the previous one, which the caller then owns.
    virtual TFichierReseau* EchangerFichierReseau(TFichierReseau* AFichier) = 0;
    virtual INetBaseFichier* GetNetBase() = 0;
    virtual RefPtr<IResultat> PreparerDestination(const QString& ANom) = 0;
    virtual RefPtr<IResultat> Copier(const QString& ADestination, bool ADepuisDisque) = 0;
    virtual void EcrireDans(IFormatter* ADestination, bool AEnBloc) = 0;
    // False when the file does not exist or is not open; ANom: the entry's name (empty: the
    // file's name).
    virtual bool Archiver(IEcrivainArchive* AArchive, ITransformateurArchive* ATransformateur, uint8_t AMode,
                          double AValeur, const QString& ANom) = 0;
    virtual RefPtr<IResultat> Creer(TypeModeOuvertureFichier AMode) = 0;
    virtual RefPtr<IResultat> Ouvrir(TypeModeOuvertureFichier AMode, bool AInsister) = 0;
    virtual void Fermer() = 0;
    virtual void Vider() = 0;
    virtual int64_t GetTaille() = 0;
    virtual int32_t GetInfoClasseEcriture() = 0;
    virtual void VerifierOuvert(bool ARouvrir) = 0;
    virtual int32_t AjouterNetDonnee(TCustomNetDonnee* ADonnee) = 0;
    virtual bool GetEcrituresNonVidees() = 0;
    virtual void EcrireCommandes(const QList<TypeCommandeSerialisee>& ACommandes) = 0;
    // The same, for the file's commands already gathered (OctetsCommandes).
    virtual void EcrireOctetsCommandes(const QByteArray& AOctets) = 0;
    virtual RefPtr<IResultat> Lire(uint8_t AMode, QStringList* AClassesTables, IProgression* AProgression) = 0;
    virtual void Ecrire(RefPtr<IResultat>& AResultat, IFormatter* ADestination, uint8_t AMode, double AValeur,
                        bool AEnBloc, bool AObservateurAncien, bool AObservateurNouveau, IProgression* AProgression,
                        bool AInsister) = 0;
    virtual RefPtr<IResultat> LireParametres(IFormatter* AFormateur) = 0;
    virtual RefPtr<IResultat> EcrireParametres(IFormatter* AFormateur) = 0;
    virtual TCustomNetDonnee* EchangerNetDonnees(const QString& ANom1, const QString& ANom2) = 0;
    virtual RefPtr<IObservateurEcritureFichierNetBase> GetObservateurEcriture() = 0;
    virtual void SetObservateurEcriture(IObservateurEcritureFichierNetBase* AObservateur) = 0;
};

struct INetFormatter : virtual IFormatter
{
    VW_INTERFACE(INetFormatter, "{4F9B2C07-31E6-4A58-9D14-B8E7A6C05D93}")
    virtual RefPtr<IResultat> LireEntete(uint8_t AMode) = 0;
    virtual bool NetDonneeSuivante() = 0;
    virtual RefPtr<IResultat> LireNetDonnee(TCustomNetDonnee*& ADonnee) = 0;
    virtual bool CommandeSuivante() = 0;
    // The command read, freed by the caller.
    virtual RefPtr<IResultat> LireCommande(TCommandeModification*& ACommande) = 0;
    virtual RefPtr<IResultat> EcrireEntete(uint8_t AMode, double AValeur) = 0;
    virtual RefPtr<IResultat> EcrireNetDonnee(TCustomNetDonnee* ADonnee) = 0;
    virtual RefPtr<IResultat> EcrireCommande(TCommandeModification* ACommande) = 0;
};

// The class-level side of a formatter class: what the original asked of a class reference.
class TClasseNetFormatter
{
public:
    virtual ~TClasseNetFormatter() = default;
    virtual QString Nom() const = 0;
    // Over the stream of the file's formatter (not owned).
    virtual TNetFormatter* Creer(IFichierNetBase* AFichier, IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseur) const = 0;
    // Over another formatter's stream with its encoding; no file.
    virtual TNetFormatter* CreerSur(IFormatter* AFormateur, IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseur) const = 0;
    virtual QStringConverter::Encoding GetEncodageFichier() const { return QStringConverter::Utf8; }
    virtual bool SignatureValide(uint16_t, const QString&, IFormatter*) const { return false; }
    virtual int32_t GetInfoClasse() const { return 0; }
    virtual TypeProduitVelloriaWorks ProduitFichier() const = 0;
};

// The class reference of a concrete formatter class F, built on the class-level side B.
template <class F, class B>
class TClasseNetFormatterDe : public B
{
public:
    explicit TClasseNetFormatterDe(const char* ANom) : FNom(ANom) {}
    QString Nom() const override { return QString::fromLatin1(FNom); }
    TNetFormatter* Creer(IFichierNetBase* AFichier, IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseur) const override
    {
        return NewObject<F>(this, AFichier, AFournisseur);
    }
    TNetFormatter* CreerSur(IFormatter* AFormateur, IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseur) const override
    {
        return NewObject<F>(this, AFormateur, AFournisseur);
    }

private:
    const char* FNom;
};

class TNetFormatter : public TAvecInterfaces<TBinaryFormatter, INetFormatter, INetTranslateurNomNetDonnee>
{
    VW_CLASS(TNetFormatter, TBinaryFormatter)
public:
    TNetFormatter(TypeClasseNetFormatter AClasse, IFichierNetBase* AFichier,
                  IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseurSecret);
    TNetFormatter(TypeClasseNetFormatter AClasse, IFormatter* AFormateur,
                  IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseurSecret);

    TypeClasseNetFormatter Classe() const { return FClasse; }
    IFichierNetBase* Fichier() const { return FFichier; }

    RefPtr<IResultat> LireEntete(uint8_t) override { return {}; }
    bool NetDonneeSuivante() override { return false; }
    RefPtr<IResultat> LireNetDonnee(TCustomNetDonnee*& ADonnee) override
    {
        ADonnee = nullptr;
        return {};
    }
    bool CommandeSuivante() override { return false; }
    RefPtr<IResultat> LireCommande(TCommandeModification*& ACommande) override
    {
        ACommande = nullptr;
        return {};
    }
    RefPtr<IResultat> EcrireEntete(uint8_t, double) override { return {}; }
    RefPtr<IResultat> EcrireNetDonnee(TCustomNetDonnee*) override { return {}; }
    RefPtr<IResultat> EcrireCommande(TCommandeModification*) override { return {}; }
    QString TranslaterNomNetDonnee(const QString& ANom) override { return ANom; }
    // 1, -1, or -5; out values as read. The stream position is kept.
    virtual int32_t LireInfosEntete(uint8_t AMode, TypeVersion& AVersion, TypeProduitVelloriaWorks& AProduitAttendu,
                                    RefPtr<IGestionSecretChiffrementSymetrique>& AGestionSecret) = 0;

protected:
    TypeClasseNetFormatter FClasse;
    IFichierNetBase* FFichier = nullptr;   // the file outlives its formatters
    RefPtr<IGestionChiffrementAsymSecretChiffrementSymetrique> FFournisseurSecret;
};

struct IListeNetFormatterClass : virtual IInterface
{
    VW_INTERFACE(IListeNetFormatterClass, "{9D61B3A2-7C48-4E15-B0F9-2A85E4D13C76}")
    virtual TypeClasseNetFormatter GetClasseEcriture() = 0;
    virtual TypeClasseNetFormatter FormatterPourFichier(IFichierNetBase* AFichier) = 0;
    virtual TypeClasseNetFormatter ChoisirFormatter(IFormatter* AFormateur, const QString& AExtension) = 0;
    virtual int32_t LireVersionFichier(uint8_t AMode, const QString& ANomFichier, TypeClasseNetFormatter& AClasse,
                                       TypeVersion& AVersion, TypeProduitVelloriaWorks& AProduitAttendu,
                                       RefPtr<IGestionSecretChiffrementSymetrique>& AGestionSecret) = 0;
    virtual int32_t LireVersion(uint8_t AMode, IFormatter* AFormateur, const QString& AExtension, TypeClasseNetFormatter& AClasse,
                                TypeVersion& AVersion, TypeProduitVelloriaWorks& AProduitAttendu,
                                RefPtr<IGestionSecretChiffrementSymetrique>& AGestionSecret) = 0;
    virtual RefPtr<IGestionChiffrementAsymSecretChiffrementSymetrique> GetFournisseurSecret() = 0;
};

class TListeNetFormatterClass : public TAvecInterfaces<TObjetInterfacable, IListeNetFormatterClass>
{
    VW_CLASS(TListeNetFormatterClass, TObjetInterfacable)
public:
    explicit TListeNetFormatterClass(IGestionChiffrementAsymSecretChiffrementSymetrique* AFournisseurSecret);
    void AfterConstruction() override;

    TypeClasseNetFormatter GetClasseEcriture() override { return ClasseEcriture; }
    TypeClasseNetFormatter FormatterPourFichier(IFichierNetBase* AFichier) override;
    TypeClasseNetFormatter ChoisirFormatter(IFormatter* AFormateur, const QString& AExtension) override;
    int32_t LireVersionFichier(uint8_t AMode, const QString& ANomFichier, TypeClasseNetFormatter& AClasse,
                               TypeVersion& AVersion, TypeProduitVelloriaWorks& AProduitAttendu,
                               RefPtr<IGestionSecretChiffrementSymetrique>& AGestionSecret) override;
    int32_t LireVersion(uint8_t AMode, IFormatter* AFormateur, const QString& AExtension, TypeClasseNetFormatter& AClasse,
                        TypeVersion& AVersion, TypeProduitVelloriaWorks& AProduitAttendu,
                        RefPtr<IGestionSecretChiffrementSymetrique>& AGestionSecret) override;
    RefPtr<IGestionChiffrementAsymSecretChiffrementSymetrique> GetFournisseurSecret() override { return FournisseurSecret; }

    TypeClasseNetFormatter ClasseEcriture = nullptr;
    QList<TypeClasseNetFormatter> ClassesLecture;

protected:
    // A product's list fills ClasseEcriture and ClassesLecture.
    virtual void DeclarerFormatters() = 0;

    RefPtr<IGestionChiffrementAsymSecretChiffrementSymetrique> FournisseurSecret;
};
