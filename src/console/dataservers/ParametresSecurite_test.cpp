// The security of a server: the cache of its parameters, the control panel of its connections
// and the settings page, over a security service of the test's own that records every call and
// may refuse one.
#include "console/dataservers/FicheParametreSecuriteClientServeur.h"
#include "console/dataservers/FrameCP_PanneauControleSecuriteClientServeur.h"
#include "console/dataservers/FrameJournalDesEvenements.h"
#include "console/dataservers/GestionCacheParametresSecurite.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/DictionnaireExtensions.h"
#include "serialisation/ExceptionSerialisable.h"
#include "testing/BoitesRelevees.h"

#include <QDateTime>
#include <QLabel>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using P = TypeParametreSecuriteClientServeur;

// These tests run the security cache, the connections panel and the settings page against a
// service that lives in memory. The setters that keep a value go through one logging method before
// they store it, so a test can compare the order of the calls, make one fail, and then look at
// what the service still holds. The cache is a subclass that finds its services in plain pointers,
// and a null pointer plays a server out of reach. The fixture ties these together, catches the
// message boxes, and empties the call log once a page is built, so that a test counts only the
// calls it causes.
class TServiceSecuriteEssai : public TAvecInterfaces<TObjetInterfacable, IServiceSecuriteServeurTCP>
{
    VW_CLASS(TServiceSecuriteEssai, TObjetInterfacable)
public:
    TServiceSecuriteEssai() : inherited(true) {}
    bool GetModePasDeBlackListage() override { return false; }
    bool GetModeBlackListageMachine() override { return false; }
    TArrayIPPosteConnecte GetListePostesConnectes() override { return Postes; }
    TArrayDatesSaturation GetDatesSaturation() override { return {}; }
    int32_t GetNiveauSecurite() override { return Niveau; }
    // Hands over the five values in one go, straight from the fields. A test can therefore change
    // a field between two refreshes to play a server whose settings moved behind the page's back.
    void GetParametres(TSortie<int32_t> ANiveau, TSortie<bool> AFiltrage, TSortie<bool> AGerer,
                       TSortie<TypeParametreInterdictionApplication> AInterdiction, TSortie<TypePlagesIpBlacklistage> APlages) override
    {
        ANiveau = Niveau;
        AFiltrage = Filtrage;
        AGerer = Gerer;
        AInterdiction = Interdiction;
        APlages = Plages;
    }
    // This setter and the next keep nothing and log nothing, so a call to either would go unseen
    // by the tests that compare Appels.
    void SetModePasDeBlackListage(bool) override {}
    void SetModeBlackListageMachine(bool) override {}
    void SetNiveauSecurite(int32_t A) override
    {
        // The call is logged before the value is stored, here and in the other logging setters. A
        // refusal leaves through the exception, so Niveau keeps its old value while Appels still
        // shows that the call was tried.
        Appel(QStringLiteral("SetNiveauSecurite %1").arg(A));
        Niveau = A;
    }
    void SetOptionsSecurite(bool AFiltrage, bool AGerer) override
    {
        Appel(QStringLiteral("SetOptionsSecurite %1 %2").arg(AFiltrage).arg(AGerer));
        Filtrage = AFiltrage;
        Gerer = AGerer;
    }
    void SetInterdictionApplication(const TypeParametreInterdictionApplication& A) override
    {
        Appel(QStringLiteral("SetInterdictionApplication %1").arg(A.FValeur));
        Interdiction = A;
    }
    void SetPlagesIpBlacklistage(const TypePlagesIpBlacklistage& A) override
    {
        // Only the name is logged, without the ranges. A test that cares about the addresses sent
        // has to look in Plages.
        Appel(QStringLiteral("SetPlagesIpBlacklistage"));
        Plages = A;
    }
    void EffacerBlackList() override
    {
        Appel(QStringLiteral("EffacerBlackList"));
        // Only the suspension flag is lifted; the rows stay in the list and keep their count of
        // suspensions.
        for (auto& p : Postes) p.EnBlackListe = false;
    }

    // Logs the call, then throws if its text begins with Refus. The prefix match lets
    // "SetOptionsSecurite" catch "SetOptionsSecurite 1 0", whatever the arguments.
    void Appel(const QString& AAppel)
    {
        Appels << AAppel;
        // The empty test is needed because every string starts with the empty string; without it a
        // service with nothing to refuse would refuse everything.
        if (!Refus.isEmpty() && AAppel.startsWith(Refus)) {
            // Cleared before the throw, so the same call made again succeeds. A caller that
            // retried would show up as a second entry in Appels.
            Refus.clear();
            throw EExceptionSerialisable(QStringLiteral("Refusé par le serveur"));
        }
    }

    QStringList Appels;
    QString Refus;   // the call refused once
    // These starting values are the ones the expected calls are built from: a page that changes
    // nothing sends level 3, filtering on, the second option off and no forbidden application.
    int32_t Niveau = 3;
    bool Filtrage = true;
    bool Gerer = false;
    TypeParametreInterdictionApplication Interdiction;
    TypePlagesIpBlacklistage Plages{};
    TArrayIPPosteConnecte Postes;
};

// The server's journals: the text it answers, the categories and pages asked.
class TServiceJournalEssai : public TAvecInterfaces<TObjetInterfacable, IServiceFournisseurJournalEvenements>
{
    VW_CLASS(TServiceJournalEssai, TObjetInterfacable)
public:
    TServiceJournalEssai() : inherited(true) {}
    QString GetJournal(const TTableauOuvert<QString>& ACategories, int32_t AIndice) override
    {
        Questions << QStringList(ACategories.begin(), ACategories.end()).join(u',') + u' ' + QString::number(AIndice);
        return Texte;
    }
    QString GetExtractionJournal(const QList<TypeChampDescripteur>&) override { return {}; }
    QString Texte;
    QStringList Questions;
};

// Replaces the three lookups of the cache, so that refreshes and writes run the cache's own code
// while the services come from the two public pointers. Setting a pointer to null in the middle of
// a test takes that service away from a cache already filled.
class TCacheEssai : public TGestionCacheParametresSecurite
{
    VW_CLASS(TCacheEssai, TGestionCacheParametresSecurite)
public:
    TCacheEssai() : inherited(true) {}
    bool TryGetInvocateur(RefPtr<IInterlocuteur>&) override { return false; }
    bool TryGetServiceSecurite(RefPtr<IServiceSecuriteServeurTCP>& AService) override
    {
        // The output is written in both cases, so it becomes null when there is no service; the
        // return value tells the caller whether it may be used.
        AService = Service;
        return bool(Service);
    }
    bool TryGetServiceJournal(RefPtr<IServiceFournisseurJournalEvenements>& AService) override
    {
        AService = Journal;
        return bool(Journal);
    }
    RefPtr<IServiceSecuriteServeurTCP> Service;
    RefPtr<IServiceFournisseurJournalEvenements> Journal;
};

TypePlagesIp Plage(uint8_t ADebut, uint8_t AFin)
{
    TypePlagesIp p;
    p.PlagesIpv4 = {{{10, 0, 0, ADebut}, {10, 0, 0, AFin}}};
    return p;
}

// Makes a row for 192.168.1.x with the address as four raw bytes, not as text. An empty identifier
// gives an anonymous row. The last event is placed one minute before now on this machine's tick
// count, which keeps the row recent at every security level.
TypeIPPosteConnecte Poste(uint8_t AOctet, const char* AIdentifiant, bool ASuspendu = false, uint32_t ASuspensions = 0)
{
    TypeIPPosteConnecte p;
    p.IP = QByteArray("\xC0\xA8\x01", 3) + char(AOctet);
    p.IdentifiantMachine = QString::fromUtf8(AIdentifiant);
    p.EnBlackListe = ASuspendu;
    p.NombreSuspension = ASuspensions;
    p.TickcountDernierEvenement = TickDepuisDemarrageMs() - 60000;
    return p;
}

// Members are built in the order of their declaration, and Pile takes the pointer of Boites, so
// Boites has to stay above it. Cache gets its service in the constructor's body, when both objects
// exist.
class ParametresSecurite : public ::testing::Test
{
protected:
    ParametresSecurite()
    {
        Cache->Service = RefPtr<IServiceSecuriteServeurTCP>(Service.Get());
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
    }
    // The extension dictionary is a singleton that outlives the test. The entry is removed here,
    // before the members are released, so that no later test finds the message stack of this one.
    ~ParametresSecurite() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

    // Builds a page on the shared cache, so the fields of Service must be set before the call if
    // the page is to open with them. APanneauSeul asks for the connections panel alone.
    std::unique_ptr<TFicheParametreSecuriteClientServeur> Page(bool APanneauSeul = false)
    {
        auto page = std::make_unique<TFicheParametreSecuriteClientServeur>(nullptr);
        page->Initialiser(Cache.Get(), nullptr, nullptr, nullptr,
                          TypeGenresApplication{TypeGenreApplicationVelloria::GAV_ServeurDonnees, TypeGenreApplicationVelloria::GAV_ServeurHttp,
                                                TypeGenreApplicationVelloria::GAV_Relais, TypeGenreApplicationVelloria::GAV_ServiceWeb,
                                                TypeGenreApplicationVelloria::GAV_ClientEchangeData},
                          QStringLiteral("MFicheParametresSecurite"), APanneauSeul);
        // Whatever was logged while the page was being set up is dropped, so Appels starts empty
        // for the test. This goes to Service directly and so also works when the cache has no
        // service.
        Service->Appels.clear();
        return page;
    }

    RefPtr<TServiceSecuriteEssai> Service{NewObject<TServiceSecuriteEssai>()};
    RefPtr<TCacheEssai> Cache{NewObject<TCacheEssai>()};
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
};

// The log expected from one write of the page, in the order it sends: ranges, level, options,
// forbidden applications. The order matters, since the lists are compared whole and the refusal
// test takes the first three entries as the calls made up to the failure. QuatreAppels(4, true,
// false, 258) gives "SetNiveauSecurite 4", "SetOptionsSecurite 1 0" and
// "SetInterdictionApplication 258" after the ranges.
const QStringList QuatreAppels(int32_t ANiveau, bool AFiltrage, bool AGerer, uint32_t AInterdiction)
{
    return {QStringLiteral("SetPlagesIpBlacklistage"), QStringLiteral("SetNiveauSecurite %1").arg(ANiveau),
            QStringLiteral("SetOptionsSecurite %1 %2").arg(AFiltrage).arg(AGerer),
            QStringLiteral("SetInterdictionApplication %1").arg(AInterdiction)};
}

} // namespace

// Goes through three states of one cache: filled from the service, cut off from it, and connected
// again to a service that refuses. The cache is never rebuilt, so what it kept from the first
// state is what the second one checks.
TEST_F(ParametresSecurite, TheCacheKeepsItsValuesWithoutTheServiceAndShowsARefusedReleaseOnce)
{
    Service->Postes = {Poste(1, "poste-1", true)};
    Cache->Actualiser();
    EXPECT_EQ(Cache->NiveauSecurite, 3);
    EXPECT_EQ(Cache->PostesConnectes.size(), 1);
    // without the service: the old values, nothing shown, nothing asked
    Cache->Service = nullptr;
    // The service now holds another level than the cache. A refresh that still reached it would
    // bring back 1, so reading 3 afterwards proves that the old value was kept.
    Service->Niveau = 1;
    Cache->Actualiser();
    EXPECT_EQ(Cache->NiveauSecurite, 3);
    Cache->EffacerBlackList();
    EXPECT_TRUE(Service->Appels.isEmpty());
    EXPECT_TRUE(Boites->Boites.isEmpty());
    // refused: the server's message once, no retry
    Cache->Service = RefPtr<IServiceSecuriteServeurTCP>(Service.Get());
    Service->Refus = QStringLiteral("EffacerBlackList");
    Cache->EffacerBlackList();
    EXPECT_EQ(Boites->Boites, QStringList{"Refusé par le serveur"});
    // The refusal holds for one call only, so a second attempt would have succeeded and left two
    // entries here. One entry and one box together show that the cache gave up after the first.
    EXPECT_EQ(Service->Appels, QStringList{"EffacerBlackList"});
}

// Fills the panel by hand and reads its cells back by rank and column: column 1 is the machine, 2
// the state, 3 the number of suspensions. No cache or service takes part.
TEST_F(ParametresSecurite, TheControlPanelKeepsNamedMachinesAndTitlesByLevel)
{
    TFrameCP_PanneauControleSecuriteClientServeur panneau(nullptr);
    // one named and one anonymous row on an address: the anonymous row goes
    panneau.RemplirTable({Poste(1, "poste-1"), Poste(1, "")});
    EXPECT_EQ(panneau.Table->NbArticles(), 1);
    // two named machines and an anonymous row: all three stay
    panneau.RemplirTable({Poste(2, "b"), Poste(2, "a"), Poste(2, ""), Poste(3, "seul", true, 2)});
    EXPECT_EQ(panneau.Table->NbArticles(), 4);
    panneau.SetIndexTri(2);
    struct TCas
    {
        int32_t Rang;
        const char* Texte;
        bool Gras, Italique;
    };
    const TCas cas[] = {{0, "192.168.1.2", true, false},
                        {1, "   a (192.168.1.2)", false, true},
                        {2, "   b (192.168.1.2)", false, true},
                        {3, "192.168.1.3 - seul", false, false}};
    for (const TCas& c : cas) {
        const auto cellule = panneau.Cellule(c.Rang, 1);
        EXPECT_EQ(cellule.Texte, QString::fromUtf8(c.Texte)) << c.Rang;
        EXPECT_EQ(cellule.Gras, c.Gras) << c.Rang;
        EXPECT_EQ(cellule.Italique, c.Italique) << c.Rang;
    }
    EXPECT_EQ(panneau.Cellule(3, 2).Texte, "S");
    EXPECT_TRUE(panneau.Cellule(3, 2).FondRouge);
    EXPECT_EQ(panneau.Cellule(3, 3).Texte, "2");
    EXPECT_TRUE(panneau.Cellule(3, 3).Rouge);
    // A count of zero is shown as an empty cell, not as "0".
    EXPECT_EQ(panneau.Cellule(0, 3).Texte, "");
    // by time: the address then the identifier
    panneau.SetIndexTri(1);
    // The rows were all stamped at almost the same moment, so their order by time is not settled.
    // Only the beginning of the text, common to them all, is checked.
    EXPECT_TRUE(panneau.Cellule(0, 1).Texte.startsWith("192.168.1."));

    // The level is the index, so entry 0 is a filler. Levels 2 and 3 share the same 30 minutes.
    const char* titres[5] = {"", "Dernières connexions TCP (60 dernières minutes)", "Dernières connexions TCP (30 dernières minutes)",
                             "Dernières connexions TCP (30 dernières minutes)", "Dernières connexions TCP (10 dernières minutes)"};
    for (int niveau = 1; niveau <= 4; ++niveau) {
        panneau.NiveauSecurite = niveau;
        panneau.ActualiserTitre();
        EXPECT_EQ(panneau.LabelDerniereConnexion->text(), QString::fromUtf8(titres[niveau])) << niveau;
    }
    // a server of this machine: its tick count is a time of the last minute; another machine's: no time
    const QDateTime attendu = QDateTime::currentDateTime().addSecs(-60);
    const QString local = TexteHeurePosteConnecte(TickDepuisDemarrageMs() - 60000, true);
    // The text has whole seconds only and the clock moves between the two readings, hence the
    // tolerance of two seconds instead of an equality.
    EXPECT_LE(std::abs(QTime::fromString(local, "HH:mm:ss").secsTo(attendu.time())), 2) << local.toStdString();
    EXPECT_EQ(TexteHeurePosteConnecte(TickDepuisDemarrageMs() - 60000, false), "");
}

// Fills one panel with RemplirTable and another with RemplirTableParSuppressions from the same
// rows, and requires the same rows in the same places under each of the four orders. A change to
// the way either one picks or sorts its rows has to keep this agreement, ties included.
TEST_F(ParametresSecurite, TheRefillKeepsTheRowsAndOrdersOfTheTablesOwnOperations)
{
    // Rows drawn from few values, so that every order meets equal keys: machines given twice (the
    // first kept), names equal but for case or an ignorable character, anonymous rows alone,
    // beside one machine and beside several, the rows of an address apart or following each
    // other, and one address behind which many machines sit; addresses of four bytes only, then
    // of four and sixteen. PointBlackList tells the given rows apart.
    const auto tirer = [](quint32 AGraine, bool ASeize) {
        // The generator is seeded with the argument, so a failing run can be repeated with the
        // same rows.
        QRandomGenerator rng(AGraine);
        const QString noms[] = {"", "", "a", "A", "b", "poste-1", "POSTE-1", QStringLiteral("poste\u200B-1"), "poste-2", "é", "e", "z"};
        TArrayIPPosteConnecte postes;
        for (int i = 0; i < 600; ++i) {
            TypeIPPosteConnecte p;
            const uint32_t adresse = rng.bounded(60);
            // The length is given because the bytes contain zeros, where a plain C string would
            // end. With ASeize, draws 50 to 59 out of 0 to 59 get sixteen bytes and the others
            // keep four, so both lengths meet in one table.
            p.IP = ASeize && adresse >= 50 ? QByteArray(15, '\xFE') + char(adresse) : QByteArray("\x0A\x00\x00", 3) + char(adresse);
            p.IdentifiantMachine = noms[rng.bounded(int(std::size(noms)))];
            p.EnBlackListe = rng.bounded(2) == 0;
            p.NombreSuspension = rng.bounded(3);
            // Unique for each row drawn: 0 to 599 here, 2000 and above for the row that follows on
            // the same address, 1000 to 1039 for the shared address below. Without it, two rows
            // equal in address and name could be swapped unnoticed.
            p.PointBlackList = i;
            p.TickcountDernierEvenement = 1000 + rng.bounded(8);
            postes << p;
            // now and then the next row on the same address
            if (rng.bounded(3) == 0) {
                p.IdentifiantMachine = noms[rng.bounded(int(std::size(noms)))];
                p.PointBlackList = 2000 + i;
                postes << p;
            }
        }
        for (int m = 0; m < 40; ++m) {
            TypeIPPosteConnecte p;
            p.IP = QByteArray("\x0A\x00\x01\x01", 4);
            // One row in seven is anonymous, for m = 0, 7, 14 and so on. The names repeat after
            // 23, so m = 1 and m = 24 are both "NAT-1" and one of them has to go.
            p.IdentifiantMachine = m % 7 ? QStringLiteral("NAT-%1").arg(m % 23) : QString();
            p.PointBlackList = 1000 + m;
            p.TickcountDernierEvenement = 1000 + m % 3;
            postes << p;
        }
        // an anonymous row beside exactly one machine, given twice
        postes << Poste(7, "") << Poste(7, "seul") << Poste(7, "seul");
        return postes;
    };
    for (const bool seize : {false, true}) {
        const TArrayIPPosteConnecte postes = tirer(188, seize);
        TFrameCP_PanneauControleSecuriteClientServeur choisies(nullptr), supprimees(nullptr);
        choisies.RemplirTable(postes);
        supprimees.RemplirTableParSuppressions(postes);
        // Fatal, because the comparison that follows walks both lists with one index.
        ASSERT_EQ(choisies.Table->NbArticles(), supprimees.Table->NbArticles()) << seize;
        // Some rows must have gone. Two fills that removed nothing would also agree with each
        // other, and the comparison would prove little.
        EXPECT_LT(choisies.Table->NbArticles(), postes.size());
        for (uint8_t ordre = 1; ordre <= 4; ++ordre) {
            choisies.SetIndexTri(ordre);
            supprimees.SetIndexTri(ordre);
            const QList<TypeIPPosteConnecte> a = choisies.Lignes(), b = supprimees.Lignes();
            ASSERT_EQ(a.size(), b.size()) << int(ordre);
            for (qsizetype i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].IP, b[i].IP) << seize << " " << int(ordre) << " " << i;
                EXPECT_EQ(a[i].IdentifiantMachine, b[i].IdentifiantMachine) << seize << " " << int(ordre) << " " << i;
                EXPECT_EQ(a[i].PointBlackList, b[i].PointBlackList) << seize << " " << int(ordre) << " " << i;
            }
        }
        // the anonymous row beside one machine went, the machine given twice is there once
        supprimees.SetIndexTri(2);
        const QList<TypeIPPosteConnecte> lignes = supprimees.Lignes();
        const auto sept = std::count_if(lignes.begin(), lignes.end(), [](const TypeIPPosteConnecte& p) { return p.IP == Poste(7, "").IP; });
        EXPECT_EQ(sept, 1) << seize;
    }
    // an address longer than sixteen bytes: still the same rows
    TArrayIPPosteConnecte postes = tirer(189, true);
    postes << Poste(9, "x") << Poste(9, "");
    // The last row is the anonymous one added just above. Its new address of twenty bytes
    // separates it from machine "x", so neither is beside the other any more.
    postes.last().IP = QByteArray(20, '\x01');
    TFrameCP_PanneauControleSecuriteClientServeur choisies(nullptr), supprimees(nullptr);
    choisies.RemplirTable(postes);
    supprimees.RemplirTableParSuppressions(postes);
    EXPECT_EQ(choisies.Table->NbArticles(), supprimees.Table->NbArticles());
}

// The forbidden applications travel as one mask of bits, while the page has boxes for only some of
// them. The test changes each box in turn and checks that its bit follows and that the bit without
// a box comes back untouched.
TEST_F(ParametresSecurite, EveryWriteSendsTheFourValuesAndKeepsTheBitsWithoutBoxes)
{
    // bit 1 (no box) and bit 8 (the data exchange's client box) stored
    Service->Interdiction.FValeur = 2 | 256;
    auto page = Page();
    EXPECT_TRUE(page->CasesInterdiction[7]->Checked());
    EXPECT_EQ(page->TrackBarNiveauSecurite->value(), 3);
    // the eight boxes and their bits, each ticked alone
    const uint32_t bits[8] = {3, 0, 2, 7, 4, 5, 6, 8};
    for (size_t i = 0; i < 8; ++i) {
        Service->Appels.clear();
        const bool avant = page->CasesInterdiction[i]->Checked();
        // The state is set first and the handler is then called by hand, so each change makes
        // exactly one write of four calls. For box 0, whose bit is 3, the mask goes from 258 to
        // 266; for box 7, ticked at the start, it drops from 258 to 2.
        TVWCustomRadioCheck::SetCheckedSansClick(page->CasesInterdiction[i], !avant);
        page->SurModificationCheckBox();
        ASSERT_EQ(Service->Appels.size(), 4) << i;
        const uint32_t envoye = Service->Interdiction.FValeur;
        EXPECT_EQ(bool(envoye & (1u << bits[i])), !avant) << i;
        EXPECT_TRUE(envoye & 2u) << "bit 1 effacé par la case " << i;
        TVWCustomRadioCheck::SetCheckedSansClick(page->CasesInterdiction[i], avant);
        page->SurModificationCheckBox();
    }
    // Each box was put back after its turn, so the mask must be the starting 258 again. A bit lost
    // or left over on the way would show here.
    EXPECT_EQ(Service->Interdiction.FValeur, 2u | 256u);
    // the level: four calls with the new level
    Service->Appels.clear();
    page->TrackBarNiveauSecurite->setValue(4);
    // Moving the slider is enough to write; no handler is called by hand. The mask appears in
    // decimal, 2 + 256 = 258.
    EXPECT_EQ(Service->Appels, QuatreAppels(4, true, false, 258));
    EXPECT_EQ(page->LabelsTexteNiveau[2]->text(), "- Limitation du nombre de tentatives de connexion UDP par seconde (50)");
    const char* blocages[5] = {"", "Aucune protection des identifiants et mots de passe",
                               "Protection des identifiants et mots de passe des utilisateurs (1 minute de blocage après 5 essais)",
                               "Protection des identifiants et mots de passe des utilisateurs (1 minute de blocage après 3 essais)",
                               "Protection des identifiants et mots de passe des utilisateurs (5 minutes de blocage après 3 essais)"};
    const char* limites[5] = {"", "", " (200)", " (100)", " (50)"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(TextesNiveauSecurite(n)[0], QString::fromUtf8(blocages[n])) << n;
        EXPECT_TRUE(TextesNiveauSecurite(n)[2].endsWith(QString::fromUtf8(limites[n]))) << n;
    }
}

// One list control shows either the controlled or the forbidden addresses, depending on the chosen
// mode, and its tag says which. The three ranges are all different, so a list written under the
// wrong parameter would be noticed.
TEST_F(ParametresSecurite, TheModeChoosesTheSecondListAndTheFilterDisablesButKeeps)
{
    Service->Plages[Ordinal(P::ParametreSecurite_AdresseControlee)] = Plage(1, 1);
    Service->Plages[Ordinal(P::ParametreSecurite_AdresseInterdite)] = Plage(8, 15);
    Service->Plages[Ordinal(P::ParametreSecurite_AdresseServeurHttp)] = Plage(20, 20);
    auto page = Page();
    // "Interdire toutes les adresses": the controlled list
    ASSERT_TRUE(page->RadioButtonInterdireParDefaut->isChecked());
    EXPECT_EQ(page->Tag(page->ListeAdressesControleesOuInterditesClient), P::ParametreSecurite_AdresseControlee);
    EXPECT_EQ(page->LabelAdressesControlees->text(), "Adresses contrôlées");
    page->RadioButtonControlerParDefaut->click();
    EXPECT_EQ(page->Tag(page->ListeAdressesControleesOuInterditesClient), P::ParametreSecurite_AdresseInterdite);
    EXPECT_EQ(page->LabelAdressesControlees->text(), "Adresses interdites");
    EXPECT_EQ(page->ListeAdressesControleesOuInterditesClient->GetRowCount(), page->ListeAdressesControleesOuInterditesClient->GetFixedRows() + 1);
    // The change of mode is itself a write, and the second option goes from false to true with it.
    EXPECT_EQ(Service->Appels, QuatreAppels(3, true, true, 0));
    // neither list touched
    EXPECT_EQ(Service->Plages[Ordinal(P::ParametreSecurite_AdresseControlee)].PlagesIpv4, Plage(1, 1).PlagesIpv4);
    EXPECT_EQ(Service->Plages[Ordinal(P::ParametreSecurite_AdresseInterdite)].PlagesIpv4, Plage(8, 15).PlagesIpv4);

    // the filter off: the application lists and boxes disabled, their contents still sent
    Service->Appels.clear();
    TVWCustomRadioCheck::SetCheckedSansClick(page->CheckBoxAdresseApplication, false);
    page->SurCheckBoxClick();
    EXPECT_FALSE(page->ListesApplications[1]->isEnabled());
    EXPECT_FALSE(page->CasesInterdiction[4]->isEnabled());
    // The filter is now off, while the mode chosen earlier stays on. Both travel in the same call,
    // so changing one must send the other as it stands.
    EXPECT_EQ(Service->Appels, QuatreAppels(3, false, true, 0));
    EXPECT_EQ(Service->Plages[Ordinal(P::ParametreSecurite_AdresseServeurHttp)].PlagesIpv4, Plage(20, 20).PlagesIpv4);
}

// A write is four separate calls and nothing undoes the first ones when a later one fails. The
// page therefore has to read the server again after a refusal, since what it displays may be only
// partly accepted.
TEST_F(ParametresSecurite, ARefusalShowsWhichPartAndTheServersValuesAgain)
{
    auto page = Page();
    Service->Refus = QStringLiteral("SetOptionsSecurite");
    page->TrackBarNiveauSecurite->setValue(1);
    // the first two went through, the third refused, the fourth never sent
    EXPECT_EQ(Service->Appels, QuatreAppels(1, true, false, 0).mid(0, 3));
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_TRUE(Boites->Boites[0].contains("Refusé par le serveur")) << Boites->Boites[0].toStdString();
    // The server's own text does not say which call failed, so the page adds the name of the part
    // to the same box.
    EXPECT_TRUE(Boites->Boites[0].contains("le mode et le filtrage")) << Boites->Boites[0].toStdString();
    // the page shows what the server holds: the level it did take
    EXPECT_EQ(page->TrackBarNiveauSecurite->value(), 1);
    // The level changes on the service alone, so the slider can reach 4 only if the refresh reads
    // it again.
    Service->Niveau = 4;
    page->Actualiser();
    EXPECT_EQ(page->TrackBarNiveauSecurite->value(), 4);
}

TEST_F(ParametresSecurite, DeletingRemovesTheFirstSelectedBlockOnly)
{
    TypePlagesIp trois;
    trois.PlagesIpv4 = {{{10, 0, 0, 1}, {10, 0, 0, 1}}, {{10, 0, 0, 3}, {10, 0, 0, 3}}, {{10, 0, 0, 5}, {10, 0, 0, 5}}};
    Service->Plages[Ordinal(P::ParametreSecurite_AdressePrivilegiee)] = trois;
    auto page = Page();
    TVWSkinListe* l = page->ListeAdressesPrivilegieesClient;
    ASSERT_EQ(page->Edition(P::ParametreSecurite_AdressePrivilegiee).NombreBlocsIp, 3);
    // Rows are counted with the headings, so the first block is at GetFixedRows() and this is the
    // second one.
    l->SelectionnerLigne(l->GetFixedRows() + 1);
    l->SelectionnerLigne(l->GetFixedRows() + 2);
    page->ListesSurSuppression(l);
    EXPECT_EQ(page->Edition(P::ParametreSecurite_AdressePrivilegiee).NomsBlocsIp, (QStringList{"10.0.0.1/32", "10.0.0.5/32"}));
    EXPECT_EQ(Service->Plages[Ordinal(P::ParametreSecurite_AdressePrivilegiee)].PlagesIpv4.size(), 2);
    // a block added through the dialog: written at once
    page->EditerBlocIp = [](TypeEditionBlocsIp& AEdition, int32_t) {
        TypePlagesIp p = AEdition.PlagesIp;
        p.PlagesIpv4.push_back({{172, 16, 0, 0}, {172, 16, 255, 255}});
        AEdition.PlagesIp = p;
        // The names shown for the blocks are derived from the ranges, so they are rebuilt after
        // the ranges change.
        AEdition.ConstruireDonneesAffichage();
        return true;
    };
    Service->Appels.clear();
    // An index equal to the number of blocks, one past the last, asks for a new block instead of
    // editing an existing one. Two blocks remain here, so the index is 2.
    page->EditerBloc(l, page->Edition(P::ParametreSecurite_AdressePrivilegiee).NombreBlocsIp);
    EXPECT_EQ(Service->Appels.size(), 4);
    EXPECT_EQ(page->Edition(P::ParametreSecurite_AdressePrivilegiee).NomsBlocsIp.value(2), "172.16.0.0/16");
}

// The first page is opened with the panel alone, and its other tab is hidden rather than merely
// not selected. The second is a full page on a cache that has no service.
TEST_F(ParametresSecurite, PanelOnlyModeAndNoService)
{
    auto seul = Page(true);
    EXPECT_EQ(seul->PageControlSecurite->currentWidget(), seul->TabSheetVoirLesConnexions);
    EXPECT_FALSE(seul->PageControlSecurite->isTabVisible(0));
    EXPECT_TRUE(seul->OkTPanelTitre->isHidden());
    // no service: everything empty, level 1, nothing checked, nothing written
    Service->Plages[Ordinal(P::ParametreSecurite_AdressePrivilegiee)] = Plage(1, 1);
    Cache->Service = nullptr;
    auto page = Page();
    // The service still holds level 3, so a 1 here cannot have come from it: the page shows its
    // own empty state.
    EXPECT_EQ(page->TrackBarNiveauSecurite->value(), 1);
    EXPECT_EQ(page->Edition(P::ParametreSecurite_AdressePrivilegiee).NombreBlocsIp, 0);
    for (TVWCheckBox* c : page->CasesInterdiction) EXPECT_FALSE(c->Checked());
    page->TrackBarNiveauSecurite->setValue(3);
    EXPECT_TRUE(Service->Appels.isEmpty());
}

// The tab "Journal des évènements de sécurité" reads the server's security category; the text comes
// decoded, so its declared encoding no longer counts; a journal that declares entities, or one cut
// short, shows an empty list.
TEST_F(ParametresSecurite, TheSecurityJournalReadsTheSecurityCategoryAndRefusesUnsafeTexts)
{
    const RefPtr<TServiceJournalEssai> journal(NewObject<TServiceJournalEssai>());
    auto page = Page();
    EXPECT_TRUE(page->GetJournal({QStringLiteral("SECURITE")}, 0).EstNil());   // no service: nothing to read
    Cache->Journal = RefPtr<IServiceFournisseurJournalEvenements>(journal.Get());
    // The pattern of one event; the message is put in with arg, so the cases differ only where
    // they need to.
    const QString evenement = QStringLiteral("<EVENT><MESSAGE>%1</MESSAGE></EVENT>");
    const struct
    {
        QString Texte;
        int32_t Evenements;   // -1: no document
    } cas[] = {
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><ROOT><JOURNALSUIVANT>false</JOURNALSUIVANT><EVENTS>") +
             evenement.arg(QStringLiteral("Adresse 10.0.0.1 suspendue après 3 essais")) + QStringLiteral("</EVENTS></ROOT>"),
         1},
        {QStringLiteral("<!DOCTYPE ROOT [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>]>"
                        "<ROOT><EVENTS><EVENT><MESSAGE>&b;</MESSAGE></EVENT></EVENTS></ROOT>"),
         -1},
        {QStringLiteral("<ROOT><EVENTS><EVENT>"), -1},
    };
    for (const auto& c : cas) {
        journal->Texte = c.Texte;
        // Emptied for each case, so that the first question read below belongs to this load and
        // not to the one before.
        journal->Questions.clear();
        page->FrameJournal->Charger();
        EXPECT_EQ(journal->Questions.value(0), QStringLiteral("SECURITE 0")) << c.Texte.left(60).toStdString();
        const TPageJournalEvenements& p = page->FrameJournal->PageCourante();
        // The value -1 keeps a text that gave no document apart from a document with zero events,
        // which a bare count would confuse.
        EXPECT_EQ(p.AvecDocument() ? p.Nombre() : -1, c.Evenements) << c.Texte.left(60).toStdString();
    }
}
