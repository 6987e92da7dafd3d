// Parameter files on real files, with real second processes: the lock (held by the flock
// command), a writer killed mid-save, an outside writer seen by the watcher.
#include "application/identite/InformationsSession.h"
#include "application/parametres/ParametresEssai_testsupport.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/LigneDeCommande.h"
#include "core/text/FichierTexte.h"
#include "platform/HostInfo.h"
#include <QRegularExpression>
#include "serialisation/xml/XMLUtils.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using TPersistance = TPersistanceParametresApplicatif;

// Every test gets its own lock folder and a short wait.
class ParametresApplicatif : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        SetLockFolder(FDossier.path() + QStringLiteral("/verrous"));
        TVerrouMachine::DefinirDelaiAttente(2000);
        FFichier = FDossier.path() + QStringLiteral("/sous/config.xcfg");
    }
    void TearDown() override
    {
        SetLockFolder(QString());
        TVerrouMachine::DefinirDelaiAttente(TVerrouMachine::DelaiAttenteParDefautMs);
    }
    RefPtr<TPersistance> Ouvrir() { return TPersistance::CreateSurFichierVersion(FFichier, nullptr, QStringLiteral("24.0.3")); }
    void Ecrire(const QByteArray& AOctets)
    {
        QDir().mkpath(QFileInfo(FFichier).path());
        QFile f(FFichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AOctets);
    }
    static QByteArray Lire(const QString& AFichier)
    {
        QFile f(AFichier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir FDossier;
    QString FFichier;
};

class TAbonne : public TAvecInterfaces<TObjetInterfacable, ITraitementModifExternePersistanceApplicatif>
{
    VW_CLASS(TAbonne, TObjetInterfacable)
public:
    TAbonne() : inherited(true) {}
    void SurModificationExterne(IPersistanceParametresApplicatif*, bool AEcritureEnCours) override
    {
        Appels.append(AEcritureEnCours);
    }
    QList<bool> Appels;
};

} // namespace

TEST_F(ParametresApplicatif, FichierAbsentPuisPremiereEcriture)
{
    const RefPtr<TPersistance> p = Ouvrir();
    EXPECT_FALSE(p->GetCorrompu());
    ASSERT_TRUE(p->GetNodeRoot());
    EXPECT_EQ(p->GetNodeRoot().NodeName(), "ROOT");
    EXPECT_FALSE(p->GetNodeRoot().HasChildNodes());
    EXPECT_FALSE(QFileInfo::exists(FFichier));
    EXPECT_TRUE(p->GetVersion().EstVide());

    const TNoeudDOM section = p->GetOuCreerNoeud(QStringLiteral("PARAMETRESSERVICENT"), 2, false);
    TXMLUtils::AjouterNoeudTexte(section, QStringLiteral("ADRESSE"), QStringLiteral("controleur.lan"));
    ASSERT_TRUE(p->EcrireFichier());
    const QByteArray octets = Lire(FFichier);
    EXPECT_TRUE(octets.startsWith("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << octets.constData();
    EXPECT_TRUE(octets.contains("<ROOT VERSION=\"24.0.3\">\r\n\t<PARAMETRESSERVICENT VERSION=\"2\">")) << octets.constData();

    const RefPtr<TPersistance> relu = Ouvrir();
    EXPECT_EQ(relu->GetVersion(), (TypeVersion{24, 0, 3}));
    TNoeudDOM noeud;
    bool modele = true;
    int32_t version = 0;
    ASSERT_TRUE(relu->TryGetNoeud(QStringLiteral("PARAMETRESSERVICENT"), noeud, modele, version));
    EXPECT_FALSE(modele);
    EXPECT_EQ(version, 2);
    EXPECT_EQ(TXMLUtils::ValeurTexte(noeud, QStringLiteral("ADRESSE"), {}), "controleur.lan");
}

TEST_F(ParametresApplicatif, Sections)
{
    Ecrire("<?xml version=\"1.0\"?><root VERSION=\"1.x\"><A/><B VERSION=\"7\"><C/></B></root>");
    const RefPtr<TPersistance> p = Ouvrir();
    EXPECT_FALSE(p->GetCorrompu());   // the root's case does not matter
    EXPECT_THROW(p->GetVersion(), EConvertError);
    TNoeudDOM noeud;
    bool modele = false;
    int32_t version = 42;
    EXPECT_FALSE(p->TryGetNoeud(QStringLiteral("ABSENTE"), noeud, modele, version));
    EXPECT_EQ(version, 42);
    EXPECT_TRUE(p->TryGetNoeud(QStringLiteral("A"), noeud, modele, version));
    EXPECT_EQ(version, 1);
    EXPECT_TRUE(p->TryGetNoeud(QStringLiteral("B/C"), noeud, modele, version));

    const TNoeudDOM b = p->GetOuCreerNoeud(QStringLiteral("B"), 0, false);
    EXPECT_TRUE(b.HasChildNodes());
    EXPECT_EQ(b.GetAttribute(QStringLiteral("VERSION")), "7");
    const TNoeudDOM a = p->GetOuCreerNoeud(QStringLiteral("A"), 0, false);
    EXPECT_FALSE(a.HasAttribute(QStringLiteral("VERSION")));
    const TNoeudDOM neuve = p->GetOuCreerNoeud(QStringLiteral("B"), 3, true);
    EXPECT_FALSE(neuve.HasChildNodes());
    EXPECT_EQ(neuve.GetAttribute(QStringLiteral("VERSION")), "3");
    EXPECT_EQ(SelectionnerNoeuds(p->GetNodeRoot(), QStringLiteral("B")).Length(), 1);
}

// Only what the bytes say makes a file corrupt.
TEST_F(ParametresApplicatif, FichierCorrompu)
{
    const QString corrompu = FDossier.path() + QStringLiteral("/sous/config.corrompu.xcfg");
    struct Cas { const char* contenu; const char* message; };
    const Cas cas[] = {
        {"<?xml version=\"1.0\"?><CONFIG/>", "root invalide"},
        {"<ROOT><A></ROOT>", "Erreur lecture fichier XML"},
        {"", "Erreur lecture fichier XML"},
    };
    for (const Cas& c : cas) {
        Ecrire(c.contenu);
        const RefPtr<TPersistance> p = Ouvrir();
        EXPECT_TRUE(p->GetCorrompu()) << c.contenu;
        EXPECT_FALSE(QFileInfo::exists(FFichier)) << c.contenu;
        EXPECT_EQ(Lire(corrompu), QByteArray(c.contenu)) << "only the last corrupt copy stays";
        const QByteArray rapport = Lire(corrompu + QStringLiteral(".txt"));
        EXPECT_TRUE(rapport.startsWith(QByteArray("\xEF\xBB\xBF") + c.message)) << rapport.constData();
        EXPECT_EQ(p->GetNodeRoot().NodeName(), "ROOT");
    }
    // Still corrupt in a later run, until the copy is deleted.
    const RefPtr<TPersistance> p = Ouvrir();
    EXPECT_TRUE(p->GetCorrompu());
    p->EffacerCorruption();
    EXPECT_FALSE(p->GetCorrompu());
    EXPECT_FALSE(QFileInfo::exists(corrompu));
    EXPECT_TRUE(QFileInfo::exists(corrompu + QStringLiteral(".txt")));
}

// The flock command holds the file's lock in another process: a read waits for it, and a wait
// beyond the bound raises without setting the file aside.
TEST_F(ParametresApplicatif, VerrouTenuParUnAutreProcessus)
{
    Ecrire("<ROOT><A/></ROOT>");
    const RefPtr<TPersistance> p = Ouvrir();
    const QString verrou = LockFileOf(TPersistance::NomVerrou(FFichier));
    ASSERT_TRUE(QFileInfo::exists(verrou));
    // Names differing only in case share the lock.
    EXPECT_EQ(TPersistance::NomVerrou(FFichier.toUpper()), TPersistance::NomVerrou(FFichier));

    QProcess tenant;
    tenant.start(QStringLiteral("flock"), {verrou, QStringLiteral("-c"), QStringLiteral("echo pris; sleep 0.8")});
    ASSERT_TRUE(tenant.waitForReadyRead(10000));
    QElapsedTimer t;
    t.start();
    p->LireFichier();
    EXPECT_GE(t.elapsed(), 500);
    EXPECT_FALSE(p->GetCorrompu());
    ASSERT_TRUE(tenant.waitForFinished(10000));

    TVerrouMachine::DefinirDelaiAttente(200);
    tenant.start(QStringLiteral("flock"), {verrou, QStringLiteral("-c"), QStringLiteral("echo pris; sleep 2")});
    ASSERT_TRUE(tenant.waitForReadyRead(10000));
    try {
        p->LireFichier();
        ADD_FAILURE() << "no error";
    } catch (const EVerrouMachine& e) {
        EXPECT_TRUE(e.Message().startsWith("Le fichier est réservé par un autre programme (verrou « Global\\")) << e.what();
    }
    EXPECT_FALSE(p->EcrireFichier());
    EXPECT_EQ(Lire(FFichier), "<ROOT><A/></ROOT>");
    EXPECT_FALSE(QFileInfo::exists(TPersistance::NomFichierCorrompu(FFichier)));
    tenant.waitForFinished(10000);
}

// A writer killed while it saves a large document leaves a whole file behind it: the writer
// stops once the new content is written, before it replaces the file, and is killed there.
namespace {
int GTubeEcrivain = -1;
void SignalerEtAttendre()
{
    (void)!write(GTubeEcrivain, "e", 1);
    for (;;) pause();
}
} // namespace

TEST_F(ParametresApplicatif, EcrivainTueEnCoursDEcriture)
{
    int tube[2];
    ASSERT_EQ(pipe(tube), 0);
    const pid_t enfant = fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        close(tube[0]);
        const RefPtr<TPersistance> p = Ouvrir();
        const TNoeudDOM s = p->GetOuCreerNoeud(QStringLiteral("GRANDE"), 1, true);
        for (int i = 0; i < 60000; ++i) TXMLUtils::AjouterNoeudInt(s, QStringLiteral("V"), i);
        if (!p->EcrireFichier()) _exit(1);
        TXMLUtils::AjouterNoeudInt(s, QStringLiteral("V"), 60000);
        GTubeEcrivain = tube[1];
        DetailFichierTexte::GAvantRemplacement = &SignalerEtAttendre;
        p->EcrireFichier();
        _exit(2);   // the save came back: never killed inside it
    }
    close(tube[1]);
    char c = 0;
    // the writer's one byte, from inside its second save
    const ssize_t lus = read(tube[0], &c, 1);
    kill(enfant, SIGKILL);
    int statut = 0;
    waitpid(enfant, &statut, 0);
    close(tube[0]);
    ASSERT_EQ(lus, 1) << "the writer ended before its save";
    EXPECT_EQ(c, 'e');
    ASSERT_TRUE(WIFSIGNALED(statut) && WTERMSIG(statut) == SIGKILL);
    // the first save whole, nothing of the second
    const RefPtr<TPersistance> p = Ouvrir();
    EXPECT_FALSE(p->GetCorrompu());
    EXPECT_EQ(SelectionnerNoeuds(p->GetNodeRoot(), QStringLiteral("GRANDE/V")).Length(), 60000);
}

// With a subscriber, a save never overwrites an outside change it has not seen; the watcher
// tells it once per outside change, and not of its own saves.
TEST_F(ParametresApplicatif, ModificationExterne)
{
    const RefPtr<TPersistance> p = Ouvrir();
    const RefPtr<TAbonne> abonne(NewObject<TAbonne>());
    p->SetTraitementModifExterne(abonne.Get());
    ASSERT_TRUE(p->EcrireFichier());
    p->SetAvecServiceVelloriaSurveillance(true);
    EXPECT_TRUE(p->GetAvecServiceVelloriaSurveillance());

    const auto tourner = [](int ADureeMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ADureeMs) {
            TServicesApplication::Invoquer(TypeDeclenchementServiceVelloria::dsvIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    };
    ASSERT_TRUE(p->EcrireFichier());
    tourner(500);
    EXPECT_TRUE(abonne->Appels.isEmpty());

    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"),
                                {QStringLiteral("-c"), "printf '<ROOT><AUTRE/></ROOT>' > '" + FFichier + ".tmp' && mv -f '" +
                                                           FFichier + ".tmp' '" + FFichier + "'"}),
              0);
    tourner(1500);
    EXPECT_EQ(abonne->Appels, QList<bool>{false});

    // The same once more, found by a save before the watcher runs.
    p->SetAvecServiceVelloriaSurveillance(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), "touch '" + FFichier + "'"}), 0);
    EXPECT_FALSE(p->EcrireFichier());
    EXPECT_EQ(abonne->Appels, (QList<bool>{false, true}));
    EXPECT_EQ(Lire(FFichier), "<ROOT><AUTRE/></ROOT>");
    EXPECT_TRUE(p->EcrireFichier());
}

TEST_F(ParametresApplicatif, ReInitialiserAvecCopieDatee)
{
    Ecrire("<ROOT><A/></ROOT>");
    const RefPtr<TPersistance> p = Ouvrir();
    p->ReInitialiserDocument(true);
    EXPECT_FALSE(p->GetNodeRoot().HasChildNodes());
    const QStringList copies = QDir(QFileInfo(FFichier).path()).entryList({QStringLiteral("config_*.xcfg")});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^config_\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}\\.xcfg$")).match(copies[0]).hasMatch());
    EXPECT_EQ(Lire(QFileInfo(FFichier).path() + u'/' + copies[0]), "<ROOT><A/></ROOT>");
}

TEST_F(ParametresApplicatif, SuffixeDeLaLigneDeCommande)
{
    const RefPtr<IInformationApplication> information = InscrireInformationEssai();
    const RefPtr<IDossierSpecial> dossier(NewObject<TDossierFixe>(FDossier.path() + u'/'));
    const QString exe = QFileInfo(HostInfo::ExecutablePath()).completeBaseName();
    struct Cas { QStringList parametres; QString attendu; };
    const Cas cas[] = {
        {{}, exe + ".xcfg"},
        {{"-ForcerSuffixeXFCGApp", "TEST"}, exe + "_TEST.xcfg"},
        {{"-ForcerSuffixeXFCGApp", "../autre"}, {}},
        {{"-ForcerSuffixeXFCGApp", "a/b"}, {}},
        {{"-ForcerSuffixeXFCGApp", "a\\b"}, {}},
        {{"-ForcerSuffixeXFCGApp", ".."}, {}},
    };
    for (const Cas& c : cas) {
        TLigneDeCommande::DefinirParametres(QStringList{QStringLiteral("console")} + c.parametres);
        if (c.attendu.isEmpty()) {
            EXPECT_THROW(TPersistance::CreatePourApplication(dossier.Get(), nullptr), EFichierParametres) << c.parametres.join(' ').toStdString();
            continue;
        }
        const RefPtr<TPersistance> p = TPersistance::CreatePourApplication(dossier.Get(), nullptr);
        EXPECT_EQ(p->GetNomFichier(), FDossier.path() + u'/' + c.attendu);
        EXPECT_EQ(p->GetNiveauDossierSpecial(), TypeNiveauDossierSpecial::NDS_Application);
        EXPECT_EQ(p->EcrireFichier(), true);
        EXPECT_EQ(p->GetVersion(), information->GetVersion());
    }
    TLigneDeCommande::DefinirParametres({});
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->SupprimerExtension(IInformationApplication::IID);
}
