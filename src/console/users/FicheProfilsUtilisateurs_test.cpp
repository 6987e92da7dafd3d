// The profiles screen over a real user base whose groups' service applies each call to its
// tables: selections, the rules protecting the last administrator profile and the profiles in
// use on every path, names, delays, deletions and kind changes.
#include "console/users/FicheProfilsUtilisateurs.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/libelles/VWSplitter.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "console/users/ContenuAutorisationUtilisateur.h"
#include "console/users/InfoColonneMDCategorieUtilisateur.h"
#include "console/users/ProfilsUtilisateursEssai_test.h"

#include <QApplication>
#include <QMenu>
#include <gtest/gtest.h>
#include <memory>

namespace EssaiFicheProfils {

using GA = TypeGenreAutorisation;
using K = TypeColListeProfilsUtilisateurs;

// Put up by the grid column's path only. The menu's transformation words the same refusal
// differently, so that text is spelled out in its test.
constexpr const char* AuMoinsUnAdmin = "Modification impossible ! | Il est obligatoire d'avoir au moins un profil \"Administration\".";

// Adds the screen to the bench. A test first creates its profiles, then calls Ouvrir. A profile
// created or changed in the base after that needs an Actualiser before the rows are used.
struct TBancFiche : TBancProfils
{
    // The form gets the bare pointer, so this reference keeps the object alive while the form uses
    // it.
    RefPtr<IInformationApplication> Info = Information();
    std::unique_ptr<TFicheProfilsUtilisateurs, FreeObjectDeleter> Fiche;
    // Read through a lambda at each question, so a test can change the answer after Ouvrir without
    // reopening the form.
    bool Super = false;
    std::optional<GA> GenreChoisi;

    // Members go in reverse order of declaration, so GenreChoisi would end before Fiche while the
    // form's lambdas still point into the bench. The reset makes the form go first, ahead of every
    // member and of the base.
    ~TBancFiche() { Fiche.reset(); }
    void Ouvrir()
    {
        Fiche.reset(NewObject<TFicheProfilsUtilisateurs>(nullptr, Gestion.Get(), Droits.Get(), Info.Get()));
        // Both hooks are set before the form is shown, so the bench answers from the start. They
        // capture the bench's address, which therefore must not move while the form is open.
        Fiche->FournisseurSuperAdministrateur = [this] { return Super; };
        Fiche->ChoisirGenre = [this] { return GenreChoisi; };
        Fiche->resize(900, 600);
        Fiche->show();
        Fiche->Actualiser();
    }
    // Turns a profile's row, counted from 1, into a grid row, counted from 0 with the fixed rows
    // first. With one fixed row, profile row 1 gives 1 + 1 - 1 = 1.
    int32_t Grille(uint32_t AProfil) const { return Fiche->LigneDeProfil(AProfil) + Fiche->NombreLignesFixes() - 1; }
    void Selectionner(const QList<uint32_t>& AProfils) { Fiche->SelectionnerProfils(AProfils); }
    // Reads the kind from the user base and not from the screen, so the expectations bear on what
    // the service stored.
    GA Genre(uint32_t AProfil) const { return B->XiGroupeUtilisateurs()->GetArticle(AProfil).Autorisations; }
};

TEST(FicheProfils, SelectionDeProfilsDeGenresDifferentsRefusee)
{
    TBancFiche b;
    const uint32_t m = b.Profil(QStringLiteral("Enseignants"), GA::GA_Modif);
    const uint32_t c = b.Profil(QStringLiteral("Parents"), GA::GA_Consult);
    const uint32_t m2 = b.Profil(QStringLiteral("Vie scolaire"), GA::GA_Modif);
    b.Ouvrir();
    // Two profiles of the same kind are accepted together, and the title gives their number and
    // their common kind instead of a name.
    b.Selectionner({m, m2});
    EXPECT_EQ(b.Fiche->ProfilsSelectionnes().Count(), 2);
    EXPECT_TRUE(b.Fiche->PanelDetailsAutorisations->isVisible());
    EXPECT_EQ(b.Fiche->PanelTitreAutorisations->Caption(),
              QStringLiteral(" Autorisations du profil - 2 profils d'utilisation sélectionnés - Type Modifiant"));
    // A mixed selection counts as no selection at all: ProfilsSelectionnes is empty although two
    // rows are chosen, the details are hidden and the title falls back to its general wording.
    b.Selectionner({m, c});
    EXPECT_EQ(b.Fiche->ProfilsSelectionnes().Count(), 0);
    EXPECT_FALSE(b.Fiche->PanelDetailsAutorisations->isVisible());
    EXPECT_TRUE(b.Fiche->LabelRefus->isVisible());
    EXPECT_EQ(b.Fiche->LabelRefus->Caption(), QStringLiteral("Les profils d'utilisation n'étant pas du même type, ils ne peuvent pas être "
                                                            "modifiés en multisélection"));
    EXPECT_EQ(b.Fiche->PanelTitreAutorisations->Caption(), QStringLiteral(" Autorisations de profil de modification"));
    // Going back to one kind lifts the refusal, and with a single profile the title quotes its
    // name.
    b.Selectionner({c});
    EXPECT_FALSE(b.Fiche->LabelRefus->isVisible());
    EXPECT_EQ(b.Fiche->PanelTitreAutorisations->Caption(), QStringLiteral(" Autorisations du profil \"Parents\" - Type Consultant"));
}

// The last administrator profile keeps its kind and stays, by the column, the menu's
// transformation and the deletion alike; with two, each can change.
TEST(FicheProfils, LeDernierProfilAdministrationSurChaqueChemin)
{
    TBancFiche b;
    const uint32_t admin = b.Profil(QStringLiteral("Administration"), GA::GA_Admin);
    b.Profil(QStringLiteral("Profs"), GA::GA_Modif);
    b.Ouvrir();
    // Opening the form may have left calls in the log. It is emptied here so that the empty list
    // expected below speaks of the four attempts alone.
    b.OublierAppels();
    // In this list the column gives the target kind: c2_Liste is administration, c3_Liste
    // modification and c4_Liste consultation.
    b.Fiche->ChangerGenre(b.Grille(admin), K::c3_Liste);
    b.Selectionner({admin});
    b.GenreChoisi = GA::GA_Modif;
    b.Fiche->Transformer();
    // The deletion handler and the list's own request, called next, each put up the refusal, which
    // is why the same sentence closes the expected list twice.
    b.Fiche->ListeProfilsUtilisateursSurSuppression();
    EXPECT_FALSE(b.Fiche->ListeProfilsUtilisateursSurRequeteSuppression(nullptr, TListCoord{0, b.Grille(admin)}));
    EXPECT_EQ(b.Boites->Boites,
              (QStringList{AuMoinsUnAdmin,
                           QStringLiteral("Modification impossible ! | Il doit toujours y avoir au moins un profil d'utilisation "
                                          "\"Administration\"."),
                           QStringLiteral("Il est impossible de supprimer le dernier profil d'utilisation \"Administration\"."),
                           QStringLiteral("Il est impossible de supprimer le dernier profil d'utilisation \"Administration\".")}));
    // The refusals come before anything is sent: four boxes and not one call.
    EXPECT_TRUE(b.Appels().isEmpty());
    EXPECT_EQ(b.Genre(admin), GA::GA_Admin);

    const uint32_t admin2 = b.Profil(QStringLiteral("Direction"), GA::GA_Admin);
    // Direction was added behind the form's back. The rows must be read again before Grille can
    // place either administrator.
    b.Fiche->Actualiser();
    b.Boites->Boites.clear();
    b.Fiche->ChangerGenre(b.Grille(admin), K::c3_Liste);
    EXPECT_EQ(b.Genre(admin), GA::GA_Modif);
    // The kind is sent first, then the rights that go with it. The log was last emptied before
    // Direction was created, so this exact list also shows that the bench's Profil records no
    // call.
    EXPECT_EQ(b.Appels(), (QStringList{QStringLiteral("GroupeUtilisateurs.ModifierAutorisation"),
                                       QStringLiteral("GroupeUtilisateurs.ModifierDroitsTousGenresClientMetier")}));
    // The former administrator ends with the default rights of its new kind and keeps nothing of
    // its old ones.
    EXPECT_EQ(DroitsEnOctets(b.Stockes(admin)), DroitsEnOctets(DroitsParDefautModification()));
    // now the last again
    b.Fiche->ChangerGenre(b.Grille(admin2), K::c4_Liste);
    EXPECT_EQ(b.Boites->Boites, QStringList{AuMoinsUnAdmin});
    // Admin has become a modifier, so Direction is now the one administrator left and the rule
    // applies to it in turn.
    EXPECT_EQ(b.Genre(admin2), GA::GA_Admin);
}

// Users in a profile: it does not become an administrator profile, by the column or by the menu,
// and another administrator than the super-administrator does not change or delete it.
TEST(FicheProfils, ProfilAvecUtilisateurs)
{
    TBancFiche b;
    b.Profil(QStringLiteral("Administration"), GA::GA_Admin);
    const uint32_t p = b.Profil(QStringLiteral("Profs"), GA::GA_Modif);
    b.Affecter(p);
    // The super-administrator is used first, to show that the ban on turning a profile in use into
    // an administrator profile binds even this user.
    b.Super = true;
    b.Ouvrir();
    b.OublierAppels();
    const QString transformer = QStringLiteral("Modification impossible ! | Vous devez enlever les utilisateurs du profil avant de le "
                                               "transformer en \"Administration\"");
    b.Fiche->ChangerGenre(b.Grille(p), K::c2_Liste);
    EXPECT_EQ(b.Boites->Boites, QStringList{transformer});
    b.Selectionner({p});
    b.GenreChoisi = GA::GA_Admin;
    b.Fiche->Transformer();
    // Stops the test here if a box is missing, since the next line reads the second one by its
    // index.
    ASSERT_EQ(b.Boites->Boites.size(), 2);
    EXPECT_TRUE(b.Boites->Boites[1].contains(QStringLiteral("Vous devez enlever les utilisateurs du profil"))) << qPrintable(b.Boites->Boites[1]);
    EXPECT_TRUE(b.Appels().isEmpty());
    EXPECT_EQ(b.Genre(p), GA::GA_Modif);
    // into consultation the super-administrator may
    b.Fiche->ChangerGenre(b.Grille(p), K::c4_Liste);
    // The same user and the same occupied profile, but another target: the users in it block only
    // the change to administration.
    EXPECT_EQ(b.Genre(p), GA::GA_Consult);

    // another administrator: neither the list nor the menu lets it go
    b.Super = false;
    // Changing the flag is enough, as the form asks again through its hook. The boxes are emptied
    // so that the three refusals below start at index 0.
    b.Boites->Boites.clear();
    const QString enUsage = QStringLiteral("Modification impossible ! | Impossible de modifier ou de supprimer un profil d'utilisation dans "
                                           "lequel sont affectés des utilisateurs pour au moins un planning !");
    // The list's request is answered with false after putting up the full message, before any
    // editing starts.
    EXPECT_FALSE(b.Fiche->ListeProfilsUtilisateursSurRequeteModification(nullptr, TListCoord{0, b.Grille(p)}));
    b.Selectionner({p});
    b.Fiche->ListeProfilsUtilisateursSurSuppression();
    b.GenreChoisi = GA::GA_Modif;
    b.Fiche->Transformer();
    EXPECT_TRUE(b.B->XiGroupeUtilisateurs()->ArticleExiste(p));
    // Still the consultation set just above by the super-administrator, not the modification the
    // profile began with: the refused transformation left no trace.
    EXPECT_EQ(b.Genre(p), GA::GA_Consult);
    // One box for each path tried: the list's request, the deletion and the transformation.
    ASSERT_EQ(b.Boites->Boites.size(), 3);
    EXPECT_EQ(b.Boites->Boites[0], enUsage);
    EXPECT_TRUE(b.Boites->Boites[1].contains(QStringLiteral("Impossible de modifier ou de supprimer un profil"))) << qPrintable(b.Boites->Boites[1]);
    EXPECT_TRUE(b.Boites->Boites[2].contains(QStringLiteral("Impossible de modifier ou de supprimer un profil"))) << qPrintable(b.Boites->Boites[2]);
}

// Deletion by the super-administrator, who may delete a profile in use but is told how many of the
// chosen ones are.
TEST(FicheProfils, SuppressionDeProfilsDontUnEnUsage)
{
    TBancFiche b;
    b.Profil(QStringLiteral("Administration"), GA::GA_Admin);
    const uint32_t p1 = b.Profil(QStringLiteral("Profs"), GA::GA_Modif);
    const uint32_t p2 = b.Profil(QStringLiteral("Surveillants"), GA::GA_Modif);
    b.Affecter(p1);
    b.Super = true;
    b.Ouvrir();
    b.Selectionner({p1, p2});
    // Answers no to the question, so the profiles must survive it.
    b.Boites->Reponse = mrNo;
    b.Fiche->ListeProfilsUtilisateursSurSuppression();
    // The fraction is the profiles with users over the profiles selected: p1 has one and p2 has
    // none, hence 1/2.
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Des utilisateurs sont affectés dans 1/2 profils d'utilisation sélectionnés.\r\n"
                                                           "Confirmez-vous cette suppression ?")});
    EXPECT_TRUE(b.B->XiGroupeUtilisateurs()->ArticleExiste(p2));
    b.Boites->Reponse = mrYes;
    b.Boites->Boites.clear();
    b.Selectionner({p2});
    b.Fiche->ListeProfilsUtilisateursSurSuppression();
    // No user is in p2, so the question comes without the sentence about assigned users.
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Confirmez-vous cette suppression ?")});
    EXPECT_FALSE(b.B->XiGroupeUtilisateurs()->ArticleExiste(p2));
    // The deleted profile leaves the selection too, so no later action can bear on an identifier
    // that no longer exists.
    EXPECT_EQ(b.Fiche->ProfilsSelectionnes().Count(), 0);
    // rows of two kinds deleted together: their refusal goes with them
    const uint32_t c = b.Profil(QStringLiteral("Parents"), GA::GA_Consult);
    b.Fiche->Actualiser();
    // Two kinds together make ProfilsSelectionnes empty, yet the deletion must still work: it has
    // to go by the rows chosen, not by that list.
    b.Selectionner({p1, c});
    ASSERT_TRUE(b.Fiche->LabelRefus->isVisible());
    b.Fiche->ListeProfilsUtilisateursSurSuppression();
    EXPECT_FALSE(b.B->XiGroupeUtilisateurs()->ArticleExiste(c));
    EXPECT_FALSE(b.Fiche->LabelRefus->isVisible());
}

// Names are checked on creation and on renaming alike, then both actions are run with free names.
TEST(FicheProfils, NomsEnDoubleRefusesSansAppel)
{
    TBancFiche b;
    const uint32_t p1 = b.Profil(QStringLiteral("Profs"), GA::GA_Modif);
    const uint32_t p2 = b.Profil(QStringLiteral("Vie scolaire"), GA::GA_Modif);
    b.Ouvrir();
    QString saisi;
    // Stands in for typing in the cell. It holds saisi by reference, so each later assignment to
    // saisi changes the name typed next.
    b.Fiche->SaisirNom = [&](int32_t, QString& ANom) {
        ANom = saisi;
        return true;
    };
    b.OublierAppels();
    const QString double_ = QStringLiteral("Création impossible\r\n\r\nCe profil d'autorisation existe déjà");
    saisi = QStringLiteral("Profs");
    // The grid row just above the first profile is the creation row: EditerNom creates a profile
    // there and renames one on the rows below.
    b.Fiche->EditerNom(b.Fiche->NombreLignesFixes() - 1);
    b.Fiche->EditerNom(b.Grille(p2));
    EXPECT_EQ(b.Boites->Boites, (QStringList{double_, double_}));
    // The duplicate is found in the base already loaded, so the server is not asked.
    EXPECT_TRUE(b.Appels().isEmpty());
    // a new name creates a modifier profile with the modifier's defaults; a rename sends the name
    saisi = QStringLiteral("Documentalistes");
    b.Fiche->EditerNom(b.Fiche->NombreLignesFixes() - 1);
    const uint32_t cree = b.B->XiGroupeUtilisateurs()->TrouverParNom(saisi);
    // TrouverParNom gives 0 for a name that no profile bears, so a nonzero value proves the
    // creation.
    ASSERT_NE(cree, 0u);
    EXPECT_EQ(b.Genre(cree), GA::GA_Modif);
    EXPECT_EQ(DroitsEnOctets(b.Stockes(cree)), DroitsEnOctets(DroitsParDefautModification()));
    saisi = QStringLiteral("Professeurs");
    b.Fiche->EditerNom(b.Grille(p1));
    EXPECT_EQ(b.B->XiGroupeUtilisateurs()->GetArticle(p1).Nom, saisi);
    // One call for each action. Unlike a kind change, a creation needs no separate call for the
    // rights, although the defaults are in place.
    EXPECT_EQ(b.Appels(), (QStringList{QStringLiteral("GroupeUtilisateurs.Creer"), QStringLiteral("GroupeUtilisateurs.ModifierNom")}));
    // Documentalistes now comes before Professeurs and Vie scolaire, so the new profile takes row
    // 1.
    EXPECT_EQ(b.Fiche->ProfilDeLigne(1), cree) << "the rows follow the names";
}

// Delays are stored in seconds and shown in minutes: 600 is shown as 10, and 25 typed is stored as
// 1500.
TEST(FicheProfils, DelaisDeDeconnexion)
{
    TBancFiche b;
    QList<uint32_t> p;
    for (const auto& [nom, delai] : {std::pair{"A", 600u}, {"B", 600u}, {"C", 1200u}}) {
        const uint32_t g = b.Profil(QString::fromLatin1(nom), GA::GA_Modif);
        // The whole record is written back by ModifierAvecControle, so it is read first and only
        // the two fields of interest are changed.
        TypeGroupeUtilisateurs v = b.B->XiGroupeUtilisateurs()->GetArticle(g);
        v.DeconnexionAuto = true;
        v.DelaiDeconnexion = delai;
        b.B->XiGroupeUtilisateurs()->ModifierAvecControle(g, v);
        p << g;
    }
    b.Ouvrir();
    b.Selectionner(p);
    // With 600, 600 and 1200 there is no common value to show, hence the placeholder. The box is
    // ticked in all three and so stays plainly ticked.
    EXPECT_EQ(b.Fiche->TexteDelai(), QStringLiteral("xxx"));
    EXPECT_TRUE(b.Fiche->CBDeconnexionAutomatique->EstCoche());
    b.Selectionner({p[0], p[1]});
    EXPECT_EQ(b.Fiche->TexteDelai(), QStringLiteral("10"));
    // typed in place: every selected profile gets the first one's box and the minutes
    b.Selectionner(p);
    // The entry opens on the first profile's 10 minutes, not on the placeholder. The value put in
    // the argument is the one applied.
    b.Fiche->SaisirDelai = [](int32_t& AMinutes) {
        EXPECT_EQ(AMinutes, 10);
        AMinutes = 25;
        return true;
    };
    b.Fiche->EditDelaiDeconnexionEdit();
    // 25 minutes are 25 * 60 = 1500 seconds, now the same for all three, so the field can show a
    // number again.
    for (uint32_t g : p) EXPECT_EQ(b.B->XiGroupeUtilisateurs()->GetArticle(g).DelaiDeconnexion, 1500u);
    EXPECT_EQ(b.Fiche->TexteDelai(), QStringLiteral("25"));
    // the box differs: grey, the delay closed; a click sends each profile its own delay
    TypeGroupeUtilisateurs v = b.B->XiGroupeUtilisateurs()->GetArticle(p[2]);
    v.DeconnexionAuto = false;
    b.B->XiGroupeUtilisateurs()->ModifierAvecControle(p[2], v);
    b.Fiche->Actualiser();
    // Two profiles have the option and the third has not. The box takes its third state, and the
    // delay cannot be edited until they agree.
    EXPECT_EQ(b.Fiche->CBDeconnexionAutomatique->State(), TCheckBoxState::cbGrayed);
    EXPECT_FALSE(b.Fiche->EditDelaiDeconnexion->isEnabled());
    b.OublierAppels();
    // Ticks the box without running the click handler, which is then called by hand. A plain tick
    // could run it twice and spoil the count of calls.
    TVWCustomRadioCheck::SetCheckedSansClick(b.Fiche->CBDeconnexionAutomatique, true);
    b.Fiche->CBDeconnexionAutomatiqueClick();
    // One call for each selected profile, including the two that already had the option on.
    EXPECT_EQ(b.Appels().count(QStringLiteral("GroupeUtilisateurs.ModifierOptionsDeconnexionAutomatique")), 3);
    EXPECT_TRUE(b.B->XiGroupeUtilisateurs()->GetArticle(p[2]).DeconnexionAuto);
}

// The category follows the kind: a consultant falls back to the working groups, a restricted
// modifier shows no kind mark and the consultant's categories.
TEST(FicheProfils, CategoriesSelonLeGenre)
{
    TBancFiche b;
    const uint32_t admin = b.Profil(QStringLiteral("Administration"), GA::GA_Admin);
    const uint32_t cons = b.Profil(QStringLiteral("Parents"), GA::GA_Consult);
    const uint32_t restreint = b.Profil(QStringLiteral("Stagiaires"), GA::GA_ModifRestreinte);
    b.Ouvrir();
    b.Selectionner({admin});
    // The argument is a position in the current kind's list, not a category: position 6 is
    // Etudiants for an administrator and Horaire for a consultant.
    b.Fiche->ChoisirCategorie(1);
    EXPECT_EQ(b.Fiche->CategorieCourante(), TypeCategorieProfils::Admin);
    EXPECT_EQ(b.Fiche->ContenuDroits()->Categorie(), TypeUtilisateurCategorie::TUC_Admin);
    EXPECT_EQ(b.Fiche->ContenuDroits()->Section(), 1);
    b.Fiche->ChoisirCategorie(6);
    EXPECT_EQ(b.Fiche->CategorieCourante(), TypeCategorieProfils::Etudiants);
    // Goes back to a category that the consultant's list lacks, to force the fallback checked
    // next.
    b.Fiche->ChoisirCategorie(1);
    b.Selectionner({cons});
    EXPECT_EQ(b.Fiche->CategorieCourante(), TypeCategorieProfils::GroupeTravail);
    EXPECT_EQ(b.Fiche->ContenuDroits()->Categorie(), TypeUtilisateurCategorie::TUC_Consult);
    EXPECT_EQ(b.Fiche->ContenuDroits()->Section(), 0);
    // The count is asked of the class and not of the form. It follows the kind last selected: ten
    // entries here, at positions 0 to 9.
    EXPECT_EQ(TInfoColonneMDCategorieUtilisateur::GetNbElement(), 10);
    // a category both lists hold is kept, at its own place
    b.Fiche->ChoisirCategorie(6);
    EXPECT_EQ(b.Fiche->CategorieCourante(), TypeCategorieProfils::Horaire);
    b.Selectionner({admin});
    // Horaire stood at position 6 for the consultant and stands at 10 for the administrator. The
    // category is what is kept, and its position is worked out again.
    EXPECT_EQ(b.Fiche->ContenuDroits()->Section(), 10);

    // A restricted modifier borrows the consultant's rights and title, but no kind column is
    // marked for it, not even the consultation one.
    b.Selectionner({restreint});
    EXPECT_EQ(b.Fiche->ContenuDroits()->Categorie(), TypeUtilisateurCategorie::TUC_Consult);
    EXPECT_EQ(b.Fiche->PanelTitreAutorisations->Caption(), QStringLiteral(" Autorisations du profil \"Stagiaires\" - Type Consultant"));
    for (K k : {K::c2_Liste, K::c3_Liste, K::c4_Liste}) EXPECT_FALSE(b.Fiche->MarqueGenre(restreint, k)) << int(k);
    EXPECT_TRUE(b.Fiche->MarqueGenre(cons, K::c4_Liste));
    EXPECT_TRUE(b.Fiche->MarqueGenre(admin, K::c2_Liste));
}

// A kind change whose rights could not be set gives the profile its former kind back and says so.
TEST(FicheProfils, ChangementDeGenreDontLesDroitsEchouent)
{
    TBancFiche b;
    b.Profil(QStringLiteral("Administration"), GA::GA_Admin);
    const uint32_t p = b.Profil(QStringLiteral("Profs"), GA::GA_Modif);
    b.Ouvrir();
    // Makes just this method fail. ModifierAutorisation still works, both for the change and for
    // its undoing.
    b.B.Groupes->Echecs << QStringLiteral("ModifierDroitsTousGenresClientMetier");
    b.OublierAppels();
    b.Fiche->ChangerGenre(b.Grille(p), K::c4_Liste);
    EXPECT_EQ(b.Genre(p), GA::GA_Modif);
    EXPECT_EQ(DroitsEnOctets(b.Stockes(p)), DroitsEnOctets(DroitsParDefautModification()));
    // The third call is the way back: the kind was already changed when the rights failed, so it
    // has to be sent again with the former value.
    EXPECT_EQ(b.Appels(), (QStringList{QStringLiteral("GroupeUtilisateurs.ModifierAutorisation"),
                                       QStringLiteral("GroupeUtilisateurs.ModifierDroitsTousGenresClientMetier"),
                                       QStringLiteral("GroupeUtilisateurs.ModifierAutorisation")}));
    ASSERT_EQ(b.Boites->Boites.size(), 1);
    // A single box carries the server's reason and, on a second line, what was done about it.
    EXPECT_EQ(b.Boites->Boites[0], QStringLiteral("Le serveur a refusé ModifierDroitsTousGenresClientMetier.\r\nLe type précédent du "
                                                  "profil \"Profs\" a été rétabli."));
    // any other refused call is said too
    b.Boites->Boites.clear();
    // Assigning replaces the list, so the rights call set to fail above works again and only the
    // renaming fails.
    b.B.Groupes->Echecs = {QStringLiteral("ModifierNom")};
    b.Fiche->SaisirNom = [](int32_t, QString& ANom) {
        ANom = QStringLiteral("Autre");
        return true;
    };
    b.Fiche->EditerNom(b.Grille(p));
    // A failed renaming has changed nothing, so there is no second line about a restored state.
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Le serveur a refusé ModifierNom.")});
    EXPECT_EQ(b.B->XiGroupeUtilisateurs()->GetArticle(p).Nom, QStringLiteral("Profs"));
}

TEST(FicheProfils, DuplicationEtMenu)
{
    TBancFiche b;
    const uint32_t p = b.Profil(QStringLiteral("Profs"), GA::GA_Modif);
    b.Ouvrir();
    QMenu menu;
    b.Fiche->RemplirMenu(&menu);
    QStringList entrees;
    // A separator has no useful text, so it is written as a dash. The comparison then checks the
    // grouping of the entries as well as their order.
    for (QAction* a : menu.actions()) entrees << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(entrees, (QStringList{"Tout sélectionner", "Dupliquer", "-", "Transformer ...", "-", "Supprimer la sélection"}));
    b.Selectionner({p});
    // No answer is set in this test: the bench's initial one accepts the question, as the copy
    // found below shows.
    b.Fiche->Dupliquer();
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Confirmez-vous la duplication de la sélection ?")});
    const uint32_t copie = b.B->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Profs (copie)"));
    ASSERT_NE(copie, 0u);
    // The selection passes from the source to its copy, so that what the user does next bears on
    // the new profile.
    EXPECT_EQ(b.Fiche->ProfilsSelectionnes().Count(), 1);
    EXPECT_TRUE(b.Fiche->ProfilsSelectionnes().Contains(copie));
    b.Fiche->ToutSelectionner();
    // The source and its copy, both rows of the list.
    EXPECT_EQ(b.Fiche->ProfilsSelectionnes().Count(), 2);
}

// A deletion or a duplication the server refuses by its answer (the calls go on past an error)
// is said with the answer's lines, and nothing changes.
TEST(FicheProfils, SuppressionEtDuplicationRefuseesSignalees)
{
    struct Cas
    {
        const char* Methode;
        // Null in the duplication case, where the loop calls Dupliquer directly instead.
        void (TFicheProfilsUtilisateurs::*Action)(QObject*);
        const char* Confirmation;
        const char* Refus;
    };
    const Cas cas[] = {
        {"SupprimerTableau", &TFicheProfilsUtilisateurs::ListeProfilsUtilisateursSurSuppression, "Confirmez-vous cette suppression ?",
         "Suppression impossible\n\nDétail :\nProfs : refusé par le serveur\nSurveillants : refusé par le serveur"},
        {"DupliquerTableau", nullptr, "Confirmez-vous la duplication de la sélection ?",
         "Duplication impossible\n\nDétail :\nProfs : refusé par le serveur\nSurveillants : refusé par le serveur"},
    };
    for (const Cas& k : cas) {
        // A new bench for each case, so that refusals, boxes and selection do not pass from one to
        // the next.
        TBancFiche b;
        b.Profil(QStringLiteral("Administration"), GA::GA_Admin);
        const uint32_t p1 = b.Profil(QStringLiteral("Profs"), GA::GA_Modif);
        const uint32_t p2 = b.Profil(QStringLiteral("Surveillants"), GA::GA_Modif);
        b.Ouvrir();
        // Refus makes the method answer with a refusal, whereas Echecs, used in the tests above,
        // makes the call itself fail.
        b.B.Groupes->Refus << QString::fromUtf8(k.Methode);
        b.Selectionner({p1, p2});
        if (k.Action) (b.Fiche.get()->*k.Action)(nullptr);
        else b.Fiche->Dupliquer();
        // Two boxes in this order: the question, then one refusal for the whole selection with a
        // line for each profile.
        EXPECT_EQ(b.Boites->Boites, (QStringList{QString::fromUtf8(k.Confirmation), QString::fromUtf8(k.Refus)})) << k.Methode;
        EXPECT_TRUE(b.B->XiGroupeUtilisateurs()->ArticleExiste(p1) && b.B->XiGroupeUtilisateurs()->ArticleExiste(p2)) << k.Methode;
        EXPECT_EQ(b.B->XiGroupeUtilisateurs()->TrouverParNom(QStringLiteral("Profs (copie)")), 0u) << k.Methode;
        // A row above 0 means that the profile is still listed: the screen, like the base, keeps
        // what the server would not delete.
        EXPECT_GT(b.Fiche->LigneDeProfil(p1), 0) << k.Methode;
        EXPECT_GT(b.Fiche->LigneDeProfil(p2), 0) << k.Methode;
    }
}

} // namespace EssaiFicheProfils

namespace EssaiFicheProfils {

// At the console's page size: the rights list fills its panel whatever its number of rows, the
// delay box lies whole inside the disconnection box, and the halves are split at 260 pixels by
// a splitter the user moves.
TEST(FicheProfils, Disposition)
{
    TBancFiche b;
    const uint32_t m = b.Profil(QStringLiteral("Enseignants"), GA::GA_Modif);
    b.Ouvrir();
    b.Fiche->resize(760, 690);
    b.Selectionner({m});
    b.Fiche->ChoisirCategorie(3);   // three rights
    // The resizing and the change of category reach the layouts through events. They are run
    // before anything is measured.
    QApplication::processEvents();
    // Makes sure that the list is short. With many rows it could fill the panel by itself, and the
    // next check would prove nothing.
    ASSERT_EQ(b.Fiche->ContenuDroits()->GetNbLignes(b.Fiche->ListeDroits()), 3);
    EXPECT_EQ(b.Fiche->ListeDroits()->height(), b.Fiche->PanelAutorisation->height());
    EXPECT_GT(b.Fiche->PanelAutorisation->height(), 400);
    // A widget's geometry is relative to its parent, so it can be compared with this rectangle for
    // controls placed directly in the box.
    const QRect boite = b.Fiche->GBDeconnexionAutomatique->contentsRect();
    for (QWidget* w : std::initializer_list<QWidget*>{b.Fiche->EditDelaiDeconnexion, b.Fiche->CBDeconnexionAutomatique,
                                                     b.Fiche->LabelFinDeconnexionAutomatique})
        EXPECT_TRUE(boite.contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_EQ(b.Fiche->PanelGauche->width(), 260);
    // The two sizes add up to 760, the width given to the form above.
    b.Fiche->Splitter->setSizes({330, 430});
    QApplication::processEvents();
    EXPECT_EQ(b.Fiche->PanelGauche->width(), 330);
}

} // namespace EssaiFicheProfils
