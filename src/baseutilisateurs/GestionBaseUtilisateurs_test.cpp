/*
 * Runs the user base manager against real files in a temporary folder: creation, reopening,
 * damage, repair, refusal, replacement, streaming and transactions. The fixture gives its managers
 * one application information, one secret and one set of invokers, so that a file written through
 * one manager reads back through the next, and it records message boxes instead of showing them.
 * Most tests write a file, let its manager go so that the file is closed, alter the bytes or the
 * conditions, then load again and check the result code, the messages, the neighbouring files and
 * the bytes. The transaction tests also attach a controller that appends changes to the file, and
 * the last one puts a cipher that fails on demand in front of the real one.
 */
#include "baseutilisateurs/EvenementsBaseUtilisateurs.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "baseutilisateurs/InstanciateurBaseUTI.h"
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "core/DictionnaireExtensions.h"
#include "database/base/FichierReseau.h"
#include "testing/TailleFichiersLimitee.h"
#include "testing/OctetsBinaires.h"
#include "database/base/ControleurCommandesFichier.h"
#include "security/ErreursChiffrement.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace EssaiGestionBaseUtilisateurs {

// The boxes the manager shows, kept instead of shown.
class TMessagesNotesBaseUtilisateurs : public TAvecInterfaces<TObjetInterfacable, IGestionMessageSimple>
{
    VW_CLASS(TMessagesNotesBaseUtilisateurs, TObjetInterfacable)
public:
    TMessagesNotesBaseUtilisateurs() : inherited(true) {}
    // Answers mrOk at once, so a load that reports a problem goes on without a user. Only the text
    // is kept; title, buttons and the other arguments are dropped.
    int32_t AfficherMessage(bool, const QString& AMessage, const QString&, uint8_t, TMsgDlgButtons, QWidget*, bool, bool, uint8_t,
                            uint8_t) override
    {
        Messages << AMessage;
        return mrOk;
    }
    // Feeds the same list as AfficherMessage, so the expected message counts hold whichever kind
    // of box the manager chooses.
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString&, int32_t, uint8_t, TMsgDlgButtons, bool, uint8_t,
                                     uint8_t) override
    {
        Messages << AMessage;
        return mrOk;
    }
    int32_t GetParametre() override { return 0; }
    // In order of display, and kept for the whole test: a test that loads several times clears it
    // before it counts again.
    QStringList Messages;
};

// A file that cannot be opened gives an empty array, just as an empty file does. Two missing files
// would therefore compare equal, which is why a test may first check that the content is not
// empty.
QByteArray Contenu(const QString& AFichier)
{
    QFile f(AFichier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The old content is cut off first, so a short text leaves no tail of a longer file behind it. The
// QFile closes on return, so the bytes can be read back at once. A failed ASSERT leaves this
// function only: the calling test goes on.
void Ecrire(const QString& AFichier, const QByteArray& AOctets)
{
    QFile f(AFichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(AOctets);
}

// Counts the manager's announcements.
struct TCompteurEvenements
{
    int32_t Creations = 0;
    int32_t Liberations = 0;
    // The two handlers repeat the exact signatures of the two events, pointers by value here and
    // by constant reference below, because each is bound to its event type at compile time.
    void SurCreation(TBaseXiUTI*, TNetBaseUTI*) { ++Creations; }
    void SurLiberation(TBaseXiUTI* const&, TNetBaseUTI* const&) { ++Liberations; }
};

// A subscriber that counts its switches, and the instantiator that makes it.
struct TJournalAbonnes
{
    // The counts live outside the subscribers because they are read after those subscribers are
    // destroyed. The journal must outlive them and their instantiator, which hold only a plain
    // pointer to it.
    int32_t Crees = 0;
    int32_t Liberes = 0;
    int32_t Actives = 0;
    int32_t Desactives = 0;
};

class TAbonneBaseEssai : public TCustomAbonneEvenementsBaseUtilisateurs
{
    VW_CLASS(TAbonneBaseEssai, TCustomAbonneEvenementsBaseUtilisateurs)
public:
    TAbonneBaseEssai(TBaseXiUTI* ABaseXi, TNetBaseUTI* ANetBase, TJournalAbonnes* AJournal) : inherited(ABaseXi, ANetBase), FJournal(AJournal)
    {
        ++FJournal->Crees;
    }
    ~TAbonneBaseEssai() override { ++FJournal->Liberes; }
    // Only counts the switch and does not call the parent, so this subscriber listens to nothing.
    // What the tests measure is that the switches on and off balance.
    void Abonner(bool AActiver) override { ++(AActiver ? FJournal->Actives : FJournal->Desactives); }

private:
    TJournalAbonnes* FJournal;
};

class TInstanciateurAbonneEssai : public TCustomInstanciateurAbonneEvenementsBaseUtilisateurs
{
    VW_CLASS(TInstanciateurAbonneEssai, TCustomInstanciateurAbonneEvenementsBaseUtilisateurs)
public:
    explicit TInstanciateurAbonneEssai(TJournalAbonnes* AJournal) : FJournal(AJournal) {}

protected:
    // Called for a pair of bases; each call adds one to Crees through the constructor, so Crees
    // minus Liberes is the number of subscribers alive.
    TObject* CreerAbonne(TBaseXiUTI* ABaseXi, TNetBaseUTI* ANetBase) override
    {
        return NewObject<TAbonneBaseEssai>(ABaseXi, ANetBase, FJournal);
    }

private:
    TJournalAbonnes* FJournal;
};

class GestionBaseUtilisateurs : public ::testing::Test
{
protected:
    // Members are built in their order of declaration, not in the order of this list: Notes must
    // stay declared before Pile, which takes its pointer here.
    GestionBaseUtilisateurs()
        : Information(InformationConsoleEssai()), Notes(NewObject<TMessagesNotesBaseUtilisateurs>()),
          Pile(NewObject<TPileGestionMessageSimple>(Notes.Get())),
          Invocateurs(TypeGestionExceptionInvocationMultiple::geiAbandonner)
    {
        // The expected messages are compared in French, so the language cannot be left to the
        // machine's settings.
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        // The dictionary is global to the process, and the manager's boxes reach Notes through it.
        // The destructor takes the entry out again, otherwise the next test would find the stack
        // of a finished one.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->AjouterExtension(IPileGestionMessageSimple::IID, Pile.Get());
        Fichier = Dossier.filePath(QStringLiteral("Base.profils"));
    }
    ~GestionBaseUtilisateurs() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }

    // A new instantiator for each manager, but with the same secret: a base enciphered through one
    // manager could not be read by the next if each had its own.
    RefPtr<TInstanciateurBaseUTIMDClient> Instanciateur()
    {
        return RefPtr<TInstanciateurBaseUTIMDClient>(NewObject<TInstanciateurBaseUTIMDClient>(
            Information.Get(), nullptr, nullptr, Secret.Gestion.Get(), uint8_t(0), uint8_t(0), nullptr,
            GenreInterlocuteurServeurAdministre));
    }
    // An empty ANom gives a manager without a file, for bases fed from a stream. Options are 0, so
    // GetOptionCreation answers false here.
    RefPtr<TGestionBaseUtilisateurs> Gestion(const QString& ANom = QStringLiteral("Base.profils"))
    {
        RefPtr<TGestionBaseUtilisateurs> g(NewObject<TGestionBaseUtilisateurs>(Information.Get(), Instanciateur().Get(), &Invocateurs,
                                                                                nullptr, Dossier.path(), ANom, uint8_t(0)));
        // A fixed clock makes the names of backup copies predictable: this moment gives
        // "20241014153045.xprofils". It also puts two backups in the same second, which forces the
        // numbered name "20241014153045_1.xprofils".
        g->SetHorloge([] { return QDateTime(QDate(2024, 10, 14), QTime(15, 30, 45)); });
        return g;
    }
    // Sorted by name, so that the result can be compared with a literal list. Only backup copies
    // match: the bases end in ".profils", and the parts set aside by a repair have ".endommage-"
    // after that.
    QStringList Copies() const
    {
        return QDir(Dossier.path()).entryList({QStringLiteral("*.xprofils")}, QDir::Files, QDir::Name);
    }
    // A base file holding one data server of that name.
    void CreerFichier(const QString& ANomServeur, const QString& ANomFichier = QStringLiteral("Base.profils"))
    {
        RefPtr<TGestionBaseUtilisateurs> g = Gestion(ANomFichier);
        // The file must not exist yet: on an existing one Charger would answer Ouvert and the
        // helper would stop here, leaving its caller to go on without the expected content.
        ASSERT_EQ(g->Charger(false, false, false), ResultatsChargement::Cree);
        TypeServeurDonnees s{};
        g->GetBaseXi()->XiServeurDonnees()->ValeursParDefaut(s);
        s.GUID = TGUID::Creer().ToString();
        s.NomSysteme = ANomServeur;
        // CreerAvecControle answers the number of the new record, 0 meaning that it was refused.
        ASSERT_NE(g->GetBaseXi()->XiServeurDonnees()->CreerAvecControle(s), 0u);
        // The server was added to the base after its file was created, so it is saved here, before
        // the manager goes at the end of the function.
        ASSERT_TRUE(g->EnregistrerSiPossible());
    }
    // The base file of CreerFichier, its second half overwritten: what it now holds.
    QByteArray AbimerFichier()
    {
        CreerFichier(QStringLiteral("Lyon"));
        QByteArray abime = Contenu(Fichier);
        // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal
        // form. The minimum of 200 bytes also matters to the test that limits files to 64 bytes:
        // the copy is then sure to be cut short.
        EXPECT_GT(abime.size(), 200);
        // Overwrites from the middle to the end and keeps the size: in a file of 1000 bytes, bytes
        // 0 to 499 stay and 500 to 999 become 0xA5.
        for (qsizetype i = abime.size() / 2; i < abime.size(); ++i) abime[i] = char(0xA5);
        Ecrire(Fichier, abime);
        return abime;
    }
    // The loaded base writing its changes to its file, locked, as a server holds it; the
    // controller lives as long as the caller keeps it.
    static RefPtr<TControleurCommandesFichier> EcrireDansLeFichier(TGestionBaseUtilisateurs* G)
    {
        // The base gets plain pointers, so the caller keeps the returned reference while changes
        // are made and calls SetControleur(nullptr, nullptr) before letting it go. A local
        // controller declared after the manager is destroyed before it, and the base would
        // otherwise still point to it.
        TNetBaseUTI* base = G->GetNetBase();
        RefPtr<TControleurCommandesFichier> controleur(NewObject<TControleurCommandesFichier>(base));
        base->SetControleur(controleur.Get(), nullptr);
        base->SetVerrouillee(true);
        return controleur;
    }
    // A user of that name with its own login.
    static uint32_t CreerUtilisateur(TXiUtilisateur* ATable, const QString& ANom, int32_t AIndice)
    {
        TypeUtilisateur u{};
        ATable->ValeursParDefaut(u);
        u.Nom = ANom;
        // The index makes each login different, so users created in a loop do not clash on it.
        u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("login%1").arg(AIndice));
        return ATable->CreerAvecControle(u);
    }
    static void Renommer(TXiUtilisateur* ATable, uint32_t ANumero, const QString& ANom)
    {
        // Works on a copy of the record: the base changes only when the whole record is handed
        // back, with its other fields as they were read.
        TypeUtilisateur u = ATable->GetArticle(ANumero);
        u.Nom = ANom;
        ATable->ModifierAvecControle(ANumero, u);
    }
    static bool TientServeur(TGestionBaseUtilisateurs* G, const QString& ANom)
    {
        // Also false when the manager has no base, so a negative check alone does not prove that a
        // base was loaded. The tests pair it with a result code or with a server that must be
        // present.
        return G->GetBaseXi() && G->GetBaseXi()->XiServeurDonnees()->TrouverParNomSysteme(ANom) != 0;
    }

    // Declared first, hence destroyed last: the folder is removed with its files after the other
    // members are gone.
    QTemporaryDir Dossier;
    QString Fichier;
    TSecretEssai Secret;
    RefPtr<IInformationApplication> Information;
    RefPtr<TMessagesNotesBaseUtilisateurs> Notes;
    RefPtr<IPileGestionMessageSimple> Pile;
    // Managers keep a plain pointer to it, so it has to outlive them. Being shared, it also
    // announces the bases of every manager the test makes, helpers included.
    TGestionnaireInvocateursMultiples Invocateurs;
};

TEST_F(GestionBaseUtilisateurs, SansNomDeFichierRienNEstCree)
{
    // Neither folder nor name is given, and bit 0 of the options is set: 1 & 1 is not 0, so
    // GetOptionCreation answers true. Even so, and even when asked to save, Charger makes neither
    // a base nor a file.
    RefPtr<TGestionBaseUtilisateurs> g(NewObject<TGestionBaseUtilisateurs>(Information.Get(), Instanciateur().Get(), &Invocateurs,
                                                                            nullptr, QString(), QString(), uint8_t(1)));
    EXPECT_EQ(g->Charger(true, false, false), ResultatsChargement::SansFichier);
    EXPECT_EQ(g->GetBaseXi(), nullptr);
    EXPECT_EQ(g->GetNetBase(), nullptr);
    EXPECT_EQ(g->GetFluxFichier(), nullptr);
    EXPECT_TRUE(g->GetOptionCreation());
    EXPECT_TRUE(QDir(Dossier.path()).isEmpty());
}

TEST_F(GestionBaseUtilisateurs, CreationPuisOuvertureDuFichier)
{
    CreerFichier(QStringLiteral("Lyon"));
    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    // The manager was given the bare name "Base.profils" and its folder apart; the name it answers
    // is the two joined, as an absolute path.
    EXPECT_EQ(g->GetNomFichier(), QFileInfo(Fichier).absoluteFilePath());
    EXPECT_EQ(g->Charger(true, false, false), ResultatsChargement::Ouvert);
    EXPECT_TRUE(TientServeur(g.Get(), QStringLiteral("Lyon")));
    EXPECT_NE(g->GetFluxFichier(), nullptr);
    EXPECT_TRUE(Notes->Messages.isEmpty()) << Notes->Messages.join(u'\n').toStdString();
    EXPECT_TRUE(Copies().isEmpty());
}

// A damaged file is set aside whole before an empty base takes its place; two in the same
// second keep both copies.
TEST_F(GestionBaseUtilisateurs, FichierEndommageCopieDateeEtNouvelleBase)
{
    const QByteArray abime = AbimerFichier();

    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    EXPECT_EQ(g->Charger(false, false, false), ResultatsChargement::Remplace);
    ASSERT_EQ(Notes->Messages.size(), 1);
    // Only the start is compared, since the text in brackets gives the reason of the failed read
    // and depends on where the damage is met.
    EXPECT_TRUE(Notes->Messages[0].startsWith(QStringLiteral("Lecture de la base utilisateurs Base.profils impossible ("))) << Notes->Messages[0].toStdString();
    EXPECT_EQ(Copies(), QStringList{QStringLiteral("20241014153045.xprofils")});
    EXPECT_EQ(Contenu(Dossier.filePath(QStringLiteral("20241014153045.xprofils"))), abime);
    EXPECT_FALSE(TientServeur(g.Get(), QStringLiteral("Lyon")));
    EXPECT_NE(Contenu(Fichier), abime);
    // Lets go of the manager, and with it the open file, before another one opens the same path.
    g = nullptr;

    // the new base reads; damaged again in the same second, the first copy stays
    RefPtr<TGestionBaseUtilisateurs> relu = Gestion();
    EXPECT_EQ(relu->Charger(false, false, false), ResultatsChargement::Ouvert);
    relu = nullptr;
    // 26 bytes without any valid header: another way of being unreadable, and a content that tells
    // the second copy from the first.
    const QByteArray autre = QByteArray("autre contenu sans en-tete");
    Ecrire(Fichier, autre);
    // The manager is a temporary, destroyed at the end of this statement, so the file is closed
    // before the copies are read. The name with counter 0 is taken by the first copy, so the
    // second gets counter 1.
    EXPECT_EQ(Gestion()->Charger(false, false, false), ResultatsChargement::Remplace);
    EXPECT_EQ(Copies(), (QStringList{QStringLiteral("20241014153045.xprofils"), QStringLiteral("20241014153045_1.xprofils")}));
    EXPECT_EQ(Contenu(Dossier.filePath(QStringLiteral("20241014153045.xprofils"))), abime);
    EXPECT_EQ(Contenu(Dossier.filePath(QStringLiteral("20241014153045_1.xprofils"))), autre);
}

// A base whose appended changes are damaged before whole ones is repaired, not replaced: the
// changes before the damage stay, the rest is set aside beside the file, and the user is told.
TEST_F(GestionBaseUtilisateurs, ChangementsEndommagesReparesSansRemplacerLaBase)
{
    CreerFichier(QStringLiteral("Lyon"));
    // Offsets at which the appended batches start: the size of the file just before each change.
    // Index 0 is Nantes, 1 is Paris and 2 is Lille.
    std::vector<qsizetype> debuts;
    {
        RefPtr<TGestionBaseUtilisateurs> g = Gestion();
        ASSERT_EQ(g->Charger(false, false, false), ResultatsChargement::Ouvert);
        TNetBaseUTI* base = g->GetNetBase();
        const RefPtr<TControleurCommandesFichier> controleur = EcrireDansLeFichier(g.Get());
        for (const char* nom : {"Nantes", "Paris", "Lille"}) {
            debuts.push_back(qsizetype(QFileInfo(Fichier).size()));
            TypeServeurDonnees s{};
            g->GetBaseXi()->XiServeurDonnees()->ValeursParDefaut(s);
            s.GUID = TGUID::Creer().ToString();
            s.NomSysteme = QString::fromLatin1(nom);
            ASSERT_NE(g->GetBaseXi()->XiServeurDonnees()->CreerAvecControle(s), 0u);
        }
        // Detached while both objects live: the controller, declared last, goes first at the end
        // of this block.
        base->SetControleur(nullptr, nullptr);
    }
    QByteArray abime = Contenu(Fichier);
    // The file must reach past the start of the third batch. Without a batch after the damaged one
    // this would be an ordinary cut-off end and not the case under test.
    ASSERT_GT(abime.size(), debuts[2]);
    // Bytes 7 to 10 of the Paris batch now claim 1 << 24, that is 16777216 bytes, far more than
    // these few records fill. The batch of Lille behind it is untouched.
    abime.replace(debuts[1] + 7, 4, Le32(1 << 24));   // the size of the second batch
    Ecrire(Fichier, abime);

    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    // Answers Ouvert and not Remplace: a repair keeps the existing base, so callers see a normal
    // opening and only the message tells of the loss.
    EXPECT_EQ(g->Charger(false, false, false), ResultatsChargement::Ouvert);
    EXPECT_TRUE(TientServeur(g.Get(), QStringLiteral("Lyon")));
    EXPECT_TRUE(TientServeur(g.Get(), QStringLiteral("Nantes")));
    EXPECT_FALSE(TientServeur(g.Get(), QStringLiteral("Paris")));
    // Lille's own bytes are intact, but it follows the damage: reading stops at the first bad
    // batch and does not look for a later good one.
    EXPECT_FALSE(TientServeur(g.Get(), QStringLiteral("Lille")));
    EXPECT_TRUE(Copies().isEmpty());
    const QStringList deCote = QDir(Dossier.path()).entryList({QStringLiteral("Base.profils.endommage-*")}, QDir::Files);
    ASSERT_EQ(deCote.size(), 1) << QDir(Dossier.path()).entryList(QDir::Files).join(u' ').toStdString() << " / "
                                << Notes->Messages.join(u'\n').toStdString();
    // The two parts meet exactly at debuts[1]: what was set aside, put after what stays in the
    // file, gives back the damaged file byte for byte.
    EXPECT_EQ(Contenu(Dossier.filePath(deCote[0])), abime.mid(debuts[1]));
    EXPECT_EQ(Contenu(Fichier), abime.left(debuts[1]));
    ASSERT_EQ(Notes->Messages.size(), 1) << Notes->Messages.join(u'\n').toStdString();
    EXPECT_EQ(Notes->Messages[0], QStringLiteral("La base utilisateurs Base.profils était endommagée : les modifications qui précèdent "
                                                 "l'endroit endommagé sont gardées, la suite est mise de côté dans %1.")
                                      .arg(Dossier.filePath(deCote[0])));
}

// A damaged file whose copy cannot be made whole is left as it is: nothing replaces it, and no
// part of a copy is left to pass for a backup.
TEST_F(GestionBaseUtilisateurs, FichierEndommageSansCopiePossibleLaisseTelQuel)
{
    const QByteArray abime = AbimerFichier();

    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    {
        // Limits the size of files to 64 bytes while it lives. The damaged file has more than 200,
        // so its copy must break off part-way. The inner block ends the limit before the later
        // steps.
        TTailleFichiersLimitee disque(64);
        ASSERT_TRUE(disque.Active);
        EXPECT_EQ(g->Charger(false, false, false), ResultatsChargement::Echec);
    }
    // Two messages, in this order: the failed read that calls for a backup, then the failed backup
    // that forbids the replacement.
    ASSERT_EQ(Notes->Messages.size(), 2);
    EXPECT_TRUE(Notes->Messages[0].startsWith(QStringLiteral("Lecture de la base utilisateurs Base.profils impossible ("))) << Notes->Messages[0].toStdString();
    EXPECT_TRUE(Notes->Messages[1].startsWith(QStringLiteral("La copie de sauvegarde du fichier Base.profils n'a pas pu être faite (")))
        << Notes->Messages[1].toStdString();
    EXPECT_TRUE(Notes->Messages[1].endsWith(QStringLiteral(") : le fichier est laissé tel quel."))) << Notes->Messages[1].toStdString();
    // no text in the system's English
    EXPECT_FALSE(Notes->Messages[1].contains(QStringLiteral("File too large"))) << Notes->Messages[1].toStdString();
    EXPECT_EQ(Copies(), QStringList{});
    EXPECT_EQ(Contenu(Fichier), abime);
    g = nullptr;

    // with room again, the next start copies it and replaces it
    Notes->Messages.clear();
    // The failed attempt left no partial copy, so the plain dated name is still free and no "_1"
    // is needed.
    EXPECT_EQ(Gestion()->Charger(false, false, false), ResultatsChargement::Remplace);
    EXPECT_EQ(Copies(), QStringList{QStringLiteral("20241014153045.xprofils")});
    EXPECT_EQ(Contenu(Dossier.filePath(QStringLiteral("20241014153045.xprofils"))), abime);
}

// Files that this program must not read, or cannot open, are never replaced nor copied.
TEST_F(GestionBaseUtilisateurs, RefusEtVerrouLaissentLeFichierIntact)
{
    enum class TGenre { VersionUlterieure, AutreProduit, Verrou };
    struct TCas
    {
        TGenre Genre;
        const char* Message;
    };
    const TCas cas[] = {
        {TGenre::VersionUlterieure, "version supérieure"},
        {TGenre::AutreProduit, "mauvais nom de produit"},
        {TGenre::Verrou, "Le fichier Base.profils est en cours d'utilisation."},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Message);
        Notes->Messages.clear();
        // CreerFichier accepts only an absent file, so the one of the previous round is removed.
        // In the first round there is nothing to remove, and the result is ignored.
        QFile::remove(Fichier);
        if (c.Genre == TGenre::VersionUlterieure) {
            // a header of a later version is refused before anything is read
            auto e = EcrivainDeVersion(&Secret, {8, 0, 13, 0});
            RefPtr<IResultat> r;
            (*e)->EnregistrerCopieSous(r, Fichier, 2, false, true, 0);
            // No result at all counts as success. The message after << is evaluated only when the
            // check fails, and r is then not null.
            ASSERT_TRUE(!r || !r->EstErreur()) << r->GetMessage().toStdString();
        } else {
            CreerFichier(QStringLiteral("Lyon"));
        }
        const QByteArray avant = Contenu(Fichier);
        // Declared outside the condition so that the exclusive hold lasts through the load below.
        // Left empty in the two other cases.
        std::unique_ptr<TFichierReseau, FreeObjectDeleter> autre;
        // another open file description holds the file exclusively, as another process would
        if (c.Genre == TGenre::Verrou) autre.reset(TFichierReseau::CreateFichier(Fichier, 3, false, false, false));
        RefPtr<TGestionBaseUtilisateurs> g = Gestion();
        // The base is created ahead of the load so that its product can be changed first; Charger
        // then works with this pair.
        g->CreerBase();
        // a console of another product reads this product's file
        if (c.Genre == TGenre::AutreProduit) g->GetNetBase()->DefinirVersionEtProduit(TypeProduitVelloriaWorks::PVW_OKT, 0, 0);
        EXPECT_EQ(g->Charger(true, false, false), ResultatsChargement::Echec);
        g = nullptr;
        // Manager and lock both go before the file is read again: with the lock still held,
        // Contenu could fail to open it and answer an empty array.
        autre.reset();
        EXPECT_EQ(Contenu(Fichier), avant);
        EXPECT_TRUE(Copies().isEmpty());
        // Exactly one message: a refusal does not go on to the backup, which would add its own.
        ASSERT_EQ(Notes->Messages.size(), 1);
        // The expected texts hold accents in UTF-8, hence fromUtf8.
        EXPECT_TRUE(Notes->Messages[0].contains(QString::fromUtf8(c.Message))) << Notes->Messages[0].toStdString();
    }
}

TEST_F(GestionBaseUtilisateurs, BaseEnLectureSeuleSansEnregistrement)
{
    CreerFichier(QStringLiteral("Lyon"));
    const QByteArray avant = Contenu(Fichier);
    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    g->CreerBase();
    // Set on a base created beforehand, since the open mode must be known before Charger opens the
    // file.
    g->GetNetBase()->OptionsOuverture = 2;   // read-only only
    EXPECT_EQ(g->Charger(true, false, false), ResultatsChargement::Ouvert);
    EXPECT_EQ(g->GetNetBase()->GetDernierModeOuverture(), TypeModeOuvertureFichier::GOF_LectureSeule);
    // Answers true although the file is open read-only and, as the next line shows, nothing is
    // written: true here does not mean that the file was updated.
    EXPECT_TRUE(g->EnregistrerSiPossible());
    EXPECT_EQ(Contenu(Fichier), avant);
}

TEST_F(GestionBaseUtilisateurs, FluxAllerRetourAvecEtatsDesServeurs)
{
    CreerFichier(QStringLiteral("Lyon"));
    RefPtr<TGestionBaseUtilisateurs> source = Gestion();
    ASSERT_EQ(source->Charger(false, false, false), ResultatsChargement::Ouvert);
    TXiServeurDonnees* serveurs = source->GetBaseXi()->XiServeurDonnees();
    const uint32_t n = serveurs->TrouverParNomSysteme(QStringLiteral("Lyon"));
    TypeServeurDonnees s = serveurs->GetArticle(n);
    // State and current user are set to something other than their defaults, so that a stream that
    // left them out would be noticed.
    s.Etat = TypeEtatServeur::ES_EnService;
    s.UtilisePar = TGUID::Creer();
    ASSERT_TRUE(serveurs->Modifier(n, s));

    TBytesStream flux;
    source->EcrireFlux(&flux);
    // Without a file name, what this base holds can come only from the stream. CreerBase comes
    // first because LireFlux fills an existing pair.
    RefPtr<TGestionBaseUtilisateurs> copie = Gestion(QString());
    copie->CreerBase();
    copie->LireFlux(&flux);
    TXiServeurDonnees* lus = copie->GetBaseXi()->XiServeurDonnees();
    // The count is compared as well as Lyon's fields, so a server lost or read twice would show.
    ASSERT_EQ(lus->NbArticles(), serveurs->NbArticles());
    const TypeServeurDonnees l = lus->GetArticle(lus->TrouverParNomSysteme(QStringLiteral("Lyon")));
    EXPECT_EQ(l.GUID, s.GUID);
    EXPECT_EQ(l.Etat, TypeEtatServeur::ES_EnService);
    EXPECT_EQ(l.UtilisePar, s.UtilisePar);
}

TEST_F(GestionBaseUtilisateurs, RemplacerFichier)
{
    CreerFichier(QStringLiteral("Lyon"));
    const QString autre = Dossier.filePath(QStringLiteral("Autre.profils"));
    {
        RefPtr<TGestionBaseUtilisateurs> g = Gestion(QStringLiteral("Autre.profils"));
        ASSERT_EQ(g->Charger(false, false, false), ResultatsChargement::Cree);
        TypeServeurDonnees s{};
        g->GetBaseXi()->XiServeurDonnees()->ValeursParDefaut(s);
        s.GUID = TGUID::Creer().ToString();
        s.NomSysteme = QStringLiteral("Nantes");
        ASSERT_NE(g->GetBaseXi()->XiServeurDonnees()->CreerAvecControle(s), 0u);
        ASSERT_TRUE(g->EnregistrerSiPossible());
    }
    TCompteurEvenements compteur;
    // The handler is bound to a local variable while the invokers belong to the fixture: hence the
    // two calls of DesabonnerTout at the end, before compteur disappears.
    Invocateurs.GetInvocateur<TEvenementCreationBaseUtilisateurs>()->Abonner(
        TEvenementCreationBaseUtilisateurs::De<&TCompteurEvenements::SurCreation>(&compteur), false);
    Invocateurs.GetInvocateur<TEvenementLiberationBaseUtilisateurs>()->Abonner(
        TEvenementLiberationBaseUtilisateurs::De<&TCompteurEvenements::SurLiberation>(&compteur), false);
    TJournalAbonnes journal;
    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    ASSERT_EQ(g->Charger(false, false, false), ResultatsChargement::Ouvert);
    {
        // Made after the load, so no creation event is left to wait for: the dispatcher must make
        // a subscriber for the base it finds, which gives Crees = 1.
        TGestionEvenementsBaseUtilisateurs dispatcher(g.Get(), RefPtr<IInstanciateurAbonneEvenementsBaseUtilisateurs>(
                                                                   NewObject<TInstanciateurAbonneEssai>(&journal)).Get());
        EXPECT_EQ(journal.Crees, 1);   // the base already there
        // The first load has already announced a creation; from here on, only what the replacement
        // announces is counted.
        compteur = {};
        try {
            EXPECT_TRUE(g->RemplacerFichier(autre));
        } catch (const std::exception& E) {
            FAIL() << TexteException(E).toStdString() << " | " << Notes->Messages.join(u'|').toStdString();
        }
        // One replacement frees and remakes the pair twice. Pointers taken from GetBaseXi or
        // GetNetBase before the call are therefore stale after it, even though the manager is the
        // same.
        EXPECT_EQ(compteur.Liberations, 2);
        EXPECT_EQ(compteur.Creations, 2);
        // One subscriber from the start and one for each of the two new pairs make 3; two went
        // with their pairs, so one is alive.
        EXPECT_EQ(journal.Crees, 3);
        EXPECT_EQ(journal.Liberes, 2);   // each with its base
        EXPECT_TRUE(TientServeur(g.Get(), QStringLiteral("Nantes")));
        EXPECT_FALSE(TientServeur(g.Get(), QStringLiteral("Lyon")));

        // a copy onto the open file itself is refused: the replacement fails and says why
        const int32_t desactives = journal.Desactives;
        // Fichier is the manager's own file, which holds Nantes since the first replacement. After
        // the refusal it is loaded again, so the manager still has a usable base.
        EXPECT_THROW(g->RemplacerFichier(Fichier), Exception);
        EXPECT_TRUE(TientServeur(g.Get(), QStringLiteral("Nantes")));
        // Even a failed replacement goes through two pairs, and subscribers are switched off each
        // time.
        EXPECT_EQ(journal.Desactives - desactives, 2);

        // a copy the disk refuses half-way: the replacement fails, the manager's file stays whole
        CreerFichier(QStringLiteral("Rennes"), QStringLiteral("Troisieme.profils"));
        const QByteArray avant = Contenu(Fichier);
        ASSERT_FALSE(avant.isEmpty());
        {
            TTailleFichiersLimitee disque(64);
            ASSERT_TRUE(disque.Active);
            try {
                g->RemplacerFichier(Dossier.filePath(QStringLiteral("Troisieme.profils")));
                ADD_FAILURE() << "le remplacement devait échouer";
            } catch (const Exception& e) {
                // the write of the copy, not the opening of the other file
                EXPECT_TRUE(e.Message().contains(Fichier)) << e.Message().toStdString();
            }
        }
        EXPECT_EQ(Contenu(Fichier), avant);
        EXPECT_TRUE(TientServeur(g.Get(), QStringLiteral("Nantes")));
        EXPECT_FALSE(TientServeur(g.Get(), QStringLiteral("Rennes")));
        // The same call with the limit gone: two failed replacements have left nothing behind that
        // blocks a later one.
        EXPECT_TRUE(g->RemplacerFichier(Dossier.filePath(QStringLiteral("Troisieme.profils"))));
        EXPECT_TRUE(TientServeur(g.Get(), QStringLiteral("Rennes")));
    }
    // the dispatcher goes while the base lives: its subscriber goes with it, switched off once
    EXPECT_EQ(journal.Crees, journal.Liberes);
    EXPECT_EQ(journal.Actives, journal.Desactives);
    Invocateurs.GetInvocateur<TEvenementCreationBaseUtilisateurs>()->DesabonnerTout();
    Invocateurs.GetInvocateur<TEvenementLiberationBaseUtilisateurs>()->DesabonnerTout();
}

TEST_F(GestionBaseUtilisateurs, EtatDesServeursNotifie)
{
    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    ASSERT_EQ(g->Charger(false, false, false), ResultatsChargement::Cree);
    TBaseXiUTI* base = g->GetBaseXi();
    TXiServeurDonnees* serveurs = base->XiServeurDonnees();
    TypeServeurDonnees s{};
    serveurs->ValeursParDefaut(s);
    s.GUID = TGUID::Creer().ToString();
    s.NomSysteme = QStringLiteral("Lyon");
    const uint32_t n = serveurs->CreerAvecControle(s);
    ASSERT_NE(n, 0u);
    // The base itself holds this subscriber and gives it out by class. The test calls its handlers
    // directly, without a server to send the notifications.
    auto* abonne = dynamic_cast<TAbonneModificationEtatServeursUTI*>(base->GetObjet(TAbonneModificationEtatServeursUTI::StaticClass()));
    ASSERT_NE(abonne, nullptr);
    const TGUID guid = TGUID::Creer();
    QByteArray octets(16, '\0');
    // The handler takes the identifier as the 16 raw bytes of a TGUID in memory, not as text.
    std::memcpy(octets.data(), &guid, 16);

    // too short, or an unknown number: nothing changes and nothing raises
    abonne->SurModificationEtatServeurDonnees(n, TypeEtatServeur::ES_Lance, octets.left(15));
    abonne->SurModificationEtatServeurDonnees(n + 100, TypeEtatServeur::ES_Lance, octets);
    abonne->SurModificationEtatServeurSecondaire(1, TypeEtatServeur::ES_Lance, QByteArray());
    EXPECT_EQ(serveurs->GetArticle(n).Etat, TypeEtatServeur::ES_Arrete);

    // 21 bytes: the first 16 are the identifier and the 5 of "reste" are ignored. Longer data is
    // thus accepted where shorter data is not.
    abonne->SurModificationEtatServeurDonnees(n, TypeEtatServeur::ES_EnService, octets + QByteArray("reste"));
    EXPECT_EQ(serveurs->GetArticle(n).Etat, TypeEtatServeur::ES_EnService);
    EXPECT_EQ(serveurs->GetArticle(n).UtilisePar, guid);
}


// A copy saved under another name reads back whole: its parameters (the password policy) are
// written as the base's own file writes them.
TEST_F(GestionBaseUtilisateurs, CopieSousUnAutreNomRelue)
{
    CreerFichier(QStringLiteral("Lyon"));
    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    ASSERT_EQ(g->Charger(true, false, false), ResultatsChargement::Ouvert);
    for (uint8_t mode : {uint8_t(0), uint8_t(2)}) {
        SCOPED_TRACE(int(mode));
        const QString copie = Dossier.filePath(QStringLiteral("Copie%1.profils").arg(mode));
        RefPtr<IResultat> r;
        g->GetNetBase()->EnregistrerCopieSous(r, copie, mode, false, false, 0);
        ASSERT_TRUE(!r || !r->EstErreur()) << r->GetMessage().toStdString();
        // Only the sizes are compared; that the content is right is shown by loading the copy
        // below.
        EXPECT_EQ(Contenu(copie).size(), Contenu(Fichier).size());
        // The copy sits in the same folder, so its bare name is enough. The first manager stays
        // loaded on the original meanwhile.
        RefPtr<TGestionBaseUtilisateurs> lue = Gestion(QFileInfo(copie).fileName());
        EXPECT_EQ(lue->Charger(true, false, false), ResultatsChargement::Ouvert);
        EXPECT_TRUE(TientServeur(lue.Get(), QStringLiteral("Lyon")));
        EXPECT_TRUE(Notes->Messages.isEmpty()) << Notes->Messages.join(u'\n').toStdString();
        EXPECT_TRUE(Copies().isEmpty());
    }
}

}   // namespace EssaiGestionBaseUtilisateurs

namespace EssaiGestionBaseUtilisateurs {

// Users changed under transactions (their records enciphered several at a time) reach the file
// as they were left in memory: a transaction of more than a lot, a nested one committed into
// its parent, a nested one rolled back beside the parent's changes, an outer one rolled back,
// and changes made outside any transaction in between; the base read back holds them all.
TEST_F(GestionBaseUtilisateurs, ChangementsSousTransactionsRelusDuFichier)
{
    CreerFichier(QStringLiteral("Lyon"));
    std::vector<uint32_t> numeros;
    QStringList attendus;
    {
        RefPtr<TGestionBaseUtilisateurs> g = Gestion();
        ASSERT_EQ(g->Charger(false, false, false), ResultatsChargement::Ouvert);
        TNetBaseUTI* base = g->GetNetBase();
        const RefPtr<TControleurCommandesFichier> controleur = EcrireDansLeFichier(g.Get());
        TXiUtilisateur* t = g->GetBaseXi()->XiUtilisateur();
        // 17 users, so that i % 16 gives each padding from 0 to 15 once and index 16 starts again
        // at 0.
        for (int32_t i = 0; i < 17; ++i)
            numeros.push_back(CreerUtilisateur(t, QStringLiteral("Nom %1 %2").arg(i).arg(QString(i % 16, QLatin1Char('x'))), i));
        // names of every length, so that records end at every padding length
        const auto renommer = [&](int32_t AIndice, const QString& ANom) {
            Renommer(t, numeros[size_t(AIndice)],
                     QStringLiteral("%1 %2 %3").arg(ANom).arg(AIndice).arg(QString(AIndice % 16, QLatin1Char('y'))));
        };
        {
            const RefPtr<ITransactionBase> tr = base->DebuterTransaction(false);
            // Users 0 to 8 are renamed in one transaction, so that its records do not fit in a
            // single lot.
            for (int32_t i = 0; i < 9; ++i) renommer(i, QStringLiteral("Lot"));
            tr->Commit();
        }
        {
            const RefPtr<ITransactionBase> externe = base->DebuterTransaction(false);
            for (int32_t i = 9; i < 12; ++i) renommer(i, QStringLiteral("Externe"));
            // Users 9 to 11 belong to the parent and 12 to 14 to this nested transaction. All six
            // must reach the file, through the parent's commit.
            const RefPtr<ITransactionBase> interne = externe->DebuterSousTransaction();
            for (int32_t i = 12; i < 15; ++i) renommer(i, QStringLiteral("Interne"));
            interne->Commit();
            // Undoes only its own two changes: user 15 goes back to the name given at its
            // creation, and user 0 to "Lot 0 " from the first transaction, not to its creation
            // name.
            const RefPtr<ITransactionBase> annulee = externe->DebuterSousTransaction();
            renommer(15, QStringLiteral("Perdu"));
            renommer(0, QStringLiteral("Perdu"));
            annulee->Rollback();
            // The parent goes on after the rollback of its child, and this change must be
            // committed with its earlier ones.
            renommer(16, QStringLiteral("Apres"));
            externe->Commit();
        }
        {
            const RefPtr<ITransactionBase> tr = base->DebuterTransaction(false);
            // User 1 already has a committed name, "Lot 1 y", which the rollback must bring back.
            renommer(1, QStringLiteral("Annule"));
            tr->Rollback();
        }
        renommer(2, QStringLiteral("Hors transaction"));
        base->SetControleur(nullptr, nullptr);
        // The expected names are read from memory after the controller is detached, so the
        // comparison at the end shows that file and memory agree, not that either is right. The
        // checks on "Perdu" and "Annule" cover the rollbacks separately.
        for (uint32_t n : numeros) attendus << t->GetArticle(n).Nom;
    }
    EXPECT_TRUE(attendus.filter(QStringLiteral("Perdu")).isEmpty());
    EXPECT_TRUE(attendus.filter(QStringLiteral("Annule")).isEmpty());
    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    ASSERT_EQ(g->Charger(false, false, false), ResultatsChargement::Ouvert) << Notes->Messages.join(u'\n').toStdString();
    QStringList lus;
    // Read by the record numbers given at creation, so the file must keep the numbers as well as
    // the names.
    for (uint32_t n : numeros) lus << g->GetBaseXi()->XiUtilisateur()->GetArticle(n).Nom;
    EXPECT_EQ(lus, attendus);
    EXPECT_TRUE(Notes->Messages.isEmpty()) << Notes->Messages.join(u'\n').toStdString();
}

} // namespace EssaiGestionBaseUtilisateurs

namespace EssaiGestionBaseUtilisateurs {

// The base's record cipher, whose lots fail on demand.
class TChiffreurLotsEnEchecUTI : public TChiffreur
{
    VW_CLASS(TChiffreurLotsEnEchecUTI, TChiffreur)
public:
    // The flag and the counter belong to the secret that makes this cipher and are reached by
    // pointer: the test can switch the failure on or off after the cipher was made.
    TChiffreurLotsEnEchecUTI(RefPtr<IChiffreur> AReel, const bool* AEchouer, int32_t* ALots)
        : FReel(std::move(AReel)), FEchouer(AEchouer), FLots(ALots)
    {
    }
    // Single records go straight to the real cipher: they neither fail nor count as lots. Only
    // ChiffrerPlusieursVers does.
    QByteArray ChiffrerTampon(const void* ASource, int32_t ALongueur) override { return FReel->ChiffrerTampon(ASource, ALongueur); }
    int32_t TailleChiffree(int32_t ALongueur) override { return FReel->TailleChiffree(ALongueur); }
    void ChiffrerVers(const void* ASource, int32_t ALongueur, char* ADestination) override
    {
        FReel->ChiffrerVers(ASource, ALongueur, ADestination);
    }
    void ChiffrerPlusieursVers(const TMessageAChiffrer* AMessages, int32_t ANombre) override
    {
        // Counted before the failure is decided, so a refused lot shows in the count too.
        ++*FLots;
        // Writes the first message to its destination before throwing, so a caller that used its
        // buffers after a failure would be caught. AMessages must hold at least one message.
        if (*FEchouer) {
            // part of the work done before the failure, as a real one may leave it
            FReel->ChiffrerVers(AMessages[0].Source, AMessages[0].Longueur, AMessages[0].Destination);
            throw ExceptionEchecChiffrement();
        }
        FReel->ChiffrerPlusieursVers(AMessages, ANombre);
    }
    bool PeutDechiffrer() override { return FReel->PeutDechiffrer(); }
    bool TryDechiffrerTampon(const void* ASource, int32_t ALongueur, QByteArray& ASortie) override
    {
        return FReel->TryDechiffrerTampon(ASource, ALongueur, ASortie);
    }

private:
    RefPtr<IChiffreur> FReel;
    const bool* FEchouer;
    int32_t* FLots;
};

// The base's secret as it is, but for the cipher records are written with.
class TSecretLotsEnEchecUTI : public TAvecInterfaces<TObjetInterfacable, IGestionSecretChiffrementSymetrique>
{
    VW_CLASS(TSecretLotsEnEchecUTI, TObjetInterfacable)
public:
    explicit TSecretLotsEnEchecUTI(RefPtr<IGestionSecretChiffrementSymetrique> AReel) : inherited(true), FReel(std::move(AReel)) {}
    QByteArray EnregistrerSecret(TDateTime ADate, TypeStrategieCertificatChiffrement AStrategie, uint32_t AOptions) override
    {
        return FReel->EnregistrerSecret(ADate, AStrategie, AOptions);
    }
    TypeEmpreinteSha256 GetEmpreinteSecret() override { return FReel->GetEmpreinteSecret(); }
    // Handed over unwrapped: only the cipher in force, the one used for writing, can be made to
    // fail.
    RefPtr<IChiffreur> GetChiffreurPrecedent(TypeSensibiliteDonnees ASensibilite) override
    {
        return FReel->GetChiffreurPrecedent(ASensibilite);
    }
    RefPtr<IChiffreur> GetChiffreurEnVigueur(TypeSensibiliteDonnees ASensibilite) override
    {
        // One wrapper for sensitive data (index 1) and one for the rest (index 0), made at the
        // first request and kept. Each stays tied to the real cipher in force at that moment,
        // which suits a test where the secret does not change. Both add to the same count.
        RefPtr<IChiffreur>& c = FChiffreurs[ASensibilite == TypeSensibiliteDonnees::SD_Sensible ? 1 : 0];
        if (!c) c = RefPtr<IChiffreur>(NewObject<TChiffreurLotsEnEchecUTI>(FReel->GetChiffreurEnVigueur(ASensibilite), &Echouer, &Lots));
        return c;
    }
    bool ChangementEnAttente() override { return FReel->ChangementEnAttente(); }
    void OublierChiffreursPrecedents() override { FReel->OublierChiffreursPrecedents(); }
    void GetBlocs(QByteArray& AClient, QByteArray& ASupport, QByteArray& ABourrage, TypeEmpreinteSha1& AInfo) override
    {
        FReel->GetBlocs(AClient, ASupport, ABourrage, AInfo);
    }
    bool NecessiteRechiffrement(TypeStrategieCertificatChiffrement AStrategie) override
    {
        return FReel->NecessiteRechiffrement(AStrategie);
    }
    void RecrireSecretDansFlux(TStream& ASource, TStream& ADestination, TypeStrategieCertificatChiffrement AStrategie,
                               TDateTime ADate) override
    {
        FReel->RecrireSecretDansFlux(ASource, ADestination, AStrategie, ADate);
    }
    bool MettreAJourSecretDansFlux(TStream& AFlux, TypeStrategieCertificatChiffrement AStrategie, TDateTime ADate,
                                   bool ATolerer) override
    {
        return FReel->MettreAJourSecretDansFlux(AFlux, AStrategie, ADate, ATolerer);
    }

    bool Echouer = false;
    int32_t Lots = 0;   // enciphered, or tried

private:
    RefPtr<IGestionSecretChiffrementSymetrique> FReel;
    RefPtr<IChiffreur> FChiffreurs[2];
};

// A transaction whose records cannot be enciphered fails its commit: the file, the copies and
// the consoles receive none of it, the memory is as before it, and the next transaction goes
// through and reads back from the file. A transaction rolled back drops its records unenciphered.
TEST_F(GestionBaseUtilisateurs, TransactionDontLesArticlesNePeuventEtreChiffresRefuseeSansRienEcrire)
{
    CreerFichier(QStringLiteral("Lyon"));
    std::vector<uint32_t> numeros;
    QStringList attendus;
    {
        RefPtr<TGestionBaseUtilisateurs> g = Gestion();
        ASSERT_EQ(g->Charger(false, false, false), ResultatsChargement::Ouvert);
        TNetBaseUTI* base = g->GetNetBase();
        const RefPtr<TControleurCommandesFichier> controleur = EcrireDansLeFichier(g.Get());
        int32_t envois = 0;
        // Stands for what is sent to the consoles and counts the sendings. It refers to a local
        // variable that goes before the controller, so the controller must be detached by the end
        // of the block.
        controleur->Envoi = [&envois](const QByteArray&) { ++envois; };
        TXiUtilisateur* t = g->GetBaseXi()->XiUtilisateur();
        for (int32_t i = 0; i < 5; ++i) numeros.push_back(CreerUtilisateur(t, QStringLiteral("Nom %1").arg(i), i));
        const auto renommer = [&](int32_t AIndice, const QString& ANom) { Renommer(t, numeros[size_t(AIndice)], ANom); };
        const auto chiffreurs = Interroger<IChiffreurBase>(g->GetBaseXi()->GetFournisseurChiffreurs());
        ASSERT_TRUE(chiffreurs);
        // Kept in order to be wrapped now and put back at the end, once the failure has been
        // tested.
        const RefPtr<IGestionSecretChiffrementSymetrique> reel = chiffreurs->GetGestionSecret();
        const RefPtr<TSecretLotsEnEchecUTI> secret(NewObject<TSecretLotsEnEchecUTI>(reel));
        // Put in place after the five users were created, so their records were enciphered without
        // the wrapper and Lots starts at 0.
        chiffreurs->SetGestionSecret(secret.Get());
        const qint64 taille = QFileInfo(Fichier).size();
        const int32_t envoisAvant = envois;
        QStringList avant;
        for (uint32_t n : numeros) avant << t->GetArticle(n).Nom;
        // Set before the rolled-back transaction as well: if its records were enciphered as they
        // change, or on rollback, the failure and the count would show it.
        secret->Echouer = true;
        {
            const RefPtr<ITransactionBase> tr = base->DebuterTransaction(false);
            for (int32_t i = 0; i < 3; ++i) renommer(i, QStringLiteral("Annule %1").arg(i));
            tr->Rollback();
        }
        // Still 0 after three renames and a rollback: lots are enciphered at commit, not at each
        // change.
        EXPECT_EQ(secret->Lots, 0);
        {
            const RefPtr<ITransactionBase> tr = base->DebuterTransaction(false);
            for (int32_t i = 0; i < 3; ++i) renommer(i, QStringLiteral("Perdu %1").arg(i));
            // The error comes out of Commit itself, so a caller has to expect an exception there
            // and not only at the changes.
            EXPECT_THROW(tr->Commit(), EExceptionChiffrement);
        }
        // The three records went as one lot, and the lot was not tried a second time after the
        // failure.
        EXPECT_EQ(secret->Lots, 1);
        secret->Echouer = false;
        // Changes are appended to this file, so an unchanged size shows that nothing of the failed
        // transaction was written.
        EXPECT_EQ(QFileInfo(Fichier).size(), taille);
        EXPECT_EQ(envois, envoisAvant);
        QStringList apresEchec;
        for (uint32_t n : numeros) apresEchec << t->GetArticle(n).Nom;
        // The renames had already been made in memory when the commit failed; the transaction must
        // undo them all itself, as the test calls no Rollback.
        EXPECT_EQ(apresEchec, avant);
        {
            const RefPtr<ITransactionBase> tr = base->DebuterTransaction(false);
            // Users 1 and 2 were part of the failed transaction and 3 was not: records whose
            // change was refused can be changed again.
            for (int32_t i = 1; i < 4; ++i) renommer(i, QStringLiteral("Garde %1").arg(i));
            tr->Commit();
        }
        EXPECT_GT(QFileInfo(Fichier).size(), taille);
        // One more sending for three renamed users: a transaction goes out as a single batch.
        EXPECT_EQ(envois, envoisAvant + 1);
        // The real secret goes back while the wrapper still exists, and the controller is detached
        // next, before the block ends.
        chiffreurs->SetGestionSecret(reel.Get());
        base->SetControleur(nullptr, nullptr);
        for (uint32_t n : numeros) attendus << t->GetArticle(n).Nom;
    }
    EXPECT_TRUE(attendus.filter(QStringLiteral("Perdu")).isEmpty());
    EXPECT_TRUE(attendus.filter(QStringLiteral("Annule")).isEmpty());
    // Exactly users 1 to 3. Users 0 and 4 keep their first names, user 0 having been through both
    // abandoned transactions.
    EXPECT_EQ(attendus.filter(QStringLiteral("Garde")).size(), 3);
    // Reads with the fixture's ordinary secret, so the records that went through the wrapper must
    // be the same as those of the real cipher.
    RefPtr<TGestionBaseUtilisateurs> g = Gestion();
    ASSERT_EQ(g->Charger(false, false, false), ResultatsChargement::Ouvert) << Notes->Messages.join(u'\n').toStdString();
    QStringList lus;
    for (uint32_t n : numeros) lus << g->GetBaseXi()->XiUtilisateur()->GetArticle(n).Nom;
    EXPECT_EQ(lus, attendus);
    EXPECT_TRUE(Notes->Messages.isEmpty()) << Notes->Messages.join(u'\n').toStdString();
}

} // namespace EssaiGestionBaseUtilisateurs
