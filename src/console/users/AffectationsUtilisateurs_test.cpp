// The assignment of users to profiles on a planning, offscreen over a test base whose assignment,
// model and data-server services act on the base's own tables: the tree, its drop and withdrawal
// rules asked directly, the users chooser and the model chooser run as the operator runs them,
// and the assignments tab as the users pages hold it.
#include "console/users/AffectationsUtilisateursEssai_test.h"

#include "CommunProduits/Affichage/html/PoliceIcones.h"
#include "testing/ModeAffichage.h"

#include <QFont>
#include <QPainterPath>
#include <QRawFont>

using namespace EssaiAffectations;

namespace {

// The grey of the middle of a line's cell in column AColonne, as the list paints it.
int AUTGrisDeLaLigne(TListeSelec* AListe, int32_t ARang, int32_t AColonne)
{
    // Pending layout and paint events run first, so that the rectangle read below and the grabbed
    // image describe the same state of the list.
    QApplication::processEvents();
    QWidget* grille = AListe->ListeChoix->Liste();
    const QImage image = grille->grab().toImage();
    // ARang counts the lines of the content while CellRect expects a row of the list, hence the
    // conversion. The rectangle then indexes the image directly, which holds as long as one widget
    // unit is one image pixel.
    const TRect r = AListe->ListeChoix->CellRect(AColonne, AListe->LigneContenuEnLigneListe(ARang));
    // A single pixel is read, so the result is the cell's ground only when no text or glyph
    // crosses its middle.
    return qGray(image.pixel((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

// A code the icon font does not draw: absent, or the builder's stand-in (a framed square of
// 1472 units from x 160, drawn for a pictogram that has no picture yet).
bool AUTGlypheManquant(const QRawFont& APolice, QChar ACode)
{
    if (!APolice.supportsCharacter(ACode)) return true;
    const QList<quint32> indices = APolice.glyphIndexesForString(QString(ACode));
    // One code must give exactly one glyph. Any other count is reported as missing, because the
    // outline measured below would not stand for the code.
    if (indices.size() != 1) return true;
    // The outline comes at the pixel size of APolice, so 160 and 1472 compare only with a font
    // made at the size the caller sets, 1792. At half that size the same square would measure 736
    // and pass for a real picture.
    const QRectF r = APolice.pathForGlyph(indices[0]).boundingRect();
    const auto proche = [](qreal A, qreal B) { return qAbs(A - B) < 2; };
    // An empty outline, such as that of a blank, counts as missing too. The top is left out of the
    // comparison: left edge, width and height are enough to recognise the square, each within 2
    // units.
    return r.isEmpty() || (proche(r.left(), 160) && proche(r.width(), 1472) && proche(r.height(), 1472));
}

} // namespace

// ---------------------------------------------------------------- the tree

TEST(AffectationsUtilisateurs, PlanningZeroGivesAnEmptyTreeAndNoAction)
{
    TBanc b;
    // The operator is a super-administrator, so the refusals below come from planning zero and not
    // from his rights.
    b.Operateur(b.Super);
    TArbre a(b, 0);
    EXPECT_EQ(a.Contenu->GetNbLignes(a.Liste.get()), 0);
    EXPECT_FALSE(a.Contenu->AvecDroits());
    EXPECT_FALSE(a.Contenu->AutoriserDebutGlisser(a.Liste.get(), 0, {}));
    EXPECT_FALSE(a.Contenu->AutoriserDepot(a.Liste.get(), {0, 0}, {0, 0}, true));
    // The list is null here, so planning zero has to be turned down before the list is used.
    EXPECT_EQ(a.Contenu->DeplacerLignes(nullptr, {0, 0}, {0, 0}), -1);
    EXPECT_FALSE(a.Contenu->Supprimer(a.Liste.get(), {0}));
    EXPECT_TRUE(b.Journal.Appels.isEmpty());
    EXPECT_TRUE(b.Boites->Boites.isEmpty());
}

TEST(AffectationsUtilisateurs, ProfilesInNameOrderTheirUsersByLoginOrNameAndNeverTheSupervisor)
{
    TBanc b;
    b.Operateur(b.Super);
    b.B.Affectation(b.Lyon, b.Bernard, b.Profs);
    TArbre a(b, b.Lyon);
    EXPECT_TRUE(a.Contenu->AvecDroits());
    // logins: amartin, bernard, zdurand; names: Bernard, Durand, Martin
    EXPECT_EQ(a.Lignes(), (QStringList{"Administration", "  chef", "Enseignants", "  amartin", "  bernard", "  zdurand", "Vie scolaire"}));
    // Sorting by the name column reorders the users inside their profile. The profiles keep their
    // own name order, and a profile without users, Vie scolaire, keeps its line.
    a.Contenu->Trier(a.Liste.get(), 1, -1);
    EXPECT_EQ(a.Contenu->ColonneTri(), 1);
    EXPECT_EQ(a.Lignes(), (QStringList{"Administration", "  chef", "Enseignants", "  bernard", "  zdurand", "  amartin", "Vie scolaire"}));
    a.Contenu->Trier(a.Liste.get(), 0, -1);
    EXPECT_EQ(a.Lignes(), (QStringList{"Administration", "  chef", "Enseignants", "  amartin", "  bernard", "  zdurand", "Vie scolaire"}));
    // the texts and the titles
    const TypeContenuLigne durand = a.Contenu->GetContenuLigne(a.RangUtilisateur(b.Durand));
    // A user line carries its profile in ComplementRef, so the code that handles such a line can
    // tell which profile it belongs to.
    EXPECT_EQ(durand.ComplementRef, b.Profs);
    EXPECT_EQ(a.Contenu->GetTexteChampLigne(0, durand, 1), b->XiUtilisateur()->GetIdentite(b.Durand, 5));
    EXPECT_EQ(a.Contenu->GetTexteTitre(a.Liste.get(), 0, 0), QStringLiteral("Identifiant de connexion"));
    EXPECT_EQ(a.Contenu->GetTexteTitre(a.Liste.get(), 1, 0), QStringLiteral("Nom"));
}

// A profile line and a model line in the dark: the list's own dark cells, not the light band of a
// group (light grey bars over a dark page).
TEST(AffectationsUtilisateurs, InTheDarkProfileAndModelLinesTakeTheListsDarkCells)
{
    // Declared first, the display mode is set before any widget is built and is put back only
    // after the widgets are destroyed.
    ModeAffichage sombre(true);
    TBanc b;
    b.Operateur(b.Super);
    TArbre a(b, b.Lyon);
    a.Actualiser();
    // 0x80 is the middle of the 0 to 255 grey scale: a light band would lie above it, a dark cell
    // lies below.
    EXPECT_LT(AUTGrisDeLaLigne(a.Liste.get(), a.RangProfil(b.Profs), 1), 0x80);

    const uint32_t rentree = b.B.Modele(QStringLiteral("Rentrée"));
    b.B.AffectationModele(rentree, b.Durand, b.Profs);
    // The content has its own owner here and the list only receives a raw pointer, so the content
    // must outlive the list.
    std::unique_ptr<TContenuSelecModeleUtilisateur, FreeObjectDeleter> c(NewObject<TContenuSelecModeleUtilisateur>(b.B.Base.get()));
    std::unique_ptr<TListeSelec> l(TListeSelec::CreateIntegree(nullptr, nullptr));
    l->resize(400, 300);
    l->show();
    l->DefinirColonnes({0}, {300}, {}, {});
    l->DefinirLignesTitre({1.0});
    ASSERT_TRUE(l->SetContenu(c.get(), {}));
    c->GetTableAff()->ToutDeployer(true);
    l->Actualiser(true);
    for (int32_t rang = 0; rang < 2; ++rang) EXPECT_LT(AUTGrisDeLaLigne(l.get(), rang, 0), 0x80) << "model then profile, line " << rang;
    // The list is destroyed while the content it shows still exists. The reverse order of
    // declaration would do the same; here it is explicit.
    l.reset();
}

// A profile line's "+" at the right of the name column, on the line's own ground, light or dark.
TEST(AffectationsUtilisateurs, AProfileLineShowsItsPlusOnItsGroundInBothModes)
{
    for (const bool enSombre : {false, true}) {
        // A new mode, bench and tree for each pass: the mode is in force before the widgets are
        // created, and nothing painted in light carries over to dark.
        ModeAffichage mode(enSombre);
        TBanc b;
        b.Operateur(b.Super);
        TArbre a(b, b.Lyon);
        a.Actualiser();
        QApplication::processEvents();
        const int32_t ligne = a.Liste->LigneContenuEnLigneListe(a.RangProfil(b.Profs));
        const TRect r = a.Liste->ListeChoix->CellRect(1, ligne);
        const QImage image = a.Liste->ListeChoix->Liste()->grab().toImage();
        // The ground is sampled in the middle of the cell, away from the plus at its right end.
        // This takes a second grab, which matches the first because nothing changes the list in
        // between.
        const int fond = AUTGrisDeLaLigne(a.Liste.get(), a.RangProfil(b.Profs), 1);
        // the glyph: pixels far from the ground in the cell's right end; around it, the ground
        int marques = 0, autresFonds = 0;
        // The scan covers a near square at the right end of the cell and leaves out its outermost
        // pixels, where a border may be drawn. With a row 20 high it takes 18 rows and 23 columns,
        // from Right - 24 to Right - 2.
        const int32_t hauteur = r.Bottom - r.Top;
        for (int32_t y = r.Top + 1; y < r.Bottom - 1; ++y)
            for (int32_t x = r.Right - hauteur - 4; x < r.Right - 1; ++x) {
                const int g = qGray(image.pixel(x, y));
                // Pixels fall into three groups by their distance from the ground. With a ground
                // of 40, a grey of 200 is part of the glyph, 60 counts as another ground, and 45
                // is taken for the ground itself.
                if (qAbs(g - fond) > 60) ++marques;
                else if (qAbs(g - fond) > 8) ++autresFonds;
            }
        EXPECT_GE(marques, 8) << (enSombre ? "dark" : "light");
        // The smoothed edges of a glyph also give intermediate greys, in proportion to its size,
        // hence a limit that grows with the marks. With 30 marks the limit is 70: edges fit under
        // it, while a 16 by 16 box painted in a nearby grey would add over 200 pixels.
        EXPECT_LE(autresFonds, 2 * marques + 10) << (enSombre ? "dark" : "light") << ": the glyph drawn on another ground";
    }
}

// Every glyph of the buttons beside the tree (the search, the expansion in both its states, the
// copy) is a picture of the icon font, neither absent nor the builder's stand-in.
TEST(AffectationsUtilisateurs, TheButtonsBesideTheTreeDrawGlyphsOfTheIconFont)
{
    // The font must be loaded before QFont asks for it by name.
    ASSERT_TRUE(ChargerPoliceIcones());
    QFont f(QStringLiteral("Orna-Font"));
    // This is the size at which AUTGlypheManquant's 160 and 1472 are meaningful; the two must
    // change together.
    f.setPixelSize(1792);
    const QRawFont police = QRawFont::fromFont(f);
    // Qt replaces an unknown family with another one without an error, and the checks below would
    // then examine the wrong glyphs.
    ASSERT_EQ(police.familyName(), QStringLiteral("Orna-Font"));
    TBanc b;
    b.Operateur(b.Chef);
    const auto info = TBanc::Information(TypeGenreApplicationVelloria::GAV_AdminServeurDonnees);
    std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> fiche(
        NewObject<TFicheListesAffectationUtilisateurs>(nullptr, b.Gestion.Get(), info.Get(), b.Lyon));
    fiche->resize(760, 420);
    fiche->show();
    QApplication::processEvents();
    QStringList vus;
    for (QWidget* w : fiche->ListeAffectations()->findChildren<QWidget*>()) {
        auto* bouton = dynamic_cast<TVWFlatBoutonImage*>(w);
        // Hidden buttons are left out: only what the operator can see has to have a picture.
        if (!bouton || bouton->isHidden()) continue;
        vus << bouton->objectName();
        // Both states are checked, since a button that changes its glyph when down could be right
        // in one state and blank in the other.
        for (const TypeInfoChar* g : {&bouton->Glyphe(), &bouton->GlypheDown()}) {
            // The string takes precedence over the single code. A state with neither gives an
            // empty text and is simply not checked, as a button may have no glyph.
            const QString codes = !g->FOrnaString.isEmpty() ? g->FOrnaString : g->FCodeChar ? QString(QChar(g->FCodeChar)) : QString();
            for (const QChar c : codes)
                EXPECT_FALSE(AUTGlypheManquant(police, c)) << bouton->objectName().toStdString() << " U+" << std::hex << int(c.unicode());
        }
    }
    // Proof that the loop really reached the buttons: with none found, no glyph would be examined
    // and the expectations above would pass without testing anything.
    EXPECT_TRUE(vus.contains(QStringLiteral("_bDeploiement"))) << qPrintable(vus.join(u' '));
}

TEST(AffectationsUtilisateurs, TheDropRulesAskedDirectly)
{
    TBanc b;
    // Adjoint and Super receive an assignment on Lyon here, so that their cases move users who
    // already have a profile there.
    b.B.Affectation(b.Lyon, b.Adjoint, b.Vie);
    b.B.Affectation(b.Lyon, b.Super, b.Admin);
    // The cases work by contrast. Durand and Adjoint are dropped on the same administrators'
    // profile, and only the potential function makes the answers differ; the first and last rows
    // are the same move, refused when Bernard is the operator.
    const struct
    {
        const char* Nom;
        uint32_t Operateur;
        uint32_t Utilisateur;
        uint32_t Cible;   // a profile
        bool Attendu;
    } cas[] = {
        {"a user onto another ordinary profile", b.Super, b.Durand, b.Vie, true},
        {"a super-administrator onto an ordinary profile", b.Super, b.Super, b.Profs, false},
        {"a user without the potential function onto the administrators", b.Super, b.Durand, b.Admin, false},
        {"a potential administrator onto the administrators, by a super-administrator", b.Super, b.Adjoint, b.Admin, true},
        {"by an administrator of the planning, onto his own administrators' profile", b.Chef, b.Adjoint, b.Admin, true},
        {"an operator without rights on the planning", b.Bernard, b.Durand, b.Vie, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        b.Operateur(c.Operateur);
        // The tree is rebuilt once the operator of the case is set, so no rights are carried over
        // from the previous case.
        TArbre a(b, b.Lyon);
        EXPECT_EQ(a.Depot(c.Utilisateur, a.RangProfil(c.Cible)), c.Attendu);
        // pointing at a user line of the profile means the same profile
        if (c.Cible == b.Profs) {
            // Only the super-administrator's case targets this profile: dropping on Martin's line
            // must be refused just as dropping on the profile's own line is.
            EXPECT_EQ(a.Depot(c.Utilisateur, a.RangUtilisateur(b.Martin)), c.Attendu);
        }
    }
    // a profile line is never dragged; the pointed line of no profile accepts
    b.Operateur(b.Super);
    TArbre a(b, b.Lyon);
    // Positions are pairs of column and row. The dragged row here is that of a profile, which is
    // refused although the operator has full rights and the target is an ordinary profile.
    EXPECT_FALSE(a.Contenu->AutoriserDepot(a.Liste.get(), {0, a.RangProfil(b.Profs)}, {0, a.RangProfil(b.Vie)}, true));
    EXPECT_TRUE(b.Journal.Appels.isEmpty());
}

TEST(AffectationsUtilisateurs, AnAdministratorWhoIsNotSuperGivesOnlyHisOwnAdministratorsProfile)
{
    TBanc b;
    // A second profile of the administrators' kind. Chef belongs to Administration, so this one is
    // not his own.
    const uint32_t direction = b.B.Groupe(QStringLiteral("Direction"), GA::GA_Admin);
    b.Operateur(b.Chef);
    TArbre a(b, b.Lyon);
    EXPECT_FALSE(a.Depot(b.Adjoint, a.RangProfil(direction))) << "not his own administrators' profile";
}

TEST(AffectationsUtilisateurs, AMoveSendsTheAssignmentAndTheTreeShowsTheBaseAgain)
{
    TBanc b;
    b.Operateur(b.Super);
    TArbre a(b, b.Lyon);
    // A move that goes through returns the target's row, against -1 when nothing is done. Vie
    // scolaire is at row 5 while Durand is still listed above it and at row 4 after the refresh,
    // so a rank must be looked up again after Actualiser, not kept.
    EXPECT_EQ(a.Deplacer(b.Durand, a.RangProfil(b.Vie)), a.RangProfil(b.Vie));
    EXPECT_EQ(b.Journal.Appels, QStringList{QStringLiteral("Affectation.AffecterUtilisateurAuGroupe")});
    EXPECT_EQ(b.Groupe(b.Lyon, b.Durand), b.Vie);
    a.Actualiser();
    EXPECT_EQ(a.Lignes(), (QStringList{"Administration", "  chef", "Enseignants", "  amartin", "Vie scolaire", "  zdurand"}));
    EXPECT_TRUE(b.Boites->Boites.isEmpty());
    // a target row outside the lines does nothing
    b.Journal.Appels.clear();
    // The tree has six lines, so row 99 is past its end. The journal was cleared just before,
    // otherwise the first move's call would hide whether this one sent something.
    EXPECT_EQ(a.Deplacer(b.Martin, 99), -1);
    EXPECT_TRUE(b.Journal.Appels.isEmpty());
}

TEST(AffectationsUtilisateurs, TwoRefusedDropsInARowEachCarryTheirOwnUsersReason)
{
    TBanc b;
    const uint32_t direction = b.B.Groupe(QStringLiteral("Direction"), GA::GA_Admin);
    // Adjoint needs a line in Lyon's tree, because further down he is selected by clicking on it.
    b.B.Affectation(b.Lyon, b.Adjoint, b.Vie);
    b.Operateur(b.Chef);
    TArbre a(b, b.Lyon);
    // The bench records a message box as one string, with " | " between its title and its text.
    const QString pasAdministrateur = QStringLiteral(
        "Affectation impossible ! | Un utilisateur doit être désigné comme administrateur (cf liste des utilisateurs) pour appartenir au "
        "profil d'utilisation \"Administration\"");
    const QString pasSonProfil = QStringLiteral(
        "Affectation impossible ! | Un administrateur ne peut affecter d'autres administrateurs que dans son propre profil d'utilisation.");
    // Durand is not designated as an administrator, which gives the first message. Adjoint is, but
    // Direction is not Chef's own profile, which gives the second. A reason kept from the first
    // drop would appear twice.
    a.Deplacer(b.Durand, a.RangProfil(direction));
    a.Deplacer(b.Adjoint, a.RangProfil(direction));
    EXPECT_EQ(b.Boites->Boites, (QStringList{pasAdministrateur, pasSonProfil}));
    // two users in one move: each message his own reason
    b.Boites->Boites.clear();
    a.Cliquer(a.RangUtilisateur(b.Martin));
    // The Control click adds Adjoint to the selection instead of replacing Martin.
    a.Cliquer(a.RangUtilisateur(b.Adjoint), Qt::ControlModifier);
    ASSERT_EQ(a.Liste->GetLignesChoisies().size(), 2);
    // The source position names Martin alone, yet Adjoint's message is expected as well: the move
    // works on the selected lines, not just on the row where the drag began.
    a.Contenu->DeplacerLignes(a.Liste.get(), {0, a.RangUtilisateur(b.Martin)}, {0, a.RangProfil(direction)});
    EXPECT_EQ(b.Boites->Boites, (QStringList{pasAdministrateur, pasSonProfil})) << qPrintable(b.Boites->Boites.join(u'#'));
    EXPECT_TRUE(b.Journal.Appels.isEmpty());
}

TEST(AffectationsUtilisateurs, ARefusedAssignmentShowsTheServersMessage)
{
    TBanc b;
    b.Operateur(b.Super);
    // The name put in Echecs is that of the service call which has to fail. The console's own
    // rules allow this move, so the refusal can only come from the server.
    b.Affectations->Echecs << QStringLiteral("AffecterUtilisateurAuGroupe");
    TArbre a(b, b.Lyon);
    a.Deplacer(b.Durand, a.RangProfil(b.Vie));
    EXPECT_EQ(b.Boites->Boites, QStringList{QStringLiteral("Affectation impossible ! | Le serveur a refusé AffecterUtilisateurAuGroupe.")});
    // Nothing is changed ahead of the answer: after a refusal the base still has Durand in his old
    // profile.
    EXPECT_EQ(b.Groupe(b.Lyon, b.Durand), b.Profs);
}

TEST(AffectationsUtilisateurs, TheServerRefusesWhatTheConsoleWouldHaveStopped)
{
    // the same rules held on the server's side: a console that skipped them is still refused
    TBanc b;
    // Two rules are seen from the service itself: a super-administrator does not enter an ordinary
    // profile, and a user without the potential function does not enter the administrators' one.
    const struct
    {
        uint32_t Utilisateur, Groupe;
    } refus[] = {{b.Super, b.Profs}, {b.Durand, b.Admin}, {b.Spr, b.Admin}};
    for (const auto& r : refus) {
        uint32_t cree = 0;
        EXPECT_THROW(b.Affectations->AffecterUtilisateurAuGroupe(b.Nice, r.Utilisateur, r.Groupe, cree), ESANonAutorise);
        // A result of 0 means no assignment on that planning, so the exception must come before
        // anything is written.
        EXPECT_EQ(b->XiAffectationUtilisateur()->TrouverAffectation(b.Nice, r.Utilisateur), 0u);
    }
}

TEST(AffectationsUtilisateurs, TheDragSaysChangerDeProfilAndRefusesOverNoLine)
{
    TBanc b;
    b.Operateur(b.Super);
    TArbre a(b, b.Lyon);
    QWidget source;
    // The drag control refers to the source widget, which is declared before it and therefore
    // destroyed after it.
    TDragControlVelloria glisser(&source, TDragAction::dlaAucun);
    const int32_t durand = a.RangUtilisateur(b.Durand);
    // Durand is at row 4 and Administration at row 0: the target is above the dragged line, so the
    // mark goes on its top edge.
    a.Contenu->SurInfosGlisser(a.Liste.get(), &glisser, TDragState::dsDragMove, {0, durand}, {0, a.RangProfil(b.Admin)});
    EXPECT_EQ(glisser.LookDragAction(), TDragAction::dlaChangerPosition);
    EXPECT_EQ(glisser.Hint, QStringLiteral("Changer de profil"));
    EXPECT_EQ(glisser.OverlayLine, TDragControlVelloria::TDropLinePosition::dlpTop) << "the pointed row is above";
    // Going down instead, from row 0 to Vie scolaire at row 5, puts the mark on the bottom edge.
    a.Contenu->SurInfosGlisser(a.Liste.get(), &glisser, TDragState::dsDragMove, {0, 0}, {0, a.RangProfil(b.Vie)});
    EXPECT_EQ(glisser.OverlayLine, TDragControlVelloria::TDropLinePosition::dlpBottom);
    // Acceptance is forced to true first, so that the false read afterwards is known to come from
    // SurInfosGlisser and not from an initial value.
    glisser.SetAcceptDrag(true);
    a.Contenu->SurInfosGlisser(a.Liste.get(), &glisser, TDragState::dsDragMove, {0, durand}, {0, 999});
    EXPECT_FALSE(glisser.AcceptDrag());
}

// ---------------------------------------------------------------- withdrawals

TEST(AffectationsUtilisateurs, WithdrawingOnlyTheOperatorsOwnLineAsksAndSendsNothing)
{
    TBanc b;
    b.Operateur(b.Chef);
    TArbre a(b, b.Lyon);
    // The operator's own line and the profile line are both dropped from the request, which leaves
    // nothing to withdraw. The answer is still true, so true does not mean that an assignment was
    // removed.
    EXPECT_TRUE(a.Contenu->Supprimer(a.Liste.get(), {a.RangUtilisateur(b.Chef), a.RangProfil(b.Profs)}));
    EXPECT_TRUE(b.Boites->Boites.isEmpty());
    EXPECT_TRUE(b.Journal.Appels.isEmpty());
    EXPECT_EQ(b.Groupe(b.Lyon, b.Chef), b.Admin);
}

TEST(AffectationsUtilisateurs, AWithdrawalAsksThenSendsTheAssignmentsAndReportsThePartialFailures)
{
    TBanc b;
    b.Operateur(b.Super);
    TArbre a(b, b.Lyon);
    QString texte;
    // The text handed back holds the users' identities in the order of the rows given, one per
    // line.
    EXPECT_TRUE(a.Contenu->AutoriserSuppression(a.Liste.get(), {a.RangUtilisateur(b.Durand), a.RangUtilisateur(b.Martin)}, texte));
    EXPECT_EQ(texte, b->XiUtilisateur()->GetIdentite(b.Durand, 5) + QStringLiteral("\r\n") + b->XiUtilisateur()->GetIdentite(b.Martin, 5));

    // The server will refuse Martin alone, which makes the single grouped call succeed in part:
    // one failure out of two gives the "1/2" of the message.
    b.Affectations->RetraitsRefuses << b.Martin;
    EXPECT_TRUE(a.Contenu->Supprimer(a.Liste.get(), {a.RangUtilisateur(b.Durand), a.RangUtilisateur(b.Martin)}));
    EXPECT_EQ(b.Journal.Appels, QStringList{QStringLiteral("Affectation.SupprimerTableau")});
    EXPECT_EQ(b.Boites->Boites, (QStringList{QStringLiteral("Confirmez-vous le retrait des utilisateurs de leur profil ?"),
                                             QStringLiteral("Suppression impossible ! | 1/2 affectations n'ont pas pu être supprimées")}));
    EXPECT_EQ(b.Groupe(b.Lyon, b.Durand), 0u);
    EXPECT_EQ(b.Groupe(b.Lyon, b.Martin), b.Profs) << "the refused one stays";

    // No sends nothing
    b.Journal.Appels.clear();
    b.Boites->Reponse = mrNo;
    // The base has changed since the tree was read, so it is refreshed before a rank is looked up
    // again.
    a.Actualiser();
    a.Contenu->Supprimer(a.Liste.get(), {a.RangUtilisateur(b.Martin)});
    EXPECT_TRUE(b.Journal.Appels.isEmpty());
}

TEST(AffectationsUtilisateurs, AFailedWithdrawalShowsTheServersMessageAndTheRightsTextOnlyForARightsRefusal)
{
    TBanc b;
    b.Operateur(b.Super);
    TArbre a(b, b.Lyon);
    b.Affectations->Echecs << QStringLiteral("SupprimerTableau");
    a.Contenu->Supprimer(a.Liste.get(), {a.RangUtilisateur(b.Durand)});
    // Box 0 is the confirmation, box 1 the failure. QList's value() gives an empty string when
    // there is no second box, so a missing message shows as a failed comparison and not as an
    // access out of range.
    EXPECT_EQ(b.Boites->Boites.value(1), QStringLiteral("Suppression impossible ! | Le serveur a refusé SupprimerTableau."));
    b.Boites->Boites.clear();
    b.Affectations->Echecs.clear();
    // Echecs was emptied first, so this exception is the only cause of failure. Its own text,
    // "refus", must not be shown: a rights refusal has a fixed sentence, whereas other failures
    // show the server's words.
    b.Affectations->AvantAppel = [](const QString&, const QStringList&) { throw ESANonAutorise(QStringLiteral("refus")); };
    a.Contenu->Supprimer(a.Liste.get(), {a.RangUtilisateur(b.Durand)});
    EXPECT_EQ(b.Boites->Boites.value(1), QStringLiteral("Suppression impossible ! | Vos droits sont insuffisants."));
}

// ---------------------------------------------------------------- the users chooser

TEST(AffectationsUtilisateurs, TheChooserOffersTheFreeUsersAndSendsAssignmentsBeforeWithdrawals)
{
    TBanc b;
    b.Operateur(b.Super);
    QStringList logins, titres;
    QString titre;
    // The action is registered before the chooser is opened, because the call that opens it
    // returns only once it is closed. It writes into local variables by reference, and they are
    // read after that return.
    QuandSelec([&](TVWSelec* d) {
        titre = d->windowTitle();
        logins = TextesSelec(d, 0);
        titres = {d->Liste()->GetContenu()->GetTexteTitre(d->Liste(), 0, 0), d->Liste()->GetContenu()->GetTexteTitre(d->Liste(), 1, 0)};
        TListeSelec* l = d->Liste();
        // uncheck a user of the profile, check a free one
        for (int32_t i = 0; i < l->NbLignes(); ++i) {
            const QString t = l->GetContenu()->GetTexteCellule(l, 0, i);
            if (t == QLatin1String("zdurand")) {
                // The check marks start from the base: zdurand already belongs to the profile and
                // is checked, bernard is free and is not.
                EXPECT_EQ(l->GetEtatCoche(i), TypeEtatCoche::cEtatCoche);
                l->AffecterEtatCocheLigne(i, int32_t(TypeEtatCoche::cEtatDecoche), 0, false);
            } else if (t == QLatin1String("bernard")) {
                EXPECT_EQ(l->GetEtatCoche(i), TypeEtatCoche::cEtatDecoche);
                l->AffecterEtatCocheLigne(i, int32_t(TypeEtatCoche::cEtatCoche), 0, false);
            }
        }
        d->BoutonValiderClick();
    });
    EXPECT_TRUE(ChoisirUtilisateursDuProfil(b.Gestion.Get(), b.Lyon, b.Profs));
    EXPECT_EQ(titre, QStringLiteral("Utilisateurs"));
    EXPECT_EQ(titres, (QStringList{"Id. de connexion", "Nom"}));
    // in login order; never the supervisor, a super-administrator, nor a user of another profile
    EXPECT_EQ(logins, (QStringList{"adjoint", "amartin", "bernard", "zdurand"}));
    // The journal keeps the order of the calls, so this comparison also fixes that order. One
    // validation gives at most one grouped call in each direction.
    EXPECT_EQ(b.Journal.Appels, (QStringList{"Affectation.AffecterTableauUtilisateursAuGroupe", "Affectation.RetirerTableauUtilisateursDuGroupe"}));
    EXPECT_EQ(b.Groupe(b.Lyon, b.Bernard), b.Profs);
    EXPECT_EQ(b.Groupe(b.Lyon, b.Durand), 0u);
}

TEST(AffectationsUtilisateurs, AChooserWithoutFreeUserSaysSoAndChangesNothing)
{
    TBanc b;
    b.Operateur(b.Super);
    // every potential administrator is placed elsewhere, every ordinary user too
    b.B.Affectation(b.Lyon, b.Adjoint, b.Vie);
    b.B.Affectation(b.Lyon, b.Bernard, b.Vie);
    // Chef's assignment is deleted before he receives another one, which leaves him with a single
    // profile on Lyon.
    TBaseUTIEssai::Supprime(b->XiAffectationUtilisateur(), b->XiAffectationUtilisateur()->TrouverAffectation(b.Lyon, b.Chef));
    b.B.Affectation(b.Lyon, b.Chef, b.Vie);
    b.B.Affectation(b.Lyon, b.Super, b.Admin);
    const uint32_t vide = b.B.Groupe(QStringLiteral("Surveillants"));
    // No action is registered for a chooser window here: with nobody to offer, the function must
    // show its message and return false without opening one.
    EXPECT_FALSE(ChoisirUtilisateursDuProfil(b.Gestion.Get(), b.Lyon, vide));
    const uint32_t direction = b.B.Groupe(QStringLiteral("Direction"), GA::GA_Admin);
    // The same lack of users is worded differently for an administrators' profile, where only
    // potential administrators could have been offered.
    EXPECT_FALSE(ChoisirUtilisateursDuProfil(b.Gestion.Get(), b.Lyon, direction));
    EXPECT_EQ(b.Boites->Boites, (QStringList{"Affectation impossible ! | Pas d'utilisateur disponible.",
                                             "Affectation impossible ! | Pas d'administrateur disponible."}));
    EXPECT_TRUE(b.Journal.Appels.isEmpty());
}

// ---------------------------------------------------------------- the models

TEST(ModelesAffectation, TheModelTreeNamesModelsProfilesAndUsersOnlyModelsChosen)
{
    TBanc b;
    const uint32_t rentree = b.B.Modele(QStringLiteral("Rentrée"));
    const uint32_t vide = b.B.Modele(QStringLiteral("Archive"));
    b.B.AffectationModele(rentree, b.Durand, b.Profs);
    b.B.AffectationModele(rentree, b.Martin, b.Profs);
    const uint32_t perdu = b.B.Groupe(QStringLiteral("Ancien"));
    // Bernard's row points to a profile that is emptied from the base below, to show that the tree
    // still lists the row.
    b.B.AffectationModele(rentree, b.Bernard, perdu);
    // the group goes afterwards: its rows stay in the model
    b->XiGroupeUtilisateurs()->Vider();
    (void)vide;
    std::unique_ptr<TContenuSelecModeleUtilisateur, FreeObjectDeleter> c(NewObject<TContenuSelecModeleUtilisateur>(b.B.Base.get()));
    std::unique_ptr<TListeSelec> l(TListeSelec::CreateIntegree(nullptr, nullptr));
    l->DefinirColonnes({0}, {300}, {}, {});
    l->DefinirLignesTitre({1.0});
    ASSERT_TRUE(l->SetContenu(c.get(), {TypeOptionListeSelec::cSelecSupprPoubelle}));
    EXPECT_EQ(c->GetNbLignes(l.get()), 2) << "the models start collapsed";
    // Both calls are needed: the first unfolds the table, the second makes the list take the new
    // lines into account.
    c->GetTableAff()->ToutDeployer(true);
    l->Actualiser(true);
    QStringList lignes;
    QList<bool> choisissables;
    for (int32_t i = 0; i < c->GetNbLignes(l.get()); ++i) {
        TypeContenuLigne ligne = c->GetContenuLigne(i);
        // Two blanks stand for each level: none for a model, two for a profile, four for a user. A
        // profile that no longer exists therefore reads as two blanks and nothing more.
        lignes << QString(ligne.Indentation * 2, u' ') + c->GetTexteChampLigne(0, ligne, 0);
        choisissables << c->EstSelectionnableArticle(l.get(), 0, ligne, {}, TypeEtatCoche::cEtatDecoche, nullptr);
    }
    EXPECT_EQ(c->GetTexteTitre(l.get(), 0, 0), QStringLiteral("Modèles"));
    // the groups emptied: every profile line has an empty text
    EXPECT_EQ(lignes, (QStringList{"Archive", "Rentrée", "  ", "    Durand", "    Martin", "  ", "    Bernard"}))
        << qPrintable(lignes.join(u'|'));
    // Only the two lines at level 0, the models, can be chosen.
    EXPECT_EQ(choisissables, (QList<bool>{true, true, false, false, false, false, false}));
}

TEST(ModelesAffectation, DeletingAsksOnlyForModelLinesAndSaysAFailure)
{
    TBanc b;
    const uint32_t rentree = b.B.Modele(QStringLiteral("Rentrée"));
    b.B.AffectationModele(rentree, b.Durand, b.Profs);
    std::unique_ptr<TContenuSelecModeleUtilisateur, FreeObjectDeleter> c(NewObject<TContenuSelecModeleUtilisateur>(b.B.Base.get()));
    std::unique_ptr<TListeSelec> l(TListeSelec::CreateIntegree(nullptr, nullptr));
    l->DefinirColonnes({0}, {300}, {}, {});
    ASSERT_TRUE(l->SetContenu(c.get(), {TypeOptionListeSelec::cSelecSupprPoubelle}));
    c->GetTableAff()->ToutDeployer(true);
    l->Actualiser(true);
    // Row 0 is the model, 1 its profile and 2 its user. The calls below rely on these positions,
    // hence an assertion that stops the test.
    ASSERT_EQ(c->GetNbLignes(l.get()), 3);
    // a profile and a user line: nothing asked
    EXPECT_FALSE(c->Supprimer(l.get(), {1, 2}));
    EXPECT_TRUE(b.Boites->Boites.isEmpty());
    // a failure
    b.Modeles->Echecs << QStringLiteral("Supprimer");
    // False covers a failure, a No and a request without any model; true is returned only when the
    // model was deleted.
    EXPECT_FALSE(c->Supprimer(l.get(), {0}));
    EXPECT_EQ(b.Boites->Boites, (QStringList{"Confirmez vous la suppression de ce modèle ?",
                                             "Suppression impossible ! | Une erreur est survenue lors de la suppression de ce modèle"}));
    // No keeps it; Yes deletes it
    b.Modeles->Echecs.clear();
    b.Boites->Reponse = mrNo;
    EXPECT_FALSE(c->Supprimer(l.get(), {0}));
    b.Boites->Reponse = mrYes;
    EXPECT_TRUE(c->Supprimer(l.get(), {0}));
    EXPECT_FALSE(b->XiModeleServeurDonnees()->ArticleExiste(rentree));
    // The model's own assignment rows must go with it, or they would refer to a model that no
    // longer exists.
    EXPECT_TRUE(b->XiModeleAffectationUtilisateur()->GetAffectationsDuModele(rentree).empty());
}

TEST(ModelesAffectation, TheChooserGivesTheChosenModelOrNoneWhenCancelled)
{
    TBanc b;
    b.B.Modele(QStringLiteral("Archive"));
    const uint32_t rentree = b.B.Modele(QStringLiteral("Rentrée"));
    QString titre;
    QuandSelec([&](TVWSelec* d) {
        titre = d->windowTitle();
        // Row 1 is Rentrée, as Archive comes before it.
        d->Liste()->SetLignesChoisies({1});
        d->BoutonValiderClick();
    });
    uint32_t modele = 0;
    EXPECT_TRUE(ChoisirModeleAffectation(modele, b.B.Base.get()));
    EXPECT_EQ(modele, rentree);
    EXPECT_EQ(titre, QStringLiteral("Sélectionnez le modèle à appliquer"));
    QuandSelec([](TVWSelec* d) { d->BoutonFermerClick(); });
    // The variable still holds the model of the first choice at this point, so the 0 read
    // afterwards shows that a cancelled chooser resets it.
    EXPECT_FALSE(ChoisirModeleAffectation(modele, b.B.Base.get()));
    EXPECT_EQ(modele, 0u);
}

// ---------------------------------------------------------------- the screen

TEST(FicheListesAffectationUtilisateurs, ADataServerKnownToTheBaseShowsItsPlanningAtOnceWithoutLeftList)
{
    TBanc b;
    b.Operateur(b.Chef);
    const auto info = TBanc::Information(TypeGenreApplicationVelloria::GAV_AdminServeurDonnees);
    std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> f(
        NewObject<TFicheListesAffectationUtilisateurs>(nullptr, b.Gestion.Get(), info.Get(), b.Lyon));
    f->resize(900, 600);
    f->show();
    EXPECT_TRUE(f->PanelGauche->isHidden());
    EXPECT_EQ(f->ContenuPlannings(), nullptr);
    // With a single planning its name is left out of the title; the controller's screen puts it in
    // front once a planning is chosen.
    EXPECT_EQ(f->PanelTitreUtilisateurs->Caption(), QStringLiteral(" Affectation des utilisateurs dans les profils"));
    EXPECT_EQ(f->PlanningsChoisis(), QList<uint32_t>{b.Lyon});
    EXPECT_EQ(f->ContenuAffectations()->FNumeroServeurDonnees, b.Lyon);
    EXPECT_TRUE(f->ListeAffectations()->isVisible());
    // Lyon has three profiles, so more than three lines means that users are listed as well.
    EXPECT_GT(f->ContenuAffectations()->GetNbLignes(f->ListeAffectations()), 3);
    EXPECT_EQ(f->PanelDroit->x(), 0) << "the whole width";
    EXPECT_TRUE(f->ibtnAppliquerModele->isEnabled());
    EXPECT_TRUE(f->ibtnCreerModele->isEnabled());
}

TEST(FicheListesAffectationUtilisateurs, OnTheControllerThePlanningsListFollowsTheOperator)
{
    const auto info = TBanc::Information(TypeGenreApplicationVelloria::GAV_AdminControleur);
    {
        // neither super-administrator nor potential administrator: the left side empty
        TBanc b;
        b.Operateur(b.Durand);
        std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> f(
            NewObject<TFicheListesAffectationUtilisateurs>(nullptr, b.Gestion.Get(), info.Get(), 0));
        f->resize(900, 600);
        f->show();
        EXPECT_FALSE(f->PanelGauche->isHidden());
        // Null means that no list of plannings was built at all. The next case differs: the list
        // exists but has no line.
        EXPECT_EQ(f->ContenuPlannings(), nullptr);
        EXPECT_EQ(f->PanelDroit->Caption(), QStringLiteral("Sélectionnez un planning"));
        EXPECT_FALSE(f->ListeAffectations()->isVisible());
        EXPECT_FALSE(f->ibtnAppliquerModele->isEnabled());
        EXPECT_EQ(f->PanelDroit->x(), 260);
    }
    {
        // a potential administrator who administers nothing: no line
        TBanc b;
        b.Operateur(b.Adjoint);
        std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> f(
            NewObject<TFicheListesAffectationUtilisateurs>(nullptr, b.Gestion.Get(), info.Get(), 0));
        f->show();
        ASSERT_NE(f->ContenuPlannings(), nullptr);
        EXPECT_EQ(f->ListePlannings()->NbLignes(), 0);
    }
    {
        // the administrator of Lyon sees Lyon; choosing it shows its tree under its name
        TBanc b;
        b.Operateur(b.Chef);
        std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> f(
            NewObject<TFicheListesAffectationUtilisateurs>(nullptr, b.Gestion.Get(), info.Get(), 0));
        f->resize(900, 600);
        f->show();
        // An assertion and not an expectation, because the content is used through this pointer
        // just below.
        ASSERT_NE(f->ContenuPlannings(), nullptr);
        ASSERT_EQ(f->ListePlannings()->NbLignes(), 1);
        EXPECT_EQ(f->ContenuPlannings()->GetTexteCellule(f->ListePlannings(), 1, 0), QStringLiteral("Lycée Lyon"));
        f->ListePlannings()->SetLignesChoisies({0});
        // The test calls the selection handler itself, so it does not depend on the list raising
        // the event when lines are chosen from code.
        f->SurChangementSelection(f->ListePlannings());
        EXPECT_EQ(f->PlanningsChoisis(), QList<uint32_t>{b.Lyon});
        EXPECT_EQ(f->PanelTitreUtilisateurs->Caption(), QStringLiteral(" Lycée Lyon : Affectation des utilisateurs dans les profils"));
        EXPECT_TRUE(f->ListeAffectations()->isVisible());
        EXPECT_EQ(f->ContenuAffectations()->FNumeroServeurDonnees, b.Lyon);
    }
    {
        // a super-administrator sees every planning, in name order
        TBanc b;
        b.Operateur(b.Super);
        std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> f(
            NewObject<TFicheListesAffectationUtilisateurs>(nullptr, b.Gestion.Get(), info.Get(), 0));
        f->show();
        ASSERT_EQ(f->ListePlannings()->NbLignes(), 2);
        EXPECT_EQ(f->ContenuPlannings()->GetTexteCellule(f->ListePlannings(), 1, 0), QStringLiteral("Collège Nice"));
    }
}

TEST(FicheListesAffectationUtilisateurs, AClientHidesTheModelButtonsAndNoBaseShowsOnlyTheControllerMessage)
{
    {
        TBanc b;
        b.Operateur(b.Super);
        const auto info = TBanc::Information(TypeGenreApplicationVelloria::GAV_Client);
        std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> f(
            NewObject<TFicheListesAffectationUtilisateurs>(nullptr, b.Gestion.Get(), info.Get(), b.Lyon));
        f->show();
        EXPECT_TRUE(f->ibtnAppliquerModele->isHidden());
        EXPECT_TRUE(f->ibtnCreerModele->isHidden());
        EXPECT_TRUE(f->BtnMonsieurFiche->isHidden());
    }
    // A users' manager created on a null base stands for a console that is not connected.
    const RefPtr<TGestionBaseUtilisateursEssai> sansBase(NewObject<TGestionBaseUtilisateursEssai>(nullptr));
    const auto info = TBanc::Information(TypeGenreApplicationVelloria::GAV_AdminControleur);
    std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> f(
        NewObject<TFicheListesAffectationUtilisateurs>(nullptr, sansBase.Get(), info.Get(), 0));
    f->show();
    // Both sides are hidden, since the message is the caption of the main panel that lies behind
    // them.
    EXPECT_TRUE(f->PanelGauche->isHidden());
    EXPECT_TRUE(f->PanelDroit->isHidden());
    EXPECT_EQ(f->PanelPrincipal->Caption(), QStringLiteral("Vous devez être connecté au contrôleur pour accéder à ces informations."));
}

TEST(FicheListesAffectationUtilisateurs, ApplyingAModelAsksAndReplacesCancellingOrNoSendsNothing)
{
    TBanc b;
    b.Operateur(b.Super);
    const uint32_t modele = b.B.Modele(QStringLiteral("Rentrée"));
    // The model puts Bernard in Vie scolaire and says nothing of Lyon's present users, so a
    // replacement can be told from a simple addition.
    b.B.AffectationModele(modele, b.Bernard, b.Vie);
    const auto info = TBanc::Information(TypeGenreApplicationVelloria::GAV_AdminServeurDonnees);
    std::unique_ptr<TFicheListesAffectationUtilisateurs, FreeObjectDeleter> f(
        NewObject<TFicheListesAffectationUtilisateurs>(nullptr, b.Gestion.Get(), info.Get(), b.Lyon));
    f->show();
    // cancelled chooser
    QuandSelec([](TVWSelec* d) { d->BoutonFermerClick(); });
    f->ibtnAppliquerModeleClick();
    // No to the replacement
    b.Boites->Reponse = mrNo;
    QuandSelec([](TVWSelec* d) {
        d->Liste()->SetLignesChoisies({0});
        d->BoutonValiderClick();
    });
    f->ibtnAppliquerModeleClick();
    // This covers both attempts. The single box recorded below belongs to the second, as a
    // cancelled chooser leads to no question.
    EXPECT_TRUE(b.Journal.Appels.isEmpty());
    EXPECT_EQ(b.Boites->Boites,
              QStringList{"Les affectations existantes seront remplacées par les affectations du modèle. Confirmez-vous cette modification ?"});
    // Yes: the planning's assignments are the model's
    b.Boites->Reponse = mrYes;
    QuandSelec([](TVWSelec* d) {
        d->Liste()->SetLignesChoisies({0});
        d->BoutonValiderClick();
    });
    f->ibtnAppliquerModeleClick();
    EXPECT_EQ(b.Journal.Appels, QStringList{"ServeurDonnees.AppliquerUnModele"});
    EXPECT_EQ(b.Groupe(b.Lyon, b.Bernard), b.Vie);
    // Durand was not in the model, so he has lost his profile: the former assignments are removed,
    // not merged with the new ones.
    EXPECT_EQ(b.Groupe(b.Lyon, b.Durand), 0u);
    // The tree had six lines, three profiles and three users. It comes down to four without any
    // refresh from the test, so the screen rereads the base after applying the model.
    EXPECT_EQ(f->ContenuAffectations()->GetNbLignes(f->ListeAffectations()), 4) << "three profiles and Bernard";
    // a refusal
    b.Serveurs->Echec = true;
    b.Boites->Boites.clear();
    QuandSelec([](TVWSelec* d) {
        d->Liste()->SetLignesChoisies({0});
        d->BoutonValiderClick();
    });
    f->ibtnAppliquerModeleClick();
    // The question is asked again first, so the refusal is the second box.
    EXPECT_EQ(b.Boites->Boites.value(1), QStringLiteral("Création impossible ! | Impossible d'appliquer ce modèle."));
}

TEST(FicheListesAffectationUtilisateurs, ThePagesAsTheEntitiesBuildThemHoldTheAssignmentScreen)
{
    TBanc b;
    b.Operateur(b.Super);
    // Called before the pages are built, so that the users page can create the assignment screen
    // by itself; the test then only asks the page for it.
    DeclarerFicheListesAffectationUtilisateurs();
    const auto info = TBanc::Information(TypeGenreApplicationVelloria::GAV_AdminControleur);
    for (const uint32_t planning : {0u, b.Lyon}) {
        SCOPED_TRACE(planning);
        std::unique_ptr<TFicheMDUtilisateurs, FreeObjectDeleter> page(NewObject<TFicheMDUtilisateurs>(
            nullptr, b.Gestion.Get(), nullptr, nullptr, OngletListeUtilisateurs | OngletAffectationsUtilisateurs, planning, nullptr, nullptr,
            nullptr));
        // The page keeps ownership of the screen, so this pointer is valid only as long as the
        // page lives, within one turn of the loop.
        auto* fiche = dynamic_cast<TFicheListesAffectationUtilisateurs*>(page->FicheAffectations());
        ASSERT_NE(fiche, nullptr);
        EXPECT_EQ(fiche->parentWidget() != nullptr, true);
        // With planning 0 the list of plannings must be shown on the left; with Lyon given there
        // is nothing to choose and it is hidden.
        EXPECT_EQ(fiche->PanelGauche->isHidden(), planning != 0);
    }
}
