// The persisted base: its states and the partial send, its events, its name, the versions of
// its data model (new identifier, rebuilt items, converters), the items a version does not have
// yet, the check of a file's writer version, the guard, the notification filter and the
// serialisation context.
#include "database/base/NetBaseEssai_testsupport.h"
#include "testing/MessageException.h"
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Keeps the whole list of events but only the latest sender, so a test can check both the number
// and the order of what was announced. Subscriptions hold this object's address, so it must stay
// in place until it is unsubscribed.
struct TEspionEvenements
{
    void Sur(TObject* ASender, TypeEvenementNetBase AEvenement)
    {
        Sender = ASender;
        Evenements.append(AEvenement);
    }
    TObject* Sender = nullptr;
    QList<TypeEvenementNetBase> Evenements;
};

// Gives each test a fresh base whose events go to Espion. No version is set here, so a test that
// needs items must call SetVersionBase first. The member order matters: destruction runs in
// reverse, so Instanciateur, handed over as a bare pointer, outlives Monde.
struct NetBaseTest : ::testing::Test
{
    void SetUp() override
    {
        Instanciateur = NewObject<TInstanciateurBaseEssai>();
        Monde = std::make_unique<TBaseInstanciee>(Instanciateur.Get());
        Base()->GetEvenements()->Abonner(TEvenementNetBase::De<&TEspionEvenements::Sur>(&Espion), false);
    }
    void TearDown() override
    {
        // Unsubscribing comes before the reset because destroying a base announces an event.
        // Espion is the last member and so the first destroyed; a base left alive and subscribed
        // until then would call into a dead object.
        Base()->GetEvenements()->Desabonner(TEvenementNetBase::De<&TEspionEvenements::Sur>(&Espion));
        Monde.reset();
    }
    TNetBaseEssai2* Base() const { return Monde->Base(); }
    // Gives null when no item has that name. The cast is unchecked, so this must not be called
    // once an item of another type is registered as GROUPES.
    TNetXiGroupesEssai* Groupes() const { return static_cast<TNetXiGroupesEssai*>(Base()->GetNetDonnee(QStringLiteral("GROUPES"))); }

    RefPtr<TInstanciateurBaseEssai> Instanciateur;
    std::unique_ptr<TBaseInstanciee> Monde;
    TEspionEvenements Espion;
};

} // namespace

TEST_F(NetBaseTest, StatesSwitchPartialSendingOnceAndTellTheTables)
{
    Base()->SetVersionBase({2, 0, 3, 0}, false);
    ASSERT_NE(Groupes(), nullptr);
    TFichierNetBaseEssai* f = Base()->FichierEssai();

    // State 5 drives partial sending. The repeated entry and the repeated exit must have no
    // effect: the file sees one switch to true, then one to false.
    Base()->EntrerEtat(5);
    Base()->EntrerEtat(5);
    EXPECT_EQ(f->Bascules, QList<bool>({true}));
    EXPECT_TRUE(f->GetEnvoiPartiel());
    Base()->SortirEtat(5);
    Base()->SortirEtat(5);
    EXPECT_EQ(f->Bascules, QList<bool>({true, false}));
    // a state not set, and states out of the set, change nothing
    Base()->SortirEtat(6);
    Base()->EntrerEtat(32);
    Base()->EntrerEtat(-1);
    EXPECT_EQ(Base()->GetEtats(), 0u);
    // The table item logs an entry as the state's number and an exit as its negative. Four calls
    // on state 5 leave just 5 and -5, and the refused 6, 32 and -1 leave no trace.
    EXPECT_EQ(Groupes()->Etats, QList<int32_t>({5, -5}));

    Base()->EntrerEtat(13);
    EXPECT_TRUE(Base()->EstChargee());
}

TEST_F(NetBaseTest, InitialArticlesModeFollowsTheStates)
{
    struct Cas
    {
        QList<int32_t> Etats;
        bool Attendu;
    };
    // State 17 turns the mode on whatever else is set. State 7 turns it on too, unless 8, 16 or 18
    // is also present. So {7, 8} gives false, while {7, 8, 17} gives true because 17 outweighs the
    // 8.
    const Cas cas[] = {
        {{}, false},     {{17}, true},        {{7}, true},          {{7, 8}, false},
        {{7, 16}, false}, {{7, 18}, false},   {{7, 8, 17}, true},
    };
    for (const Cas& c : cas) {
        for (int32_t e : c.Etats) Base()->EntrerEtat(e);
        EXPECT_EQ(Base()->GetModeArticlesInitiaux(), c.Attendu) << QDebug::toString(c.Etats).toStdString();
        // The same base serves every row, so the states must be left again or they would add up
        // and falsify the next row.
        for (int32_t e : c.Etats) Base()->SortirEtat(e);
    }
}

TEST_F(NetBaseTest, NamesAreFullPathsAndOnlyAChangeIsAnnounced)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString nom = dossier.filePath(QStringLiteral("ecole"));

    EXPECT_TRUE(Base()->SetNomFichier(nom, false));
    EXPECT_EQ(Base()->GetNomFichier(), nom + QStringLiteral(".base"));   // the file's own name
    EXPECT_EQ(Espion.Evenements, QList<TypeEvenementNetBase>({TypeEvenementNetBase::evt_NomBaseChange}));
    EXPECT_EQ(Espion.Sender, Base());

    // Setting the same name again still succeeds but announces nothing, so the count stays at 1.
    // The argument lacks the .base that the stored name carries, and that difference must not
    // count as a change.
    EXPECT_TRUE(Base()->SetNomFichier(nom, false));
    EXPECT_EQ(Espion.Evenements.size(), 1);

    // without the file the name is taken as it is, made absolute
    const QString relatif = QStringLiteral("relatif.base");
    EXPECT_TRUE(Base()->SetNomFichier(relatif, true));
    // The expected path is computed at run time because it depends on the current directory.
    EXPECT_EQ(Base()->GetNomFichier(), QFileInfo(relatif).absoluteFilePath());
    EXPECT_EQ(Espion.Evenements.size(), 2);
}

TEST_F(NetBaseTest, VersionsReadFromAFile)
{
    struct Cas
    {
        const char* Nom;
        int32_t Options;
        TypeVersion Lue;
        bool NouvelIdentifiant;
        bool Reconstruit;
    };
    const Cas cas[] = {
        {"2.1 sur 2.0.3", 0, {2, 1, 0, 0}, true, true},
        {"2.1 sur 2.0.3, identifiant gardé", TNetBase::OptionGarderIdentifiantSurVersion, {2, 1, 0, 0}, false, true},
        {"2.0.4 sur 2.0.3", 0, {2, 0, 4, 0}, false, true},
        {"quatrième numéro seul", 0, {2, 0, 3, 7}, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        // Declared before the base that receives its address, so that the base is destroyed first.
        TBaseXiEssai tables;
        TNetBaseEssai2* base = NewObject<TNetBaseEssai2>(0, &tables, c.Options, Instanciateur.Get(), Instanciateur->Information.Get());
        std::unique_ptr<TNetBase, FreeObjectDeleter> garde(base);
        base->SetVersionBase({2, 0, 3, 0}, false);
        base->SetIdentifiantBase(QStringLiteral("{IDENTIFIANT}"));
        TCustomNetDonnee* avant = base->GetNetDonnee(QStringLiteral("GROUPES"));
        // Read after the first version is set, so the difference taken later counts only the
        // constructions caused by the second call.
        const int32_t constructions = base->Constructions;
        ASSERT_EQ(base->Convertisseurs(), nullptr);

        base->SetVersionBase(c.Lue, true);
        EXPECT_NE(base->Convertisseurs(), nullptr);
        EXPECT_EQ(base->GetIdentifiantBase() != QStringLiteral("{IDENTIFIANT}"), c.NouvelIdentifiant);
        // The tables carry the base's identifier as their name, so they must follow it when it
        // changes and keep it when it does not.
        EXPECT_EQ(tables.NomBase(), base->GetIdentifiantBase());
        EXPECT_EQ(base->Constructions - constructions, c.Reconstruit ? 1 : 0);
        // a rebuilt item may reuse the freed one's address (the counter above shows the rebuild)
        if (!c.Reconstruit) {
            EXPECT_EQ(base->GetNetDonnee(QStringLiteral("GROUPES")), avant);
        }
        EXPECT_EQ(base->GetVersionBase(), c.Lue);
        EXPECT_EQ(base->GetVersionEcrivain(), c.Lue);
        EXPECT_EQ(base->GetVersionEnregistree(), c.Lue);
        // The tables belong to the caller and survive a rebuild; a newly made item must be
        // attached to the same one again.
        EXPECT_EQ(static_cast<TNetXi*>(base->GetNetDonnee(QStringLiteral("GROUPES")))->Table(), tables.Groupes);
    }
}

TEST_F(NetBaseTest, AVersionNotFromAFilePreparesNoConverterAndAnEmptyOneClearsTheItems)
{
    Base()->SetVersionBase({2, 5}, false);
    EXPECT_EQ(Base()->Convertisseurs(), nullptr);
    // The writer's version is known only from a file. A version set by the program leaves it
    // empty.
    EXPECT_EQ(Base()->GetVersionEcrivain(), TypeVersion());
    EXPECT_EQ(Base()->GetNombreNetDonnees(), 1);

    // a partial stream keeps its versions without conversion
    Base()->EntrerEtat(7);
    // State 7 overrides the true argument: the version counts as read, yet no converter is
    // prepared.
    Base()->SetVersionBase({2, 5, 1}, true);
    EXPECT_EQ(Base()->Convertisseurs(), nullptr);
    Base()->SortirEtat(7);

    Base()->SetVersionBase({}, false);
    EXPECT_EQ(Base()->GetNombreNetDonnees(), 0);
    EXPECT_EQ(Base()->GetVersionEcrivain(), TypeVersion());
}

TEST_F(NetBaseTest, AnItemOfALaterVersionLeavesItsTableADummyDelegate)
{
    Base()->SetVersionBase({2, 5}, false);
    EXPECT_NE(Base()->GetNetDonnee(QStringLiteral("GROUPES")), nullptr);
    EXPECT_EQ(Base()->GetNetDonnee(QStringLiteral("DROITS")), nullptr);
    RefPtr<IDelegueModifications> delegue;
    // At 2.5 the DROITS item does not exist, but its table does and still needs a delegate to
    // answer it, hence the dummy.
    Monde->Tables()->Droits->GetDelegueModifications(delegue);
    EXPECT_NE(dynamic_cast<TPersistanceBidonPourIdentsAuto*>(delegue.Get()), nullptr);
    Monde->Tables()->Groupes->GetDelegueModifications(delegue);
    // A table with an item has that item itself as delegate. The cast gives the address of the
    // item's interface part, which is what the table hands out.
    EXPECT_EQ(delegue.Get(), static_cast<IDelegueModifications*>(Groupes()));

    // once the base reaches the item's version, it is made
    delegue = nullptr;
    // The reference to the GROUPES item was dropped just above because a version change can
    // rebuild the items, and the old pointer would then be stale.
    Base()->SetVersionBase({3, 0}, false);
    EXPECT_NE(Base()->GetNetDonnee(QStringLiteral("DROITS")), nullptr);
    EXPECT_EQ(Base()->Tables().size(), 2u);
}

TEST_F(NetBaseTest, AFileOfALaterProgramIsRefused)
{
    struct Cas
    {
        int32_t Statut;
        TypeVersion Ecrivain;
        int32_t Attendu;
        bool Erreur;
    };
    const Cas cas[] = {
        {1, {9, 0, 1, 0}, -1, true},
        {1, {9, 0, 0, 9}, 0, false},   // only three numbers count
        {1, {8, 9, 9, 9}, 0, false},
        {2, {9, 0, 1, 0}, 0, false},   // a header not read correctly is not judged here
    };
    for (const Cas& c : cas) {
        // Made anew for each row, so the error of a refused version cannot be mistaken for one
        // from the next row.
        RefPtr<IErreur> erreur;
        EXPECT_EQ(Base()->VerifierVersionFichier(nullptr, c.Statut, c.Ecrivain, erreur), c.Attendu) << c.Ecrivain.EnChaine().toStdString();
        ASSERT_EQ(erreur != nullptr, c.Erreur);
        if (erreur) {
            EXPECT_EQ(erreur->GetMessage(), QStringLiteral("La base que vous souhaitez ouvrir a été enregistrée avec une version supérieure"));
        }
    }
}

TEST_F(NetBaseTest, GuardFilterContextAndAfterSalesFlags)
{
    EXPECT_TRUE(Base()->Entrer());
    // The guard does not nest: a second entry fails while it is held. The failed entry needs no
    // exit of its own, since a single Sortir frees the guard.
    EXPECT_FALSE(Base()->Entrer());
    Base()->Sortir();
    EXPECT_TRUE(Base()->Entrer());
    Base()->Sortir();

    // the filter lets a targeted notification reach only the listed images
    const TGUID image = TGUID::Parse("{11111111-2222-3333-4444-555555555555}");
    const TGUID autre = TGUID::Parse("{66666666-2222-3333-4444-555555555555}");
    Base()->AjouterIdentifiantImage(image);
    TFiltreCiblesCommandesModification filtre(Base());
    struct Cas
    {
        TGUID Cible;
        int32_t Autorisations;
        bool Avant;
        bool Apres;
    };
    // The last argument is both input and output. The filter can only turn true into false, as
    // with an unlisted target under 0x40000; with 0 the target is not checked. The last row shows
    // that a send already refused is not revived, even for a listed image.
    const Cas cas[] = {
        {image, 0x40000, true, true}, {autre, 0x40000, true, false}, {autre, 0, true, true}, {image, 0x40000, false, false},
    };
    for (const Cas& c : cas) {
        bool envoi = c.Avant;
        filtre.SurEnvoiNotification(nullptr, c.Cible, c.Autorisations, envoi);
        EXPECT_EQ(envoi, c.Apres);
    }
    // The filter works on the base's own list, so a removal told to the filter shows in the base.
    filtre.SurSuppressionIdentifiantImage(image);
    EXPECT_FALSE(Base()->ContientIdentifiantImage(image));

    // the context finds the items, the base and its tables
    Base()->SetVersionBase({2, 0}, false);
    const RefPtr<IContexteSerialisation> contexte = Base()->GetContexteSerialisation();
    EXPECT_EQ(contexte->GetObjet(QStringLiteral("GROUPES")), Groupes());
    EXPECT_EQ(contexte->GetObjet(QStringLiteral("NetBase")), Base());
    EXPECT_EQ(contexte->GetObjet(QStringLiteral("BaseXi")), Monde->Tables());

    // The call throws as long as the second indicator is off. Setting that indicator alone makes
    // the flags 2, so it occupies the second bit.
    EXPECT_EQ(MessageDe([&] { Base()->RefuserRetrogradationVOR(); }),
              "Exception: Impossible de rétrograder une base VOR en base Client");
    Base()->SetIndicateurVOR2(true);
    EXPECT_NO_THROW(Base()->RefuserRetrogradationVOR());
    EXPECT_EQ(Base()->GetFlagsSAV(), 2u);
}

TEST_F(NetBaseTest, ACopyTakesTheSourcesIdentityWithoutItsCustomisation)
{
    Base()->SetVersionBase({2, 0}, false);
    Base()->SetIdentifiantBase(QStringLiteral("{SOURCE}"));
    Base()->SetIndicateurVOR1(true);
    Base()->EntrerEtat(10);
    // The copy keeps a pointer to its source, so it must go first; as a local it is freed before
    // TearDown destroys the source.
    std::unique_ptr<TNetBase, FreeObjectDeleter> copie(Base()->Copie());
    EXPECT_EQ(copie->GetOptions(), TNetBase::OptionCopie);
    EXPECT_EQ(copie->Personnalisation(), nullptr);
    EXPECT_EQ(copie->SourceCopie(), Base());
    EXPECT_EQ(copie->GetIdentifiantBase(), QString());   // written empty in state 10
    EXPECT_TRUE(copie->GetIndicateurVOR1());
    EXPECT_TRUE(copie->GetEtats() & (1u << 10));
    EXPECT_EQ(copie->GetVersionBase(), TypeVersion({2, 0}));
    // its items do not take the tables over from the source's
    RefPtr<IDelegueModifications> delegue;
    Monde->Tables()->Groupes->GetDelegueModifications(delegue);
    // Source and copy share the tables. Had the copy's item become the delegate, changes to the
    // table would no longer reach the source's item.
    EXPECT_EQ(delegue.Get(), static_cast<IDelegueModifications*>(Groupes()));
}

TEST_F(NetBaseTest, TheLastEventIsTheDestruction)
{
    // Espion is replaced by a local recorder, so that the list checked below holds nothing but
    // what the destruction announces.
    Base()->GetEvenements()->Desabonner(TEvenementNetBase::De<&TEspionEvenements::Sur>(&Espion));
    TEspionEvenements fin;
    Base()->GetEvenements()->Abonner(TEvenementNetBase::De<&TEspionEvenements::Sur>(&fin), false);
    Monde->NetBase.reset();
    EXPECT_EQ(fin.Evenements, QList<TypeEvenementNetBase>({TypeEvenementNetBase::evt_DestructionBase}));
    // TearDown unsubscribes through Base(), so a live base with Espion subscribed must be put back
    // before the test ends.
    Monde->NetBase.reset(NewObject<TNetBaseEssai2>(0, Monde->Tables(), 0, Instanciateur.Get(), Instanciateur->Information.Get()));
    Base()->GetEvenements()->Abonner(TEvenementNetBase::De<&TEspionEvenements::Sur>(&Espion), false);
}

// A reader keeps the last item it found by its name's bytes: what it is told stays what the
// registry says, through another registration under that name, another base, a base made after
// one went, and an emptied registry.
TEST_F(NetBaseTest, AReadersMemoOfAnItemFoundByItsNamesBytesFollowsTheRegistry)
{
    Base()->SetVersionBase({2, 0}, false);
    ASSERT_NE(Groupes(), nullptr);
    const QByteArray groupes("GROUPES");
    // The test keeps ownership of this item while the base merely registers it. The last step
    // empties that registry before the item is freed.
    std::unique_ptr<TNetDonneeValeursEssai, FreeObjectDeleter> remplacant(NewObject<TNetDonneeValeursEssai>(QStringLiteral("GROUPES")));
    auto autre = std::make_unique<TBaseInstanciee>(Instanciateur.Get());
    autre->Base()->SetVersionBase({2, 0}, false);
    TCustomNetDonnee* const groupesAutre = autre->Base()->GetNetDonnee(QStringLiteral("GROUPES"));
    ASSERT_NE(groupesAutre, nullptr);
    // The two bases must hold distinct items under the same name; otherwise a memo that confused
    // the bases would go unnoticed.
    ASSERT_NE(groupesAutre, Groupes());

    // One memo serves all the steps, so each look-up starts from what the previous one left in it.
    // The order of the steps is therefore part of the test.
    TMemoNetDonnee memo;
    struct Etape
    {
        const char* Quoi;
        std::function<void()> Avant;
        std::function<TNetBase*()> Base;
        QByteArray Octets;
        std::function<TCustomNetDonnee*()> Attendu;
    };
    // Captured now because, after the replacement step, Groupes() would cast an item of another
    // type.
    TCustomNetDonnee* const groupesAvant = Groupes();
    const auto ici = [&]() -> TNetBase* { return Base(); };
    const auto laBas = [&]() -> TNetBase* { return autre->Base(); };
    // GROUPE is GROUPES less its last byte, so a memo that compared only the beginning of the name
    // would wrongly answer with the remembered item.
    const Etape etapes[] = {
        {"first look-up", {}, ici, groupes, [&] { return groupesAvant; }},
        {"the same again", {}, ici, groupes, [&] { return groupesAvant; }},
        {"a name not registered", {}, ici, "GROUPE", [] { return nullptr; }},
        {"registered again under the name", [&] { Base()->AjouterNetDonnee(remplacant.get()); }, ici, groupes,
         [&] { return remplacant.get(); }},
        {"another base", {}, laBas, groupes, [&] { return groupesAutre; }},
        {"a base made after that one went",
         [&] {
             // The old base goes before the new one is made, so the new one may get the same
             // address. A memo that recognised a base by its address alone could then return a
             // freed item.
             autre.reset();
             autre = std::make_unique<TBaseInstanciee>(Instanciateur.Get());
             autre->Base()->SetVersionBase({2, 0}, false);
         },
         laBas, groupes, [&] { return autre->Base()->GetNetDonnee(QStringLiteral("GROUPES")); }},
        {"back to the first base", {}, ici, groupes, [&] { return remplacant.get(); }},
        {"the registry emptied", [&] { Base()->ViderNetDonnees(); }, ici, groupes, [] { return nullptr; }},
    };
    for (const Etape& e : etapes) {
        // The action runs before the base and the expected item are fetched, because one step
        // replaces the other base and both pointers would be stale.
        if (e.Avant) e.Avant();
        TNetBase* const base = e.Base();
        TCustomNetDonnee* const attendu = e.Attendu();
        // The look-up without a memo confirms the registry's answer; the one with the memo must
        // then agree with it.
        EXPECT_EQ(base->GetNetDonneeParOctets(e.Octets), attendu) << e.Quoi;
        EXPECT_EQ(base->GetNetDonneeParOctets(e.Octets, memo), attendu) << e.Quoi;
    }
}
