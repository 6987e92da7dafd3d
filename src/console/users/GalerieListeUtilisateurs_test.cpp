// The gallery pages of the users list, light and dark, written as PNG: the list flat with its
// status, password and two-factor glyphs and the personal password's picture, grouped under
// headings, sorted by the enciphered e-mail, with a family column; the users tab grouped with its combo; the users page with its three tabs;
// and the page's message without a loaded base.
#include "console/users/FicheListeUtilisateurs.h"
#include "console/users/FicheMDUtilisateurs.h"
#include "console/users/ListeUtilisateurs_testsupport.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "core/DictionnaireExtensions.h"
#include "testing/PageGalerie.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A class of six users: statuses, a disabled one, the four two-factor modes, a wrong e-mail.
void Remplir(TBancListeUtilisateurs& B)
{
    using M = TypeModeGestionDoubleAuthentification;
    using F = TypeFonctionUtilisateur;
    // Needed below to encipher the e-mails and to forbid a connection.
    auto* xi = B.B->XiUtilisateur();
    // Two families, so that one can group the list while either can fill a family column.
    const uint32_t classes = B.Famille(QStringLiteral("Classes"));
    const uint32_t options = B.Famille(QStringLiteral("Options"));
    const uint32_t seconde = B.Rubrique(classes, QStringLiteral("Seconde A"));
    const uint32_t premiere = B.Rubrique(classes, QStringLiteral("Première B"));
    const uint32_t latin = B.Rubrique(options, QStringLiteral("Latin"));
    const uint32_t grec = B.Rubrique(options, QStringLiteral("Grec"));
    // One line per user; the position in this table also decides the headings and the password
    // state set in the loop. The texts are UTF-8, hence fromUtf8 when they are read. An empty
    // e-mail means that none is stored.
    const struct
    {
        const char* Login;
        const char* Nom;
        const char* Prenom;
        const char* Email;
        F Fonction;
        M Mode;
        bool Desactive;
    } lignes[] = {
        {"adurand", "Durand", "Alice", "alice.durand@lycee.fr", F::FU_SuperAdministrateur, M::MGDA_SaisieCodePIN, false},
        {"blefebvre", "Lefebvre", "Bruno", "bruno@lycee.fr", F::FU_AdminBasePotentiel, M::MGDA_NotificationSeulement, false},
        {"cmoreau", "Moreau", "Chloé", "chloe.moreau@lycee", F::FU_UtilisateurBase, M::MGDA_Inactive, false},
        {"delie", "Élie", "David", "david.elie@lycee.fr", F::FU_UtilisateurBase, M::MGDA_PasEncoreChoisi, true},
        {"emartin", "Martin", "Émilie", "emilie.martin@lycee.fr", F::FU_UtilisateurBase, M::MGDA_Inactive, false},
        {"fpetit", "Petit", "Fanny", "", F::FU_UtilisateurBase, M::MGDA_PasEncoreChoisi, false},
    };
    // Advanced only at the end of each turn, so the callback and the relations use the same index
    // for a user.
    int32_t i = 0;
    for (const auto& l : lignes) {
        const uint32_t u = B.Utilisateur(QString::fromUtf8(l.Login), QString::fromUtf8(l.Nom), [&](TypeUtilisateur& v) {
            v.Prenom = QString::fromUtf8(l.Prenom);
            v.Civilite = i % 2 ? QStringLiteral("M.") : QStringLiteral("Mme");
            // Stored enciphered, which is what the page sorted by e-mail has to cope with. The
            // empty one is skipped, so no enciphered empty text is stored.
            if (*l.Email) v.Email = xi->ChiffrerChaineSensible(QString::fromUtf8(l.Email));
            v.FonctionsUtilisateur = {l.Fonction};
            v.GestionDoubleAuthentification.Mode = l.Mode;
            // Each user first gets an initial password of their own; only the user at index 4 then
            // receives a personal one.
            v.SecretAuthentification.AffecterMotDePasseInitial(TypeMotDePasseChiffre::Create(QStringLiteral("Mdp-%1").arg(i)));
            if (i == 4) {
                // personal but still to be changed: the picture at the right of the cell
                v.SecretAuthentification.AffecterMotDePassePersonnalise(TypeMotDePasseChiffre::Create(QStringLiteral("Perso-4")));
                // Written after the password is assigned, so that the assignment cannot replace
                // this status.
                v.SecretAuthentification.StatutMDP_ = TypeStatutMotDePasse::SMDP_ForcerModif;
            }
            if (l.Desactive) TXiUtilisateur::SetConnexionInterdite(v, true);
        });
        // Indexes 0 to 3 go to the first class, 4 and 5 to the second. For the options, 0, 2 and 4
        // take one heading and 0 and 3 the other, so the user at index 0 has two headings in a
        // single family and those at 1 and 5 have none.
        B.Relation(u, classes, i < 4 ? seconde : premiere);
        if (i % 2 == 0) B.Relation(u, options, latin);
        if (i % 3 == 0) B.Relation(u, options, grec);
        ++i;
    }
}

// Draws the bench's list under its title, 20 lower. The list is resized here, after the caller has
// opened and arranged it.
void PoserListe(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre, TBancListeUtilisateurs& B, int32_t ALargeur, int32_t AHauteur)
{
    TitreGalerie(C, AX, AY, ATitre);
    B.Liste->resize(ALargeur, AHauteur);
    PoserFiche(C, *B.Liste, AX, AY + 20, true);
}

void PageListe(TCanvas& C)
{
    // the status, connection and two-factor glyphs are the icon font's, as in the program
    ChargerPoliceIcones();
    // the password column's picture comes from the image cache, as in the program
    const bool avecCache = TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Connait(IGestionCacheImages::IID);
    // A cache is registered only when none is known, and the end of the page removes it under the
    // same condition, so one registered elsewhere is left in place. This reference keeps the
    // object alive until after its removal.
    RefPtr<IGestionCacheImages> cache;
    if (!avecCache) {
        cache = RefPtr<IGestionCacheImages>(NewObject<TGestionCacheImages>(0, false));
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID}, cache.Get());
    }
    // Each picture has a bench of its own, filled alike, so the sort, grouping and columns of one
    // list cannot affect another.
    TBancListeUtilisateurs plate;
    Remplir(plate);
    plate.Ouvrir(false);
    PoserListe(C, 10, 10, QStringLiteral("Liste des utilisateurs : statut, mot de passe et double authentification"), plate, 860, 200);

    TBancListeUtilisateurs triee;
    Remplir(triee);
    // The second argument is the column to sort by, given as its ordinal.
    triee.Ouvrir(false, Ordinal(TypeColonneUtilisateurs::ColUtilisateurEmail));
    PoserListe(C, 890, 10, QStringLiteral("Triée par e-mail (chiffré)"), triee, 480, 200);

    TBancListeUtilisateurs groupee;
    Remplir(groupee);
    groupee.Ouvrir(true);
    // Expanded so that the users can be seen under their headings, not just the headings.
    groupee.ToutDeployer();
    PoserListe(C, 10, 250, QStringLiteral("Regroupée par rubriques de « Classes »"), groupee, 560, 250);

    TBancListeUtilisateurs familles;
    Remplir(familles);
    familles.Ouvrir(false);
    // Ties column 25 to a family, before the columns are defined with that number. Index 1 exists
    // because Remplir created two families for users.
    familles.Table->FNumeroFamilleColonne.insert(25, familles.B->XiFamilleBU()->GetFamillesDuGenre(TypeGenreFamilleBU::GFBU_Utilisateur)[1]);
    // Numbers and widths go by position: column 1 is 90 wide and column 25 is 160. They total 560,
    // within the list's 600.
    QList<int32_t> colonnes{1, 2, 3, 16, 25}, largeurs{90, 80, 70, 160, 160};
    familles.Liste->DefinirColonnes(colonnes, largeurs, {}, {});
    familles.Liste->Actualiser(true);
    PoserListe(C, 590, 250, QStringLiteral("Colonnes de familles"), familles, 600, 250);
    if (!avecCache) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}

void PagePages(TCanvas& C)
{
    ChargerPoliceIcones();
    TBancListeUtilisateurs b;
    Remplir(b);
    // The parameters belong to the bench and are handed over as a plain pointer, so this is set
    // before the tab that reads them is built.
    b.Parametres->FamilleAvecCumul = true;
    std::unique_ptr<TFicheListeUtilisateurs, FreeObjectDeleter> fiche(
        NewObject<TFicheListeUtilisateurs>(nullptr, b.Gestion.Get(), b.Parametres.get(), 0, nullptr, nullptr, nullptr, nullptr));
    fiche->resize(700, 330);
    fiche->show();
    // Grouping is asked for once the tab is shown, through the tab's own method rather than by
    // opening the list grouped.
    fiche->Regrouper(true);
    TitreGalerie(C, 10, 10, QStringLiteral("Onglet des utilisateurs regroupé, choix de la famille"));
    PoserFiche(C, *fiche, 10, 30, true);

    // Changes the object the first tab still points to, which is harmless to its picture because
    // that is already drawn.
    b.Parametres->FamilleAvecCumul = false;
    std::unique_ptr<TFicheMDUtilisateurs, FreeObjectDeleter> page(
        NewObject<TFicheMDUtilisateurs>(nullptr, b.Gestion.Get(), nullptr, b.Parametres.get(), 7, 0, nullptr, nullptr, nullptr));
    page->resize(640, 330);
    TitreGalerie(C, 730, 10, QStringLiteral("Page des utilisateurs et ses trois onglets"));
    PoserFiche(C, *page, 730, 30, true);

    // A manager built on a null base, with null parameters for the page too: this is the case
    // where the message replaces the tabs. The manager is declared first so that it outlives the
    // page.
    const RefPtr<TGestionBaseUtilisateursEssai> sansBase(NewObject<TGestionBaseUtilisateursEssai>(nullptr));
    std::unique_ptr<TFicheMDUtilisateurs, FreeObjectDeleter> refus(
        NewObject<TFicheMDUtilisateurs>(nullptr, sansBase.Get(), nullptr, nullptr, 7, 0, nullptr, nullptr, nullptr));
    // A height of 60 is enough for a message without a list.
    refus->resize(640, 60);
    TitreGalerie(C, 10, 380, QStringLiteral("Sans base chargée"));
    PoserFiche(C, *refus, 10, 400, true);
}

} // namespace

TEST(GalerieListeUtilisateurs, WritesTheUsersListFlatGroupedSortedAndWithFamilies)
{
    // The lower lists end at 250 + 20 + 250 = 520, exactly the page's height, so a taller list
    // needs a taller page. In width, the sorted list ends at 890 + 480 = 1370 out of 1390.
    EcrirePageGalerie(QStringLiteral("galerie_liste_utilisateurs"), {1390, 520}, PageListe, 20);
}

TEST(GalerieListeUtilisateurs, WritesTheUsersTabAndTheUsersPage)
{
    // The tab ends at 360, above the title at 380, and the message page ends at 460 out of 480.
    EcrirePageGalerie(QStringLiteral("galerie_pages_utilisateurs"), {1390, 480}, PagePages, 20);
}
