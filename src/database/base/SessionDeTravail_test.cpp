// The work session, the annex data of service calls (the mode checks on both sides, the
// read-only flag, the transaction around an executed call, the permissions taken from this
// side's own description) and the path proposed when a base file is chosen.
#include "core/DictionnaireExtensions.h"
#include "database/base/NetBaseEssai_testsupport.h"
#include "database/base/SessionsUtilisateursEssai_testsupport.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "testing/MessageException.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The order fixes the numbers used to invoke the methods further down: Toucher is 3 and
// ToucherEnModeExclusif is 4.
#define VW_SERVICE_IServiceBaseEssai(METHODE) \
    METHODE(void, Toucher)                    \
    METHODE(void, ToucherEnModeExclusif)
VW_SERVICE_INVOCABLE(IServiceBaseEssai, "{D7E2A415-3B96-4C08-8F51-62A0C9E4B173}", VW_SERVICE_IServiceBaseEssai)

namespace {

// The current session, whose access mode the test sets.
class TSessionModesEssai : public TSessionUtilisateurEssai
{
    VW_CLASS(TSessionModesEssai, TSessionUtilisateurEssai)
public:
    // Keeps the address and not the value, so a mode changed after construction shows at the next
    // call.
    explicit TSessionModesEssai(const bool* AConsultation) : FConsultation(AConsultation) {}
    TypeInfosConnexionSession GetInfosConnexion() override
    {
        TypeInfosConnexionSession i{};
        // The check compares Statut with ModeAccesConsultation; 0 stands for a session that is not
        // consulting.
        i.Statut = TypeStatutConnexion(*FConsultation ? ModeAccesConsultation : 0);
        return i;
    }

private:
    const bool* FConsultation;
};

// The services the checks ask: the current session's access mode and the exclusive-use state.
class TServicesModesEssai
    : public TAvecInterfaces<TGestionSessionsUtilisateursEssai, IAccesseurLectureSessionCourante, IConsultationEtatModeExclusif>
{
    VW_CLASS(TServicesModesEssai, TGestionSessionsUtilisateursEssai)
public:
    // The object is its own accessor, so one instance answers for the sessions and for the
    // exclusive-use state.
    RefPtr<IAccesseurLectureSessionCourante> GetAccesseurSessionCourante() override { return RefPtr<IAccesseurLectureSessionCourante>(this); }
    RefPtr<ISessionUtilisateur> GetSessionCourante() override { return Session; }
    bool GetModeExclusifServeur() override { return Serveur; }
    bool GetModeExclusifClient() override { return Client; }

    bool Serveur = false;
    bool Client = false;
    bool Consultation = false;
    // Points at the Consultation field of this same object: setting that field changes what the
    // session reports.
    RefPtr<ISessionUtilisateur> Session{NewObject<TSessionModesEssai>(&Consultation)};
};

// Records EstActive at the moment of each notification, which also proves that the flag changes
// before subscribers are told.
struct TEspionSession
{
    void Sur(ISessionDeTravail* ASession) { Actives.append(ASession->EstActive()); }
    QList<bool> Actives;
};

// Counts the calls that reach a method body, so a refused call can be told from one that ran.
class TServiceBaseEssai : public TAvecInterfaces<TServiceInvocable, IServiceBaseEssai>
{
    VW_CLASS(TServiceBaseEssai, TServiceInvocable)
public:
    using inherited::inherited;
    void Toucher() override { ++Appels; }
    void ToucherEnModeExclusif() override { ++Appels; }
    int32_t Appels = 0;

protected:
    void DeclarerProxies() override
    {
        const RefPtr<TInfoServiceInvocable> d = DescriptionDe<IServiceBaseEssai>();
        // The permission is put on this side's own description of the method; Toucher gets none.
        d->GetMethodeParNom(QStringLiteral("ToucherEnModeExclusif"))->AutorisationsSpeciales = 0x80;
        AjouterProxy(RefPtr<TProxyGeneriqueServiceInvocable>(NewObject<TProxyGeneriqueServiceInvocable>(d.Get(), 0xFFFFFFFF, false)).Get());
    }
};

struct AnnexesTest : ::testing::Test
{
    // The services must be registered before Recevoir, because Deserialiser looks them up while it
    // reads the handler. The assertion stops a test early if either lookup failed, since the
    // checks would then be off without a sign.
    void SetUp() override
    {
        TSetupBaseXi::SetBaseTrans(Monde.Tables(), Fournisseur.Get());
        // The two lookups use different dictionaries: sessions come from the application-wide one,
        // the exclusive-use state from the base's own extensions.
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionSessionsUtilisateurs::IID}, Services.Get());
        Monde.Tables()->Extensions()->Ajouter<IConsultationEtatModeExclusif>(Services.Get());
        Gestion = Recevoir(true);
        ASSERT_TRUE(Gestion->ControlesActifs());
    }
    void TearDown() override
    {
        Gestion = nullptr;
        // This dictionary outlives the fixture, so an entry left in it would reach the following
        // tests. The loop after it then climbs from the current transaction to its parents until
        // none is left, in case a test stopped halfway.
        TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSessionsUtilisateurs::IID);
        while (RefPtr<ITransactionBase> t = Fournisseur->GetTransactionCourante()) Fournisseur->SetTransactionCourante(t->GetTransactionParente().Get());
        // Detaches the provider from the tables while both still exist.
        TSetupBaseXi::SetBaseTrans(Monde.Tables(), nullptr);
    }

    // The handler as a peer receives it: its stored form read with this base's context.
    RefPtr<TGestionDonneesAnnexesNetBase> Recevoir(bool AAvecModeExclusif)
    {
        TBytesStream flux;
        {
            // The writing formatter ends with this block, before the stream is rewound and read by
            // another one.
            TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
            // The session accessor can be null here: the stored form says only whether the
            // exclusive-use state was present.
            const RefPtr<TGestionDonneesAnnexesNetBase> source(NewObject<TGestionDonneesAnnexesNetBase>(
                Monde.Base(), Monde.Tables(), nullptr, AAvecModeExclusif ? Services.Get() : nullptr));
            f.SerialiserObjet(source.Get(), TFSTout::Classe());
        }
        flux.SetPosition(0);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        // Deserialiser takes the objects named "BaseXi" and "NetBase" from this context and throws
        // without them.
        f.SetContexteSerialisation(Monde.Base()->GetContexteSerialisation().Get());
        const RefPtr<IGestionDonneesAnnexes> g = f.DeserialiserInterfaceDe<IGestionDonneesAnnexes>(TFSTout::Classe());
        return RefPtr<TGestionDonneesAnnexesNetBase>(dynamic_cast<TGestionDonneesAnnexesNetBase*>(g.Get()));
    }
    // Returns the bytes the calling side would send; an exception from the mode checks passes
    // through to the test.
    QByteArray Ecrire(uint32_t AAutorisations)
    {
        TBytesStream flux;
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        Gestion->EcrireDonneesAnnexes(&f, AAutorisations);
        return flux.Bytes();
    }
    // Plays the executing side on the given bytes. An empty array stands for a caller that does
    // not have the handler yet.
    RefPtr<ITransactionBackendServices> Lire(const QByteArray& AOctets, uint32_t AAutorisations)
    {
        TBytesStream flux(AOctets);
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        return Gestion->LireDonneesAnnexes(&f, AAutorisations);
    }

    // The declaration order matters: Monde is built from Instanciateur and Fournisseur from
    // Monde's tables, and destruction runs the other way round.
    RefPtr<TInstanciateurBaseEssai> Instanciateur{NewObject<TInstanciateurBaseEssai>()};
    TBaseInstanciee Monde{Instanciateur.Get()};
    RefPtr<TFournisseurTransactionsEssai> Fournisseur{NewObject<TFournisseurTransactionsEssai>(Monde.Tables())};
    RefPtr<TServicesModesEssai> Services{NewObject<TServicesModesEssai>()};
    RefPtr<TGestionDonneesAnnexesNetBase> Gestion;
};

// The text MessageDe gives when nothing was thrown, so that accepted and refused rows compare in
// the same way.
const std::string AnnexesSansErreur = "(rien)";
const std::string AnnexesInterditServeur = "Exception: Opération interdite lorsque le serveur est en mode usage exclusif.";
const std::string AnnexesInterditClient = "Exception: Opération interdite en mode usage exclusif.";
const std::string AnnexesInterditConsultation = "Exception: Opération interdite en mode consultation.";

} // namespace

TEST(SessionDeTravail, OpensOnlyOnAWritableBaseAndTellsEachChange)
{
    TBaseTransactionnelleEssai base;
    TGestionnaireInvocateursMultiples invocateurs(TypeGestionExceptionInvocationMultiple::geiPoursuivre);
    TEspionSession espion;
    invocateurs.GetInvocateur<TSessionDeTravailChangeEvent>()->Abonner(TSessionDeTravailChangeEvent::De<&TEspionSession::Sur>(&espion), false);
    const RefPtr<TNetSessionDeTravail> session(NewObject<TNetSessionDeTravail>(base.Base.get(), &invocateurs, nullptr, 0));

    // A start refused on a read-only base raises nothing and notifies nobody, and neither does
    // ending a session that did not open.
    base.Fournisseur->LectureSeule = true;
    session->DebuterSession();
    EXPECT_FALSE(session->EstActive());
    session->TerminerSession();
    EXPECT_TRUE(espion.Actives.isEmpty());

    // The same session object is used again, which shows that the base's state is read at each
    // start and not kept from construction.
    base.Fournisseur->LectureSeule = false;
    session->DebuterSession();
    session->DebuterSession();
    EXPECT_TRUE(session->EstActive());
    session->TerminerSession();
    session->TerminerSession();
    // Four calls give two entries: the repeated start and the repeated end add none.
    EXPECT_EQ(espion.Actives, QList<bool>({true, false}));
}

TEST_F(AnnexesTest, TheCallingSideChecksTheModesThenWritesTheReadOnlyFlag)
{
    struct Cas
    {
        const char* Nom;
        bool Serveur, Client, Consultation, LectureSeule;
        uint32_t Autorisations;
        std::string Erreur;
        QByteArray Ecrit;
    };
    // The length is given explicitly because a zero byte would otherwise end the string and leave
    // the array empty.
    const QByteArray faux("\x00", 1), vrai("\x01", 1);
    // The rows come in pairs, a refusal and then the bit that lifts it. 0x80 works only while
    // another client holds exclusive use and 0x200 while this one does. With 0x100 the checks are
    // skipped but the flag is still written, whereas 0x10 and 0x100000 write no byte.
    const Cas cas[] = {
        {"sans mode", false, false, false, false, 0, AnnexesSansErreur, faux},
        {"base en lecture seule", false, false, false, true, 0, AnnexesSansErreur, vrai},
        {"autre client exclusif", true, false, false, false, 0, AnnexesInterditServeur, {}},
        {"autre client exclusif, 0x80", true, false, false, false, 0x80, AnnexesSansErreur, faux},
        {"ce client exclusif, 0x80", true, true, false, false, 0x80, AnnexesInterditClient, {}},
        {"ce client exclusif, 0x200", true, true, false, false, 0x200, AnnexesSansErreur, faux},
        {"consultation", false, false, true, false, 0, AnnexesInterditConsultation, {}},
        {"consultation, 0x10000", false, false, true, false, 0x10000, AnnexesSansErreur, faux},
        {"0x100 sans contrôles", true, false, true, true, 0x100, AnnexesSansErreur, vrai},
        {"notification", true, false, true, false, 0x10, AnnexesSansErreur, {}},
        {"rappel", false, false, false, false, 0x100000, AnnexesSansErreur, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Services->Serveur = c.Serveur;
        Services->Client = c.Client;
        Services->Consultation = c.Consultation;
        Fournisseur->LectureSeule = c.LectureSeule;
        // Stays empty when Ecrire throws, which is what the refused rows expect: the checks come
        // before the first byte is written.
        QByteArray ecrit;
        EXPECT_EQ(MessageDe([&] { ecrit = Ecrire(c.Autorisations); }), c.Erreur);
        EXPECT_EQ(ecrit, c.Ecrit);
    }
}

TEST_F(AnnexesTest, WithoutTheExclusiveStateNoModeIsChecked)
{
    // The stored form now holds False, so Deserialiser returns before looking for the services,
    // although they are still registered.
    Gestion = Recevoir(false);
    EXPECT_FALSE(Gestion->ControlesActifs());
    // With the checks active, either of these two modes would refuse a call whose permissions are
    // 0.
    Services->Serveur = true;
    Services->Consultation = true;
    EXPECT_EQ(Ecrire(0), QByteArray("\x00", 1));
    EXPECT_NE(Lire(QByteArray("\x00", 1), 0), nullptr);
}

TEST_F(AnnexesTest, TheExecutingSideBracketsTheCallInATransaction)
{
    struct Cas
    {
        const char* Nom;
        bool Serveur, BaseLectureSeule;
        uint32_t Autorisations;
        // What the caller sent; empty when it sent no annex data.
        QByteArray Annexes;
        std::string Erreur;
        // LectureSeule and Controles are compared only when a transaction object is expected.
        bool Transaction, LectureSeule, Controles;
    };
    const QByteArray faux("\x00", 1), vrai("\x01", 1);
    // The read-only result is the caller's flag or the local base's state: a caller's False on a
    // read-only base still gives True, and missing annex data counts as False. A callback and a
    // notification get no object. With 0x100 the object exists but has its checks off, so its
    // Debuter will not test for consultation.
    const Cas cas[] = {
        {"appel", false, false, 0, faux, AnnexesSansErreur, true, false, true},
        {"appelant en lecture seule", false, false, 0, vrai, AnnexesSansErreur, true, true, true},
        {"appelant sans gestionnaire encore", false, false, 0, {}, AnnexesSansErreur, true, false, true},
        {"base locale en lecture seule", false, true, 0, faux, AnnexesSansErreur, true, true, true},
        {"rappel", false, false, 0x100000, {}, AnnexesSansErreur, false, false, false},
        {"notification", true, false, 0x10, {}, AnnexesSansErreur, false, false, false},
        {"serveur exclusif", true, false, 0, faux, AnnexesInterditServeur, false, false, false},
        {"serveur exclusif, 0x80", true, false, 0x80, faux, AnnexesSansErreur, true, false, true},
        {"serveur exclusif, 0x100", true, false, 0x100, faux, AnnexesSansErreur, true, false, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        Services->Serveur = c.Serveur;
        Fournisseur->LectureSeule = c.BaseLectureSeule;
        RefPtr<ITransactionBackendServices> t;
        EXPECT_EQ(MessageDe([&] { t = Lire(c.Annexes, c.Autorisations); }), c.Erreur);
        // Stops the test on a mismatch, because the lines below use the object.
        ASSERT_EQ(t != nullptr, c.Transaction);
        if (!t) continue;
        // The interface does not expose the two values to compare, so the concrete class is
        // needed.
        auto* nb = dynamic_cast<TTransactionBackendServicesNetBase*>(t.Get());
        ASSERT_NE(nb, nullptr);
        EXPECT_EQ(nb->LectureSeule(), c.LectureSeule);
        EXPECT_EQ(nb->ControlesActifs(), c.Controles);
    }
}

TEST_F(AnnexesTest, ACallCommitsItsChangesUnlessItFailedOrWasReadOnly)
{
    struct Cas
    {
        // Reste tells whether the record must still exist once the call has ended.
        bool LectureSeule, Succes, Reste;
    };
    // Only the first row commits. The second rolls back because the call failed, the third because
    // it was read-only, despite its success.
    const Cas cas[] = {{false, true, true}, {false, false, false}, {true, true, false}};
    for (const Cas& c : cas) {
        // The flag byte is made from the bool: 0 for a writable call, 1 for a read-only one.
        const RefPtr<ITransactionBackendServices> t = Lire(QByteArray(1, char(c.LectureSeule)), 0);
        t->Debuter(nullptr);
        // False means that the base is already held, here by Debuter, so no Sortir may follow.
        EXPECT_FALSE(Monde.Base()->Entrer());   // the call holds the base
        EXPECT_NE(Fournisseur->GetTransactionCourante(), nullptr);
        // Creates a record while the transaction is open; its number is looked up again after
        // Terminer.
        const uint32_t n = Monde.Tables()->Groupe(QStringLiteral("Groupe %1").arg(c.Succes));
        t->Terminer(c.Succes);
        EXPECT_EQ(Monde.Tables()->Groupes->ArticleExiste(n), c.Reste) << c.LectureSeule << c.Succes;
        EXPECT_EQ(Fournisseur->GetTransactionCourante(), nullptr);
        // Entering works again, so Terminer gave the guard back. This entry needs its own Sortir,
        // or the next row would find the base held.
        EXPECT_TRUE(Monde.Base()->Entrer());
        Monde.Base()->Sortir();
    }

    // a consulting session is refused when the call begins, and the base is not held
    Services->Consultation = true;
    // Reading succeeds even for a consulting session, because LireDonneesAnnexes leaves that check
    // to Debuter.
    const RefPtr<ITransactionBackendServices> t = Lire(QByteArray("\x00", 1), 0);
    EXPECT_EQ(MessageDe([&] { t->Debuter(nullptr); }), AnnexesInterditConsultation);
    // Debuter checks before it enters the base, so the refusal has nothing to undo.
    EXPECT_TRUE(Monde.Base()->Entrer());
    Monde.Base()->Sortir();
}

TEST_F(AnnexesTest, PermissionsComeFromThisSidesOwnDescription)
{
    TListeProxiesServicesInvocables liste;
    // The service is built with the list, through which the calls below reach it by interface and
    // method number.
    const RefPtr<TServiceBaseEssai> service(NewObject<TServiceBaseEssai>(&liste));
    const RefPtr<IContexteSerialisation> contexte = Monde.Base()->GetContexteSerialisation();
    // The server is in exclusive use, so a method runs only if its own description allows that.
    Services->Serveur = true;
    const QByteArray annexes("\x00", 1);
    // the caller grants itself 0x80 for a method that does not declare it
    EXPECT_EQ(MessageDe([&] { liste.InvoquerService(IServiceBaseEssai::IID, 3, {}, annexes, Gestion.Get(), contexte.Get(), 0x80); }),
              AnnexesInterditServeur);
    // The refusal came before the method body was reached.
    EXPECT_EQ(service->Appels, 0);
    // the method that declares it runs, whatever the caller sent
    liste.InvoquerService(IServiceBaseEssai::IID, 4, {}, annexes, Gestion.Get(), contexte.Get(), 0);
    EXPECT_EQ(service->Appels, 1);
    // After a complete call through the list, the base has been released.
    EXPECT_TRUE(Monde.Base()->Entrer());
    Monde.Base()->Sortir();
}

TEST_F(AnnexesTest, AReceivedHandlerNeedsTheBaseInItsContext)
{
    TBytesStream flux;
    {
        TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
        // Built without a base or services, so the stored form holds False for the exclusive-use
        // state. Reading it still requires both objects in the context.
        const RefPtr<TGestionDonneesAnnexesNetBase> source(NewObject<TGestionDonneesAnnexesNetBase>());
        f.SerialiserObjet(source.Get(), TFSTout::Classe());
    }
    flux.SetPosition(0);
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    const RefPtr<TContexteSerialisation> contexte(NewObject<TContexteSerialisation>());
    contexte->SetObjet(QStringLiteral("BaseXi"), Monde.Base());   // not a base of record tables
    contexte->SetObjet(QStringLiteral("NetBase"), Monde.Base());
    f.SetContexteSerialisation(contexte.Get());
    // Deserialiser resolves "BaseXi" first, so the message names it, though the entry for
    // "NetBase" is of the right class.
    EXPECT_EQ(MessageDe([&] { f.DeserialiserInterfaceDe<IGestionDonneesAnnexes>(TFSTout::Classe()); }),
              "Exception: L'objet « BaseXi » du contexte de sérialisation n'est pas du genre attendu");
}

namespace {

// A documents folder given through user-dirs.dirs, and recent bases.
class TDernieresBasesEssai : public TAvecInterfaces<TObjetInterfacable, IGestionDernieresBasesOuvertes>
{
    VW_CLASS(TDernieresBasesEssai, TObjetInterfacable)
public:
    TDernieresBasesEssai() : inherited(true) {}
    int32_t GetNombreBases() override { return int32_t(Bases.size()); }
    // value() gives an empty string for a position outside the list.
    QString GetCheminBase(int32_t APosition) override { return Bases.value(APosition); }
    // The limits are fixed numbers that the interface requires; CheminInitialSelectionBase reads
    // only the count and the first path.
    int32_t GetMaxBasesOuvertesVisibles() override { return 5; }
    void SetMaxBasesOuvertesVisibles(int32_t) override {}
    int32_t GetMaxBasesOuvertesMemorisees() override { return 10; }
    QStringList Bases;
};

} // namespace

TEST(CheminInitialSelectionBase, RecentBaseOrDocumentsFolder)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString documents = dossier.filePath(QStringLiteral("Mes documents"));
    // Only "Bases" is created, so that "Absent/" in the table leads to a folder that does not
    // exist.
    ASSERT_TRUE(QDir().mkpath(documents + QStringLiteral("/Bases")));
    ASSERT_TRUE(QDir().mkpath(dossier.filePath(QStringLiteral("config"))));
    QFile config(dossier.filePath(QStringLiteral("config/user-dirs.dirs")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    // On a desktop following the XDG convention, this entry sets the documents folder, so the
    // result does not depend on the user's own.
    config.write("XDG_DOCUMENTS_DIR=\"" + documents.toUtf8() + "\"\n");
    config.close();
    // qgetenv returns a null array for an unset variable and an empty one for an empty value; the
    // end of the test relies on that difference.
    const QByteArray ancien = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dossier.filePath(QStringLiteral("config")).toUtf8());
    const QString existante = dossier.filePath(QStringLiteral("ecole.profils"));
    // Opening for writing creates an empty file, and the temporary QFile closes it at once.
    QFile(existante).open(QIODevice::WriteOnly);

    const RefPtr<TDernieresBasesEssai> recentes(NewObject<TDernieresBasesEssai>());
    struct Cas
    {
        QStringList Recentes;
        QString SousDossier;
        bool VideSiGenerique;
        QString Attendu;
    };
    // A missing "lycee.PROFILS" is kept because the extension is compared without case, and it is
    // not generic, so it survives even with VideSiGenerique. chopped(8) removes ".profils", which
    // makes the missing "ecole.autre" and hence a pattern in its folder. In the last row the
    // folder itself is missing, so the bare pattern remains.
    const Cas cas[] = {
        {{}, QStringLiteral("Bases/"), false, documents + QStringLiteral("/Bases/*.profils")},
        {{}, QStringLiteral("Absent/"), false, QStringLiteral("*.profils")},
        {{}, QStringLiteral("Absent/"), true, QString()},
        {{}, QStringLiteral("Bases/"), true, QString()},
        {{dossier.filePath(QStringLiteral("lycee.PROFILS"))}, {}, true, dossier.filePath(QStringLiteral("lycee.PROFILS"))},
        {{dossier.filePath(QStringLiteral("lycee.base"))}, {}, false, dossier.filePath(QStringLiteral("*.profils"))},
        {{dossier.filePath(QStringLiteral("lycee.base"))}, {}, true, QString()},
        {{existante.chopped(8) + QStringLiteral(".autre")}, {}, false, dossier.filePath(QStringLiteral("*.profils"))},
        {{QStringLiteral("/dossier/absent/lycee.base")}, {}, false, QStringLiteral("*.profils")},
    };
    for (const Cas& c : cas) {
        recentes->Bases = c.Recentes;
        // The service is registered only for rows with recent bases; the others find none and
        // start from the documents folder.
        if (!c.Recentes.isEmpty())
            TSingletonDictionnaireExtensions::AjouterExtensions({IGestionDernieresBasesOuvertes::IID}, recentes.Get());
        // A value no row expects, which shows that the function replaces what it was given.
        QString chemin = QStringLiteral("inchangé");
        CheminInitialSelectionBase(chemin, QStringLiteral(".profils"), c.SousDossier, c.VideSiGenerique);
        EXPECT_EQ(chemin, c.Attendu) << c.Recentes.value(0).toStdString() << " " << c.SousDossier.toStdString();
        // Removed after each row, so that the next one with no recent base does not find it.
        if (!c.Recentes.isEmpty()) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionDernieresBasesOuvertes::IID);
    }
    // The environment belongs to the whole process, so it is put back as it was: unset if it was
    // unset, otherwise to its old value.
    if (ancien.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", ancien);
}

TEST(GestionDonneesAnnexesNetBase, AHandlerOrAContextKeptLongerThanItsBaseNoLongerReachesIt)
{
    const RefPtr<TInstanciateurBaseEssai> instanciateur(NewObject<TInstanciateurBaseEssai>());
    // Held by a pointer so that the base can be destroyed while the handler and the context live
    // on.
    auto monde = std::make_unique<TBaseInstanciee>(instanciateur.Get());
    // The constructor subscribes to the base's events; without that, the pointers checked below
    // would stay set.
    const RefPtr<TGestionDonneesAnnexesNetBase> gestion(
        NewObject<TGestionDonneesAnnexesNetBase>(monde->Base(), monde->Tables(), nullptr, nullptr));
    const RefPtr<IContexteSerialisation> contexte = monde->Base()->GetContexteSerialisation();
    // Destroying the base sends evt_DestructionBase, to which the handler answers by dropping both
    // pointers.
    monde.reset();
    EXPECT_EQ(gestion->NetBase(), nullptr);
    EXPECT_EQ(gestion->BaseXi(), nullptr);
    TObject* o = nullptr;
    EXPECT_FALSE(contexte->TryGetObjet(QStringLiteral("NetBase"), o));
    EXPECT_FALSE(contexte->TryGetObjet(QStringLiteral("GROUPES"), o));

    TBytesStream flux;
    TBinaryFormatter f(QStringConverter::Utf8, &flux, false);
    // With no base the flag is written as False, and with null services no mode is checked.
    gestion->EcrireDonneesAnnexes(&f, 0);
    EXPECT_EQ(flux.Bytes(), QByteArray("\x00", 1));
    flux.SetPosition(0);
    const RefPtr<ITransactionBackendServices> t = gestion->LireDonneesAnnexes(&f, 0);
    ASSERT_NE(t, nullptr);
    // With no base there is nothing to enter and no transaction to open, so both calls complete
    // without effect.
    t->Debuter(nullptr);
    t->Terminer(true);
}
