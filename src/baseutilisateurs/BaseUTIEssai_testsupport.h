/*
 * Builds a real user base for tests and, one level up, connects it to fake services. A call starts
 * in ArticlesInitiaux, goes through the registered manager to a service of the base, reaches the
 * fake through the interlocutor, is logged in the shared journal and ends as a new row in the same
 * base. Fakes and journal belong to the test object and point back to it, so the order in which
 * members are declared and released matters. The plain base serves tests that need tables but no
 * services.
 */
#pragma once
// A user base for the tests, with helpers that create its articles directly, and fakes of the
// modification services that apply each change to the base's own tables (as the server's
// command flow would) and count the calls.
#include "baseutilisateurs/ArticlesInitiauxUTI.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "communication/Interlocuteur.h"
#include "core/containers/CollationService.h"
#include "database/TablesClientServeur_testsupport.h"
#include <QStringList>
#include <memory>

// The helpers fill a record, pass it to the checked creation of its table and return the new
// number; a refusal comes out as an exception, which Accepte can turn into false.
struct TBaseUTIEssai
{
    // Declared before Base so that it is destroyed after it: the tables are given a plain pointer
    // to this provider.
    RefPtr<TFournisseurEssai> Fournisseur{NewObject<TFournisseurEssai>()};
    std::unique_ptr<TBaseXiUTI, FreeObjectDeleter> Base;

    explicit TBaseUTIEssai(uint8_t AOptions = 0)
    {
        // Set before the base is built, so that the tests do not run under whatever locale the
        // machine has.
        DefinirLocaleUtilisateur(QStringLiteral("fr_FR"));
        Base.reset(NewObject<TBaseXiUTI>(GenreBaseUtilisateurs, nullptr, nullptr, AOptions));
        // the base's own provider has no secret before a server gives one
        for (int32_t i = 0; i < Base->NombreTables(); ++i) Base->GetTable(i)->SetFournisseurChiffreurs(Fournisseur.Get());
        // Requests are held apart from tables and need the provider as well.
        for (int32_t i = 0; i < Base->NombreRequetes(); ++i) Base->GetRequetes(i)->SetFournisseurChiffreurs(Fournisseur.Get());
    }
    // Goes through the user table, which has its provider once the constructor has run.
    TypeChaineChiffree Chiffrer(const QString& ATexte) const { return Base->XiUtilisateur()->ChiffrerChaine(ATexte); }
    // Separates the two levels in a test: b.Groupe(...) is a helper that creates a row,
    // b->XiGroupeUtilisateurs() reaches the table.
    TBaseXiUTI* operator->() const { return Base.get(); }

    uint32_t ServeurDonnees(const QString& ANomSysteme, const QString& ANomPublie = {})
    {
        TypeServeurDonnees s{};
        // The defaults come first so that the fields set after them win.
        Base->XiServeurDonnees()->ValeursParDefaut(s);
        // A new identifier for each call, so two servers of one test do not share it.
        s.GUID = TGUID::Creer().ToString();
        s.NomSysteme = ANomSysteme;
        s.NomPublie = ANomPublie;
        return Base->XiServeurDonnees()->CreerAvecControle(s);
    }
    uint32_t ServeurSecondaire(uint32_t AServeur, const QString& ANomPublie,
                               TypeGenreServeurSecondaire AGenre = TypeGenreServeurSecondaire::GSS_ServeurHttp)
    {
        TypeServeurSecondaire s{};
        Base->XiServeurSecondaire()->ValeursParDefaut(s);
        s.GUID = TGUID::Creer().ToString();
        s.NomPublie = ANomPublie;
        s.Genre = AGenre;
        // AServeur is the number returned by ServeurDonnees, so that helper has to be called
        // first.
        s.NumeroServeurDonnees = AServeur;
        return Base->XiServeurSecondaire()->CreerAvecControle(s);
    }
    uint32_t UtilisateurServeurDonnees(uint32_t AServeur, const QString& ANom)
    {
        // The table's defaults are not asked for here: fields not set below keep their initial
        // value.
        TypeUtilisateurServeurDonnees u{};
        u.Identifiant = TGUID::Creer();
        u.Nom = ANom;
        u.NumeroServeurDonnees = AServeur;
        return Base->XiUtilisateurServeurDonnees()->CreerAvecControle(u);
    }
    // The name is the login.
    uint32_t Utilisateur(const QString& ALogin, TypeFonctionsUtilisateur AFonctions = {})
    {
        TypeUtilisateur u{};
        Base->XiUtilisateur()->ValeursParDefaut(u);
        u.SecretAuthentification.Login = TypeLoginChiffre::Create(ALogin);
        u.Nom = ALogin;
        // An empty set means that the table's default functions are kept, so this helper cannot
        // ask for a user without functions.
        if (!AFonctions.EstVide()) u.FonctionsUtilisateur = AFonctions;
        return Base->XiUtilisateur()->CreerAvecControle(u);
    }
    uint32_t Groupe(const QString& ANom, TypeGenreAutorisation AAutorisations = TypeGenreAutorisation::GA_Modif)
    {
        TypeGroupeUtilisateurs g{};
        Base->XiGroupeUtilisateurs()->ValeursParDefaut(g);
        g.Nom = ANom;
        g.Autorisations = AAutorisations;
        return Base->XiGroupeUtilisateurs()->CreerAvecControle(g);
    }
    // Server, user, then group: three plain numbers, so a wrong order compiles and is seen only in
    // the result.
    uint32_t Affectation(uint32_t AServeur, uint32_t AUtilisateur, uint32_t AGroupe)
    {
        TypeAffectationUtilisateur a{};
        // Turns Synchronise to true, so assignments made here count as synchronised.
        Base->XiAffectationUtilisateur()->ValeursParDefaut(a);
        a.NumeroServeurDonnees = AServeur;
        a.NumeroUtilisateur = AUtilisateur;
        a.NumeroGroupeUtilisateurs = AGroupe;
        return Base->XiAffectationUtilisateur()->CreerAvecControle(a);
    }
    uint32_t Modele(const QString& ANom)
    {
        TypeModeleServeurDonnees m{};
        m.NomModeleServeurDonnees = ANom;
        return Base->XiModeleServeurDonnees()->CreerAvecControle(m);
    }
    uint32_t AffectationModele(uint32_t AModele, uint32_t AUtilisateur, uint32_t AGroupe)
    {
        // Synchronise stays false, since no defaults are applied to a template assignment.
        TypeModeleAffectationUtilisateur a{};
        a.NumeroModeleServeurDonnees = AModele;
        a.NumeroUtilisateur = AUtilisateur;
        a.NumeroGroupeUtilisateurs = AGroupe;
        return Base->XiModeleAffectationUtilisateur()->CreerAvecControle(a);
    }
    uint32_t CompteExpediteur(const QString& AAdresse)
    {
        TypeCompteExpediteur c{};
        // The same address is stored twice, as a login type in Nom and as an encrypted string in
        // Adresse.
        c.Nom = TypeLoginChiffre::Create(AAdresse);
        c.Adresse = Chiffrer(AAdresse);
        return Base->XiCompteExpediteur()->CreerAvecControle(c);
    }
    uint32_t InformationsExpediteur(uint32_t ACompte, uint32_t AServeur, uint32_t AExpediteur,
                                    TypeGenreUtilisateur AGenre = TypeGenreUtilisateur::GU_BaseUti)
    {
        TypeInformationsExpediteur i{};
        // Runs before the numbers are set, so that the caller's account, server and sender are the
        // ones kept.
        Base->XiInformationsExpediteur()->ValeursParDefaut(i);
        i.NumeroCompteExpediteur = ACompte;
        i.NumeroServeurDonnees = AServeur;
        i.NumeroUtilisateur = AExpediteur;
        i.GenreUtilisateur = AGenre;
        return Base->XiInformationsExpediteur()->CreerAvecControle(i);
    }
    uint32_t Notification(const QString& ATitre,
                          TypeGenreNotificationApplicative AGenre = TypeGenreNotificationApplicative::GNotifApp_Sondage)
    {
        TypeNotificationApplicativeCP n{};
        n.GenreNotifApp = AGenre;
        // The title is kept encrypted, so a test that reads it back has to decrypt it before
        // comparing.
        n.Titre = Chiffrer(ATitre);
        return Base->XiNotificationApplicative()->CreerAvecControle(n);
    }
    uint32_t Cible(uint32_t ANotification, uint32_t AUtilisateur)
    {
        // Has no defaults to apply; the row is just the link between a notification and a user.
        TypeCibleNotificationApplicative c{};
        c.NumeroNotificationApplicative = ANotification;
        c.NumeroUtilisateur = AUtilisateur;
        return Base->XiCibleNotificationApplicative()->CreerAvecControle(c);
    }
    uint32_t Contexte(uint32_t ANotification, uint32_t AContexte,
                      TypeGenreContexteNotifApp AGenre = TypeGenreContexteNotifApp::GContexteNotif_Utilisateur)
    {
        TypeContexteNotificationApplicative c{};
        c.NumeroNotificationApplicative = ANotification;
        c.GenreContexte = AGenre;
        // AContexte is a number whose meaning goes with AGenre, by default a user.
        c.NumeroContexte = AContexte;
        return Base->XiContexteNotificationApplicative()->CreerAvecControle(c);
    }
    // False when the table refused.
    template <typename F>
    static bool Accepte(F&& AOperation)
    {
        try {
            // A creation that returns 0 counts as refused, just like one that throws. The
            // operation is typically a lambda around one of the helpers, such as one returning
            // Groupe with a name already taken.
            return AOperation() != 0;
        } catch (const std::exception&) {
            return false;
        }
    }
    static bool Supprime(TXiClientServeur_* ATable, uint32_t ANumero)
    {
        try {
            // The span covers the parameter itself, a list of one number that lives until the call
            // returns.
            ATable->SupprimerAvecControle(std::span<const uint32_t>(&ANumero, 1));
            // Checks the table again, so a deletion that was ignored without an exception also
            // gives false.
            return !ATable->ArticleExiste(ANumero);
        } catch (const std::exception&) {
            return false;
        }
    }
};

// Stubs of every operation of a service: the fakes below override the few they serve.
#define VW_BU_PARAM_ANONYME(T, N, ...) T
// Turns one entry of a service's list of operations into an override. The parameters lose their
// names because the stub does not use them, and the operation's name becomes the text that is
// logged.
#define VW_BU_BOUCHON(R, NomM, ...) \
    R NomM(VW_PP_POUR_CHAQUE(VW_BU_PARAM_ANONYME, __VA_ARGS__)) override { return Bouchon<R>(#NomM); }

// What the fakes of one test share: the calls made, and whether creations fail.
struct TJournalServicesFactices
{
    QStringList Appels;
    bool Echec = false;

    void Appel(const QString& ANom)
    {
        // The name is added before the refusal is thrown, so refused creations are counted too.
        Appels << ANom;
        if (Echec) throw Exception(QStringLiteral("refusé"));
    }
};

// Generates a class that answers all operations of a service with a stub, so that a fake overrides
// just what it serves. Bouchon never returns, which lets it stand for any result type. It logs the
// bare operation name before it throws: a manager may swallow the exception, and the unexpected
// name in the journal then still makes the test fail.
#define VW_BU_SERVICE_BOUCHONNE(Nom, Liste)                                                              \
    class Nom##Bouchonne : public TAvecInterfaces<TServiceInvocable, Nom>                                 \
    {                                                                                                     \
        VW_CLASS(Nom##Bouchonne, TServiceInvocable)                                                       \
    public:                                                                                               \
        Nom##Bouchonne(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal)       \
            : inherited(AListe), Journal(AJournal)                                                        \
        {                                                                                                 \
        }                                                                                                 \
        TJournalServicesFactices* Journal;                                                                \
        Liste(VW_BU_BOUCHON)                                                                              \
                                                                                                          \
    protected:                                                                                            \
        template <typename R>                                                                             \
        R Bouchon(const char* ANom)                                                                       \
        {                                                                                                 \
            Journal->Appels << QString::fromLatin1(ANom);                                                 \
            throw Exception(QStringLiteral("Appel non prévu : %1").arg(QString::fromLatin1(ANom)));       \
        }                                                                                                 \
        void DeclarerProxies() override { AjouterProxy(TProxyGeneriqueServiceInvocable::Pour<Nom>().Get()); } \
    };

// One base class per service for the fakes below, which add the creations.
VW_BU_SERVICE_BOUCHONNE(IServiceServeurDonnees, VW_SERVICE_IServiceServeurDonnees)
VW_BU_SERVICE_BOUCHONNE(IServiceUtilisateur, VW_SERVICE_IServiceUtilisateur)
VW_BU_SERVICE_BOUCHONNE(IServiceGroupeUtilisateurs, VW_SERVICE_IServiceGroupeUtilisateurs)

// The creations of the initial articles, applied to the base's tables as the server's command
// flow would.
class TServiceServeurDonneesFactice : public IServiceServeurDonneesBouchonne
{
    VW_CLASS(TServiceServeurDonneesFactice, IServiceServeurDonneesBouchonne)
public:
    TServiceServeurDonneesFactice(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal,
                                  TBaseUTIEssai* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    void Creer(const QString& ANomSysteme, bool, TSortie<uint32_t> ANumeroCree) override
    {
        // Logged first: when refusals are on, this throws before the table is touched and no
        // number is given out.
        Journal->Appel(QStringLiteral("ServeurDonnees.Creer"));
        // Uses the test helper, so the server gets its defaults and a new identifier like one
        // created by a test.
        ANumeroCree = FBase->ServeurDonnees(ANomSysteme);
    }

private:
    TBaseUTIEssai* FBase;
};

class TServiceUtilisateurFactice : public IServiceUtilisateurBouchonne
{
    VW_CLASS(TServiceUtilisateurFactice, IServiceUtilisateurBouchonne)
public:
    TServiceUtilisateurFactice(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseUTIEssai* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    void Creer(const QString& ACivilite, const QString& ANom, const QString& APrenom, const TypeLoginChiffre& ALogin,
               TypeFonctionsUtilisateur AFonctions, TSortie<uint32_t> ANumeroCree) override
    {
        Journal->Appel(QStringLiteral("Utilisateur.Creer"));
        // The row is filled here and not by the Utilisateur helper, which would use the login as
        // the name and has no title or first name.
        TypeUtilisateur u{};
        (*FBase)->XiUtilisateur()->ValeursParDefaut(u);
        u.Civilite = ACivilite;
        u.Nom = ANom;
        u.Prenom = APrenom;
        u.SecretAuthentification.Login = ALogin;
        // Assigned without a test for an empty set, so the row has exactly the functions the
        // manager asked for.
        u.FonctionsUtilisateur = AFonctions;
        ANumeroCree = (*FBase)->XiUtilisateur()->CreerAvecControle(u);
    }

private:
    TBaseUTIEssai* FBase;
};

class TServiceGroupeUtilisateursFactice : public IServiceGroupeUtilisateursBouchonne
{
    VW_CLASS(TServiceGroupeUtilisateursFactice, IServiceGroupeUtilisateursBouchonne)
public:
    TServiceGroupeUtilisateursFactice(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal,
                                      TBaseUTIEssai* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    void Creer(TypeGenreAutorisation AAutorisation, const QString& ANom, TypeConnexionAutoriseeGenreClientMetier AConnexions,
               const TypeDroitsGenreClientMetier& ADroits, TSortie<uint32_t> ANumeroCree) override
    {
        // A creation without an origin is one with the user origin. The logging is left to the
        // method called, so the creation appears once in the journal.
        CreerAvecOrigineCreation(AAutorisation, TypeOrigineCreationGroupeUtilisateur::OCGU_Utilisateur, ANom, AConnexions,
                                 ADroits, ANumeroCree);
    }
    void CreerAvecOrigineCreation(TypeGenreAutorisation AAutorisation, TypeOrigineCreationGroupeUtilisateur AOrigine,
                                  const QString& ANom, TypeConnexionAutoriseeGenreClientMetier AConnexions,
                                  const TypeDroitsGenreClientMetier& ADroits, TSortie<uint32_t> ANumeroCree) override
    {
        // Both ways of creating a group log this same name, so a test counts groups without regard
        // to the origin.
        Journal->Appel(QStringLiteral("GroupeUtilisateurs.Creer"));
        TypeGroupeUtilisateurs g{};
        (*FBase)->XiGroupeUtilisateurs()->ValeursParDefaut(g);
        g.Autorisations = AAutorisation;
        g.OrigineCreation = AOrigine;
        g.Nom = ANom;
        g.ConnexionAutorisee = AConnexions;
        // Stored as received; an empty set of rights is not replaced by defaults here.
        g.Droits = ADroits;
        ANumeroCree = (*FBase)->XiGroupeUtilisateurs()->CreerAvecControle(g);
    }

private:
    TBaseUTIEssai* FBase;
};

// A user base connected to an interlocutor that declares the three fakes, with its managers of
// initial articles registered as the console's.
struct TBaseUTIAvecServicesFactices : TBaseUTIEssai
{
    // Members are destroyed in reverse order, so the fakes go before the journal they point to and
    // before the interlocutor. The base, held by the parent struct, goes last.
    RefPtr<TInterlocuteur> Interlocuteur{NewObject<TInterlocuteur>(1)};
    TJournalServicesFactices Journal;
    RefPtr<TServiceServeurDonneesFactice> Serveurs;
    RefPtr<TServiceUtilisateurFactice> Utilisateurs;
    RefPtr<TServiceGroupeUtilisateursFactice> Groupes;

    // The parent constructor has already built the base, so the fakes can be given this object and
    // the managers can be registered on it.
    explicit TBaseUTIAvecServicesFactices(uint8_t AOptions = 0) : TBaseUTIEssai(AOptions)
    {
        TListeProxiesServicesInvocables* liste = Interlocuteur->GetListeProxies();
        // The fakes are created on the interlocutor's own list, where calls from the base will
        // look for them.
        Serveurs = NewObject<TServiceServeurDonneesFactice>(liste, &Journal, this);
        Utilisateurs = NewObject<TServiceUtilisateurFactice>(liste, &Journal, this);
        Groupes = NewObject<TServiceGroupeUtilisateursFactice>(liste, &Journal, this);
        // Comes after the fakes and before any manager runs, because a manager asks the base for
        // its services.
        TSetupBaseXi::SetInterlocuteur(Base.get(), Interlocuteur.Get(), nullptr);
        EnregistrerGestionnairesArticlesInitiauxUTI(Base.get());
    }
    ~TBaseUTIAvecServicesFactices()
    {
        // The base outlives the interlocutor, so the link is cut while both still exist.
        TSetupBaseXi::SetInterlocuteur(Base.get(), nullptr, nullptr);
        // Empties the list while the fakes are still alive, before the members are released.
        Interlocuteur->GetListeProxies()->Vider();
    }
    // As the persisted base runs them after a reading (AVerification) or for a new base.
    void ArticlesInitiaux(bool AVerification)
    {
        // Servers, then users, then groups: the sequence of calls that the tests expect in the
        // journal follows from this order.
        for (TClass c : {TXiServeurDonnees::StaticClass(), TXiUtilisateur::StaticClass(), TXiGroupeUtilisateurs::StaticClass()})
            Base->CreerArticlesInitiaux(c, AVerification);
    }
};

// A user-base manager over a test base; nil: no base loaded.
class TGestionBaseUtilisateursEssai : public TAvecInterfaces<TObjetInterfacable, IGestionBaseUtilisateurs>
{
    VW_CLASS(TGestionBaseUtilisateursEssai, TObjetInterfacable)
public:
    // Keeps the pointer without taking ownership; the test base has to outlive this object.
    explicit TGestionBaseUtilisateursEssai(TBaseXiUTI* ABase) : inherited(true), Base(ABase) {}
    RefPtr<IInformationApplication> GetInformationApplication() override { return {}; }
    // Returns null when the object was built without a base, which lets a test play the case where
    // none is loaded.
    TBaseXiUTI* GetBaseXi() override { return Base; }
    // Fixed answer, as is the one for the creation option: tests see an ordinary base, neither
    // created as secondary nor open to creation.
    bool GetBaseSecondaireCreee() override { return false; }
    bool GetOptionCreation() override { return false; }

    TBaseXiUTI* Base;
};
