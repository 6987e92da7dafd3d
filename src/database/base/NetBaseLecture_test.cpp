// Opening, reading, creating, saving, copying and closing a persisted base.
#include "database/base/NetBaseTransEssai_testsupport.h"
#include "testing/MessageException.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a test that
// compares two results needs at least one side known to have content.
QByteArray Octets(const QString& ANom)
{
    QFile f(ANom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps the attempts to open in the order they are reported, with the modes as plain numbers.
// "echec 3 -> 2" reads as mode 3 failed and mode 2 comes next, so one list comparison checks the
// modes, their order and the fallback at once.
struct TEspionModes : TAvecInterfaces<TObjetInterfacable, IObservateurModeOuverture>
{
    VW_CLASS(TEspionModes, TObjetInterfacable)
public:
    TEspionModes() : inherited(true) {}
    void ModeOuvert(TypeModeOuvertureFichier AMode) override { Journal << QStringLiteral("ouvert %1").arg(int(AMode)); }
    void ModeEchoue(TypeModeOuvertureFichier AMode, TypeModeOuvertureFichier ASuivant) override
    {
        Journal << QStringLiteral("echec %1 -> %2").arg(int(AMode)).arg(int(ASuivant));
    }
    QStringList Journal;
};

// Stands in for the patch manager: it changes nothing in the base, notes the flag of each call and
// answers with a null result. The length of Appels therefore also tells how many times the patches
// ran.
struct TPatchsEssai : TAvecInterfaces<TObjetInterfacable, IGestionnairePatchs>
{
    VW_CLASS(TPatchsEssai, TObjetInterfacable)
public:
    TPatchsEssai() : inherited(true) {}
    RefPtr<IResultat> AppliquerPatchs(TNetBase*, bool AAncienneBase) override
    {
        Appels << AAncienneBase;
        return {};
    }
    QList<bool> Appels;
};

// Counts the notices of old content but keeps the bytes of new content, since those are compared
// with the file itself. Commands appended to the file are ignored, so the two records speak of
// content notices only.
struct TObservateurEcritureEssai : TAvecInterfaces<TObjetInterfacable, IObservateurEcritureFichierNetBase>
{
    VW_CLASS(TObservateurEcritureEssai, TObjetInterfacable)
public:
    TObservateurEcritureEssai() : inherited(true) {}
    void AncienContenu(TStream*) override { ++Anciens; }
    void NouveauContenu(TStream* AFlux) override
    {
        // The buffer takes the stream's full size and the stream is rewound before the read.
        // Without the rewind, a stream left at its end by the writer would give no bytes and leave
        // the buffer uninitialised.
        QByteArray b(qsizetype(AFlux->GetSize()), Qt::Uninitialized);
        AFlux->SetPosition(0);
        AFlux->Read(b.data(), b.size());
        Nouveaux << b;
    }
    void CommandesAjoutees(const QByteArray&, TStream*) override {}
    int32_t Anciens = 0;
    QList<QByteArray> Nouveaux;
};

// Refuses by throwing, not by a return value. The same controller thus shows how each way of
// saving carries the exception on: Enregistrer lets it out, EnregistrerCopieSous turns it into a
// result.
struct TRefusEcriture : TAvecInterfaces<TObjetInterfacable, IControleurPreEcriture>
{
    VW_CLASS(TRefusEcriture, TObjetInterfacable)
public:
    TRefusEcriture() : inherited(true) {}
    void Controler(TNetBase*) override { throw EExceptionControlePreEcriture(QStringLiteral("écriture refusée")); }
};

// A list that answers a given status for any file.
class TListeStatutEssai : public TListeFormattersEssai
{
    VW_CLASS(TListeStatutEssai, TListeFormattersEssai)
public:
    explicit TListeStatutEssai(int32_t AStatut) : FStatut(AStatut) {}
    // Answers without opening the file and leaves the reference parameters as the caller set them,
    // so the status is the one thing that differs from one case to the next.
    int32_t LireVersionFichier(uint8_t, const QString&, TypeClasseNetFormatter&, TypeVersion&, TypeProduitVelloriaWorks&,
                               RefPtr<IGestionSecretChiffrementSymetrique>&) override
    {
        return FStatut;
    }

private:
    int32_t FStatut;
};

// A plain structure with no reference count, subscribed by its address. A test has to unsubscribe
// it before it goes out of scope.
struct TEspionEvenementsBase
{
    void Sur(TObject*, TypeEvenementNetBase AEvenement) { Evenements.append(AEvenement); }
    QList<TypeEvenementNetBase> Evenements;
};

// The directory and the instantiator are new for each test, while the bases made within a test
// share that one instantiator. Replacing its list, patches or observer is how a test changes the
// surroundings of its bases. The bases are locals of the test bodies, so they are destroyed before
// the fixture removes the directory.
struct BaseFichierTest : ::testing::Test
{
    QTemporaryDir Dossier;
    RefPtr<TInstanciateurTransEssai> Instanciateur{NewObject<TInstanciateurTransEssai>()};

    QString Chemin(const QString& ANom) const { return Dossier.filePath(ANom); }
    std::unique_ptr<TBaseTransInstanciee> Nouvelle() { return std::make_unique<TBaseTransInstanciee>(Instanciateur.Get()); }
    // A new base with its file, its initial articles and two groups.
    std::unique_ptr<TBaseTransInstanciee> Creer(const QString& ANom)
    {
        // The two groups are added after the file exists and reach it through the explicit save.
        // The returned base still holds its file: a caller that wants to read the file with
        // another base must first let this one go, by a scope or by dropping the result.
        auto m = Nouvelle();
        m->Base()->CreerEtOuvrir(ANom, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
        m->Tables()->Groupe(QStringLiteral("Profs"));
        m->Tables()->Groupe(QStringLiteral("Élèves"));
        RefPtr<IResultat> r;
        m->Base()->Enregistrer(r, 0, 0, TypeProduitVelloriaWorks::PVW_MD, nullptr, 0, 0);
        return m;
    }
    // The result object is dropped, so a test sees a failed read only through an exception, which
    // MessageDe turns into text.
    void Lire(TBaseTransInstanciee* AMonde, const QString& ANom, const TModeOuvertureFichierDynArray& AModes = {},
              IObservateurModeOuverture* AObservateur = nullptr)
    {
        RefPtr<IResultat> r;
        AMonde->Base()->LireBaseDepuisFichiers(r, ANom, AModes, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD, false,
                                               AObservateur);
    }
};

} // namespace

TEST_F(BaseFichierTest, AWrittenBaseReadsBackWithItsArticlesIdentifierAndModes)
{
    const QString nom = Chemin("base.base");
    QStringList attendu;
    QString identifiant;
    {
        // The inner scope matters: the base must be destroyed, and its file released, before
        // another one reads the same path.
        auto m = Creer(nom);
        attendu = ContenuEssai(m->Tables());
        identifiant = m->Base()->GetIdentifiantBase();
        EXPECT_TRUE(m->Base()->EstChargee());
    }
    // Numbers follow the order of creation within a table: the initial group is 1, so Profs and
    // Élèves, added by Creer, are 2 and 3. The users have their own numbering and start again at
    // 1.
    EXPECT_EQ(attendu, QStringList({"G1 Administrateurs", "G2 Profs", "G3 Élèves", "U1 admin 0"}));

    auto lue = Nouvelle();
    const RefPtr<TEspionModes> espion(NewObject<TEspionModes>());
    // The creation above may already have asked for the modes, so the check is on the difference,
    // one more request, and not on the total.
    const int32_t avant = Instanciateur->ModesDemandes;
    // an empty list takes the customisation's modes
    Lire(lue.get(), nom, {}, espion.Get());
    EXPECT_EQ(Instanciateur->ModesDemandes, avant + 1);
    // The journal writes the mode as its number; 2 is GOF_LectureEcriture, which the next check
    // confirms by name. A single entry means that the first mode tried was the right one.
    EXPECT_EQ(espion->Journal, QStringList({"ouvert 2"}));
    EXPECT_EQ(lue->Base()->GetDernierModeOuverture(), TypeModeOuvertureFichier::GOF_LectureEcriture);
    EXPECT_EQ(ContenuEssai(lue->Tables()), attendu);
    EXPECT_EQ(lue->Base()->GetIdentifiantBase(), identifiant);
    EXPECT_TRUE(lue->Base()->EstChargee());
    EXPECT_TRUE(lue->Tables()->Chargee());

    // a second base cannot take the file while the first holds it read-write: every mode fails
    auto autre = Nouvelle();
    const RefPtr<TEspionModes> espion2(NewObject<TEspionModes>());
    EXPECT_NE(MessageDe([&] {
                  Lire(autre.get(), nom,
                       {TypeModeOuvertureFichier::GOF_LectureEcritureExclusive, TypeModeOuvertureFichier::GOF_LectureEcriture},
                       espion2.Get());
              }),
              "(rien)");
    // The list is tried in order: the exclusive mode, 3, fails and announces 2, then 2 fails with
    // nothing after it, which is reported as 0.
    EXPECT_EQ(espion2->Journal, QStringList({"echec 3 -> 2", "echec 2 -> 0"}));
    // A read that fails at the opening must leave the base as unloaded as before, with no file
    // held.
    EXPECT_FALSE(autre->Base()->EstChargee());
    EXPECT_FALSE(autre->Base()->Fichier()->EstOuvert());
}

TEST_F(BaseFichierTest, HeaderStatusesAreRefusedWithTheirText)
{
    const QString nom = Chemin("base.base");
    Creer(nom);
    struct Cas
    {
        int32_t Statut;
        std::string Attendu;
    };
    // The file on disk is a good one, written by Creer, so each refusal comes from the status
    // alone. Each row pairs a status with the full text expected, exception class included.
    const Cas cas[] = {
        {-2, "EExceptionNet: La base est en cours d'utilisation ou vos droits sur le fichier sont insuffisants."},
        {-3, "EExceptionNet: Le fichier n'existe pas !"},
        {-5, "EExceptionNet: La date limite d'accès à cette base client en contexte VOR est dépassée."},
        {-1, "EExceptionNet: Fichier invalide"},
    };
    for (const Cas& c : cas) {
        Instanciateur->Liste = NewObject<TListeStatutEssai>(c.Statut);
        // The base is made after the list is replaced, and anew for each row, so no state of a
        // refused reading reaches the next one.
        auto m = Nouvelle();
        EXPECT_EQ(MessageDe([&] { Lire(m.get(), nom); }), c.Attendu) << c.Statut;
        EXPECT_FALSE(m->Base()->EstChargee());
    }
    // a file written by a later program
    Instanciateur->Liste = nullptr;
    Instanciateur->Information = InformationApplicationEssai({8, 9, 0, 0});
    auto m = Nouvelle();
    EXPECT_EQ(MessageDe([&] { Lire(m.get(), nom); }),
              "EExceptionNet: La base que vous souhaitez ouvrir a été enregistrée avec une version supérieure");
}

TEST_F(BaseFichierTest, OnlyATableMissingFromTheFileGetsItsInitialArticles)
{
    const QString nom = Chemin("base.base");
    {
        auto m = Nouvelle();
        m->Base()->SansUtilisateurs = true;   // no DATA block for the users
        m->Base()->CreerEtOuvrir(nom, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
        m->Tables()->Groupe(QStringLiteral("Profs"));
        RefPtr<IResultat> r;
        m->Base()->Enregistrer(r, 0, 0, TypeProduitVelloriaWorks::PVW_MD, nullptr, 0, 0);
    }
    auto lue = Nouvelle();
    Lire(lue.get(), nom);
    // The groups come back as saved, G1 and G2, with no second set of initial articles. The user
    // table was absent from the file, so admin is created during the reading.
    EXPECT_EQ(ContenuEssai(lue->Tables()), QStringList({"G1 Administrateurs", "G2 Profs", "U1 admin 0"}));
}

TEST_F(BaseFichierTest, HoldingShiftRunsThePatchesAsForAnOlderBase)
{
    const QString nom = Chemin("base.base");
    Creer(nom);
    const RefPtr<TPatchsEssai> patchs(NewObject<TPatchsEssai>());
    Instanciateur->Patchs = patchs;
    auto m = Nouvelle();
    // Allowing the special opening is not enough by itself: the reading that follows, with no key
    // held, must still report false.
    m->Base()->SetOuvertureSpeciale(true);
    Lire(m.get(), nom);
    // The simulated key needs a window to receive it. The reading has to fall between press and
    // release, because the key must be down while the base is being read.
    QWindow fenetre;
    fenetre.show();
    QTest::keyPress(&fenetre, Qt::Key_Shift, Qt::ShiftModifier);
    Lire(m.get(), nom);
    // Releasing with no modifier puts the keyboard state back, so that Shift does not stay down
    // for later readings or other tests.
    QTest::keyRelease(&fenetre, Qt::Key_Shift, Qt::NoModifier);
    // a base that does not allow it ignores the key
    m->Base()->SetOuvertureSpeciale(false);
    QTest::keyPress(&fenetre, Qt::Key_Shift, Qt::ShiftModifier);
    Lire(m.get(), nom);
    QTest::keyRelease(&fenetre, Qt::Key_Shift, Qt::NoModifier);
    // One entry for each of the three readings: allowed without the key, allowed with it, then the
    // key without the permission. Only the second is treated as an older base.
    EXPECT_EQ(patchs->Appels, QList<bool>({false, true, false}));
    EXPECT_EQ(m->Base()->GetEtats() & (1u << EtatsNetBase::OuvertureSpeciale), 0u);
}

TEST_F(BaseFichierTest, ACreationCollidingWithAnInitialArticleIsReadAgainCorrected)
{
    const QString nom = Chemin("base.base");
    {
        // saved with no user, then a user created and appended as a command
        Instanciateur->AvecArticlesInitiaux = false;
        auto m = Nouvelle();
        m->Base()->CreerEtOuvrir(nom, {}, nullptr, 0, 0, TypeProduitVelloriaWorks::PVW_MD);
        // The controller has to be in place and the base locked before the user is created. A
        // table change is journalled only when both hold; otherwise Lots would stay empty and the
        // file would have no command to replay.
        const RefPtr<TControleurFichierEssai> controleur(NewObject<TControleurFichierEssai>(m->Base()));
        m->Base()->SetControleur(controleur.Get(), nullptr);
        m->Base()->SetVerrouillee(true);
        m->Tables()->Utilisateur(QStringLiteral("durand"), 0);
        // Lots holds the size of each batch received: one creation gives one batch of one command.
        EXPECT_EQ(controleur->Lots, QList<qsizetype>({1}));
    }
    // reading it makes the initial user first, which the replayed creation meets
    Instanciateur->AvecArticlesInitiaux = true;
    auto lue = Nouvelle();
    Lire(lue.get(), nom);
    // the users' initial article gave way to the replayed user; the empty groups got theirs
    EXPECT_EQ(ContenuEssai(lue->Tables()), QStringList({"G1 Administrateurs", "U1 durand 0"}));
    const QList<int32_t>& e = lue->Base()->Etats;
    const auto position = [&](int32_t AEtat) { return e.indexOf(AEtat); };
    // indexOf gives -1 for a state that was not recorded. Once 17 is known to be present, each
    // strict comparison below also proves that the next state is present: a missing 19 would be -1
    // and could not follow 17. The order checked is 17, 19, 21, 18, 9, 20.
    ASSERT_GE(position(17), 0);
    EXPECT_LT(position(17), position(19));
    EXPECT_LT(position(19), position(21));
    EXPECT_LT(position(21), position(18));
    EXPECT_LT(position(18), position(9));
    EXPECT_LT(position(9), position(20));
    // These states mark phases of the reading. One left set would make the loaded base behave as
    // if that phase were still going on.
    for (int32_t etat : {17, 18, 19, 20, 21, 9}) EXPECT_EQ(lue->Base()->GetEtats() & (1u << etat), 0u) << etat;
    EXPECT_TRUE(lue->Base()->EstChargee());
    EXPECT_TRUE(lue->Base()->Fichier()->EstOuvert());
}

TEST_F(BaseFichierTest, SavingTellsTheObserverAsAskedAndARefusedWriteLeavesTheFile)
{
    const QString nom = Chemin("base.base");
    const RefPtr<TObservateurEcritureEssai> observateur(NewObject<TObservateurEcritureEssai>());
    Instanciateur->Observateur = observateur;
    auto m = Creer(nom);
    // Creer has already written the file with this observer in place, so its records are emptied
    // to count only what follows.
    observateur->Nouveaux.clear();
    observateur->Anciens = 0;
    RefPtr<IResultat> r;
    m->Tables()->Groupe(QStringLiteral("Parents"));
    m->Base()->Enregistrer(r, 0, 0, TypeProduitVelloriaWorks::PVW_MD, nullptr, 0, 0);
    EXPECT_TRUE(observateur->Nouveaux.isEmpty());
    // The two saves differ only in the last argument: with 0 the observer hears nothing, with 2 it
    // receives the new content once, byte for byte what the file holds, and no old content.
    m->Base()->Enregistrer(r, 0, 0, TypeProduitVelloriaWorks::PVW_MD, nullptr, 0, 2);
    ASSERT_EQ(observateur->Nouveaux.size(), 1);
    EXPECT_EQ(observateur->Nouveaux[0], Octets(nom));
    EXPECT_EQ(observateur->Anciens, 0);
    EXPECT_EQ(m->Base()->GetVersionEnregistree(), m->Base()->GetVersionBase());

    // Taken before the refused save. The group added below makes the base in memory differ from
    // the file, so a write that went through would change these bytes.
    const QByteArray avant = Octets(nom);
    TEspionEvenementsBase espion;
    m->Base()->GetEvenements()->Abonner(TEvenementNetBase::De<&TEspionEvenementsBase::Sur>(&espion), false);
    m->Base()->AjouterControleurPreEcriture(RefPtr<TRefusEcriture>(NewObject<TRefusEcriture>()).Get());
    m->Tables()->Groupe(QStringLiteral("Direction"));
    EXPECT_EQ(MessageDe([&] { m->Base()->Enregistrer(r, 0, 0, TypeProduitVelloriaWorks::PVW_MD, nullptr, 0, 2); }),
              "EExceptionControlePreEcriture: écriture refusée");
    m->Base()->GetEvenements()->Desabonner(TEvenementNetBase::De<&TEspionEvenementsBase::Sur>(&espion));
    EXPECT_EQ(Octets(nom), avant);
    // Still the one notice of the earlier save: a refused write is not announced as new content.
    // The events show a start followed by a failure.
    EXPECT_EQ(observateur->Nouveaux.size(), 1);
    EXPECT_EQ(espion.Evenements, QList<TypeEvenementNetBase>({TypeEvenementNetBase::evt_DebutEnregistrer,
                                                               TypeEvenementNetBase::evt_EchecEcritureBase}));
    // The exception crosses Enregistrer, and the state bits raised for the write must come down on
    // that path too.
    EXPECT_EQ(m->Base()->GetEtats() & ((1u << EtatsNetBase::Ecriture) | (1u << EtatsNetBase::CreationSiAbsent)), 0u);
}

TEST_F(BaseFichierTest, SaveAsCopiesTheUsersFilesAndNeverLosesAnExistingFile)
{
    const QString nom = Chemin("B/base.base");
    // The users' files live in a folder named after the base without its extension: B/base beside
    // B/base.base. This call also creates B, where Creer then writes. C is created but C/copie is
    // not, so its appearance is the work of the copy.
    QDir().mkpath(Chemin("B/base/UTILISATEURS"));
    QDir().mkpath(Chemin("C"));
    {
        QFile f(Chemin("B/base/UTILISATEURS/x.util"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("réglages");
    }
    auto m = Creer(nom);
    RefPtr<IResultat> r;

    // Copying a base onto its own file is refused through the result, not by an exception. A null
    // result stands for success.
    m->Base()->EnregistrerCopieSous(r, nom, 2, true, false, 0.0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Il est impossible de créer une copie de la base courante sous le nom de "
                                              "la base d'origine (%1)").arg(nom));

    const QString copie = Chemin("C/copie.base");
    m->Base()->EnregistrerCopieSous(r, copie, 2, true, false, 0.0);
    // r still held the refusal above, so a null here also shows that the call resets it.
    EXPECT_EQ(r, nullptr) << (r ? r->GetMessage().toStdString() : std::string());
    EXPECT_EQ(Octets(Chemin("C/copie/UTILISATEURS/x.util")), QByteArray("réglages"));
    {
        // The copy is read in its own scope, so that its file is released before the next copy is
        // made over it.
        auto lue = Nouvelle();
        Lire(lue.get(), copie);
        EXPECT_EQ(ContenuEssai(lue->Tables()), ContenuEssai(m->Tables()));
    }

    // a copy that fails half-way leaves the file that was there as it was
    const QByteArray avant = Octets(copie);
    // Changes the base so that its content no longer matches the existing copy; otherwise a
    // wrongly replaced file could pass the byte comparison.
    m->Tables()->Groupe(QStringLiteral("Parents"));
    m->Base()->EchouerAvantEcriture = true;
    m->Base()->EnregistrerCopieSous(r, copie, 2, true, false, 0.0);
    m->Base()->EchouerAvantEcriture = false;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("disque plein"));
    EXPECT_EQ(Octets(copie), avant);
    // and a failed copy under a new name leaves nothing
    m->Base()->EchouerAvantEcriture = true;
    m->Base()->EnregistrerCopieSous(r, Chemin("C/neuve.base"), 2, true, false, 0.0);
    EXPECT_FALSE(QFileInfo::exists(Chemin("C/neuve.base")));

    // a refusing pre-write controller is the result
    m->Base()->EchouerAvantEcriture = false;
    m->Base()->AjouterControleurPreEcriture(RefPtr<TRefusEcriture>(NewObject<TRefusEcriture>()).Get());
    m->Base()->EnregistrerCopieSous(r, Chemin("C/autre.base"), 2, true, false, 0.0);
    ASSERT_NE(r, nullptr);
    // The controller's exception does not leave EnregistrerCopieSous: its message becomes that of
    // the result.
    EXPECT_EQ(r->GetMessage(), QStringLiteral("écriture refusée"));
}

TEST_F(BaseFichierTest, ClosingEmptiesTheBaseAndTellsANameChangeOnlyForANamedBase)
{
    for (const bool nommee : {false, true}) {
        auto m = nommee ? Creer(Chemin("base.base")) : Nouvelle();
        TEspionEvenementsBase espion;
        // Subscribed after the base is created or built, so the list holds the events of the
        // closing alone.
        m->Base()->GetEvenements()->Abonner(TEvenementNetBase::De<&TEspionEvenementsBase::Sur>(&espion), false);
        m->Base()->FermerBase(false, 0, 0, TypeProduitVelloriaWorks::PVW_MD, nullptr);
        m->Base()->GetEvenements()->Desabonner(TEvenementNetBase::De<&TEspionEvenementsBase::Sur>(&espion));
        // Both turns expect the same first and last events; the name change is expected only in
        // the turn where the base had a file name to lose.
        EXPECT_EQ(espion.Evenements.contains(TypeEvenementNetBase::evt_NomBaseChange), nommee);
        EXPECT_TRUE(espion.Evenements.startsWith(TypeEvenementNetBase::evt_AvantFermetureBase));
        EXPECT_EQ(espion.Evenements.last(), TypeEvenementNetBase::evt_ApresFermetureBase);
        EXPECT_FALSE(m->Base()->EstChargee());
        EXPECT_TRUE(m->Base()->GetNomFichier().isEmpty());
        // The named base came in with three groups from Creer, the other with no file at all, and
        // both must end up empty.
        EXPECT_EQ(m->Tables()->Groupes->NbArticles(), 0);
        EXPECT_FALSE(m->Base()->Fichier()->EstOuvert());
    }
}

TEST_F(BaseFichierTest, ABaseReadFromAStreamIsTheSameBase)
{
    const QString nom = Chemin("base.base");
    auto m = Creer(nom);
    // The options must agree on both sides: 2 goes with a complete writing, 0 with the other form,
    // and the reader is given the same value.
    for (const int32_t options : {0, 2}) {
        std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> f(
            NewObject<TBinaryFormatter>(QStringConverter::Utf8, NewObject<TBytesStream>(), true));
        m->Base()->EcrireFichierDans(f.get(), options == 2);
        // Writing leaves the stream at its end, and the reading starts from the current position.
        f->GetFlux()->SetPosition(0);
        auto copie = Nouvelle();
        RefPtr<IResultat> r;
        copie->Base()->LireBaseDepuisStream(r, f.get(), nullptr, nullptr, options);
        EXPECT_EQ(ContenuEssai(copie->Tables()), ContenuEssai(m->Tables())) << options;
        EXPECT_TRUE(copie->Base()->EstChargee());
        // Both reading states are checked in both turns, whichever of them the options raised.
        EXPECT_EQ(copie->Base()->GetEtats() & ((1u << EtatsNetBase::LectureFlux) | (1u << EtatsNetBase::LectureFluxComplet)), 0u);
    }
}
