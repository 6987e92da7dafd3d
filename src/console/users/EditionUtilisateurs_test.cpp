// Changing users in the users list over a user base whose users' and identifiers' services run
// over its own tables: cells typed in place and the creation line, deletions with their
// refusals and the server's failures, and the actions on a selection.
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/dialogues/GestionMessageSimpleSkin.h"
#include "CommunProduits/Affichage/dialogues/VWTelephonesEdit.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/ServicesUtilisateursEssai_testsupport.h"
#include "console/users/FamillesBUEssai_test.h"
#include "console/users/FicheListeUtilisateurs.h"
#include "console/users/FicheSaisirMotDePasse.h"
#include "console/users/FicheSaisieTelephone.h"
#include "console/users/FicheTexteSkin.h"
#include "console/users/TableAffMD_Utilisateurs.h"
#include "console/users/UtilitaireMotDePasseFrame.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "sessions/types/ColonnesUtilisateurs.h"
#include "testing/PageGalerie.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using Col = TypeColonneUtilisateurs;
using FU = TypeFonctionUtilisateur;
using O = TypeOptionListeSelec;

// The list, the table and the grid address columns as plain int32_t, so each enumerated column
// passes through here on its way to them.
constexpr int32_t ColE(Col AColonne) { return Ordinal(AColonne); }

// Acts on the next modal form of the class once it shows; one left open is closed after 5 s.
template <typename T>
void QuandFicheEdition(std::function<void(T*)> AAction)
{
    // The timer polls from the event loop because the call that opens the form usually does not
    // return until the form closes. A test must therefore arm this function first and call the
    // opening action afterwards; armed later, it would never get its turn while the form is up.
    auto* minuterie = new QTimer(qApp);
    // The clock is shared with the lambda because this function returns long before the last tick;
    // a local timer object would be gone by then.
    auto debut = std::make_shared<QElapsedTimer>();
    debut->start();
    // The timer is also the context object of the connection, so deleting it drops the lambda and
    // the action it holds. AAction is moved in, since the parameter does not outlive the call.
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, debut, AAction = std::move(AAction)] {
        T* f = nullptr;
        // The match is by dynamic_cast, so a form derived from T is accepted too. If several are
        // visible, the last one in Qt's list is taken. Forms that exist but are hidden are
        // ignored, which lets a test wait for one that is created early and shown later.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) f = t;
        if (f) {
            // The timer stops before the action runs. An action may spin the event loop itself, as
            // the gallery's does with its 80 ms wait, and a further tick would then run it again
            // on the same form. The deletion is deferred because this code runs inside the timer's
            // own signal.
            minuterie->stop();
            minuterie->deleteLater();
            AAction(f);
            return;
        }
        if (debut->elapsed() < 5000) return;
        // After 5 s without the expected form, the test is marked as failed and whatever modal
        // window is active gets closed. Without that close, a different box left open would block
        // the calling test for good.
        ADD_FAILURE() << "fiche attendue absente";
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
        minuterie->stop();
        minuterie->deleteLater();
    });
    minuterie->start(10);
}

// The text entry validated with ATexte.
void RepondreTexte(const QString& ATexte)
{
    // ATexte is captured by value because the form shows after this function has returned. The
    // answer serves a single form, so each action that asks for a text needs its own call
    // beforehand.
    QuandFicheEdition<TFicheTexteSkin>([ATexte](TFicheTexteSkin* f) {
        f->EditTexte->setText(ATexte);
        QTest::mouseClick(f->BtnValider, Qt::LeftButton);
    });
}

// As TaperDansEditeurs, for texts that the keyboard simulation cannot type (the password
// placeholder): each is put in the editor whole.
bool CollerDansEditeurs(const QStringList& ATextes, const std::function<void()>& AAction)
{
    using namespace EssaiEdition;
    // The steps are queued here and run later, each once its condition holds. The order of the
    // Puis calls is the order of the entries.
    TScenario scenario;
    // One step per text: it waits until an editor exists, replaces its contents and validates with
    // Return. When an entry leads on to a further cell, the following text goes into the editor
    // that opens there.
    for (const QString& t : ATextes)
        scenario.Puis(
            [t] {
                // Selecting everything first makes insert replace the value shown instead of
                // adding to it.
                Editeur()->selectAll();
                Editeur()->insert(t);
                QTest::keyClick(Editeur(), Qt::Key_Return);
            },
            [] { return Editeur() != nullptr; });
    // The closing step cancels an editor still open once the texts are used up, for instance when
    // the list has moved on to another cell. Its counter starts at 0 and the condition asks for
    // more than 25, so it holds at the 26th check, which leaves the last validated entry some time
    // to finish or to open the next editor.
    scenario.Puis([] {
        if (EditeurEnPlaceOuvert()) TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
    }, [n = std::make_shared<int>(0)] { return ++*n > 25; });
    // The steps are all queued before the action, since the action may hold control while the
    // entry lasts.
    AAction();
    // If the action returned early, the remaining steps get up to 300 waits of 10 ms, about 3 s,
    // before the function gives up.
    for (int i = 0; i < 300 && !scenario.Fini(); ++i) QTest::qWait(10);
    QApplication::processEvents();
    // False means that some text never found an editor, or that the time ran out; the callers that
    // care wrap the result in EXPECT_TRUE.
    return scenario.Fini();
}

// The bench every test builds afresh: a base, the services that act on it, a recorder in place of
// message boxes, an operator, and the list under test. Later members are built from earlier ones
// (the services from the base and its journal, the operator from Gestion), so their declaration
// order matters both for construction and, reversed, for destruction. The list exists only after
// Ouvrir, which gives tests time to prepare users first.
struct TBancEdition
{
    TBaseUTIAvecFamillesGeographie B;
    // The services write their calls to B.Journal, which Appels reads, and they work on the same
    // base that the list displays. A test can therefore compare what was sent with what the base
    // now holds.
    TServicesUtilisateursEssai Services{B.Interlocuteur->GetListeProxies(), &B.Journal, B.Base.get()};
    RefPtr<TGestionBaseUtilisateursEssai> Gestion{NewObject<TGestionBaseUtilisateursEssai>(B.Base.get())};
    // Boxes are recorded and answered instead of shown. The text recorded is the caption, " | "
    // and the message, or the message alone if there is no caption. Each question gets mrYes until
    // a test changes Reponse.
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage, mrYes)};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    // Registers the stack for the life of the bench, so that messages raised by the code under
    // test reach Boites. A second handler can be pushed over the recorder and popped again, as the
    // gallery does.
    TExtensionEssai<IPileGestionMessageSimple> ExtensionBoites{Pile.Get()};
    RefPtr<IInformationApplication> Information;
    std::unique_ptr<TQuiUTI, FreeObjectDeleter> Qui;
    // Null until Ouvrir, and replaced by each call of it; a pointer kept from before a second
    // Ouvrir would refer to the former table.
    TTableAffUtilisateur* Table = nullptr;   // the content's
    std::unique_ptr<TContenuAffUtilisateur, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste;
    uint32_t Superviseur = 0;
    uint32_t Admin = 0;   // the operator
    // Handed to the content when Ouvrir builds it, so a test has to set it before opening; a later
    // change does not reach the content already built.
    uint32_t ServeurDuModifiant = 0;

    // The operator is a super-administrator unless told otherwise. The country decides the default
    // phone prefix, and the application kind decides whether the console counts as a client that
    // needs a controller.
    explicit TBancEdition(bool AOperateurSuper = true, TypePaysDistribution APays = TypePaysDistribution::FRANCE,
                          TypeGenreApplicationVelloria AGenre = TypeGenreApplicationVelloria::GAV_AdminControleur)
    {
        Information = RefPtr<IInformationApplication>(NewObject<TInformationApplication>(
            QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, AGenre, APays,
            uint8_t(0)));
        // Two accounts exist in every test, "spr" and "admin", and they appear in the rows and in
        // the expected lists. Both are written straight to the base, so the journal is still empty
        // when a test starts.
        Superviseur = B.Utilisateur(QStringLiteral("spr"), {FU::FU_SuperAdministrateur, FU::FU_AdminBasePotentiel});
        SetNom(Superviseur, QStringLiteral("Superviseur"));
        // What makes this user the supervisor is his number registered here, not his login or his
        // functions; the refusals that name "Superviseur" depend on it.
        B->XiUtilisateur()->SetNumeroSPR(Superviseur);
        // The login stays "admin" even when the operator is a plain user, so the name says nothing
        // of his rights; AOperateurSuper decides them.
        Admin = B.Utilisateur(QStringLiteral("admin"), AOperateurSuper ? TypeFonctionsUtilisateur{FU::FU_SuperAdministrateur, FU::FU_AdminBasePotentiel}
                                                                       : TypeFonctionsUtilisateur{FU::FU_UtilisateurBase});
        // The operator is identified by the ident that the base gives for his number, not by the
        // number itself, hence the conversion. Admin must already be in the base.
        Qui.reset(NewObject<TQuiUTI>(Gestion.Get(), int32_t(B->XiUtilisateur()->IdentDeNumero(Admin))));
    }
    ~TBancEdition()
    {
        // The list goes first because it displays the content, then the content with its table,
        // while the operator, Gestion and the base that they use are still alive.
        Liste.reset();
        Contenu.reset();
    }
    void SetNom(uint32_t AUtilisateur, const QString& ANom)
    {
        // The record is read into a copy, changed and written back whole. This goes to the base
        // directly and leaves no trace in the journal, which suits the preparation of data.
        // Changer below does the same for any set of fields.
        TypeUtilisateur u = B->XiUtilisateur()->GetArticle(AUtilisateur);
        u.Nom = ANom;
        B->XiUtilisateur()->ModifierAvecControle(AUtilisateur, u);
    }
    template <typename F>
    void Changer(uint32_t AUtilisateur, F&& AChangement)
    {
        TypeUtilisateur u = B->XiUtilisateur()->GetArticle(AUtilisateur);
        AChangement(u);
        B->XiUtilisateur()->ModifierAvecControle(AUtilisateur, u);
    }
    // Phone numbers and postal codes are stored encrypted; whatever sets or reads one in the tests
    // needs these ciphers from the same base.
    IFournisseurChiffreurs* Chiffreurs() const { return B->XiUtilisateur()->GetFournisseurChiffreurs(); }

    void Ouvrir(bool ACumul = false, uint32_t AFamilleCumul = 0)
    {
        // A test may open several times to reload changed data. The old list is dropped before the
        // old content, as in the destructor, and both before their replacements are built.
        Liste.reset();
        Contenu.reset();
        Table = NewObject<TTableAffUtilisateur>(Gestion.Get(), nullptr, ColE(Col::ColUtilisateurIdentifiantConnexion));
        Contenu.reset(NewObject<TContenuAffUtilisateur>(Table, Gestion.Get(), Information.Get(), ServeurDuModifiant, std::function<void()>{}));
        // The operator is looked up through the bench at each call, so the bench has to stay at
        // its address and outlive the content. The destructor sees to the second by dropping the
        // content itself.
        Contenu->FournisseurOperateur = [this] { return static_cast<TQui*>(Qui.get()); };
        // The family is passed twice. With the default arguments the list is flat; the test on
        // heading rows passes true and a family to group the users under its headings.
        Table->Configurer(ACumul, AFamilleCumul, AFamilleCumul);
        Liste.reset(TListeSelec::CreateIntegree(nullptr, nullptr));
        Liste->resize(1400, 600);
        Liste->DefinirLignesTitre({0});
        QList<int32_t> colonnes, largeurs;
        // Columns 0 to 24 are all shown at 50 pixels, in content order. Column numbers still go
        // through the conversion functions where the grid is addressed directly.
        for (int32_t c = 0; c < 25; ++c) {
            colonnes << c;
            largeurs << 50;
        }
        Liste->DefinirColonnes(colonnes, largeurs, {}, {});
        QList<int32_t> editables = colonnes;
        // The LDAP identifier is displayed but cannot be typed; the other 24 columns accept an
        // entry.
        editables.removeAll(ColE(Col::ColUtilisateurIdentLDAP));
        // The second list gives the columns filled in on the creation line: login, name, first
        // name. The texts given to Creer follow that order.
        Liste->DefinirColonnesEditables(editables, {ColE(Col::ColUtilisateurIdentifiantConnexion), ColE(Col::ColUtilisateurNom),
                                                    ColE(Col::ColUtilisateurPrenom)});
        Liste->show();
        Liste->SetContenu(Contenu.get(), {O::cSelecAvecMultiSelection, O::cSelecAvecLigneNouveau, O::cSelecEditableDoubleClic});
        // Sorting on the login makes the order of the rows predictable. Tests rely on it when they
        // compare whole columns, such as admin, anne, spr, or take neighbouring rows.
        Liste->DefinirTri(ColE(Col::ColUtilisateurIdentifiantConnexion), 1, -1, 0);
        Table->MajVisibilitesEtTri();
        Liste->Actualiser(true);
    }
    QStringList Textes(int32_t ACol)
    {
        // One text per displayed row, in display order, so an index in the result is also a row
        // number of the list.
        QStringList r;
        for (int32_t l = 0; l < Liste->NbLignes(); ++l) r << Contenu->GetTexteCellule(Liste.get(), ACol, l);
        return r;
    }
    // Gives -1 if no displayed row has this login; the comparison is exact, case included. Row
    // numbers hold only until the list is rebuilt or sorted, so look them up again after each
    // change.
    int32_t Ligne(const QString& ALogin) { return int32_t(Textes(ColE(Col::ColUtilisateurIdentifiantConnexion)).indexOf(ALogin)); }
    TypeLignesSelec Lignes(const QStringList& ALogins)
    {
        TypeLignesSelec r;
        for (const QString& l : ALogins) r << Ligne(l);
        return r;
    }
    // For the actions that read the selection from the list itself, such as AffecterCodePostal.
    // Those that receive their rows as an argument are given Lignes directly.
    void Choisir(const QStringList& ALogins) { Liste->SelectionnerLignesGrille(Lignes(ALogins)); }
    // Types ATextes into the editors that the edit of a user's cell opens.
    bool Editer(const QString& ALogin, Col AColonne, const QStringList& ATextes, bool AColler = false)
    {
        // Both helpers take the same arguments, so AColler merely picks how the text arrives: key
        // by key or put in whole. The row is searched when the action runs, not when the scenario
        // is prepared.
        return (AColler ? CollerDansEditeurs : TaperDansEditeurs)(ATextes, [this, ALogin, AColonne] {
            int32_t l = Ligne(ALogin);
            Liste->EditerCellule(l, ColE(AColonne), {}, true);
        });
    }
    bool Creer(const QStringList& ATextes)
    {
        TListeSelec* l = Liste.get();
        // Starts the entry on the creation line at its login cell. The grid numbers its columns in
        // its own way, hence the conversion from the content's column.
        return TaperDansEditeurs(ATextes, [l] {
            l->ListeChoix->Liste()->SaisirLigneCreation(l->ColonneContenuEnColonneListe(ColE(Col::ColUtilisateurIdentifiantConnexion)));
        });
    }
    QStringList Appels() const { return B.Journal.Appels; }
    void Oublier()
    {
        // Clears the calls and the recorded boxes together, so that the next exact comparison
        // covers the next step alone. The refusals set on Services and the answer in Reponse are
        // left as they are.
        B.Journal.Appels.clear();
        Boites->Boites.clear();
        Boites->Relevees.clear();
    }
    // Gives 0 when no user has this login, which the tests use to check that a user was deleted or
    // never created.
    uint32_t Numero(const QString& ALogin) { return B->XiUtilisateur()->TrouverParLoginEnClair(ALogin); }
    QString Identifiant(const QString& ALogin, TypeSrcIdentifiant ASource)
    {
        // Reads the identifier from the base, not from the list, so that a test can tell a saved
        // value from a displayed one. A user who has none for this source gives 0 at the search
        // and an empty string as the result.
        TXiIdSourceIdentifiant* ids = B->XiIdSourceIdentifiant();
        const uint32_t n = ids->TrouverParUtilisateurEtSource(Numero(ALogin), ASource);
        return n ? static_cast<const TypeIdSourceIdentifiant*>(ids->ValeursDe(n))->Identifiant.EnClair() : QString();
    }
    void PoserIdentifiant(const QString& ALogin, TypeSrcIdentifiant ASource, const QString& ATexte)
    {
        // Writes the identifier straight to the base without a journal entry. The rows of a list
        // already open were read before it, so it goes before Ouvrir.
        TServiceUtilisateurEssai::PoserIdentifiant(B.Base.get(), Numero(ALogin), ASource, TypeLoginChiffre::Create(ATexte));
    }
    QString CodePostal(const QString& ALogin)
    {
        // A postal code never entered has an empty encrypted value; it is answered as an empty
        // string without asking the ciphers to decode it.
        const TypeUtilisateur u = B->XiUtilisateur()->GetArticle(Numero(ALogin));
        return u.CodePostal.FValeurChiffree.isEmpty() ? QString() : u.CodePostal.EnClair(Chiffreurs());
    }
};

} // namespace

// The login: one character refused, on the creation line and for an existing user; a login
// another user has refused; the creation line sends one creation and shows the new user.
TEST(EditionUtilisateurs, LoginChecksAndTheCreationLine)
{
    TBancEdition b;
    b.B.Utilisateur(QStringLiteral("martin"));
    b.Ouvrir();
    // "x" has one character where two are required, so the creation line refuses it and no second
    // cell needs a text.
    b.Creer({QStringLiteral("x")});
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Création impossible ! | Le login doit avoir 2 caractères minimum")});
    b.Oublier();
    b.Editer(QStringLiteral("martin"), Col::ColUtilisateurIdentifiantConnexion, {QStringLiteral("y")});
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Création impossible ! | Le login doit avoir 2 caractères minimum")});
    b.Oublier();
    // "admin" is the login of the bench's operator, so this is a real duplicate without any
    // further preparation.
    b.Editer(QStringLiteral("martin"), Col::ColUtilisateurIdentifiantConnexion, {QStringLiteral("admin")});
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Modification impossible ! | Identifiant déjà existant")});
    // Oublier emptied the journal just before, so this speaks of the duplicate login: it is
    // refused before any service is called.
    EXPECT_TRUE(b.Appels().isEmpty());
    EXPECT_FALSE(b.Contenu->FEditionEnCours);

    EXPECT_TRUE(b.Creer({QStringLiteral("dupont"), QStringLiteral("Dupont"), QStringLiteral("Jean")}));
    // The three cells make up a single call: nothing is sent until the line is complete.
    EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Utilisateur.Creer")});
    const uint32_t dupont = b.Numero(QStringLiteral("dupont"));
    ASSERT_NE(dupont, 0u);
    const TypeUtilisateur u = b.B->XiUtilisateur()->GetArticle(dupont);
    EXPECT_EQ(u.Nom, QStringLiteral("Dupont"));
    EXPECT_EQ(u.Prenom, QStringLiteral("Jean"));
    // A user created from the line gets the plain function, even though the operator who typed it
    // is a super-administrator.
    EXPECT_EQ(u.FonctionsUtilisateur, TypeFonctionsUtilisateur{FU::FU_UtilisateurBase});
    EXPECT_GE(b.Ligne(QStringLiteral("dupont")), 0);
    EXPECT_FALSE(b.Contenu->FEditionEnCours);

    // renamed in place: the call, and the row read back from the base
    b.Oublier();
    // The login changes but the number does not: the same record is found again under its new
    // login, which rules out a deletion followed by a creation.
    EXPECT_TRUE(b.Editer(QStringLiteral("dupont"), Col::ColUtilisateurIdentifiantConnexion, {QStringLiteral("dupontj")}));
    EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Utilisateur.ModifierLogin")});
    EXPECT_GE(b.Ligne(QStringLiteral("dupontj")), 0);
    EXPECT_EQ(b.Numero(QStringLiteral("dupontj")), dupont);
}

// A failed creation names the server's reason, the duplicate's text only for the server's
// refusal of a duplicate; a failed save is captioned "Modification impossible !" and the edit
// is over either way, so that the list rebuilds again at its refreshes.
TEST(EditionUtilisateurs, FailuresNameTheirReasonAndEndTheEdit)
{
    struct TCas
    {
        const char* Nom;
        bool Doublon;
        QString Attendu;
    };
    const TCas cas[] = {
        {"server's reason", false, QStringLiteral("Création impossible ! | Creer refusé par le serveur")},
        {"duplicate", true, QStringLiteral("Création impossible ! | Il existe déjà un utilisateur avec ce nom et ce prénom.")},
    };
    // Each case has its own bench, so neither the refusal nor a partly typed creation carries over
    // to the next.
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        TBancEdition b;
        b.Ouvrir();
        // The method named here is the one that fails, and its name comes back in the reason:
        // "Creer refusé par le serveur". With EchecCommeDoublon set, the same failure is reported
        // as a duplicate and the message changes to the duplicate's own text.
        b.Services.Refus.MethodeEnEchec = QStringLiteral("Creer");
        b.Services.Refus.EchecCommeDoublon = c.Doublon;
        b.Creer({QStringLiteral("durand"), QStringLiteral("Durand"), QStringLiteral("Paul")});
        EXPECT_EQ(b.Boites->Boites, QStringList{c.Attendu});
        EXPECT_EQ(b.Numero(QStringLiteral("durand")), 0u);
        EXPECT_FALSE(b.Contenu->FEditionEnCours);
    }

    TBancEdition b;
    const uint32_t martin = b.B.Utilisateur(QStringLiteral("martin"));
    b.Ouvrir();
    // Refuses works by user number instead of by method: whatever save concerns martin fails,
    // while other users can still be changed.
    b.Services.Refus.Refuses << martin;
    b.Editer(QStringLiteral("martin"), Col::ColUtilisateurNom, {QStringLiteral("Martinez")});
    EXPECT_EQ(b.Boites->Boites,
              QStringList{QStringLiteral("Modification impossible ! | Il existe déjà un utilisateur avec ce nom et ce prénom.")});
    EXPECT_FALSE(b.Contenu->FEditionEnCours);
    // The base and the cell are checked separately, since a cell could go on showing "Martinez"
    // although nothing was saved. The former name equals the login because the bench creates a
    // user with his login as name.
    EXPECT_EQ(b.B->XiUtilisateur()->GetArticle(martin).Nom, QStringLiteral("martin"));
    EXPECT_EQ(b.Textes(ColE(Col::ColUtilisateurNom)).value(b.Ligne(QStringLiteral("martin"))), QStringLiteral("martin"));

    // the supervisor's login, whoever the operator
    b.Oublier();
    b.Editer(QStringLiteral("spr"), Col::ColUtilisateurIdentifiantConnexion, {QStringLiteral("autre")});
    // This box has no caption, so its recorded text has no " | " separator. The operator here is a
    // super-administrator, and he is refused all the same.
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Impossible de modifier l'identifiant de connexion \"Superviseur\" !")});
    EXPECT_TRUE(b.Appels().isEmpty());
}

// The password cell: the placeholder sends nothing; the operator's own password goes as a
// personal one, another user's as an initial one; a password the rules refuse sends nothing.
TEST(EditionUtilisateurs, PasswordCell)
{
    TBancEdition b;
    b.B.Utilisateur(QStringLiteral("martin"));
    b.Ouvrir();
    // The last argument puts the placeholder in the editor whole. Validating the cell unchanged
    // must not be taken for a new password.
    b.Editer(QStringLiteral("martin"), Col::ColUtilisateurMotDePasse, {QString::fromUtf16(MotDePasseMasque)}, true);
    EXPECT_TRUE(b.Appels().isEmpty());
    EXPECT_TRUE(b.Boites->Boites.isEmpty());
    EXPECT_FALSE(b.Contenu->FEditionEnCours);

    // martin is not the operator, so his password is sent as an initial one; the next line changes
    // the operator's own, which is sent as a personal one. The journal is compared after both, so
    // their order counts.
    b.Editer(QStringLiteral("martin"), Col::ColUtilisateurMotDePasse, {QStringLiteral("Tournesol42")});
    b.Editer(QStringLiteral("admin"), Col::ColUtilisateurMotDePasse, {QStringLiteral("Haddock1940")});
    EXPECT_EQ(b.Appels(), (QStringList{QStringLiteral("Utilisateur.AffecterMotDePasseInitial"),
                                       QStringLiteral("Utilisateur.AffecterMotDePassePersonnalise")}));
    const TypeSecretAuthentification s = b.B->XiUtilisateur()->GetArticle(b.Numero(QStringLiteral("martin"))).SecretAuthentification;
    EXPECT_TRUE(s.EstUnMotDePasseInitial());
    // The stored secret is checked by verifying the clear password against it, not by comparing
    // stored values.
    EXPECT_TRUE(s.VerifierMotDePasse(TypeMotDePasseChiffre::Create(QStringLiteral("Tournesol42"))));
    EXPECT_TRUE(b.B->XiUtilisateur()->GetArticle(b.Admin).SecretAuthentification.EstUnMotDePassePersonnalise());

    // the login as a password: the rules' box, nothing sent
    b.Oublier();
    QString titre, regles;
    // The locals are filled while Editer is waiting on the box and are read once it has returned.
    // Closing the box by its button is what lets Editer finish.
    QuandFicheEdition<TVWBoiteDeDialogueGenerale>([&](TVWBoiteDeDialogueGenerale* d) {
        titre = d->windowTitle();
        // The rules are read from the accessible description of the control inside the box. If
        // there is no such control, the string stays empty and the check on its contents fails.
        if (d->Controle()) regles = d->Controle()->accessibleDescription();
        d->Bouton(TVWBDBouton::VWBFermer)->Click();
    });
    b.Editer(QStringLiteral("martin"), Col::ColUtilisateurMotDePasse, {QStringLiteral("martin")});
    EXPECT_TRUE(b.Appels().isEmpty());
    EXPECT_EQ(titre, QStringLiteral("Modification impossible"));
    EXPECT_TRUE(regles.contains(QStringLiteral("être différent du nom et de l'identifiant")));
}

// The selection's password entry shows the rules beside the entry (their viewer and the policy's
// link): a password they refuse keeps Valider off; the accepted one goes as the initial password of
// every chosen user in one call.
TEST(EditionUtilisateurs, TheSelectionsPasswordEntryShowsItsRules)
{
    TBancEdition b;
    const uint32_t martin = b.B.Utilisateur(QStringLiteral("martin"));
    const uint32_t sophie = b.B.Utilisateur(QStringLiteral("sophie"));
    b.Ouvrir();
    bool viewer = false, lien = false, refuse = false;
    // The form's state is noted while it is open and checked after it has closed, since its
    // widgets may be gone by then.
    QuandFicheEdition<TFicheSaisirMotDePasse>([&](TFicheSaisirMotDePasse* f) {
        viewer = f->Viewer() && f->Viewer()->isVisibleTo(f);
        lien = f->LabelLien() != nullptr;
        f->EditTexte->setText(QStringLiteral("martin"));
        // The state of Valider is read right after the refused text is set and before the accepted
        // one replaces it, so it belongs to "martin", which is the login of a chosen user.
        refuse = !f->BtnValider->isEnabled();
        f->EditTexte->setText(QStringLiteral("Tournesol-1942"));
        QTest::mouseClick(f->BtnValider, Qt::LeftButton);
    });
    b.Contenu->AffecterMotDePasseSelection(b.Liste.get(), b.Lignes({QStringLiteral("martin"), QStringLiteral("sophie")}));
    EXPECT_TRUE(viewer);
    EXPECT_TRUE(lien);
    EXPECT_TRUE(refuse) << "the login as a password";
    // Two users, one call: the array form of the service is expected, not one call for each user.
    EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Utilisateur.AffecterMotDePasseInitialTableau")});
    for (const uint32_t u : {martin, sophie})
        EXPECT_TRUE(b.B->XiUtilisateur()->GetArticle(u).SecretAuthentification.VerifierMotDePasse(
            TypeMotDePasseChiffre::Create(QStringLiteral("Tournesol-1942"))));
}

// The operator's security right, asked for each user with the modifier's data server
struct TDroitSecuriteEssai : TAvecInterfaces<TObjetInterfacable, IDroitGestionSecuriteUTI>
{
    TDroitSecuriteEssai() : TAvecInterfaces(true) {}
    // The only right this double tells apart by user. The other answers are fixed, so a password
    // accepted or refused in the test can be traced to this set.
    QSet<uint32_t> Accordes;
    // Keeps the pairs asked about, refused ones included, so that a test can check which data
    // server came with the question.
    QList<std::pair<uint32_t, uint32_t>> Questions;
    bool EstUtilisateurConnecte(uint32_t) override { return false; }
    bool EstAdminBasePotentiel() override { return true; }
    // Managing security is granted for everyone while changing it is refused for everyone; the
    // password cell is expected to follow neither of these, only
    // PeutModifierMotDePasseUtilisateur.
    bool PeutGererSecuriteDe(uint32_t) override { return true; }
    bool PeutModifierSecuriteUtilisateur(uint32_t, uint32_t) override { return false; }
    bool PeutModifierMotDePasseUtilisateur(uint32_t AUtilisateur, uint32_t AServeur) override
    {
        Questions << std::pair{AUtilisateur, AServeur};
        return Accordes.contains(AUtilisateur);
    }
    bool EstSuperAdministrateur() override { return false; }
};

// The password cell and the selection's password entries follow the right the base's extensions
// give, not the operator's status: a plain operator may set the password of a user the right
// grants, not of another; without any right he may set none.
TEST(EditionUtilisateurs, PasswordsFollowTheSecurityRight)
{
    // The operator is a plain user here, so his status cannot explain an accepted password.
    TBancEdition b(false);
    const uint32_t martin = b.B.Utilisateur(QStringLiteral("martin"));
    b.B.Utilisateur(QStringLiteral("sophie"));
    b.ServeurDuModifiant = 300;   // past a byte: the whole number reaches the right
    b.Ouvrir();
    const QString refus = QStringLiteral("Vos droits sont insuffisants.");
    b.Editer(QStringLiteral("martin"), Col::ColUtilisateurMotDePasse, {QStringLiteral("Tournesol42")});
    EXPECT_TRUE(b.Appels().isEmpty());
    EXPECT_EQ(b.Boites->Boites, QStringList{refus});

    RefPtr<TDroitSecuriteEssai> droit(NewObject<TDroitSecuriteEssai>());
    droit->Accordes = {martin};
    // The right is added after the list was opened and the same content then accepts the entry: it
    // is looked up at the time of the edit, not kept from the opening.
    b.B->Extensions()->Ajouter<IDroitGestionSecuriteUTI>(droit.Get());
    // Declared after the bench and the right, the guard runs before either is destroyed, even if
    // the test leaves early, so the base does not keep an extension that is going away.
    const auto retirer = qScopeGuard([&b] { b.B->Extensions()->SupprimerExtension(GuidDInterface<IDroitGestionSecuriteUTI>()); });
    b.Oublier();
    b.Editer(QStringLiteral("martin"), Col::ColUtilisateurMotDePasse, {QStringLiteral("Tournesol42")});
    EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Utilisateur.AffecterMotDePasseInitial")});
    // Cut down to one byte, 300 would arrive as 44 (300 - 256) and this pair would not be found.
    EXPECT_TRUE(droit->Questions.contains(std::pair{martin, 300u}));
    b.Oublier();
    b.Editer(QStringLiteral("sophie"), Col::ColUtilisateurMotDePasse, {QStringLiteral("Tournesol42")});
    EXPECT_TRUE(b.Appels().isEmpty());
    EXPECT_EQ(b.Boites->Boites, QStringList{refus});
    // Of the two rows, the filter keeps the one whose user the right grants and gives his number,
    // not his row.
    EXPECT_EQ(b.Contenu->UtilisateursAvecDroitMotDePasse(b.Lignes({QStringLiteral("martin"), QStringLiteral("sophie")})),
              QList<uint32_t>{martin});
    EXPECT_FALSE(b.Contenu->UneLigneAvecMotDePasseEditable(b.Lignes({QStringLiteral("sophie")})));
}

// A phone cell opens the phone editor of that phone (the prefix and the number together): what
// changed is sent, one call each, and the base holds it; cancelled, nothing is sent.
TEST(EditionUtilisateurs, PhoneCellsOpenThePhoneEditor)
{
    using G = TypeGenreTelephone;
    TBancEdition b;
    const uint32_t martin = b.B.Utilisateur(QStringLiteral("martin"));
    // The number and prefix are set through the base's ciphers, before Ouvrir, so that the cells
    // and the editor find them in place.
    b.Changer(martin, [&b](TypeUtilisateur& u) {
        u.TelephoneFixe.SetIndicatif(QStringLiteral("33"), b.Chiffreurs());
        u.TelephoneFixe.SetNumero(QStringLiteral("0102030405"), b.Chiffreurs());
        u.TelephonePortable.SetIndicatif(QStringLiteral("33"), b.Chiffreurs());
        u.TelephonePortable.SetNumero(QStringLiteral("0612345678"), b.Chiffreurs());
    });
    b.Ouvrir();
    struct Cas
    {
        Col colonne;
        G genre;
        QString indicatif, numero;   // typed; empty: left as shown
        bool valider;
        QStringList appels;
    };
    // The cases run one after the other on the same user, each starting from what the former left.
    // The fixed phone goes from 33 / 0102030405 to 41 / 0221234567, then only its number changes
    // to 0299999999; hence two calls, then one. The mobile number becomes 0698765432, and the last
    // case cancels, so that number must still be there. Reordering them changes the expected
    // calls.
    const Cas cas[] = {
        {Col::ColUtilisateurTelFixe, G::TGTFixe, QStringLiteral("41"), QStringLiteral("0221234567"), true,
         {QStringLiteral("Utilisateur.ModifierIndicatifTelephoneFixe"), QStringLiteral("Utilisateur.ModifierNumeroTelephoneFixe")}},
        {Col::ColUtilisateurIndicatifTelFixe, G::TGTFixe, {}, QStringLiteral("0299999999"), true,
         {QStringLiteral("Utilisateur.ModifierNumeroTelephoneFixe")}},
        {Col::ColUtilisateurTelPortable, G::TGTMobile, {}, QStringLiteral("0698765432"), true,
         {QStringLiteral("Utilisateur.ModifierNumeroTelephonePortable")}},
        {Col::ColUtilisateurTelPortable, G::TGTMobile, QStringLiteral("44"), QStringLiteral("0611111111"), false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(TitreLongColonneUtilisateurs(c.colonne).toStdString());
        b.Oublier();
        // Taken before the edit because each case starts from the result of the one before; it
        // tells what the editor should show on opening and what a cancelled entry must leave.
        const TypeUtilisateur avant = b.B->XiUtilisateur()->GetArticle(martin);
        QString indicatif, numero, montre;
        QuandFicheEdition<TFicheSaisieTelephone>([&](TFicheSaisieTelephone* f) {
            EXPECT_EQ(f->Genre(), c.genre);
            TPanelTelephoneEdition* l = f->Telephones->Ligne(c.genre);
            // The number shown is read before anything is typed. The two values read further down
            // come from the editor after typing, so the base is compared with what the editor
            // makes of the text and not with the raw text.
            montre = f->Telephones->GetNumero(c.genre);
            if (!c.indicatif.isEmpty()) l->EditIndicatif()->SetTexte(c.indicatif);
            if (!c.numero.isEmpty()) l->EditNumero()->SetTexte(c.numero);
            indicatif = f->Telephones->GetIndicatif(c.genre);
            numero = f->Telephones->GetNumero(c.genre);
            // The click closes the form, which lets EditerCellule return.
            QTest::mouseClick(c.valider ? f->BtnValider : f->BtnAnnule, Qt::LeftButton);
        });
        int32_t ligne = b.Ligne(QStringLiteral("martin"));
        // Called directly, without the typing helpers: no in-place editor opens for a phone cell,
        // and the form is handled by the action armed above.
        b.Liste->EditerCellule(ligne, ColE(c.colonne), {}, true);
        EXPECT_EQ(b.Appels(), c.appels);
        EXPECT_FALSE(b.Contenu->FEditionEnCours);
        const TypeUtilisateur apres = b.B->XiUtilisateur()->GetArticle(martin);
        const TypeTelephoneChiffre& tel = c.genre == G::TGTFixe ? apres.TelephoneFixe : apres.TelephonePortable;
        const TypeTelephoneChiffre& ancien = c.genre == G::TGTFixe ? avant.TelephoneFixe : avant.TelephonePortable;
        EXPECT_EQ(montre, ancien.GetNumero(b.Chiffreurs()));
        if (c.valider) {
            EXPECT_EQ(tel.GetIndicatif(b.Chiffreurs()), indicatif);
            EXPECT_EQ(tel.GetNumero(b.Chiffreurs()), numero);
        } else {
            EXPECT_EQ(tel.GetNumero(b.Chiffreurs()), ancien.GetNumero(b.Chiffreurs()));
        }
    }
}

// The phone editor as it opens: its buttons lie whole within their row and the window, Valider
// the last at the row's right end.
TEST(EditionUtilisateurs, ThePhoneEditorsButtonsLieWithinIt)
{
    using G = TypeGenreTelephone;
    for (const G genre : {G::TGTFixe, G::TGTMobile}) {
        std::unique_ptr<TFicheSaisieTelephone> f(CreerFiche<TFicheSaisieTelephone>(nullptr, genre));
        f->show();
        // The pending events are processed so that the layout has given the buttons their final
        // places before they are measured.
        QCoreApplication::processEvents();
        QWidget* rangee = f->BtnValider->parentWidget();
        for (TVWButton* b : {f->BtnAnnule, f->BtnValider}) {
            SCOPED_TRACE(b->Caption().toStdString());
            EXPECT_TRUE(rangee->rect().contains(b->geometry())) << b->geometry().right() << " / " << rangee->width();
            // A button's geometry is relative to its row, so its corner is first converted to the
            // form's coordinates.
            EXPECT_TRUE(f->rect().contains(QRect(b->mapTo(f.get(), QPoint()), b->size())));
        }
        // QRect::right is the last pixel inside the rectangle: in a row 300 pixels wide, a button
        // flush with the end has 299.
        EXPECT_EQ(f->BtnValider->geometry().right(), rangee->width() - 1);
        EXPECT_LT(f->BtnAnnule->geometry().right(), f->BtnValider->x());
    }
}

// The identity sources' identifiers: one another user holds is refused and the cell keeps its
// value; emptying WS-Federation deletes it and creates none; a refused second call gives the
// former identifier back and names the failure.
TEST(EditionUtilisateurs, IdentifiersKeepTheFormerOneOnFailure)
{
    TBancEdition b;
    b.B.Utilisateur(QStringLiteral("anne"));
    b.B.Utilisateur(QStringLiteral("bruno"));
    // Each user starts with one identifier from one source: anne CAS, bruno WS-Federation. That
    // makes "cas-anne" taken and leaves bruno's CAS cell empty.
    b.PoserIdentifiant(QStringLiteral("anne"), TypeSrcIdentifiant::SI_Cas, QStringLiteral("cas-anne"));
    b.PoserIdentifiant(QStringLiteral("bruno"), TypeSrcIdentifiant::SI_WsFed, QStringLiteral("ws-bruno"));
    b.Ouvrir();

    b.Editer(QStringLiteral("bruno"), Col::ColUtilisateurIdentCAS, {QStringLiteral("cas-anne")});
    EXPECT_EQ(b.Boites->Boites,
              QStringList{QStringLiteral("Modification impossible ! | L'identifiant est déjà affecté à un autre utilisateur.")});
    EXPECT_TRUE(b.Appels().isEmpty());
    // Bruno had no CAS identifier, so keeping his value means an empty cell, and anne still holds
    // hers.
    EXPECT_EQ(b.Textes(ColE(Col::ColUtilisateurIdentCAS)).value(b.Ligne(QStringLiteral("bruno"))), QString());
    EXPECT_EQ(b.Identifiant(QStringLiteral("anne"), TypeSrcIdentifiant::SI_Cas), QStringLiteral("cas-anne"));

    b.Oublier();
    // An empty text validated in the cell. The single expected call is the deletion; an empty
    // identifier must not be created in its place.
    b.Editer(QStringLiteral("bruno"), Col::ColUtilisateurIdentWsFed, {QString()});
    EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("IdSource.Supprimer")});
    EXPECT_EQ(b.Identifiant(QStringLiteral("bruno"), TypeSrcIdentifiant::SI_WsFed), QString());

    // the second call refused: the user keeps the identifier he had
    for (const auto& [source, colonne, methode] :
         {std::tuple{TypeSrcIdentifiant::SI_Cas, Col::ColUtilisateurIdentCAS, QStringLiteral("ModifierIdentifiantCAS")},
          std::tuple{TypeSrcIdentifiant::SI_Saml, Col::ColUtilisateurIdentSaml, QStringLiteral("IdSource.Modifier")}}) {
        SCOPED_TRACE(methode.toStdString());
        // "ancien" is put straight into the base, then the list is reopened so that the cell shows
        // it before the edit. The boxes and calls of the previous round are dropped next.
        b.PoserIdentifiant(QStringLiteral("anne"), source, QStringLiteral("ancien"));
        b.Ouvrir();
        b.Oublier();
        // The failing step differs by source: for CAS it is a method of the users' service, for
        // SAML the change of the identifier's own record. Both must end with "ancien" in the base
        // and in the cell.
        b.Services.Refus.MethodeEnEchec = methode;
        b.Editer(QStringLiteral("anne"), colonne, {QStringLiteral("nouveau")});
        // The failure is lifted as soon as the edit is over, so that it applies to this edit
        // alone.
        b.Services.Refus.MethodeEnEchec.clear();
        EXPECT_EQ(b.Identifiant(QStringLiteral("anne"), source), QStringLiteral("ancien"));
        ASSERT_EQ(b.Boites->Relevees.size(), 1);
        EXPECT_EQ(b.Boites->Relevees[0].Titre, QStringLiteral("Modification impossible !"));
        EXPECT_TRUE(b.Boites->Relevees[0].Message.contains(QStringLiteral("refusé par le serveur")));
        EXPECT_EQ(b.Textes(ColE(colonne)).value(b.Ligne(QStringLiteral("anne"))), QStringLiteral("ancien"));
        EXPECT_FALSE(b.Contenu->FEditionEnCours);
    }
}

// Deleting: the refusals by kind, the one question with its partial caption, one call with the
// deletable users in ascending order, the server's failures told, the rows of the deleted users
// gone and those of the refused ones kept.
TEST(EditionUtilisateurs, DeletionRefusalsAndFailures)
{
    {
        TBancEdition b;
        b.Ouvrir();
        // The supervisor is the only row chosen, so nothing is left to delete: the operator gets a
        // refusal instead of a question, and the result is false.
        EXPECT_FALSE(b.Contenu->Supprimer(b.Liste.get(), b.Lignes({QStringLiteral("spr")})));
        EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Suppression impossible ! | Il est impossible de supprimer l'utilisateur Superviseur !")});
        EXPECT_TRUE(b.Appels().isEmpty());
    }
    {
        TBancEdition b;
        b.B.Utilisateur(QStringLiteral("anne"));
        b.B.Utilisateur(QStringLiteral("bruno"));
        b.Ouvrir();
        EXPECT_TRUE(b.Contenu->Supprimer(b.Liste.get(), b.Lignes({QStringLiteral("spr"), QStringLiteral("anne"), QStringLiteral("bruno")})));
        ASSERT_EQ(b.Boites->Relevees.size(), 1);
        // One box does both jobs: the partial caption and the list of those who will stay,
        // together with the question, which the recorder answers yes.
        EXPECT_EQ(b.Boites->Relevees[0].Titre, QStringLiteral("Suppression partielle !"));
        EXPECT_TRUE(b.Boites->Relevees[0].Message.contains(QStringLiteral(" - l'utilisateur Superviseur")));
        EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Utilisateur.SupprimerTableau")});
        EXPECT_EQ(b.Numero(QStringLiteral("anne")), 0u);
        EXPECT_EQ(b.Numero(QStringLiteral("bruno")), 0u);
        b.Liste->Actualiser(true);
        EXPECT_EQ(b.Textes(ColE(Col::ColUtilisateurIdentifiantConnexion)), (QStringList{QStringLiteral("admin"), QStringLiteral("spr")}));
    }
    // by operator: a super-administrator may delete the assigned and the other
    // super-administrators, never himself; another operator neither of them
    for (const bool super : {true, false}) {
        SCOPED_TRACE(super);
        TBancEdition b(super);
        // A user counts as assigned once a group on a data server is linked to him, so the server
        // and the group have to exist first.
        const uint32_t serveur = b.B.ServeurDonnees(QStringLiteral("lycee"));
        const uint32_t groupe = b.B.Groupe(QStringLiteral("Profs"));
        b.B.Affectation(serveur, b.B.Utilisateur(QStringLiteral("affecte")), groupe);
        b.B.Utilisateur(QStringLiteral("chef"), {FU::FU_SuperAdministrateur, FU::FU_AdminBasePotentiel});
        b.B.Utilisateur(QStringLiteral("eleve"));
        b.Ouvrir();
        b.Boites->Reponse = mrYes;
        b.Contenu->Supprimer(b.Liste.get(), b.Lignes({QStringLiteral("admin"), QStringLiteral("affecte"), QStringLiteral("chef"),
                                                      QStringLiteral("eleve")}));
        ASSERT_EQ(b.Boites->Relevees.size(), 1);
        const QString question = b.Boites->Relevees[0].Message;
        EXPECT_TRUE(question.contains(QStringLiteral(" - l'utilisateur connecté")));
        // For a super-administrator only his own account is held back, and affecte, chef and eleve
        // are deleted. For a plain operator the message also names the assigned user and the
        // super-administrators, and eleve alone goes. The message and the base must agree in both
        // rounds.
        EXPECT_EQ(question.contains(QStringLiteral("affectés à un profil")), !super);
        EXPECT_EQ(question.contains(QStringLiteral("supprimer les superadministrateurs")), !super);
        EXPECT_NE(b.Numero(QStringLiteral("admin")), 0u);
        EXPECT_EQ(b.Numero(QStringLiteral("eleve")), 0u);
        EXPECT_EQ(b.Numero(QStringLiteral("affecte")) == 0u, super);
        EXPECT_EQ(b.Numero(QStringLiteral("chef")) == 0u, super);
    }
    // the server refuses one of three: told with its reason, its row stays
    {
        TBancEdition b;
        const uint32_t anne = b.B.Utilisateur(QStringLiteral("anne"));
        b.B.Utilisateur(QStringLiteral("bruno"));
        b.B.Utilisateur(QStringLiteral("carla"));
        b.Ouvrir();
        b.Services.Refus.Refuses << anne;
        // The result is true although one deletion was refused, because the two others took place.
        EXPECT_TRUE(b.Contenu->Supprimer(b.Liste.get(), b.Lignes({QStringLiteral("anne"), QStringLiteral("bruno"), QStringLiteral("carla")})));
        ASSERT_EQ(b.Boites->Boites.size(), 2);
        // The first box is the question, the second the report: one user of the three sent, with
        // the server's reason on a second line.
        EXPECT_EQ(b.Boites->Boites[1], QStringLiteral("1/3 utilisateurs n'ont pas pu être supprimés\r\nRefusé par le serveur"));
        b.Liste->Actualiser(true);
        EXPECT_EQ(b.Textes(ColE(Col::ColUtilisateurIdentifiantConnexion)),
                  (QStringList{QStringLiteral("admin"), QStringLiteral("anne"), QStringLiteral("spr")}));
    }
}

// A client console that knows no controller: a deletion, a cell's save and a creation stop before
// any question, with the controller's message, and send nothing.
TEST(EditionUtilisateurs, AClientWithoutControllerStopsBeforeAnyQuestion)
{
    // The application kind is the only difference from the other benches; the operator keeps all
    // his rights, so the refusal cannot come from them.
    TBancEdition b(true, TypePaysDistribution::FRANCE, TypeGenreApplicationVelloria::GAV_Client);
    b.B.Utilisateur(QStringLiteral("anne"));
    b.Ouvrir();
    // The three actions give the same caption and message, the deletion and the creation included.
    const QStringList desactive{QStringLiteral("Modification impossible ! | Le controleur est désactivé")};
    EXPECT_FALSE(b.Contenu->Supprimer(b.Liste.get(), b.Lignes({QStringLiteral("anne")})));
    EXPECT_EQ(b.Boites->Boites, desactive);
    EXPECT_NE(b.Numero(QStringLiteral("anne")), 0u);
    b.Oublier();
    b.Editer(QStringLiteral("anne"), Col::ColUtilisateurNom, {QStringLiteral("Martin")});
    EXPECT_EQ(b.Boites->Boites, desactive);
    EXPECT_FALSE(b.Contenu->FEditionEnCours);
    b.Oublier();
    b.Creer({QStringLiteral("durand"), QStringLiteral("Durand"), QStringLiteral("Paul")});
    EXPECT_EQ(b.Numero(QStringLiteral("durand")), 0u);
    EXPECT_EQ(b.Boites->Boites, desactive);
    // The three earlier steps each end with a box; this last check covers the creation, whose line
    // was nevertheless filled in.
    EXPECT_TRUE(b.Appels().isEmpty());
}

// Grouped: a user chosen through his three heading rows is sent once; a heading row leaves only
// with its last user; a choice ending on a heading row is refused before any question.
TEST(EditionUtilisateurs, DeletionThroughHeadingRows)
{
    TBancEdition b;
    // Three headings, 6e A, 6e B and 6e C, built by adding 0 to 2 to the letter A. Anne is linked
    // to all three and bruno to 6e A alone, so anne has three rows and is the last user of two
    // headings.
    const uint32_t classes = b.B.Famille(QStringLiteral("Classes"));
    const uint32_t anne = b.B.Utilisateur(QStringLiteral("anne"));
    const uint32_t bruno = b.B.Utilisateur(QStringLiteral("bruno"));
    uint32_t rubriques[3];
    for (int32_t i = 0; i < 3; ++i) {
        rubriques[i] = b.B.Rubrique(classes, QStringLiteral("6e %1").arg(QChar(u'A' + i)));
        b.B.Relier(anne, rubriques[i]);
    }
    b.B.Relier(bruno, rubriques[0]);
    b.Ouvrir(true, classes);
    // The users' rows show only under unfolded headings. Each heading is marked as unfolded in its
    // own row and also added to the table's set of unfolded ones; the visibilities and the sort
    // are then recomputed once, after the loop.
    for (uint32_t n : b.Table->Xi()->GetNumerosArticles()) {
        TypeAffUtilisateur c = b.Table->Xi()->GetContenu(n);
        if (c.FNiveauAff != TypeNiveauAffUtilisateur::NA_Rubrique) continue;
        c.FDeployee = true;
        b.Table->FRubriquesDeployees.Add(c.NumeroRubrique);
        b.Table->Xi()->ModifierArticle(n, c);
    }
    b.Table->MajVisibilitesEtTri();
    b.Liste->Actualiser(true);
    TypeLignesSelec lignesAnne, rubrique6eB;
    for (int32_t l = 0; l < b.Liste->NbLignes(); ++l) {
        uint32_t n = 0;
        // A displayed row is turned into the number of its article in the table, which tells a
        // heading from a user and gives the numbers of both.
        ASSERT_TRUE(b.Contenu->LigneEnNumero(l, n));
        const TypeAffUtilisateur c = b.Table->Xi()->GetContenu(n);
        if (c.NumeroUtilisateur == anne) lignesAnne << l;
        if (c.FNiveauAff == TypeNiveauAffUtilisateur::NA_Rubrique && c.NumeroRubrique == rubriques[1]) rubrique6eB << l;
    }
    ASSERT_EQ(lignesAnne.size(), 3);
    ASSERT_EQ(rubrique6eB.size(), 1);
    QString identite;
    // The order of the rows matters here: the choice ends on the heading of 6e B, and that is what
    // gets it refused.
    EXPECT_FALSE(b.Contenu->AutoriserSuppression(b.Liste.get(), TypeLignesSelec{lignesAnne[0], rubrique6eB[0]}, identite));

    // Called directly, Supprimer accepts the heading row among the others and leaves it out of
    // what it sends. Anne's three rows come down to one user in one call.
    EXPECT_TRUE(b.Contenu->Supprimer(b.Liste.get(), lignesAnne + rubrique6eB));
    EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("Utilisateur.SupprimerTableau")});
    EXPECT_EQ(b.Numero(QStringLiteral("anne")), 0u);
    // 6e A keeps bruno, 6e B and 6e C went with anne
    QList<uint32_t> rubriquesRestantes;
    for (uint32_t n : b.Table->Xi()->GetNumerosArticles()) {
        const TypeAffUtilisateur c = b.Table->Xi()->GetContenu(n);
        // Headings without a number are left out, so that only the family's own headings are
        // counted.
        if (c.FNiveauAff == TypeNiveauAffUtilisateur::NA_Rubrique && c.NumeroRubrique != 0) rubriquesRestantes << c.NumeroRubrique;
    }
    EXPECT_EQ(rubriquesRestantes, QList<uint32_t>{rubriques[0]});
}

// The assigning actions skip the supervisor for an operator who is not a super-administrator
// and count him, with the users the server refused, in one report; the others are changed and
// the rows show it.
TEST(EditionUtilisateurs, AssigningAPostalCodeReportsTheRefusedUsers)
{
    TBancEdition b(false);
    const uint32_t anne = b.B.Utilisateur(QStringLiteral("anne"));
    b.B.Utilisateur(QStringLiteral("bruno"));
    b.B.Utilisateur(QStringLiteral("carla"));
    b.Ouvrir();
    // This action takes its users from the list's selection, so they are chosen in the list before
    // the call, and the answer to its text form is armed before it as well.
    b.Choisir({QStringLiteral("spr"), QStringLiteral("anne"), QStringLiteral("bruno")});
    RepondreTexte(QStringLiteral("75005"));
    b.Contenu->AffecterCodePostal(b.Liste.get());
    // The supervisor is the one of three, skipped because the operator is a plain user. The report
    // has no reason line, as the server refused nothing.
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("1/3 utilisateurs n'ont pas pu être modifiés")});
    EXPECT_EQ(b.CodePostal(QStringLiteral("anne")), QStringLiteral("75005"));
    EXPECT_EQ(b.CodePostal(QStringLiteral("bruno")), QStringLiteral("75005"));
    EXPECT_EQ(b.CodePostal(QStringLiteral("spr")), QString());
    EXPECT_EQ(b.Textes(ColE(Col::ColUtilisateurCodePostal)).value(b.Ligne(QStringLiteral("anne"))), QStringLiteral("75005"));

    // the server's refusal counts too, with its reason
    b.Oublier();
    b.Services.Refus.Refuses << anne;
    // Four users are chosen: the supervisor is skipped and the server refuses anne, which makes
    // 2/4, now with the server's reason. Bruno and carla are changed, and anne keeps the 75005 of
    // the first round.
    b.Choisir({QStringLiteral("spr"), QStringLiteral("anne"), QStringLiteral("bruno"), QStringLiteral("carla")});
    RepondreTexte(QStringLiteral("69001"));
    b.Contenu->AffecterCodePostal(b.Liste.get());
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("2/4 utilisateurs n'ont pas pu être modifiés\r\nRefusé par le serveur")});
    EXPECT_EQ(b.CodePostal(QStringLiteral("anne")), QStringLiteral("75005"));
    EXPECT_EQ(b.CodePostal(QStringLiteral("carla")), QStringLiteral("69001"));
}

// The mobile prefix: a typed prefix that does not fit an overseas number is corrected and the
// corrections counted; the default prefix follows the distribution country.
TEST(EditionUtilisateurs, MobilePrefixCorrections)
{
    {
    TBancEdition b;
    for (const auto& [login, numero] : {std::pair{QStringLiteral("anne"), QStringLiteral("0690123456")},
                                        std::pair{QStringLiteral("bruno"), QStringLiteral("0612345678")},
                                        std::pair{QStringLiteral("carla"), QStringLiteral("0694123456")}}) {
        const uint32_t u = b.B.Utilisateur(login);
        // The init-capture gives the lambda a name of its own for the structured binding, which
        // some compilers do not let a lambda capture directly.
        b.Changer(u, [&b, &numero = numero](TypeUtilisateur& t) { t.TelephonePortable.SetNumero(numero, b.Chiffreurs()); });
    }
    b.Ouvrir();
    b.Choisir({QStringLiteral("anne"), QStringLiteral("bruno"), QStringLiteral("carla")});
    RepondreTexte(QStringLiteral("33"));
    b.Contenu->AffecterIndicatifTelPortable(b.Liste.get());
    // 33 is typed for all three. The number in 0690 gets 590 and the one in 0694 gets 594, while
    // 0612 fits 33 and keeps it: two corrections for three users.
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("2 indicatifs absents ou incohérents ont été remplacés")});
    const auto indicatif = [&](const QString& ALogin) {
        return b.B->XiUtilisateur()->GetArticle(b.Numero(ALogin)).TelephonePortable.GetIndicatif(b.Chiffreurs());
    };
    EXPECT_EQ(indicatif(QStringLiteral("anne")), QStringLiteral("590"));
    EXPECT_EQ(indicatif(QStringLiteral("bruno")), QStringLiteral("33"));
    EXPECT_EQ(indicatif(QStringLiteral("carla")), QStringLiteral("594"));
    }

    for (const auto& [pays, attendu] : {std::pair{TypePaysDistribution::ITALIE, QStringLiteral("39")},
                                        std::pair{TypePaysDistribution::ANGLETERRE, QStringLiteral("44")},
                                        std::pair{TypePaysDistribution::BELGIQUE, QStringLiteral("33")}}) {
        // Only the country matters here, so the list is opened without any further user.
        TBancEdition p(true, pays);
        p.Ouvrir();
        EXPECT_EQ(p.Contenu->IndicatifParDefaut(), attendu);
    }
}

// The status of a selection holding the operator: the warning that only another
// super-administrator gives the rights back; No sends nothing, Yes changes them all.
TEST(EditionUtilisateurs, StatusOfASelectionHoldingTheOperator)
{
    TBancEdition b;
    b.B.Utilisateur(QStringLiteral("chef"), {FU::FU_SuperAdministrateur, FU::FU_AdminBasePotentiel});
    b.Ouvrir();
    const TypeLignesSelec lignes = b.Lignes({QStringLiteral("admin"), QStringLiteral("chef")});
    // No comes first because it leaves the base as it was, so the same row numbers serve for Yes.
    // Each round starts with empty records, and the calls checked after the loop are those of Yes.
    for (const int32_t reponse : {mrNo, mrYes}) {
        b.Oublier();
        b.Boites->Reponse = reponse;
        // The status form is validated on the choice it opens with, the plain user, which is what
        // takes the rights away from both users.
        QuandFicheEdition<TVWSelec>([](TVWSelec* d) { d->BoutonValider->Click(); });
        b.Contenu->ModifierStatutSelection(b.Liste.get(), lignes);
        ASSERT_EQ(b.Boites->Boites.size(), 1);
        EXPECT_TRUE(b.Boites->Boites[0].startsWith(QStringLiteral("Attention, vous avez demandé de vous supprimer les droits")));
        if (reponse == mrNo) {
            EXPECT_TRUE(b.Appels().isEmpty());
        }
    }
    // Two calls for the whole selection, one for each right, whatever the number of users.
    EXPECT_EQ(b.Appels(), (QStringList{QStringLiteral("Utilisateur.ModifierTableauAdminPotentiel"),
                                       QStringLiteral("Utilisateur.ModifierTableauSuperAdministrateur")}));
    EXPECT_FALSE(b.B->XiUtilisateur()->EstSuperAdministrateurDeNumero(b.Numero(QStringLiteral("chef"))));
    EXPECT_FALSE(b.B->XiUtilisateur()->EstAdminBasePotentiel(b.Numero(QStringLiteral("chef"))));
}

// The status of a selection holding users the server refuses: counted whether the answer names
// them (an array result) or not (a plain error with one cause a user), with the server's reason;
// the others take the status.
TEST(EditionUtilisateurs, StatusFailuresAreReportedWhateverTheAnswersForm)
{
    // The same refusal is played twice with the two forms of answer, and the expected texts are
    // identical: the operator must not see a difference.
    for (const bool tableau : {true, false}) {
        TBancEdition b;
        // three base administrators made plain users (the status the choice starts on)
        const TypeFonctionsUtilisateur admins{FU::FU_UtilisateurBase, FU::FU_AdminBasePotentiel};
        // The users have the base administrator's right to begin with, so a refused change shows:
        // anne still has it afterwards, bruno has lost it.
        const uint32_t anne = b.B.Utilisateur(QStringLiteral("anne"), admins);
        const uint32_t bruno = b.B.Utilisateur(QStringLiteral("bruno"), admins);
        b.B.Utilisateur(QStringLiteral("carla"), admins);
        b.Ouvrir();
        b.Services.Refus.Refuses << anne;
        b.Services.Refus.ResultatsTableau = tableau;
        b.Boites->Reponse = mrYes;
        QuandFicheEdition<TVWSelec>([](TVWSelec* d) { d->BoutonValider->Click(); });
        b.Contenu->ModifierStatutSelection(b.Liste.get(), b.Lignes({QStringLiteral("anne"), QStringLiteral("bruno"), QStringLiteral("carla")}));
        ASSERT_EQ(b.Boites->Boites.size(), 2) << tableau;
        EXPECT_EQ(b.Boites->Boites[1], QStringLiteral("1/3 utilisateurs n'ont pas pu être modifiés\r\nRefusé par le serveur")) << tableau;
        EXPECT_TRUE(b.B->XiUtilisateur()->EstAdminBasePotentiel(anne)) << tableau;
        EXPECT_FALSE(b.B->XiUtilisateur()->EstAdminBasePotentiel(bruno)) << tableau;
    }
}

// The PIN on two rows and the clearing of identifiers: the multiselection message changes
// nothing; clearing SAML leaves CAS and WS-Federation; No to the CAS question leaves every row.
TEST(EditionUtilisateurs, PinAndClearingIdentifiers)
{
    TBancEdition b;
    for (const QString& login : {QStringLiteral("anne"), QStringLiteral("bruno")}) {
        // Each user gets an identifier from all three sources, so that clearing one shows whether
        // the others were touched.
        b.B.Utilisateur(login);
        b.PoserIdentifiant(login, TypeSrcIdentifiant::SI_Cas, QStringLiteral("cas-") + login);
        b.PoserIdentifiant(login, TypeSrcIdentifiant::SI_WsFed, QStringLiteral("ws-") + login);
        b.PoserIdentifiant(login, TypeSrcIdentifiant::SI_Saml, QStringLiteral("saml-") + login);
    }
    b.Ouvrir();
    const TypeLignesSelec deux = b.Lignes({QStringLiteral("anne"), QStringLiteral("bruno")});
    EXPECT_FALSE(b.Contenu->GenererCodePIN(b.Liste.get(), deux));
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("La génération d'un nouveau code PIN n'est pas disponible en multisélection.")});
    EXPECT_TRUE(b.Appels().isEmpty());

    b.Oublier();
    b.Boites->Reponse = mrNo;
    EXPECT_FALSE(b.Contenu->EffacerIdentifiantsCAS(b.Liste.get(), deux));
    // The question names the source. A No gives false and sends nothing, and the cells still show
    // both identifiers.
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Voulez-vous vraiment effacer les identifiants CAS de la sélection ?")});
    EXPECT_TRUE(b.Appels().isEmpty());
    // Taking two texts from anne's row works because the rows are sorted by login and bruno comes
    // right after anne.
    EXPECT_EQ(b.Textes(ColE(Col::ColUtilisateurIdentCAS)).mid(b.Ligne(QStringLiteral("anne")), 2),
              (QStringList{QStringLiteral("cas-anne"), QStringLiteral("cas-bruno")}));

    b.Oublier();
    b.Boites->Reponse = mrYes;
    EXPECT_TRUE(b.Contenu->EffacerIdentifiantsSaml(b.Liste.get(), deux));
    // One call clears the source for both users. The loop then checks the base and the cells,
    // since either could be right without the other.
    EXPECT_EQ(b.Appels(), QStringList{QStringLiteral("IdSource.SupprimerIDSourceIdentifiantDesUtilisateurs")});
    for (const QString& login : {QStringLiteral("anne"), QStringLiteral("bruno")}) {
        EXPECT_EQ(b.Identifiant(login, TypeSrcIdentifiant::SI_Saml), QString());
        EXPECT_EQ(b.Identifiant(login, TypeSrcIdentifiant::SI_Cas), QStringLiteral("cas-") + login);
        EXPECT_EQ(b.Identifiant(login, TypeSrcIdentifiant::SI_WsFed), QStringLiteral("ws-") + login);
        EXPECT_EQ(b.Textes(ColE(Col::ColUtilisateurIdentSaml)).value(b.Ligne(login)), QString());
        EXPECT_EQ(b.Textes(ColE(Col::ColUtilisateurIdentCAS)).value(b.Ligne(login)), QStringLiteral("cas-") + login);
    }
}

// After a CAS identifier typed in its cell (opened by a double click, as the grid does it), the
// entry goes on with the same column of the next row.
TEST(EditionUtilisateurs, ACasEntryGoesOnWithTheNextRow)
{
    TBancEdition b;
    b.B.Utilisateur(QStringLiteral("anne"));
    b.B.Utilisateur(QStringLiteral("bruno"));
    b.Ouvrir();
    TVelloriaListe* g = b.Liste->ListeChoix->Liste();
    // The mouse needs a place on the grid, so the content's column and row are both converted to
    // the grid's own numbering before asking for the cell's rectangle.
    const TRect r = g->CellRect(b.Liste->ColonneContenuEnColonneListe(ColE(Col::ColUtilisateurIdentCAS)),
                                b.Liste->LigneContenuEnLigneListe(b.Ligne(QStringLiteral("anne"))));
    const QPoint centre((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    // Only the first cell is opened by the mouse. The second text finds an editor because the list
    // itself goes on to bruno's row; if it did not, the scenario would not finish and the result
    // would be false.
    EXPECT_TRUE(TaperDansEditeurs({QStringLiteral("cas-a"), QStringLiteral("cas-b")}, [g, centre] {
        // A plain click comes first and gets 50 ms to be handled, so the double click falls on a
        // cell that is already current.
        QTest::mouseClick(g, Qt::LeftButton, {}, centre);
        QTest::qWait(50);
        QTest::mouseDClick(g, Qt::LeftButton, {}, centre);
    }));
    EXPECT_EQ(b.Identifiant(QStringLiteral("anne"), TypeSrcIdentifiant::SI_Cas), QStringLiteral("cas-a"));
    EXPECT_EQ(b.Identifiant(QStringLiteral("bruno"), TypeSrcIdentifiant::SI_Cas), QStringLiteral("cas-b"));
}

// The PIN reset through the screen that registers it: the menu's entry only while one is
// registered, and one chosen user handed to it.
TEST(EditionUtilisateurs, ThePinEntryFollowsTheRegisteredReset)
{
    // Stands in for the screen that resets the PIN: it notes the users it is given and reports
    // success, without reading the base or the application's information.
    class TPinEssai : public TAvecInterfaces<TObjetInterfacable, IReinitialisationCodePIN>
    {
        VW_CLASS(TPinEssai, TObjetInterfacable)
    public:
        TPinEssai() : inherited(true) {}
        bool ReinitialiserCodePIN(IGestionBaseUtilisateurs*, IInformationApplication*, uint32_t AUtilisateur) override
        {
            Utilisateurs << AUtilisateur;
            return true;
        }
        QList<uint32_t> Utilisateurs;
    };
    TBancEdition b;
    const uint32_t anne = b.B.Utilisateur(QStringLiteral("anne"));
    b.Ouvrir();
    std::unique_ptr<TFicheListeUtilisateurs, FreeObjectDeleter> fiche(
        NewObject<TFicheListeUtilisateurs>(nullptr, b.Gestion.Get(), nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    // A new menu is filled at each call, so the result reflects what is registered at that moment.
    // The entries read are those of the submenu under the first action; if there is no such
    // submenu, the list is empty.
    const auto entrees = [&fiche] {
        TVWPopupMenu menu(nullptr);
        fiche->RemplirMenu(&menu, fiche->Liste(), {0});
        QStringList r;
        if (QMenu* modifier = menu.actions().value(0) ? menu.actions().value(0)->menu() : nullptr)
            for (QAction* a : modifier->actions()) r << a->text();
        return r;
    };
    EXPECT_FALSE(entrees().contains(QStringLiteral("Générer un nouveau code PIN")));
    // Shows that the submenu was really read: without this, an empty list would also satisfy the
    // check that the PIN entry is absent.
    EXPECT_TRUE(entrees().contains(QStringLiteral("Code postal")));
    RefPtr<TPinEssai> pin(NewObject<TPinEssai>());
    // Registered after the form was built, and the next menu has the entry: the form looks for the
    // extension each time it fills the menu.
    TExtensionEssai<IReinitialisationCodePIN> extension(pin.Get());
    EXPECT_TRUE(entrees().contains(QStringLiteral("Générer un nouveau code PIN")));
    // The action goes through the bench's own content, not the form's; with one row chosen it
    // hands the user's number to the registered reset.
    EXPECT_TRUE(b.Contenu->GenererCodePIN(b.Liste.get(), b.Lignes({QStringLiteral("anne")})));
    EXPECT_EQ(pin->Utilisateurs, QList<uint32_t>{anne});
}

// ---- Gallery

namespace {

// Once the next modal window of the class shows, it is drawn under its title and closed.
template <typename T>
void PoserModalePendant(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre)
{
    // As with the other forms, call this before the action that opens the window. The canvas is
    // held by reference and has to last until the window has been drawn.
    QuandFicheEdition<T>([&C, AX, AY, ATitre](T* f) {
        // Gives the window time to lay itself out and paint before it is copied to the page. The
        // picture goes 20 pixels below its title, and closing the window returns control to the
        // action that opened it.
        QTest::qWait(80);
        TitreGalerie(C, AX, AY, ATitre);
        PoserFiche(C, *f, AX, AY + 20);
        f->close();
    });
}

// The list while its in-place editor is open, then the entry abandoned.
void PoserEnSaisie(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre, TBancEdition& B, const std::function<void()>& AAction)
{
    // The drawing is scheduled before AAction opens the editor, 150 ms ahead, so that it runs from
    // the event loop while the entry is in progress. Cancelling afterwards ends the entry without
    // saving, which leaves the same bench usable for the next picture.
    QTimer::singleShot(150, qApp, [&C, AX, AY, ATitre, &B] {
        TitreGalerie(C, AX, AY, ATitre);
        PoserFiche(C, *B.Liste, AX, AY + 20);
        TSingletonGestionSaisies::SetEtatSaisie(TEtatSaisie::esAnnulation);
    });
    AAction();
    QTest::qWait(50);
}

void Peupler(TBancEdition& B)
{
    // The names are UTF-8 literals, accents included, hence the conversion. The logins are chosen
    // to sort in the order given here.
    for (const auto& [login, nom, prenom] : {std::tuple{"adurand", "Durand", "Alice"}, std::tuple{"blefebvre", "Lefebvre", "Bruno"},
                                             std::tuple{"cmoreau", "Moreau", "Chloé"}, std::tuple{"delie", "Élie", "David"}}) {
        const uint32_t u = B.B.Utilisateur(QString::fromUtf8(login));
        B.Changer(u, [&nom = nom, &prenom = prenom](TypeUtilisateur& t) {
            t.Nom = QString::fromUtf8(nom);
            t.Prenom = QString::fromUtf8(prenom);
        });
    }
}

// Draws the whole page from one bench, so the order counts: the in-place entries are cancelled
// before the menus are drawn, and the real boxes come last, once the recorder has been covered.
void PageEdition(TCanvas& C)
{
    TBancEdition b;
    Peupler(b);
    // This user gets a mobile number so that the phone editor drawn at the end of the page opens
    // with something in it.
    b.Changer(b.Numero(QStringLiteral("cmoreau")), [&b](TypeUtilisateur& u) {
        u.TelephonePortable.SetIndicatif(QStringLiteral("33"), b.Chiffreurs());
        u.TelephonePortable.SetNumero(QStringLiteral("0612345678"), b.Chiffreurs());
    });
    b.Ouvrir();
    // Replaces the bench's 25 equal columns by seven with readable widths. They add up to 575
    // pixels, which fits the list's 620; two such lists stand side by side, the first ending at
    // 630 and the second starting at 650.
    b.Liste->DefinirColonnes({1, 2, 3, 4, 5, 6, 7}, {90, 90, 80, 40, 45, 90, 140}, {}, {});
    b.Liste->Actualiser(true);
    b.Liste->resize(620, 190);
    PoserEnSaisie(C, 10, 10, QStringLiteral("Ligne de création : l'identifiant saisi"), b, [&b] {
        TListeSelec* l = b.Liste.get();
        l->ListeChoix->Liste()->SaisirLigneCreation(l->ColonneContenuEnColonneListe(ColE(Col::ColUtilisateurIdentifiantConnexion)));
    });
    PoserEnSaisie(C, 650, 10, QStringLiteral("Nom modifié dans sa cellule"), b, [&b] {
        int32_t l = b.Ligne(QStringLiteral("cmoreau"));
        b.Liste->EditerCellule(l, ColE(Col::ColUtilisateurNom), {}, true);
    });

    // the context menu on two chosen users, and its "Modifier"
    std::unique_ptr<TFicheListeUtilisateurs, FreeObjectDeleter> fiche(NewObject<TFicheListeUtilisateurs>(
        nullptr, b.Gestion.Get(), nullptr, 0, nullptr, nullptr, nullptr, nullptr));
    fiche->resize(600, 200);
    fiche->show();
    TVWPopupMenu menu(nullptr);
    // Two rows are given, so the menu is the one for several users.
    fiche->RemplirMenu(&menu, fiche->Liste(), {1, 2});
    menu.adjustSize();
    TitreGalerie(C, 10, 250, QStringLiteral("Menu d'une sélection"));
    PoserFiche(C, menu, 10, 270, false);
    if (QMenu* modifier = menu.actions().value(0) ? menu.actions().value(0)->menu() : nullptr) {
        // The submenu is never opened by the mouse here, so it is sized by hand and drawn 4 pixels
        // to the right of its menu, as if unfolded.
        modifier->adjustSize();
        PoserFiche(C, *modifier, 10 + menu.width() + 4, 270, false);
    }

    // the boxes as the operator sees them
    b.Pile->Empiler(RefPtr<IGestionMessageSimple>(NewObject<TGestionMessageSimpleSkin>(true)).Get());
    // From here a real message handler lies over the recorder, so the boxes are shown on screen.
    // Each one has to be armed before the call that opens it; an unarmed box would wait for an
    // answer that nobody gives.
    PoserModalePendant<TFicheTexteSkin>(C, 650, 250, QStringLiteral("Code postal d'une sélection"));
    b.Choisir({QStringLiteral("adurand"), QStringLiteral("blefebvre")});
    b.Contenu->AffecterCodePostal(b.Liste.get());
    PoserModalePendant<TVWCustomBoiteDeDialogue>(C, 650, 400, QStringLiteral("Suppression du superviseur seul"));
    b.Contenu->Supprimer(b.Liste.get(), b.Lignes({QStringLiteral("spr")}));
    PoserModalePendant<TVWCustomBoiteDeDialogue>(C, 10, 600, QStringLiteral("Suppression partielle"));
    b.Contenu->Supprimer(b.Liste.get(), b.Lignes({QStringLiteral("spr"), QStringLiteral("admin"), QStringLiteral("adurand")}));
    PoserModalePendant<TVWCustomBoiteDeDialogue>(C, 650, 640, QStringLiteral("Effacement des identifiants CAS"));
    b.Contenu->EffacerIdentifiantsCAS(b.Liste.get(), b.Lignes({QStringLiteral("adurand")}));
    PoserModalePendant<TFicheSaisieTelephone>(C, 10, 870, QStringLiteral("Téléphone portable modifié dans sa cellule"));
    int32_t ligne = b.Ligne(QStringLiteral("cmoreau"));
    b.Liste->EditerCellule(ligne, ColE(Col::ColUtilisateurTelPortable), {}, true);
    // Takes the real handler off again, so that the recorder answers as before.
    b.Pile->Depiler();
}

} // namespace

TEST(GalerieEditionUtilisateurs, WritesTheEditingTheMenuAndTheBoxes)
{
    // The blocks are placed at fixed coordinates, and the lowest, the phone editor, starts at 870
    // on a page 1020 high. A block added under it, or a taller box, needs a larger page.
    EcrirePageGalerie(QStringLiteral("galerie_edition_utilisateurs"), {1300, 1020}, PageEdition, 20);
}

