#pragma once
// The ".xcfg" parameter files: one XML document of named sections under "ROOT", shared by the
// console, the servers and their services under a machine-wide lock, saved through a temporary
// file and a rename, set aside when unreadable, and watched for changes made by others.
#include "application/identite/ListePersistanceParametresApplicatif.h"
#include "application/identite/Version.h"
#include "application/parametres/StockageFichiers.h"
#include "application/parametres/VerrouMachine.h"
#include "core/TempsUtc.h"
#include "core/execution/ServicesApplication.h"
#include "core/system/SurveillantModificationFichier.h"
#include "serialisation/xml/DOM.h"
#include <QDateTime>
#include <memory>

VW_RESOURCESTRING_EXTERNE(SErreurLectureFichierXml);
VW_RESOURCESTRING_EXTERNE(SRootInvalide);
VW_RESOURCESTRING_EXTERNE(SSuffixeXcfgInvalide);
VW_RESOURCESTRING_EXTERNE(SFichierParametresIllisible);

VW_EXCEPTION_CLASS(EFichierParametres, Exception);

// Source of a model document and listener of each save; nil in every use of this system.
struct IFournisseurModeleParametres : virtual IInterface
{
    VW_INTERFACE(IFournisseurModeleParametres, "{C7F62900-7287-4737-9008-BC3299BC60AE}")
    virtual void SurEnregistrement(const TDocumentDOM& ADocument) = 0;
    virtual void GetDocumentModele(TDocumentDOM& ADocument) = 0;
};

// Told when the file was changed by someone else: AEcritureEnCours when found while this
// process was about to save (its save was skipped), false when found by the watcher.
struct ITraitementModifExternePersistanceApplicatif : virtual IInterface
{
    VW_INTERFACE(ITraitementModifExternePersistanceApplicatif, "{B2B39174-D995-49C5-A17D-9C3D134F5C90}")
    virtual void SurModificationExterne(IPersistanceParametresApplicatif* APersistance, bool AEcritureEnCours) = 0;
};

// The rest of a parameter file beside the section operations of IPersistanceParametresApplicatif
// (TryGetNoeud finds a section, GetOuCreerNoeud adds one, Enregistrer saves).
struct IPersistanceParametresApplicatifPartages : virtual IPersistanceParametresApplicatif
{
    VW_INTERFACE(IPersistanceParametresApplicatifPartages, "{76CCBBE6-85EA-4B28-BD3C-FD9754753B9A}")
    virtual TDocumentDOM GetDocument() = 0;
    // Raises EConvertError on a part that is not a number.
    virtual TypeVersion GetVersion() = 0;
    virtual bool GetCorrompu() = 0;
    // True when the file was written.
    virtual bool EcrireFichier() = 0;
    virtual void LireFichier() = 0;
    virtual TNoeudDOM GetNodeRoot() = 0;
    virtual void ReInitialiserDocument(bool AConserverAncienFichier) = 0;
    virtual void EffacerCorruption() = 0;

    virtual RefPtr<ITraitementModifExternePersistanceApplicatif> GetTraitementModifExterne() = 0;
    virtual void SetTraitementModifExterne(ITraitementModifExternePersistanceApplicatif* ATraitement) = 0;
    virtual bool GetAvecServiceVelloriaSurveillance() = 0;
    virtual void SetAvecServiceVelloriaSurveillance(bool AAvecServiceVelloria) = 0;
    virtual void VerifierModifExterne() = 0;
    // Copies the file to its corrupt name with the reason beside it, before a write that leaves
    // out what could not be read; failures are ignored.
    virtual void MettreDeCoteCopie(const QString& AMessage) = 0;
};

class TPersistanceParametresApplicatif
    : public TAvecInterfaces<TObjetInterfacable, IPersistanceParametresApplicatif, IPersistanceParametresApplicatifPartages>
{
    VW_CLASS(TPersistanceParametresApplicatif, TObjetInterfacable)
public:
    static constexpr char NomRacine[] = "ROOT";
    static constexpr char AttributVersion[] = "VERSION";
    static constexpr char ExtensionParametres[] = ".xcfg";
    static constexpr char ParametreSuffixe[] = "ForcerSuffixeXFCGApp";

    // Every constructor reads the file; a file that cannot be opened (it is not corrupt for
    // that) raises EFichierParametres, a lock kept too long EVerrouMachine. The file and those
    // beside it are kept in AStockage, on disk when nil.
    TPersistanceParametresApplicatif(const QString& AFichier, IFournisseurModeleParametres* AModele,
                                     const QString& AVersion, TypeNiveauDossierSpecial ANiveau,
                                     IStockageFichiers* AStockage = nullptr);
    ~TPersistanceParametresApplicatif() override;

    static RefPtr<TPersistanceParametresApplicatif> CreateSurFichierVersion(const QString& AFichier,
                                                                            IFournisseurModeleParametres* AModele,
                                                                            const QString& AVersion,
                                                                            IStockageFichiers* AStockage = nullptr);
    // The version is the running program's, from the registered application information.
    static RefPtr<TPersistanceParametresApplicatif> CreateSurFichier(const QString& AFichier,
                                                                     IFournisseurModeleParametres* AModele,
                                                                     IStockageFichiers* AStockage = nullptr);
    // "config.xcfg" in the special folder of ANiveau (with the country's sub-folder).
    static RefPtr<TPersistanceParametresApplicatif> Create(IDossierSpecial* ADossierSpecial,
                                                           TypeNiveauDossierSpecial ANiveau,
                                                           const QString& ASousChemin,
                                                           IFournisseurModeleParametres* AModele);
    // The executable's name (with the command line's suffix) in the application's data folder.
    // A suffix holding a path separator or ".." raises EFichierParametres.
    static RefPtr<TPersistanceParametresApplicatif> CreatePourApplication(IDossierSpecial* ADossierSpecial,
                                                                          IFournisseurModeleParametres* AModele);

    // Names of the files beside the parameter file.
    static QString NomFichierCorrompu(const QString& AFichier);
    // In local time.
    static QString NomFichierDate(const QString& AFichier, const QDateTime& AMaintenant);
    static QString NomVerrou(const QString& AFichier);
    // Moves an unreadable file to its corrupt name (an older copy goes first) and writes the
    // error beside it; failures are ignored.
    static void MettreDeCoteFichierCorrompu(IStockageFichiers* AStockage, const QString& AFichier,
                                            const QString& AMessage);

    const QString& GetNomFichier() const { return FNomFichier; }
    // The machine-wide lock of the file, for a read, change and save held as one (nested
    // acquisitions by this process are counted).
    TVerrouMachine& Verrou() { return *FMutex; }

    // IPersistanceParametresApplicatif
    bool TryGetNoeud(const QString& ANom, TNoeudDOM& ANoeud, bool& ADansCopieSecours, int32_t& AVersion) override;
    TNoeudDOM GetOuCreerNoeud(const QString& ANom, int32_t AVersion, bool ARecreer) override;
    void Enregistrer() override { EcrireFichier(); }
    TypeNiveauDossierSpecial GetNiveauDossierSpecial() override { return FNiveauDossierSpecial; }

    // IPersistanceParametresApplicatifPartages
    TDocumentDOM GetDocument() override { return FDocument; }
    TypeVersion GetVersion() override;
    bool GetCorrompu() override { return FCorrompu; }
    bool EcrireFichier() override;
    void LireFichier() override;
    TNoeudDOM GetNodeRoot() override;
    void ReInitialiserDocument(bool AConserverAncienFichier) override;
    void EffacerCorruption() override;
    RefPtr<ITraitementModifExternePersistanceApplicatif> GetTraitementModifExterne() override
    {
        return FTraitementModifExterne;
    }
    void SetTraitementModifExterne(ITraitementModifExternePersistanceApplicatif* ATraitement) override
    {
        FTraitementModifExterne = ATraitement;
    }
    bool GetAvecServiceVelloriaSurveillance() override { return bool(FServiceSurveillance); }
    void SetAvecServiceVelloriaSurveillance(bool AAvecServiceVelloria) override;
    void VerifierModifExterne() override;
    void MettreDeCoteCopie(const QString& AMessage) override;

private:
    static void InitialiserDocument(TDocumentDOM& ADocument);
    QByteArray LireAvecRetentatives();

    RefPtr<IStockageFichiers> FStockage;
    RefPtr<IFournisseurModeleParametres> FModele;
    TypeNiveauDossierSpecial FNiveauDossierSpecial;
    TDocumentDOM FDocument;
    TDocumentDOM FDocumentModele;
    QString FNomFichier;
    QString FVersion;
    std::unique_ptr<TVerrouMachine> FMutex;
    RefPtr<ITraitementModifExternePersistanceApplicatif> FTraitementModifExterne;
    RefPtr<IServiceVelloriaSurveillantModificationFichier> FServiceSurveillance;
    TDateTime FDateFichier = 0;
    bool FCorrompu = false;
};

// The link between the file watcher and a parameter file. The parameter file owns the watcher,
// which owns this link: the reference back is plain, not counted.
class TTraitementModifExternePersistanceApplicatif
    : public TAvecInterfaces<TObjetInterfacable, ITraitementSurModificationFichier>
{
    VW_CLASS(TTraitementModifExternePersistanceApplicatif, TObjetInterfacable)
public:
    explicit TTraitementModifExternePersistanceApplicatif(TPersistanceParametresApplicatif* APersistance)
        : inherited(true), FPersistance(APersistance)
    {
    }
    void SurModificationFichier(const QString&) override { FPersistance->VerifierModifExterne(); }
    void SurErreurSurveillance(const QString&, const std::exception&) override {}

private:
    TPersistanceParametresApplicatif* FPersistance;
};
