#pragma once
// The row source of a list over an in-memory record table: TInterfaceurListe answers the grid
// through procedures its adapter plugs in, and TXiTableAffListe_ is that adapter, a record table
// with display fields (parent, expansion, visibility, sort rank) whose every change reaches the
// grid as a change notification through its hook.
#include "CommunProduits/Affichage/listsupport/InterfaceurListe.h"
#include "database/Xi.h"

#include <functional>

class TXiTableAffListe_;

// An unplugged procedure is never called: its operation answers False, 0 or empty.
class TInterfaceurListe : public TAvecInterfaces<TObjetInterfacable, IGetCustomXi, IInterfaceurListe>
{
    VW_CLASS(TInterfaceurListe, TObjetInterfacable)
public:
    explicit TInterfaceurListe(TCustomXi* AAdaptateur) : inherited(true), FAdaptateur(AAdaptateur) {}

    std::function<bool(uint32_t ANumero, TypeInfoCumul& AInfos)> ProcInfosCumul;
    std::function<bool(uint32_t ANumero, bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros)> ProcDeployer;
    std::function<bool(const QList<uint32_t>& ANumeros, bool ADeployer, bool& AFlag, QList<uint32_t>& ASelection)>
        ProcDeployerNumeros;
    std::function<bool(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros)> ProcToutDeployer;
    std::function<bool()> ProcEstToutDeploye;
    std::function<QList<uint32_t>(uint32_t ANumeroPere, bool AFilsDirects, bool ATrier)> ProcListeFils;
    std::function<bool(uint32_t ANumero)> ProcAFils;
    std::function<uint32_t(uint32_t ANumero)> ProcParent;
    std::function<bool()> ProcAvecCles;
    std::function<int32_t(uint32_t AValeur)> ProcPositionDeCle;
    std::function<QList<int32_t>(const QList<uint32_t>& AValeurs)> ProcPositionsDeCles;
    std::function<int32_t(const QList<uint32_t>& ACle)> ProcPositionDeCleComposee;
    std::function<QList<int32_t>(const QList<QList<uint32_t>>& ACles)> ProcPositionsDeClesComposees;
    std::function<uint32_t(int32_t APosition)> ProcCleDePosition;
    std::function<QList<uint32_t>(const QList<int32_t>& APositions)> ProcClesDePositions;
    std::function<QList<uint32_t>(int32_t APosition)> ProcCleComposeeDePosition;
    std::function<QList<QList<uint32_t>>(const QList<int32_t>& APositions)> ProcClesComposeesDePositions;
    std::function<void()> ProcAvantLecture;

    // The adapter is going: every procedure is unplugged and the adapter forgotten.
    void Detacher();

    TCustomXi* GetCustomXi() override { return FAdaptateur; }

    TSensTri GetSensTri() override { return FSensTri; }
    void SetSensTri(const TSensTri& ASens) override { FSensTri = ASens; }
    bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) override;
    bool Deployer(uint32_t ANumero, bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros) override;
    bool DeployerNumeros(const QList<uint32_t>& ANumeros, bool ADeployer, bool& AFlag,
                         QList<uint32_t>& ASelection) override;
    bool ToutDeployer(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros) override;
    bool EstToutDeploye() override { return ProcEstToutDeploye && ProcEstToutDeploye(); }
    QList<uint32_t> GetListeFils(uint32_t ANumeroPere, bool AFilsDirects, bool ATrier) override;
    uint32_t GetNumeroParent(uint32_t ANumero) override { return ProcParent ? ProcParent(ANumero) : 0; }
    bool AFilsDeNumero(uint32_t ANumero) override { return ProcAFils && ProcAFils(ANumero); }
    bool ArticleExiste(uint32_t ANumero) override { return FAdaptateur && FAdaptateur->ArticleExiste(ANumero); }
    // The adapter brings its order up to date first when it left some of it for later.
    TIndexXi* GetIndexTri() override
    {
        if (ProcAvantLecture) ProcAvantLecture();
        return FIndexTri;
    }
    void SetIndexTri(TIndexXi* AIndex) override { FIndexTri = AIndex; }
    bool GetAffichageArbre() override { return FAffichageArbre; }
    void SetAffichageArbre(bool AValeur) override { FAffichageArbre = AValeur; }
    TSurModificationInterfaceur GetSurModification() override { return FSurModification; }
    void SetSurModification(TSurModificationInterfaceur AHandler) override { FSurModification = std::move(AHandler); }
    TSurLiberationInterfaceur GetSurLiberation() override { return FSurLiberation; }
    void SetSurLiberation(TSurLiberationInterfaceur AHandler) override { FSurLiberation = std::move(AHandler); }
    TSurChangementColonnes GetSurChangementColonnes() override { return FSurChangementColonnes; }
    void SetSurChangementColonnes(TSurChangementColonnes AHandler) override
    {
        FSurChangementColonnes = std::move(AHandler);
    }
    IDrawControlManager* GetDrawControlManager() override { return FDrawControlManager; }
    void SetDrawControlManager(IDrawControlManager* AManager) override { FDrawControlManager = AManager; }
    ISelectionManager* GetSelectionManager() override { return FSelectionManager; }
    void SetSelectionManager(ISelectionManager* AManager) override { FSelectionManager = AManager; }
    bool AvecCles() override { return ProcAvecCles && ProcAvecCles(); }
    int32_t PositionDeCle(uint32_t AValeur) override { return ProcPositionDeCle ? ProcPositionDeCle(AValeur) : 0; }
    QList<int32_t> PositionsDeCles(const QList<uint32_t>& AValeurs) override;
    int32_t PositionDeCleComposee(const QList<uint32_t>& ACle) override;
    QList<int32_t> PositionsDeClesComposees(const QList<QList<uint32_t>>& ACles) override;
    uint32_t CleDePosition(int32_t APosition) override { return ProcCleDePosition ? ProcCleDePosition(APosition) : 0; }
    QList<uint32_t> ClesDePositions(const QList<int32_t>& APositions) override;
    QList<uint32_t> CleComposeeDePosition(int32_t APosition) override;
    QList<QList<uint32_t>> ClesComposeesDePositions(const QList<int32_t>& APositions) override;

private:
    TSurModificationInterfaceur FSurModification;
    TSurLiberationInterfaceur   FSurLiberation;
    TIndexXi*                   FIndexTri = nullptr;   // not owned
    bool                        FAffichageArbre = false;
    TCustomXi*                  FAdaptateur;           // not owned
    // Non-owning: the grid clears them when it lets the source go.
    IDrawControlManager*        FDrawControlManager = nullptr;
    ISelectionManager*          FSelectionManager = nullptr;
    TSensTri                    FSensTri{1, 1};
    TSurChangementColonnes      FSurChangementColonnes;
};

// The adapter's hook on its own table: creation (0), modification (1), deletion (2) and emptying
// (3) go to the change handler of the interfaceur. It is the table's first hook, so an emptying is
// heard while the indexes still hold the rows (the grid saves its selection by keys then); the
// grid reads the new rows after the change.
class THookXiModification : public THookXi
{
    VW_CLASS(THookXiModification, THookXi)
public:
    THookXiModification(TCustomXi* ATable, IInterfaceurListe* AInterfaceur) : inherited(ATable), FInterfaceur(AInterfaceur) {}

    void ApresCreation(uint32_t ANumero) override;
    void ApresModification(uint32_t ANumero) override;
    void ApresSuppression(std::span<const uint32_t> ANumeros) override;
    void Vider() override;
    // A field rewritten over many rows is one notification of them all.
    bool AccepteModificationsChamp(const TInfoChamp*) override { return true; }
    void ApresModificationsChamp(const TInfoChamp*, std::span<const uint32_t> ANumeros) override;
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}

    void OublierInterfaceur() { FInterfaceur = nullptr; }

private:
    bool Ecoute() const;
    void Notifier(const QList<uint32_t>& ANumeros, uint8_t AGenre);
    const QList<uint32_t>& Un(uint32_t ANumero);
    IInterfaceurListe* FInterfaceur;   // the adapter keeps the reference
    QList<uint32_t> FUn;
};

class TXiTableAffListe_ : public TCustomXi
{
    VW_CLASS(TXiTableAffListe_, TCustomXi)
public:
    explicit TXiTableAffListe_(const TDescriptionArticleXi& AClasseArticle);
    ~TXiTableAffListe_() override;

    // The row source to hand to a list (the adapter answers it too).
    IInterfaceurListe* Interfaceur() const { return FInterfaceur.Get(); }
    TInterfaceurListe* InterfaceurObjet() const { return FInterfaceurObjet; }

    // Binds the display fields by name; an empty, unknown or wrongly typed name binds nothing.
    void DefinirChamps(const QString& ANomParent, const QString& ANomDeployable, const QString& ANomDeploye,
                       const QString& ANomTri, const QString& ANomVisible);

    TIndexXi* GetIndexTri() const { return FInterfaceur->GetIndexTri(); }
    void SetIndexTri(TIndexXi* AIndex);
    IChampTri* GetIndexAffichage() const;
    IMajChampBool* GetIndexVisibles();
    TIndexComparaison_* GetIndexParPere();
    int8_t LireIndicateurListe(int32_t AIndex) const;
    uint32_t PositionEnNumero(int32_t APosition) const;
    int32_t NumeroEnPosition(uint32_t ANumero) const;
    int32_t NombreLignes() const;
    bool EstDeploye(const void* ARecord) const { return FChampDeploye && FChampDeploye->GetBoolean(ARecord); }
    void SetDeploye(void* ARecord, bool AValeur) const
    {
        if (FChampDeploye) FChampDeploye->SetBoolean(ARecord, AValeur);
    }
    // The visibility computed again (nothing while no visible field is bound).
    void RecalculerVisibilite();

    // The operations below are the base behaviour; subclasses replace them.
    virtual void SurChangementColonnes(const QStringList& ANoms);
    virtual bool CalculerVisibilite(uint32_t ANumero);
    virtual bool CalculerVisibiliteArticle(uint32_t ANumero, const void* ARecord) = 0;
    virtual int32_t ComparerPourTri(const void* A, const void* B) = 0;
    // Before a sort of ANumeros: their order by number as ComparerPourTri gives it (from keys made
    // once per row); empty: ComparerPourTri at each comparison.
    virtual TComparaisonNumeros PreparerTri(std::span<const uint32_t>) { return {}; }
    virtual bool EstDeployable(uint32_t ANumero, const void* ARecord);
    virtual void SurDeploiementArticle(uint32_t ANumero, const void* ARecord, bool ADeploye);
    virtual bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos);
    virtual bool Deployer(uint32_t ANumero, bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros);
    virtual bool ToutDeployer(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros);
    virtual QList<uint32_t> GetListeFils(uint32_t ANumeroPere, bool AFilsDirects, bool ATrier);
    virtual bool AFilsDeNumero(uint32_t ANumero);
    virtual uint32_t GetNumeroParent(uint32_t ANumero);
    virtual bool GetAffichageArbre() { return FInterfaceur->GetAffichageArbre(); }
    virtual void MettreAJourIndex(bool AAffichageArbre);
    virtual bool EstToutDeploye();
    virtual void NumerosASelectionner(bool& AFlag, QList<uint32_t>& ANumeros);

    bool DeployerNumeros(const QList<uint32_t>& ANumeros, bool ADeployer, bool& AFlag, QList<uint32_t>& ASelection);

    // The base behaviour, for an adapter that forwards to another.
    static bool CalculerVisibiliteDe(TXiTableAffListe_* AAdaptateur, uint32_t ANumero);
    static bool EstDeployableDe(TXiTableAffListe_* AAdaptateur, uint32_t ANumero, const void* ARecord);
    static bool ToutDeployerDe(TXiTableAffListe_* AAdaptateur, bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros);
    static bool EstToutDeployeDe(TXiTableAffListe_* AAdaptateur);

    // Keys: the first key field, then all of them.
    bool AvecCles() const { return !FChampsCles.isEmpty(); }
    int32_t PositionDeCle(uint32_t AValeur);
    QList<int32_t> PositionsDeCles(const QList<uint32_t>& AValeurs);
    int32_t PositionDeCleComposee(const QList<uint32_t>& ACle);
    QList<int32_t> PositionsDeClesComposees(const QList<QList<uint32_t>>& ACles);
    uint32_t CleDePosition(int32_t APosition);
    QList<uint32_t> ClesDePositions(const QList<int32_t>& APositions);
    QList<uint32_t> CleComposeeDePosition(int32_t APosition);
    QList<QList<uint32_t>> ClesComposeesDePositions(const QList<int32_t>& APositions);

    bool Delegation() const { return FDelegation; }
    void SetDelegation(bool A) { FDelegation = A; }
    TInfoChamp* ChampParent() const { return FChampParent; }
    TInfoChamp* ChampDeploye() const { return FChampDeploye; }
    TInfoChamp* ChampVisible() const { return FChampVisible; }
    TInfoChamp* ChampDuTri() const { return FChampTri; }

protected:
    bool GetInterface(const TGUID& AIid, void** AObj) override;
    // Cardinal key fields by name (others are ignored); the list's selection then survives a
    // refill by keys.
    void DefinirCles(const QStringList& ANoms);
    TComparateurContenu_ ComparaisonTri();
    void AssurerVisibilite();

    TInfoChamp* FChampParent = nullptr;
    TInfoChamp* FChampDeployable = nullptr;
    TInfoChamp* FChampDeploye = nullptr;
    TInfoChamp* FChampVisible = nullptr;
    TInfoChamp* FChampTri = nullptr;
    RefPtr<IChampTri> FIndexTriPlat;
    RefPtr<IChampTri> FIndexTriArbre;
    RefPtr<IMajChampBool> FIndexVisibles;

private:
    TIndexComparaison_* IndexCles();
    // Every article equal to ACle on the key fields, in the key index's order.
    QList<uint32_t> ArticlesDeCle(const QList<uint32_t>& ACle, bool APremierSeulement);
    bool DeployerUn(uint32_t ANumero, bool ADeployer, void* ATampon);

    RefPtr<IInterfaceurListe> FInterfaceur;
    TInterfaceurListe*        FInterfaceurObjet;
    THookXiModification*      FHook = nullptr;   // owned
    QList<TInfoChamp*>        FChampsCles;
    TIndexComparaison_*       FIndexParPere = nullptr;   // the table frees its hooks
    TIndexComparaison_*       FIndexCles = nullptr;
    bool                      FDelegation = false;
};

// The typed face over rows of type T.
template <typename T>
class TXiTableAffListe : public DetailXi::TXiType<T, TXiTableAffListe_>
{
    VW_CLASSE_INTERMEDIAIRE(TXiTableAffListe)
    using Base = DetailXi::TXiType<T, TXiTableAffListe_>;

public:
    using typename Base::TComparaison;

    bool LireArticle(uint32_t ANumero, T& AValeurs) const
    {
        if (TCustomXi::LireArticle(ANumero, &AValeurs)) return true;
        AValeurs = T();
        return false;
    }

    virtual int32_t ComparerPourTri(const T&, const T&) { return 0; }
    virtual bool EstDeployable(uint32_t ANumero, const T& ARecord)
    {
        return TXiTableAffListe_::EstDeployable(ANumero, static_cast<const void*>(&ARecord));
    }
    virtual void SurDeploiementArticle(uint32_t, const T&, bool) {}
    virtual bool CalculerVisibiliteArticle(uint32_t, const T&) { return true; }

    // A Boolean computed along the parent chain given by the second field.
    RefPtr<IMajChampBool> CalculBoolAvecParente(const QString& AChamp, const QString& AChampParent,
                                                std::function<bool(uint32_t, const T&)> ACalcul)
    {
        const TInfosChamps* infos = this->GetInfosChamps();
        return CreerCalculChampBoolAvecParente(this, infos->GetInfoChamp(AChamp), infos->GetInfoChamp(AChampParent),
                                               [f = std::move(ACalcul)](uint32_t N, const void* R) {
                                                   return f(N, *static_cast<const T*>(R));
                                               });
    }

    // Untyped operations routed to the typed ones.
    int32_t ComparerPourTri(const void* A, const void* B) final
    {
        return ComparerPourTri(*static_cast<const T*>(A), *static_cast<const T*>(B));
    }
    bool EstDeployable(uint32_t ANumero, const void* ARecord) final
    {
        return EstDeployable(ANumero, *static_cast<const T*>(ARecord));
    }
    void SurDeploiementArticle(uint32_t ANumero, const void* ARecord, bool ADeploye) final
    {
        SurDeploiementArticle(ANumero, *static_cast<const T*>(ARecord), ADeploye);
    }
    bool CalculerVisibiliteArticle(uint32_t ANumero, const void* ARecord) final
    {
        return CalculerVisibiliteArticle(ANumero, *static_cast<const T*>(ARecord));
    }
};
