#pragma once
// The persisted base: one base of record tables bound to its file through its persisted items,
// its commands journal and the versions of its data model. It tells the rest of the program where
// it stands through its states and events; a product customises it with the object it is given
// at construction (its instantiator).
#include "communication/GestionnaireInvocateursMultiples.h"
#include "communication/InterfacesInterlocuteur.h"
#include "database/DictionnaireConvertisseurs.h"
#include "database/base/BaseXi.h"
#include "database/base/FichierNetBase.h"
#include "database/base/RapportVerification.h"
#include <functional>
#include <memory>
#include <vector>

class TNetBase;

VW_ENUM(TypeEvenementNetBase, uint8_t, evt_NomBaseChange, evt_ChargementBaseChange, evt_AvantLectureDonnees,
        evt_FinLectureParametresBase, evt_FinLectureDonnees, evt_FinLectureBase, evt_FinLectureParametresUtilisateurs,
        evt_DebutEnregistrerSous, evt_FinEnregistrerSous, evt_DebutEnregistrerParametresUtilisateur, evt_DebutEnregistrer,
        evt_FinEnregistrer, evt_AvantEcritureBase, evt_AvantFermetureBase, evt_ApresFermetureBase, evt_DestructionBase,
        evt_GestionProxiesSurOuvertureBase, evt_ReussiteEcritureBase, evt_EchecEcritureBase, evt_ChangementIdentifiantBase,
        evt_InitialisationParametresUtilisateurs);

// Every event of a base goes to the handlers of this type, with the base as sender.
using TEvenementNetBase = TMethode<void(TObject*, TypeEvenementNetBase)>;

// Told when a base becomes locked.
struct IObservateurVerrouillageBase : virtual IInterface
{
    VW_INTERFACE(IObservateurVerrouillageBase, "{6F0B3A27-94C1-4E5D-A8B2-1C7E9D04F356}")
    virtual void SurVerrouillage() = 0;
};

struct IControleBase : virtual IInterface
{
    VW_INTERFACE(IControleBase, "{B21E7C40-5D93-4A6F-9E18-3C0A7F2D6B59}")
    virtual bool AvecControleur() = 0;
    virtual void SetControleur(IInterface* AControleur) = 0;
    virtual bool EstVerrouillee() = 0;
    virtual void SetVerrouillee(bool AValeur) = 0;
};

// Checks of a base after a read and before a write; each refuses by raising.
struct IControleurPostLecture : virtual IInterface
{
    VW_INTERFACE(IControleurPostLecture, "{0C6D2E91-7A48-4B3F-B5E0-D19F82A3C674}")
    virtual void Controler(TNetBase* ABase) = 0;
};

struct IControleurPreEcriture : virtual IInterface
{
    VW_INTERFACE(IControleurPreEcriture, "{E4A91F06-2B7D-4C85-9F3A-56B0D8C1E729}")
    virtual void Controler(TNetBase* ABase) = 0;
};

// The patches a product applies after a read; AAncienneBase: the base is older than the program.
struct IGestionnairePatchs : virtual IInterface
{
    VW_INTERFACE(IGestionnairePatchs, "{71D3B8A2-0E5F-4C96-8A14-B2F7C60E9D3A}")
    virtual RefPtr<IResultat> AppliquerPatchs(TNetBase* ABase, bool AAncienneBase) = 0;
};

// What a product supplies to its persisted base.
struct IPersonnalisationNetBase : virtual IInterface
{
    VW_INTERFACE(IPersonnalisationNetBase, "{45DFB8A5-6756-4C53-9ECA-E6CB874A16B4}")
    virtual RefPtr<IInterface> CreerAuxiliaireJournal(TNetBase* ABase) = 0;
    // Owned by the base.
    virtual TFichierNetBase* CreerFichier(TNetBase* ABase) = 0;
    virtual void GetModesOuverture(TModeOuvertureFichierDynArray& AModes, TNetBase* ABase) = 0;
    virtual RefPtr<IInterface> CreerNotificateur(TGestionnaireInvocateursMultiples* AGestionnaire, TNetBase* ABase,
                                                 IControleBase* AControle, int32_t AValeur) = 0;
    virtual RefPtr<IGestionnairePatchs> CreerGestionnairePatchs(TNetBase* ABase) = 0;
    virtual void ApresPreparationOuverture(TNetBase* ABase) = 0;
    virtual void ApresLectureFlux(TNetBase* ABase) = 0;
    virtual void Reinitialiser(TNetBase* ABase) = 0;
    virtual void AvantFermeture(TNetBase* ABase, int32_t AValeur1, int32_t AValeur2) = 0;
    virtual RefPtr<IListeNetFormatterClass> GetListeFormatters() = 0;
    // Owned by the base; nil: no verification after a read.
    virtual TVerificateurBase* CreerVerificateur(TBaseXi* ABaseXi) = 0;
    virtual void AvantPreparationOuverture(TNetBase* ABase) = 0;
    virtual RefPtr<IObservateurEcritureFichierNetBase> CreerObservateurEcriture() = 0;
    virtual void SurVerrouillageMiseAJour(TNetBase* ABase) = 0;
};

// Told of each open mode a base tries on its file.
struct IObservateurModeOuverture : virtual IInterface
{
    VW_INTERFACE(IObservateurModeOuverture, "{9A41C6E2-3D75-4B08-8F1E-62B0D7A59C13}")
    virtual void ModeOuvert(TypeModeOuvertureFichier AMode) = 0;
    // ASuivant: GOF_Aucun after the last mode.
    virtual void ModeEchoue(TypeModeOuvertureFichier AMode, TypeModeOuvertureFichier ASuivant) = 0;
};

// Asked, once a base file is open for writing, whether the base must be restored from a backup.
struct IDemandeRecuperationBackup : virtual IInterface
{
    VW_INTERFACE(IDemandeRecuperationBackup, "{C27E04B9-6A13-4D5F-9B82-1E7F3A60D4C8}")
    // True: the read is abandoned with ATexte.
    virtual bool DoitRecupererBackup(const QString& ANomFichier, QString& ATexte) = 0;
};

// Asked when a base's appended commands cannot be replayed on its converted version.
struct IGestionnaireRecuperationBackup : virtual IInterface
{
    VW_INTERFACE(IGestionnaireRecuperationBackup, "{5B93E1F7-0C4A-4E26-A7D3-8F12B6C90E45}")
    // True: the file was restored and may be read again.
    virtual bool RecupererBackup(const QString& ANomFichier, IInformationApplication* AInformation,
                                 TypeProduitVelloriaWorks AProduitAttendu, const TypeVersion& AVersionEcrivain,
                                 IProgression* AProgression) = 0;
};

// Told of the result of each read and write of a base.
struct IObservateurResultatsNetBase : virtual IInterface
{
    VW_INTERFACE(IObservateurResultatsNetBase, "{E8D62A05-71B3-4C9E-85F4-2A0C9D3E7B16}")
    virtual void NotifierResultat(IResultat* AResultat) = 0;
};

// Where the per-user parameter streams of a base are kept.
struct IStockageParametresUtilisateur : virtual IInterface
{
    VW_INTERFACE(IStockageParametresUtilisateur, "{1F7A3C58-B92E-4D60-9E14-C5B8A02D6F37}")
    virtual QByteArray RecupererFlux(const QString& ANomBase, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                     TypeProduitVelloriaWorks AGenreClient) = 0;
    virtual void SauverFlux(const QByteArray& AFlux, const QString& ANomBase, uint8_t AGenreUtilisateur,
                            uint32_t AIdentUtilisateur, TypeProduitVelloriaWorks AGenreClient) = 0;
};

// Given the formatter a base was read from.
struct IReceveurFluxBase : virtual IInterface
{
    VW_INTERFACE(IReceveurFluxBase, "{A3E58D17-4C92-4B6A-8D05-F71C2E9B3A68}")
    virtual void RecevoirFlux(IBinaryFormatter* AFormateur) = 0;
};

// Where the bytes of a read come from: the file puts a stream of them in place of its own
// for the time of the read.
struct IFournisseurFluxLecture : virtual IInterface
{
    VW_INTERFACE(IFournisseurFluxLecture, "{7C05B3E9-28D1-4A6F-B0E7-93F4C1A85D62}")
    virtual void Preparer(IFichierNetBase* AFichier) = 0;
    virtual void Restaurer(IFichierNetBase* AFichier) = 0;
};

// The notification filter of a base: a notification meant for image targets (0x40000) goes only
// to the targets the base lists.
class TFiltreCiblesCommandesModification : public TAvecInterfaces<TObjetInterfacable, IAbonneInterlocuteur>
{
    VW_CLASS(TFiltreCiblesCommandesModification, TObjetInterfacable)
public:
    explicit TFiltreCiblesCommandesModification(TNetBase* ABase) : inherited(true), FBase(ABase) {}
    void OublierBase() { FBase = nullptr; }

    void SurConnexion(RefPtr<IInterlocuteur>) override {}
    void SurDeconnexion(RefPtr<IInterlocuteur>) override {}
    void SurVerificationContraintesApplicatives(const TGUID&) override {}
    void SurAjoutIdentifiantImage(const TGUID&) override {}
    void SurSuppressionIdentifiantImage(const TGUID& AIdentifiant) override;
    void SurTrace(const QString&) override {}
    void SurErreur(RefPtr<IInterlocuteur>, const QString&) override {}
    void SurEnvoiNotification(RefPtr<IInterlocuteur> AInterlocuteur, const TGUID& AIdCible, int32_t AAutorisations,
                              bool& AAutoriserEnvoi) override;

private:
    TNetBase* FBase;   // the base owns the filter
};

// The serialisation context of a base: its items by name, the base as "NetBase", its base of
// record tables as "BaseXi", and the login-token memory when given.
class TContexteSerialisationNetBase : public TContexteSerialisation
{
    VW_CLASS(TContexteSerialisationNetBase, TContexteSerialisation)
public:
    TContexteSerialisationNetBase(IInterface* AMemorisationJeton, TNetBase* ABase);
    bool TryGetObjet(const QString& ANom, TObject*& AObjet) override;
    // The item TryGetObjet finds under the name whose UTF-8 bytes are AOctets, found without
    // decoding them, answered from AMemo while it holds and kept there; nil when the bytes alone
    // cannot tell (TryGetObjet then decides).
    TCustomNetDonnee* NetDonneeParOctets(QByteArrayView AOctets, TMemoNetDonnee& AMemo) const;
    // The base is going: an interlocutor that still holds the context finds it no more.
    void OublierBase();

private:
    TNetBase* FBase;   // not owned; forgotten when the base goes
};

// Everything a persisted item is made from.
struct TypeParametresNetXi
{
    TNetBase* NetBase = nullptr;
    TBaseXi* BaseXi = nullptr;
    TXiClientServeur_* Table = nullptr;
    QString Nom;
    INotificateurModificationsNetBase* Notificateur = nullptr;
    QList<uint32_t> Version;
    int32_t TailleMoyenne = 0;
    bool CacheServeurOptimise = false;
    TypeInfosArticle Infos;
};
// The class of a persisted item, as its maker.
using TClasseNetXi = TNetXi* (*)(const TypeParametresNetXi& AParametres);
template <class T>
TNetXi* CreerNetXiDe(const TypeParametresNetXi& P)
{
    return NewObject<T>(P.NetBase, P.BaseXi, P.Table, P.Nom, P.Notificateur, P.Version, P.TailleMoyenne,
                        P.CacheServeurOptimise, P.Infos);
}

namespace EtatsNetBase {
inline constexpr int32_t LectureContenu = 0;
inline constexpr int32_t EnvoiPartiel = 5;
inline constexpr int32_t Chargee = 13;
inline constexpr int32_t OuvertureSpeciale = 3;
inline constexpr int32_t PremiereLectureCorrection = 17;
inline constexpr int32_t ArticlesInitiauxProduit = 16;
inline constexpr int32_t RelectureCorrection = 18;
inline constexpr int32_t GenreInactif = 24;
inline constexpr int32_t Ecriture = 1;
inline constexpr int32_t CreationFichier = 2;
inline constexpr int32_t CreationFichierBis = 6;
inline constexpr int32_t RelectureMemoire = 9;
inline constexpr int32_t LectureFichiersVerrouilles = 11;
inline constexpr int32_t CreationSiAbsent = 12;
inline constexpr int32_t CorrectionA = 19;
inline constexpr int32_t RelectureCorrectionB = 20;
inline constexpr int32_t CorrectionB = 21;
} // namespace EtatsNetBase

class TNetBase : public TAvecInterfaces<TObjetInterfacable, IInfosNetBase, INetBaseFichier, IControleBase>
{
    VW_CLASS(TNetBase, TObjetInterfacable)
public:
    static constexpr int32_t OptionCopie = 1;                         // bit 0
    static constexpr int32_t OptionGarderIdentifiantSurVersion = 2;   // bit 1

    // Freed by its owner (its instantiator's caller), not by references.
    TNetBase(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions, IPersonnalisationNetBase* APersonnalisation,
             IInformationApplication* AInformationApplication);
    ~TNetBase() override;
    // The customisation's pieces, once the most derived class answers.
    void AfterConstruction() override;
    // The work session holds the base's control interface: it goes first.
    bool BeforeDestruction() override;

    // --- hooks and virtual operations ---
    virtual void SetControleurBase(IInterface* AControleur);
    virtual bool EstChargee() { return (FEtats & (1u << EtatsNetBase::Chargee)) != 0; }
    virtual void SetBaseXi(TBaseXi* ABaseXi);
    virtual RefPtr<IResultat> AvantLectureBase() { return {}; }
    virtual RefPtr<IResultat> ApresLectureBase(IProgression*) { return {}; }
    virtual void ApresOuverture() {}
    // Makes the items of this base; products add theirs.
    virtual void CreerNetDonnees() { CreerParametresBase(); }
    virtual void CreerParametresBase() {}
    virtual void CopierDepuis(TNetBase* ASource);
    virtual RefPtr<IResultat> VerifierApresLecture(RefPtr<IResultat>&, int32_t /*AEtape*/) { return {}; }
    virtual void ApresCreationBase() {}
    // 0 refuses, -1 with AErreur when the file comes from a later program; a product accepts
    // with a value other than 0.
    virtual int32_t VerifierVersionFichier(IListeNetFormatterClass* AListe, int32_t AStatut,
                                           const TypeVersion& AVersionEcrivain, RefPtr<IErreur>& AErreur);
    virtual QStringList GetFichiersAnnexes() { return {}; }
    virtual bool AvecParametresUtilisateur(bool /*APourLecture*/) { return false; }
    virtual void AvantEcriture(bool /*AVersFlux*/) {}
    bool AccepteCommandesSurConversion() override { return false; }
    virtual bool AutoriserOuverture() { return true; }
    virtual int32_t ApresLectureVersion(const TypeVersion&, IProgression*) { return 1; }
    virtual void ApresEchecOuverture() {}
    void SetVersionBase(const TypeVersion& AVersion, bool ADepuisFichier) override;
    TypeVersion GetVersionEcriture() override;
    virtual TNetXi* CreerNetXi(TClasseNetXi AClasse, TClass AClasseTable, const QString& ANom,
                               const QList<uint32_t>& AVersionDonnee, int32_t ATailleMoyenne = 0,
                               bool ACacheServeurOptimise = false, bool APersistanceChiffree = false,
                               TypeSensibiliteDonnees ASensibilite = TypeSensibiliteDonnees::SD_Normale);
    void PreparerOuverture() override;
    virtual RefPtr<IResultat> InitialiserParametresUtilisateur() { return {}; }
    virtual void LireParametresUtilisateur(IFormatter*, IProgression*) {}
    virtual RefPtr<IResultat> EcrireParametresUtilisateur(RefPtr<IResultat>& AResultat, IFormatter* AFormateur);
    virtual RefPtr<IResultat> AvantLectureParametresUtilisateur(IProgression*) { return {}; }
    virtual RefPtr<IResultat> ApresLectureParametresUtilisateur() { return {}; }
    virtual bool EstGenreActif();
    virtual bool EstEnTransaction() { return false; }
    // A re-entrancy guard on the calling thread, not a lock.
    virtual bool Entrer();
    virtual void Sortir();
    // Closes the base and its file, and empties its tables.
    virtual void FermerFichier();

    // --- registry ---
    void AjouterNetDonnee(TCustomNetDonnee* ADonnee);
    TCustomNetDonnee* GetNetDonnee(const QString& ANom) override;
    // GetNetDonnee's answer for the name whose UTF-8 bytes are AOctets; nil when the bytes alone
    // cannot tell (a translator, a name not registered under bytes that decode back to it).
    TCustomNetDonnee* GetNetDonneeParOctets(QByteArrayView AOctets) const;
    // The same, answered from AMemo while it was found in this registry as it stands, and kept there.
    TCustomNetDonnee* GetNetDonneeParOctets(QByteArrayView AOctets, TMemoNetDonnee& AMemo) const;
    // Empties the registry; the items stay.
    void ViderNetDonnees();
    int32_t GetNombreNetDonnees() override { return int32_t(FNetDonneesParNom.size()); }
    const std::vector<TNetXi*>& Tables() const { return FTables; }

    // --- states and events ---
    uint32_t GetEtats() override { return FEtats; }
    int32_t GetOptions() override { return FOptions; }
    void EntrerEtat(int32_t AEtat) override;
    void SortirEtat(int32_t AEtat) override;
    int32_t GetValeurGenre() override { return FValeurGenre; }
    bool GetModeArticlesInitiaux() override;
    void EnvoyerEvenement(TypeEvenementNetBase AEvenement);
    RefPtr<IInvocateurMultiple<TEvenementNetBase>> GetEvenements();
    TGestionnaireInvocateursMultiples* GestionnaireEvenements() const { return FGestionnaireEvenements.get(); }

    // --- versions ---
    // by reference: asked for each article read
    const TypeVersion& GetVersionBase() const { return FVersionBase; }
    TypeVersion GetVersionEcrivain() const { return FVersionEcrivain; }
    TypeVersion GetVersionEnregistree() const { return FVersionEnregistree; }
    TypeVersion GetVersionFichier() override { return FVersionEcrivain; }
    TDictionnaireConvertisseurs* Convertisseurs() const { return FConvertisseurs.get(); }
    // Ends a read's conversion.
    void LibererConvertisseurs();

    // --- identity and names ---
    QString GetNomFichier() const { return FNomFichier; }
    bool SetNomFichier(const QString& ANom, bool ASansFichier);
    QString GetIdentifiantBase() const { return FIdentifiantBase; }
    void SetIdentifiantBase(const QString& AIdentifiant) override;
    void NouvelIdentifiantBase();

    // --- connection ---
    RefPtr<IInterlocuteur> GetInterlocuteur() const { return FInterlocuteur; }
    void SetInterlocuteur(IInterlocuteur* AInterlocuteur);
    RefPtr<IInterlocuteur> GetConnexionAlternative() const { return FConnexionAlternative; }
    void SetConnexionAlternative(IInterlocuteur* AConnexion);
    // Kept by the transactional base: while not 0 the interlocutor serves even with an
    // alternative connection.
    void SetCompteurUtilisationInterlocuteur(int32_t AValeur);
    bool EstPubliee() const { return FPubliee; }
    void SetPubliee(bool AValeur) { FPubliee = AValeur; }

    // --- journal and checks ---
    void VerrouillerMiseAJour();
    void DeverrouillerMiseAJour();
    void RefuserRetrogradationVOR() override;
    void AjouterControleurPostLecture(IControleurPostLecture* AControleur) { FControleursPostLecture.append(RefPtr<IControleurPostLecture>(AControleur)); }
    void AjouterControleurPreEcriture(IControleurPreEcriture* AControleur) { FControleursPreEcriture.append(RefPtr<IControleurPreEcriture>(AControleur)); }
    void ControlerPostLecture();
    void ControlerPreEcriture();
    // After a read: the customisation's patches (nil without a patch manager).
    RefPtr<IResultat> AppliquerPatchs();
    // A copy of this base for a save-as: option bit 0, the same pieces.
    TNetBase* Copie();

    // --- image identifiers, read by the notification filter ---
    void AjouterIdentifiantImage(const TGUID& AIdentifiant);
    void SupprimerIdentifiantImage(const TGUID& AIdentifiant);
    bool ContientIdentifiantImage(const TGUID& AIdentifiant) const;

    // --- IControleBase ---
    bool AvecControleur() override { return FAvecControleur; }
    void SetControleur(IInterface* AControleur) override { SetControleurBase(AControleur); }
    bool EstVerrouillee() override { return FVerrouillee; }
    void SetVerrouillee(bool AValeur) override;
    void SetObservateurVerrouillage(IObservateurVerrouillageBase* AObservateur) { FObservateurVerrouillage = AObservateur; }

    // --- INetBaseFichier ---
    RefPtr<IListeNetFormatterClass> GetListeNetFormatterClass() override { return FListeFormatters; }
    RefPtr<IContexteSerialisation> GetContexteSerialisation() override;
    TypeProduitVelloriaWorks GetProduitEcrivain() override;
    void SetProduitEcrivain(TypeProduitVelloriaWorks AProduit) override { FProduitEntete = AProduit; }
    TypeGenreApplicationVelloria GetGenreEcrivain() override;
    TypePaysDistribution GetPaysDistribution() override;
    void SetPaysDistribution(TypePaysDistribution APays) override { FPaysEntete = APays; }
    QString GetIdentifiantBasePourEcriture() override;
    uint32_t GetFlagsSAV() override { return FIndicateursVOR; }
    void SetFlagsSAV(uint32_t AFlags) override { FIndicateursVOR = AFlags & 3u; }
    RefPtr<IChiffreurBase> GetChiffreurBase() override { return FChiffreurBase; }
    void SetProduitFichier(TypeProduitVelloriaWorks AProduit) override { FProduitFichier = AProduit; }
    void SetTranslateurNomNetDonnee(INetTranslateurNomNetDonnee* ATranslateur) override { FTranslateur = ATranslateur; }
    void NotifierFinLectureParametres() override { EnvoyerEvenement(TypeEvenementNetBase::evt_FinLectureParametresBase); }
    TypeModeOuvertureFichier GetDernierModeOuverture() override { return FDernierModeOuverture; }

    // --- what else the base keeps ---
    RefPtr<IInformationApplication> GetInformationApplication() const { return FInformationApplication; }
    TypeProduitVelloriaWorks GetProduitEntete() const { return FProduitEntete; }
    TypePaysDistribution GetPaysEntete() const { return FPaysEntete; }
    TypeProduitVelloriaWorks GetProduitFichier() const { return FProduitFichier; }
    bool GetIndicateurVOR1() const { return (FIndicateursVOR & 1u) != 0; }
    bool GetIndicateurVOR2() const { return (FIndicateursVOR & 2u) != 0; }
    void SetIndicateurVOR1(bool AValeur) { FIndicateursVOR = AValeur ? FIndicateursVOR | 1u : FIndicateursVOR & ~1u; }
    void SetIndicateurVOR2(bool AValeur) { FIndicateursVOR = AValeur ? FIndicateursVOR | 2u : FIndicateursVOR & ~2u; }
    TBaseXi* BaseXi() const { return FBaseXi; }
    TFichierNetBase* Fichier() const { return FFichier; }
    RefPtr<IPersonnalisationNetBase> Personnalisation() const { return FPersonnalisation; }
    RefPtr<IInterface> Notificateur() const { return FNotificateur; }
    TLectureEcritureCommandesModifications* Journal() const { return FJournal.get(); }
    TVerificateurBase* Verificateur() const { return FVerificateur.get(); }
    // Given again, the verifier replaces the one kept.
    void SetVerificateur(TVerificateurBase* AVerificateur);
    TNetBase* SourceCopie() const { return FSourceCopie; }
    void SetDernierModeOuverture(TypeModeOuvertureFichier AMode) { FDernierModeOuverture = AMode; }

    // --- opening, reading and creating ---
    void LireBaseDepuisFichiers(RefPtr<IResultat>& AResultat, const QString& ANom, const TModeOuvertureFichierDynArray& AModes,
                                IProgression* AProgression, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                TypeProduitVelloriaWorks AGenreClient, bool AModeFlag,
                                IObservateurModeOuverture* AObservateur = nullptr,
                                IDemandeRecuperationBackup* ADemandeBackup = nullptr);
    // AOptions bit 0: partial stream; bit 1: the base is one stream block of ASource.
    void LireBaseDepuisStream(RefPtr<IResultat>& AResultat, TBinaryFormatter* ASource, TBinaryFormatter* AParametresUtilisateur,
                              IProgression* AProgression, int32_t AOptions, IReceveurFluxBase* AReceveur = nullptr,
                              IInterface* AContexteArticlesInitiaux = nullptr);
    void LireBaseAvecCorrection(RefPtr<IResultat>& AResultat, const QString& ANom, const TModeOuvertureFichierDynArray& AModes,
                                IProgression* AProgression, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                TypeProduitVelloriaWorks AGenreClient, bool AModeFlag,
                                IObservateurModeOuverture* AObservateur = nullptr,
                                IDemandeRecuperationBackup* ADemandeBackup = nullptr);
    using TInitialiseurBase = std::function<void(TNetBase*)>;
    void InitialiserNouvelleBase(RefPtr<IResultat>& AResultat, const TInitialiseurBase& AInitialiseur, bool AChargee,
                                 bool AIndicateurVOR2);
    void CreerFichierBase(RefPtr<IResultat>& AResultat, const QString& ANom, const TModeOuvertureFichierDynArray& AModes,
                          IProgression* AProgression, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                          TypeProduitVelloriaWorks AGenreClient);
    void CreerEtOuvrir(const QString& ANom, const TModeOuvertureFichierDynArray& AModes, IProgression* AProgression,
                       uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur, TypeProduitVelloriaWorks AGenreClient,
                       const TInitialiseurBase& AInitialiseur = {});
    // The core of every read.
    RefPtr<IResultat> LireBase(uint8_t AMode, IFournisseurFluxLecture* AFournisseur, IProgression* AProgression);
    // Opens the file in the first mode of the list that works.
    void OuvrirFichier(const TModeOuvertureFichierDynArray& AModes, IObservateurModeOuverture* AObservateur,
                       IDemandeRecuperationBackup* ADemandeBackup = nullptr);
    // Raises EExceptionNet when the header refuses the file.
    void LireEnteteFichier(uint8_t AMode, const QString& ANom);

    // --- saving, copying, closing ---
    // AParametresUtilisateur: 0 never, 1 when AvecParametresUtilisateur(False), 2 always.
    // AObservateur: 0 nothing, 1 the old content, 2 the new content to the file's write observer.
    void Enregistrer(RefPtr<IResultat>& AResultat, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                     TypeProduitVelloriaWorks AGenreClient, IProgression* AProgression, int32_t AParametresUtilisateur,
                     int32_t AObservateur);
    void EcrireBaseDansFichier(RefPtr<IResultat>& AResultat, IProgression* AProgression, uint8_t AMode, int32_t AObservateur);
    void EcrireBaseVers(RefPtr<IResultat>& AResultat, IFormatter* ADestination, int32_t AOptions, uint8_t AMode,
                        double AValeur, IProgression* AProgression);
    void EcrireBase(RefPtr<IResultat>& AResultat, IFormatter* ADestination, int32_t AOptions, uint8_t AMode, double AValeur,
                    IProgression* AProgression);
    // Never raises: every failure is the result.
    void EnregistrerCopieSous(RefPtr<IResultat>& AResultat, const QString& ANom, uint8_t AMode, bool AAvecRecherche,
                              bool ASupprimerAvant, double AValeur);
    void EcrireFichierDans(IFormatter* AFormateur, bool AEnBloc);
    IFichierNetBase* GetFichier() { return FFichier; }
    bool SupprimerFichiersMemeNom();
    // The base file first when asked, then the files of its users' folder.
    QStringList ListerFichiersAssocies(const QString& ANomBase, bool AAvecRecherche, bool AAvecBase);
    void FermerBase(bool ASauverParametres, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                    TypeProduitVelloriaWorks AGenreClient, IProgression* AProgression);
    void Fermer();
    void LireParametresUtilisateurStocke(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                         TypeProduitVelloriaWorks AGenreClient, IProgression* AProgression);
    void LireParametresUtilisateurDepuis(IFormatter* AFormateur, IProgression* AProgression);
    void EcrireParametresUtilisateurStocke(const QString& ANomBase, uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                           TypeProduitVelloriaWorks AGenreClient, IProgression* AProgression);

    // --- what the product gives for reads and writes ---
    void SetObservateurModeOuverture(IObservateurModeOuverture* AObservateur) { FObservateurModeOuverture = AObservateur; }
    void SetGestionnaireRecuperationBackup(IGestionnaireRecuperationBackup* AGestionnaire) { FGestionnaireRecuperationBackup = AGestionnaire; }
    void SetObservateurResultats(IObservateurResultatsNetBase* AObservateur) { FObservateurResultats = AObservateur; }
    void SetStockageParametresUtilisateur(IStockageParametresUtilisateur* AStockage) { FStockageParametresUtilisateur = AStockage; }
    // Holding Shift while such a base opens runs its patches as for an older base.
    void SetOuvertureSpeciale(bool AValeur) { FOuvertureSpecialeAutorisee = AValeur; }

protected:
    void NotifierResultat(IResultat* AResultat);

    // A new base of this class, for Copie.
    virtual TNetBase* CreerInstance(int32_t AValeurGenre, TBaseXi* ABaseXi, int32_t AOptions,
                                    IPersonnalisationNetBase* APersonnalisation, IInformationApplication* AInformation);
    // The file a copy without personalisation writes itself through (save-as): a base whose file
    // writes more than the plain one (its parameters) gives its own, or the copy could not be read.
    virtual TFichierNetBase* CreerFichierCopie();
    // When the base takes another version, the items of the one it leaves are kept aside, and
    // the making of an item for a request it kept one for takes that one back: a base that reads
    // files of older versions in turn does not make their items each time. Off unless asked.
    void SetGarderNetDonneesDeCote(bool AValeur);

private:
    // The end of a read from files: post-read controllers (a refusal carries the read's errors), version, opening,
    // the end-of-read event.
    void TerminerLecture(IErreur* AErreur, IProgression* AProgression);
    void MettreAJourConnexion();
    // ARelance: the file was restored once already.
    void LireBaseDepuisFichiersInterne(RefPtr<IResultat>& AResultat, const QString& ANom,
                                       const TModeOuvertureFichierDynArray& AModes, IProgression* AProgression,
                                       uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur,
                                       TypeProduitVelloriaWorks AGenreClient, bool AModeFlag,
                                       IObservateurModeOuverture* AObservateur, IDemandeRecuperationBackup* ADemandeBackup,
                                       bool ARelance);
    // The event, then the product's initialisation.
    void LancerInitialisationParametresUtilisateur();
    void LibererNetDonneesCreees();
    // The created items leave the registry's file and their tables, kept aside.
    void MettreDeCoteNetDonneesCreees();
    TypeInfosArticle InfosArticle(bool APersistanceChiffree, TypeSensibiliteDonnees ASensibilite) const;

    template <typename T>
    using TPossede = std::unique_ptr<T, FreeObjectDeleter>;

    std::vector<TGUID> FIdentifiantsImage;   // sorted
    RefPtr<TFiltreCiblesCommandesModification> FFiltre;
    std::unique_ptr<TGestionnaireInvocateursMultiples> FGestionnaireEvenements;
    bool FDedans = false;
    TPossede<TVerificateurBase> FVerificateur;
    TFichierNetBase* FFichier = nullptr;   // owned
    RefPtr<IInterface> FNotificateur;
    bool FAvecControleur = false;
    bool FVerrouillee = false;
    RefPtr<IObservateurVerrouillageBase> FObservateurVerrouillage;
    RefPtr<IInterface> FAuxiliaireJournal;
    TPossede<TLectureEcritureCommandesModifications> FJournal;
    RefPtr<IContexteSerialisation> FContexte;   // made when the customisation gives none
    RefPtr<IInformationApplication> FInformationApplication;
    int32_t FOptions;
    QString FIdentifiantBase;
    uint32_t FIndicateursVOR = 0;
    RefPtr<IChiffreurBase> FChiffreurBase;
    RefPtr<INetTranslateurNomNetDonnee> FTranslateur;
    std::unique_ptr<TDictionnaireConvertisseurs> FConvertisseurs;
    TNetBase* FSourceCopie = nullptr;   // not owned
    QList<RefPtr<IControleurPostLecture>> FControleursPostLecture;
    QList<RefPtr<IControleurPreEcriture>> FControleursPreEcriture;
    TBaseXi* FBaseXi = nullptr;         // not owned
    RefPtr<IPersonnalisationNetBase> FPersonnalisation;
    RefPtr<IListeNetFormatterClass> FListeFormatters;
    int32_t FValeurGenre;
    TypeModeOuvertureFichier FDernierModeOuverture = TypeModeOuvertureFichier::GOF_Aucun;
    RefPtr<IInterlocuteur> FInterlocuteur;
    RefPtr<IInterlocuteur> FConnexionAlternative;
    int32_t FCompteurUtilisationInterlocuteur = 0;
    bool FPubliee = false;
    uint32_t FEtats = 0;
    std::vector<TNetXi*> FTables;                  // registered, not owned
    QHash<QString, TCustomNetDonnee*> FNetDonneesParNom;
    // The same items under their names' UTF-8 bytes, for the flows' readers
    QHash<QByteArray, TCustomNetDonnee*> FNetDonneesParOctets;
    // Changes with every change of the registry, and differs from every other base's (a base made
    // where a gone one was must not pass for it): what readers' memos are checked against.
    uint64_t FGenerationNetDonnees = 0;
    // What CreerNetXi was asked for an item: the same request gives an item kept aside again.
    struct TDemandeNetXi
    {
        TClasseNetXi Classe = nullptr;
        TXiClientServeur_* Table = nullptr;
        QString Nom;
        QList<uint32_t> Version;
        int32_t TailleMoyenne = 0;
        bool CacheServeurOptimise = false;
        bool PersistanceChiffree = false;
        TypeSensibiliteDonnees Sensibilite = TypeSensibiliteDonnees::SD_Normale;
        INotificateurModificationsNetBase* Notificateur = nullptr;
        IChiffreurBase* Chiffreur = nullptr;
        bool operator==(const TDemandeNetXi&) const = default;
    };
    struct TNetXiCree
    {
        TDemandeNetXi Demande;
        TPossede<TNetXi> Donnee;
    };
    std::vector<TNetXiCree> FNetDonneesCreees;   // made by CreerNetXi
    std::vector<TNetXiCree> FNetDonneesDeCote;   // one per request
    bool FGarderNetDonneesDeCote = false;
    TypeVersion FVersionBase;
    TypeVersion FVersionEcrivain;
    TypeVersion FVersionEnregistree;
    TypeProduitVelloriaWorks FProduitFichier{};
    TypeProduitVelloriaWorks FProduitEntete{};
    TypePaysDistribution FPaysEntete{};
    QString FNomFichier;
    RefPtr<IObservateurModeOuverture> FObservateurModeOuverture;
    RefPtr<IGestionnaireRecuperationBackup> FGestionnaireRecuperationBackup;
    RefPtr<IObservateurResultatsNetBase> FObservateurResultats;
    RefPtr<IStockageParametresUtilisateur> FStockageParametresUtilisateur;
    bool FOuvertureSpecialeAutorisee = false;
};

// Text of a refused later version (also used by products' overrides).
QString MessageVersionSuperieure();
