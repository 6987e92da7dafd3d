/*
 * Gives the tests a small groups-and-users base that can be saved, journalled, copied and read
 * back like a real one. The instantiator makes the in-memory tables first, attaches to them the
 * handlers of their initial articles, then makes the persisted base over them and passes itself as
 * its customisation, so modes, patches, notifier and formatters come from its fields. The
 * converters carry an article between its memory and file forms. Switches, counters and lists are
 * plain public fields which a test sets before the step concerned and reads after it. The holder
 * at the end owns both halves of a base.
 */
#pragma once
// A transactional persisted base for the tests, the benchmark and the test server: items over
// the groups and the users (both journalled), the parameter and notification items, initial
// articles in both tables, a controller that appends the commands to the base file and hands
// them to client copies, and an instantiator that makes all of it.
#include "database/base/NetBaseEssai_testsupport.h"
#include "database/base/ControleurCommandesFichier.h"
#include <functional>

// The file form of a user, distinct from TypeUtilisateurEssai. A new field has to be added to the
// macro's list and to both converters of the users' item as well, or its value does not make the
// round trip.
struct TypeFichierUtilisateurEssai
{
    uint32_t Ident = 0;
    QString Login;
    uint32_t Groupe = 0;
};
VW_RECORD_INVOCABLE(TypeFichierUtilisateurEssai, Ident, Login, Groupe)

class TNetXiGroupesTransEssai : public TNetXiTrans
{
    VW_CLASS(TNetXiGroupesTransEssai, TNetXiTrans)
public:
    using TNetXiTrans::TNetXiTrans;
    RefPtr<ISerialisateurParametre> GetSerialisateurArticle(const TypeInfosArticle&) override
    {
        return CreerSerialisateurArticle<TypeFichierGroupeEssai>();
    }
    RefPtr<IResultat> ArticleVersMemoire(const void* AFichier, void* AMemoire, int32_t) override
    {
        return GroupeEssaiVersMemoire(AFichier, AMemoire);
    }
    RefPtr<IResultat> ArticleVersFichier(const void* AMemoire, void* AFichier, int32_t, uint32_t) override
    {
        return GroupeEssaiVersFichier(AMemoire, AFichier);
    }
};

class TNetXiUtilisateursTransEssai : public TNetXiTrans
{
    VW_CLASS(TNetXiUtilisateursTransEssai, TNetXiTrans)
public:
    using TNetXiTrans::TNetXiTrans;
    RefPtr<ISerialisateurParametre> GetSerialisateurArticle(const TypeInfosArticle&) override
    {
        return CreerSerialisateurArticle<TypeFichierUtilisateurEssai>();
    }
    RefPtr<IResultat> ArticleVersMemoire(const void* AFichier, void* AMemoire, int32_t) override
    {
        // The table hands over untyped memory, so these casts hold only while the item is made
        // over TXiUtilisateursBaseEssai and its serialiser works on TypeFichierUtilisateurEssai.
        const auto& f = *static_cast<const TypeFichierUtilisateurEssai*>(AFichier);
        auto& m = *static_cast<TypeUtilisateurEssai*>(AMemoire);
        m.Ident = f.Ident;
        m.Login = f.Login;
        m.Groupe = f.Groupe;
        return {};
    }
    RefPtr<IResultat> ArticleVersFichier(const void* AMemoire, void* AFichier, int32_t, uint32_t) override
    {
        const auto& m = *static_cast<const TypeUtilisateurEssai*>(AMemoire);
        auto& f = *static_cast<TypeFichierUtilisateurEssai*>(AFichier);
        f.Ident = m.Ident;
        f.Login = m.Login;
        f.Groupe = m.Groupe;
        // An empty result means that the copy succeeded; there is nothing here that could be
        // refused.
        return {};
    }
};

// Creates one article in its table when asked to create (not when only verifying).
class TArticlesInitiauxEssai : public TAvecInterfaces<TObjetInterfacable, IGestionnaireArticlesInitiaux>
{
    VW_CLASS(TArticlesInitiauxEssai, TObjetInterfacable)
public:
    explicit TArticlesInitiauxEssai(std::function<void()> ACreer) : inherited(true), FCreer(std::move(ACreer)) {}
    void PreparerArticlesInitiaux(bool) override {}
    void CreerArticlesInitiaux(bool AMode) override
    {
        // Counted before the mode is looked at, so verifying calls are included: one verification
        // and one creation leave Appels at 2 but run FCreer once.
        ++Appels;
        if (!AMode) FCreer();
    }
    void TerminerArticlesInitiaux(int32_t) override {}
    void SetContexte(IInterface*) override {}
    int32_t Appels = 0;

private:
    // Whatever this function captures must still exist at each creating call; the instantiator's
    // lambdas capture the tables by plain pointer.
    std::function<void()> FCreer;
};

// Items: "GROUPES" and "UTILISATEURS" (2.0), "PARAMBASE" with the group "PSM", "NOTIFICATIONS".
class TNetBaseTransEssai : public TNetBaseTrans
{
    VW_CLASS(TNetBaseTransEssai, TNetBaseTrans)
public:
    using TNetBaseTrans::TNetBaseTrans;

    void CreerNetDonnees() override
    {
        TNetBaseTrans::CreerNetDonnees();
        CreerNetXi(&CreerNetXiDe<TNetXiGroupesTransEssai>, TXiGroupesBaseEssai::StaticClass(), QStringLiteral("GROUPES"), {2, 0});
        // Read while the items are being made, so the switch has to be set before that; changing
        // it later neither adds nor removes the item.
        if (!SansUtilisateurs)
            CreerNetXi(&CreerNetXiDe<TNetXiUtilisateursTransEssai>, TXiUtilisateursBaseEssai::StaticClass(),
                       QStringLiteral("UTILISATEURS"), {2, 0});
    }
    void EntrerEtat(int32_t AEtat) override
    {
        // The bits are read before the inherited call enters the state, so a state entered again
        // while still active is not listed twice.
        if ((GetEtats() & (1u << AEtat)) == 0 && AEtat >= 0 && AEtat < 32) Etats.append(AEtat);
        TNetBaseTrans::EntrerEtat(AEtat);
    }
    void AvantEcriture(bool) override
    {
        // Raised from the hook that precedes writing, which lets a test make a save fail on demand
        // without filling a disk.
        if (EchouerAvantEcriture) throw Exception(QStringLiteral("disque plein"));
    }
    void CopierDepuis(TNetBase* ASource) override
    {
        TNetBaseTrans::CopierDepuis(ASource);
        // The copy takes over the failure switch, so a save that goes through a copy fails like
        // one made by its source. A source of another class leaves the switch as it was.
        if (auto* s = dynamic_cast<TNetBaseTransEssai*>(ASource)) EchouerAvantEcriture = s->EchouerAvantEcriture;
    }
    void CreerParametresBase() override
    {
        // The two items are registered by plain pointer while the unique_ptr fields keep the
        // ownership.
        ParametresBase.reset(NewObject<TNetDonneeParametresBase>(this));
        // Over tables of another class the parameter item is still made, but without its PSM
        // group.
        if (auto* b = dynamic_cast<TBaseXiEssai*>(BaseXi()))
            ParametresBase->AjouterNetParametresBase(NewObject<TNetParametresBase>(this, QStringLiteral("PSM"), b->Parametres));
        AjouterNetDonnee(ParametresBase.get());
        Notifications.reset(NewObject<TNetDonneeNotification>(this));
        AjouterNetDonnee(Notifications.get());
    }
    int32_t VerifierVersionFichier(IListeNetFormatterClass* AListe, int32_t AStatut, const TypeVersion& AVersion,
                                   RefPtr<IErreur>& AErreur) override
    {
        const int32_t r = TNetBaseTrans::VerifierVersionFichier(AListe, AStatut, AVersion, AErreur);
        // A non-zero answer of the parent is kept; otherwise the status decides. Parent 0 with
        // status 1 gives 1, parent 0 with status 2 gives 0, and parent 5 with status 1 gives 5.
        return r == 0 && AStatut == 1 ? 1 : r;
    }
    bool AvecParametresUtilisateur(bool) override { return AvecParametres; }
    void LireParametresUtilisateur(IFormatter* AFormateur, IProgression*) override { ParametresLus = AFormateur->LireString(); }
    RefPtr<IResultat> EcrireParametresUtilisateur(RefPtr<IResultat>& AResultat, IFormatter* AFormateur) override
    {
        TNetBaseTrans::EcrireParametresUtilisateur(AResultat, AFormateur);
        AFormateur->EcrireString(ParametresAEcrire);
        return {};
    }
    RefPtr<IResultat> InitialiserParametresUtilisateur() override
    {
        ++InitialisationsParametres;
        return {};
    }
    TBaseXiEssai* Tables() const { return static_cast<TBaseXiEssai*>(BaseXi()); }
    // The cast is unchecked: ask for GROUPES or UTILISATEURS, not for PARAMBASE or NOTIFICATIONS,
    // whose items are not tables.
    TNetXiTrans* Item(const QString& ANom) { return static_cast<TNetXiTrans*>(GetNetDonnee(ANom)); }

    bool AvecParametres = false;
    bool SansUtilisateurs = false;
    bool EchouerAvantEcriture = false;
    QList<int32_t> Etats;   // entered
    QString ParametresLus;
    QString ParametresAEcrire = QStringLiteral("colonnes");
    int32_t InitialisationsParametres = 0;
    std::unique_ptr<TNetDonneeParametresBase, FreeObjectDeleter> ParametresBase;
    std::unique_ptr<TNetDonneeNotification, FreeObjectDeleter> Notifications;

protected:
    TNetBase* CreerInstance(int32_t AGenre, TBaseXi* ABaseXi, int32_t AOptions, IPersonnalisationNetBase* APerso,
                            IInformationApplication* AInfo) override
    {
        // Making the same class again keeps the test's items in a copy and lets a test cast the
        // copy back to TNetBaseTransEssai.
        return NewObject<TNetBaseTransEssai>(AGenre, ABaseXi, AOptions, APerso, AInfo);
    }
};

// Counts the base's changes and writes.
class TNotificateurEssai : public TAvecInterfaces<TObjetInterfacable, INotificateurModificationsNetBase>
{
    VW_CLASS(TNotificateurEssai, TObjetInterfacable)
public:
    TNotificateurEssai() : inherited(true) {}
    void Ecrit() override { ++Ecritures; }
    void Modifie() override { ++Modifications; }
    int32_t Ecritures = 0;
    int32_t Modifications = 0;
};

// The program's controller, counting the batches it receives.
class TControleurFichierEssai : public TControleurCommandesFichier
{
    VW_CLASS(TControleurFichierEssai, TControleurCommandesFichier)
public:
    using inherited::inherited;
    void RecevoirCommandes(const QList<TypeCommandeSerialisee>& ACommandes) override
    {
        // Noted before the inherited handling, so a batch whose append raises is listed too. Each
        // entry is the number of commands in one batch.
        Lots.append(ACommandes.size());
        inherited::RecevoirCommandes(ACommandes);
    }
    QList<qsizetype> Lots;
};

// Makes a TNetBaseTransEssai over a TBaseXiEssai whose two tables have initial articles.
class TInstanciateurTransEssai : public TInstanciateurBaseEssai
{
    VW_CLASS(TInstanciateurTransEssai, TInstanciateurBaseEssai)
public:
    void CreerBase(int32_t AGenre, TBaseXi*& ABaseXi, TNetBase*& ANetBase) override
    {
        auto* b = NewObject<TBaseXiEssai>();
        ABaseXi = b;
        if (AvecArticlesInitiaux) {
            // made once, in an empty table
            InitiauxGroupes = NewObject<TArticlesInitiauxEssai>([b] {
                // The test on the number of articles keeps a table that already has content from
                // getting a second "Administrateurs".
                if (b->Groupes->NbArticles() == 0) b->Groupe(QStringLiteral("Administrateurs"));
            });
            InitiauxUtilisateurs = NewObject<TArticlesInitiauxEssai>([b] {
                if (b->Utilisateurs->NbArticles() == 0) b->Utilisateur(QStringLiteral("admin"), 0);
            });
            b->AjouterGestionnaireArticlesInitiaux(TXiGroupesBaseEssai::StaticClass(), InitiauxGroupes.Get());
            b->AjouterGestionnaireArticlesInitiaux(TXiUtilisateursBaseEssai::StaticClass(), InitiauxUtilisateurs.Get());
        }
        ANetBase = NewObject<TNetBaseTransEssai>(AGenre, ABaseXi, 0, this, Information.Get());
    }
    void GetModesOuverture(TModeOuvertureFichierDynArray& AModes, TNetBase*) override
    {
        ++ModesDemandes;
        AModes = Modes;
    }
    RefPtr<IGestionnairePatchs> CreerGestionnairePatchs(TNetBase*) override { return Patchs; }
    RefPtr<IInterface> CreerNotificateur(TGestionnaireInvocateursMultiples*, TNetBase*, IControleBase*, int32_t) override
    {
        // Bases made by one instantiator share this notifier and its counts add up, so a test
        // compares them with a value taken beforehand.
        return RefPtr<IInterface>(static_cast<INotificateurModificationsNetBase*>(Notificateur.Get()));
    }
    RefPtr<TNotificateurEssai> Notificateur{NewObject<TNotificateurEssai>()};
    RefPtr<IObservateurEcritureFichierNetBase> CreerObservateurEcriture() override { return Observateur; }
    RefPtr<IListeNetFormatterClass> GetListeFormatters() override
    {
        // A list set by the test replaces the inherited one entirely; a null one falls back to it.
        return Liste ? Liste : TInstanciateurBaseEssai::GetListeFormatters();
    }

    bool AvecArticlesInitiaux = true;
    RefPtr<TArticlesInitiauxEssai> InitiauxGroupes;
    RefPtr<TArticlesInitiauxEssai> InitiauxUtilisateurs;
    int32_t ModesDemandes = 0;
    TModeOuvertureFichierDynArray Modes{TypeModeOuvertureFichier::GOF_LectureEcriture};
    RefPtr<IGestionnairePatchs> Patchs;
    RefPtr<IObservateurEcritureFichierNetBase> Observateur;
    RefPtr<IListeNetFormatterClass> Liste;
};

// A base made by that instantiator, freed in order.
struct TBaseTransInstanciee
{
    explicit TBaseTransInstanciee(IInstanciateurBase* AInstanciateur, int32_t AGenre = 0)
    {
        // CreerBase hands back two bare pointers; each is taken over at once by the field that
        // will free it.
        TBaseXi* b = nullptr;
        TNetBase* n = nullptr;
        AInstanciateur->CreerBase(AGenre, b, n);
        BaseXi.reset(b);
        NetBase.reset(n);
    }
    ~TBaseTransInstanciee()
    {
        // The persisted base works over the tables, so it must go while they still exist. The
        // fields are declared in the order that gives the same result when destroyed in reverse.
        NetBase.reset();
        BaseXi.reset();
    }
    TNetBaseTransEssai* Base() const { return static_cast<TNetBaseTransEssai*>(NetBase.get()); }
    TBaseXiEssai* Tables() const { return static_cast<TBaseXiEssai*>(BaseXi.get()); }

    std::unique_ptr<TBaseXi, FreeObjectDeleter> BaseXi;
    std::unique_ptr<TNetBase, FreeObjectDeleter> NetBase;
};

// The groups and users of a base as text, in identifier order.
inline QStringList ContenuEssai(TBaseXiEssai* ABase)
{
    QStringList l;
    for (const uint32_t n : ABase->Groupes->GetNumerosArticles()) {
        TypeGroupeEssai g;
        ABase->Groupes->TryGetArticle(n, g);
        l << QStringLiteral("G%1 %2").arg(g.Ident).arg(g.Nom);
    }
    for (const uint32_t n : ABase->Utilisateurs->GetNumerosArticles()) {
        TypeUtilisateurEssai u;
        ABase->Utilisateurs->TryGetArticle(n, u);
        l << QStringLiteral("U%1 %2 %3").arg(u.Ident).arg(u.Login).arg(u.Groupe);
    }
    // The sort is on text: groups come before users and "G10 x" before "G2 x". Two bases with the
    // same content therefore give equal lists, whatever order their tables return the numbers in.
    l.sort();
    return l;
}
