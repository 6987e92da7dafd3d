/*
 * Builds the assistance window and nearby widgets offscreen and checks what they show and which
 * callbacks they run. A described set of actions passes through a fake provider into the window;
 * the buttons it makes are then read back, clicked and measured. Two globals carry the evidence: a
 * count of living actions and a list of executed captions, the latter cleared for each
 * environment. An environment object must exist before a window is made, because it supplies the
 * skin and registers the image cache, and it must outlive that window. The remaining cases check
 * window dragging, tool bar colours, button placement and the PIN confirmation without the
 * provider.
 */
#include "CommunProduits/Affichage/ecransprincipaux/FicheCPAssistance.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/dialogues/DialoguesEssai_test.h"
#include "CommunProduits/Affichage/ecransprincipaux/TuningBoutonAssistance2022.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "CommunProduits/Affichage/graphiques/DrawingZone.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "core/DictionnaireExtensions.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using V = TypeGenreVisibiliteActionAssistance;

// Balanced by the constructor and destructor of TActionEssai. It returns to 0 only when the window
// has released the actions it received, which is how the cases detect a leak.
int32_t GActionsVivantes = 0;
QStringList GExecutions;

// An action of any kind whose visibility the case chooses; notes its runs and its life.
template <typename T>
class TActionEssai : public T
{
public:
    // Trailing arguments go on to T, so one template serves the action kinds with different
    // constructors: a question adds an address, a footer entry its control type, and answers and
    // services add nothing.
    template <typename... A>
    TActionEssai(V AVisibilite, const QString& ACaption, A... AAutres)
        : T(ACaption, nullptr, false, clBlack, AAutres...), FVisibilite(AVisibilite)
    {
        ++GActionsVivantes;
    }
    ~TActionEssai() override { --GActionsVivantes; }
    V Visibilite() override { return FVisibilite; }
    // Leaves the caption instead of doing real work, so a case can tell which action a click
    // reached and in what order.
    void Execute() override { GExecutions.append(this->FCaption); }

private:
    V FVisibilite;
};

// One visibility per entry and one list per area of the window. An entry's position becomes its
// caption number: the third answer is "r2". An empty list means the area receives no action.
struct TDescription
{
    QList<V> Questions, Reponses, Services;
    QList<std::pair<V, TypeCtrlFooter>> Footer;
};

// Builds new action objects on each request and gives them up to the caller, keeping only the
// description. The window is therefore their last owner, and GActionsVivantes follows the window's
// life.
class TFournisseurEssai : public TAvecInterfaces<TObjetInterfacable, IFournisseurActionsAssistance>
{
    VW_CLASS(TFournisseurEssai, TObjetInterfacable)
public:
    explicit TFournisseurEssai(TDescription ADescription) : inherited(true), D(std::move(ADescription)) {}
    QString GetNomImageEntete() override { return QStringLiteral("Information"); }
    TListeActionsAssistance<TActionQuestion> GetActionsQuestion() override
    {
        // Counted in the question list alone, so one full reading of the provider's four lists
        // adds 1 rather than 4.
        ++Demandes;
        TListeActionsAssistance<TActionQuestion> r;
        for (int i = 0; i < D.Questions.size(); ++i)
            r.push_back(std::make_unique<TActionEssai<TActionQuestion>>(D.Questions[i], QStringLiteral("q%1").arg(i),
                                                                        QStringLiteral("https://127.0.0.1/")));
        return r;
    }
    TListeActionsAssistance<TActionReponse> GetActionsReponse() override { return Liste<TActionReponse>(D.Reponses, "r"); }
    TListeActionsAssistance<TActionService> GetActionsService() override { return Liste<TActionService>(D.Services, "s"); }
    TListeActionsAssistance<TActionFooter> GetActionsFooter() override
    {
        TListeActionsAssistance<TActionFooter> r;
        for (int i = 0; i < D.Footer.size(); ++i)
            r.push_back(std::make_unique<TActionEssai<TActionFooter>>(D.Footer[i].first, QStringLiteral("f%1").arg(i),
                                                                      D.Footer[i].second));
        return r;
    }
    TDescription D;
    int32_t Demandes = 0;

private:
    // Serves the kinds whose constructor needs nothing beyond the caption. Questions and footer
    // entries have their own loops because they pass one more argument.
    template <typename T>
    static TListeActionsAssistance<T> Liste(const QList<V>& AVisibilites, const char* APrefixe)
    {
        TListeActionsAssistance<T> r;
        for (int i = 0; i < AVisibilites.size(); ++i)
            r.push_back(std::make_unique<TActionEssai<T>>(AVisibilites[i], QString::fromLatin1(APrefixe) + QString::number(i)));
        return r;
    }
};

// The forms' screens and mouse, the image cache the window takes its pictures from.
struct TEnvironnementAssistance
{
    TEnvironnementFichesEssai Fiches;
    RefPtr<TGestionCacheImages> Images{NewObject<TGestionCacheImages>(0, false)};
    RefPtr<TGestionSkin> Skin{NewObject<TGestionSkin>(nullptr)};
    TEnvironnementAssistance()
    {
        // The list is global and would otherwise still hold the clicks of the preceding case.
        GExecutions.clear();
        TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID}, Images.Get());
    }
    // The extension is withdrawn in the destructor body, which runs before the members are
    // destroyed, so Images is still held when its registration goes.
    ~TEnvironnementAssistance() { TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID); }

    // The window gets no parent, so the returned pointer is its one owner and a case can destroy
    // it at a chosen moment with reset(). The local reference to the provider ends here, before
    // the case uses the window.
    std::unique_ptr<TFicheAssistance> Fiche(const TDescription& ADescription)
    {
        const RefPtr<IFournisseurActionsAssistance> f(NewObject<TFournisseurEssai>(ADescription));
        return std::unique_ptr<TFicheAssistance>(CreerFiche<TFicheAssistance>(nullptr, Skin.Get(), f.Get()));
    }
};

QStringList Captions(const QList<TFlatBoutonAssistance*>& ABoutons)
{
    QStringList r;
    for (const TFlatBoutonAssistance* b : ABoutons) r.append(b->Caption());
    return r;
}

} // namespace

TEST(FicheAssistance, QuestionsOnlyTheLastFiveAndOnlyTheVisibleOnes)
{
    TEnvironnementAssistance e;
    {
        // With nothing to show, the question area must be hidden rather than left as an empty
        // band. The inner scope destroys this window before the next one is made.
        auto f = e.Fiche({});
        EXPECT_TRUE(f->FlowQuestions->isHidden());
        EXPECT_TRUE(TFicheAssistance::BoutonsDe(f->FlowQuestions).isEmpty());
    }
    // q4 and q6 hidden; q0 to q2 come before the last five
    auto f = e.Fiche({{V::GVAA_Visible, V::GVAA_Visible, V::GVAA_Visible, V::GVAA_Visible, V::GVAA_Invisible,
                       V::GVAA_Visible, V::GVAA_Invisible, V::GVAA_VisibleDisabled}, {}, {}, {}});
    EXPECT_FALSE(f->FlowQuestions->isHidden());
    EXPECT_EQ(f->LblQuestions->Caption(), QStringLiteral("EN CE MOMENT"));
    // The limit applies before visibility: of eight entries the last five are q3 to q7, and
    // dropping q4 and q6 leaves three. Filtering first would have let q1 and q2 in.
    const QList<TFlatBoutonAssistance*> boutons = TFicheAssistance::BoutonsDe(f->FlowQuestions);
    EXPECT_EQ(Captions(boutons), QStringList({"q3", "q5", "q7"}));
    // a visible but disabled question still gets an enabled button, which runs its action
    EXPECT_TRUE(boutons.last()->isEnabled());
    boutons.last()->Click();
    EXPECT_EQ(GExecutions, QStringList({"q7"}));
    // every action received goes with the window
    f.reset();
    EXPECT_EQ(GActionsVivantes, 0);
}

TEST(FicheAssistance, AnswersInSevenColumnsOnlyForSevenEntries)
{
    TEnvironnementAssistance e;
    struct Cas
    {
        int32_t reponses;
        int32_t colonnes;
    };
    // The cases surround the exception: 6 and 8 answers both use six columns, and 7 alone uses
    // seven.
    for (const Cas c : {Cas{6, 6}, Cas{7, 7}, Cas{8, 6}}) {
        SCOPED_TRACE(c.reponses);
        TDescription d;
        for (int i = 0; i < c.reponses; ++i) d.Reponses.append(V::GVAA_Visible);
        auto f = e.Fiche(d);
        const QList<TFlatBoutonAssistance*> boutons = TFicheAssistance::BoutonsDe(f->FlowReponses);
        ASSERT_EQ(boutons.size(), c.reponses);
        // Each column gives up 16 pixels, and 3 more come off the whole width, before an integer
        // division. Six columns thus share the design width less 99, seven the design width less
        // 115.
        const int32_t largeur = (TFicheAssistance::LargeurConception - 2 - 1 - c.colonnes * 16) / c.colonnes;
        int32_t premiereLigne = 0;
        for (const TFlatBoutonAssistance* b : boutons) {
            EXPECT_EQ(b->width(), largeur);
            // 144 less 26 above and below leaves 92.
            EXPECT_EQ(b->height(), 144 - 2 * 26);
            if (b->y() == boutons.first()->y()) ++premiereLigne;
        }
        // Buttons level with the first one form the first row. Eight answers in six columns give 6
        // there, with the other two below.
        EXPECT_EQ(premiereLigne, std::min(c.reponses, c.colonnes));
    }
}

TEST(FicheAssistance, DisabledOnlyInTheFooterAndButtonsNearestTheRightEdge)
{
    TEnvironnementAssistance e;
    TDescription d;
    d.Services = {V::GVAA_VisibleDisabled, V::GVAA_Visible, V::GVAA_Invisible};
    d.Reponses = {V::GVAA_VisibleDisabled};
    d.Footer = {{V::GVAA_Visible, TypeCtrlFooter::cfLien}, {V::GVAA_VisibleDisabled, TypeCtrlFooter::cfFlat},
                {V::GVAA_Visible, TypeCtrlFooter::cfLien}, {V::GVAA_Visible, TypeCtrlFooter::cfFlat},
                {V::GVAA_Invisible, TypeCtrlFooter::cfFlat}};
    auto f = e.Fiche(d);
    const QList<TFlatBoutonAssistance*> services = TFicheAssistance::BoutonsDe(f->FlowService);
    // s2 is invisible and gets no button. s0 is visible but disabled and still gets an enabled
    // one, since the disabled state counts only in the footer.
    ASSERT_EQ(Captions(services), QStringList({"s0", "s1"}));
    EXPECT_TRUE(services.first()->isEnabled());
    EXPECT_TRUE(TFicheAssistance::BoutonsDe(f->FlowReponses).first()->isEnabled());

    QList<TFlatBoutonAssistance*> plats;
    QList<TLabelLienAssistance*> liens;
    // Direct children alone are searched, so widgets nested inside a button or link are not taken
    // for footer entries. Children come in creation order, which the indexes below rely on.
    for (QWidget* w : f->PanelFooter->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (auto* b = dynamic_cast<TFlatBoutonAssistance*>(w)) plats.append(b);
        if (auto* l = dynamic_cast<TLabelLienAssistance*>(w)) liens.append(l);
    }
    ASSERT_EQ(plats.size(), 2);
    ASSERT_EQ(liens.size(), 2);
    EXPECT_FALSE(plats[0]->isEnabled());   // f1
    EXPECT_TRUE(plats[1]->isEnabled());    // f3
    EXPECT_EQ(plats[0]->Hint(), QStringLiteral("f1"));
    // x + width - 1 is a link's last pixel, so each button has to begin to the right of every
    // link, although the description mixes the two kinds.
    for (const TFlatBoutonAssistance* b : plats)
        for (const TLabelLienAssistance* l : liens) EXPECT_GT(b->x(), l->x() + l->width() - 1);
    // stacked from the right edge in list order: f1 at the edge
    EXPECT_GT(plats[0]->x(), plats[1]->x());
    // At least 6 pixels stay free between the outermost button and the panel's right edge.
    EXPECT_LE(plats[0]->x() + plats[0]->width(), f->PanelFooter->width() - 6);
    liens[0]->Click();
    EXPECT_EQ(GExecutions, QStringList({"f0"}));
}

TEST(FicheAssistance, HeaderDragsTheWindowWithTheLeftButtonAndTheCloseButtonCloses)
{
    TEnvironnementAssistance e;
    // Static so that the lambda can reach it without a capture. It outlives the case, hence the
    // clear() before use.
    static QList<QWidget*> deplacees;
    deplacees.clear();
    // The replacement notes which window would be moved and reports success, so no real window
    // move begins. The starter is shared state: the previous one is kept and put back below.
    const auto precedent = TVWCustomForm::DefinirDemarreurDeplacement([](QWidget* AFiche) {
        deplacees.append(AFiche);
        return true;
    });
    auto f = e.Fiche({});
    f->show();
    QTest::mousePress(f->DZHeader, Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(deplacees.isEmpty());
    QTest::mousePress(f->DZHeader, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(deplacees, QList<QWidget*>({f.get()}));
    // Put back before the close button is tried, so later cases do not write into this list.
    TVWCustomForm::DefinirDemarreurDeplacement(precedent);
    // the close button: top right, one width in from the edge, one height down
    EXPECT_EQ(f->BtnClose->geometry(), QRect(f->width() - 40, 20, 20, 20));
    f->BtnClose->Click();
    EXPECT_FALSE(f->isVisible());
}

TEST(BoutonAssistance, WithoutProviderNothingWithOneTheWindowOnItsActions)
{
    TEnvironnementAssistance e;
    QWidget fenetre;
    fenetre.resize(600, 40);
    auto* titre = new TVWPanelTitre(&fenetre);
    titre->resize(600, 30);
    // The button is a child of the title panel, itself a child of fenetre, so the local window
    // destroys both.
    auto* bouton = new TBoutonAssistance(titre, e.Skin.Get(), nullptr);
    EXPECT_EQ(bouton->objectName(), QStringLiteral("BtnAssistanceAdminConnexionSrvEcranPri"));
    EXPECT_EQ(bouton->Caption(), QStringLiteral("Assistance"));
    EXPECT_EQ(bouton->parentWidget(), titre);
    EXPECT_EQ(bouton->height(), titre->height() - 4);
    struct TCompteur
    {
        int32_t Clics = 0;
        void Clic(QObject*) { ++Clics; }
    } compteur;
    bouton->OnClick = TNotifyEvent::De<&TCompteur::Clic>(&compteur);
    // Without a provider the click must neither open a window nor fall back on OnClick.
    bouton->Click();
    EXPECT_EQ(compteur.Clics, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    const RefPtr<TFournisseurEssai> fournisseur(NewObject<TFournisseurEssai>(TDescription{{}, {V::GVAA_Visible}, {}, {}}));
    bouton->FournisseurActions = fournisseur;
    bool vue = false;
    // The timer is armed before the click because the modal window blocks Click() until it closes.
    // The lambda runs inside that window's event loop, looks at it and closes it; without the
    // close, Click() would not return.
    QTimer::singleShot(0, [&vue] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TFicheAssistance*>(w); f && f->isVisible()) {
                // Set only for a modal window holding exactly the one described answer, so a wrong
                // window leaves vue false and fails the case.
                vue = f->isModal() && TFicheAssistance::BoutonsDe(f->FlowReponses).size() == 1;
                f->close();
            }
    });
    bouton->Click();
    EXPECT_TRUE(vue);
    EXPECT_EQ(fournisseur->Demandes, 1);
    EXPECT_EQ(GActionsVivantes, 0);   // freed with the window
    // Still 0 with a provider present: opening the window does not run the button's own handler
    // either.
    EXPECT_EQ(compteur.Clics, 0);
}

TEST(BorderPanel, LeftButtonMovesTheWindowOthersNothing)
{
    static QList<QWidget*> deplacees;
    deplacees.clear();
    const auto precedent = TBorderPanel::DefinirDemarreurDeplacement([](QWidget* AFiche) {
        deplacees.append(AFiche);
        return true;
    });
    QWidget fenetre;
    fenetre.resize(400, 300);
    auto* bande = new TBorderPanel(&fenetre);
    EXPECT_EQ(bande->height(), 24);
    EXPECT_EQ(bande->FicheADeplacer, &fenetre);
    // Both halves of the click are sent, so that no button stays pressed for the left click that
    // follows.
    QTest::mousePress(bande, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(bande, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(deplacees.isEmpty());
    QTest::mousePress(bande, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(bande, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(deplacees, QList<QWidget*>({&fenetre}));

    // through a panel of buttons on the band: its empty part drags, a disabled button does not
    auto* panneau = new QWidget(bande);
    panneau->setGeometry(100, 0, 100, 24);
    auto* bouton = new QPushButton(panneau);
    bouton->setGeometry(50, 0, 28, 24);
    bouton->setEnabled(false);
    // From here the presses go to children of the band, so the window is shown and waited for
    // before any is sent.
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
    deplacees.clear();
    QTest::mousePress(bouton, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(deplacees.isEmpty());
    QTest::mousePress(panneau, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(panneau, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(deplacees, QList<QWidget*>({&fenetre}));
    // a flat button clicked on the band is clicked, the window stays
    auto* verrou = new TVWFlatBoutonImage(panneau);
    verrou->setGeometry(10, 0, 28, 24);
    verrou->show();
    struct TCompteur
    {
        int32_t Clics = 0;
        void Clic(QObject*) { ++Clics; }
    } compteur;
    verrou->OnClick = TNotifyEvent::De<&TCompteur::Clic>(&compteur);
    deplacees.clear();
    // The point (14, 12) is the centre of the 28 by 24 button. The click must reach its handler
    // once and must not also count as a press on the band below.
    QTest::mouseClick(verrou, Qt::LeftButton, {}, QPoint(14, 12));
    EXPECT_TRUE(deplacees.isEmpty());
    EXPECT_EQ(compteur.Clics, 1);
    TBorderPanel::DefinirDemarreurDeplacement(precedent);
}

// The ground colour is the same for both flag values and only the text colour changes. The mode
// not yet chosen must give 0, meaning no glyph, rather than a default picture.
TEST(EcransPrincipaux, ToolBarColoursAndTwoFactorGlyphs)
{
    TVWToolBar barre;
    AppliquerCouleursBarreOutils(&barre, true);
    EXPECT_EQ(barre.CouleurFondBarre, HtmlColor(0x4B4B4B));
    EXPECT_EQ(barre.CouleurTexteBarre, clWhite);
    AppliquerCouleursBarreOutils(&barre, false);
    EXPECT_EQ(barre.CouleurFondBarre, HtmlColor(0x4B4B4B));
    EXPECT_EQ(barre.CouleurTexteBarre, HtmlColor(0xC5C5C5));

    using M = TypeModeGestionDoubleAuthentification;
    const std::pair<M, uint16_t> glyphes[] = {
        {M::MGDA_Inactive, 0xE98A},
        {M::MGDA_NotificationSeulement, 0xE996},
        {M::MGDA_SaisieCodePIN, 0xE997},
        {M::MGDA_PasEncoreChoisi, 0},
    };
    for (const auto& [mode, glyphe] : glyphes) EXPECT_EQ(GlypheModeDoubleAuthentification(mode), glyphe) << NomValeur(mode).toStdString();

    QWidget parent;
    QWidget champ(&parent), bouton(&parent);
    champ.setGeometry(10, 20, 100, 22);
    PlacerBoutonADroite(&champ, &bouton);
    // The button goes where the field ends: x is 10 + 100 = 110, and y is copied from the field.
    EXPECT_EQ(bouton.pos(), QPoint(110, 20));
}

TEST(EcransPrincipaux, NewPinAnsweredNoStillReportsTheTickedBox)
{
    TEnvironnementFichesEssai fiches;
    bool supprimer = false;
    // The answer is prepared before the call, since the question would otherwise wait for a user.
    // The box is ticked by default, so supprimer turns true even when the answer is no: callers
    // must test the returned value first.
    RepondreAvec(TVWBDBouton::VWBNo);
    EXPECT_FALSE(ConfirmerNouveauCodePIN(QStringLiteral("Confirmez-vous la génération d'un nouveau code PIN pour "
                                                        "l'utilisateur sélectionné ?"),
                                         supprimer));
    EXPECT_TRUE(supprimer);
    RepondreAvec(TVWBDBouton::VWBYes);
    EXPECT_TRUE(ConfirmerNouveauCodePIN(QStringLiteral("<b>a & b</b>"), supprimer));
    EXPECT_TRUE(supprimer);
    // the message is text, never markup
    const QString corps = CorpsConfirmationNouveauCodePIN(QStringLiteral("<b>a & b</b>"));
    EXPECT_TRUE(corps.startsWith(QStringLiteral("<p>&lt;b&gt;a &amp; b&lt;/b&gt;</p><input type=\"checkbox\" value=\"1\" "
                                                "id=\"CB_Suppression\" checked/>")))
        << corps.toStdString();
}
