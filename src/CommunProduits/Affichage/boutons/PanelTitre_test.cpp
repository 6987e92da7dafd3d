/*
 * Checks a title panel from the outside: height and colour per level, placement of controls,
 * separators, standard buttons, help, the collapsible pane, the hint of a cut title and the tab
 * order. Side 0 is the left, 1 the right and 2 the centre. The form above the panel is never
 * shown, so tests that read positions first force a layout or render the panel into an image.
 * Events are observed through a small journal that counts calls and keeps the last sender. The
 * help test also registers a service in a shared dictionary and takes it out again at its end.
 */
#include "CommunProduits/Affichage/boutons/PanelTitre.h"

#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "core/DictionnaireExtensions.h"
#include "testing/ModeAffichage.h"

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The event is made from this object's address, so the journal has to stay in place as long as a
// panel may still fire it.
struct TJournalTitre
{
    int32_t  Nb = 0;
    QObject* Dernier = nullptr;
    void Noter(QObject* ASender)
    {
        ++Nb;
        Dernier = ASender;
    }
    TNotifyEvent Evenement() { return TNotifyEvent::De<&TJournalTitre::Noter>(this); }
};

// A panel under a form, as the screens place it.
struct TFicheTitre
{
    QWidget fiche;
    // Created under fiche, which frees it; nothing here deletes it.
    TVWPanelTitre* panneau;
    explicit TFicheTitre(int32_t ALargeur = 400)
    {
        fiche.resize(ALargeur + 20, 200);
        panneau = new TVWPanelTitre(&fiche);
        // The height comes from the panel itself, so a test that sets no level starts at the
        // panel's own title height.
        panneau->resize(ALargeur, panneau->HauteurTitre());
    }
};

QWidget* Controle(QWidget* AParent, int32_t ALargeur)
{
    auto* c = new QLineEdit(AParent);
    c->resize(ALargeur, 20);
    return c;
}

TEST(PanelTitre, HeightAndColoursOfEachLevel)
{
    // clNone in Claire means that the level takes CouleurFond() in both modes; Sombre is not read
    // for such a row.
    struct Cas { TypeTitre Niveau; int32_t Hauteur; TColor Claire, Sombre; };
    const Cas cas[] = {
        {TypeTitre::TT_Principal, 26, HtmlColor(0xD9DBDC), HtmlColor(0x4B4B4B)},
        {TypeTitre::TT_PiedDePage, 22, HtmlColor(0xE2E2E2), HtmlColor(0x767676)},
        {TypeTitre::TT_SecondaireSkin, 22, HtmlColor(0xFFD700), HtmlColor(0xFFD700)},
        {TypeTitre::TT_Secondaire, 22, clNone, clNone},
        {TypeTitre::TT_CommandesApplication, 22, clNone, clNone},
    };
    for (const bool sombre : {false, true}) {
        // Built before the panel and alive for the whole turn, so that both the panel's colour and
        // CouleurFond() are obtained under the mode being tested.
        ModeAffichage mode(sombre);
        for (const Cas& c : cas) {
            TFicheTitre f;
            f.panneau->SetNiveauTitre(c.Niveau);
            EXPECT_EQ(f.panneau->height(), c.Hauteur) << static_cast<int>(c.Niveau);
            const TColor attendu = c.Claire == clNone ? CouleurFond() : (sombre ? c.Sombre : c.Claire);
            EXPECT_EQ(f.panneau->Color(), attendu) << static_cast<int>(c.Niveau) << " sombre " << sombre;
        }
    }
    // With skin data the skinned level takes the skin's colour of the display mode.
    for (const bool sombre : {false, true}) {
        ModeAffichage mode(sombre);
        TFicheTitre f;
        f.panneau->SetNiveauTitre(TypeTitre::TT_SecondaireSkin);
        TVWSkinData skin;
        TJeuxCouleurs jeu;
        // Both colours differ from the 0xFFD700 expected of this level without a skin, so a panel
        // that ignored the skin would fail in either mode.
        jeu.CouleurClaire = HtmlColor(0xCCE5FF);
        jeu.CouleurFoncee = HtmlColor(0x003366);
        skin.AffecterJeuCouleurs(jeu);
        f.panneau->SetVWSkinData(&skin);
        EXPECT_EQ(f.panneau->Color(), sombre ? jeu.CouleurFoncee : jeu.CouleurClaire) << sombre;
    }
    // The height is the panel's own, except for the application's command band.
    TFicheTitre f;
    // No level was set, and 26 is the table's height for TT_Principal: the 60 asked for does not
    // hold. The same resize does hold once the level is the command band.
    f.panneau->resize(400, 60);
    EXPECT_EQ(f.panneau->height(), 26);
    f.panneau->SetNiveauTitre(TypeTitre::TT_CommandesApplication);
    f.panneau->resize(400, 60);
    EXPECT_EQ(f.panneau->height(), 60);
}

TEST(PanelTitre, TitleEqualToTheNameTakesNoRoom)
{
    TFicheTitre f;
    f.panneau->setObjectName(QStringLiteral("PanelTitre1"));
    f.panneau->SetCaption(QStringLiteral("PanelTitre1"));
    QWidget* gauche = Controle(f.panneau, 50);
    f.panneau->AjouterControle(gauche, 0, 5);
    // Nothing paints here, so the layout is asked for explicitly before x is read.
    f.panneau->ForcerPositionnement();
    EXPECT_FALSE(f.panneau->ATitre());
    EXPECT_TRUE(f.panneau->RectTitre().IsEmpty());
    // Only the control's own spacing of 5 stands before it. Once the caption differs from the
    // object name, the control has to start beyond the title's right edge.
    EXPECT_EQ(gauche->x(), 5);
    f.panneau->SetCaption(QStringLiteral("Utilisateurs"));
    f.panneau->ForcerPositionnement();
    EXPECT_FALSE(f.panneau->RectTitre().IsEmpty());
    EXPECT_GT(gauche->x(), f.panneau->RectTitre().Right);
}

TEST(PanelTitre, ShortRoomHalvesTheControlsButNotTheButtons)
{
    // 145 + 5 on each side and a flat button of 25 + 5: 330 preferred pixels in 165.
    TFicheTitre f(165);
    f.panneau->SetCaption(QStringLiteral("Un titre"));
    QWidget* a = Controle(f.panneau, 145);
    auto* bouton = new TVWFlatBoutonImage(f.panneau);
    // Autosize is turned off so that the 25 set next is the width the layout works with.
    bouton->SetAutosize(false);
    bouton->resize(25, 20);
    QWidget* b = Controle(f.panneau, 145);
    // The answer is the rank within the list of that side: the left side gives 0 then 1, and the
    // right side starts again at 0.
    ASSERT_EQ(f.panneau->AjouterControle(a, 0, 5), 0);
    ASSERT_EQ(f.panneau->AjouterControle(bouton, 0, 5), 1);
    ASSERT_EQ(f.panneau->AjouterControle(b, 1, 5), 0);
    f.panneau->ForcerPositionnement();
    // Half of 145 is 72.5, rounded down to 72.
    EXPECT_EQ(a->width(), 72);
    EXPECT_EQ(b->width(), 72);
    EXPECT_EQ(bouton->width(), 25);
    EXPECT_TRUE(f.panneau->RectTitre().IsEmpty());

    // The command band never shrinks them.
    f.panneau->SetNiveauTitre(TypeTitre::TT_CommandesApplication);
    f.panneau->ForcerPositionnement();
    // Back from 72 to 145: the preferred width is kept apart from the current one, so shrinking a
    // control does not lose it.
    EXPECT_EQ(a->width(), 145);
    EXPECT_EQ(b->width(), 145);
}

TEST(PanelTitre, SeparatorsNeverLeadTrailOrDouble)
{
    TFicheTitre f(600);
    TTitleSep* s0 = f.panneau->AjouterSeparateur(0);
    QWidget* a = Controle(f.panneau, 40);
    f.panneau->AjouterControle(a, 0, 5);
    TTitleSep* s1 = f.panneau->AjouterSeparateur(0);
    TTitleSep* s2 = f.panneau->AjouterSeparateur(0);
    QWidget* b = Controle(f.panneau, 40);
    f.panneau->AjouterControle(b, 0, 5);
    TTitleSep* s3 = f.panneau->AjouterSeparateur(0);
    f.panneau->ForcerPositionnement();
    // The number in the name is the rank in the side's list, controls included: s0 is 0, a 1, s1
    // 2, s2 3, b 4 and s3 5.
    EXPECT_EQ(s0->objectName(), QStringLiteral("Sep0"));
    EXPECT_EQ(s3->objectName(), QStringLiteral("Sep5"));
    // isHidden reads the widget's own flag. isVisible would be false for every child here, since
    // the form is not shown.
    EXPECT_TRUE(s0->isHidden());
    // Of the run s1, s2 between the two controls, the first one is kept.
    EXPECT_FALSE(s1->isHidden());
    EXPECT_TRUE(s2->isHidden());
    EXPECT_TRUE(s3->isHidden());
    // The separator takes its own spacing (8) before the control after it.
    EXPECT_EQ(b->x() - (s1->x() + s1->width()), 8);

    // B hidden: nothing after A, so no separator at all.
    b->hide();
    f.panneau->ForcerPositionnement();
    for (TTitleSep* s : {s0, s1, s2, s3}) EXPECT_TRUE(s->isHidden());
}

TEST(PanelTitre, RefusedControlsKeepTheirPlace)
{
    TFicheTitre f;
    QWidget ailleurs;
    QWidget* c = Controle(&ailleurs, 70);
    c->move(12, 34);
    // There is no side 3. The refusal must leave the control's parent, position and size as they
    // were.
    EXPECT_EQ(f.panneau->AjouterControle(c, 3, 5), -1);
    EXPECT_EQ(c->parentWidget(), &ailleurs);
    EXPECT_EQ(c->geometry(), QRect(12, 34, 70, 20));
    EXPECT_EQ(f.panneau->AjouterControle(nullptr, 0, 5), -1);
    // The same control is accepted in the centre, which shows that the refusal above came from the
    // side. Adding it again is then refused, even for another side.
    EXPECT_EQ(f.panneau->AjouterControle(c, 2, 5), 0);
    EXPECT_EQ(f.panneau->AjouterControle(c, 0, 5), -1);
    f.panneau->SetBoutonQuitter(true);
    // The panel's own standard buttons cannot be added as controls.
    EXPECT_EQ(f.panneau->AjouterControle(f.panneau->Bouton(9), 0, 5), -1);
}

// A help service that records the identifiers it is asked to show. Afficher and GetTitre forward
// to the Fiche variants, so the record and the title are the same whichever one the panel calls.
class TAideEssai : public TAvecInterfaces<TObjetInterfacable, IMonsieurFiche>
{
    VW_CLASS(TAideEssai, TObjetInterfacable)
public:
    TAideEssai() : inherited(true) {}
    int32_t Afficher(const QString& AId) override { return AfficherFiche(AId); }
    QString GetTitre(const QString& AId) override { return GetTitreFiche(AId); }
    int32_t AfficherFiche(const QString& AId) override
    {
        Affichees.append(AId);
        return 1;
    }
    QString GetTitreFiche(const QString& AId) override { return QStringLiteral("Aide de ") + AId; }
    QStringList Affichees;
};

TEST(PanelTitre, HelpButtonGoesToTheHelpServiceElseToItsEvent)
{
    TFicheTitre f;
    TJournalTitre aide;
    f.panneau->OnAideClick = aide.Evenement();
    f.panneau->SetBoutonAide(true);
    ASSERT_TRUE(f.panneau->BoutonAide());
    EXPECT_EQ(f.panneau->Bouton(5)->Hint(), QStringLiteral("Aide"));
    // The button is removed so that the next check can tell whether the identifier alone brings
    // one back.
    f.panneau->SetBoutonAide(false);
    EXPECT_FALSE(f.panneau->BoutonAide());

    // Without a service the identifier makes no button; the button fires the event.
    f.panneau->SetIdentifiantAide(QStringLiteral("MFicheUtilisateurs"));
    EXPECT_FALSE(f.panneau->BoutonAide());
    f.panneau->SetBoutonAide(true);
    QTest::mouseClick(f.panneau->Bouton(5), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(aide.Nb, 1);
    // The sender of the event is the button, not the panel.
    EXPECT_EQ(aide.Dernier, f.panneau->Bouton(5));
    f.panneau->SetBoutonAide(false);

    RefPtr<TAideEssai> service(NewObject<TAideEssai>());
    TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IMonsieurFiche>()}, service.Get());
    // The identifier is the same as before, but it must be set again: the button is expected to
    // appear at this call, now that a service is registered.
    f.panneau->SetIdentifiantAide(QStringLiteral("MFicheUtilisateurs"));
    ASSERT_TRUE(f.panneau->BoutonAide());
    EXPECT_EQ(f.panneau->Bouton(5)->Hint(), QStringLiteral("Aide de MFicheUtilisateurs"));
    QTest::mouseClick(f.panneau->Bouton(5), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(service->Affichees, QStringList({QStringLiteral("MFicheUtilisateurs")}));
    // Still 1 from the earlier click: with a service, the click does not fire the event as well.
    EXPECT_EQ(aide.Nb, 1);
    EXPECT_FALSE(f.panneau->Bouton(5)->EstEnfonce());   // a plain push button
    // The dictionary is shared by the whole process, so a service left in it would change the
    // outcome of tests that expect none.
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IMonsieurFiche>());
}

TEST(PanelTitre, StandardButtonsAreStickyTogglesAtTheRightEnd)
{
    TFicheTitre f(300);
    TJournalTitre bascule;
    f.panneau->OnBasculeCoursClick = bascule.Evenement();
    f.panneau->SetBoutonBasculeCours(true);
    f.panneau->SetBoutonQuitter(true);
    f.panneau->ForcerPositionnement();
    TVWBoutonTitre* quitter = f.panneau->Bouton(9);
    TVWBoutonTitre* cours = f.panneau->Bouton(1);
    // QRect::right() is x + width - 1, hence the + 1. The quit button ends 5 pixels before the
    // panel's edge, at 295, and button 1 ends 5 pixels before the quit button, although it was
    // turned on first.
    EXPECT_EQ(quitter->geometry().right() + 1, 300 - 5);
    EXPECT_EQ(cours->geometry().right() + 1, quitter->x() - 5);
    QTest::mouseClick(cours, Qt::LeftButton, {}, QPoint(5, 5));
    // Pressed means that the course selection is off. The second click restores both states.
    EXPECT_TRUE(cours->EstEnfonce());
    EXPECT_FALSE(f.panneau->AfficherCoursSelection());
    EXPECT_EQ(bascule.Dernier, cours);
    QTest::mouseClick(cours, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(cours->EstEnfonce());
    EXPECT_TRUE(f.panneau->AfficherCoursSelection());
}

TEST(PanelTitre, TwoPanelsCannotShareOnePane)
{
    QWidget fiche;
    auto* p1 = new TVWPanelTitre(&fiche);
    auto* p2 = new TVWPanelTitre(&fiche);
    auto* volet = new QWidget(&fiche);
    QWidget ailleurs;
    auto* etranger = new QWidget(&ailleurs);
    TJournalTitre replie;
    p1->OnCollapse = replie.Evenement();
    // A control that lives under another form is refused, and the property stays null.
    p1->SetExpandControl(etranger);
    EXPECT_EQ(p1->ExpandControl(), nullptr);
    p1->SetExpandControl(volet);
    EXPECT_EQ(p1->ExpandControl(), volet);
    EXPECT_TRUE(p1->Expanded());
    // The pane already belongs to p1, so p2 gets neither the pane nor an expand button.
    p2->SetExpandControl(volet);
    EXPECT_EQ(p2->ExpandControl(), nullptr);
    EXPECT_EQ(p2->BoutonExpand(), nullptr);
    p1->SetExpanded(false);
    EXPECT_TRUE(volet->isHidden());
    // Exactly one event: neither the refused nor the accepted assignments before it counted as a
    // collapse.
    EXPECT_EQ(replie.Nb, 1);
    p1->SetExpandControl(nullptr);
    EXPECT_EQ(p1->BoutonExpand(), nullptr);
    // p1 has let go of the pane, so the same call that was refused above now succeeds.
    p2->SetExpandControl(volet);
    EXPECT_EQ(p2->ExpandControl(), volet);
}

TEST(PanelTitre, FullTitleHintOnlyOverACutTitle)
{
    TFicheTitre f(160);
    // The caption is too long for 160 pixels and contains <, > and &, so one text serves for both
    // the cut and the escaping.
    f.panneau->SetCaption(QStringLiteral("Utilisateurs <du> réseau & invités de la plateforme"));
    f.panneau->ForcerPositionnement();
    const TRect r = f.panneau->RectTitre();
    ASSERT_FALSE(r.IsEmpty());
    // Two pixels inside the title's left edge and within the panel's height. The hint depends on
    // the point: just past the right edge it is empty.
    const QPoint dedans(r.Left + 2, 10);
    const QString bulle = f.panneau->TexteBulleTitre(dedans);
    ASSERT_FALSE(bulle.isEmpty());
    EXPECT_TRUE(EstChaineHTML(bulle));
    EXPECT_TRUE(bulle.contains(QStringLiteral("<div style=\"font-weight: bold\">")));
    EXPECT_TRUE(bulle.contains(QStringLiteral("&lt;du&gt;")));
    EXPECT_FALSE(bulle.contains(QStringLiteral("<du>")));
    EXPECT_TRUE(f.panneau->TexteBulleTitre(QPoint(r.Right + 5, 10)).isEmpty());

    // The same caption at 900 pixels fits, so even a point inside the title gives no hint.
    TFicheTitre large(900);
    large.panneau->SetCaption(f.panneau->Caption());
    large.panneau->ForcerPositionnement();
    EXPECT_TRUE(large.panneau->TexteBulleTitre(QPoint(large.panneau->RectTitre().Left + 2, 10)).isEmpty());
}

TEST(PanelTitre, PaintingLaysOutWhatChangedSince)
{
    TFicheTitre f(500);
    TJournalTitre place;
    f.panneau->OnCtrlPosUpdated = place.Evenement();
    QWidget* a = Controle(f.panneau, 60);
    QWidget* b = Controle(f.panneau, 60);
    f.panneau->AjouterControle(a, 0, 5);
    f.panneau->AjouterControle(b, 0, 5);
    QImage image(f.panneau->size(), QImage::Format_ARGB32);
    f.panneau->render(&image);   // placed by the first resize event or at the paint
    EXPECT_EQ(b->x(), 5 + 60 + 5);
    // The number of layouts up to here is not fixed, so the following checks compare with this
    // count and not with an absolute one.
    const int32_t avant = place.Nb;
    f.panneau->render(&image);   // nothing changed: no layout
    EXPECT_EQ(place.Nb, avant);
    a->resize(100, 20);          // the screen resized it: its new preferred width
    f.panneau->render(&image);
    EXPECT_EQ(place.Nb, avant + 1);
    EXPECT_EQ(b->x(), 5 + 100 + 5);
    b->hide();
    f.panneau->render(&image);
    // Hiding a control counts as a change, just as resizing one does.
    EXPECT_EQ(place.Nb, avant + 2);
    EXPECT_EQ(f.panneau->ListeGauche()[0]->FDefaultWidth, 100);
}

TEST(PanelTitre, TabOrderLeftCentreRightBackwardsThenButtons)
{
    TFicheTitre f(800);
    QWidget* g1 = Controle(f.panneau, 40);
    QWidget* g2 = Controle(f.panneau, 40);
    QWidget* c1 = Controle(f.panneau, 40);
    QWidget* d1 = Controle(f.panneau, 40);
    QWidget* d2 = Controle(f.panneau, 40);
    QWidget* cache = Controle(f.panneau, 40);
    f.panneau->AjouterControle(g1, 0, 5);
    f.panneau->AjouterControle(cache, 0, 5);
    f.panneau->AjouterControle(g2, 0, 5);
    f.panneau->AjouterSeparateur(0);
    f.panneau->AjouterControle(c1, 2, 5);
    f.panneau->AjouterControle(d1, 1, 5);
    f.panneau->AjouterControle(d2, 1, 5);
    cache->hide();
    f.panneau->SetBoutonQuitter(true);
    f.panneau->SetBoutonAide(true);
    f.panneau->ForcerPositionnement();
    // The hidden control and the separator are no tab stops. The right list is taken backwards,
    // which gives d2 before d1, as they stand on screen from left to right. Button 5 comes before
    // button 9 although 9 was turned on first.
    EXPECT_EQ(f.panneau->OrdreTabulation(),
              QList<QWidget*>({g1, g2, c1, d2, d1, f.panneau->Bouton(5), f.panneau->Bouton(9)}));
    // The right list runs from the right end inwards.
    EXPECT_GT(d1->x(), d2->x());
}

} // namespace
