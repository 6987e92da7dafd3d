#pragma once
// The persisted item of a client-server table: it writes the table's articles into the table's
// DATA block (an 8-byte header, then per article a marker and the file record, in clear or
// enciphered with the base's cipher), reads them back, carries every change of the table as
// its modification delegate (hooks, journal, change notifier) and replays journal commands.
#include "database/XiClientServeur.h"
#include "database/base/CommandesModifications.h"
#include "security/ChiffrementBase.h"
#include "serialisation/invocation/CreationSerialisateur.h"
#include <memory>
#include <set>
#include <vector>

class TDictionnaireConvertisseurs;
class TCommandeSuppressionArticles;

// What a persisted item asks of its persisted base. The states are a 32-bit set: 0 the base
// reads its file and commands, 14 an article was found unwritten. Options bit 0: a copy base.
struct IInfosNetBase : virtual IInterface
{
    VW_INTERFACE(IInfosNetBase, "{8D41F2A6-3B7C-4E95-A0D8-6C1E9B2F7A43}")
    virtual uint32_t GetEtats() = 0;
    virtual int32_t GetOptions() = 0;
    virtual void EntrerEtat(int32_t AEtat) = 0;
    virtual void SortirEtat(int32_t AEtat) = 0;
    virtual int32_t GetValeurGenre() = 0;
    virtual bool GetModeArticlesInitiaux() = 0;
};

// The change notifier of a persisted base.
struct INotificateurModificationsNetBase : virtual IInterface
{
    VW_INTERFACE(INotificateurModificationsNetBase, "{2E7B90C4-61D3-4A8F-B5E2-9F04C6A1D738}")
    // After a successful write to the file.
    virtual void Ecrit() = 0;
    // After every change of a persisted table.
    virtual void Modifie() = 0;
};

// Told of an article that a writer was asked to write but that does not exist.
struct ITraceurArticleNonEcrit : virtual IInterface
{
    VW_INTERFACE(ITraceurArticleNonEcrit, "{F3A6C8D1-7B24-4E09-9C5A-1D8E2B7F4063}")
    virtual void ArticleNonEcrit(TXiClientServeur_* ATable, uint32_t ANumero) = 0;
};

// The table's modification delegate, with the name of its persisted item.
struct IPersistanceXi : virtual IDelegueModifications
{
    VW_INTERFACE(IPersistanceXi, "{0B5D7E3A-94C2-4F61-8A7D-E2C9F1B36054}")
    virtual QString GetNom() = 0;
};

// A converter returns it to drop one article silently.
struct IAbandonLectureArticle : virtual IInterface
{
    VW_INTERFACE(IAbandonLectureArticle, "{A94E1C27-5D3B-4F80-B6E9-2C71D8A5F013}")
};

class TErreurAbandonLectureArticle : public TAvecInterfaces<TErreur, IAbandonLectureArticle>
{
    VW_OBJET_SERIALISABLE(TErreurAbandonLectureArticle, TErreur)
public:
    using inherited::inherited;
};

struct TypeInfosArticle
{
    RefPtr<IChiffreurBase> ChiffreurBase;
    bool PersistanceChiffree = false;
    TypeSensibiliteDonnees SensibiliteDonnees = TypeSensibiliteDonnees::SD_Normale;
};

// A persisted item whose content is records of one file-record type.
class TCustomNetTable : public TCustomNetDonnee
{
    VW_CLASS(TCustomNetTable, TCustomNetDonnee)
public:
    TCustomNetTable(TObject* ANetBase, const QString& ANom, const QList<uint32_t>& AVersion, const TypeInfosArticle& AInfos);
    ~TCustomNetTable() override;
    // The serialiser and the file-record buffer, once the most derived class answers.
    void AfterConstruction() override;

    virtual RefPtr<ISerialisateurParametre> GetSerialisateurArticle(const TypeInfosArticle& AInfos) = 0;
    virtual RefPtr<IInterface> GetInterfaceComplementaire3() { return {}; }
    // AFichier: the data of a file record; AMemoire: a record of the table.
    virtual RefPtr<IResultat> ArticleVersMemoire(const void* AFichier, void* AMemoire, int32_t AMode) = 0;
    virtual RefPtr<IResultat> ArticleVersFichier(const void* AMemoire, void* AFichier, int32_t AMode, uint32_t ANumero) = 0;
    virtual int32_t GetNombreArticles() = 0;
    virtual void EntreeEtat(int32_t) {}
    virtual void SortieEtat(int32_t) {}
    virtual void SurNouvelleBase() {}
    // ARecord: the values of the article just stored as ANumero.
    virtual RefPtr<IResultat> ApresStockageArticle(const void* /*AFichier*/, uint32_t /*ANumero*/, void* /*ARecord*/) { return {}; }

    // The serialiser of a file record of type R; a record holding an enciphered string is refused.
    template <typename R>
    static RefPtr<ISerialisateurParametre> CreerSerialisateurArticle()
    {
        return CreerSerialisateurParametre<R>({&TTraitsRecord<TypeChaineChiffree>::Description().Info});
    }

    // inline: once per article read
    RefPtr<IResultat> ConvertirArticleVersMemoire(TConteneurParametre* AFichier, void* AMemoire, int32_t AMode)
    {
        return ArticleVersMemoire(AFichier->AdresseValeur(), AMemoire, AMode);
    }
    // AVierge: AFichier's values are already cleared (a record just taken by CreerEnregistrement).
    RefPtr<IResultat> ConvertirArticleVersFichier(const void* AMemoire, TConteneurParametre* AFichier, int32_t AMode,
                                                  uint32_t ANumero, bool AVierge = false);

    // The file record, plain or as one enciphered byte block. Raise EExceptionEcritureFichier,
    // EExceptionLectureFichier.
    virtual void EcrireArticleFormateur(IFormatter* AFormateur, IContexteSerialisation* AContexte,
                                        TConteneurParametre* AEnregistrement);
    virtual void LireArticleFormateur(IFormatter* AFormateur, IContexteSerialisation* AContexte,
                                      TConteneurParametre* AEnregistrement);

    IInfosNetBase* InfosNetBase() const { return FInfosNetBase; }
    const TypeInfosArticle& InfosArticle() const { return FInfosArticle; }
    ISerialisateurParametre* SerialisateurArticle() const { return FSerialisateurArticle.Get(); }
    TConteneurParametre* EnregistrementFichier() const { return FEnregistrementFichier; }
    // A buffer of the file record (values cleared), given back with LibererEnregistrement.
    TConteneurParametre* CreerEnregistrement();
    void LibererEnregistrement(TConteneurParametre* AEnregistrement);
    // A formatter of the item reading AOctets (shared, not copied), until FermerLecture: the
    // commands that keep their article's bytes decode them through it, one at a time. It reads
    // under AContexte without a reference of its own: the caller keeps AContexte until then.
    IFormatter* OuvrirLecture(const QByteArray& AOctets, QStringConverter::Encoding AEncodage,
                              IContexteSerialisation* AContexte);
    void FermerLecture();
    // What the last read left in the item goes: its reading formatter lets go of the bytes, its
    // file record is cleared.
    void OublierDerniereLecture();

    // A series of at least this many enciphered records, read from memory through a binary
    // formatter, is deciphered and decoded on a second thread while the reading thread converts
    // and stores its records (when the process may run on two processors). The default suits a
    // user base; tests lower it. Returns the previous value.
    static int32_t DefinirSeuilLectureAnticipee(int32_t ANombre);
    // How long the reading thread waits for a record the second thread has not read yet before
    // it reads the rest of the series itself. Returns the previous value.
    static int64_t DefinirAttenteLectureAnticipee(int64_t ANanosecondes);
    // The series read so since the process started.
    static int64_t NombreLecturesAnticipees();

protected:
    // For the time a table's records are read in a row from AFormateur (LireArticleFormateur
    // given that formatter): what is the same for them all, the cipher of their blocks and the
    // formatter's kind, is found once.
    class TLectureEnSerie
    {
    public:
        TLectureEnSerie(TCustomNetTable* ATable, IFormatter* AFormateur);
        ~TLectureEnSerie();
        TLectureEnSerie(const TLectureEnSerie&) = delete;
        TLectureEnSerie& operator=(const TLectureEnSerie&) = delete;

    private:
        TCustomNetTable* FTable;
        bool FActive;   // not within another's
    };
    // Within a series: the records that follow, deciphered and decoded ahead on a second
    // thread, handed over one by one in their order.
    class TLectureAnticipee;

private:
    struct TSerie
    {
        IFormatter* Formateur = nullptr;
        bool Binaire = false;
        TStream* Flux = nullptr;   // the formatter's when the series began
        TMemoryStream* FluxMemoire = nullptr;
        RefPtr<IChiffreur> Chiffreur;   // none: the base is asked for each record
    };
    // The enciphered block of a record, in place when it can be.
    QByteArray LireBlocChiffre(IFormatter* AFormateur) const;

protected:
    // The marker before a record, in place when it can be.
    uint32_t LireMarqueur(IFormatter* AFormateur) const;

private:

    IInfosNetBase* FInfosNetBase;   // the owning base's, which outlives its items
    TypeInfosArticle FInfosArticle;
    RefPtr<ISerialisateurParametre> FSerialisateurArticle;
    TConteneurParametre* FEnregistrementFichier = nullptr;
    std::unique_ptr<TBytesStream> FFluxChiffrement;
    std::unique_ptr<TBinaryFormatter> FFormateurChiffrement;
    std::unique_ptr<TBytesStream> FFluxLecture;
    std::unique_ptr<TBinaryFormatter> FFormateurLecture;
    // Buffers given back, kept for the next commands: a replay takes one per article command.
    std::vector<TConteneurParametre*> FEnregistrementsLibres;
    TSerie FSerie;   // while a TLectureEnSerie lives
};

// An action run on each article read (after its conversion and storage).
class TActionPostLectureArticle
{
public:
    explicit TActionPostLectureArticle(TBaseXi* ABaseXi) : FBaseXi(ABaseXi) {}
    virtual ~TActionPostLectureArticle() = default;

    virtual void Init() { FActif = false; }
    virtual RefPtr<IErreur> Executer(uint32_t ANumeroArticle) = 0;
    void Activer() { FActif = true; }
    RefPtr<IErreur> DoExecuter(uint32_t ANumeroArticle);

protected:
    bool FActif = false;
    TBaseXi* FBaseXi;
};

// The persisted item of one client-server table.
class TNetXi : public TAvecInterfaces<TCustomNetTable, IPersistanceXi, IDelegueModifications>
{
    VW_CLASS(TNetXi, TCustomNetTable)
public:
    static constexpr uint32_t MarqueurArticle = 0x69547241;        // "ArTi"
    static constexpr uint32_t MarqueurArticleNonEcrit = 0x63456E41; // "AnEc"
    // The gathered reading errors of one table keep no more children than this.
    static constexpr int32_t MaxErreursLecture = 1000;

    TNetXi(TObject* ANetBase, TBaseXi* ABaseXi, TXiClientServeur_* ATable, const QString& ANom,
           INotificateurModificationsNetBase* ANotificateur, const QList<uint32_t>& AVersion, int32_t ATailleMoyenne,
           bool ACacheServeurOptimise, const TypeInfosArticle& AInfos);
    ~TNetXi() override;
    // Installs the item as its table's delegate (not for the tables of a copy base).
    void AfterConstruction() override;
    // Gives the delegate back while the item can still be released.
    bool BeforeDestruction() override;
    // Kept aside by its base (another version of the data), then taken back for the same request:
    // aside, it is no longer its table's delegate and keeps nothing of its reads nor of what its
    // instantiator added (post-read actions); taken back, it is the delegate again, as new.
    virtual void MettreDeCote();
    void Reprendre();

    // TCustomNetDonnee
    void Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat) override;
    void DebutEnvoiPartiel() override { FEnsembleEnvoiPartiel.clear(); }
    void FinEnvoiPartiel() override { FEnsembleEnvoiPartiel.clear(); }
    RefPtr<IResultat> LireEntete(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    RefPtr<IResultat> LireDonnee(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    RefPtr<IResultat> ApresDeserialisation() override;
    RefPtr<IResultat> EcrireEntete(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    RefPtr<IResultat> EcrireDonnee(IFormatter* AFormateur, IContexteSerialisation* AContexte) override;
    QString GetNomClasseTable() override;
    // Article commands run on the table; other commands are not for this item.
    RefPtr<IResultat> ExecuterCommande(TCommandeModification* ACommande) override;
    int32_t GetNombreArticles() override;

    // The six change hooks, empty here.
    virtual void AvantCreation(void* /*AArticle*/, uint32_t /*AIdent*/) {}
    virtual void ApresCreation(uint32_t /*ANumero*/) {}
    virtual void AvantModification(uint32_t /*ANumero*/, const void* /*AArticle*/) {}
    virtual void ApresModification(uint32_t /*ANumero*/) {}
    virtual void AvantSuppression(std::span<const uint32_t> /*ANumeros*/) {}
    virtual void ApresSuppression(std::span<const uint32_t> /*ANumeros*/) {}
    // The journal of the changes (filled by the transactional item). A deletion's command is made
    // before the deletion (it needs the identifiers) and handed on only once the deletion is done.
    virtual void JournaliserCreation(uint32_t ANumero) = 0;
    virtual void JournaliserModification(uint32_t ANumero) = 0;
    virtual void JournaliserSuppression(TCommandeSuppressionArticles* ACommande) = 0;
    virtual QString MessageArticleInexistant();

    // IPersistanceXi: the result of each change raised as its exception.
    uint32_t Creation(const void* AValeurs) override;
    bool Modification(uint32_t ANumero, const void* AValeurs) override;
    bool ModificationEnDeplacant(uint32_t ANumero, void* AValeurs) override;
    void Suppression(std::span<const uint32_t> ANumeros) override;
    QString GetNom() override { return Nom(); }

    // The changes with their results (nil: done). A created article's record receives the stored
    // values; a changed one's is left as given.
    RefPtr<IResultat> CreerArticle(void* AArticle, uint32_t& ANumero);
    RefPtr<IResultat> ModifierArticle(uint32_t ANumero, const void* AArticle);
    // The same, the article taking the values of AArticle (left empty; whole when refused).
    RefPtr<IResultat> ModifierArticleEnDeplacant(uint32_t ANumero, void* AArticle);
    RefPtr<IResultat> SupprimerArticles(std::span<const uint32_t> ANumeros);

    RefPtr<IResultat> LireArticle(IFormatter* AFormateur, IContexteSerialisation* AContexte, int32_t /*AIndice*/)
    {
        return LireArticle(AFormateur, AContexte, nullptr);
    }
    // The defaults of a record about to be made from a file record: the table's. A reader whose
    // conversion sets some fields whatever the file holds may leave those out.
    virtual void ValeursParDefautArticleLu(void* AArticle);
    // Whether ArticleVersMemoire sets every field of the record, whatever the file record holds:
    // a replayed change is then converted into an empty record, the article not read first.
    virtual bool ConversionFixeChaqueChamp() const { return false; }
    RefPtr<IResultat> EcrireArticle(IFormatter* AFormateur, IContexteSerialisation* AContexte, uint32_t ANumero,
                                    int32_t AIndice);

    // Replays of journal commands. AFichier: the data of a file record.
    RefPtr<IResultat> ExecuterCommandeArticle(const void* AFichier, uint8_t AGenre, uint32_t AIdent);
    RefPtr<IResultat> ExecuterSuppressionArticles(std::span<const uint32_t> ANumeros);

    // Articles as remote parameters.
    uint32_t PreparerArticleSerialise(uint32_t ANumero, TConteneurParametre* AEnregistrement, bool AVierge = false);
    void EcrireArticleParametre(const void* AArticle, IFormatter* AFormateur, IContexteSerialisation* AContexte);
    void LireArticleParametre(void* AArticle, IFormatter* AFormateur, IContexteSerialisation* AContexte);

    void AjouterActionPostLecture(TActionPostLectureArticle* AAction);
    // For the converters of the file records.
    TypeChaineChiffree ConvertirChaineChiffree(const QByteArray& AValeurStockee);
    TypeChaineChiffreeSensible ConvertirChaineChiffreeSensible(const QByteArray& AValeurStockee, bool AStockeeCommeNormale);
    void AjouterErreurConversionLecture(RefPtr<IErreur>& AResultat, const QString& AMessage);
    void AjouterErreurConversionEcriture(RefPtr<IErreur>& AResultat, const QString& AMessage);

    TXiClientServeur_* Table() const { return FTable; }
    TBaseXi* BaseXi() const { return FBaseXi; }
    std::set<uint32_t>& EnsembleEnvoiPartiel() { return FEnsembleEnvoiPartiel; }
    int32_t NombreArticles() const { return FNombreArticles; }
    void SetConvertisseurs(TDictionnaireConvertisseurs* AConvertisseurs) { FConvertisseurs = AConvertisseurs; }
    int32_t ArticlesParBloc() const { return FArticlesParBloc; }
    bool CacheServeurOptimise() const { return FCacheServeurOptimise; }

protected:
    bool EnLecture();
    bool DelegueInstalle() const;
    void InstallerDelegue();
    void RetirerDelegue();
    // The next article, decoded ahead when AAnticipee serves, else read here.
    RefPtr<IResultat> LireArticle(IFormatter* AFormateur, IContexteSerialisation* AContexte, TLectureAnticipee* AAnticipee);
    QString TexteHooks() const;
    void NotifierModification();

private:
    RefPtr<IResultat> ModifierArticleInterne(uint32_t ANumero, const void* AArticle, bool ADeplacer);
    std::set<uint32_t> FEnsembleEnvoiPartiel;   // identifiers
    int32_t FNombreArticles = 0;
    TXiClientServeur_* FTable;
    TBaseXi* FBaseXi;
    RefPtr<INotificateurModificationsNetBase> FNotificateur;
    TDictionnaireConvertisseurs* FConvertisseurs = nullptr;
    std::vector<std::unique_ptr<TActionPostLectureArticle>> FActionsPostLecture;
    int32_t FArticlesParBloc;
    bool FCacheServeurOptimise;
    bool FDelegueInstalle = false;
};

// The delegate of a table without a persisted item: identifiers only.
class TPersistanceBidonPourIdentsAuto : public TAvecInterfaces<TObjetInterfacable, IPersistanceXi, IDelegueModifications>
{
    VW_CLASS(TPersistanceBidonPourIdentsAuto, TObjetInterfacable)
public:
    explicit TPersistanceBidonPourIdentsAuto(TXiClientServeur_* ATable) : inherited(true), FTable(ATable) {}

    uint32_t Creation(const void* AValeurs) override;
    bool Modification(uint32_t ANumero, const void* AValeurs) override;
    void Suppression(std::span<const uint32_t> ANumeros) override;
    QString GetNom() override;

private:
    TXiClientServeur_* FTable;   // not owned
};

// The start-up declaration of the classes of persisted tables (results, commands, exceptions,
// parameter serialisers of articles and article numbers).
void DeclarerClassesNetXi();
