/*
 * Builds the print-setup panel, mostly without showing it, then drives its setters and reads the
 * result back from the controls, found by component name. The first tests cover options, button
 * bar, tabs, captions, printer name and the routing of the transfer control's questions; the
 * layout tests then compare placed positions with the height the panel asks for. Two ways of
 * building recur: a bare panel on the stack, whose tabs stay unattached, and a panel under a sized
 * host, laid out at once. Since hidden widgets get no resize events, layout tests call
 * AjusterDisposition themselves after changing what the panel contains.
 */
#include "CommunProduits/Affichage/skinliste/VWSkinImprimanteListeDesign.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/skinliste/VWSkinListeParametrable.h"

#include <QDialog>
#include "printing/ImprimantesEssai_testsupport.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Our controls declare no meta-object of their own: a typed findChild would take any widget.
template <typename T>
T* EnfantImp(const QObject* AParent, const QString& ANom)
{
    // An unknown name and a control of another class both give null, so a caller passes the exact
    // component name and the class it was built with.
    return dynamic_cast<T*>(AParent->findChild<QWidget*>(ANom));
}

// A panel under a host widget, at a working size.
struct PanneauImpHote
{
    // The host owns the panel as its Qt child and deletes it, so P is a plain pointer that nobody
    // frees here. The host stays hidden unless a test shows it.
    QWidget Hote;
    TVWSkinImprimanteListeDesign* P;

    PanneauImpHote()
    {
        Hote.resize(760, 700);
        P = new TVWSkinImprimanteListeDesign(&Hote);
        P->setGeometry(0, 0, 760, 700);
        // The geometry set on a hidden widget brings no resize event yet, so the children are
        // placed by this explicit call.
        P->AjusterDisposition();
    }

    template <typename T = QWidget>
    T* Nom(const char* ANom) const
    {
        // Same lookup as EnfantImp, searched from the panel; without a template argument the
        // control comes back as a plain QWidget, enough for positions and sizes.
        return dynamic_cast<T*>(P->findChild<QWidget*>(QString::fromLatin1(ANom)));
    }
};

bool VisibleImp(const QWidget* W)
{
    // isVisible() would be false for everything under a hidden host. A child never shown nor
    // hidden is also "hidden" to Qt, but lacks the explicit flag and counts as visible here; a
    // control switched off by hide() has both and does not.
    return !(W->isHidden() && W->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

int32_t HauteurAvecMargesImp(const QWidget* W)
{
    const TAlignementControle a = AlignementDe(W);
    // The space a docked control takes in its stack: with margins in use, a height of 40 with 3
    // above and 8 below counts 51; otherwise the height alone.
    return W->height() + (a.AvecMarges ? a.Marges.top() + a.Marges.bottom() : 0);
}

} // namespace

TEST(PanneauImpression, TaillesDePoliceEtSelection)
{
    struct Cas { int32_t Min, Max, Nombre; const char* Choisie; };
    // The list holds Max - Min + 1 sizes: 9 to 20 gives 12, 8 to 40 gives 33. Size 8 is selected
    // when the range has it; 9 to 20 and 1 to 7 lack it and fall back on their first entry, 9 and
    // 1.
    const Cas cas[] = {{1, 40, 40, "8"}, {9, 20, 12, "9"}, {1, 7, 7, "1"}, {8, 40, 33, "8"}};
    for (const Cas& c : cas) {
        // A fresh panel for each case starts at 1 to 40, so neither bound set below is held back
        // by the previous case.
        TVWSkinImprimanteListeDesign p;
        p.SetTailleFontMax(c.Max);
        p.SetTailleFontMin(c.Min);
        p.RemplirTaillesPolice();
        auto* tailles = EnfantImp<TVWComboBox>(&p, QStringLiteral("ETailleFont"));
        EXPECT_EQ(tailles->count(), c.Nombre) << c.Min << ".." << c.Max;
        EXPECT_EQ(tailles->currentText(), QString::fromLatin1(c.Choisie)) << c.Min << ".." << c.Max;
        EXPECT_EQ(tailles->itemText(0), QString::number(c.Min));
    }
}

TEST(PanneauImpression, BornesDesTaillesDePolice)
{
    TVWSkinImprimanteListeDesign p;
    // the default maximum can be set back (it was refused before)
    p.SetTailleFontMax(20);
    p.SetTailleFontMax(40);
    EXPECT_EQ(p.TailleFontMax(), 40);
    // Values outside 1 to 40 are dropped, not brought to the nearest bound: after 41 and then 0
    // the maximum is still 40.
    p.SetTailleFontMax(41);
    p.SetTailleFontMax(0);
    EXPECT_EQ(p.TailleFontMax(), 40);
    p.SetTailleFontMin(5);
    p.SetTailleFontMin(0);
    // A minimum of 40 is dropped as well, although the maximum stands at 40: the 5 set before
    // remains.
    p.SetTailleFontMin(40);
    EXPECT_EQ(p.TailleFontMin(), 5);

    // Inside the range, a bound that would cross the other is stopped at it instead of being
    // ignored: a minimum of 30 against a maximum of 20 becomes 20.
    p.SetTailleFontMax(20);
    p.SetTailleFontMin(30);
    EXPECT_EQ(p.TailleFontMin(), 20);
    p.SetTailleFontMin(10);
    // The same in the other direction: a maximum of 5 under a minimum of 10 becomes 10.
    p.SetTailleFontMax(5);
    EXPECT_EQ(p.TailleFontMax(), 10);
}

TEST(PanneauImpression, BarreDeBoutons)
{
    PanneauImpHote h;
    auto* barre = h.Nom("PanelBoutons");
    // Fermer, Aperçu, Imprimer read left to right at the right edge
    auto* quitter = h.Nom("BoutonQuitter");
    auto* apercu = h.Nom("BoutonPreview");
    auto* imprimer = h.Nom("BoutonPrint");
    EXPECT_LT(quitter->x(), apercu->x());
    EXPECT_LT(apercu->x(), imprimer->x());
    EXPECT_EQ(imprimer->x() + imprimer->width(), barre->width());
    EXPECT_FALSE(VisibleImp(h.Nom("BoutonFormatImpression")));
    // This result is what closes a surrounding dialog, as FermerRepondAuDialogue checks.
    EXPECT_EQ(h.Nom<TVWButton>("BoutonQuitter")->ModalResult, mrCancel);

    // With no button wanted the bar itself is hidden, which also frees its height in the layout.
    h.P->SetBoutonsVisible({});
    EXPECT_FALSE(VisibleImp(barre));

    h.P->SetBoutonsVisible({TypeBouton::BoutonFormatImpression});
    EXPECT_TRUE(VisibleImp(barre));
    for (const char* n : {"BoutonQuitter", "BoutonPreview", "BoutonPrint"}) EXPECT_FALSE(VisibleImp(h.Nom(n))) << n;
    auto* format = h.Nom("BoutonFormatImpression");
    EXPECT_TRUE(VisibleImp(format));
    // The format button sits at the left end of the bar, opposite the other three.
    EXPECT_EQ(format->x(), 0);
    EXPECT_EQ(format->y(), 3);
}

TEST(PanneauImpression, CopiesTrieesSelonLeNombreDeCopies)
{
    TVWSkinImprimanteListeDesign p;
    // The copies list is filled during Loaded, so it must run before the count is read.
    p.Loaded();
    auto* copies = EnfantImp<TVWComboBox>(&p, QStringLiteral("ELabelCopies"));
    auto* triees = p.findChild<QWidget*>(QStringLiteral("CopiesTriees"));
    ASSERT_EQ(copies->count(), 50);
    EXPECT_EQ(copies->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(triees->isEnabled());
    // Changing the selection does not refresh the dependent states: whoever changes the number of
    // copies calls MettreAJourEtats afterwards. Sorting copies is offered from the second entry
    // on.
    copies->setCurrentIndex(1);
    EXPECT_FALSE(triees->isEnabled());   // until the states are brought up to date
    p.MettreAJourEtats();
    EXPECT_TRUE(triees->isEnabled());
    copies->setCurrentIndex(0);
    p.MettreAJourEtats();
    EXPECT_FALSE(triees->isEnabled());
}

TEST(PanneauImpression, PoliceMasqueeLaisseOrientationSansMargeGauche)
{
    PanneauImpHote h;
    auto* orientation = h.Nom("GBOrientation");
    // A left margin of 4 is set first so that its removal can be seen; the other three margins
    // must come through untouched.
    DefinirMarges(orientation, true, QMargins(4, 2, 2, 2));
    h.P->SetAvecChoixPolice(false);
    EXPECT_FALSE(VisibleImp(h.Nom("GBPolice")));
    EXPECT_EQ(AlignementDe(orientation).Marges, QMargins(0, 2, 2, 2));
    EXPECT_TRUE(VisibleImp(h.Nom("CadreMMP")));
    h.P->SetAvecChoixPolice(true);
    // Bringing the font box back does not restore the 4: the left margin was overwritten, not put
    // aside.
    EXPECT_EQ(AlignementDe(orientation).Marges.left(), 0);

    // the frame goes once none of its three boxes is wanted
    h.P->SetAvecChoixPolice(false);
    h.P->SetAvecChoixMarges(false);
    h.P->SetAvecChoixOrientation(false);
    EXPECT_FALSE(VisibleImp(h.Nom("CadreMMP")));
}

TEST(PanneauImpression, OngletsAttachesAvecLeParent)
{
    TVWSkinImprimanteListeDesign p;
    p.SetContenu_Affichage(false);
    EXPECT_FALSE(VisibleImp(p.findChild<QWidget*>(QStringLiteral("GBContenu"))));
    p.SetContenu_Affichage(true);
    p.SetOptions2_Affichage(true);
    EXPECT_TRUE(VisibleImp(p.findChild<QWidget*>(QStringLiteral("GBContenu"))));
    // Without a parent the options are still recorded and the group box follows them, but no page
    // is in the page control yet.
    EXPECT_EQ(p.PageControle()->count(), 0);

    QWidget hote;
    // Taking a parent attaches the five tabs and applies the options chosen earlier.
    p.setParent(&hote);
    ASSERT_EQ(p.PageControle()->count(), TVWSkinImprimanteListeDesign::NombreOnglets);
    // Tab 0 shows without any option set here, tab 1 holds the contents and tab 3 the second
    // options, both switched on before the parent came. Hidden tabs are still attached, so indexes
    // stay the same whatever is shown.
    const bool attendus[] = {true, true, false, true, false};
    for (int32_t i = 0; i < TVWSkinImprimanteListeDesign::NombreOnglets; ++i) {
        EXPECT_EQ(p.PageControle()->widget(i), p.Onglet(i));
        EXPECT_EQ(p.PageControle()->isTabVisible(i), attendus[i]) << i;
    }
    EXPECT_EQ(p.PageControle()->currentIndex(), 0);
    EXPECT_EQ(p.PageControle()->tabText(3), QStringLiteral("Autres options"));
    EXPECT_EQ(AlignementDe(p.PageControle()).Align, TAlign::alClient);
    // the size units come with the parent
    EXPECT_EQ(EnfantImp<TVWComboBox>(&p, QStringLiteral("PDFComboH"))->itemText(1), QStringLiteral("px"));
    // Once attached, a tab follows its option at once, with no new parent needed.
    p.SetOptions_Affichage(true);
    EXPECT_TRUE(p.PageControle()->isTabVisible(2));
    // hote is declared after p and is destroyed first; as parent it would delete p, which lives on
    // the stack. Detaching p prevents that.
    p.setParent(nullptr);
}

namespace {

// Notes what reaches it and answers as told.
class TGestionnaireImpEssai : public TAvecInterfaces<TObjetInterfacable, IGestionnaireColonnes>
{
    VW_CLASS(TGestionnaireImpEssai, TObjetInterfacable)
public:
    TGestionnaireImpEssai() : inherited(true) {}
    QStringList Journal;
    // These three notices leave no trace in the journal.
    void ActualiserPointeurInfosColonne() override {}
    void SurColonneDeplacee() override {}
    void SurTrierColonnes(const QList<int32_t>&) override {}
    bool SurAutoriserBoutonBas(TVWSkinTransfert*) override { return Note(QStringLiteral("bas")); }
    bool SurAutoriserBoutonHaut(TVWSkinTransfert*) override { return Note(QStringLiteral("haut")); }
    void SurListeChange(TVWSkinTransfert*) override { Note(QStringLiteral("change")); }
    bool SurRequetePassage(uint32_t AElement) override { return Note(QStringLiteral("passage %1").arg(AElement)); }
    void SurMoveItem(TVWSkinTransfert*, uint32_t AInf, uint32_t ASup) override { Note(QStringLiteral("move %1 %2").arg(AInf).arg(ASup)); }
    // The drag texts echo column and row in the order received, so swapped arguments would show;
    // they are not journaled.
    QString SurInfoDragDestination(TVWSkinTransfert*, int32_t C, int32_t R) override { return QStringLiteral("dest %1 %2").arg(C).arg(R); }
    QString SurInfoDragOrigine(TVWSkinTransfert*, int32_t C, int32_t R) override { return QStringLiteral("orig %1 %2").arg(C).arg(R); }

private:
    bool Note(const QString& A)
    {
        Journal.append(A);
        // The answer is a fixed no, because the panel's own default is yes: a false result proves
        // that the manager was asked.
        return false;
    }
};

} // namespace

TEST(PanneauImpression, QuestionsDuTransfert)
{
    TVWSkinImprimanteListeDesign p;
    // The tests below call the transfer control's own hooks, as it would itself, and so go through
    // the relays the panel put on them.
    TVWSkinTransfert* t = p.OktSelection();
    // nobody answers: every question is allowed, the drag texts stay empty
    EXPECT_TRUE(t->SurRequetePassage(t, 7, TypeRequete::SelecVersDest));
    EXPECT_TRUE(t->SurAutoriserBoutonBas(t));
    EXPECT_TRUE(t->SurAutoriserBoutonHaut(t));
    EXPECT_TRUE(t->SurInfoDragDestination(t, 1, 2).isEmpty());
    // Notices with no one to receive them must simply pass.
    t->OnListeChange(t);
    t->OnMoveItem()(t, 1, 2);

    // a manager answers what no handler takes
    RefPtr<TGestionnaireImpEssai> g(NewObject<TGestionnaireImpEssai>());
    p.SetGestionnaire(g.Get());
    EXPECT_FALSE(t->SurRequetePassage(t, 7, TypeRequete::SelecVersDest));
    EXPECT_FALSE(t->SurAutoriserBoutonBas(t));
    EXPECT_FALSE(t->SurAutoriserBoutonHaut(t));
    t->OnListeChange(t);
    t->OnMoveItem()(t, 3, 4);
    EXPECT_EQ(t->SurInfoDragDestination(t, 1, 2), QStringLiteral("dest 1 2"));
    EXPECT_EQ(t->SurInfoDragOrigine(t, 0, 5), QStringLiteral("orig 0 5"));
    // The two drag questions above are missing here because the manager does not note them.
    EXPECT_EQ(g->Journal, (QStringList{"passage 7", "bas", "haut", "change", "move 3 4"}));

    // a handler takes precedence, with the panel and the transfer control as arguments
    QStringList vus;
    p.OnOktSelectionSurRequetePassage = [&](QObject* S, TVWSkinTransfert* T, uint32_t E) {
        vus.append(QStringLiteral("passage %1").arg(E));
        // The result carries the check of the arguments: the call below gives true only if the
        // sender is the panel and the control is its transfer list.
        return S == &p && T == t;
    };
    p.OnOktSelectionSurAutoriserBoutonBas = [&](QObject*, TVWSkinTransfert*) { return true; };
    p.OnOktSelectionListeChange = [&](QObject*, TVWSkinTransfert*) { vus.append(QStringLiteral("change")); };
    g->Journal.clear();
    EXPECT_TRUE(t->SurRequetePassage(t, 9, TypeRequete::ToutVersDest));
    EXPECT_TRUE(t->SurAutoriserBoutonBas(t));
    EXPECT_FALSE(t->SurAutoriserBoutonHaut(t));   // no handler for this one: the manager
    t->OnListeChange(t);
    EXPECT_EQ(vus, (QStringList{"passage 9", "change"}));
    // A handler replaces the manager for its own question, rather than adding to it: the passage,
    // down and change calls never reached the journal, while the up question did.
    EXPECT_EQ(g->Journal, QStringList{"haut"});
    // g goes out of scope before p, so the panel lets go of the manager first.
    p.SetGestionnaire(nullptr);
}

TEST(PanneauImpression, ContenuDuTransfertDefiniAuChargement)
{
    TVWSkinImprimanteListeDesign p;
    TVWSkinTransfert* recu = nullptr;
    // The handler must be in place before Loaded, which is what raises it.
    p.OnDefinirContenuListe = [&](QObject* S, TVWSkinTransfert* T) {
        EXPECT_EQ(S, &p);
        recu = T;
        T->AjouterOrigine(4);
    };
    p.Loaded();
    EXPECT_EQ(recu, p.OktSelection());
    // What the host adds in the handler survives the rest of the loading.
    EXPECT_TRUE(p.OktSelection()->GetOrigine().Contains(4));
    EXPECT_EQ(EnfantImp<TVWGroupBox>(&p, QStringLiteral("GBContenu"))->Caption(), QStringLiteral(" Personnalisation des colonnes "));
}

TEST(PanneauImpression, NomDeLImprimanteCourante)
{
    struct Cas { const char* nom; QStringList imprimantes; QString defaut; int32_t choisie; const char* affiche; };
    // A choice of -1 means no printer was picked and the default applies; 0 picks the first, which
    // wins over a default at index 1. Having printers is not enough: without a choice or a default
    // the label reads "Aucune", not the first name.
    const Cas cas[] = {
        {"no printer", {}, {}, -1, "Aucune"},
        {"the default printer", {QStringLiteral("Salle_B12"), QStringLiteral("Vie_scolaire")}, QStringLiteral("Vie_scolaire"), -1,
         "Vie_scolaire"},
        {"a selected printer", {QStringLiteral("Salle_B12"), QStringLiteral("Vie_scolaire")}, QStringLiteral("Vie_scolaire"), 0,
         "Salle_B12"},
        {"printers without a default: the default is asked for, and none comes", {QStringLiteral("Salle_B12")}, {}, -1, "Aucune"},
    };
    for (const Cas& k : cas) {
        // The printers and the choice are set up before the panel is built, since the label takes
        // its name at creation.
        TImprimantesEssai essai(k.imprimantes, k.defaut);
        Printer().ForcerPrinterIndex(k.choisie);
        TVWSkinImprimanteListeDesign p;
        auto* nom = EnfantImp<TVWLabel>(&p, QStringLiteral("LabelImp2"));
        EXPECT_EQ(nom->Caption(), QString::fromUtf8(k.affiche)) << k.nom;
        EXPECT_EQ(nom->Hint(), nom->Caption()) << k.nom;
        p.Loaded();
        EXPECT_EQ(nom->Caption(), QString::fromUtf8(k.affiche)) << k.nom << ", after the texts are applied";
        EXPECT_EQ(EnfantImp<TVWLabel>(&p, QStringLiteral("LabelImp1"))->Caption(), QStringLiteral("Nom :"));
    }
}

TEST(PanneauImpression, LibellesCorrigesDesLaCreation)
{
    // only the corrected texts ship, before and after AppliquerLibelles
    TVWSkinImprimanteListeDesign p;
    // The first pass reads the texts as created; AppliquerLibelles then runs at its end, so the
    // second pass reads them as applied again.
    for (int32_t passe = 0; passe < 2; ++passe) {
        const std::pair<const char*, const char*> cas[] = {
            {"RBSortieEmail", "E-mail"},
            {"AdapterLisibiliteNoirEtBlanc", "Améliorer la lisibilité"},
            {"EmailRBIcalAvecFuseauHoraire", "Utiliser le fuseau horaire des paramètres système"},
            {"PDFCBOuvertureDossier", "Ouvrir le dossier à l'issue de la génération"},
            {"IcalCBAvecDateDansNomFichier", "Ajouter la date au nom du fichier"},
        };
        // Component names are plain ASCII, so Latin-1 is enough for them; the captions carry
        // accents and are read as UTF-8.
        for (const auto& [nom, texte] : cas)
            EXPECT_EQ(EnfantImp<TVWCustomRadioCheck>(&p, QString::fromLatin1(nom))->Caption(), QString::fromUtf8(texte))
                << nom << " passe " << passe;
        EXPECT_EQ(EnfantImp<TVWLabel>(&p, QStringLiteral("ImpressionEntete"))->Caption(), QStringLiteral("En-tête :"));
        EXPECT_EQ(EnfantImp<TVWGroupBox>(&p, QStringLiteral("GBTitrePage"))->Caption(), QStringLiteral(" En-tête et pied de page "));
        p.AppliquerLibelles();
    }
}

// ---- Layout and required height

TEST(DispositionImpression, SansOngletsLaSommeDesBlocsVisibles)
{
    PanneauImpHote h;
    h.P->SetAvecOnglets(false);
    auto* ress = h.Nom("GBRessAImprimer");
    auto* sortie = h.Nom("GBSortieImpression");
    // blocks with their margins (8 under each box, 3 around the buttons) and the panel's insets of 3
    const int32_t attendu = ress->height() + 8 + sortie->height() + 8 + 30 + 6 + 6;
    EXPECT_EQ(h.P->GetHauteurNecessaire(), attendu);
    EXPECT_EQ(sortie->height(), 120);

    h.P->SetHauteurPanelSurChoixDonnees(10);
    h.P->SetHauteurPanelSousChoixCible(20);
    // Each spare panel brings its margin once it has a height: 10 + 3 = 13 above the data choice,
    // 20 + 8 = 28 below the output choice.
    EXPECT_EQ(h.P->GetHauteurNecessaire(), attendu + 13 + 28);
    h.P->SetAvecChoixDonnees(false);
    h.P->SetAvecChoixCible(false);
    // The hidden boxes leave with their margins of 8; what remains is the two spare panels, the
    // bar at 30 + 6 and the insets.
    EXPECT_EQ(h.P->GetHauteurNecessaire(), 13 + 28 + 36 + 6);
    h.P->SetBoutonsVisible({});
    EXPECT_EQ(h.P->GetHauteurNecessaire(), 13 + 28 + 6);
    // the spare panels' setter: only the first three set a height
    h.P->SetHauteurPanelSousOnglet(50);
    EXPECT_EQ(h.P->HauteurPanelSousOnglet(), 0);
}

TEST(DispositionImpression, LOngletLePlusHautDecide)
{
    PanneauImpHote h;
    TVWSkinImprimanteListeDesign* p = h.P;
    QWidget* miseEnPage = p->Onglet(0);
    QWidget* contenu = p->Onglet(1);
    EXPECT_EQ(p->GetHauteurContenuOnglet(contenu), 0);   // not shown
    // At this point the page setup tab decides alone, as the contents tab counts for 0.
    const int32_t seul = p->GetHauteurNecessaire();
    EXPECT_EQ(seul, p->GetHauteurAvecOnglet(miseEnPage));
    EXPECT_EQ(p->GetHauteurContenuOnglet(miseEnPage),
              HauteurAvecMargesImp(h.Nom("CadreMMP")) + HauteurAvecMargesImp(h.Nom("GBTitrePage")));
    // the tab strip and the frame below the pages count
    EXPECT_GT(seul, p->GetHauteurSansOnglets() + p->GetHauteurContenuOnglet(miseEnPage));

    p->SetContenu_Affichage(true);
    auto* gbContenu = h.Nom("GBContenu");
    // An imposed height of 400 makes the contents tab the taller one; the assertion below makes
    // sure of it, as the comparisons after it depend on that.
    gbContenu->resize(gbContenu->width(), 400);
    ASSERT_GT(p->GetHauteurContenuOnglet(contenu), p->GetHauteurContenuOnglet(miseEnPage));
    EXPECT_EQ(p->GetHauteurNecessaire(), p->GetHauteurAvecOnglet(contenu));
    // Tabs share one area, so the tallest counts and they are not summed. Everything around the
    // pages is the same for both, hence the total grows by just the difference of their contents.
    EXPECT_EQ(p->GetHauteurNecessaire() - seul,
              p->GetHauteurContenuOnglet(contenu) - p->GetHauteurContenuOnglet(miseEnPage));
}

TEST(DispositionImpression, PanneauxDeReserveSansEnfantsCaches)
{
    PanneauImpHote h;
    for (const char* n : {"PanelSousOnglet", "PanelSousListe"}) {
        EXPECT_EQ(h.Nom(n)->height(), 0) << n;
        EXPECT_FALSE(VisibleImp(h.Nom(n))) << n;
    }

    // a host's control makes room for itself, counted in the height
    const int32_t avant = h.P->GetHauteurNecessaire();
    auto* ajout = new QWidget(h.Nom("PanelSousListe"));
    ajout->resize(100, 20);
    // The added control is docked to the top so that the spare panel can take its height from it;
    // the layout call then makes the panel appear.
    DefinirAlignement(ajout, TAlign::alTop);
    h.P->AjusterDisposition();
    EXPECT_TRUE(VisibleImp(h.Nom("PanelSousListe")));
    EXPECT_EQ(h.Nom("PanelSousListe")->height(), 20);
    // The growth is exactly the control's 20: this spare panel has no margins of its own, and the
    // 3 checked below belongs to the button bar.
    EXPECT_EQ(h.P->GetHauteurNecessaire(), avant + 20);
    // stacked above the buttons
    EXPECT_EQ(h.Nom("PanelSousListe")->y() + 20 + 3, h.Nom("PanelBoutons")->y());
}

TEST(DispositionImpression, BlocsEmpilesDansLOrdre)
{
    PanneauImpHote h;
    h.P->SetHauteurPanelSurChoixDonnees(12);
    h.P->AjusterDisposition();
    auto* sur = h.Nom("PanelSurChoixDonnees");
    auto* ress = h.Nom("GBRessAImprimer");
    auto* sortie = h.Nom("GBSortieImpression");
    auto* pages = h.Nom("PageControle");
    EXPECT_EQ(sur->y(), 3);
    EXPECT_EQ(ress->y(), 3 + 12 + 3);
    EXPECT_EQ(sortie->y(), ress->y() + ress->height() + 8);
    EXPECT_EQ(pages->y(), sortie->y() + sortie->height() + 8);
    // The page control takes what is left between the output box and the buttons, down to the
    // bar's top margin of 3.
    EXPECT_EQ(pages->y() + pages->height() + 3, h.Nom("PanelBoutons")->y());
    // the printer's name runs up to the configuration button at the right edge
    auto* imprimante = h.Nom("PanelImprimante");
    auto* bouton = h.Nom("BoutonImprimante");
    auto* nom = h.Nom("LabelImp2");
    EXPECT_EQ(bouton->x() + bouton->width() + 5, imprimante->width());
    // The name ends 5 short of the button, which itself keeps 5 from the right edge.
    EXPECT_EQ(nom->x() + nom->width(), bouton->x() - 5);

    // the header rows: a hidden row closes up, and the box goes with the last one
    h.P->SetAvecChoixInfosPageTitreDePage(false);
    // Rows are 23 apart, so with the title row hidden the footer row moves up right under the
    // header row.
    EXPECT_EQ(h.Nom("PanelPiedDePage")->y(), h.Nom("PanelEntete")->y() + 23);
    h.P->SetAvecChoixInfosPageEntete(false);
    h.P->SetAvecChoixInfosPagePiedDePage(false);
    EXPECT_FALSE(VisibleImp(h.Nom("GBTitrePage")));
}

TEST(DispositionImpression, BoiteDeMiseEnPageEnBas)
{
    PanneauImpHote h;
    h.Hote.show();   // the box measures its zone on its resizes, which a hidden widget does not get
    const int32_t avant = h.P->GetHauteurNecessaire();

    auto* cachee = new TVWSkinListeParametrable;
    cachee->resize(300, 150);
    // Hidden explicitly before being handed over, this box becomes a child of the panel but is not
    // docked at the bottom and adds no height.
    cachee->hide();
    h.P->SetListeParametrable(cachee);
    h.P->AjusterDisposition();
    EXPECT_EQ(cachee->parentWidget(), h.P);
    EXPECT_NE(AlignementDe(cachee).Align, TAlign::alBottom);
    EXPECT_EQ(h.P->GetHauteurNecessaire(), avant);
    EXPECT_EQ(h.P->GetHauteurListeParametrable(), 0);

    // Never hidden explicitly, this one counts as wanted and takes its place in the bottom stack.
    auto* boite = new TVWSkinListeParametrable;
    boite->resize(300, 150);
    h.P->SetListeParametrable(boite);
    h.P->AjusterDisposition();
    EXPECT_EQ(h.P->ListeParametrable(), boite);
    EXPECT_EQ(AlignementDe(boite).Align, TAlign::alBottom);
    // The box's height is read after the layout and adds no margin of its own.
    EXPECT_EQ(h.P->GetHauteurNecessaire(), avant + boite->height());
    EXPECT_EQ(boite->width(), h.P->contentsRect().width());
    // between the tabs and the buttons, its zone measured at its width
    EXPECT_EQ(boite->y() + boite->height() + 3, h.Nom("PanelBoutons")->y());
    // The zone's width is the product cut down to a whole number, not rounded.
    EXPECT_EQ(boite->LargeurZonePX(), int32_t(boite->RapportPositionHorsZone() * boite->width()));
}

TEST(PanneauImpression, ImagesDOrientationChargees)
{
    // a missing resource would give a red 20 x 20 square
    TVWSkinImprimanteListeDesign p;
    EXPECT_EQ(EnfantImp<TImagePanneau>(&p, QStringLiteral("ImagePortrait"))->Image().size(), QSize(16, 20));
    // The two sizes mirror each other, so exchanged pictures would be noticed too.
    EXPECT_EQ(EnfantImp<TImagePanneau>(&p, QStringLiteral("ImagePaysage"))->Image().size(), QSize(20, 16));
    // The control takes the size of its picture, which is therefore drawn unstretched.
    EXPECT_EQ(EnfantImp<TImagePanneau>(&p, QStringLiteral("ImagePaysage"))->size(), QSize(20, 16));
}

// In a dialog, "Fermer" answers it with its result once its own handler ran; a button without a
// result leaves the dialog open.
TEST(PanneauImpression, FermerRepondAuDialogue)
{
    QDialog dialogue;
    auto* p = new TVWSkinImprimanteListeDesign(&dialogue);
    // show() returns at once, unlike exec(), so the clicks below can be made from the test itself.
    dialogue.show();
    auto* imprimer = EnfantImp<TVWButton>(p, QStringLiteral("BoutonPrint"));
    auto* quitter = EnfantImp<TVWButton>(p, QStringLiteral("BoutonQuitter"));
    ASSERT_TRUE(imprimer && quitter);
    // The print button carries no result, so its click leaves the dialog as it is.
    imprimer->Click();
    EXPECT_TRUE(dialogue.isVisible());
    // The event binds an object and one of its methods, hence this small witness; it notes whether
    // the dialog was still open when the handler ran.
    struct TTemoin
    {
        QDialog* D;
        bool OuvertAuClic = false;
        void Clic(QObject*) { OuvertAuClic = D->isVisible(); }
    } temoin{&dialogue};
    quitter->OnClick = TNotifyEvent::De<&TTemoin::Clic>(&temoin);
    quitter->Click();
    // The handler comes first and the closing second, so a host's handler can still work with the
    // open dialog.
    EXPECT_TRUE(temoin.OuvertAuClic);
    EXPECT_FALSE(dialogue.isVisible());
    EXPECT_EQ(dialogue.result(), mrCancel);
}
