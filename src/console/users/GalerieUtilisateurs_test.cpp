// The gallery page of the user-base screens' small dialogs, light and dark, written as PNG: the
// confirmation with a check box, the message panel with mixed choices, with a combo, with a date
// entry (its calendar open) and with its scroll bar, the text entry and the status choice.
#include "console/users/ChoixUtilisateur.h"
#include "console/users/FicheTexteSkin.h"
#include "console/users/PanelOKTMessage.h"

#include "CommunProduits/Affichage/calendrier/CalendrierEssai_test.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/forms/VWMessages.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "testing/PageGalerie.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace OutilsDates;

namespace {

using DG = TVWBDBouton;

// The panel inside the message box the service would open for it, drawn at (x, y); answers
// the box so that a caller may draw over it, and keeps it until the page ends.
struct TBoitePosee
{
    std::unique_ptr<TVWCustomBoiteDeDialogue> Boite;
    int32_t X = 0, Y = 0;
};

TBoitePosee Poser(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre, TFichePanelOKTMessage* APanel, TVWBDBoutons ABoutons,
                  bool AInformation = false)
{
    TitreGalerie(C, AX, AY, ATitre);
    TBoitePosee b;
    if (AInformation)
        b.Boite.reset(CreerFiche<TVWInformation>(nullptr, APanel));
    else
        b.Boite.reset(CreerFiche<TVWConfirmation>(nullptr, ABoutons, APanel));
    b.X = AX;
    b.Y = AY + 20;
    PoserFiche(C, *b.Boite, b.X, b.Y, true);
    return b;
}

TypeListeTexteEventCheckedPourCheckBox ChoixGalerie(std::initializer_list<const char*> ATextes)
{
    TypeListeTexteEventCheckedPourCheckBox l;
    size_t i = 0;
    for (const char* t : ATextes) l[i++].Texte = QString::fromUtf8(t);
    return l;
}

// Once the next selection dialog shows, it is drawn under its title and closed.
void PoserSelecPendant(TCanvas& C, int32_t AX, int32_t AY, const QString& ATitre)
{
    QTimer::singleShot(0, qApp, [&C, AX, AY, ATitre] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TVWSelec*>(w); d && d->isVisible()) {
                QTest::qWait(50);
                TitreGalerie(C, AX, AY, ATitre);
                PoserFiche(C, *d, AX, AY + 20);
                d->Fermer(TVWSelec::cResultatAnnule);
                return;
            }
    });
}

void PageUtilisateurs(TCanvas& C)
{
    TEnvironnementCalendrier calendrier;
    const TVWBDBoutons ouiNon{DG::VWBYes, DG::VWBNo};

    // the confirmation with a check box, as the list of plannings asks it
    auto* dup = NewObject<TConfirmation>(nullptr);
    TypeListeTexteEventCheckedPourCheckBox c1 = ChoixGalerie({"Récupérer aussi tous les utilisateurs associés au planning"});
    c1[0].Checked = true;
    dup->CreerPanelOKTMessageAvecCheckBox(QStringLiteral("Duplication du planning « Lycée Victor-Hugo 2026 »"),
                                          QStringLiteral("Confirmez-vous la duplication ?"), false, 418, 50, 418, false,
                                          false, 1, c1);
    TBoitePosee b1 = Poser(C, 10, 8, QStringLiteral("Confirmation avec une case"), dup, ouiNon);

    // mixed choices: radio buttons, then the check box of position 3
    auto* mixte = NewObject<TFichePanelOKTMessage>(nullptr);
    TypeListeTexteEventCheckedPourCheckBox c2 =
        ChoixGalerie({"À tous les utilisateurs sélectionnés", "Aux seuls enseignants de la sélection",
               "Envoyer aussi un courriel à chacun", "Aux seuls personnels de la sélection"});
    c2[1].Checked = true;
    c2[2].Checked = true;
    mixte->CreerPanelOKTMessageAvecRadioButtonEtCheckBox(
        QStringLiteral("Réinitialisation des mots de passe"),
        QStringLiteral("Un nouveau mot de passe sera attribué. À qui l'appliquer ?"), true, 400, 50, 500, false, true, 4,
        c2, {3});
    TBoitePosee b2 = Poser(C, 470, 8, QStringLiteral("Choix radio et case"), mixte, {DG::VWBOK, DG::VWBCancel});

    // a combo whose label does not fit beside it
    auto* combo = NewObject<TFichePanelOKTMessage>(nullptr);
    combo->CreerPanelOKTMessageAvecCheckBoxEtComboBox(
        QStringLiteral("Transfert des utilisateurs"), QStringLiteral("Les utilisateurs choisis changent de profil."), 360,
        50, 500, true, true, false, false, 1, ChoixGalerie({"Conserver leurs anciennes affectations"}),
        {QStringLiteral("Administration"), QStringLiteral("Modification"), QStringLiteral("Consultation")}, 1,
        QStringLiteral("Profil dans lequel les utilisateurs seront placés sur chacun des plannings :"), {});
    TBoitePosee b3 = Poser(C, 910, 8, QStringLiteral("Liste déroulante sous son libellé"), combo, {DG::VWBOK, DG::VWBCancel});

    // a date entry with its calendar open
    auto* dates = NewObject<TFichePanelOKTMessage>(nullptr);
    TypeListeTexteEventCheckedAvecDate c4;
    c4[0] = {QStringLiteral("Dès aujourd'hui"), {}, false, false, 0, 0, 0, {}};
    c4[1] = {QStringLiteral("À partir du"), {}, true, true, EncodeDate(2024, 3, 12), EncodeDate(2024, 1, 1),
             EncodeDate(2024, 12, 31), {}};
    dates->CreerPanelOKTMessageAvecCheckBoxEtComboDateAssocie(
        QStringLiteral("Affectation"), QStringLiteral("À partir de quand l'affectation au profil s'applique-t-elle ?"),
        380, 50, 500, true, false, 0, 2, c4);
    TBoitePosee b4 = Poser(C, 10, 330, QStringLiteral("Date, calendrier ouvert"), dates, {DG::VWBOK, DG::VWBCancel});
    if (TVWEditDateCalendar* e = dates->EditDate(2)) {
        e->DeroulerCalendrier();
        QCoreApplication::processEvents();
        const QPoint p = e->mapTo(b4.Boite.get(), QPoint(0, e->height()));
        if (TVWPopupMonthCalendar* cal = e->Calendrier()) {
            PoserFiche(C, *cal, b4.X + p.x(), b4.Y + p.y());
            e->CloseUp(false);
            QCoreApplication::processEvents();
        }
    }

    // a long text past the maximum: the scroll bar
    auto* long_ = NewObject<TFichePanelOKTMessage>(nullptr);
    const QString texte = QStringLiteral(
        "L'import a lu 1 250 lignes. 12 lignes n'ont pas été importées : leur identifiant existe déjà dans la base "
        "des utilisateurs ou leur adresse électronique n'est pas valide. Les utilisateurs importés reçoivent le profil "
        "« Consultation » sur chacun des plannings choisis. ");
    long_->CreerPanelOKTMessageAvecCheckBox(QStringLiteral("Import terminé"), texte.repeated(3), false, 360, 50, 200,
                                            true, false, 1, ChoixGalerie({"Ouvrir le compte rendu"}));
    Poser(C, 470, 330, QStringLiteral("Texte plus haut que permis"), long_, {}, true);

    // the text entry, editable and not
    std::unique_ptr<TFicheTexteSkin> saisie(CreerFiche<TFicheTexteSkin>(nullptr));
    saisie->setWindowTitle(QStringLiteral("Apport"));
    saisie->EditTexte->setText(QStringLiteral("Section européenne"));
    saisie->EditTexte->setMaxLength(30);
    saisie->LargeurSelonContenu();
    TitreGalerie(C, 910, 330, QStringLiteral("Saisie d'un texte"));
    PoserFiche(C, *saisie, 910, 350, true);
    std::unique_ptr<TFicheTexteSkin> lecture(CreerFiche<TFicheTexteSkin>(nullptr));
    lecture->setWindowTitle(QStringLiteral("Apport"));
    lecture->LabelAffecter->SetCaption(QStringLiteral("Apport (lecture seule) :"));
    lecture->EditTexte->setText(QStringLiteral("Section européenne"));
    lecture->EditTexte->setEnabled(false);
    lecture->BtnValider->setEnabled(false);
    lecture->LargeurSelonContenu();
    TitreGalerie(C, 910, 470, QStringLiteral("Non modifiable : seulement Annuler"));
    PoserFiche(C, *lecture, 910, 490, true);

    // the status and profile-kind choices, drawn while they run
    PoserSelecPendant(C, 910, 610, QStringLiteral("Statut de l'utilisateur"));
    TypeFonctionUtilisateur f = TypeFonctionUtilisateur::FU_AdminBasePotentiel;
    ChoisirStatutUtilisateur(f);
    PoserSelecPendant(C, 1150, 610, QStringLiteral("Genre d'un profil"));
    TypeGenreAutorisation g = TypeGenreAutorisation::GA_Modif;
    ChoisirGenreAutorisation(g);
    (void)b1;
    (void)b2;
    (void)b3;
}

} // namespace

TEST(GalerieUtilisateurs, WritesTheMessagePanelTextEntryStatusChoiceAndConfirmation)
{
    EcrirePageGalerie(QStringLiteral("galerie_utilisateurs"), {1380, 800}, PageUtilisateurs, 20);
}
