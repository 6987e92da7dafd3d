// The gallery pages of the profiles screen, light and dark, written as PNG: an administrator, a
// modifier and a consultant profile selected; the rights tree with a mixed row, the rows an
// administrator profile locks and the consultant's hinted rows; the disconnection box with equal
// and differing delays; the pictures beside the rights. Each pose has the size of the console's page area.
#include "console/users/ContenuAutorisationUtilisateur.h"
#include "console/users/FicheProfilsUtilisateurs.h"
#include "console/users/ProfilsUtilisateursEssai_test.h"

#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "testing/PageGalerie.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

using GA = TypeGenreAutorisation;

constexpr int32_t LargeurPose = 760;
constexpr int32_t HauteurPose = 690;
constexpr int32_t XDroite = LargeurPose + 30;
constexpr int32_t YBas = HauteurPose + 40;

struct TBancGalerieProfils : TBancProfils
{
    RefPtr<IInformationApplication> Info = Information();
    std::unique_ptr<TFicheProfilsUtilisateurs, FreeObjectDeleter> Fiche;
    uint32_t Admin, Direction, Enseignants, Surveillants, Documentalistes, Parents;

    TBancGalerieProfils()
    {
        Admin = Profil(QStringLiteral("Administration"), GA::GA_Admin);
        Direction = Profil(QStringLiteral("Direction"), GA::GA_Admin);
        Enseignants = Profil(QStringLiteral("Enseignants"), GA::GA_Modif);
        Surveillants = Profil(QStringLiteral("Surveillants"), GA::GA_Modif);
        Documentalistes = Profil(QStringLiteral("Documentalistes"), GA::GA_Modif);
        Parents = Profil(QStringLiteral("Parents"), GA::GA_Consult);
        FixerDroits(Surveillants, {{11, false}, {13, false}});
        FixerDroits(Parents, {{4, false}});
        for (const auto& [p, delai] : {std::pair{Enseignants, 600u}, {Surveillants, 600u}, {Documentalistes, 1200u}}) {
            TypeGroupeUtilisateurs v = B->XiGroupeUtilisateurs()->GetArticle(p);
            v.DeconnexionAuto = true;
            v.DelaiDeconnexion = delai;
            B->XiGroupeUtilisateurs()->ModifierAvecControle(p, v);
        }
        Affecter(Enseignants);
        Fiche.reset(NewObject<TFicheProfilsUtilisateurs>(nullptr, Gestion.Get(), Droits.Get(), Info.Get()));
        Fiche->FournisseurSuperAdministrateur = [] { return false; };
        // the page area of the console's window
        Fiche->resize(LargeurPose, HauteurPose);
        Fiche->show();
        Fiche->Actualiser();
    }
    void Montrer(const QList<uint32_t>& AProfils, int32_t ACategorie)
    {
        Fiche->SelectionnerProfils(AProfils);
        Fiche->ChoisirCategorie(ACategorie);
        QApplication::processEvents();
    }
};

void Poser(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre, TBancGalerieProfils& B)
{
    TitreGalerie(C, AX, AY, ATitre);
    // the profiles list has the focus. The window's activation moves it, and a count box takes
    // the focus's colour only after its list's next paint: both depend on the load, so they are
    // set just before the picture
    PoserFiche(C, *B.Fiche, AX, AY + 20, true, [&] {
        B.Fiche->ListeProfilsUtilisateurs->Liste()->setFocus();
        B.Fiche->ListeProfilsUtilisateurs->MettreAJourInfos();
        B.Fiche->ListeCategorie->MettreAJourInfos();
    });
}

// One base for the page: each pose is drawn before the next selection.
void PageGenres(TCanvas& C)
{
    TBancGalerieProfils b;
    b.Montrer({b.Admin}, 1);
    Poser(C, 10, 10, QStringLiteral("Profil « Administration » vu par un administrateur : toutes les lignes verrouillées"), b);
    b.Montrer({b.Surveillants, b.Documentalistes}, 3);
    Poser(C, XDroite, 10, QStringLiteral("Deux profils « Modification » : lignes mixtes, délais différents (xxx)"), b);
    b.Montrer({b.Parents}, 6);
    Poser(C, 10, YBas, QStringLiteral("Profil « Consultation » sans la consultation des enseignants : lignes verrouillées"), b);
    b.Fiche->SelectionnerProfils({b.Enseignants, b.Parents});
    QApplication::processEvents();
    Poser(C, XDroite, YBas, QStringLiteral("Profils de types différents : la sélection est refusée"), b);
}

void PageDelais(TCanvas& C)
{
    TBancGalerieProfils b;
    b.Montrer({b.Enseignants, b.Surveillants}, 0);
    Poser(C, 10, 10, QStringLiteral("Délais égaux : 10 mn, saisie en place au clic"), b);
    b.Montrer({b.Documentalistes}, 10);
    Poser(C, XDroite, 10, QStringLiteral("Gestion horaire : droits doubles des coûts horaires"), b);
    b.Montrer({b.Surveillants}, 8);
    Poser(C, 10, YBas, QStringLiteral("Cours et services : pictogrammes avertissement, information et Espace Secrétariat"), b);
    b.Montrer({b.Surveillants}, 0);
    Poser(C, XDroite, YBas, QStringLiteral("Groupes de travail : droits valables aussi pour l'Espace Secrétariat"), b);
}

} // namespace

TEST(GalerieProfilsUtilisateurs, WritesTheProfilesScreenWithEachKind)
{
    EcrirePageGalerie(QStringLiteral("galerie_profils_utilisateurs"), {2 * XDroite - 20, 2 * YBas}, PageGenres, 20);
}

TEST(GalerieProfilsUtilisateurs, WritesTheDisconnectionDelays)
{
    EcrirePageGalerie(QStringLiteral("galerie_profils_delais"), {2 * XDroite - 20, 2 * YBas}, PageDelais, 20);
}
