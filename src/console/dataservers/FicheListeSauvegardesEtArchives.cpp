/*
 * Shows the backups and archives that a descendant class supplies, and hands the chosen row back
 * to it once the user has confirmed. Each showing empties the columns, refills two tables (the
 * list rows and the base in service) and builds one column per enumerator over them; the cell text
 * is worked out from those tables at drawing time. The columns hold plain pointers to the tables,
 * so they must go before the tables are replaced. The mode bits decide the button, the menu and
 * which read is made, so the mode has to be set before showing. The column layout is loaded at
 * each showing and saved at hiding.
 */
#include "console/dataservers/FicheListeSauvegardesEtArchives.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/containers/EntierAvecSeparateurMilliers.h"
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

VW_RESOURCESTRING(SListeSauvArchTitre, "Liste de sauvegardes et d'archives");
VW_RESOURCESTRING(SListeSauvArchFermer, "Fermer");
VW_RESOURCESTRING(SListeSauvArchConsulter, "Consulter");
VW_RESOURCESTRING(SListeSauvArchOuvrir, "Ouvrir");
VW_RESOURCESTRING(SListeSauvArchDonnees, "Données");
VW_RESOURCESTRING(SListeSauvArchArchive, "Archive");
VW_RESOURCESTRING(SListeSauvArchSauvegarde, "Sauvegarde");
VW_RESOURCESTRING(SListeSauvArchBaseActuelle, "Base actuelle");
// The %s receives the text of TexteDate. The kind is written into each sentence rather than
// inserted, because the French article changes with it: "de l'archive", "de la sauvegarde".
VW_RESOURCESTRING(SListeSauvArchConfirmerArchive,
                  "Confirmez-vous la mise en service de l'archive du %s à la place de la base actuelle ?");
VW_RESOURCESTRING(SListeSauvArchConfirmerSauvegarde,
                  "Confirmez-vous la mise en service de la sauvegarde du %s à la place de la base actuelle ?");
VW_RESOURCESTRING(SListeSauvArchTitreConfirmation, "Mise en service d'une base");

namespace {

using C = TypeColonneSauvegardesEtArchives;

// Maps a counter column to its field in the identity card. The switch has no default on purpose of
// use: a compiler that checks enum switches can then point out a new column with no case here,
// which would otherwise show 0.
int64_t Compteur(C AColonne, const TypeIdentite& I)
{
    switch (AColonne) {
    case C::ColSA_Matiere: return I.NbMatieres;
    case C::ColSA_Modules: return I.NbModules;
    case C::ColSA_Cursus: return I.NbCursus;
    case C::ColSA_Profs: return I.NbProfs;
    case C::ColSA_Classes: return I.NbClasses;
    case C::ColSA_TDS: return I.NbTDs;
    case C::ColSA_Options: return I.NbOptions;
    case C::ColSA_Groupes: return I.NbGroupes;
    case C::ColSA_Salles: return I.NbSalles;
    case C::ColSA_Sites: return I.NbSites;
    case C::ColSA_Eleves: return I.NbEleves;
    case C::ColSA_Responsables: return I.NbResponsables;
    case C::ColSA_Appariteurs: return I.NbAppariteurs;
    case C::ColSA_Cours: return I.NbCours;
    case C::ColSA_Demandes: return I.NbDemandes;
    case C::ColSA_Oraux: return I.NbOraux;
    case C::ColSA_Calendriers: return I.NbCalendriers;
    case C::ColSA_Familles: return I.NbFamilles;
    case C::ColSA_ServicesEnseignement: return I.NbServicesEnseignement;
    case C::ColSA_Programmes: return I.NbProgrammes;
    case C::ColSA_QCM: return I.NbQCM;
    case C::ColSA_Evaluations: return I.NbEvalutaionsDesCours;
    case C::ColSA_Devoirs: return I.NbDevoirs;
    case C::ColSA_Notes: return I.NbNotes;
    case C::ColSA_Appreciations: return I.NbAppreciations;
    case C::ColSA_CalendriersNotation: return I.NbCalendriersNotation;
    case C::ColSA_Absences: return I.NbAbsencesEleves;
    case C::ColSA_Retards: return I.NbRetards;
    case C::ColSA_Dispenses: return I.NbDispenses;
    case C::ColSA_Stages: return I.NbStages;
    case C::ColSA_Entreprises: return I.NbEntreprises;
    case C::ColSA_Contacts: return I.NbContacts;
    case C::ColSA_ModelesDocuments: return I.NbModelesDocuments;
    case C::ColSA_SMSTypes: return I.NbSMSTypes;
    case C::ColSA_PanneauxLumineux: return I.NbPanneauxLumineux;
    // These two columns hold no counter; TexteCelluleSauvegardesEtArchives answers for them before
    // it gets here.
    case C::ColSA_Type:
    case C::ColSA_Date: break;
    }
    return 0;
}

// Turns a date counted in days, with the time as the fraction, into text with a two-digit year and
// two spaces before the time. For example 1.5 becomes 129600000 ms after 30 December 1899, which
// gives "31/12/99  12:00" with a slash as separator.
QString TexteDate(TDateTime ADate)
{
    // NaN and infinities have no usable rounded value, so they give an empty text before llround
    // is reached.
    if (!std::isfinite(ADate)) return {};
    // Rounded rather than truncated: a time such as 10:20 has no exact binary fraction, and
    // truncation could fall a millisecond short and display the minute before.
    const QDateTime d = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(std::llround(ADate * 86400000.0)));
    const QChar c = FormatSettings().DateSeparator;
    // An unset or blank separator falls back to a slash, so the day, month and year never run
    // together.
    const QString sep = c.isNull() || c.isSpace() ? QStringLiteral("/") : QString(c);
    // The separator goes in between single quotes, so Qt copies it as it is instead of reading it
    // as a format letter. Both %1 are replaced by the one arg call.
    return d.toString(QStringLiteral("dd'%1'MM'%1'yy").arg(sep)) + QStringLiteral("  ") + d.toString(QStringLiteral("hh:mm"));
}

} // namespace

// Used for the list's rows and for the fixed bottom row alike, so both show a value in the same
// form. Every column other than type and date falls to the default branch and is written as a
// counter with thousands separators.
QString TexteCelluleSauvegardesEtArchives(TypeColonneSauvegardesEtArchives AColonne, const TypeAffichageListeArchi& ARow)
{
    switch (AColonne) {
    case C::ColSA_Type:
        switch (ARow.TypeArchi) {
        case TypeEnumereTypeArchi::ETA_Archive: return LoadResString(SListeSauvArchArchive);
        case TypeEnumereTypeArchi::ETA_Sauvegarde: return LoadResString(SListeSauvArchSauvegarde);
        case TypeEnumereTypeArchi::ETA_BaseCourante: return LoadResString(SListeSauvArchBaseActuelle);
        }
        // Reached only for a kind outside the three cases above; the cell then stays blank.
        return {};
    case C::ColSA_Date: return TexteDate(ARow.DateArchi);
    default: return EntierAvecSeparateurMilliers(Compteur(AColonne, ARow.Identite));
    }
}

// --- the column

TInfoColonneMDListeSauvegardesEtArchives::TInfoColonneMDListeSauvegardesEtArchives(TVWSkinListe* AListe,
                                                                                   TXiAffichageListeArchi* ATableAffichage,
                                                                                   TXiAffichageListeArchi* ATableAffBaseCourante,
                                                                                   TypeColonneSauvegardesEtArchives AColonne)
    : TInfoColonneMDCommun(ParTitre{}, AListe, {}, TUtilitaireColonneSauvegardesEtArchives::NomColonne(AColonne),
                           TUtilitaireColonneSauvegardesEtArchives::LibelleColonne(AColonne),
                           TUtilitaireColonneSauvegardesEtArchives::LibelleColonne(AColonne),
                           TUtilitaireColonneSauvegardesEtArchives::LargeurParDefaut(AColonne), QString(),
                           TUtilitaireColonneSauvegardesEtArchives::EstToujoursVisible(AColonne), nullptr),
      FGenreColonne(AColonne), FTableAffichage(ATableAffichage), FTableAffBaseCourante(ATableAffBaseCourante)
{
    // Set in the body because an inherited member cannot appear in this constructor's initializer
    // list.
    TitreLong = TUtilitaireColonneSauvegardesEtArchives::LibelleColonne(AColonne);
    SetEditable(false);
    Autorisee = true;
}

// Draws one data cell from the table, with counters aligned right and type and date aligned left.
void TInfoColonneMDListeSauvegardesEtArchives::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste() || !FTableAffichage) return;
    // ARow also counts the title rows, while the table starts at 0: with two fixed rows, grid row
    // 2 is article 0. No upper bound is tested here, so the list's row count must match the
    // table's article count, as VWSkinFormArrondieShow sets it.
    const TypeAffichageListeArchi ligne = FTableAffichage->ArticleAPosition(ARow - Liste()->FixedRows());
    const bool nombre = FGenreColonne != C::ColSA_Type && FGenreColonne != C::ColSA_Date;
    TRect r;
    Liste()->Dessin().DrawStdCell(r, ARect, TexteCelluleSauvegardesEtArchives(FGenreColonne, ligne), AState,
                                  nombre ? TAlignment::taRightJustify : TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid,
                                  TVerticalAlignment::taVerticalCenter, -1);
}

// The row argument is ignored because the table of the base in service holds a single article, at
// position 0.
void TInfoColonneMDListeSauvegardesEtArchives::DessinerFixedBottomRow(int32_t, int32_t, const TRect& ACellRect, TListOkTDrawState AState)
{
    if (!Liste() || !FTableAffBaseCourante) return;
    const TypeAffichageListeArchi ligne = FTableAffBaseCourante->ArticleAPosition(0);
    const bool nombre = FGenreColonne != C::ColSA_Type && FGenreColonne != C::ColSA_Date;
    TRect r;
    Liste()->Dessin().DrawTotalCell(r, ACellRect, TexteCelluleSauvegardesEtArchives(FGenreColonne, ligne), AState,
                                    nombre ? TAlignment::taRightJustify : TAlignment::taLeftJustify, TypeTotalStyle::tsDarkTotal, {},
                                    clNone);
}

// --- the window

TFicheListeSauvegardesEtArchives::TFicheListeSauvegardesEtArchives(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheListeSauvegardesEtArchives"));
    SetPosition(TPosition::poMainFormCenter);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(6, 6, 6, 6);
    ListeArchives = new TVWSkinListe(Contenu());
    ListeArchives->setObjectName(QStringLiteral("ListeArchives"));
    colonne->addWidget(ListeArchives, 1);
    PanelBouton = new QWidget(Contenu());
    PanelBouton->setObjectName(QStringLiteral("PanelBouton"));
    PanelBouton->setFixedHeight(36);
    BtnOuvrir = new TVWButton(PanelBouton);
    BtnOuvrir->setObjectName(QStringLiteral("BtnOuvrir"));
    BtnOuvrir->setGeometry(0, 6, 100, 26);
    BtnClose = new TVWButton(PanelBouton);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setGeometry(110, 6, 100, 26);
    BtnClose->ModalResult = mrCancel;
    colonne->addWidget(PanelBouton);
    // Last, because FormCreate wires handlers to the list and to both buttons, which must exist by
    // then.
    FormCreate();
}

TFicheListeSauvegardesEtArchives::~TFicheListeSauvegardesEtArchives() = default;

void TFicheListeSauvegardesEtArchives::hideEvent(QHideEvent* AEvent)
{
    // saved when the window closes: the store is the descendant's, gone by the base's destructor
    SauverDisposition();
    TVWSkinForm::hideEvent(AEvent);
}

void TFicheListeSauvegardesEtArchives::FormCreate()
{
    FMode = 0;
    setWindowTitle(LoadResString(SListeSauvArchTitre));
    BtnClose->SetCaption(LoadResString(SListeSauvArchFermer));
    ListeArchives->GetMenuPopup()->OnInitBeforePopup = TNotifyEvent::De<&TFicheListeSauvegardesEtArchives::InitialiserMenu>(this);
    ListeArchives->SurSelection = [this](QObject*) { ListeArchivesSurSelection(); };
    ListeArchives->OnBoutonCleClick = [this](QObject*) { ListeArchivesBoutonCleClick(); };
    ListeArchives->SetAvecBouton(TypeBoutonInterne::bCle, true);
    BtnOuvrir->OnClick = TNotifyEvent::De<&TFicheListeSauvegardesEtArchives::BtnOuvrirClick>(this);
    // Double clicks arrive at the inner grid, not at the list that wraps it, so the filter is set
    // on the grid.
    ListeArchives->Liste()->installEventFilter(this);
    // Mode 0 takes the branch that asks for no caption. This matters inside the constructor, where
    // a call to a virtual caption method would not reach a descendant's override.
    AffecterMode(0);
}

QString TFicheListeSauvegardesEtArchives::LibelleConsulter()
{
    return LoadResString(SListeSauvArchConsulter);
}

QString TFicheListeSauvegardesEtArchives::LibelleOuvrir()
{
    return LoadResString(SListeSauvArchOuvrir);
}

// Consultation is tested first and wins when both bits are set: mode 6 shows "Consulter", while
// mode 5 (period and putting into service) shows "Ouvrir". The period bit changes nothing here; it
// is read when the rows are loaded, so changing it on a visible window takes effect only when the
// list is read again.
void TFicheListeSauvegardesEtArchives::AffecterMode(uint8_t AMode)
{
    FMode = AMode;
    if (AMode & ModeConsultation) {
        // no screen of the console consults an archive
        BtnOuvrir->setVisible(true);
        BtnOuvrir->setEnabled(false);
        BtnOuvrir->SetCaption(LibelleConsulter());
        BtnClose->move(110, BtnClose->y());
    } else if (AMode & ModeMiseEnService) {
        BtnOuvrir->setVisible(true);
        BtnOuvrir->setEnabled(false);
        BtnOuvrir->SetCaption(LibelleOuvrir());
        BtnClose->move(110, BtnClose->y());
    } else {
        // With the first button hidden, the close button moves to its place so that no gap is left
        // on the left.
        BtnOuvrir->setVisible(false);
        BtnClose->move(BtnOuvrir->x(), BtnClose->y());
    }
}

void TFicheListeSauvegardesEtArchives::showEvent(QShowEvent* AEvent)
{
    VWSkinFormArrondieShow();
    TVWSkinForm::showEvent(AEvent);
}

// Rebuilds everything from scratch, so it can run again at each showing. The order counts: columns
// out, tables replaced, columns in, row counts, default visibility, saved layout, then the size,
// which depends on the columns finally shown.
void TFicheListeSauvegardesEtArchives::VWSkinFormArrondieShow()
{
    // The columns of an earlier showing point at the tables that the two resets below destroy;
    // emptying the list first keeps none of them on a freed table.
    ListeArchives->ViderColonnes();
    ListeArchives->SetNombreFixedBottomRows(1);
    ListeArchives->SetColonneTitreFixedBottomRows(0);
    FTableAffichage.reset(NewObject<TXiAffichageListeArchi>());
    const TArrayOfTypeAffichageListeArchi lignes = (FMode & ModePeriode) ? LireListeSurPeriode(0, 0) : LireListe();
    for (const TypeAffichageListeArchi& l : lignes) FTableAffichage->Creer(l);
    FTableAffBaseCourante.reset(NewObject<TXiAffichageListeArchi>());
    FTableAffBaseCourante->Creer(LireArticleBaseCourante());
    // The returned pointer can be dropped because the constructor adds the column to the list. The
    // loop relies on the enumerators following one another without a gap between Min and Max.
    for (int32_t i = TraitsEnum<C>::Min; i <= TraitsEnum<C>::Max; ++i)
        TInfoColonneMDListeSauvegardesEtArchives::CreateSauvArch(ListeArchives, FTableAffichage.get(), FTableAffBaseCourante.get(), C(i));
    // one "Données" title over the counters on the first title row; "Type" and "Date", in no
    // group, are drawn over both title rows
    TVelloriaListe* grille = ListeArchives->Liste();
    // Clears the groups of an earlier showing before the loop adds the columns again.
    grille->ViderGroupes(false);
    for (int32_t i = TraitsEnum<C>::Min; i <= TraitsEnum<C>::Max; ++i)
        if (C(i) != C::ColSA_Type && C(i) != C::ColSA_Date)
            grille->AjouterColonneAuGroupe(TUtilitaireColonneSauvegardesEtArchives::NomColonne(C(i)), 1, 0,
                                           LoadResString(SListeSauvArchDonnees));
    ListeArchives->SetFixedCols(0);
    // the two title rows first: the count is of data rows
    ListeArchives->SetFixedRows(2);
    ListeArchives->AffecterNombreLignes(FTableAffichage->NbArticles(), 0, 0);
    // The defaults come before the saved layout is loaded, so that they stand where there is no
    // store and the user's own choice is applied over them where there is one.
    for (int32_t i = TraitsEnum<C>::Min; i <= TraitsEnum<C>::Max; ++i)
        ListeArchives->SetColonneAffichee(TUtilitaireColonneSauvegardesEtArchives::NomColonne(C(i)),
                                          TUtilitaireColonneSauvegardesEtArchives::VisibleParDefaut(C(i)));
    if (IPersistanceColonnes* p = GetPersonnalisationListe(QLatin1String(GuidListe))) ListeArchives->ChargerColonnes(p, MasqueAspect);
    // From here on the columns are complete and SauverDisposition may write them, even if no store
    // was available for loading.
    FColonnesChargees = true;
    ListeArchives->AppliquerColonnes();
    // Called directly so that the button matches the selection as it stands after the rebuild.
    ListeArchivesSurSelection();
    AjusterTaille();
}

void TFicheListeSauvegardesEtArchives::SauverDisposition()
{
    // Before the first complete showing the list has no columns of its own to save; writing then
    // would replace the user's stored layout with an empty one.
    if (!FColonnesChargees) return;
    if (IPersistanceColonnes* p = GetPersonnalisationListe(QLatin1String(GuidListe))) ListeArchives->SauverColonnes(p, MasqueAspect);
}

// Fits the window to the list's ideal size, capped at four fifths of a reference and never below
// 320 by 160. The reference is the parent's window, else the active window, else the screen's
// available area, else 1280 by 960. With that last one the caps are 1024 and 768, so an ideal
// width of 1500 gives 1024. The minimum is applied last and wins over the cap on a very small
// reference.
void TFicheListeSauvegardesEtArchives::AjusterTaille()
{
    QWidget* principale = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    QSize reference = principale ? principale->size() : QSize(1280, 960);
    if (!principale)
        if (QScreen* e = QGuiApplication::primaryScreen()) reference = e->availableSize();
    // The 12 is the layout's left and right margins of 6; the height below adds the same for top
    // and bottom.
    const int32_t largeur = std::min(ListeArchives->GetLargeurIdeale() + 12, reference.width() * 4 / 5);
    int32_t ideale = ListeArchives->GetHauteurIdeale();
    // a loading error is written in the list's free zone, under the titles: room for it
    if (TInfosZoneLibre* z = ListeArchives->GetZoneLibre(); z && z->Visible()) ideale += ListeArchives->GetHauteurPourNLignes(3);
    const int32_t hauteur = std::min(ideale + PanelBouton->height() + 12, reference.height() * 4 / 5);
    resize(std::max(largeur, 320), std::max(hauteur, 160));
}

// Looks only at the first selected row, even if several are selected. On false, AArticle is left
// as the caller passed it.
bool TFicheListeSauvegardesEtArchives::ArticleSelectionne(TypeAffichageListeArchi& AArticle) const
{
    if (!FTableAffichage || ListeArchives->GetNombreLignesSelectionnees() == 0) return false;
    const int32_t numero = int32_t(ListeArchives->GetLigneSelectionnee(1));
    // The selection counts from 1 and the table from 0, so with 5 articles the numbers 1 to 5 are
    // accepted and become positions 0 to 4.
    if (numero < 1 || numero > FTableAffichage->NbArticles()) return false;
    AArticle = FTableAffichage->ArticleAPosition(numero - 1);
    return true;
}

// Any kind other than an archive takes the backup wording. The date is written exactly as in the
// list, so the user can match the question to the row.
QString TFicheListeSauvegardesEtArchives::TexteConfirmationMiseEnService(const TypeAffichageListeArchi& AArticle)
{
    const bool archive = AArticle.TypeArchi == TypeEnumereTypeArchi::ETA_Archive;
    return Format(LoadResString(archive ? SListeSauvArchConfirmerArchive : SListeSauvArchConfirmerSauvegarde),
                  {TexteDate(AArticle.DateArchi)});
}

bool TFicheListeSauvegardesEtArchives::BtnRestauBaseClick()
{
    // The row is copied before the question is asked, so the article named in the question is the
    // one passed on afterwards.
    TypeAffichageListeArchi article;
    if (!ArticleSelectionne(article)) return false;
    // the base teachers work on is replaced: never on one careless click
    if (MessageConfirmation(TexteConfirmationMiseEnService(article), LoadResString(SListeSauvArchTitreConfirmation)) != mrYes) return false;
    // The call returns nothing, so the true below means that the request was made, not that it
    // succeeded.
    MettreEnServiceArchive(article.CheminCompletBase, article.Format, article.TypeArchi, article.DateArchi);
    return true;
}

void TFicheListeSauvegardesEtArchives::BtnOuvrirClick(QObject*)
{
    // the window closes once a row went into service; after a No the administrator may choose another
    if (BtnRestauBaseClick() && isVisible()) done(mrCancel);
}

void TFicheListeSauvegardesEtArchives::ListeArchivesDblClick(int32_t X, int32_t Y)
{
    // The consultation bit blocks the double click even when the other bit is set, in line with
    // the priority in AffecterMode.
    if (!(FMode & ModeMiseEnService) || (FMode & ModeConsultation)) return;
    const TListCoord cellule = ListeArchives->MouseCoord(X, Y);
    // Double clicks on the titles are ignored: with two fixed rows, Y of 0 or 1 is refused and 2
    // is the first data row.
    if (cellule.Y < ListeArchives->Liste()->FixedRows() || ListeArchives->GetNombreLignesSelectionnees() == 0) return;
    BtnOuvrirClick(nullptr);
}

bool TFicheListeSauvegardesEtArchives::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // the base form filters its own events before the list exists
    if (ListeArchives && AObjet == ListeArchives->Liste() && AEvent->type() == QEvent::MouseButtonDblClick) {
        const auto* e = static_cast<QMouseEvent*>(AEvent);
        if (e->button() == Qt::LeftButton) {
            // after the grid's own handling of the press (the row it selects); the question is
            // asked outside the mouse handling
            const QPoint p = e->position().toPoint();
            // The position is copied because the event is gone by the time the lambda runs.
            // Passing this as context makes Qt drop the call if the window is destroyed first.
            QTimer::singleShot(0, this, [this, p] { ListeArchivesDblClick(p.x(), p.y()); });
        }
    }
    // The double click is not consumed here, so the grid still receives it unless the base form's
    // filter stops it.
    return TVWSkinForm::eventFilter(AObjet, AEvent);
}

void TFicheListeSauvegardesEtArchives::ListeArchivesSurSelection()
{
    BtnOuvrir->setEnabled(ListeArchives->GetNombreLignesSelectionnees() > 0);
}

void TFicheListeSauvegardesEtArchives::ListeArchivesBoutonCleClick()
{
    // When the customizing returns false, nothing is saved or resized.
    if (!ListeArchives->PersonnaliserListe(nullptr)) return;
    SauverDisposition();
    // The columns may have changed in number or width, so the window is fitted again.
    AjusterTaille();
}

// Runs before each popup and rebuilds the menu for the current mode; without the clear, entries
// would pile up. The two bits are tested separately here, so mode 6 gives both entries although
// the button shows only one.
void TFicheListeSauvegardesEtArchives::InitialiserMenu(QObject*)
{
    TVWPopupMenu* menu = ListeArchives->GetMenuPopup();
    menu->clear();
    if (FMode & ModeConsultation) menu->addAction(LibelleConsulter())->setEnabled(true);
    if (FMode & ModeMiseEnService) {
        QAction* a = menu->addAction(LibelleOuvrir());
        a->setEnabled(true);
        // Connected to BtnRestauBaseClick rather than BtnOuvrirClick, so this path asks the same
        // question but does not itself close the window.
        QObject::connect(a, &QAction::triggered, this, [this] { BtnRestauBaseClick(); });
    }
}
