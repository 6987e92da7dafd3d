// The base of record tables: set-up order, registration, initial articles, publisher, purge.
#include "database/base/BaseXiEssai_testsupport.h"
#include "security/ChiffrementBase.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include <gtest/gtest.h>

namespace {

using TBaseEssaiPossedee = std::unique_ptr<TBaseXiEssai, FreeObjectDeleter>;

// A manager of initial articles that notes its calls and may fail at one step.
class TGestionnaireArticlesInitiauxEssai : public TAvecInterfaces<TObjetInterfacable, IGestionnaireArticlesInitiaux>
{
    VW_CLASS(TGestionnaireArticlesInitiauxEssai, TObjetInterfacable)
public:
    TGestionnaireArticlesInitiauxEssai(QString ANom, QStringList* AJournal, std::function<void()> ACreer = {})
        : inherited(true), FNom(std::move(ANom)), FJournal(AJournal), FCreer(std::move(ACreer)) {}
    void PreparerArticlesInitiaux(bool AMode) override { Noter("preparer", AMode); }
    void CreerArticlesInitiaux(bool AMode) override
    {
        Noter("creer", AMode);
        if (FCreer) FCreer();
    }
    void TerminerArticlesInitiaux(int32_t ANombreAvant) override { FJournal->append(FNom + " terminer " + QString::number(ANombreAvant)); }
    void SetContexte(IInterface* AContexte) override { Contexte = AContexte; }
    IInterface* Contexte = nullptr;

private:
    void Noter(const char* AEtape, bool AMode) { FJournal->append(FNom + " " + AEtape + (AMode ? " verif" : "")); }
    QString FNom;
    QStringList* FJournal;
    std::function<void()> FCreer;
};

// A deletion path that refuses everything.
class TDelegueRefusantEssai : public TAvecInterfaces<TObjetInterfacable, IDelegueModifications>
{
    VW_CLASS(TDelegueRefusantEssai, TObjetInterfacable)
public:
    TDelegueRefusantEssai() : inherited(true) {}
    uint32_t Creation(const void*) override { return 0; }
    bool Modification(uint32_t, const void*) override { return false; }
    void Suppression(std::span<const uint32_t>) override { throw Exception(QStringLiteral("suppression refusée")); }
};

class TAbonneTablesEssai
{
public:
    void SurOperation(const TypeOperationXi& AOperation)
    {
        Recues << QString::number(AOperation.Genre) + ":" + (AOperation.Table ? AOperation.Table->ClassName() : QString("*"));
        if (Lever) throw Exception(QStringLiteral("abonné en échec"));
    }
    QStringList Recues;
    bool Lever = false;
};

} // namespace

TEST(BaseXi, SetUpRunsInOrderAndGivesEveryTableWhatItShares)
{
    JournalBaseEssai().clear();
    TBaseEssaiPossedee base(NewObject<TBaseXiEssai>(true));
    EXPECT_EQ(JournalBaseEssai(), QStringList({"parametres", "tables", "associations", "requetes", "requetes visu",
                                               "refs groupes", "refs utilisateurs", "refs droits", "refs groupes"}));
    // two tables of one class: both kept, the later one answers for the class
    ASSERT_EQ(base->NombreTables(), 4);
    EXPECT_EQ(base->GetTable(0), base->Groupes);
    EXPECT_EQ(base->GetTable(3), base->AutresGroupes);
    EXPECT_EQ(base->GetTableParClasse(TXiGroupesBaseEssai::StaticClass()), base->AutresGroupes);
    EXPECT_EQ(base->GetTable<TXiDroitsBaseEssai>(), base->Droits);
    EXPECT_EQ(base->GetTableParClasse(TXiFichesEssai::StaticClass()), nullptr);
    EXPECT_EQ(base->ValeurGenre(), 7);
    // one cipher provider for the tables, the groups and the query objects
    ASSERT_TRUE(base->GetFournisseurChiffreurs());
    EXPECT_EQ(base->Groupes->GetFournisseurChiffreurs(), base->GetFournisseurChiffreurs());
    EXPECT_EQ(base->Parametres->GetFournisseurChiffreurs(), base->GetFournisseurChiffreurs());
    EXPECT_EQ(base->Requetes->GetFournisseurChiffreurs(), base->GetFournisseurChiffreurs());
    EXPECT_EQ(base->Parametres->GetPublisher(), base->Publisher());
    EXPECT_EQ(base->Requetes->Associations(), base->Associations());
    EXPECT_EQ(base->Requetes->Extensions(), base->Extensions());
    EXPECT_EQ(base->GetParametresParNom(QStringLiteral("TParametresEssai")), base->Parametres);

    // a right by kind finds its group through the associations; both tables of the class are emptied
    const uint32_t g = base->Groupe(QStringLiteral("profs"));
    TypeGroupeEssai autre{0, QStringLiteral("autre")};
    base->AutresGroupes->CreerAvecControle(autre);
    TypeDroitEssai d{0, TypeGenreCibleEssai::gceGroupe, base->Groupes->IdentDeNumero(g)};
    EXPECT_NE(base->Droits->CreerAvecControle(d), 0u);
    base->ViderTables();
    EXPECT_EQ(base->Groupes->NbArticles() + base->AutresGroupes->NbArticles() + base->Droits->NbArticles(), 0);
}

TEST(BaseXi, CiphersStringsWithItsProvider)
{
    TBaseEssaiPossedee base(NewObject<TBaseXiEssai>());
    auto* chiffreur = dynamic_cast<TChiffreurBase*>(base->GetFournisseurChiffreurs());
    ASSERT_TRUE(chiffreur);
    // without a secret the provider has no cipher and says so
    for (const auto& appel : std::vector<std::function<void()>>{
             [&] { base->ChiffrerChaine(QStringLiteral("x")); }, [&] { base->ChiffrerChaineSensible(QStringLiteral("x")); },
             [&] { base->DechiffrerChaine(TypeChaineChiffree()); }, [&] { base->Requetes->DechiffrerChaine(TypeChaineChiffree()); }}) {
        try {
            appel();
            ADD_FAILURE();
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), "Chiffreur non assigné");
        }
    }
}

TEST(BaseXi, InitialArticlesRunForEveryTableOrOneClassAndTraceFailures)
{
    TBaseEssaiPossedee base(NewObject<TBaseXiEssai>());
    QStringList journal;
    RefPtr<IInterface> contexte(NewObject<TContexteSerialisation>());
    base->SetContexteArticlesInitiaux(contexte.Get());
    const RefPtr<TGestionnaireArticlesInitiauxEssai> groupes(
        NewObject<TGestionnaireArticlesInitiauxEssai>("groupes", &journal, [&] { base->Groupe(QStringLiteral("initial")); }));
    const RefPtr<TGestionnaireArticlesInitiauxEssai> droits(
        NewObject<TGestionnaireArticlesInitiauxEssai>("droits", &journal, [] { throw Exception(QStringLiteral("droits en échec")); }));
    base->AjouterGestionnaireArticlesInitiaux(TXiGroupesBaseEssai::StaticClass(), groupes.Get());
    base->AjouterGestionnaireArticlesInitiaux(TXiDroitsBaseEssai::StaticClass(), droits.Get());
    EXPECT_EQ(groupes->Contexte, contexte.Get());

    TCaptureExceptionsIgnorees capture;
    // nil class: every table in creation order; the users table has no manager
    base->CreerArticlesInitiaux(nullptr, false);
    EXPECT_EQ(journal, QStringList({"groupes preparer", "groupes creer", "groupes terminer 0", "droits preparer", "droits creer"}));
    // the failing manager is traced, not swallowed silently
    ASSERT_EQ(TCaptureExceptionsIgnorees::Liste().size(), 1);
    EXPECT_TRUE(TCaptureExceptionsIgnorees::Liste()[0].endsWith("droits en échec")) << TCaptureExceptionsIgnorees::Liste()[0].toStdString();

    // verify only: no TerminerArticlesInitiaux; the watch notes the tables that grew
    journal.clear();
    base->EnregistrerGestionArticlesInitiauxEtCommandes(NewObject<TGestionArticlesInitiauxEtCommandes>(base.get()));
    base->CreerArticlesInitiaux(TXiGroupesBaseEssai::StaticClass(), true);
    EXPECT_EQ(journal, QStringList({"groupes preparer verif", "groupes creer verif"}));
    TGestionArticlesInitiauxEtCommandes* veille = base->GetGestionArticlesInitiauxEtCommandes();
    ASSERT_TRUE(veille);
    EXPECT_FALSE(veille->AucunArticleInitialCree(TXiGroupesBaseEssai::StaticClass()));
    EXPECT_TRUE(veille->AucunArticleInitialCree(TXiUtilisateursBaseEssai::StaticClass()));
    base->DeEnregistrerGestionArticlesInitiauxEtCommandes();
    EXPECT_FALSE(base->GetGestionArticlesInitiauxEtCommandes());
}

TEST(BaseXi, TableCallbacksAreStoredOnceAndSilencedWhileInhibitedOrReadOnly)
{
    TBaseTransactionnelleEssai b;
    TPublisherBaseXi* p = b.Base->Publisher();
    TAbonneTablesEssai a, tous;
    const auto cb = TypeCallbackNotificationXi::De<&TAbonneTablesEssai::SurOperation>(&a);
    const auto cbTous = TypeCallbackNotificationXi::De<&TAbonneTablesEssai::SurOperation>(&tous);
    EXPECT_TRUE(p->AbonnerTable(cb, b.Base->Groupes));
    EXPECT_FALSE(p->AbonnerTable(cb, b.Base->Groupes));
    EXPECT_TRUE(p->AbonnerTable(cbTous, nullptr));
    const uint32_t n[] = {1};
    p->NotifierOperationXi(b.Base->Groupes, 2, n, {});
    p->NotifierOperationXi(b.Base->Droits, 6, n, {});
    EXPECT_EQ(a.Recues, QStringList({"2:TXiGroupesBaseEssai"}));
    EXPECT_EQ(tous.Recues, QStringList({"2:TXiGroupesBaseEssai", "6:TXiDroitsBaseEssai"}));

    // inhibited (nested): nothing; read-only: nothing
    p->InhiberEvenementsBase();
    p->InhiberEvenementsBase();
    p->DesinhiberEvenementsBase();
    p->NotifierOperationXi(b.Base->Groupes, 4, n, {});
    p->DesinhiberEvenementsBase();
    b.Fournisseur->LectureSeule = true;
    p->NotifierOperationXi(b.Base->Groupes, 4, n, {});
    int32_t parametres = 0;
    p->Abonner({QStringLiteral("PARAMBASE")}, [&](TPublisher*, const QStringList&, void*) { ++parametres; });
    p->NotifierParametreBase(b.Base->Parametres, 4, QStringLiteral("ATaille"), nullptr);
    EXPECT_EQ(parametres, 0);
    b.Fournisseur->LectureSeule = false;
    p->NotifierParametreBase(b.Base->Parametres, 4, QStringLiteral("ATaille"), nullptr);
    EXPECT_EQ(parametres, 1);
    EXPECT_EQ(a.Recues.size(), 1);

    // a failing callback is traced and the next one still runs
    TCaptureExceptionsIgnorees capture;
    a.Lever = true;
    p->NotifierOperationXi(b.Base->Groupes, 1, {}, {});
    EXPECT_EQ(tous.Recues.last(), "1:TXiGroupesBaseEssai");
    EXPECT_EQ(TCaptureExceptionsIgnorees::Liste().size(), 1);

    // the last callback of a table takes its list with it
    EXPECT_EQ(p->NombreListesAbonnes(), 2);
    EXPECT_TRUE(p->DesabonnerTable(cb, b.Base->Groupes));
    EXPECT_FALSE(p->DesabonnerTable(cb, b.Base->Groupes));
    EXPECT_EQ(p->NombreListesAbonnes(), 1);
}

namespace {

// Notes each notice with its numbers; told to, sends another notice or unsubscribes from inside.
class TAbonneImbriqueEssai
{
public:
    void SurOperation(const TypeOperationXi& AOperation)
    {
        QString texte = QString::number(AOperation.Genre) + ":" + AOperation.Table->ClassName();
        for (uint32_t n : AOperation.Numeros) texte += " " + QString::number(n);
        Recues << texte;
        if (AOperation.Table == Declencheur && Publisher) {
            const uint32_t n[] = {7, 8};
            Publisher->NotifierOperationXi(Cible, 4, n, {});
        }
        if (SeDesabonner) Publisher->DesabonnerTable(Rappel, AOperation.Table);
        // what the callback was handed is still this notice's after the notice sent from inside
        Apres << QString::number(AOperation.Genre) + ":" + QString::number(AOperation.Numeros.size());
    }
    QStringList Recues, Apres;
    TPublisherBaseXi* Publisher = nullptr;
    TXiClientServeur_* Declencheur = nullptr;
    TXiClientServeur_* Cible = nullptr;
    TypeCallbackNotificationXi Rappel;
    bool SeDesabonner = false;
};

} // namespace

TEST(BaseXi, ANoticeSentFromACallbackLeavesTheOuterNoticeWhole)
{
    TBaseTransactionnelleEssai b;
    TPublisherBaseXi* p = b.Base->Publisher();
    TAbonneImbriqueEssai premier, second, partant;
    premier.Publisher = p;
    premier.Declencheur = b.Base->Groupes;
    premier.Cible = b.Base->Droits;
    partant.Publisher = p;
    partant.SeDesabonner = true;
    partant.Rappel = TypeCallbackNotificationXi::De<&TAbonneImbriqueEssai::SurOperation>(&partant);
    ASSERT_TRUE(p->AbonnerTable(TypeCallbackNotificationXi::De<&TAbonneImbriqueEssai::SurOperation>(&premier), b.Base->Groupes));
    ASSERT_TRUE(p->AbonnerTable(TypeCallbackNotificationXi::De<&TAbonneImbriqueEssai::SurOperation>(&second), nullptr));
    ASSERT_TRUE(p->AbonnerTable(partant.Rappel, b.Base->Groupes));

    const uint32_t n[] = {1, 2, 3};
    p->NotifierOperationXi(b.Base->Groupes, 3, n, {});
    EXPECT_EQ(premier.Recues, QStringList({"3:TXiGroupesBaseEssai 1 2 3"}));
    EXPECT_EQ(premier.Apres, QStringList({"3:3"}));
    // the inner notice reaches the subscriber of every table first, then the outer one goes on
    EXPECT_EQ(second.Recues, QStringList({"4:TXiDroitsBaseEssai 7 8", "3:TXiGroupesBaseEssai 1 2 3"}));
    EXPECT_EQ(second.Apres, QStringList({"4:2", "3:3"}));
    EXPECT_EQ(partant.Recues, QStringList({"3:TXiGroupesBaseEssai 1 2 3"}));

    // the next notice: the callback gone, the others told with the new numbers only
    const uint32_t m[] = {9};
    p->NotifierOperationXi(b.Base->Groupes, 4, m, {});
    EXPECT_EQ(partant.Recues.size(), 1);
    EXPECT_EQ(premier.Recues.last(), "4:TXiGroupesBaseEssai 9");
    EXPECT_EQ(second.Recues.mid(2), QStringList({"4:TXiDroitsBaseEssai 7 8", "4:TXiGroupesBaseEssai 9"}));
}

namespace {

// Notes its name in a shared log; told to, changes the subscriptions at its first notice.
class TAbonneNommeEssai
{
public:
    void SurOperation(const TypeOperationXi&)
    {
        *Journal << Nom;
        if (const auto action = std::exchange(Action, nullptr)) action();
    }
    TypeCallbackNotificationXi Rappel() { return TypeCallbackNotificationXi::De<&TAbonneNommeEssai::SurOperation>(this); }
    QString Nom;
    QStringList* Journal = nullptr;
    std::function<void()> Action;
};

} // namespace

TEST(BaseXi, SubscriptionsChangedDuringANoticeCountFromTheNextOne)
{
    // a, b and c listen to the groups, d to every table; e and f are outside at first
    struct TCas
    {
        const char* Nom;
        char Acteur;        // whose first notice changes the subscriptions
        const char* Change; // "-x": x unsubscribes, "+x" / "*x": x subscribes to the groups / every table
        QStringList Ensuite;
    };
    const TCas cas[] = {
        {"itself", 'a', "-a", {"b", "c", "d"}},
        {"the next", 'a', "-b", {"a", "c", "d"}},
        {"the one before", 'c', "-b", {"a", "c", "d"}},
        {"of every table", 'a', "-d", {"a", "b", "c"}},
        {"another subscribes", 'a', "+e", {"a", "b", "c", "e", "d"}},
        {"another to every table", 'b', "*f", {"a", "b", "c", "d", "f"}},
        {"the whole list", 'c', "-a-b-c", {"d"}},
        {"the whole list of every table", 'a', "-d+e", {"a", "b", "c", "e"}},
        {"out and in again", 'a', "-a+a", {"b", "c", "a", "d"}},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBaseTransactionnelleEssai b;
        TPublisherBaseXi* p = b.Base->Publisher();
        QStringList journal;
        std::map<char, TAbonneNommeEssai> abonnes;
        for (char n : {'a', 'b', 'c', 'd', 'e', 'f'}) abonnes[n] = TAbonneNommeEssai{QString(QChar(n)), &journal, {}};
        for (char n : {'a', 'b', 'c'}) ASSERT_TRUE(p->AbonnerTable(abonnes[n].Rappel(), b.Base->Groupes));
        ASSERT_TRUE(p->AbonnerTable(abonnes['d'].Rappel(), nullptr));
        abonnes[c.Acteur].Action = [&, change = QString::fromLatin1(c.Change)] {
            for (qsizetype i = 0; i + 1 < change.size(); i += 2) {
                TAbonneNommeEssai& x = abonnes[change[i + 1].toLatin1()];
                TXiClientServeur_* table = change[i] == u'*' || x.Nom == "d" ? nullptr : b.Base->Groupes;
                if (change[i] == u'-') EXPECT_TRUE(p->DesabonnerTable(x.Rappel(), table));
                else EXPECT_TRUE(p->AbonnerTable(x.Rappel(), table));
            }
        };
        const uint32_t n[] = {1};
        // the notice under way reaches whom it would have reached, once each
        p->NotifierOperationXi(b.Base->Groupes, 3, n, {});
        EXPECT_EQ(journal, QStringList({"a", "b", "c", "d"}));
        journal.clear();
        p->NotifierOperationXi(b.Base->Groupes, 4, n, {});
        EXPECT_EQ(journal, c.Ensuite);
        // and a notice sent from inside a callback sees the lists as they are at its start
        journal.clear();
        abonnes['b'].Action = [&] {
            EXPECT_TRUE(p->DesabonnerTable(abonnes['c'].Rappel(), b.Base->Groupes) == c.Ensuite.contains("c"));
            p->NotifierOperationXi(b.Base->Groupes, 4, n, {});
        };
        p->NotifierOperationXi(b.Base->Groupes, 4, n, {});
        if (c.Ensuite.contains("b")) {
            QStringList interieur = c.Ensuite;
            interieur.removeAll("c");
            const qsizetype apresB = c.Ensuite.indexOf("b") + 1;
            QStringList attendu = c.Ensuite.mid(0, apresB) + interieur + c.Ensuite.mid(apresB);
            EXPECT_EQ(journal, attendu);
        } else {
            EXPECT_EQ(journal, c.Ensuite);
        }
    }
}

TEST(BaseXi, PurgeDeletesUnreferencedArticlesOfItsClassesAndTracesFailures)
{
    TBaseEssaiPossedee base(NewObject<TBaseXiEssai>());
    const uint32_t g1 = base->Groupe(QStringLiteral("utilisé"));
    base->Groupe(QStringLiteral("libre"));
    base->Utilisateur(QStringLiteral("u"), g1);
    base->Purger();   // no class to purge by default
    EXPECT_EQ(base->Groupes->NbArticles(), 2);
    base->APurger = {TXiGroupesBaseEssai::StaticClass()};
    base->Purger();
    EXPECT_EQ(base->Groupes->NbArticles(), 1);
    EXPECT_TRUE(base->Groupes->ArticleExiste(g1));
    base->ControlerReferences();
    // through the table's redirection: each failed deletion is traced, the purge goes on
    base->Groupe(QStringLiteral("libre 2"));
    base->Groupe(QStringLiteral("libre 3"));
    const RefPtr<IDelegueModifications> refus(NewObject<TDelegueRefusantEssai>());
    base->Groupes->SetDelegueModifications(refus.Get());
    TCaptureExceptionsIgnorees capture;
    base->Purger();
    EXPECT_EQ(base->Groupes->NbArticles(), 3);
    EXPECT_EQ(TCaptureExceptionsIgnorees::Liste().size(), 2);
    base->Groupes->SetDelegueModifications(nullptr);
}

namespace {

// The fields of the invalid references the check raises with; empty when it passes (any other
// exception fails the test).
QStringList ReferencesRefusees(TBaseXi& ABase)
{
    QStringList champs;
    try {
        ABase.ControlerReferences();
    } catch (const EExceptionReferencementInvalide& E) {
        for (const TReferencement* r : E.FReferencements) champs.append(r->Champ()->FNomChamp);
        if (champs.isEmpty()) champs.append(QStringLiteral("(levée sans référence)"));
    }
    return champs;
}

} // namespace

// After a read every article's references are checked: the first article that names nothing
// raises, with its invalid references; a base whose references all hold passes.
TEST(BaseXi, ReferenceCheckRaisesOnTheArticleThatNamesNothing)
{
    struct Cas
    {
        const char* nom;
        std::function<void(TBaseXiEssai&)> ajouter;
        const char* champ;   // nullptr: no failure
    };
    const Cas cas[] = {
        {"toutes valides", [](TBaseXiEssai&) {}, nullptr},
        {"groupe absent",
         [](TBaseXiEssai& b) {
             TypeUtilisateurEssai u{50, QStringLiteral("orphelin"), 99, 0};
             ASSERT_NE(b.Utilisateurs->Creer(&u), 0u);
         },
         "Groupe"},
        {"groupe vide",
         [](TBaseXiEssai& b) {
             TypeUtilisateurEssai u{50, QStringLiteral("sans groupe"), 0, 0};
             ASSERT_NE(b.Utilisateurs->Creer(&u), 0u);
         },
         nullptr},
        {"cible vide",
         [](TBaseXiEssai& b) {
             TypeDroitEssai d{50, TypeGenreCibleEssai::gceUtilisateur, 0};
             ASSERT_NE(b.Droits->Creer(&d), 0u);
         },
         nullptr},
        {"cible absente",
         [](TBaseXiEssai& b) {
             TypeDroitEssai d{50, TypeGenreCibleEssai::gceGroupe, 42};
             ASSERT_NE(b.Droits->Creer(&d), 0u);
         },
         "Cible"},
    };
    for (const Cas& c : cas) {
        TBaseEssaiPossedee base(NewObject<TBaseXiEssai>());
        const uint32_t g = base->Groupe(QStringLiteral("g"));
        base->Utilisateur(QStringLiteral("u"), g);
        TypeDroitEssai d{0, TypeGenreCibleEssai::gceGroupe, base->Groupes->IdentDeNumero(g)};
        ASSERT_NE(base->Droits->CreerAvecControle(d), 0u) << c.nom;
        c.ajouter(*base);
        EXPECT_EQ(ReferencesRefusees(*base), c.champ ? QStringList{QString::fromUtf8(c.champ)} : QStringList()) << c.nom;
    }
}

namespace {

// Users whose group may not be empty and whose manager (a user of the base) may.
class TXiGroupeObligatoireEssai : public TXiClientServeur<TypeUtilisateurEssai>
{
    VW_CLASS(TXiGroupeObligatoireEssai, TXiClientServeur_)
public:
    TXiGroupesBaseEssai* FGroupes = nullptr;
    TXiUtilisateursBaseEssai* FUtilisateurs = nullptr;
    void DeclarerReferences() override
    {
        DeclarerReferencesSimples({QStringLiteral("Groupe")}, FGroupes, false);
        DeclarerReferencesSimples({QStringLiteral("Responsable")}, FUtilisateurs, true);
    }
};

class TBaseGroupeObligatoireEssai : public TBaseXiEssai
{
    VW_CLASS(TBaseGroupeObligatoireEssai, TBaseXiEssai)
public:
    void CreerTables() override
    {
        TBaseXiEssai::CreerTables();
        Obligatoires = NewObject<TXiGroupeObligatoireEssai>();
        Obligatoires->FGroupes = Groupes;
        Obligatoires->FUtilisateurs = Utilisateurs;
        AjouterTable(Obligatoires);
    }
    TXiGroupeObligatoireEssai* Obligatoires = nullptr;
};

} // namespace

// Only an empty value that may be empty passes without its reference being asked: an empty one
// that may not be, and any other value, are checked, and the article that fails names every
// invalid reference it has.
TEST(BaseXi, ReferenceCheckPassesOnlyTheEmptyValuesThatMayBe)
{
    constexpr uint32_t Existant = 1000;   // stands for the number of the base's group or user
    constexpr uint32_t Supprime = 1001;   // for the number of a group deleted since (a hole)
    struct Cas
    {
        const char* nom;
        uint32_t groupe;
        uint32_t responsable;
        QStringList invalides;   // empty: no failure
        // a group and an article of the checked table deleted before, so that both have a hole
        bool trous = false;
    };
    const Cas cas[] = {
        {"groupe, pas de responsable", Existant, 0, {}},
        {"groupe et responsable", Existant, Existant, {}},
        {"pas de groupe", 0, 0, {QStringLiteral("Groupe")}},
        {"responsable absent", Existant, 99, {QStringLiteral("Responsable")}},
        {"ni groupe ni responsable valides", 0, 99, {QStringLiteral("Groupe"), QStringLiteral("Responsable")}},
        {"groupe absent", 99, 0, {QStringLiteral("Groupe")}},
        {"groupe supprimé", Supprime, 0, {QStringLiteral("Groupe")}, true},
        {"avec des trous, groupe et responsable", Existant, Existant, {}, true},
        {"avec des trous, groupe absent", 99, 0, {QStringLiteral("Groupe")}, true},
        {"avec des trous, pas de groupe", 0, 0, {QStringLiteral("Groupe")}, true},
    };
    for (const Cas& c : cas) {
        std::unique_ptr<TBaseGroupeObligatoireEssai, FreeObjectDeleter> base(NewObject<TBaseGroupeObligatoireEssai>());
        const uint32_t g = base->Groupe(QStringLiteral("g"));
        const uint32_t u = base->Utilisateur(QStringLiteral("u"), g);
        uint32_t supprime = 0;
        if (c.trous) {
            supprime = base->Groupe(QStringLiteral("supprimé"));
            // a group after it, so that the deleted one leaves a hole
            base->Groupe(QStringLiteral("dernier"));
            ASSERT_TRUE(base->Groupes->SupprimerArticle(supprime)) << c.nom;
        }
        // a valid article before the one of the case
        TypeUtilisateurEssai valide{0, QStringLiteral("valide"), g, u};
        ASSERT_NE(base->Obligatoires->CreerAvecControle(valide), 0u) << c.nom;
        if (c.trous) {
            TypeUtilisateurEssai parti{0, QStringLiteral("parti"), g, u};
            const uint32_t n = base->Obligatoires->CreerAvecControle(parti);
            ASSERT_NE(n, 0u) << c.nom;
            TypeUtilisateurEssai encore{0, QStringLiteral("encore"), g, u};
            ASSERT_NE(base->Obligatoires->CreerAvecControle(encore), 0u) << c.nom;
            ASSERT_TRUE(base->Obligatoires->SupprimerArticle(n)) << c.nom;
        }
        TypeUtilisateurEssai a{50, QStringLiteral("cas"), c.groupe == Existant ? g : c.groupe == Supprime ? supprime : c.groupe,
                               c.responsable == Existant ? u : c.responsable};
        ASSERT_NE(base->Obligatoires->Creer(&a), 0u) << c.nom;
        EXPECT_EQ(ReferencesRefusees(*base), c.invalides) << c.nom;
    }
}

TEST(BaseXi, ServicesWithoutConnectionAndObjectsByClass)
{
    TBaseEssaiPossedee base(NewObject<TBaseXiEssai>());
    RefPtr<IInterface> s;
    const TGUID guid = TGUID::Parse("{00000000-0000-0000-0000-000000000042}");
    EXPECT_FALSE(base->TryGetServiceInvocable(guid, s));
    EXPECT_FALSE(s);
    try {
        base->GetServiceInvocable(guid);
        FAIL();
    } catch (const EProxyNonRecense_GraveNePasIgnorer& E) {
        EXPECT_EQ(E.Message(), "Service non recensé " + guid.ToString());
    }
    EXPECT_FALSE(base->DebuterTransaction(false));
    EXPECT_FALSE(base->EstEnLectureSeule());
    EXPECT_EQ(base->GetObjet(TRequetesBaseEssai::StaticClass()), nullptr);
}
