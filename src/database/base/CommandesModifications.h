#pragma once
// Persisted items and modification commands. A change to a base is a command that names its
// target item and carries the change; commands are appended to the base file as CMD blocks and
// sent to the client copies of the base, which replay the flows they receive. Command classes
// travel under short tags ("MP", "NO", "MA", "SB"): a tag read from a flow re-creates only the
// command class declared with it.
#include "communication/GestionnaireInvocateursMultiples.h"
#include "database/base/BaseXi.h"
#include "database/base/ChiffrementsDifferes.h"
#include "database/base/ExceptionsNet.h"
#include "serialisation/ObjetSerialisable.h"
#include <deque>

class TCustomNetDonnee;
class TCommandeModification;
class TFormateurFluxCommandes;
class TNetBase;

// The last item a reader found by its name's bytes, for its next look-up: it holds only for the
// base and the generation of that base's registry it was found in (see TNetBase).
struct TMemoNetDonnee
{
    const TNetBase* Base = nullptr;   // compared, never followed
    uint64_t Generation = 0;
    QByteArray Octets;
    TCustomNetDonnee* Donnee = nullptr;
};

// Tells the subscriber of a base's flows before and after each replayed flow.
#define VW_SERVICE_IAbonneExecutionCommandesSurClient(METHODE)                                 \
    METHODE(void, SurAvantExecutionCommandes, (bool, AEstEmetteur))                            \
    METHODE(void, SurApresExecutionCommandes, (bool, AEstEmetteur))
VW_SERVICE_INVOCABLE(IAbonneExecutionCommandesSurClient, "{3B6E9A15-8D27-4C40-B1F3-56A0E2D7C918}",
                     VW_SERVICE_IAbonneExecutionCommandesSurClient)

// On a command class's description: its tag's description.
struct IAvecAliasCommande : virtual IInterface
{
    VW_INTERFACE(IAvecAliasCommande, "{F820CAB7-61CB-4359-88EE-9530DA93E395}")
    virtual RefPtr<IMetaInfo> GetMetaInfoAlias() = 0;
};

// On a tag's description: the command class's description.
struct IAliasCommande : virtual IInterface
{
    VW_INTERFACE(IAliasCommande, "{DD33E7A4-1156-4ADD-8829-CD02BA0ED3C7}")
    virtual RefPtr<IMetaInfo> GetMetaInfoCommande() = 0;
};

// Marks the command that carries a service notification.
struct ICommandeNotification : virtual IInterface
{
    VW_INTERFACE(ICommandeNotification, "{CE4B2A32-5860-4353-BA07-A85862CD9B63}")
};

struct INetEnvoiPartiel : virtual IInterface
{
    VW_INTERFACE(INetEnvoiPartiel, "{79809FF8-A5A9-47E5-A885-26BF29C359D1}")
    virtual void ActiverEnvoiPartiel() = 0;
    virtual void DesactiverEnvoiPartiel() = 0;
    virtual bool GetEnvoiPartiel() = 0;
    virtual void SetEnvoiPartiel(bool AValeur) = 0;
};

class TDelegueAvecAliasCommande : public TAvecInterfaces<TObjetInterfacable, IAvecAliasCommande>
{
    VW_CLASS(TDelegueAvecAliasCommande, TObjetInterfacable)
public:
    explicit TDelegueAvecAliasCommande(IMetaInfo* AAlias) : inherited(true), FAlias(AAlias) {}
    RefPtr<IMetaInfo> GetMetaInfoAlias() override { return FAlias; }

private:
    RefPtr<IMetaInfo> FAlias;
};

// Holds the class's name, looked up in the registry at each call: no counting cycle.
class TDelegueAliasCommande : public TAvecInterfaces<TObjetInterfacable, IAliasCommande>
{
    VW_CLASS(TDelegueAliasCommande, TObjetInterfacable)
public:
    explicit TDelegueAliasCommande(const QString& ANomClasse) : inherited(true), FNomClasse(ANomClasse) {}
    RefPtr<IMetaInfo> GetMetaInfoCommande() override { return TSingletonMetaInfo::GetMetaInfoParNom(FNomClasse); }

private:
    QString FNomClasse;
};

// Ties a command class's description and its tag's, both ways, once.
void LierCommandeEtAlias(IMetaInfoClasse* AMetaInfoClasse, const RefPtr<IMetaInfo>& AMetaInfoAlias);

using TOnDeleteCustomNetDonnee = TMethode<void(TCustomNetDonnee* ADonnee)>;

// A named persisted item of a base: fixed steps to write and read it, and the application of
// a modification command.
class TCustomNetDonnee : public TAvecInterfaces<TObjetSerialisable, INetEnvoiPartiel>
{
    VW_CLASS(TCustomNetDonnee, TObjetSerialisable)
public:
    // Freed by its owner, not by references. ANetBase: the persisted base, not owned.
    TCustomNetDonnee(TObject* ANetBase, const QString& ANom);
    ~TCustomNetDonnee() override;

    void SetVersion(const QList<uint32_t>& ANumeros) { FVersion = ANumeros; }
    const QList<uint32_t>& Version() const { return FVersion; }
    const QString& Nom() const { return FNom; }
    TObject* NetBase() const { return FNetBase; }
    RefPtr<IInvocateurMultiple<TOnDeleteCustomNetDonnee>> SurSuppression() const { return FSurSuppression; }

    // The four steps run in order, all of them even when one fails; the failures are gathered
    // under one error and raised once.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;

    // INetEnvoiPartiel
    void ActiverEnvoiPartiel() override { DebutEnvoiPartiel(); }
    void DesactiverEnvoiPartiel() override { FinEnvoiPartiel(); }
    bool GetEnvoiPartiel() override { return FEnvoiPartiel; }
    void SetEnvoiPartiel(bool AValeur) override;

    virtual void DebutEnvoiPartiel() {}
    virtual void FinEnvoiPartiel() {}
    virtual RefPtr<IResultat> LireEntete(IFormatter* AFormateur, IContexteSerialisation* AContexte) = 0;
    virtual RefPtr<IResultat> LireDonnee(IFormatter* AFormateur, IContexteSerialisation* AContexte) = 0;
    virtual RefPtr<IResultat> AvantDeserialisation() { return {}; }
    virtual RefPtr<IResultat> ApresDeserialisation() { return {}; }
    virtual RefPtr<IResultat> EcrireEntete(IFormatter* AFormateur, IContexteSerialisation* AContexte) = 0;
    virtual RefPtr<IResultat> EcrireDonnee(IFormatter* AFormateur, IContexteSerialisation* AContexte) = 0;
    virtual RefPtr<IResultat> AvantSerialisation() { return {}; }
    virtual RefPtr<IResultat> ApresSerialisation() { return {}; }
    virtual RefPtr<IInterface> GetInterfaceComplementaire1() { return {}; }
    virtual RefPtr<IInterface> GetInterfaceComplementaire2() { return {}; }
    virtual QString GetNomClasseTable() { return {}; }
    // Nil: the item accepts no command.
    virtual RefPtr<IResultat> ExecuterCommande(TCommandeModification*) { return {}; }

private:
    RefPtr<IInvocateurMultiple<TOnDeleteCustomNetDonnee>> FSurSuppression;
    bool FEnvoiPartiel = false;
    QString FNom;
    TObject* FNetBase;
    QList<uint32_t> FVersion;
};

// A change of a base as a serialisable object: its target item and its actions.
class TCommandeModification : public TAvecInterfaces<TObjetSerialisable, IFSFichierCommandes>
{
    VW_CLASS(TCommandeModification, TObjetSerialisable)
public:
    // Freed by its creator.
    TCommandeModification() : inherited(false) {}
    TCommandeModification(TCustomNetDonnee* ACible, TypeActionsCommandeSerialisee AActions)
        : inherited(false), FCible(ACible), FActions(AActions) {}

    // The tag is tied to the class when the class is first declared.
    template <class C>
    static void CompleterMetaInfoClasse(IMetaInfoClasse* AMetaInfo)
    {
        TObjetSerialisable::CompleterMetaInfoClasse<C>(AMetaInfo);
        LierCommandeEtAlias(AMetaInfo, C::GetMetaInfo());
    }

    // The command file format writes the content below; other formats write nothing. Final: a
    // command flow's formatter calls the content's methods itself.
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) final;
    void Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) final;

    // The target's name; reading finds the item of that name through the formatter's context.
    virtual void EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte);
    virtual void LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte);
    // Once applied, a command read gives back what it holds and answers true when it may be read
    // again in place of a new command of its class (its reading then sets all it holds).
    virtual bool PreparerRelecture() { return false; }

    RefPtr<IResultat> Appliquer();

    TCustomNetDonnee* Cible() const { return FCible; }
    TypeActionsCommandeSerialisee Actions() const { return FActions; }

protected:
    // LireContenu's target; AFlux: the formatter as a command flow's, or nil.
    void LireCible(IFormatter* AFormateur, IContexteSerialisation* AContexte, TFormateurFluxCommandes* AFlux);

    TCustomNetDonnee* FCible = nullptr;   // not owned
    TypeActionsCommandeSerialisee FActions;
};

// "MP": a change of a parameter of a group.
class TCommandeModificationParametreBase : public TCommandeModification
{
    VW_OBJET_SERIALISABLE(TCommandeModificationParametreBase, TCommandeModification)
public:
    // Written to the file and sent to the clients, also when re-created from a flow.
    TCommandeModificationParametreBase()
        : TCommandeModification(nullptr, {TypeActionCommandeSerialisee::ACS_EcritureDansFichier,
                                          TypeActionCommandeSerialisee::ACS_DiffusionClient}) {}
    TCommandeModificationParametreBase(TCustomNetDonnee* ACible, const QString& ANomParametres, int32_t ANumero,
                                       const QList<RefPtr<ICustomParametre>>& AParametres);

    static RefPtr<IMetaInfo> GetMetaInfo();
    void EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    void LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;

    QString FNomParametres;
    int32_t FNumero = 0;
    TDictionnaireParametres FParametres;
};

// "NO": a service call recorded as a command, written by the servers and replayed here.
class TCommandeNotification : public TAvecInterfaces<TCommandeModification, ICommandeNotification>
{
    VW_OBJET_SERIALISABLE(TCommandeNotification, TCommandeModification)
public:
    static constexpr uint32_t AutorisationNotificationCS = 0x10;
    static constexpr uint32_t AutorisationCallback = 0x100000;

    TCommandeNotification() = default;
    // The servers write these; the console only reads them (and its tests write them).
    explicit TCommandeNotification(TCustomNetDonnee* ACible) : inherited(ACible, TypeActionsCommandeSerialisee()) {}

    static RefPtr<IMetaInfo> GetMetaInfo();
    void EcrireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    void LireContenu(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;

    // Delivers the call to the local handlers of AInterlocuteur when it is among the
    // recipients; only a command of a live flow of the connected server is deliverable.
    void Delivrer(IInterlocuteur* AInterlocuteur);
    void SetLivrable(bool AValeur) { FLivrable = AValeur; }
    bool Livrable() const { return FLivrable; }

    TGUID FGuidService;
    int32_t FIndiceMethode = 0;
    QByteArray FParametres;
    QByteArray FDonneesAnnexes;
    uint32_t FAutorisations = 0;
    QList<TGUID> FDestinataires;
    int32_t FNumeroAppel = 0;

private:
    bool FLivrable = false;
};

// The formatter of command flows: CMD blocks ("CMD", Int32 size, one command written with the
// command file format), with command classes under their tags.
class TFormateurFluxCommandes : public TBinaryFormatter
{
    VW_CLASS(TFormateurFluxCommandes, TBinaryFormatter)
public:
    explicit TFormateurFluxCommandes(TStream* AFlux, const QString& ANomFichier = {});

    // Appends one CMD block at the end of the stream; raises EExceptionEcritureCommande.
    void EcrireCommande(TCommandeModification* ACommande);
    bool CommandeSuivante();
    // The command of the block (the caller frees it); raises EExceptionLectureStream
    // "LireCommande %s : Erreur chargement" when the block is not what its size says.
    // AReprise: a command of the caller's, prepared for reading again, read again and returned
    // when the block holds a command of the class it was read as; the caller still owns it.
    TCommandeModification* LireCommande(TCommandeModification* AReprise = nullptr);
    // The bytes of the flow being replayed, which the stream reads in place (none otherwise).
    void SetOctetsFlux(const QByteArray& AOctets) { FOctetsFlux = AOctets; }
    // A stream block (UInt32 length, then the bytes) as a view on those bytes, kept alive by
    // ASource, instead of a copy; false, nothing read, when the stream is not reading them.
    bool LireBlocPartage(QByteArray& ABloc, QByteArray& ASource);
    // The bytes of the string that comes next, where the stream holds them, when the flow is read
    // in place in UTF-8 (the position stays); false otherwise. PasserChaine passes that string.
    bool OctetsChaineSuivante(QByteArrayView& AOctets) const;
    void PasserChaine(QByteArrayView AOctets);
    // The last target found by its name's bytes, for the next command of the flow.
    TMemoNetDonnee& MemoCible() { return FMemoCible; }
    // LireInteger, the bytes read where a memory stream holds them.
    int32_t LireEntierFlux();

protected:
    void EcrireMetaInfo(IMetaInfo* AMetaInfo) override;
    RefPtr<IMetaInfo> LireMetaInfo() override;

private:
    // LireMetaInfo's answer, held by the formatter until the next tag is read.
    IMetaInfo* LireMetaInfoTenue();
    // A number read where the memory stream holds its bytes; false, nothing read, otherwise.
    template <typename T>
    bool LireEnPlace(T& AValeur);

    QString FNomFichier;
    // A flow repeats a few tags: the last tag read, its bytes and the class it stands for.
    static constexpr qsizetype TailleMaxTagMemorise = 64;
    RefPtr<IMetaInfo> FDernierTag;
    RefPtr<IMetaInfo> FDerniereClasse;
    QByteArray FOctetsDernierTag;
    // The class of the last command made and the description it was made from.
    TClass FClasseLue = nullptr;
    RefPtr<IMetaInfo> FMetaInfoLue;
    bool FCapturerMetaInfo = false;
    RefPtr<IMetaInfo> FMetaInfoCommande;
    // The last class written and its bytes.
    RefPtr<IMetaInfo> FDerniereClasseEcrite;
    QByteArray FOctetsDerniereClasseEcrite;
    QStringConverter::Encoding FEncodageDerniereClasseEcrite = QStringConverter::Utf8;
    QByteArray FOctetsFlux;
    // The stream when it is a plain memory stream, whose bytes can be read in place; else nil.
    TMemoryStream* FFluxMemoire = nullptr;
    TMemoNetDonnee FMemoCible;
};

// Writer of commands and reader of the command flows a client copy receives.
class TLectureEcritureCommandesModifications : public TObject
{
    VW_CLASS(TLectureEcritureCommandesModifications, TObject)
public:
    // ABaseXi: the base whose open local transaction holds replays back (may be nil).
    TLectureEcritureCommandesModifications(IContexteSerialisation* AContexteSerialisation, TBaseXi* ABaseXi);
    ~TLectureEcritureCommandesModifications() override;

    // ADifferer: the command's enciphered records may wait for the next commands' (they are
    // enciphered together, by eight); the command's bytes are then complete only once
    // TerminerChiffrements has run. Otherwise they are complete on return.
    TypeCommandeSerialisee SerialiserCommande(TCommandeModification* ACommande, bool ADifferer = false);
    // Completes the commands handed out (their records enciphered where they lie). Raises when
    // a record could not be enciphered, and again until OublierEchecChiffrement.
    void TerminerChiffrements() { FChiffrementsDifferes.Terminer(); }
    void OublierEchecChiffrement() { FChiffrementsDifferes.OublierEchec(); }
    // The commands handed out are dropped: their records are wiped, not enciphered.
    void AbandonnerChiffrements()
    {
        FChiffrementsDifferes.Abandonner(0);
        FChiffrementsDifferes.OublierEchec();
    }
    int32_t ChiffrementsEnAttente() const { return FChiffrementsDifferes.Nombre(); }
    // ALivraisonNotifications: the flow comes live from the connected server, so its "NO"
    // commands may reach local handlers.
    void LireCommandes(const QByteArray& AFluxCommandes, TGestionnaireInvocateursMultiples* AGestionnaireEvenement,
                       bool AEstEmetteur, bool ALivraisonNotifications);
    void VerrouillerMAJ() { FMajVerrouillee = true; }
    void DeverrouillerMAJ(TGestionnaireInvocateursMultiples* AGestionnaireEvenement);
    void RejouerCommandesEnAttente(TGestionnaireInvocateursMultiples* AGestionnaireEvenement);

    bool MajVerrouillee() const { return FMajVerrouillee; }
    int32_t NombreFluxEnAttente() const { return int32_t(FBufferCommandes.size()); }
    int32_t NombreFluxNonJouesCarTransaction() const { return int32_t(FBufferCommandesNonJoueesCarTransaction.size()); }

private:
    struct TFluxEnAttente
    {
        QByteArray Flux;
        bool Livraison;   // still deliverable when it is replayed
    };
    bool TransactionLocaleOuverte() const;
    // Sets the flow aside whole when a local transaction is open; else replays it.
    void Rejouer(const TFluxEnAttente& AFlux, TGestionnaireInvocateursMultiples* AGestionnaireEvenement, bool AEstEmetteur,
                 bool AIgnorerNotifications);
    // Takes each flow out of the buffer before replaying it.
    void RejouerBuffer(std::deque<TFluxEnAttente>& ABuffer, TGestionnaireInvocateursMultiples* AGestionnaireEvenement,
                       bool AIgnorerNotifications);
    void NotifierAbonnes(TGestionnaireInvocateursMultiples* AGestionnaireEvenement, bool AAvant, bool AEstEmetteur);
    // A command's bytes copied after the last ones into the journal's block, as a view on them.
    QByteArray CopierDansBloc(const char* AOctets, qsizetype ATaille);
    void RendreReferencesAvance();

    RefPtr<IContexteSerialisation> FContexteSerialisation;
    TBaseXi* FBaseXi;
    TBytesStream* FStreamTravail;             // the flow being replayed
    TFormateurFluxCommandes* FFormatter;
    TBytesStream* FStreamEcriture;            // writing during a replay leaves the flow read alone
    TFormateurFluxCommandes* FFormatterEcriture;
    bool FMajVerrouillee = false;
    bool FRejeuEnCours = false;
    std::deque<TFluxEnAttente> FBufferCommandes;
    std::deque<TFluxEnAttente> FBufferCommandesNonJoueesCarTransaction;
    // The commands written, one after the other, each handed out as a view sharing the block:
    // the block is written only past the bytes handed out, and from its start again once none
    // of them is held any more.
    QByteArray FBlocCommandes;
    qsizetype FBlocUtilise = 0;
    // References on the block taken ahead, a few at once, each view handed out taking one: a
    // locked add per command would wait for the command's bytes just copied into the block.
    int32_t FReferencesAvance = 0;
    // Destroyed before the block's own reference: it completes what it holds.
    TChiffrementsDifferes FChiffrementsDifferes;
};

// The notification by which a server sends the command flows of its base to its clients.
#define VW_SERVICE_INotifieurCSCommandesModifications(METHODE)                                  \
    METHODE(void, SurNotificationCommandes, (const QByteArray&, AFluxCommandes), (const TGUID&, AIdProxiesSource))
VW_SERVICE_INVOCABLE(INotifieurCSCommandesModifications, "{A6C3E0F4-2B71-4D98-8E15-7F04B9D2C361}",
                     VW_SERVICE_INotifieurCSCommandesModifications)

// The receiver of the flows a server sends: each becomes a live flow of the connected server.
// Registered in its base's objects, owned by the base; subscribed to the base's invoker of
// INotifieurCSCommandesModifications while it lives.
class TGestionNotificationsCommandesModifications
    : public TAvecInterfaces<TObjetInterfacable, INotifieurCSCommandesModifications>
{
    VW_CLASS(TGestionNotificationsCommandesModifications, TObjetInterfacable)
public:
    // ALecteur: the persisted base's reader-writer (may be nil: nothing is replayed).
    TGestionNotificationsCommandesModifications(TBaseXi* ABaseXi, TLectureEcritureCommandesModifications* ALecteur);
    ~TGestionNotificationsCommandesModifications() override;

    void SurNotificationCommandes(const QByteArray& AFluxCommandes, const TGUID& AIdProxiesSource) override;
    // The invoker's reference goes before the base frees the receiver.
    bool BeforeDestruction() override;

private:
    TBaseXi* FBaseXi;
    TLectureEcritureCommandesModifications* FLecteur;
    RefPtr<IInvocateurMultiple<INotifieurCSCommandesModifications>> FInvocateur;
};

// The start-up declaration of the command classes and their tags.
void DeclarerClassesCommandesModifications();
