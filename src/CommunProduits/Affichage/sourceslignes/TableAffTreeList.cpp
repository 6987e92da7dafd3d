#include "CommunProduits/Affichage/sourceslignes/TableAffTreeList.h"

#include "CommunProduits/Affichage/html/HtmlDocument.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

TypeTreeNode TypeTreeNode::DefaultTreeNode(const QString& ACaption, TObject* AData)
{
    TypeTreeNode n;
    n.Caption = ACaption;
    n.Data = AData;
    n.Enabled = true;
    n.NombreLignes = 1;
    n.GroupIndex = -1;
    n.CustomSortIndex = -1;
    n.ActionDrop = TypeActionDrop{TypeActionDropElement::adMovePos};
    return n;
}

TypeTreeNode TypeTreeNode::DefaultHtmlTreeNode(const QString& AHTML, TObject* AData)
{
    TypeTreeNode n = DefaultTreeNode(QString(), AData);
    n.HtmlDocument = new THtmlDocument();
    n.HtmlDocument->SetHTMLString(AHTML);
    return n;
}

TTableAffTreeList::TTableAffTreeList()
{
    FIndexTous = CreerIndex(false, {QStringLiteral("ChampTri")});
    FIndexVisiblesTri = CreerIndex(false, {QStringLiteral("ChampTri")}, QStringLiteral("Visible"));
    const TInfosChamps* infos = GetInfosChamps();
    FChampParent = infos->GetInfoChamp(QStringLiteral("NumeroPere"));
    FChampDeploye = infos->GetInfoChamp(QStringLiteral("EstDeploye"));
    FChampVisible = infos->GetInfoChamp(QStringLiteral("Visible"));
    FChampTri = infos->GetInfoChamp(QStringLiteral("ChampTri"));
    AssurerVisibilite();
    SetIndexTri(FIndexVisiblesTri);
    MettreAJourIndex(true);
    FRacine = TypeTreeNode::DefaultTreeNode(QString(), nullptr);
    FRacine.Visible = true;
    FRacine.EstDeploye = true;
    // The grid reads the display index through the row source: it sees no rank left to do.
    InterfaceurObjet()->ProcAvantLecture = [this] { Rattraper(); };
}

TTableAffTreeList::~TTableAffTreeList()
{
    FEnMiseAJour = true;
    Vider();
}

// ---------------------------------------------------------------- reading

const QList<uint32_t>* TTableAffTreeList::ListeFils(uint32_t ANumero) const
{
    if (ANumero == 0) return &FRacine.NumerosFils;
    const TypeTreeNode* n = Noeud(ANumero);
    return n ? &n->NumerosFils : nullptr;
}

bool TTableAffTreeList::LireNoeud(uint32_t ANumero, TypeTreeNode& ANoeud) const
{
    Rattraper();
    if (const TypeTreeNode* n = Noeud(ANumero)) {
        ANoeud = *n;
        return true;
    }
    ANoeud = TypeTreeNode();
    return false;
}

bool TTableAffTreeList::LireParent(uint32_t ANumero, TypeTreeNode& ANoeud) const
{
    if (ANumero == 0) {
        ANoeud = FRacine;
        return true;
    }
    return LireNoeud(ANumero, ANoeud);
}

void TTableAffTreeList::StockerParent(uint32_t ANumero, const TypeTreeNode& ANoeud)
{
    if (ANumero == 0) FRacine = ANoeud;
    else Modifier(ANumero, ANoeud);
}

int32_t TTableAffTreeList::IndexDansParent(uint32_t ANumero) const
{
    const TypeTreeNode* n = Noeud(ANumero);
    const TypeTreeNode* p = n ? Noeud(n->NumeroPere) : nullptr;
    return p ? int32_t(p->NumerosFils.indexOf(ANumero)) : -1;
}

int32_t TTableAffTreeList::NombreFils(uint32_t ANumero) const
{
    const TypeTreeNode* n = Noeud(ANumero);
    return n ? int32_t(n->NumerosFils.size()) : 0;
}

int32_t TTableAffTreeList::Profondeur(uint32_t ANumero) const
{
    if (ANumero == 0) return 1;
    const TypeTreeNode* n = Noeud(ANumero);
    return n ? n->Level + 1 : 0;
}

uint32_t TTableAffTreeList::PremierFils(uint32_t ANumero) const
{
    const QList<uint32_t>* l = ListeFils(ANumero);
    return l && !l->isEmpty() ? l->first() : 0;
}

uint32_t TTableAffTreeList::DernierFils(uint32_t ANumero) const
{
    const QList<uint32_t>* l = ListeFils(ANumero);
    return l && !l->isEmpty() ? l->last() : 0;
}

uint32_t TTableAffTreeList::PremierNoeud()
{
    Rattraper();
    return FIndexTous->Nombre() > 0 ? FIndexTous->NumeroAPosition(1) : 0;
}

uint32_t TTableAffTreeList::DernierNoeud()
{
    Rattraper();
    const int32_t n = FIndexTous->Nombre();
    return n > 0 ? FIndexTous->NumeroAPosition(n) : 0;
}

uint32_t TTableAffTreeList::FrereSuivant(uint32_t ANumero) const
{
    const TypeTreeNode* n = Noeud(ANumero);
    const QList<uint32_t>* l = n ? ListeFils(n->NumeroPere) : nullptr;
    if (!l) return 0;
    const qsizetype i = l->indexOf(ANumero);
    return i >= 0 && i + 1 < l->size() ? (*l)[i + 1] : 0;
}

uint32_t TTableAffTreeList::FrerePrecedent(uint32_t ANumero) const
{
    const TypeTreeNode* n = Noeud(ANumero);
    const QList<uint32_t>* l = n ? ListeFils(n->NumeroPere) : nullptr;
    if (!l) return 0;
    const qsizetype i = l->indexOf(ANumero);
    return i > 0 ? (*l)[i - 1] : 0;
}

QList<uint32_t> TTableAffTreeList::GetNumerosNoeuds() const
{
    const TArray<uint32_t> t = GetNumerosArticles();
    return QList<uint32_t>(t.begin(), t.end());
}

// ---------------------------------------------------------------- the adapter's questions

bool TTableAffTreeList::GetInfosCumul(uint32_t ANumero, TypeInfoCumul& AInfos)
{
    Rattraper();
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n) return false;
    AInfos = TypeInfoCumul::CreateLevel(n->EstDeploye, n->Level, Profondeur(ANumero), TypeDessinCumul::dcLigneCustom);
    AInfos.AvecCouleurs = false;
    return true;
}

QList<uint32_t> TTableAffTreeList::GetListeFils(uint32_t ANumeroPere, bool, bool)
{
    const QList<uint32_t>* l = ListeFils(ANumeroPere);
    if (!l) return {};
    if (l->isEmpty() && ANumeroPere != 0 && Noeud(ANumeroPere)->HasChildren) return {0};
    return *l;
}

uint32_t TTableAffTreeList::GetNumeroParent(uint32_t ANumero)
{
    const TypeTreeNode* n = Noeud(ANumero);
    return n ? n->NumeroPere : 0;
}

bool TTableAffTreeList::CalculerVisibilite(uint32_t ANumero)
{
    Rattraper();
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n) return false;
    if (n->NumeroPere == 0) return true;
    const TypeTreeNode* p = Noeud(n->NumeroPere);
    return p && p->Visible && p->EstDeploye;
}

bool TTableAffTreeList::PeutDeployer(uint32_t ANumero, const TypeTreeNode& ANoeud)
{
    if (ANoeud.NumerosFils.isEmpty() && !ANoeud.HasChildren) return false;
    bool accepter = true;
    const TProcAcceptNodeEvent& question = ANoeud.EstDeploye ? SurDemandeRepli : SurDemandeDeploiement;
    if (question) question(this, ANumero, ANoeud, accepter);
    return accepter;
}

bool TTableAffTreeList::Deployer(uint32_t ANumero, bool ADeployer, bool&, QList<uint32_t>& ANumeros)
{
    Rattraper();
    ANumeros.clear();
    TypeTreeNode n;
    if (!LireNoeud(ANumero, n) || !PeutDeployer(ANumero, n)) return false;
    if (n.HasChildren && n.NumerosFils.isEmpty() && SurDemandeDeploiement) {
        // The question may have loaded the children.
        LireNoeud(ANumero, n);
        if (n.NumerosFils.isEmpty()) return false;
    }
    n.EstDeploye = ADeployer;
    Modifier(ANumero, n);
    RafraichirSousArbre(ANumero);
    return true;
}

bool TTableAffTreeList::ToutDeployer(bool ADeployer, bool& AFlag, QList<uint32_t>& ANumeros)
{
    Rattraper();
    for (uint32_t n : GetNumerosArticles()) Deployer(n, ADeployer, AFlag, ANumeros);
    ANumeros.clear();
    return true;
}

bool TTableAffTreeList::EstToutDeploye()
{
    bool avecFils = false;
    const auto examiner = [&avecFils](const TypeTreeNode& N) {
        if (N.NumerosFils.isEmpty()) return true;
        avecFils = true;
        return N.EstDeploye;
    };
    for (uint32_t n : FRacine.NumerosFils)
        if (const TypeTreeNode* t = Noeud(n); t && !examiner(*t)) return false;
    for (uint32_t n : Numeros())
        if (!examiner(*Noeud(n))) return false;
    return avecFils;
}

// ---------------------------------------------------------------- refresh

void TTableAffTreeList::CalculerDernieresBranches()
{
    FDernieresBranches.clear();
    for (uint32_t n = DernierFils(0); n != 0 && NombreFils(n) > 0; n = DernierFils(n)) {
        FDernieresBranches.append(n);
        if (FDernieresBranches.size() > NbArticles()) break;
    }
}

void TTableAffTreeList::Differer(int32_t AParties)
{
    if (FEnMiseAJour) return;
    const bool premiere = FPartiesEnAttente == 0;
    FPartiesEnAttente |= AParties;
    if (premiere && SurRafraichissementDiffere) SurRafraichissementDiffere();
}

void TTableAffTreeList::Rafraichir(int32_t AParties)
{
    if (FEnMiseAJour) return;
    // What insertions left for later is done with this refresh.
    AParties |= std::exchange(FPartiesEnAttente, 0);
    CalculerDernieresBranches();
    bool visibiliteFaite = false;
    // The check pass does nothing unless a node carries a check: the walk below tells.
    bool cochables = !(AParties & RafNumeros);
    // The shown nodes in the walk's order, which is the rank order the display index sorts by.
    std::vector<uint32_t> visibles;
    bool tousVus = false;
    if (AParties & RafNumeros) {
        FNombreImagesMax = 0;
        FProfondeurMax = 1;
        int32_t rang = 0;
        // Pre-order, each child list in its stored order. When the visibility is asked too, it
        // is written in the same store, from the parent's state carried down the walk.
        const bool visibilite = AParties & RafVisibilite;
        struct TypeEtape
        {
            uint32_t Numero;
            int32_t  Niveau;
            bool     Visible;
        };
        std::vector<TypeEtape> pile;
        pile.reserve(size_t(FRacine.NumerosFils.size()) + 64);
        for (auto it = FRacine.NumerosFils.crbegin(); it != FRacine.NumerosFils.crend(); ++it) pile.push_back({*it, 1, true});
        const uint32_t base = TCustomXi::Base();
        std::vector<bool> vus(size_t(LimiteNumeros()), false);
        int32_t nbVus = 0;
        // After a bracketed insertion every rank moves: the indexes over them are rebuilt once.
        TModificationsEnMasse masse(this);
        TypeTreeNode copie;
        visibles.reserve(size_t(NbArticles()));
        while (!pile.empty()) {
            const TypeEtape e = pile.back();
            pile.pop_back();
            const TypeTreeNode* n = Noeud(e.Numero);
            if (!n || vus[e.Numero - base - 1]) continue;
            vus[e.Numero - base - 1] = true;
            ++nbVus;
            ++rang;
            const bool visible = visibilite ? e.Visible : n->Visible;
            if (n->ChampTri != rang || n->Level != e.Niveau || n->Visible != visible) {
                masse.Compter();
                Reecrire(e.Numero, copie, [&](TypeTreeNode& N) {
                    N.ChampTri = rang;
                    N.Level = e.Niveau;
                    N.Visible = visible;
                });
                n = Noeud(e.Numero);
            }
            if (n->Visible) visibles.push_back(e.Numero);
            cochables = cochables || n->CheckType != TypeNodeCheck::ncNone;
            FNombreImagesMax = std::max(FNombreImagesMax, int32_t(n->LeftImageIndex.size()));
            FProfondeurMax = std::max(FProfondeurMax, e.Niveau);
            const bool ouvert = n->Visible && n->EstDeploye;
            for (auto it = n->NumerosFils.crbegin(); it != n->NumerosFils.crend(); ++it)
                pile.push_back({*it, e.Niveau + 1, ouvert});
        }
        // Every node reached from the root: the walk wrote every rank, and every flag if asked.
        tousVus = nbVus == NbArticles();
        visibiliteFaite = visibilite && tousVus;
    }
    // Ranks rewritten in bulk leave the display index to rebuild: it is given its order.
    if (tousVus) FIndexVisiblesTri->ReconstruireDansLOrdre(visibles);
    if ((AParties & RafCoches) && cochables)
        for (uint32_t n : FRacine.NumerosFils) CocherRecursif(n);
    if ((AParties & RafVisibilite) && !visibiliteFaite) RecalculerVisibilite();
    if (SurRafraichir) SurRafraichir();
}

template <typename F>
void TTableAffTreeList::Reecrire(uint32_t ANumero, TypeTreeNode& ACopie, F&& AChanger)
{
    auto& vivant = *const_cast<TypeTreeNode*>(Noeud(ANumero));
    if (EnTransaction()) {
        // The transaction's backup copies the record as it stands: it must stay whole.
        ACopie = vivant;
        AChanger(ACopie);
        Modifier(ANumero, ACopie);
        return;
    }
    // Moved rather than copied: the hooks read only the scalar fields, which the move leaves.
    ACopie = std::move(vivant);
    AChanger(ACopie);
    if (Modifier(ANumero, ACopie)) return;
    ACopie.ChampTri = vivant.ChampTri;
    ACopie.Level = vivant.Level;
    ACopie.Visible = vivant.Visible;
    vivant = std::move(ACopie);
}

void TTableAffTreeList::RafraichirSousArbre(uint32_t ANumero)
{
    if (FEnMiseAJour) return;
    Rattraper();
    CalculerDernieresBranches();
    // A node's expansion moves the flags of its descendants only.
    if (const TypeTreeNode* racine = Noeud(ANumero)) {
        std::vector<std::pair<uint32_t, bool>> pile;
        const bool ouvert = racine->Visible && racine->EstDeploye;
        for (auto it = racine->NumerosFils.crbegin(); it != racine->NumerosFils.crend(); ++it) pile.emplace_back(*it, ouvert);
        const uint32_t base = TCustomXi::Base();
        std::vector<bool> vus(size_t(LimiteNumeros()), false);
        vus[ANumero - base - 1] = true;
        TModificationsEnMasse masse(this);
        TypeTreeNode copie;
        while (!pile.empty()) {
            const auto [numero, visible] = pile.back();
            pile.pop_back();
            const TypeTreeNode* n = Noeud(numero);
            if (!n || vus[numero - base - 1]) continue;
            vus[numero - base - 1] = true;
            if (n->Visible != visible) {
                masse.Compter();
                // a structured binding is captured through a copy: clang refuses it in a capture list
                Reecrire(numero, copie, [&, v = visible](TypeTreeNode& N) { N.Visible = v; });
                n = Noeud(numero);
            }
            const bool ouvertFils = n->Visible && n->EstDeploye;
            for (auto it = n->NumerosFils.crbegin(); it != n->NumerosFils.crend(); ++it) pile.emplace_back(*it, ouvertFils);
        }
    }
    if (SurRafraichir) SurRafraichir();
}

void TTableAffTreeList::CocherRecursif(uint32_t ANumero)
{
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n) return;
    if (n->CheckType != TypeNodeCheck::ncNone) CocherNoeud(ANumero, n->Checked, TypeCheckContext::ccConstraints);
    const QList<uint32_t> fils = Noeud(ANumero)->NumerosFils;
    for (uint32_t f : fils) CocherRecursif(f);
}

bool TTableAffTreeList::DebuterMiseAJour()
{
    Rattraper();
    const bool avant = FEnMiseAJour;
    FEnMiseAJour = true;
    return !avant;
}

bool TTableAffTreeList::TerminerMiseAJour()
{
    if (!FEnMiseAJour) return false;
    FEnMiseAJour = false;
    Rafraichir(RafTout);
    return true;
}

// ---------------------------------------------------------------- insertion and deletion

bool TTableAffTreeList::InsererFils(uint32_t APere, qsizetype APlace, uint32_t ANumero)
{
    if (APere == 0) {
        FRacine.NumerosFils.insert(std::clamp<qsizetype>(APlace, 0, FRacine.NumerosFils.size()), ANumero);
        return true;
    }
    const TypeTreeNode* p = Noeud(APere);
    if (!p) return false;
    if (EnTransaction()) {
        // A transaction keeps the record as it was: the change goes through a copy.
        TypeTreeNode copie = *p;
        copie.NumerosFils.insert(std::clamp<qsizetype>(APlace, 0, copie.NumerosFils.size()), ANumero);
        return Modifier(APere, copie);
    }
    // The child list changes in place (a copy would copy the list too), then the record goes
    // through Modifier so that the hooks hear the change; no index reads the list.
    auto& fils = const_cast<TypeTreeNode*>(p)->NumerosFils;
    const qsizetype place = std::clamp<qsizetype>(APlace, 0, fils.size());
    fils.insert(place, ANumero);
    if (Modifier(APere, *p)) return true;
    fils.removeAt(place);
    return false;
}

uint32_t TTableAffTreeList::RattacherOuRetirer(uint32_t APere, qsizetype APlace, uint32_t ANumero)
{
    if (InsererFils(APere, APlace, ANumero)) return ANumero;
    TXiTableAffListe<TypeTreeNode>::Supprimer(std::span<const uint32_t>(&ANumero, 1));
    return 0;
}

uint32_t TTableAffTreeList::AjouterNoeud(uint32_t ANumeroPere, int32_t AGenre, const TypeTreeNode& ANoeud)
{
    // Any other genre would store a node in no parent's list.
    if (AGenre != 2 && AGenre != 3) return 0;
    const TypeTreeNode* pere = ANumeroPere == 0 ? &FRacine : Noeud(ANumeroPere);
    if (!pere) return 0;
    TypeTreeNode n = ANoeud;
    n.NumeroPere = ANumeroPere;
    n.Level = ANumeroPere == 0 ? 1 : pere->Level + 1;
    if (pere->CheckCtrls.Contient(TypeChildCheckCtrl::ccDisableCascade))
        n.Enabled = pere->CheckType == TypeNodeCheck::ncNone || pere->Checked ? pere->Enabled : false;
    if (ANumeroPere == 0) n.Visible = true;
    const uint32_t numero = Creer(n);
    if (!numero) return 0;
    if (!RattacherOuRetirer(ANumeroPere, AGenre == 2 ? 0 : std::numeric_limits<qsizetype>::max(), numero)) return 0;
    Differer(RafTout);
    return numero;
}

uint32_t TTableAffTreeList::InsererNoeud(uint32_t ANumeroFrere, int32_t AGenre, const TypeTreeNode& ANoeud)
{
    const TypeTreeNode* frere = Noeud(ANumeroFrere);
    if (!frere || AGenre < 0 || AGenre > 3) return 0;
    const uint32_t numeroPere = frere->NumeroPere;
    const TypeTreeNode* pere = numeroPere == 0 ? &FRacine : Noeud(numeroPere);
    if (!pere) return 0;
    TypeTreeNode n = ANoeud;
    n.NumeroPere = numeroPere;
    n.Level = frere->Level;
    if (numeroPere != 0 && pere->CheckType != TypeNodeCheck::ncNone && !pere->Checked) n.Enabled = false;
    if (numeroPere == 0) n.Visible = true;
    const uint32_t numero = Creer(n);
    if (!numero) return 0;
    // Read again: the creation may have moved the records.
    pere = numeroPere == 0 ? &FRacine : Noeud(numeroPere);
    const qsizetype i = pere ? pere->NumerosFils.indexOf(ANumeroFrere) : -1;
    qsizetype place;
    switch (AGenre) {
    case 0: place = std::max<qsizetype>(i, 0); break;
    case 1: place = i < 0 ? std::numeric_limits<qsizetype>::max() : i + 1; break;
    case 2: place = 0; break;
    default: place = std::numeric_limits<qsizetype>::max(); break;
    }
    if (!RattacherOuRetirer(numeroPere, place, numero)) return 0;
    Differer(RafTout);
    return numero;
}

void TTableAffTreeList::RepliSansFils(uint32_t AQuestion, TypeTreeNode& AParent)
{
    if (!AParent.NumerosFils.isEmpty() || !AParent.EstDeploye) return;
    bool accepter = true;
    if (SurDemandeRepliSansFils) SurDemandeRepliSansFils(this, AQuestion, AParent, accepter);
    if (accepter) AParent.EstDeploye = false;
}

void TTableAffTreeList::SupprimerNoeuds(const QList<uint32_t>& ANumeros)
{
    Rattraper();
    QList<uint32_t> tous;
    QSet<uint32_t> vus;
    QList<uint32_t> pile = ANumeros;
    while (!pile.isEmpty()) {
        const uint32_t n = pile.takeLast();
        const TypeTreeNode* t = Noeud(n);
        if (!t || vus.contains(n)) continue;
        vus.insert(n);
        tous.append(n);
        pile.append(t->NumerosFils);
    }
    bool accepter = true;
    if (SurDemandeSuppression) SurDemandeSuppression(this, tous, accepter);
    if (!accepter) return;
    for (uint32_t n : ANumeros) {
        const TypeTreeNode* t = Noeud(n);
        if (!t) continue;
        const uint32_t numeroPere = t->NumeroPere;
        TypeTreeNode pere;
        if (!LireParent(numeroPere, pere)) continue;
        pere.NumerosFils.removeAll(n);
        if (numeroPere != 0) RepliSansFils(numeroPere, pere);
        StockerParent(numeroPere, pere);
    }
    std::vector<uint32_t> numeros(tous.begin(), tous.end());
    Supprimer(numeros);
    Rafraichir(RafVisibilite);
}

void TTableAffTreeList::LibererDocuments(std::span<const uint32_t> ANumeros)
{
    for (uint32_t n : ANumeros) {
        const TypeTreeNode* t = Noeud(n);
        if (!t || !t->HtmlDocument) continue;
        THtmlDocument* d = t->HtmlDocument;
        const_cast<TypeTreeNode*>(t)->HtmlDocument = nullptr;
        try {
            delete d;
        } catch (...) {
            // A document that fails to go does not stop the deletion.
        }
    }
}

bool TTableAffTreeList::Supprimer(std::span<const uint32_t> ANumeros)
{
    Rattraper();
    LibererDocuments(ANumeros);
    return TXiTableAffListe<TypeTreeNode>::Supprimer(ANumeros);
}

void TTableAffTreeList::Vider()
{
    const TArray<uint32_t> tous = GetNumerosArticles();
    LibererDocuments(tous.Vue());
    FRacine.NumerosFils.clear();
    TXiTableAffListe<TypeTreeNode>::Vider();
}

// ---------------------------------------------------------------- expansion

void TTableAffTreeList::Replier(uint32_t ANumero, bool ARecursif)
{
    Rattraper();
    bool flag = false;
    QList<uint32_t> inutile;
    Deployer(ANumero, false, flag, inutile);
    if (!ARecursif) return;
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n) return;
    const QList<uint32_t> fils = n->NumerosFils;
    for (uint32_t f : fils)
        if (Deployer(f, false, flag, inutile)) Replier(f, true);
}

void TTableAffTreeList::Deplier(uint32_t ANumero, bool ARecursif)
{
    Rattraper();
    bool flag = false;
    QList<uint32_t> inutile;
    Deployer(ANumero, true, flag, inutile);
    if (!ARecursif) return;
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n) return;
    const QList<uint32_t> fils = n->NumerosFils;
    for (uint32_t f : fils)
        if (Deployer(f, true, flag, inutile)) Deplier(f, true);
}

void TTableAffTreeList::RendreVisible(uint32_t ANumero)
{
    Rattraper();
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n || n->Visible) return;
    bool flag = false;
    QList<uint32_t> inutile;
    int32_t garde = NbArticles();
    // Each expansion would refresh its own subtree, which holds those below it: the chain's
    // refresh is made once, from the highest node expanded.
    const bool differer = !FEnMiseAJour;
    FEnMiseAJour = true;
    uint32_t plusHaut = 0;
    try {
        for (uint32_t p = n->NumeroPere; p != 0 && garde-- > 0; p = GetNumeroParent(p)) {
            const TypeTreeNode* t = Noeud(p);
            if (!t) break;
            if (t->EstDeploye) continue;
            if (!Deployer(p, true, flag, inutile)) break;
            plusHaut = p;
        }
    } catch (...) {
        if (differer) FEnMiseAJour = false;
        if (differer && plusHaut) RafraichirSousArbre(plusHaut);
        throw;
    }
    if (!differer) return;
    FEnMiseAJour = false;
    if (plusHaut) RafraichirSousArbre(plusHaut);
}

void TTableAffTreeList::SetActif(uint32_t ANumero, bool AActif)
{
    Rattraper();
    TypeTreeNode n;
    if (!LireNoeud(ANumero, n)) return;
    n.Enabled = AActif;
    if (AActif) n.LockEnableCheck = false;
    Modifier(ANumero, n);
}

// ---------------------------------------------------------------- moves and sorting

bool TTableAffTreeList::DansSousArbre(uint32_t ASource, uint32_t ACible) const
{
    int32_t garde = NbArticles() + 1;
    for (uint32_t p = ACible; p != 0 && garde-- > 0;) {
        if (p == ASource) return true;
        const TypeTreeNode* t = Noeud(p);
        p = t ? t->NumeroPere : 0;
    }
    return false;
}

bool TTableAffTreeList::DeplacerNoeud(uint32_t ASource, uint32_t ACible, TypeDropKind AGenre)
{
    Rattraper();
    TypeTreeNode source, cible;
    if (!LireNoeud(ASource, source) || !LireNoeud(ACible, cible)) return false;
    // A target inside the source's subtree would cut that subtree from the root into a cycle.
    if (DansSousArbre(ASource, ACible)) return false;
    const uint32_t ancienPere = source.NumeroPere;
    if (AGenre == TypeDropKind::dkInside) {
        TypeTreeNode ancien;
        LireParent(ancienPere, ancien);
        ancien.NumerosFils.removeAll(ASource);
        if (ancienPere == ACible) {
            // Moved inside its own parent: one record takes both changes.
            if (cible.IndexDropIn == TypeIndexDropIn::idiInsertFirst) ancien.NumerosFils.prepend(ASource);
            else ancien.NumerosFils.append(ASource);
            StockerParent(ancienPere, ancien);
        } else {
            if (ancienPere != 0) RepliSansFils(ASource, ancien);
            StockerParent(ancienPere, ancien);
            LireNoeud(ACible, cible);
            if (cible.IndexDropIn == TypeIndexDropIn::idiInsertFirst) cible.NumerosFils.prepend(ASource);
            else cible.NumerosFils.append(ASource);
            Modifier(ACible, cible);
        }
        LireNoeud(ASource, source);
        source.NumeroPere = ACible;
        source.Level = cible.Level + 1;
        Modifier(ASource, source);
        Deplier(ACible, false);
    } else {
        const uint32_t pereCible = cible.NumeroPere;
        TypeTreeNode pere;
        LireParent(pereCible, pere);
        const qsizetype indexCible = pere.NumerosFils.indexOf(ACible);
        if (pereCible == ancienPere) {
            const qsizetype indexSource = pere.NumerosFils.indexOf(ASource);
            if (indexSource >= 0 && indexCible >= 0) pere.NumerosFils.move(indexSource, indexCible);
            StockerParent(pereCible, pere);
        } else {
            const qsizetype place = indexCible + (AGenre == TypeDropKind::dkBottom ? 1 : 0);
            pere.NumerosFils.insert(std::clamp<qsizetype>(place, 0, pere.NumerosFils.size()), ASource);
            StockerParent(pereCible, pere);
            TypeTreeNode ancien;
            LireParent(ancienPere, ancien);
            ancien.NumerosFils.removeAll(ASource);
            if (ancienPere != 0) RepliSansFils(ASource, ancien);
            StockerParent(ancienPere, ancien);
            LireNoeud(ASource, source);
            source.NumeroPere = pereCible;
            source.Level = cible.Level;
            Modifier(ASource, source);
        }
    }
    Rafraichir(RafNumeros | RafVisibilite);
    return true;
}

bool TTableAffTreeList::DeplacerParmiFreres(uint32_t ANumero, int32_t ASens)
{
    Rattraper();
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n || (ASens != -1 && ASens != 1)) return false;
    const uint32_t numeroPere = n->NumeroPere;
    TypeTreeNode pere;
    if (!LireParent(numeroPere, pere)) return false;
    const qsizetype i = pere.NumerosFils.indexOf(ANumero);
    const qsizetype j = i + ASens;
    if (i < 0 || j < 0 || j >= pere.NumerosFils.size()) return false;
    pere.NumerosFils.swapItemsAt(i, j);
    StockerParent(numeroPere, pere);
    Rafraichir(RafNumeros);
    return true;
}

void TTableAffTreeList::PeutDeplacerParmiFreres(uint32_t ANumero, bool& AVersLeBas, bool& AVersLeHaut) const
{
    AVersLeBas = AVersLeHaut = false;
    const TypeTreeNode* n = Noeud(ANumero);
    const QList<uint32_t>* l = n ? ListeFils(n->NumeroPere) : nullptr;
    if (!l) return;
    const qsizetype i = l->indexOf(ANumero);
    AVersLeBas = i >= 0 && i < l->size() - 1;
    AVersLeHaut = i > 0;
}

void TTableAffTreeList::TrierFils(uint32_t ANumero, bool ARafraichir)
{
    Rattraper();
    TypeTreeNode pere;
    if (!LireParent(ANumero, pere) || (ANumero != 0 && pere.NumerosFils.isEmpty())) return;
    std::stable_sort(pere.NumerosFils.begin(), pere.NumerosFils.end(), [this](uint32_t A, uint32_t B) {
        const TypeTreeNode* a = Noeud(A);
        const TypeTreeNode* b = Noeud(B);
        return (a ? a->CustomSortIndex : 0) < (b ? b->CustomSortIndex : 0);
    });
    StockerParent(ANumero, pere);
    if (ARafraichir) Rafraichir(RafNumeros);
}

// ---------------------------------------------------------------- check marks

void TTableAffTreeList::Stocker(uint32_t ANumero, const TypeTreeNode& ANoeud, TypeCheckContext AContexte, bool AEvenement)
{
    Modifier(ANumero, ANoeud);
    if (AEvenement && SurChangementCoche) SurChangementCoche(this, ANumero, ANoeud, AContexte);
}

void TTableAffTreeList::Cascade(uint32_t ANumero, bool ACoche)
{
    const TypeTreeNode* n = Noeud(ANumero);
    if (!n) return;
    const bool avecCoche = n->CheckType != TypeNodeCheck::ncNone;
    const bool coche = n->Checked, actif = n->Enabled;
    const QList<uint32_t> fils = n->NumerosFils;
    for (uint32_t f : fils) {
        TypeTreeNode e;
        if (!LireNoeud(f, e)) continue;
        e.Enabled = avecCoche ? coche && actif && ACoche && !e.LockEnableCheck : ACoche && actif && !e.LockEnableCheck;
        Stocker(f, e, TypeCheckContext::ccConstraints, false);
        Cascade(f, ACoche);
    }
}

void TTableAffTreeList::CocherNoeud(uint32_t ANumero, bool ACoche, TypeCheckContext AContexte)
{
    Rattraper();
    TypeTreeNode n;
    if (!LireNoeud(ANumero, n) || n.CheckType == TypeNodeCheck::ncNone || n.LockEnableCheck) return;
    const bool avant = n.Checked;
    n.Checked = ACoche;
    // A check left as it was changes no record: the refresh's pass over every check of a large
    // tree stores nothing, and is still heard.
    if (avant != ACoche) Stocker(ANumero, n, AContexte, true);
    else if (SurChangementCoche) SurChangementCoche(this, ANumero, n, AContexte);
    if (n.CheckCtrls.Contient(TypeChildCheckCtrl::ccDisableCascade)) Cascade(ANumero, ACoche);
    const QList<uint32_t> freres = *ListeFils(n.NumeroPere);
    const auto changer = [&](uint32_t AFrere, bool AValeur) {
        TypeTreeNode f;
        if (!LireNoeud(AFrere, f) || f.Checked == AValeur) return;
        f.Checked = AValeur;
        Stocker(AFrere, f, AContexte, true);
        if (!AValeur && f.CheckCtrls.Contient(TypeChildCheckCtrl::ccDisableCascade)) Cascade(AFrere, false);
    };
    if (n.CheckType == TypeNodeCheck::ncRadio) {
        QList<uint32_t> radios, coches;
        for (uint32_t f : freres)
            if (const TypeTreeNode* t = Noeud(f); t && t->CheckType == TypeNodeCheck::ncRadio) {
                radios.append(f);
                if (t->Checked) coches.append(f);
            }
        if (coches.isEmpty()) {
            // The last checked radio cannot be unchecked.
            if (avant) changer(ANumero, true);
            else if (!radios.isEmpty()) changer(radios.first(), true);
        } else if (coches.size() > 1) {
            if (ACoche) {
                for (uint32_t f : coches)
                    if (f != ANumero) changer(f, false);
            } else {
                for (qsizetype i = 1; i < coches.size(); ++i) changer(coches[i], false);
            }
        }
        return;
    }
    if (!ACoche && n.GroupIndex >= 0) {
        bool resteCoche = false;
        uint32_t premier = 0;
        for (uint32_t f : freres)
            if (const TypeTreeNode* t = Noeud(f); t && t->GroupIndex == n.GroupIndex) {
                if (!premier) premier = f;
                if (t->Checked) resteCoche = true;
            }
        if (!resteCoche && premier) CocherNoeud(premier, true, TypeCheckContext::ccConstraints);
    }
    if (AContexte == TypeCheckContext::ccUserAction && n.CheckCtrls.Contient(TypeChildCheckCtrl::ccCheckedLink))
        for (uint32_t f : n.NumerosFils)
            if (const TypeTreeNode* t = Noeud(f); t && !t->LockEnableCheck) CocherNoeud(f, ACoche, AContexte);
    const TypeTreeNode* pere = Noeud(n.NumeroPere);
    if (!pere || !pere->CheckCtrls.Contient(TypeChildCheckCtrl::ccCheckedLink)) return;
    int32_t garde = NbArticles();
    for (uint32_t p = n.NumeroPere; p != 0 && garde-- > 0;) {
        TypeTreeNode t;
        if (!LireNoeud(p, t)) break;
        bool filsCoche = false;
        for (uint32_t f : t.NumerosFils)
            if (const TypeTreeNode* e = Noeud(f);
                e && (e->CheckType == TypeNodeCheck::ncCheck || e->CheckType == TypeNodeCheck::ncToggle) && e->Checked)
                filsCoche = true;
        if (filsCoche != t.Checked) {
            t.Checked = filsCoche;
            Stocker(p, t, AContexte, true);
            if (t.CheckCtrls.Contient(TypeChildCheckCtrl::ccDisableCascade)) Cascade(p, filsCoche);
        }
        p = t.NumeroPere;
    }
}
