/*
 * Shows the source's data as a grid in which each column can be tied to an import field, and
 * displays what a simulated import would do with each cell. An Attacher method sets the source and
 * the correspondence, then Reconstruire builds the columns, runs the simulation and sizes the
 * grid. Drawing and hints read the results from FViewSimulation cell by cell. A title click opens
 * the association menu; the choice goes through ChoisirChamp, which updates the correspondence,
 * simulates again and calls FSurModification. Rows are counted from 1 in the simulation, while the
 * grid counts its title rows first.
 */
#include "console/users/import/FrameImportSelectionChamps.h"
#include "console/users/import/FicheImportSelectionChamps.h"

#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "baseutilisateurs/import/SourceImportAvecSelection.h"
#include "core/ResourceString.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>
#include <algorithm>

VW_RESOURCESTRING(SChampsObligatoires, "* Au moins un de ces champs est obligatoire");
VW_RESOURCESTRING(SChampsManquants, "%d champ(s) manquant(s).");
VW_RESOURCESTRING(SAAssocier, "A associer");
VW_RESOURCESTRING(SAjouterCategorie, "Ajouter %s");
VW_RESOURCESTRING(SVide, "<vide>");
VW_RESOURCESTRING(SVerdictModifie, "Ce champ sera modifié !");
VW_RESOURCESTRING(SVerdictNonImporte, "Ce champ ne sera pas importé !");
VW_RESOURCESTRING(SVerdictLigneNonImportee, "Cette ligne ne sera pas importée !");
VW_RESOURCESTRING(SVerdictImportImpossible, "Import impossible");
VW_RESOURCESTRING(SVerdictNonTraitee, "Cette ligne ne sera pas traitée.");
VW_RESOURCESTRING(SVerdictAttention, "Attention :");

namespace {

// the orange of the advice (RGB FF A5 00), as the list's colours are written
constexpr TColor CouleurConseil = 0x00A5FF;

// Names of the dynamic properties that RemplirMenu sets on the actions and TStyleMenuChamps reads
// when drawing; both sides must use the same names.
const char* const ProprieteObligatoire = "vw_obligatoire";
const char* const ProprieteManquant = "vw_manquant";

// Draws the association menu's items: a left margin as wide as a check mark that holds "*" for a
// required field, the label red when the field is missing.
class TStyleMenuChamps : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // Finds the action behind the item being drawn through its position in the menu, as the style
    // option does not carry it. Actions without the required-field property, such as the entry
    // that removes an association, are drawn in the ordinary way.
    void drawControl(ControlElement AElement, const QStyleOption* AOption, QPainter* APainter, const QWidget* AWidget) const override
    {
        const auto* menu = qobject_cast<const QMenu*>(AWidget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(AOption);
        if (AElement != CE_MenuItem || !menu || !item || item->menuItemType == QStyleOptionMenuItem::Separator) {
            QProxyStyle::drawControl(AElement, AOption, APainter, AWidget);
            return;
        }
        QAction* action = menu->actionAt(item->rect.center());
        if (!action || !action->property(ProprieteObligatoire).isValid()) {
            QProxyStyle::drawControl(AElement, AOption, APainter, AWidget);
            return;
        }
        // The option is const and belongs to the caller, so the red goes into a copy. Three
        // palette roles are set because styles differ in the role they use for menu text.
        QStyleOptionMenuItem copie(*item);
        if (action->property(ProprieteManquant).toBool())
            copie.palette.setColor(QPalette::Text, QColor(255, 0, 0)), copie.palette.setColor(QPalette::ButtonText, QColor(255, 0, 0)),
                copie.palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        QProxyStyle::drawControl(AElement, &copie, APainter, AWidget);
        // The star is painted after the item, otherwise the item's background would cover it. Its
        // pen follows the selection state so that it matches the label.
        if (action->property(ProprieteObligatoire).toBool()) {
            const int marge = pixelMetric(PM_IndicatorWidth, AOption, AWidget);
            const QRect r(item->rect.left(), item->rect.top(), marge, item->rect.height());
            APainter->save();
            APainter->setPen(copie.palette.color((item->state & State_Selected) ? QPalette::HighlightedText : QPalette::Text));
            APainter->drawText(r, Qt::AlignCenter, QStringLiteral("*"));
            APainter->restore();
        }
    }
};

} // namespace

// Turns a simulation verdict into the first line of the hint, the text colour, the font style and
// whether the cell looks not editable. SEI_OK keeps the default aspect, whose empty hint line lets
// HintCellule show the message alone.
TypeAspectVerdict AspectVerdict(TypeSolutionErreurImportation ACode)
{
    using S = TypeSolutionErreurImportation;
    TypeAspectVerdict a;
    switch (ACode) {
    case S::SEI_OK: break;
    case S::SEI_Modification:
        a = {LoadResString(SVerdictModifie), clRed, {TFontStyle::fsItalic}, false};
        break;
    case S::SEI_AIgnorer:
    case S::SEI_ValeurDefaut:
        a = {LoadResString(SVerdictNonImporte), clRed, {TFontStyle::fsItalic}, false};
        break;
    case S::SEI_PasDeSolution:
        a = {LoadResString(SVerdictLigneNonImportee), clRed, {TFontStyle::fsBold}, false};
        break;
    case S::SEI_ImportImpossible:
        a = {LoadResString(SVerdictImportImpossible), clRed, {TFontStyle::fsBold}, false};
        break;
    case S::SEI_NonTraite:
        a = {LoadResString(SVerdictNonTraitee), clNone, {TFontStyle::fsItalic}, true};
        break;
    case S::SEI_Conseil:
        a = {LoadResString(SVerdictAttention), CouleurConseil, {TFontStyle::fsItalic}, false};
        break;
    }
    return a;
}

// ---- The columns

TInfoColonneAffListe::TInfoColonneAffListe(TFrameImportSelectionChamps* AFiche, TVWSkinListe* AListe, const QString& ANom)
    : TVWInfoColonneClientGraphique(ParNom{}, AListe, {}, ANom, TFrameImportSelectionChamps::LargeurInitialeColonne, QString()),
      FFiche(AFiche)
{
    Autorisee = true;
}

// The column passes itself along, so the frame finds the data by the column's name and not by its
// position, which shifts when columns are hidden or removed.
void TInfoColonneAffListe::DessinerCellule(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    FFiche->DessinerCelluleDonnee(this, ACol, ARow, ARect, AState);
}

void TInfoColonneAffListe::DessinerCelluleTitre(int32_t ACol, int32_t ARow, TRect& ARect, TListOkTDrawState)
{
    FFiche->DessinerTitreColonne(this, ACol, ARow, ARect);
}

// ---- The frame

TFrameImportSelectionChamps::TFrameImportSelectionChamps(QWidget* AOwner) : inherited(AOwner)
{
    setObjectName(QStringLiteral("FrameImportSelectionChamps"));
    auto* disposition = new QVBoxLayout(Contenu());
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    AffListe = new TVWSkinListe(Contenu());
    AffListe->setObjectName(QStringLiteral("AffListe"));
    AffListe->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    AffListe->ViderColonnes();
    AffListe->SetFixedCols(0);
    AffListe->SetFixedRows(1);
    // The grid's own selection is off; the frame keeps a current column in FColonneCourante and
    // has its cells drawn as selected.
    AffListe->SetOkTOptions(TOkTOptions{TOkTOption::SansSelection});
    TListOptions options = AffListe->GetOptions();
    options.Inclure(TListOption::goColSizing);
    AffListe->SetOptions(options);
    AffListe->AffecterNombreLignes(0, 0, 0);
    disposition->addWidget(AffListe, 1);
    PanelMessage = new TVWSkinPanel(Contenu());
    PanelMessage->setObjectName(QStringLiteral("PanelMessage"));
    auto* message = new QHBoxLayout(PanelMessage);
    message->setContentsMargins(4, 2, 4, 2);
    message->setSpacing(10);
    LabelChampsObligatoires = new TVWLabel(PanelMessage);
    LabelChampsObligatoires->setObjectName(QStringLiteral("LabelChampsObligatoires"));
    LabelChampsObligatoires->SetCaption(LoadResString(SChampsObligatoires));
    message->addWidget(LabelChampsObligatoires);
    LabelMessageErreur = new TVWLabel(PanelMessage);
    LabelMessageErreur->setObjectName(QStringLiteral("LabelMessageErreur"));
    TFont police = LabelMessageErreur->Font();
    police.Color = clRed;
    LabelMessageErreur->SetFont(police);
    message->addWidget(LabelMessageErreur, 1);
    disposition->addWidget(PanelMessage);

    // opened only from a title click, never by a right click
    PopupChoixColonne = new QMenu(this);
    PopupChoixColonne->setObjectName(QStringLiteral("PopupChoixColonne"));
    // Giving the style's name makes the proxy create its own base style. Passing the application's
    // style object instead would make the proxy its owner.
    auto* style = new TStyleMenuChamps(QApplication::style()->name());
    // setStyle does not take ownership, so the menu is made the parent and deletes the style when
    // it goes.
    style->setParent(PopupChoixColonne);
    PopupChoixColonne->setStyle(style);
    QObject::connect(PopupChoixColonne, &QMenu::triggered, this, [this](QAction* a) { SurChoixMenu(a); });

    AffListe->OnMouseDown = [this](QObject*, Qt::MouseButton ABouton, Qt::KeyboardModifiers, int32_t AX, int32_t AY) {
        SurMouseDown(ABouton, AX, AY);
    };
    AffListe->OnKeyDown = [this](QObject*, int32_t& AKey, Qt::KeyboardModifiers AModificateurs) { SurKeyDown(AKey, AModificateurs); };
    AffListe->SurTailleColonneChangee = [this](QObject*, int32_t) {
        // the grid says which column only by number: every shown column's width is taken again
        for (int32_t c = 0; c < AffListe->Liste()->ColCount(); ++c) AffListeSurTailleColonneChangee(c);
    };
    // The hint is looked up by column name; a position with no column gives an empty text.
    AffListe->SurAccederHint = [this](QObject*, int32_t ACol, int32_t ARow, const QString&, int32_t&) {
        TAbstractInfoColonne* colonne = AffListe->Liste()->GetInfoColonne(ACol);
        return colonne ? HintCellule(colonne->Nom, ARow) : QString();
    };
    // Asks for a hint on cells whose verdict is not SEI_OK, so that a problem is explained even
    // when the value fits in its cell.
    AffListe->SurForcerHint = [this](QObject*, int32_t ANumLigne, const QString& ANomCol) {
        if (!FViewSimulation) return false;
        QString valeur, message;
        TypeSolutionErreurImportation code = TypeSolutionErreurImportation::SEI_OK;
        FViewSimulation->GetInfosChamp(ANomCol, ANumLigne - AffListe->Liste()->FixedRows() + 1, valeur, code, message);
        return code != TypeSolutionErreurImportation::SEI_OK;
    };
    // The message line stays hidden until Reconstruire has a result to show.
    PanelMessage->setVisible(false);
}

TFrameImportSelectionChamps::~TFrameImportSelectionChamps()
{
    // the grid's columns call back into the frame while they go
    AffListe->ViderColonnes();
}

// The number of title rows is read from the grid, 1 at first and 2 after ConfigurerListeLDAP, so
// the row conversions follow the mode without a second setting to keep in step.
int32_t TFrameImportSelectionChamps::NbLignesTitre() const
{
    return AffListe->Liste()->FixedRows();
}

// Moves the frame into AParent and creates a layout there if it has none. The final show is needed
// because setParent hides a widget. A null parent makes the frame a window of its own.
void TFrameImportSelectionChamps::PlacerDans(QWidget* AParent)
{
    setParent(AParent);
    if (AParent) {
        if (!AParent->layout()) {
            auto* l = new QVBoxLayout(AParent);
            l->setContentsMargins(0, 0, 0, 0);
        }
        AParent->layout()->addWidget(this);
    }
    show();
}

// Empties the grid and hides it. From then on GetCorrespondance returns null, until Reconstruire
// shows the grid again.
void TFrameImportSelectionChamps::ViderAffichage()
{
    AffListe->setVisible(false);
    AffListe->ViderColonnes();
    AffListe->AffecterNombreLignes(0, 0, 0);
    PanelMessage->setVisible(false);
}

TCorrespondanceImport* TFrameImportSelectionChamps::GetCorrespondance()
{
    // isHidden is true when the grid itself was hidden, not when a parent is not yet shown, so the
    // correspondence is available before the dialog appears.
    return AffListe->isHidden() ? nullptr : FCorrespondance;
}

// The static local is created at the first call and shared by all frames.
TObservateurChoixColonnes& ObservateurChoixColonnes()
{
    static TObservateurChoixColonnes o;
    return o;
}

// After the swap the parameter holds the former observer, which is returned so that the caller can
// put it back later.
TObservateurChoixColonnes DefinirObservateurChoixColonnes(TObservateurChoixColonnes AObservateur)
{
    std::swap(ObservateurChoixColonnes(), AObservateur);
    return AObservateur;
}

// Switches the grid to directory mode: a second title row for the source's column name, deletion
// of columns by key, and a button that opens the field choice.
void TFrameImportSelectionChamps::ConfigurerListeLDAP()
{
    AffListe->SetOkTOptions(TOkTOptions{TOkTOption::AvecSuppression, TOkTOption::SansSelection});
    AffListe->SetFixedRows(2);
    FModeLDAP = true;
    AffListe->SetAvecBouton(TypeBoutonInterne::bCle, true);
    AffListe->OnBoutonCleClick = [this](QObject*) { ButtonChoixColonnesClick(); };
    AffListe->Invalidate();
}

void TFrameImportSelectionChamps::ButtonChoixColonnesClick()
{
    auto* source = dynamic_cast<TSourceImportAvecSelection*>(FSource);
    // A source that offers no field selection, or a null one, fails the cast, and the button then
    // does nothing.
    if (!source || !FCorrespondance) return;
    std::unique_ptr<TFicheImportSelectionChamps> fiche(CreerFiche<TFicheImportSelectionChamps>(window()));
    if (TVWSkinListeBoutonImage* bouton = AffListe->GetBouton(TypeBoutonInterne::bCle)) {
        const QPoint coin = bouton->mapToGlobal(QPoint(0, 0));
        // The dialog uses just the left and top of this rectangle, so the size given has no effect
        // on its position.
        fiche->SetPositionSouhaitee(QRect(coin, QSize(10, 20)));
    }
    // Without a view the type falls back to tsiLDAP, for which Preparer does list the fields.
    const TypeSourceImport type = FViewSimulation ? FViewSimulation->TypeSource() : TypeSourceImport::tsiLDAP;
    fiche->Preparer(type, source, FCorrespondanceReference);
    // The observer receives the dialog once it is filled and before exec blocks, which lets it act
    // on the rows or tick boxes.
    if (ObservateurChoixColonnes()) ObservateurChoixColonnes()(fiche.get());
    // Leaving by any way other than OK returns here, before the source's columns, the grid or the
    // change notification are touched.
    if (fiche->exec() != mrOk) return;
    // the source reads its new columns: a new working correspondence over them
    std::unique_ptr<TCorrespondanceImport> nouvelle(FCorrespondance);
    FSource->InitialiserCorrespondance(nouvelle);
    (void)nouvelle.release();
    Reconstruire(true);
    if (FSurModification) FSurModification();
}

// Attaches a text source, whose correspondence the frame owns. With AReinitialiser false and one
// already owned, that object is kept, so the associations survive a new reading of the source.
// Coming from AttacherSourceLDAP, where it is borrowed, a new one is made in either case.
void TFrameImportSelectionChamps::AttacherSourceTexte(TViewImportSimulation* AViewSimulation, TViewImportExportTable* AViewTable,
                                                      TImport* AImport, TCorrespondanceImport* ACorrespondanceReference,
                                                      bool AReinitialiser)
{
    FViewSimulation = AViewSimulation;
    FViewTable = AViewTable;
    FImport = AImport;
    FCorrespondanceReference = ACorrespondanceReference;
    if (FViewSimulation) FViewSimulation->SetViewTable(AViewTable);
    // the view owns its source and makes a new one for each reading: always take the current one
    FSource = FViewSimulation && FViewSimulation->ViewSource() ? FViewSimulation->ViewSource()->Source() : nullptr;
    if (AReinitialiser || !FPossedeCorrespondance) {
        FPossedeCorrespondance = true;
        FCorrespondancePossedee.reset();
        // The source fills the empty pointer it is given, so FCorrespondance can be read from it
        // only after this call. Without a source it stays null, and LancerSimulation then just
        // resets the view.
        if (FSource) FSource->InitialiserCorrespondance(FCorrespondancePossedee);
        FCorrespondance = FCorrespondancePossedee.get();
    }
    Reconstruire(AReinitialiser);
}

// Attaches a directory or database source whose correspondence belongs to the caller, which is why
// the owned one is dropped. Without a source or a correspondence the grid is not rebuilt.
void TFrameImportSelectionChamps::AttacherSourceLDAP(TViewImportSimulation* AViewSimulation, TViewImportExportTable* AViewTable,
                                                     TSourceImport* ASource, TImport* AImport, TCorrespondanceImport* ACorrespondance,
                                                     TCorrespondanceImport* ACorrespondanceReference)
{
    FViewSimulation = AViewSimulation;
    FViewTable = AViewTable;
    FSource = ASource;
    FImport = AImport;
    FPossedeCorrespondance = false;
    FCorrespondancePossedee.reset();
    FCorrespondance = ACorrespondance;
    FCorrespondanceReference = ACorrespondanceReference;
    const TypeSourceImport type = AViewSimulation ? AViewSimulation->TypeSource() : TypeSourceImport::tsiTexteAvecSeparateur;
    // A null view gives the text type above, which fails this test, so AViewSimulation is not
    // dereferenced when it is null.
    FMasquerNonAssocies = (type == TypeSourceImport::tsiLDAP || type == TypeSourceImport::tsiSQL) && AViewSimulation->ViewSource() &&
                          AViewSimulation->ViewSource()->MasquerChampsIgnores();
    if (FSource && FCorrespondance) {
        std::unique_ptr<TCorrespondanceImport> nouvelle(FCorrespondance);
        FSource->InitialiserCorrespondance(nouvelle);
        (void)nouvelle.release();
        Reconstruire(true);
    }
}

// Rebuilds the columns and results. With AReinitialiser true it also forgets the kept widths and
// copies the associations again from the reference, column by column; with false it keeps both.
void TFrameImportSelectionChamps::Reconstruire(bool AReinitialiser)
{
    // Marks the width changes made here as the program's, so that AffListeSurTailleColonneChangee
    // does not record them as the user's. The former value comes back on leaving.
    const QScopedValueRollback<bool> parLeProgramme(FLargeursParLeProgramme, true);
    if (AReinitialiser) {
        FLargeursColonnes.clear();
        if (FCorrespondance && FCorrespondanceReference)
            for (int32_t i = 0; i < FCorrespondance->NbChampsSources(); ++i) {
                const QString colonne = FCorrespondance->GetChampSource(i);
                // A column the reference does not associate receives null, which clears any
                // association left in the working correspondence.
                FCorrespondance->Associer(colonne, FCorrespondanceReference->GetAssocie(colonne));
            }
    }
    RemplirMenu();
    TVelloriaListe* grille = AffListe->Liste();
    // The scroll position is read before the columns go, since clearing them loses it.
    const int32_t premiereColonne = grille->LeftCol();
    const int32_t premiereLigne = grille->TopRow();
    AffListe->setVisible(false);
    AffListe->ViderColonnes();
    int32_t nombre = 0;
    if (FSource)
        for (int32_t i = 0; i < FSource->GetNbChampsSources(); ++i) {
            const QString colonne = FSource->GetChampSource(i);
            // When unassociated columns are masked, a missing correspondence hides them all.
            if (FMasquerNonAssocies && (!FCorrespondance || !FCorrespondance->GetAssocie(colonne))) continue;
            new TInfoColonneAffListe(this, AffListe, colonne);
            ++nombre;
        }
    AffListe->AppliquerColonnes();
    LancerSimulation();
    // The row count is set after the simulation, from the lines it reports. With no column shown
    // it is 0, even if the simulation has lines.
    AffListe->AffecterNombreLignes(nombre == 0 || !FViewSimulation ? 0 : FViewSimulation->GetNbLignes(), 0, 0);
    CalculerLargeurs();
    // The old position is restored only if it still exists: a former first column 6 is not set
    // again when 4 columns remain.
    if (premiereColonne < grille->ColCount()) grille->SetLeftCol(premiereColonne);
    if (premiereLigne < grille->RowCount()) grille->SetTopRow(premiereLigne);
    AffListe->setVisible(true);
    AffListe->Invalidate();
    PanelMessage->setVisible(true);
}

// Runs the trial import and updates the count of missing required fields. It changes no column,
// row count or width; the callers handle those.
void TFrameImportSelectionChamps::LancerSimulation()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out, the early return and an exception
    // included. Override cursors are stacked, so a missed restore would leave the wait cursor on.
    struct TFin
    {
        ~TFin() { QApplication::restoreOverrideCursor(); }
    } fin;
    if (!FViewSimulation) return;
    if (!FCorrespondance || !FImport) {
        FViewSimulation->InitSimulation(nullptr);
    } else {
        // a reading error of the source becomes the engine's report; the frame shows no box
        FViewSimulation->Simuler(FImport, FCorrespondance);
    }
    const int32_t manquants = FViewSimulation->NbChampsObligatoiresManquants();
    // With 2 missing fields the label reads "2 champ(s) manquant(s)."; with none it is emptied,
    // which removes the message of the previous run.
    LabelMessageErreur->SetCaption(manquants > 0 ? LoadResString(SChampsManquants).replace(QStringLiteral("%d"), QString::number(manquants))
                                                 : QString());
}

// Gives each column its kept width, or measures one and keeps it. A measured width is the largest
// of the title text plus 50 and the values plus 15, up to the maximum. For a 740 pixel list the
// maximum is 640; a title of 120 and a longest value of 200 give max(170, 215) = 215.
void TFrameImportSelectionChamps::CalculerLargeurs()
{
    TVelloriaListe* grille = AffListe->Liste();
    if (!FCorrespondance || grille->ColCount() == 0) return;
    // When called from Reconstruire the flag is already true, and the rollback puts back true
    // rather than false, so the outer guard still holds.
    const QScopedValueRollback<bool> parLeProgramme(FLargeursParLeProgramme, true);
    const QFontMetrics mesure(AffListe->font());
    // before the dialog is shown the list has no width of its own yet: the dialog's design width
    const int32_t largeurListe = AffListe->window()->isVisible() && AffListe->width() > 200 ? AffListe->width() : 740;
    const int32_t maximum = std::max(largeurListe - 100, LargeurInitialeColonne);
    for (int32_t c = 0; c < grille->ColCount(); ++c) {
        TAbstractInfoColonne* colonne = grille->GetInfoColonne(c);
        if (!colonne) continue;
        const QString nom = colonne->Nom;
        auto i = FLargeursColonnes.constFind(nom);
        int32_t largeur;
        // A kept width wins over a new measure, so after ChoisirChamp a column keeps its size even
        // if its title grows. Reconstruire(true) is what empties the kept widths.
        if (i != FLargeursColonnes.constEnd()) {
            largeur = *i;
        } else {
            largeur = mesure.horizontalAdvance(TexteAssociation(nom)) + 50;
            // With two title rows the source's own column name is shown too and must also fit.
            if (NbLignesTitre() > 1) largeur = std::max(largeur, int32_t(mesure.horizontalAdvance(nom)) + 50);
            if (FViewSimulation)
                for (int32_t r = 1; r <= FViewSimulation->GetNbLignes(); ++r) {
                    QString valeur, message;
                    TypeSolutionErreurImportation code;
                    FViewSimulation->GetInfosChamp(nom, r, valeur, code, message);
                    largeur = std::max(largeur, int32_t(mesure.horizontalAdvance(valeur)) + 15);
                }
            largeur = std::min(largeur, maximum);
            FLargeursColonnes.insert(nom, largeur);
        }
        grille->SetColWidths(c, largeur);
    }
}

void TFrameImportSelectionChamps::AffListeSurTailleColonneChangee(int32_t ACol)
{
    // only the administrator's widths are kept: the grid also tells of the columns it makes
    if (FLargeursParLeProgramme) return;
    TVelloriaListe* grille = AffListe->Liste();
    // Widths are kept by name, so a column finds its width again after a rebuild that changes its
    // position.
    if (TAbstractInfoColonne* colonne = grille->GetInfoColonne(ACol)) FLargeursColonnes.insert(colonne->Nom, grille->ColWidth(ACol));
}

// Returns the present width of a shown column, or -1 when no shown column has that name, as for
// one masked for lack of an association.
int32_t TFrameImportSelectionChamps::LargeurColonne(const QString& AColonne) const
{
    TVelloriaListe* grille = AffListe->Liste();
    for (int32_t c = 0; c < grille->ColCount(); ++c)
        if (TAbstractInfoColonne* colonne = grille->GetInfoColonne(c); colonne && colonne->Nom == AColonne) return grille->ColWidth(c);
    return -1;
}

QStringList TFrameImportSelectionChamps::ColonnesAffichees() const
{
    QStringList r;
    TVelloriaListe* grille = AffListe->Liste();
    for (int32_t c = 0; c < grille->ColCount(); ++c)
        if (TAbstractInfoColonne* colonne = grille->GetInfoColonne(c)) r << colonne->Nom;
    return r;
}

// Gives the title text of the association: the field's label, with "* " in front when the field is
// required. An empty label falls back to the field's name, and a column without a field shows the
// prompt to associate one.
QString TFrameImportSelectionChamps::TexteAssociation(const QString& AColonne) const
{
    if (!FCorrespondance) return {};
    TChampImportExport* champ = FCorrespondance->GetAssocie(AColonne);
    if (!champ) return LoadResString(SAAssocier);
    const QString chemin = champ->GetPath();
    const QString libelle = FViewTable ? FViewTable->GetLibelleChampParNom(chemin, true) : champ->Nom();
    return (FCorrespondance->RequiertChamp(champ) ? QStringLiteral("* ") : QString()) + (libelle.isEmpty() ? champ->Nom() : libelle);
}

void TFrameImportSelectionChamps::DessinerTitreColonne(TInfoColonneAffListe* AColonne, int32_t, int32_t ARow, TRect& ARect)
{
    TRect r;
    const TRect interieur{ARect.Left + 2, ARect.Top, ARect.Right - 2, ARect.Bottom};
    // The association is on the last title row. With one title row that is row 0; with two, row 0
    // shows the source's name and row 1 the association.
    const bool ligneAssociation = ARow == NbLignesTitre() - 1;
    const QString texte = ligneAssociation ? TexteAssociation(AColonne->Nom) : AColonne->Nom;
    AffListe->Liste()->Dessin().DrawTitle(r, interieur, texte, QString());
}

void TFrameImportSelectionChamps::DessinerCelluleDonnee(TInfoColonneAffListe* AColonne, int32_t ACol, int32_t ARow, TRect& ARect,
                                                        TListOkTDrawState AState)
{
    if (!FViewSimulation) return;
    QString valeur, message;
    TypeSolutionErreurImportation code = TypeSolutionErreurImportation::SEI_OK;
    // With 2 title rows, grid row 2 gives 2 - 2 + 1 = 1, the first simulated line; with 1 title
    // row, grid row 1 gives the same line.
    FViewSimulation->GetInfosChamp(AColonne->Nom, ARow - NbLignesTitre() + 1, valeur, code, message);
    // The placeholder goes in after the lookup and is for display, so an empty value can be told
    // from a cell that was not drawn.
    if (valeur.isEmpty()) valeur = LoadResString(SVide);
    if (!FCorrespondance || !FCorrespondance->GetAssocie(AColonne->Nom)) AState.Inclure(TOkTDrawState::gdNotEditable);
    if (ACol == FColonneCourante) AState.Inclure(TOkTDrawState::gdSelected);
    const TypeAspectVerdict aspect = AspectVerdict(code);
    if (aspect.NonEditable) AState.Inclure(TOkTDrawState::gdNotEditable);
    TRect r;
    AffListe->Liste()->Dessin().DrawStdCell(r, ARect, valeur, AState, TAlignment::taLeftJustify, aspect.Style, aspect.Couleur,
                                            TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, -1);
}

// Joins the verdict's fixed line and the simulation's message with a line break, or gives the
// message alone when the verdict has no line. Title rows have no hint.
QString TFrameImportSelectionChamps::HintCellule(const QString& AColonne, int32_t ARow) const
{
    if (!FViewSimulation || ARow < NbLignesTitre()) return {};
    QString valeur, message;
    TypeSolutionErreurImportation code = TypeSolutionErreurImportation::SEI_OK;
    FViewSimulation->GetInfosChamp(AColonne, ARow - NbLignesTitre() + 1, valeur, code, message);
    const TypeAspectVerdict aspect = AspectVerdict(code);
    return aspect.PremiereLigneHint.isEmpty() ? message : aspect.PremiereLigneHint + u'\n' + message;
}

// ---- The association menu

QMenu* TFrameImportSelectionChamps::SousMenu(QMenu* AParent, const QString& ACategorie)
{
    for (QAction* a : AParent->actions())
        if (QMenu* m = a->menu(); m && m->title().compare(ACategorie, Qt::CaseInsensitive) == 0) return m;
    QMenu* m = AParent->addMenu(ACategorie);
    // A widget's style is not passed on to its children, so each sub-menu must be given it to show
    // the stars and the red labels.
    m->setStyle(PopupChoixColonne->style());
    m->menuAction()->setData(TagSousMenu);
    return m;
}

// Rebuilds the whole association menu from the view's fields. An item's data is its index in
// ListeViewChamps, so the menu must be filled again whenever that list changes, or a choice would
// point to another field.
void TFrameImportSelectionChamps::RemplirMenu()
{
    PopupChoixColonne->clear();
    QAction* aucun = PopupChoixColonne->addAction(LoadResString(SAAssocier));
    aucun->setData(TagAAssocier);
    PopupChoixColonne->addSeparator()->setData(TagSeparateur);
    if (!FViewTable) return;
    const TListeViewImportExportChampsComplet& champs = FViewTable->ListeViewChamps();
    QSet<QMenu*> avecAjout;
    for (int32_t i = 0; i < int32_t(champs.size()); ++i) {
        const TypeViewImportExportChampComplet& c = champs[size_t(i)];
        QMenu* menu = PopupChoixColonne;
        for (const QString& categorie : c.Categories) menu = SousMenu(menu, categorie);
        // The entry that adds a copy of a category is offered once per sub-menu, above its first
        // field. The menu is recorded before the test, so a category that cannot be copied is not
        // asked about again.
        if (menu != PopupChoixColonne && FViewTable->AvecDuplicationCategorie() && !avecAjout.contains(menu)) {
            avecAjout.insert(menu);
            const int32_t duplicable = FViewTable->EstCategorieDuplicable(c.Categories);
            if (duplicable >= 0) {
                QAction* ajout = menu->addAction(LoadResString(SAjouterCategorie).replace(QStringLiteral("%s"), c.Categories.last()));
                // The text prefix tells this entry from the fields, whose data is a number.
                // Position 3 is stored as "ajout:3", and SurChoixMenu reads the 3 back after the 6
                // characters of the prefix.
                ajout->setData(QStringLiteral("ajout:%1").arg(duplicable));
                menu->addSeparator()->setData(TagSeparateur);
            }
        }
        // In a menu text "&" marks a shortcut letter and would not be displayed as such, so it is
        // taken out.
        QAction* a = menu->addAction(QString(c.NomAffichage).remove(u'&'));
        a->setData(i);
        TChampImportExport* champ = FImport ? FImport->GetChampParPath(c.NomRef) : nullptr;
        const bool requis = champ && FCorrespondance && FCorrespondance->RequiertChamp(champ);
        const bool manquant = champ && FCorrespondance && FCorrespondance->ChampEstManquant(champ);
        const bool concerne = champ && FCorrespondance && FCorrespondance->ConcerneChamp(champ);
        a->setProperty(ProprieteObligatoire, requis);
        a->setProperty(ProprieteManquant, manquant);
        QFont police = a->font();
        police.setBold(concerne);
        a->setFont(police);
        // a sub-menu carries the marks of any of its items
        for (QMenu* m = menu; m != PopupChoixColonne && m; m = qobject_cast<QMenu*>(m->parent())) {
            QAction* sa = m->menuAction();
            sa->setProperty(ProprieteObligatoire, sa->property(ProprieteObligatoire).toBool() || requis);
            sa->setProperty(ProprieteManquant, sa->property(ProprieteManquant).toBool() || manquant);
            if (concerne) {
                QFont f = sa->font();
                f.setBold(true);
                sa->setFont(f);
            }
        }
    }
}

// Turns an item's index back into the import's field. A negative or too large index, or a missing
// view or import, gives null.
TChampImportExport* TFrameImportSelectionChamps::ChampDeTag(int32_t ATag) const
{
    if (!FViewTable || !FImport || ATag < 0 || ATag >= int32_t(FViewTable->ListeViewChamps().size())) return nullptr;
    return FImport->GetChampParPath(FViewTable->ListeViewChamps()[size_t(ATag)].NomRef);
}

void TFrameImportSelectionChamps::SurChoixMenu(QAction* AAction)
{
    if (!AAction) return;
    // The data is copied out before anything else, because RemplirMenu and ChoisirChamp clear the
    // menu and its actions.
    const QVariant donnee = AAction->data();
    if (donnee.typeId() == QMetaType::QString && donnee.toString().startsWith(QLatin1String("ajout:"))) {
        if (FViewTable) FViewTable->DupliquerCategorieParPosition(donnee.toString().mid(6).toInt());
        // Adding a category changes the field list, so the indexes held by the items must be made
        // again. No association changes here, hence no new simulation.
        RemplirMenu();
        return;
    }
    const int32_t tag = donnee.toInt();
    if (tag == TagAAssocier) ChoisirChamp(FNomColonneMenu, nullptr);
    else if (tag >= 0) ChoisirChamp(FNomColonneMenu, ChampDeTag(tag));
}

// Applies a choice to a column; a null AChamp removes its association. The columns are not
// rebuilt, so with masking on, a column that loses its field stays in sight until the next
// Reconstruire.
void TFrameImportSelectionChamps::ChoisirChamp(const QString& AColonne, TChampImportExport* AChamp)
{
    if (!FCorrespondance || AColonne.isEmpty()) return;
    FCorrespondance->Associer(AColonne, AChamp);
    // The reference receives the choice as well, because Reconstruire(true) copies the
    // associations from it and would otherwise undo the choice.
    if (FCorrespondanceReference) FCorrespondanceReference->Associer(AColonne, AChamp);
    LancerSimulation();
    RemplirMenu();
    CalculerLargeurs();
    if (FSurModification) FSurModification();
    AffListe->Invalidate();
}

// Records the column the menu acts on. SurChoixMenu has no other way to know it, so this must run
// before the menu opens.
void TFrameImportSelectionChamps::PreparerMenu(const QString& AColonne)
{
    FNomColonneMenu = AColonne;
    RemplirMenu();
}

void TFrameImportSelectionChamps::OuvrirMenuColonne(int32_t ACol)
{
    TAbstractInfoColonne* colonne = AffListe->Liste()->GetInfoColonne(ACol);
    if (!colonne) return;
    PreparerMenu(colonne->Nom);
    // The menu opens just below the last title row, the one that shows the association.
    const TRect r = AffListe->Liste()->CellRect(ACol, NbLignesTitre() - 1);
    PopupChoixColonne->popup(AffListe->Liste()->mapToGlobal(QPoint(r.Left, r.Bottom)));
}

void TFrameImportSelectionChamps::SetColonneCourante(int32_t AColonne)
{
    TVelloriaListe* grille = AffListe->Liste();
    // Without columns the upper bound below would be -1, under the lower bound, which std::clamp
    // does not allow.
    if (grille->ColCount() == 0) return;
    // The ends do not wrap round: with 5 columns, 5 becomes 4 and -1 becomes 0.
    FColonneCourante = std::clamp(AColonne, 0, grille->ColCount() - 1);
    // keep the selected column in sight, one column at a time
    const TRect r = grille->CellRect(FColonneCourante, NbLignesTitre(), false);
    if (r.Left < 50 && grille->LeftCol() > 0) grille->SetLeftCol(grille->LeftCol() - 1);
    else if (r.Right > grille->width() - 50 && FColonneCourante > grille->LeftCol()) grille->SetLeftCol(grille->LeftCol() + 1);
    AffListe->Invalidate();
}

// A click on a title row opens that column's menu; a click elsewhere in a column makes it the
// current one. Without a source and a correspondence clicks are ignored.
void TFrameImportSelectionChamps::SurMouseDown(Qt::MouseButton ABouton, int32_t AX, int32_t AY)
{
    if (ABouton != Qt::LeftButton || !FCorrespondance || !FSource) return;
    const TListCoord c = AffListe->MouseCoord(AX, AY);
    if (c.X < 0 || c.X >= AffListe->Liste()->ColCount()) return;
    if (c.Y >= 0 && c.Y < NbLignesTitre()) OuvrirMenuColonne(c.X);
    else SetColonneCourante(c.X);
}

// Moves the current column with the arrows and Tab, and deletes it with Delete. AKey is set to 0
// for the keys handled here and left unchanged for the others.
void TFrameImportSelectionChamps::SurKeyDown(int32_t& AKey, Qt::KeyboardModifiers AModificateurs)
{
    // Shift with Tab may arrive as Key_Backtab or as Key_Tab with the modifier; both go left. This
    // test must precede the plain Tab below, which goes right.
    if ((AKey == Qt::Key_Left) || AKey == Qt::Key_Backtab || (AKey == Qt::Key_Tab && (AModificateurs & Qt::ShiftModifier))) {
        SetColonneCourante(FColonneCourante - 1);
        AKey = 0;
    } else if (AKey == Qt::Key_Right || AKey == Qt::Key_Tab) {
        SetColonneCourante(FColonneCourante + 1);
        AKey = 0;
    } else if (AKey == Qt::Key_Delete) {
        SupprimerColonneSelectionnee();
        AKey = 0;
    }
}

// Takes the current column out of the fields the source reads, then rebuilds the grid. The
// remaining columns get their associations back from the reference, but widths set by hand are
// lost, as Reconstruire(true) clears them.
void TFrameImportSelectionChamps::SupprimerColonneSelectionnee()
{
    // only a list that allows deleting (the directory mode) removes columns
    if (!AffListe->GetOkTOptions().Contient(TOkTOption::AvecSuppression)) return;
    auto* source = dynamic_cast<TSourceImportAvecSelection*>(FSource);
    TAbstractInfoColonne* colonne = AffListe->Liste()->GetInfoColonne(FColonneCourante);
    if (!source || !colonne || !FCorrespondance) return;
    QStringList champs = source->GetListeChamps();
    champs.removeAll(colonne->Nom);
    source->SetListeChamps(champs);
    // The source works on a unique_ptr, so the correspondence is lent to it in one, whoever owns
    // it. Afterwards the owned object returns to FCorrespondancePossedee, while a borrowed one is
    // released so that it is not deleted here.
    std::unique_ptr<TCorrespondanceImport> nouvelle(FPossedeCorrespondance ? FCorrespondancePossedee.release() : FCorrespondance);
    source->InitialiserCorrespondance(nouvelle);
    FCorrespondance = nouvelle.get();
    if (FPossedeCorrespondance) FCorrespondancePossedee = std::move(nouvelle);
    else (void)nouvelle.release();
    Reconstruire(true);
    // The number is kept but limited again: after deleting column 4, the last of 5, the current
    // column becomes 3. Otherwise the next column takes the place of the deleted one.
    SetColonneCourante(FColonneCourante);
    if (FSurModification) FSurModification();
    AffListe->Invalidate();
}
