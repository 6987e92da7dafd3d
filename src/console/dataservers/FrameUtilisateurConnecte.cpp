/*
 * Shows the sessions of a data server in a sortable list, and carries out what the administrator
 * asks for the selected rows. FTable holds the rows: Actualiser refills it from the information
 * service, then tells the grid how many rows there are, and the column objects read each cell back
 * by article number. Menu, hints and deletion go from grid ranks to article numbers, then to
 * session records. Requests leave through FAction, which calls the service and then calls
 * Actualiser back, so the frame and its action point at each other and must be detached in order.
 * Columns and sort keys are in place before the first fill.
 */
#include "console/dataservers/FrameUtilisateurConnecte.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listsupport/SkinListeBoutonImage.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "communication/Interlocuteur.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "servers/GestionServeurAdministreSignale.h"
#include "serialisation/invocation/ProxyServiceInvocable.h"
#include "sessions/types/TypesLogin.h"

#include <QMenu>
#include <QScopeGuard>
#include <QVBoxLayout>

VW_RESOURCESTRING(SUCOrdonnerParMode, "Ordonner par mode de connexion");
VW_RESOURCESTRING(SUCDeconnecterRelais, "Déconnecter le %s");
VW_RESOURCESTRING(SUCDeconnecterServeurHttp, "Déconnecter %s");
VW_RESOURCESTRING(SUCDeconnecterUtilisateur, "Déconnecter l'utilisateur %s");
VW_RESOURCESTRING(SUCDeconnecterSelection, "Déconnecter les utilisateurs sélectionnés");
VW_RESOURCESTRING(SUCDemanderInfosClients, "Demander infos clients sélectionnés");
// Has neither name nor question mark: the deletion handler appends them, which gives "...
// déconnecter l'utilisateur 'Durand Anne' ?".
VW_RESOURCESTRING(SUCQuestionUtilisateur, "Voulez-vous vraiment déconnecter l'utilisateur");
VW_RESOURCESTRING(SUCQuestionRelais, "Voulez-vous vraiment déconnecter le Relais ?");
VW_RESOURCESTRING(SUCQuestionServeurHttp, "Voulez-vous vraiment déconnecter le Serveur HTTP ?");
VW_RESOURCESTRING(SUCQuestionServiceWeb, "Voulez-vous vraiment déconnecter le Service Web ?");
VW_RESOURCESTRING(SUCQuestionEchangeData, "Voulez-vous vraiment déconnecter le MERIDAL.data ?");
VW_RESOURCESTRING(SUCQuestionSelection, "Voulez-vous vraiment déconnecter les utilisateurs sélectionnés ?");
VW_RESOURCESTRING(SUCHintModeExclusif, "Ce client est en mode usage exclusif");
VW_RESOURCESTRING(SUCHintModeExclusifVerrouille,
                  "L'état de la connexion de ce client empêche le passage en mode usage exclusif");
// The %s receives the identifier of the service interface that was looked up, as text.
VW_RESOURCESTRING(SUCServiceNonRecense, "Service non recensé %s");

namespace {

using ColUC = TypeColonneUtilisateurConnecte;
using GenreUC = TypeGenreApplicationVelloria;
using StatutUC = TypeStatutConnexion;

// True for a session that came in through a relay. The second test keeps rows that group others
// out, whatever their ConnexionDirecte holds, so those are not indented.
bool Indirecte(const TypeAffUtilisateurConnecte& L)
{
    return !L.ConnexionDirecte && L.GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_aucun;
}

} // namespace

// ---------------------------------------------------------------- the columns

TInfoColUtilisateurConnecte::TInfoColUtilisateurConnecte(TVWSkinListe* AListe, TFrameUtilisateurConnecte* AFrame, ColUC AColonne)
    : TVWInfoColonneClientGraphique(ParTitre{}, AListe, {}, NomColonneUtilisateurConnecte(AColonne),
                                    LibelleColonneUtilisateurConnecte(AColonne), LibelleLongColonneUtilisateurConnecte(AColonne),
                                    LargeurColonneUtilisateurConnecte(AColonne), LibelleLongColonneUtilisateurConnecte(AColonne),
                                    false, nullptr),
      FFrame(AFrame), FTypeCol(AColonne)
{
}

// Builds the cell from GetTexteCell, so what is drawn and what is copied or searched cannot
// differ. On false, AInfosCell is left untouched.
bool TInfoColUtilisateurConnecte::GetInfosCell(uint32_t ANumero, TListOkTDrawState&, TypeInfosCell& AInfosCell)
{
    QString texte;
    if (!GetTexteCell(ANumero, texte)) return false;
    AInfosCell = TypeInfosCell::CreateStd(texte, TAlignment::taLeftJustify, QString());
    return true;
}

bool TInfoColUtilisateurConnecte::GetTexteCell(uint32_t ANumero, QString& ATexte)
{
    TypeAffUtilisateurConnecte l;
    // Each test guards the next one. A number the table does not know gives false, and ATexte then
    // keeps its former value.
    if (!FFrame || !FFrame->Table() || !FFrame->Table()->LireArticle(ANumero, l)) return false;
    ATexte = FFrame->Table()->Texte(l, FTypeCol);
    // the clients behind a relay stand back from it
    if (Indirecte(l) && (FTypeCol == ColUC::TCUC_NomUtil || FTypeCol == ColUC::TCUC_EtatCnx)) ATexte = QStringLiteral("  ") + ATexte;
    return true;
}

// ---------------------------------------------------------------- the frame

TFrameUtilisateurConnecte::TFrameUtilisateurConnecte(QWidget* AOwner, IServiceInfosServeur* AServeur)
    : inherited(AOwner), FTable(NewObject<TAffichageListeUtilisateurConnecte>()), FServeur(AServeur)
{
    setObjectName(QStringLiteral("TFrameUtilisateurConnecte"));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    ListeConnections = new TVWSkinListe(Contenu());
    ListeConnections->setObjectName(QStringLiteral("ListeConnections"));
    colonne->addWidget(ListeConnections);
    ListeConnections->SetOkTOptions({TOkTOption::AvecMultiSelec, TOkTOption::AvecSuppression, TOkTOption::AvecModification});
    ListeConnections->SetShowHintTitre(true);
    ListeConnections->SetAvecBouton(TypeBoutonInterne::bExport, true);
    ListeConnections->SetAvecBouton(TypeBoutonInterne::bRecherche, true);
    ListeConnections->SetAvecBouton(TypeBoutonInterne::bCumulEnListe, true);
    if (TVWSkinListeBoutonImage* b = ListeConnections->GetBouton(TypeBoutonInterne::bCumulEnListe)) {
        b->HintHaut = LoadResString(SUCOrdonnerParMode);
        b->SuivreHint();
    }
    // From here the grid gets its rows from the table, which is why the destructor has to break
    // this link before FTable goes.
    ListeConnections->SetInterfaceurListe(FTable->Interfaceur());
    // The new state is the opposite of the table's flag, not of the button's own state, so the two
    // cannot drift apart. With OrdonnerParMode false, a click puts the button down and passes true
    // to the handler, which stores it in the table.
    ListeConnections->OnBoutonFamillesClick = [this](QObject*) {
        TVWSkinListeBoutonImage* b = ListeConnections->GetBouton(TypeBoutonInterne::bCumulEnListe);
        const bool enfonce = !FTable->OrdonnerParMode;
        if (b) b->SetDownSansEvenement(enfonce);
        ListeConnectionsBoutonFamillesClick(enfonce);
    };
    ListeConnections->SurSuppression = [this](QObject*) { ListeConnectionsSurSuppression(); };
    ListeConnections->SurTrierColonnes = [this](QObject*, const QList<int32_t>&) { ListeConnectionsSurTrierColonnes(); };
    // The grid speaks in display rows and column names. The row is turned into an article number
    // first, and a row without an article, such as a title, gives an empty hint. The column is
    // found by its name, so its position does not matter.
    ListeConnections->SurAccederHint = [this](QObject*, int32_t ACol, int32_t ARow, const QString& ANomCol, int32_t&) {
        uint32_t n = 0;
        if (!ListeConnections->Liste()->GetNumeroArticle(ARow, n, false)) return QString();
        (void)ACol;
        return ListeConnectionsSurAccederHint(n, ColonneUtilisateurConnecteDepuisNom(ANomCol));
    };
    // The conversion comes first in the && because n means nothing until it has succeeded.
    ListeConnections->SurForcerHint = [this](QObject*, int32_t ARow, const QString& ANomCol) {
        uint32_t n = 0;
        return ListeConnections->Liste()->GetNumeroArticle(ARow, n, false) &&
               ListeConnectionsSurForcerHint(n, ColonneUtilisateurConnecteDepuisNom(ANomCol));
    };
    ListeConnections->OnDragTitle = [this](QObject*, int32_t, int32_t) { return ListeConnectionsSurAccederInfoFantome(); };
    FMenu = new TVWPopupMenu(this);
    // The menu is rebuilt just before it opens, so its captions and greyed entries match the
    // selection of that moment.
    FMenu->OnInitBeforePopup = TNotifyEvent::De<&TFrameUtilisateurConnecte::SurInitMenu>(this);
    ListeConnections->SetPopupMenu(FMenu);
    // Columns come before rows: InitialiserColonnes hands the table its sort keys, and Actualiser
    // then fills it. Without a service Actualiser returns at once and the list stays empty.
    InitialiserColonnes();
    Actualiser();
}

TFrameUtilisateurConnecte::~TFrameUtilisateurConnecte()
{
    // The action keeps a plain pointer to this frame and may outlive it through another reference.
    // Without this call, a later disconnection would refresh a destroyed frame.
    if (FAction) FAction->SetActualisable(nullptr);
    FAction = nullptr;
    // the grid lets the table's rows go before the table
    if (ListeConnections) ListeConnections->SetInterfaceurListe(nullptr);
}

// Detaches the former action before attaching the new one, so a replaced action no longer
// refreshes this frame. A null action is accepted: the list still displays, but deletion and
// information requests then return without doing anything.
void TFrameUtilisateurConnecte::SetAction(IActionAffichageUtilisateurConnecte* AAction)
{
    if (FAction) FAction->SetActualisable(nullptr);
    FAction = AAction;
    if (FAction) {
        FAction->SetActualisable(this);
        SessionAProteger = FAction->GetSessionAProteger();
    }
    Actualiser();
}

// The application column exists only while a manager is set, so the columns are rebuilt here, then
// the rows are read again.
void TFrameUtilisateurConnecte::SetGestionColonneApplication(IGestionColonneApplication* AGestion)
{
    FGestionColonne = AGestion;
    if (FGestionColonne) {
        FGestionColonne->Initialiser();
        FTable->AfficherVersion = true;
    }
    InitialiserColonnes();
    Actualiser();
}

// Reads the whole list again from the service. The counter is raised after the early return, so it
// counts real refills and not calls.
void TFrameUtilisateurConnecte::Actualiser()
{
    // a run of disconnections refills once, at its end
    if (FActualisationSuspendue || !FTable || !FServeur) return;
    FTable->RemplirDepuisServeur(FServeur.Get());
    ++FNombreRemplissages;
    // The row count is given after the fill, since the grid reads its rows from the table.
    // Invalidate is still needed when the count is unchanged, because the contents may differ.
    ListeConnections->AffecterNombreLignes(FTable->NombreLignes(), 0, 0);
    ListeConnections->Invalidate();
}

void TFrameUtilisateurConnecte::InitialiserColonnes()
{
    // Columns are numbered from 1 and removed from the last to the first, so a removal does not
    // shift the numbers still to be visited.
    for (int32_t i = ListeConnections->GetNombreColonnes(); i > 0; --i)
        if (TAbstractInfoColonne* c = ListeConnections->GetInfoColonneParNumero(i)) ListeConnections->SupprimerColonne(c->Nom);
    ListeConnections->SetFixedRows(1);
    QList<ColUC> colonnes{ColUC::TCUC_Poste};
    if (FGestionColonne) colonnes << ColUC::TCUC_Appli;
    colonnes << ColUC::TCUC_EtatCnx << ColUC::TCUC_Mode << ColUC::TCUC_NomUtil << ColUC::TCUC_Base << ColUC::TCUC_DureeCnx;
    // The pointer is not kept here: the column attaches itself to the list given to its
    // constructor, and the loop above finds it there at the next rebuild.
    for (const ColUC c : colonnes) new TInfoColUtilisateurConnecte(ListeConnections, this, c);
    ListeConnections->SetNombreTris(2);
    // Defaults go only to empty sort keys, so an order the list already holds survives a rebuild.
    // Otherwise rows sort on the station, then on the user name.
    if (ListeConnections->NomColonneTri(1).isEmpty())
        SetNomColonneTri(ListeConnections, 1, NomColonneUtilisateurConnecte(ColUC::TCUC_Poste));
    if (ListeConnections->NomColonneTri(2).isEmpty())
        SetNomColonneTri(ListeConnections, 2, NomColonneUtilisateurConnecte(ColUC::TCUC_NomUtil));
    AppliquerColonnesTri();
    ListeConnections->AffecterNombreLignes(FTable->NombreLignes(), 0, 0);
}

// Translates the list's two sort keys from column names to column kinds, the form the table takes.
// Key 1 leads and key 2 comes next.
void TFrameUtilisateurConnecte::AppliquerColonnesTri()
{
    FTable->SetColonnesTri({ColonneUtilisateurConnecteDepuisNom(ListeConnections->NomColonneTri(1)),
                            ColonneUtilisateurConnecteDepuisNom(ListeConnections->NomColonneTri(2))});
}

// Sorting works on the rows already held, so the server is not questioned and the refill counter
// does not move.
void TFrameUtilisateurConnecte::ListeConnectionsSurTrierColonnes()
{
    AppliquerColonnesTri();
    ListeConnections->Invalidate();
}

// The one rule for what may be disconnected. It greys the single-row menu entry, stops a single
// deletion before its question, and filters a multiple selection after the answer.
bool TFrameUtilisateurConnecte::PeutDeconnecter(const TypeAffUtilisateurConnecte& L) const
{
    // grouping rows stand for no session
    if (L.GenreCumul == TypeGenreCumulUtilisateurConnecte::gcuc_mode || L.IdSession.EstNul()) return false;
    if (ModeDeconnexion != 1 && ModeDeconnexion != 2) return false;
    // A null SessionAProteger excludes nothing, since rows with a null identifier were refused
    // above.
    if (L.IdSession == SessionAProteger) return false;
    // Only sessions already authorised, to modify, to modify with restrictions or to consult, may
    // go. One still waiting with DemandeModif is refused.
    if (L.Statut != uint8_t(StatutUC::AutoriseModif) && L.Statut != uint8_t(StatutUC::AutoriseModifRestreinte) &&
        L.Statut != uint8_t(StatutUC::AutoriseConsult))
        return false;
    // With mode 2, an HTTP server gives false and a relay gives true; with mode 1 both give true.
    return L.GenreClient != GenreUC::GAV_ServeurHttp || ModeDeconnexion == 1;
}

// Turns the selected grid ranks into article numbers, which the table understands. A rank without
// an article, or with number 0, is dropped, so the result can be shorter than the grid's own
// selection.
QList<uint32_t> TFrameUtilisateurConnecte::LignesSelectionnees() const
{
    QList<uint32_t> r;
    const TypeEnsemble<uint32_t> rangs = ListeConnections->GetLignesSelectionnees();
    for (int32_t i = 0; i < rangs.Count(); ++i) {
        uint32_t n = 0;
        if (ListeConnections->Liste()->GetNumeroArticle(int32_t(rangs[i]), n, false) && n) r.append(n);
    }
    return r;
}

// Replaces the selection instead of adding to it. The walk starts after the fixed title rows, and
// numbers that are not displayed are ignored.
void TFrameUtilisateurConnecte::SelectionnerNumeros(const QList<uint32_t>& ANumeros)
{
    ListeConnections->ViderSelection();
    for (int32_t rang = ListeConnections->GetFixedRows(); rang < ListeConnections->GetRowCount(); ++rang) {
        uint32_t n = 0;
        if (ListeConnections->Liste()->GetNumeroArticle(rang, n, false) && ANumeros.contains(n))
            ListeConnections->SelectionnerLigne(rang);
    }
}

QString TFrameUtilisateurConnecte::TexteNomUtil(uint32_t ANumero) const
{
    TypeAffUtilisateurConnecte l;
    return FTable->LireArticle(ANumero, l) ? FTable->Texte(l, ColUC::TCUC_NomUtil) : QString();
}

void TFrameUtilisateurConnecte::SurInitMenu(QObject*)
{
    ConstruireMenu(FMenu);
}

void TFrameUtilisateurConnecte::ConstruireMenu(QMenu* AMenu)
{
    // The same menu serves each time, so old entries are cleared first or they would pile up. With
    // nothing selected it stays empty.
    AMenu->clear();
    const QList<uint32_t> lignes = LignesSelectionnees();
    if (lignes.isEmpty()) return;
    QAction* deconnecter;
    if (lignes.size() == 1) {
        TypeAffUtilisateurConnecte l;
        FTable->LireArticle(lignes[0], l);
        const QString nom = FTable->Texte(l, ColUC::TCUC_NomUtil);
        // The caption takes the text of the user column: a relay shown as "Relais (3 connexions)"
        // gives "Déconnecter le Relais (3 connexions)".
        const auto format = l.GenreClient == GenreUC::GAV_Relais       ? SUCDeconnecterRelais
                            : l.GenreClient == GenreUC::GAV_ServeurHttp ? SUCDeconnecterServeurHttp
                                                                  : SUCDeconnecterUtilisateur;
        deconnecter = AMenu->addAction(Format(LoadResString(format), {nom}));
        deconnecter->setEnabled(PeutDeconnecter(l));
    } else {
        // With several rows the entry stays enabled without a check. Rows that may not be
        // disconnected are dropped later, in the deletion handler.
        deconnecter = AMenu->addAction(LoadResString(SUCDeconnecterSelection));
    }
    // The menu and the grid's own deletion share one handler, so both go through the same checks
    // and the same question.
    QObject::connect(deconnecter, &QAction::triggered, this, [this] { ListeConnectionsSurSuppression(); });
    QAction* infos = AMenu->addAction(LoadResString(SUCDemanderInfosClients));
    QObject::connect(infos, &QAction::triggered, this, [this] { ListeConnectionsSurDemanderInfosClients(); });
}

// Asks for confirmation, gathers the sessions, disconnects them one by one, then refills the list
// once. Without an action or a selection it returns silently.
void TFrameUtilisateurConnecte::ListeConnectionsSurSuppression()
{
    if (!FAction) return;
    const QList<uint32_t> lignes = LignesSelectionnees();
    if (lignes.isEmpty()) return;
    QString question;
    if (lignes.size() == 1) {
        TypeAffUtilisateurConnecte l;
        // A single row that may not go is refused before any question is shown.
        if (!FTable->LireArticle(lignes[0], l) || !PeutDeconnecter(l)) return;
        switch (l.GenreClient) {
        case GenreUC::GAV_Client:
            question = LoadResString(SUCQuestionUtilisateur) + QStringLiteral(" '") + FTable->Texte(l, ColUC::TCUC_NomUtil) +
                       QStringLiteral("' ?");
            break;
        case GenreUC::GAV_Relais: question = LoadResString(SUCQuestionRelais); break;
        case GenreUC::GAV_ServeurHttp: question = LoadResString(SUCQuestionServeurHttp); break;
        case GenreUC::GAV_ServiceWeb: question = LoadResString(SUCQuestionServiceWeb); break;
        case GenreUC::GAV_ClientEchangeData: question = LoadResString(SUCQuestionEchangeData); break;
        // A kind of client without a question of its own is not disconnected.
        default: return;
        }
    } else {
        question = LoadResString(SUCQuestionSelection);
    }
    if (MessageConfirmation(question, QString()) != mrYes) return;
    // the sessions chosen now, by their identifiers: a refill after each disconnection would
    // otherwise move other sessions under the rows still to be walked
    QList<TGUID> sessions;
    for (qsizetype i = lignes.size() - 1; i >= 0; --i) {
        TypeAffUtilisateurConnecte l;
        // Rights are tested here for each row, because a multiple selection has passed no test so
        // far. Two rows carrying the same session give a single call.
        if (FTable->LireArticle(lignes[i], l) && PeutDeconnecter(l) && !sessions.contains(l.IdSession)) sessions.append(l.IdSession);
    }
    if (sessions.isEmpty()) return;
    {
        // The action calls Actualiser after each disconnection, and this flag makes those calls
        // return at once. The guard lowers it even if a call throws; otherwise the list would stop
        // refreshing for good.
        FActualisationSuspendue = true;
        const auto fin = qScopeGuard([this] { FActualisationSuspendue = false; });
        for (const TGUID& s : sessions) FAction->Deconnecter(s, TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur);
    }
    // Outside the block, because the flag must be down for Actualiser to work. The selection is
    // cleared first, since the refill may put other sessions at the same ranks.
    ListeConnections->ViderSelection();
    Actualiser();
}

// Sends one request for the whole selection, not one per row. Rows the table can no longer read
// are skipped.
void TFrameUtilisateurConnecte::ListeConnectionsSurDemanderInfosClients()
{
    const QList<uint32_t> lignes = LignesSelectionnees();
    if (lignes.isEmpty() || !FAction) return;
    TypeSessionsClients sessions;
    for (const uint32_t n : lignes) {
        TypeAffUtilisateurConnecte l;
        if (!FTable->LireArticle(n, l)) continue;
        sessions.append(TypeSessionClient{l.IdSession, NomPosteDeSession(l.Poste)});
    }
    FAction->DemanderInfosClients(sessions);
}

void TFrameUtilisateurConnecte::ListeConnectionsBoutonFamillesClick(bool AEnfonce)
{
    // The flag is set before the refill so that the new tree is built with it. The old selection
    // is dropped because regrouping moves the rows.
    FTable->OrdonnerParMode = AEnfonce;
    ListeConnections->ViderSelection();
    Actualiser();
}

QString TFrameUtilisateurConnecte::ListeConnectionsSurAccederHint(uint32_t ANumero, ColUC AColonne) const
{
    TypeAffUtilisateurConnecte l;
    if (!FTable->LireArticle(ANumero, l)) return {};
    switch (AColonne) {
    case ColUC::TCUC_Poste: return l.Poste;
    case ColUC::TCUC_NomUtil: return l.StrIdentite;
    case ColUC::TCUC_Base: return l.StrBase;
    case ColUC::TCUC_EtatCnx:
        // Exclusive use is tested first, so it wins when both flags are set. With neither, the
        // hint is empty.
        if (l.ModeExclusif) return LoadResString(SUCHintModeExclusif);
        if (l.ModeExclusifVerrouille) return LoadResString(SUCHintModeExclusifVerrouille);
        return {};
    case ColUC::TCUC_Appli: return l.StrVersion;
    default: return {};
    }
}

// For the state column the condition matches the one in the hint handler, so a hint is forced
// there just when it has text.
bool TFrameUtilisateurConnecte::ListeConnectionsSurForcerHint(uint32_t ANumero, ColUC AColonne) const
{
    TypeAffUtilisateurConnecte l;
    if (!FTable->LireArticle(ANumero, l)) return false;
    if (AColonne == ColUC::TCUC_Appli) return true;
    return AColonne == ColUC::TCUC_EtatCnx && (l.ModeExclusif || l.ModeExclusifVerrouille);
}

QString TFrameUtilisateurConnecte::ListeConnectionsSurAccederInfoFantome() const
{
    const QList<uint32_t> lignes = LignesSelectionnees();
    return lignes.isEmpty() ? QStringLiteral("???") : TexteNomUtil(lignes[0]);
}

void TFrameUtilisateurConnecte::resizeEvent(QResizeEvent* AEvent)
{
    // Qt has already updated width() when this event arrives, so the computation below sees the
    // new size.
    inherited::resizeEvent(AEvent);
    VWSkinFramePostResize();
}

// Shares the remaining room in proportion to the present widths. With 600 left and columns of 100,
// 200 and 100, the sum is 400 and they become 150, 300 and 150.
void TFrameUtilisateurConnecte::VWSkinFramePostResize()
{
    // the fixed columns keep their widths; the others share the room left
    const QList<ColUC> variables{ColUC::TCUC_Poste, ColUC::TCUC_Base, ColUC::TCUC_NomUtil, ColUC::TCUC_Appli};
    int32_t place = width() - ListeConnections->GetLargeurHorsColonnes();
    for (const ColUC c : {ColUC::TCUC_Mode, ColUC::TCUC_EtatCnx, ColUC::TCUC_DureeCnx})
        place -= ListeConnections->GetLargeurColonne(NomColonneUtilisateurConnecte(c));
    int32_t somme = 0;
    for (const ColUC c : variables)
        if (ListeConnections->EstColonneAffichee(NomColonneUtilisateurConnecte(c)))
            somme += ListeConnections->GetLargeurColonne(NomColonneUtilisateurConnecte(c));
    // Leaves the widths alone when there is no room or no visible variable column, which also
    // rules out a division by zero.
    if (somme <= 0 || place <= 0) return;
    for (const ColUC c : variables) {
        const QString nom = NomColonneUtilisateurConnecte(c);
        if (!ListeConnections->EstColonneAffichee(nom)) continue;
        // The product is taken in 64 bits so it cannot overflow, and the division rounds down, so
        // the total does not exceed the room. The sum was fixed before the loop, so resizing one
        // column does not change the share of the next.
        ListeConnections->SetLargeurColonne(nom, int32_t(int64_t(ListeConnections->GetLargeurColonne(nom)) * place / somme));
    }
}

// ---------------------------------------------------------------- the actions

RefPtr<IServiceInfosServeur> GetServiceInfosServeur(TGestionServeurAdministreSignale* AEntite)
{
    const RefPtr<IInterlocuteur> invocateur = AEntite ? AEntite->GetInvocateur(2) : nullptr;
    // No entity, no channel or no proxy list is an ordinary case and gives null. A channel whose
    // server lacks the service raises below.
    if (!invocateur || !invocateur->GetListeProxies()) return nullptr;
    RefPtr<IInterface> proxy;
    if (!invocateur->GetListeProxies()->TryGetServiceDeGuid(GuidDInterface<IServiceInfosServeur>(), proxy))
        throw EProxyNonRecense_GraveNePasIgnorer(
            Format(LoadResString(SUCServiceNonRecense), {GuidDInterface<IServiceInfosServeur>().ToString()}));
    return Interroger<IServiceInfosServeur>(proxy);
}

// Turns the undeclared service into null, so callers have one case to test; other exceptions pass
// through. The service is looked up at each call and not kept, so a change of channel is taken
// into account.
RefPtr<IServiceInfosServeur> TActionUtilisateursConnectesAS::Service() const
{
    try {
        return GetServiceInfosServeur(FEntite);
    } catch (const EProxyNonRecense_GraveNePasIgnorer&) {
        return nullptr;
    }
}

void TActionUtilisateursConnectesAS::Deconnecter(const TGUID& AIdSession, TypeModeDeconnexionApplicatif AMode)
{
    const RefPtr<IServiceInfosServeur> s = Service();
    if (!s) return;
    s->DeconnecterClientConnecte(AIdSession, AMode);
    // Refreshes the registered display after the call, so it reads the list without the session.
    // During a group disconnection the frame ignores this and refills at the end.
    if (FActualisable) FActualisable->Actualiser();
}

void TActionUtilisateursConnectesAS::DemanderInfosClients(const TypeSessionsClients& ASessions)
{
    if (const RefPtr<IServiceInfosServeur> s = Service()) s->DemanderInfosClients(ASessions);
}
