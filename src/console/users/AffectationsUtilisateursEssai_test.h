/*
 * Fills a small user base, runs assignment services on it and drives the screens built over it.
 * TBanc comes first: it creates the data and the services, and Operateur then chooses whose
 * session is current. TArbre is built on a TBanc, which must outlive it, and turns user and
 * profile numbers into line ranks for clicks and drops. QuandSelec has to be called before the
 * code that opens a dialog, since the action runs while that dialog is open; TextesSelec can then
 * read its lines.
 */
#pragma once
// What the assignment screens' tests and gallery share: a test base with two plannings, three
// profiles and users of every standing, its assignment, model and data-server services acting on
// its own tables, the operator's session chosen per test, the message boxes read instead of shown,
// the tree in a real list, and the selection dialogs acted on from their own loop.
#include "console/users/ContenuMD_AffectationsUtilisateurs.h"
#include "console/users/ContenuSelecModeleUtilisateur.h"
#include "console/users/FicheListesAffectationUtilisateurs.h"
#include "console/users/FicheMDUtilisateurs.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "CommunProduits/Affichage/listsupport/DragControlVelloria.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/ServiceAffectationUtilisateurEssai_testsupport.h"
#include "database/base/SessionsUtilisateursEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/sessions/SessionUtilisateur.h"
#include "testing/BoitesRelevees.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace EssaiAffectations {

using F = TypeFonctionUtilisateur;
using GA = TypeGenreAutorisation;

// Hands the base the same accessor that the tests write to, so a session set through Courante is
// the one read back through GetAccesseurSessionCourante.
class TSessionsAffectationsEssai : public TGestionSessionsUtilisateursEssai
{
    VW_CLASS(TSessionsAffectationsEssai, TGestionSessionsUtilisateursEssai)
public:
    RefPtr<IAccesseurSessionCourante> Courante{CreerGestionSessionCourante()};
    RefPtr<IAccesseurLectureSessionCourante> GetAccesseurSessionCourante() override { return Courante; }
};

// Two plannings, three profiles (Administration, Enseignants, Vie scolaire), users of every
// standing, the supervisor among them; the operator is chosen by each test.
struct TBanc
{
    // Declared before the base, which is given a plain pointer to it: members are destroyed in
    // reverse order, so the sessions are still there when the base goes.
    RefPtr<TSessionsAffectationsEssai> Sessions{NewObject<TSessionsAffectationsEssai>()};
    TBaseUTIEssai B;
    RefPtr<TInterlocuteur> Interlocuteur{NewObject<TInterlocuteur>(1)};
    // The three services receive its address, so it stays declared above them.
    TJournalServicesFactices Journal;
    RefPtr<TServiceAffectationUtilisateurTables> Affectations;
    RefPtr<TServiceModeleServeurDonneesTables> Modeles;
    RefPtr<TServiceServeurDonneesModelesTables> Serveurs;
    RefPtr<TGestionBaseUtilisateursEssai> Gestion;
    // Every box is answered with mrYes unless a test changes it, so code that asks for
    // confirmation goes on without waiting.
    RefPtr<TBoitesRelevees> Boites{NouvellesBoitesRelevees(&TBoitesRelevees::TitreSiPresentEtMessage, mrYes)};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TExtensionEssai<IPileGestionMessageSimple> ExtensionBoites{Pile.Get()};
    uint32_t Lyon = 0, Nice = 0;
    uint32_t Admin = 0, Profs = 0, Vie = 0;
    uint32_t Super = 0, Chef = 0, Adjoint = 0, Durand = 0, Martin = 0, Bernard = 0, Spr = 0;

    TBanc()
    {
        // The fixture's base is replaced by one tied to this bench's sessions; the tables and
        // queries below belong to the new base.
        B.Base.reset(NewObject<TBaseXiUTI>(GenreBaseUtilisateurs, static_cast<IGestionSessionsUtilisateurs*>(Sessions.Get()), nullptr,
                                           uint8_t(0)));
        // Tables and queries all get the cipher provider before PreparerChargement, and the first
        // record is written only after that.
        for (int32_t i = 0; i < B->NombreTables(); ++i) B->GetTable(i)->SetFournisseurChiffreurs(B.Fournisseur.Get());
        for (int32_t i = 0; i < B->NombreRequetes(); ++i) B->GetRequetes(i)->SetFournisseurChiffreurs(B.Fournisseur.Get());
        B->PreparerChargement();
        Gestion = NewObject<TGestionBaseUtilisateursEssai>(B.Base.get());
        TListeProxiesServicesInvocables* liste = Interlocuteur->GetListeProxies();
        // The services work directly on this base, so what a screen asks of them can be read back
        // from the tables at once.
        Affectations = NewObject<TServiceAffectationUtilisateurTables>(liste, &Journal, B.Base.get());
        Modeles = NewObject<TServiceModeleServeurDonneesTables>(liste, &Journal, B.Base.get());
        Serveurs = NewObject<TServiceServeurDonneesModelesTables>(liste, &Journal, B.Base.get());
        TSetupBaseXi::SetInterlocuteur(B.Base.get(), Interlocuteur.Get(), nullptr);
        Lyon = B.ServeurDonnees(QStringLiteral("Lycée Lyon"));
        Nice = B.ServeurDonnees(QStringLiteral("Collège Nice"));
        // The profiles are not created in alphabetical order, so a list sorted by name can be told
        // from one left in creation order.
        Vie = B.Groupe(QStringLiteral("Vie scolaire"));
        Admin = B.Groupe(QStringLiteral("Administration"), GA::GA_Admin);
        Profs = B.Groupe(QStringLiteral("Enseignants"));
        // Super and Adjoint have administrative functions but no assignment below, which leaves
        // users that appear in neither planning.
        Super = Utilisateur(QStringLiteral("super"), QStringLiteral("Zola"), {F::FU_AdminBasePotentiel, F::FU_SuperAdministrateur});
        Chef = Utilisateur(QStringLiteral("chef"), QStringLiteral("Chevalier"), {F::FU_AdminBasePotentiel});
        Adjoint = Utilisateur(QStringLiteral("adjoint"), QStringLiteral("Aubert"), {F::FU_AdminBasePotentiel});
        // Logins and names sort differently: amartin comes before zdurand, but Durand comes before
        // Martin. A sort on the wrong column therefore shows.
        Durand = Utilisateur(QStringLiteral("zdurand"), QStringLiteral("Durand"), {F::FU_UtilisateurBase});
        Martin = Utilisateur(QStringLiteral("amartin"), QStringLiteral("Martin"), {F::FU_UtilisateurBase});
        Bernard = Utilisateur(QStringLiteral("bernard"), QStringLiteral("Bernard"), {F::FU_UtilisateurBase});
        Spr = Utilisateur(QStringLiteral("spr"), QStringLiteral("Superviseur"), {F::FU_AdminBasePotentiel});
        // What marks this user as the supervisor is the number recorded here; the functions are
        // the same as those of Chef and Adjoint.
        B->XiUtilisateur()->SetNumeroSPR(Spr);
        B.Affectation(Lyon, Chef, Admin);
        B.Affectation(Lyon, Spr, Admin);
        B.Affectation(Lyon, Durand, Profs);
        B.Affectation(Lyon, Martin, Profs);
        // The only assignment in Nice, and the only one to Vie, so that profile has no user in
        // Lyon.
        B.Affectation(Nice, Bernard, Vie);
    }
    ~TBanc()
    {
        // The links between the members are undone before the members themselves are destroyed:
        // the session, whose user object was built on Gestion, then the base's link to the
        // interlocutor, then the list of proxies the services were created with.
        Sessions->Courante->AffecterSessionCourante(nullptr);
        TSetupBaseXi::SetInterlocuteur(B.Base.get(), nullptr, nullptr);
        Interlocuteur->GetListeProxies()->Vider();
    }
    uint32_t Utilisateur(const QString& ALogin, const QString& ANom, TypeFonctionsUtilisateur AFonctions)
    {
        const uint32_t n = B.Utilisateur(ALogin, AFonctions);
        // This is a local copy of the record, so the name reaches the table only through
        // ModifierAvecControle.
        TypeUtilisateur u = B->XiUtilisateur()->GetArticle(n);
        u.Nom = ANom;
        u.FonctionsUtilisateur = AFonctions;
        B->XiUtilisateur()->ModifierAvecControle(n, u);
        return n;
    }
    // The current session becomes the user's, with the administrative right to manage servers.
    void Operateur(uint32_t AUtilisateur)
    {
        // The session's user is built from the identifier, not from the table number that the rest
        // of the bench uses; IdentDeNumero converts one to the other.
        auto* qui = NewObject<TQuiUTI>(Gestion.Get(), int32_t(B->XiUtilisateur()->IdentDeNumero(AUtilisateur)));
        RefPtr<ISessionUtilisateur> session(NewObject<TSessionUtilisateur>(TypeGenreSession::gsClientExecutable, TGUID::Creer(),
                                                                           QList<RefPtr<IInterface>>{}, TGUID{}, qui,
                                                                           TypeInfosConnexionSession{},
                                                                           QList<RefPtr<IRemplisseurSessionUtilisateur>>{}));
        // The right is attached before the session becomes current, so no reader finds the session
        // without it.
        RefPtr<IDroitGestionServeur> droit(NewObject<TDroitGestionServeurAdministratifMD>(Gestion.Get(), qui));
        session->AjouterExtension(IDroitGestionServeur::IID, droit.Get());
        Sessions->Courante->AffecterSessionCourante(session.Get());
    }
    TBaseXiUTI* operator->() const { return B.Base.get(); }
    // The parameters come in the opposite order to GetNumeroGroupe's. Both are plain numbers, so
    // the compiler would not notice a swap.
    uint32_t Groupe(uint32_t AServeur, uint32_t AUtilisateur) { return B->XiAffectationUtilisateur()->GetNumeroGroupe(AUtilisateur, AServeur); }
    static RefPtr<IInformationApplication> Information(TypeGenreApplicationVelloria AGenre)
    {
        return RefPtr<IInformationApplication>(NewObject<TInformationApplication>(QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD,
                                                                                  AGenre, TypeVersion{9, 0, 0, 5}, TypePlateforme::win64,
                                                                                  TypePaysDistribution::FRANCE, uint8_t(0)));
    }
};

// The tree of one planning in a real list, columns login and name, sorted on the name column
// as the assignment screen sorts it.
struct TArbre
{
    TBanc& Banc;
    std::unique_ptr<TContenuMD_AffectationsUtilisateurs, FreeObjectDeleter> Contenu;
    std::unique_ptr<TListeSelec> Liste;

    TArbre(TBanc& ABanc, uint32_t AServeur) : Banc(ABanc), Contenu(NewObject<TContenuMD_AffectationsUtilisateurs>(ABanc.Gestion.Get()))
    {
        // The planning is chosen before the content is given to the list, so the first lines read
        // already belong to it.
        Contenu->FNumeroServeurDonnees = AServeur;
        Liste.reset(TListeSelec::CreateIntegree(nullptr, nullptr));
        Liste->resize(500, 600);
        Liste->show();
        Liste->DefinirColonnes({0, 1}, {150, 150}, {}, {});
        Liste->DefinirLignesTitre({1.0});
        Liste->DefinirTri(0, 1, -1, 0);
        using O = TypeOptionListeSelec;
        Liste->SetContenu(Contenu.get(), {O::cSelecAvecMultiSelection, O::cSelecSupprAvecInfoFantome, O::cSelecDropAvecInfoFantome});
    }
    ~TArbre()
    {
        // The list holds a plain pointer to the content, so it is destroyed first.
        Liste.reset();
        Contenu.reset();
    }
    void Actualiser() { Liste->Actualiser(true); }
    void Cliquer(int32_t ARang, Qt::KeyboardModifiers AModificateurs = {})
    {
        // ARang counts the content's lines, and the conversion allows for the title line above
        // them. The click lands in the middle of the name cell: edges at 150 and 300 give x = 225.
        const TRect r = Liste->ListeChoix->CellRect(1, Liste->LigneContenuEnLigneListe(ARang));
        QTest::mouseClick(Liste->ListeChoix->Liste(), Qt::LeftButton, AModificateurs, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    // Each line: the profile's name, or "  " and the user's login.
    QStringList Lignes()
    {
        QStringList r;
        for (int32_t l = 0; l < Contenu->GetNbLignes(Liste.get()); ++l) {
            const TypeContenuLigne c = Contenu->GetContenuLigne(l);
            r << (c.GenreLigne == TContenuMD_AffectationsUtilisateurs::GenreProfil ? QString() : QStringLiteral("  ")) +
                     Contenu->GetTexteChampLigne(0, c, 0);
        }
        return r;
    }
    // Compares the kind as well as the number, since a profile and a user come from different
    // tables and may have the same number. Returns -1 when there is no such line, for instance for
    // a user not assigned to this planning.
    int32_t Rang(TypeGenreLigne AGenre, uint32_t ARef)
    {
        for (int32_t l = 0; l < Contenu->GetNbLignes(Liste.get()); ++l) {
            const TypeContenuLigne c = Contenu->GetContenuLigne(l);
            if (c.GenreLigne == AGenre && c.NumeroRef == ARef) return l;
        }
        return -1;
    }
    int32_t RangProfil(uint32_t AGroupe) { return Rang(TContenuMD_AffectationsUtilisateurs::GenreProfil, AGroupe); }
    int32_t RangUtilisateur(uint32_t AUtilisateur) { return Rang(TContenuMD_AffectationsUtilisateurs::GenreUtilisateur, AUtilisateur); }
    // Asks only whether the drop would be allowed and moves nothing; Deplacer carries it out. In
    // both, ACible is a line rank while the user is given by number, so the source rank is looked
    // up again at each call and stays right after a move.
    bool Depot(uint32_t AUtilisateur, int32_t ACible)
    {
        return Contenu->AutoriserDepot(Liste.get(), TypeCoordListeSelec::Create(0, RangUtilisateur(AUtilisateur)),
                                       TypeCoordListeSelec::Create(0, ACible), true);
    }
    int32_t Deplacer(uint32_t AUtilisateur, int32_t ACible)
    {
        return Contenu->DeplacerLignes(nullptr, TypeCoordListeSelec::Create(0, RangUtilisateur(AUtilisateur)),
                                       TypeCoordListeSelec::Create(0, ACible));
    }
};

// Runs AAction on the next selection dialog shown, from its own loop; a dialog left open past
// the delay is closed so that a failing test cannot hang.
inline void QuandSelec(std::function<void(TVWSelec*)> AAction, int32_t ATempsMax = 5000)
{
    auto* minuterie = new QTimer(qApp);
    // Shared with the lambda because this function returns long before the timer fires. The delay
    // counts from this call, not from the opening of the dialog.
    auto horloge = std::make_shared<QElapsedTimer>();
    horloge->start();
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie, horloge, AAction = std::move(AAction), ATempsMax] {
        // The timer's events are delivered by the dialog's own loop, which is how this code runs
        // while the caller is blocked in it. A dialog that is visible but not yet executing is
        // left for the next tick.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TVWSelec*>(w); d && d->isVisible() && d->EnExecution()) {
                // Stopped before the action, so that an action that runs an event loop of its own
                // cannot set off the search again. The timer is deleted later, not at once,
                // because this lambda belongs to its connection.
                minuterie->stop();
                minuterie->deleteLater();
                AAction(d);
                return;
            }
        if (horloge->elapsed() < ATempsMax) return;
        ADD_FAILURE() << "dialogue de sélection attendu absent";
        // Unlike the search above, this does not require the dialog to be executing. Closing with
        // the cancelled result returns control to the test, which has already been marked as
        // failed.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<TVWSelec*>(w); d && d->isVisible()) d->Fermer(TVWSelec::cResultatAnnule);
        minuterie->stop();
        minuterie->deleteLater();
    });
    // With a tick every 10 ms and the default limit of 5000 ms, the search is made up to about 500
    // times.
    minuterie->start(10);
}

// The texts of column AColonne of a dialog's lines.
inline QStringList TextesSelec(TVWSelec* ADialogue, int32_t AColonne)
{
    QStringList r;
    TListeSelec* l = ADialogue->Liste();
    // Reads the texts through the content, line by line in the list's order, so the result also
    // shows how the dialog sorts. GetTexteCellule takes the column before the line. An empty list
    // gives an empty result.
    for (int32_t i = 0; i < l->NbLignes(); ++i) r << l->GetContenu()->GetTexteCellule(l, AColonne, i);
    return r;
}

} // namespace EssaiAffectations
