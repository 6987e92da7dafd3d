#pragma once
// The two halves of a selection list's data side and how they call each other: the display
// table (TTableAff_) decides visibility, order, group rows and expansion of its rows; the
// selection adapter (TXiTableAffListeSelec_) is the record table the list reads, and forwards
// each of those decisions to the display table attached to it. Where the display table wants
// the default, it calls the adapter's base forms (the ...De statics of TXiTableAffListe_), so
// the two never call each other in a loop. GUI thread only.
#include "CommunProduits/Affichage/sourceslignes/XiTableAffListe.h"

#include <QObject>
#include <functional>
#include <memory>

class TXiTableAffListeSelec_;

// The parts of a row's sort key (TTableAff::CleTri), none of which can begin another, so that
// parts put one after the other compare part by part: a text without case in the user's locale
// (the empty text below every other), a signed integer. False when the locale gives no key now.
bool AjouterCleTriTexte(const QString& ATexte, QByteArray& ACle);
void AjouterCleTriEntier(int32_t AValeur, QByteArray& ACle);

// The last text's part kept: the columns of one row often sort on the same text.
class TDerniereCleTriTexte
{
public:
    bool Ajouter(const QString& ATexte, QByteArray& ACle);

private:
    QString FTexte;
    QByteArray FCle;
    bool FAvecCle = false;
};

class TTableAff_ : public TObject
{
    VW_CLASS(TTableAff_, TObject)
public:
    // Decisions of the rows; row contents come untyped, the typed table routes them.
    virtual bool CalculerVisibilite(uint32_t ANumero) = 0;
    virtual int32_t ComparerContenus(const void* AContenu1, const void* AContenu2) = 0;
    // See TXiTableAffListe_::PreparerTri.
    virtual TComparaisonNumeros PreparerTri(std::span<const uint32_t>) { return {}; }
    virtual bool CalculerVisibiliteContenu(const void* AContenu) = 0;
    virtual bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) = 0;
    virtual bool EstDeployableContenu(uint32_t ANumero, const void* AContenu) = 0;
    virtual void SurDeploiementContenu(uint32_t ANumero, const void* AContenu, bool ADeploye) = 0;
    // The adapter's own answers.
    virtual bool EstToutDeploye();
    virtual bool ToutDeployer(bool AValeur);

    // Binds the deployment and visibility fields (Boolean) and the parent field (Cardinal) by
    // name; an empty, unknown or wrongly typed name binds nothing. The reference field is bound,
    // whatever its type, only when AChampsRef holds exactly one name.
    void InitialiserChamps(const QString& ANomDeploiement, const QStringList& AChampsRef, const QString& ANomParent,
                           const QString& ANomVisible, TXiTableAffListeSelec_* AXi);
    QList<uint32_t> GetListeFils(uint32_t ANumeroPere, bool AFilsDirects);
    uint32_t GetNumeroParent(uint32_t ANumeroArticle);

    // Through the bindings; False or 0 when the field is not bound.
    bool ContenuEstDeploye(const void* AContenu) const;
    uint32_t GetNumeroParentContenu(const void* AContenu) const;
    uint32_t GetNumeroRefContenu(const void* AContenu) const;
    void AffecterNumeroRef(void* AContenu, uint32_t ANumero) const;

    TInfoChamp* ChampDeploiement() const { return FChampDeploiement; }
    TInfoChamp* ChampRef() const { return FChampRef; }
    TInfoChamp* ChampParent() const { return FChampParent; }
    TInfoChamp* ChampVisible() const { return FChampVisible; }

protected:
    // Raises unless ANom names a Cardinal field: the computed rank is written as a Cardinal.
    static void VerifierChampValeurTri(const TInfosChamps* AInfos, const QString& ANom);
    // Debug builds: a trace for each name given that binds nothing (a misspelt parent name
    // would otherwise silently make a tree a flat list).
    static void TracerLiaison(const TInfosChamps* AInfos, const QString& ARole, const QString& ANom,
                              const TTypeInfo* AType);

    TInfoChamp*             FChampDeploiement = nullptr;
    TInfoChamp*             FChampRef = nullptr;
    TInfoChamp*             FChampParent = nullptr;
    TInfoChamp*             FChampVisible = nullptr;
    TXiTableAffListeSelec_* FXi = nullptr;   // not owned
};

class TXiTableAffListeSelec_ : public TXiTableAffListe_
{
    VW_CLASS(TXiTableAffListeSelec_, TXiTableAffListe_)
public:
    explicit TXiTableAffListeSelec_(const TDescriptionArticleXi& AClasseArticle) : inherited(AClasseArticle) {}

    // From then on the decisions go to ATable (not owned), and the deployable test no longer
    // falls back to the group information.
    void AffecterTableAff(TTableAff_* ATable);
    TTableAff_* TableAff() const { return FTableAff; }

    bool CalculerVisibilite(uint32_t ANumero) override;
    bool CalculerVisibiliteArticle(uint32_t ANumero, const void* ARecord) override;
    int32_t ComparerPourTri(const void* A, const void* B) override;
    TComparaisonNumeros PreparerTri(std::span<const uint32_t> ANumeros) override;
    bool EstDeployable(uint32_t ANumero, const void* ARecord) override;
    void SurDeploiementArticle(uint32_t ANumero, const void* ARecord, bool ADeploye) override;
    bool GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos) override;
    bool ToutDeployer(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros) override;
    bool EstToutDeploye() override;
    void Vider() override;

    // The base algorithms, whatever the overrides.
    bool CalculerVisibiliteBase(uint32_t ANumero) { return CalculerVisibiliteDe(this, ANumero); }
    bool EstDeployableBase(uint32_t ANumero, const void* ARecord) { return EstDeployableDe(this, ANumero, ARecord); }
    bool ToutDeployerBase(bool AValeur);
    bool EstToutDeployeBase() { return EstToutDeployeDe(this); }

    // Set by every emptying; the selection content reads and clears it.
    bool TableVidee() const { return FTableVidee; }
    void SetTableVidee(bool AValeur) { FTableVidee = AValeur; }

private:
    TTableAff_* FTableAff = nullptr;
    bool        FTableVidee = false;
};

// Contents completed and written back while the list reads its rows (it reads them to paint):
// the change notification of those writes reaches the list later, from the event loop, once for
// all the numbers written meanwhile, never inside the paint.
class TCompletionsDifferees
{
public:
    explicit TCompletionsDifferees(TXiTableAffListe_* AXi);
    ~TCompletionsDifferees();
    TCompletionsDifferees(const TCompletionsDifferees&) = delete;
    TCompletionsDifferees& operator=(const TCompletionsDifferees&) = delete;

    // AEcrire runs with the list's change handler muted; True when it stored the article.
    bool Ecrire(uint32_t ANumero, const std::function<bool()>& AEcrire);
    const QList<uint32_t>& EnAttente() const { return FNumeros; }

private:
    void Notifier();

    TXiTableAffListe_*       FXi;
    QList<uint32_t>          FNumeros;
    std::unique_ptr<QObject> FContexte;   // queued calls die with it
};
