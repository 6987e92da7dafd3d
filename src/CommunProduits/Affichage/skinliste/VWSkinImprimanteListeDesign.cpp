/*
 * Builds a print-settings panel in code, docks its controls and works out the height a host has to
 * give it. The constructor creates the controls, and SurNouveauParent attaches the tab sheets once
 * the panel has a parent. Options act on each control's own visibility, which both the docking in
 * AlignerEnfants and GetHauteurNecessaire read, so the two agree even before anything is on
 * screen. Containers registered through Conteneur are docked again when they are resized. Events
 * of the column transfer control go to the host's callbacks first, or else to the column manager.
 */
#include "CommunProduits/Affichage/skinliste/VWSkinImprimanteListeDesign.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/drawing/GestionPngImage.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/skinliste/VWSkinListeParametrable.h"
#include "CommunProduits/Affichage/editions/SaisieNumerique.h"
#include "core/ResourceString.h"
#include "printing/ChainesImpressionVCL.h"
#include "printing/Imprimante.h"
#include "printing/ConvertisseurUnitesImp.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>

// The panel's own texts; the printing texts are the printing string table's.
VW_RESOURCESTRING(RS_PersonnalisationColonnes, "Personnalisation des colonnes");
// the size units of the e-mail and PDF formats
VW_RESOURCESTRING(RS_UniteMM, "mm");
VW_RESOURCESTRING(RS_UnitePX, "px");

// Holds the counted reference to the column manager. The constructor creates this holder, so code
// tests G for null and not FGestionnaire.
struct TVWSkinImprimanteListeDesign::TGestionnaire
{
    RefPtr<IGestionnaireColonnes> G;
};

namespace {

// Our controls declare no meta-object of their own: a typed findChild would take any widget.
template <typename T>
T* Enfant(const QObject* AParent, const QString& ANom)
{
    // The search goes down the whole tree. Null means either that no widget has this name or that
    // the one found is not a T; AppliquerLibelles relies on the second case to try another type.
    return dynamic_cast<T*>(AParent->findChild<QWidget*>(ANom));
}

QString Txt(const TResourceString& ARes)
{
    return LoadResString(ARes);
}

QString Espaces(const QString& ATexte)
{
    return u' ' + ATexte + u' ';
}

QString DeuxPoints(const QString& ATexte)
{
    return ATexte + QStringLiteral(" :");
}

// The control's own visibility, whatever its ancestors' (Qt hides a child while its parent is).
bool Visible(const QWidget* AControle)
{
    // Qt marks a freshly created child as hidden, but without the explicit flag, so it counts as
    // visible here; one that was hidden by hide() or setVisible(false) does not. With isVisible()
    // the children would all count as hidden until the form is shown, and no height could be
    // computed beforehand. Null gives false.
    return AControle && !(AControle->isHidden() && AControle->testAttribute(Qt::WA_WState_ExplicitShowHide));
}

// The height the control takes along its side: its own plus its margins when it has some.
int32_t HauteurMarges(const QWidget* AControle)
{
    // A box 45 high with a bottom margin of 8 counts for 53. Margins that are set but switched off
    // by AvecMarges count for nothing.
    const TAlignementControle a = AlignementDe(AControle);
    return AControle->height() + (a.AvecMarges ? a.Marges.top() + a.Marges.bottom() : 0);
}

// A null AMarges leaves the control's present margins as they are; it does not clear them.
void Aligner(QWidget* AControle, TAlign AAlign, const QMargins* AMarges = nullptr)
{
    DefinirAlignement(AControle, AAlign);
    if (AMarges) DefinirMarges(AControle, true, *AMarges);
}

// The docked children of a container placed in its client area as the screens dock them: the
// top ones from the top in their present order, then the bottom, left and right ones, and the
// client one in what is left.
void AlignerEnfants(QWidget* AParent)
{
    // The four edges enclose the free area and shrink as controls are placed. Right and bottom are
    // exclusive, unlike QRect::right(): a container of 200 by 100 with contents margins of 3
    // starts with left 3, top 3, right 197 and bottom 97.
    const QRect c = AParent->contentsRect();
    int32_t gauche = c.left(), haut = c.top(), droite = c.left() + c.width(), bas = c.top() + c.height();
    // Indexed by the numeric value of TAlign, so an alignment with a value above 5 would need a
    // larger array.
    QList<QWidget*> cotes[6];
    for (QWidget* e : ControlesEnfants(AParent)) {
        // A hidden control takes no space and keeps its old geometry, so its neighbours close the
        // gap.
        if (!Visible(e)) continue;
        const TAlign a = AlignementDe(e).Align;
        if (a != TAlign::alNone) cotes[int(a)].append(e);
    }
    const auto parY = [](QWidget* A, QWidget* B) { return A->y() < B->y(); };
    const auto parX = [](QWidget* A, QWidget* B) { return A->x() < B->x(); };
    // The present position decides the docking order, which is why creation code gives controls
    // tiny positions such as 0, 1 and 2. The sort is stable, so controls at the same position keep
    // their order among the children.
    std::stable_sort(cotes[int(TAlign::alTop)].begin(), cotes[int(TAlign::alTop)].end(), parY);
    // The bottom and right sides sort in descending order: the control nearest the edge is placed
    // first and the others go inwards from it.
    std::stable_sort(cotes[int(TAlign::alBottom)].begin(), cotes[int(TAlign::alBottom)].end(),
                     [](QWidget* A, QWidget* B) { return A->y() > B->y(); });
    std::stable_sort(cotes[int(TAlign::alLeft)].begin(), cotes[int(TAlign::alLeft)].end(), parX);
    std::stable_sort(cotes[int(TAlign::alRight)].begin(), cotes[int(TAlign::alRight)].end(),
                     [](QWidget* A, QWidget* B) { return A->x() > B->x(); });
    const auto marges = [](QWidget* A) {
        const TAlignementControle a = AlignementDe(A);
        return a.AvecMarges ? a.Marges : QMargins();
    };
    for (QWidget* e : cotes[int(TAlign::alTop)]) {
        // With left 3, top 3 and right 197, a box 45 high with a bottom margin of 8 goes to (3, 3)
        // with a width of 194, and the next one starts at 3 + 45 + 8 = 56. Widths stop at 0 when
        // the margins exceed the room.
        const QMargins m = marges(e);
        e->setGeometry(gauche + m.left(), haut + m.top(), std::max(0, droite - gauche - m.left() - m.right()), e->height());
        haut = e->y() + e->height() + m.bottom();
    }
    for (QWidget* e : cotes[int(TAlign::alBottom)]) {
        const QMargins m = marges(e);
        e->setGeometry(gauche + m.left(), bas - m.bottom() - e->height(), std::max(0, droite - gauche - m.left() - m.right()),
                       e->height());
        bas = e->y() - m.top();
    }
    // Side controls share the height left between the top and bottom ones, so this must come after
    // both loops. When those already overflow the container the value is 0, not negative.
    const int32_t hauteur = std::max(0, bas - haut);
    for (QWidget* e : cotes[int(TAlign::alLeft)]) {
        const QMargins m = marges(e);
        e->setGeometry(gauche + m.left(), haut + m.top(), e->width(), std::max(0, hauteur - m.top() - m.bottom()));
        gauche = e->x() + e->width() + m.right();
    }
    for (QWidget* e : cotes[int(TAlign::alRight)]) {
        const QMargins m = marges(e);
        e->setGeometry(droite - m.right() - e->width(), haut + m.top(), e->width(), std::max(0, hauteur - m.top() - m.bottom()));
        droite = e->x() - m.left();
    }
    // Client controls do not reduce the free area: several of them get the same rectangle, as the
    // output panels made in CreerChoixCible do.
    for (QWidget* e : cotes[int(TAlign::alClient)]) {
        const QMargins m = marges(e);
        e->setGeometry(gauche + m.left(), haut + m.top(), std::max(0, droite - gauche - m.left() - m.right()),
                       std::max(0, hauteur - m.top() - m.bottom()));
    }
}

template <typename T>
T* Creer(QWidget* AParent, const char* ANom)
{
    // The parent owns the control. The object name is more than a label: Enfant and findChild use
    // it to reach the control later, so renaming one here means renaming it in AppliquerLibelles,
    // AjusterEnteteEtPied and the other places that look it up.
    T* c = new T(AParent);
    c->setObjectName(QString::fromLatin1(ANom));
    return c;
}

TVWLabel* CreerLabel(QWidget* AParent, const char* ANom, const QString& ACaption, int32_t X, int32_t Y)
{
    auto* l = Creer<TVWLabel>(AParent, ANom);
    l->SetCaption(ACaption);
    l->move(X, Y);
    return l;
}

template <typename T>
T* CreerCase(QWidget* AParent, const char* ANom, const QString& ACaption, int32_t X, int32_t Y)
{
    auto* c = Creer<T>(AParent, ANom);
    c->SetCaption(ACaption);
    c->move(X, Y);
    return c;
}

TVWComboBox* CreerCombo(QWidget* AParent, const char* ANom, int32_t X, int32_t Y, int32_t ALargeur)
{
    auto* c = Creer<TVWComboBox>(AParent, ANom);
    // Only the width is imposed; the height stays the one the combo box chose for itself.
    c->setGeometry(X, Y, ALargeur, c->height());
    return c;
}

TVWEdit* CreerEdit(QWidget* AParent, const char* ANom, int32_t X, int32_t Y, int32_t ALargeur)
{
    auto* e = Creer<TVWEdit>(AParent, ANom);
    e->setGeometry(X, Y, ALargeur, TVWEdit::HauteurSaisie());
    return e;
}

TVWNumericEdit* CreerEditMarge(QWidget* AParent, const char* ANom, int32_t X, int32_t Y)
{
    auto* e = Creer<TVWNumericEdit>(AParent, ANom);
    e->SetValueType(TypeValueType::vtFloat);
    e->SetMinValue(0);
    e->SetMaxValue(99);
    e->SetDecimal(2);
    e->SetShowDigits(true);
    e->setGeometry(X, Y, 33, TVWEdit::HauteurSaisie());
    return e;
}

TVWFlatBoutonImage* CreerBoutonOptionsAvancees(QWidget* AParent, const char* ANom)
{
    auto* b = Creer<TVWFlatBoutonImage>(AParent, ANom);
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetGlyphes(61489, 61489, clNone, clNone);
    return b;
}

// The caption of the tab at that index, in the order of the panel's tab sheets.
QString TitreOnglet(int32_t AIndex)
{
    // Same order as FOnglets and as the sheet names in the constructor. The assertion checks the
    // number of titles but not their order, and AIndex must be from 0 to NombreOnglets - 1 since
    // it is not tested.
    static const TResourceString* const titres[] = {&RS_Miseenpage, &RS_Contenu, &RS_Options, &RS_AutresOptions,
                                                    &RS_ParametreEmail};
    static_assert(std::size(titres) == TVWSkinImprimanteListeDesign::NombreOnglets);
    return Txt(*titres[AIndex]);
}

void RemplirUnites(TVWComboBox* ACombo)
{
    // Clearing and refilling would otherwise be signalled as changes of selection. The blocker
    // lifts itself at the end of the function.
    const QSignalBlocker bloque(ACombo);
    ACombo->clear();
    ACombo->addItem(Txt(RS_UniteMM));
    ACombo->addItem(Txt(RS_UnitePX));
}

} // namespace

// ---- TPageControlHacked, TImagePanneau

QRect TPageControlHacked::RectAffichage() const
{
    // Asks the current style where the sheets' area lies inside the tab control.
    // GetHauteurAvecOnglet uses it to learn how much height the tab bar and the frame take.
    // initStyleOption is protected in QTabWidget, so this has to be done from a derived class.
    QStyleOptionTabWidgetFrame opt;
    initStyleOption(&opt);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, this);
}

void TImagePanneau::ChargerRessource(const QString& ANom)
{
    // A resource that cannot be loaded gives a null image: the control then shrinks to 0 by 0 and
    // paints nothing.
    const std::unique_ptr<TVWPngImage> png = ChargerPngRessource(ANom);
    FImage = png ? png->Image() : QImage();
    resize(FImage.size());
    update();
}

void TImagePanneau::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, FImage);
}

// ---- Construction

template <typename T>
T* TVWSkinImprimanteListeDesign::Conteneur(T* AControle)
{
    // Registration does two things: the event filter docks the children again when this control is
    // resized, and Realigner includes it in its pass. A control whose children are docked but
    // which is not registered would never have them placed. The control is returned so that the
    // call can wrap its creation.
    FConteneurs.append(AControle);
    AControle->installEventFilter(this);
    return AControle;
}

TVWSkinImprimanteListeDesign::TVWSkinImprimanteListeDesign(QWidget* AOwner)
    : inherited(AOwner), FGestionnaire(std::make_unique<TGestionnaire>())
{
    setContentsMargins(3, 3, 3, 3);
    FBoutonsVisible = {TypeBouton::BoutonFermer, TypeBouton::BoutonApercu, TypeBouton::BoutonImprimer};

    // This panel and the two other placeholders below start at height 0. A host opens them with
    // the SetHauteurPanel setters, which give them a height and switch their margins on.
    FPanelSurChoixDonnees = Conteneur(Creer<TVWSkinPanel>(this, "PanelSurChoixDonnees"));
    FPanelSurChoixDonnees->resize(FPanelSurChoixDonnees->width(), 0);
    DefinirAlignement(FPanelSurChoixDonnees, TAlign::alTop);
    CreerChoixDonnees();
    FPanelSousChoixDonnees = Conteneur(Creer<TVWSkinPanel>(this, "PanelSousChoixDonnees"));
    FPanelSousChoixDonnees->resize(FPanelSousChoixDonnees->width(), 0);
    DefinirAlignement(FPanelSousChoixDonnees, TAlign::alTop);
    CreerChoixCible();
    FPanelSousChoixCible = Conteneur(Creer<TVWSkinPanel>(this, "PanelSousChoixCible"));
    FPanelSousChoixCible->resize(FPanelSousChoixCible->width(), 0);
    DefinirAlignement(FPanelSousChoixCible, TAlign::alTop);

    FPageControle = Creer<TPageControlHacked>(this, "PageControle");
    CreerMiseEnPage();
    CreerContenu();
    FPanelSousOnglet = Conteneur(Creer<TVWSkinPanel>(this, "PanelSousOnglet"));
    DefinirAlignement(FPanelSousOnglet, TAlign::alBottom);
    FPanelSousListe = Conteneur(Creer<TVWSkinPanel>(this, "PanelSousListe"));
    DefinirAlignement(FPanelSousListe, TAlign::alBottom);
    CreerBoutons();

    // the tab sheets wait, hidden, until a parent attaches them
    const char* const noms[NombreOnglets] = {"TabMiseEnPage", "TabContenu", "TabOptions", "TabAutresOptions", "TabParametreEmail"};
    // The sheets need a parent now to be owned, but they become tabs only in AttacherOnglet. They
    // are registered as containers, so their contents are docked like those of the other panels.
    for (int32_t i = 0; i < NombreOnglets; ++i) {
        FOnglets[i] = Conteneur(Creer<QWidget>(FPageControle, noms[i]));
        FOnglets[i]->hide();
    }
    // These three groups were created as children of the panel itself and now move to their
    // sheets.
    FCadreMMP->setParent(FOnglets[0]);
    FGBTitrePage->setParent(FOnglets[0]);
    FGBContenu->setParent(FOnglets[1]);
    FCadreMMP->move(0, 0);
    // At y = 65, below CadreMMP at 0. Both are docked to the top, so the order of these positions
    // is the order on the sheet.
    FGBTitrePage->move(0, FCadreMMP->height());

    // The setters are called even for default values, because they also put the controls into the
    // matching state.
    SetAffichageUnDocumentParRessource(false);
    SetAffichagePDFUnDocumentParRessource(false);
    SetAffichageEmailApercuDansLeCorpsDuMail(true);
    SetAffichageAdapterLisibiliteNoirEtBlanc(false);
    MettreAJourChoixDonnees();
    // Realigner returns at once while this flag is set, so the layout calls made until now only
    // prepared positions and visibility. From here on, docking takes place.
    FEnConstruction = false;
    // event() ignores a parent change during construction, so a panel created with a parent
    // attaches its sheets here. One created without waits for the ParentChange event.
    if (parentWidget()) SurNouveauParent();
    AjusterDisposition();
    AjusterEnteteEtPied();
}

TVWSkinImprimanteListeDesign::~TVWSkinImprimanteListeDesign()
{
    // the transfer control goes with the children, after this panel's own members
    FOktSelection->SetOnListeChange({});
    FOktSelection->SetSurRequetePassage({});
    FOktSelection->SetSurAutoriserBoutonBas({});
    FOktSelection->SetSurAutoriserBoutonHaut({});
    FOktSelection->SetOnMoveItem({});
    FOktSelection->SetSurInfoDragDestination({});
    FOktSelection->SetSurInfoDragOrigine({});
    FGestionnaire->G = nullptr;
    // The base class destructors delete the children after this class's members are gone. A
    // container that still had the filter could then send its last events to a panel that is
    // partly destroyed.
    for (QWidget* c : FConteneurs) c->removeEventFilter(this);
    FConteneurs.clear();
}

void TVWSkinImprimanteListeDesign::CreerChoixDonnees()
{
    FGBRessAImprimer = Conteneur(Creer<TVWGroupBox>(this, "GBRessAImprimer"));
    FGBRessAImprimer->SetCaption(Espaces(Txt(RS_RessourceAImprimer)));
    FGBRessAImprimer->resize(FGBRessAImprimer->width(), 45);
    const QMargins bas8(0, 0, 0, 8);
    Aligner(FGBRessAImprimer, TAlign::alTop, &bas8);

    FPanelRessAImprimer = Conteneur(Creer<TVWSkinPanel>(FGBRessAImprimer, "PanelRessAImprimer"));
    DefinirAlignement(FPanelRessAImprimer, TAlign::alTop);
    const QMargins m(5, 0, 5, 5);
    // x only fixes the order: left docking sorts by x and then places the buttons from the left
    // edge with their margins.
    int32_t x = 0;
    for (const auto& [nom, texte] : {std::pair{"RBSelection", &RS_Selection}, std::pair{"RBExtraction", &RS_Extraction},
                                     std::pair{"RBTout", &RS_Tout}}) {
        auto* rb = CreerCase<TVWRadioButton>(FPanelRessAImprimer, nom, Txt(*texte), x, 0);
        Aligner(rb, TAlign::alLeft, &m);
        x += rb->width() + 10;
    }
    // The row is made as high as its buttons need, so this has to follow their creation.
    FPanelRessAImprimer->resize(FPanelRessAImprimer->width(), CalculerTailleMinimale(FPanelRessAImprimer, true).Y);

    FPanelDetailRessAImprimer = Conteneur(Creer<TVWSkinPanel>(FGBRessAImprimer, "PanelDetailRessAImprimer"));
    FPanelDetailRessAImprimer->resize(FPanelDetailRessAImprimer->width(), 16);
    const QMargins haut4(0, 4, 0, 0);
    Aligner(FPanelDetailRessAImprimer, TAlign::alBottom, &haut4);
    // The detail row and its two labels stay hidden until SetB_DetailRessources(true) shows them.
    FPanelDetailRessAImprimer->hide();
    const QMargins gauche5(5, 0, 0, 0);
    FLabelTitreDetailRessources = Creer<TVWLabel>(FPanelDetailRessAImprimer, "LabelTitreDetailRessources");
    Aligner(FLabelTitreDetailRessources, TAlign::alLeft, &gauche5);
    FLabelTitreDetailRessources->hide();
    FLabelDetailRessources = Creer<TVWLabel>(FPanelDetailRessAImprimer, "LabelDetailRessources");
    Aligner(FLabelDetailRessources, TAlign::alLeft, &gauche5);
    FLabelDetailRessources->hide();
}

void TVWSkinImprimanteListeDesign::CreerChoixCible()
{
    FGBSortieImpression = Conteneur(Creer<TVWGroupBox>(this, "GBSortieImpression"));
    FGBSortieImpression->resize(FGBSortieImpression->width(), 120);
    const QMargins bas8(0, 0, 0, 8);
    Aligner(FGBSortieImpression, TAlign::alTop, &bas8);

    // Not registered through Conteneur: its radio buttons are given to AjouterControle instead of
    // being docked by AlignerEnfants.
    FPanelTypeSortie = Creer<TVWPanelTitre>(FGBSortieImpression, "PanelTypeSortie");
    FPanelTypeSortie->SetCaption(DeuxPoints(Txt(RS_TypeDeSortie)));
    FPanelTypeSortie->resize(FPanelTypeSortie->width(), 24);
    DefinirAlignement(FPanelTypeSortie, TAlign::alTop);
    const std::pair<const char*, const TResourceString*> sorties[] = {{"RBSortieImprimante", &RS_SortieImprimante},
                                                                       {"RBSortieEmail", &RS_SortieEmail},
                                                                       {"RBSortiePDF", &RS_SortiePdf},
                                                                       {"RBSortieIcal", &RS_SortieIcal},
                                                                       {"RBSortieMaileva", &RS_SortieMailEva}};
    for (const auto& [nom, texte] : sorties) {
        auto* rb = Creer<TVWRadioButton>(FPanelTypeSortie, nom);
        rb->SetCaption(Txt(*texte));
        FPanelTypeSortie->AjouterControle(rb, 0, 5);
        // The addresses of the resource strings identify the entries. These two outputs are
        // created, so their captions can be refreshed, but they are not offered.
        if (texte == &RS_SortieIcal || texte == &RS_SortieMailEva) rb->hide();
    }
    // The panels must exist before the calls below: CreerImprimante uses FPanelImprimante, while
    // CreerEmail, CreerPDF and the lines that follow find theirs by name and use the result
    // directly.
    for (const char* nom : {"PanelImprimante", "PanelEmail", "PanelPDF", "PanelIcal", "PanelMaileva"}) {
        auto* p = Conteneur(Creer<TVWSkinPanel>(FGBSortieImpression, nom));
        DefinirAlignement(p, TAlign::alClient);
        if (qstrcmp(nom, "PanelImprimante") == 0) FPanelImprimante = p;
    }
    CreerImprimante();
    CreerEmail();
    CreerPDF();
    auto* ical = Enfant<TVWSkinPanel>(this, QStringLiteral("PanelIcal"));
    CreerCase<TVWCheckBox>(ical, "IcalCBAvecDateDansNomFichier", Txt(RS_AjoutDateNomFichier), 10, 5);
    CreerCase<TVWCheckBox>(ical, "IcalCBOuvertureDossier", Txt(RS_OuvertureDossier), 10, 25);
}

QString TVWSkinImprimanteListeDesign::NomImprimanteCourante()
{
    // the entry of the printer object's list at the current printer's position; asking for the
    // printer's device first selects the default printer when the selection is stale
    try {
        TConvertisseurUnitesImp::GetPrinterHandle();
        TImprimante& imprimante = Printer();
        const QStringList noms = imprimante.Printers();
        const int32_t i = imprimante.PrinterIndex();
        // An index of -1, an index past the end and an exception from the printer layer all lead
        // to the text for no printer, so the label is never left without a caption by this
        // function.
        if (i >= 0 && i < noms.size()) return noms[i];
    } catch (const std::exception&) {
    }
    return Txt(RS_Aucune);
}

void TVWSkinImprimanteListeDesign::CreerImprimante()
{
    QWidget* p = FPanelImprimante;
    // the name stands where the label's first caption, "Nom : ", ended
    FLabelImp1 = CreerLabel(p, "LabelImp1", DeuxPoints(Txt(RS_Nom)) + u' ', 10, 5);
    FLabelImp2 = CreerLabel(p, "LabelImp2", NomImprimanteCourante(), FLabelImp1->width() + 10, 5);
    // The width with the trailing space was needed only to place LabelImp2, so the caption is
    // shortened after that position has been read.
    FLabelImp1->SetCaption(DeuxPoints(Txt(RS_Nom)));
    // AjusterDisposition sets this label's width to the room left beside the button. The name may
    // then be cut off, and the hint gives it in full.
    FLabelImp2->SetAutoSize(false);
    FLabelImp2->SetHint(FLabelImp2->Caption());
    CreerLabel(p, "LabelFormat", DeuxPoints(Txt(RS_Format)), 10, 25);
    TVWComboBox* format = CreerCombo(p, "ELabelFormat", 60, 23, 185);
    // The positions follow from one another: the format list runs from 60 to 245, so this label
    // starts at 275, the copies list at 355 and the CopiesTriees box at 415.
    TVWLabel* copies = CreerLabel(p, "LabelCopies", Txt(RS_NombreDeCopies), format->x() + format->width() + 30, 25);
    FELabelCopies = CreerCombo(p, "ELabelCopies", copies->x() + 80, 23, 50);
    FCopiesTriees = CreerCase<TVWCheckBox>(p, "CopiesTriees", Txt(RS_CopiesTriees), FELabelCopies->x() + 60, 24);
    FImpressionNoirEtBlanc = CreerCase<TVWCheckBox>(p, "ImpressionNoirEtBlanc", Txt(RS_ImpressionNoirEtBlanc), 10, 46);
    FAdapterLisibiliteNoirEtBlanc =
        CreerCase<TVWCheckBox>(p, "AdapterLisibiliteNoirEtBlanc", Txt(RS_AdapterLisibilite), 200, 46);
    FCBUnDocumentParRessource = CreerCase<TVWCheckBox>(p, "CBUnDocumentParRessource", Txt(RS_UnDocParRessource), 10, 64);
    FBoutonImprimante = Creer<TVWFlatBoutonImage>(p, "BoutonImprimante");
    FBoutonImprimante->setGeometry(FBoutonImprimante->x(), 4, 20, 20);
    // The button is not docked; AjusterDisposition reads these margins to place it at the right
    // edge and to keep the printer's name clear of it.
    DefinirMarges(FBoutonImprimante, true, QMargins(5, 0, 5, 0));
    FBoutonImprimante->SetNomImage(QStringLiteral("ImpParametres"));
    FBoutonImprimante->SetHint(Txt(RS_Configuration));
    FBoutonImprimante->SetShowHint(true);
}

void TVWSkinImprimanteListeDesign::CreerEmail()
{
    auto* p = Enfant<TVWSkinPanel>(this, QStringLiteral("PanelEmail"));
    CreerLabel(p, "EmailLabelJoindre", Txt(RS_Joindre), 8, 6);
    CreerCase<TVWCheckBox>(p, "EmailCBAvecPDF", Txt(RS_AvecPDF), 52, 4);
    auto* proteger = CreerCase<TVWCheckBox>(p, "EmailCBProtegerPDF", Txt(RS_ProtectionPDF), 110, 4);
    proteger->setToolTip(Txt(RS_ProtectionPDFHint));
    auto* avance = Creer<TVWFlatBoutonImage>(p, "EmailBtnPDFProtegerAvance");
    // Placed from the real width of the box before it, so a longer caption pushes the button
    // along. It needs that box to have its caption already.
    avance->move(proteger->x() + proteger->width(), proteger->y() - 2);
    auto* imprimable = CreerCase<TVWCheckBox>(p, "EmailCBPDFImprimable", Txt(RS_PDFImprimable), avance->x() + avance->width() + 8, 4);
    imprimable->setToolTip(Txt(RS_PDFImprimableHint));
    auto* mhtml = CreerCase<TVWCheckBox>(p, "EmailCBAvecMhtml", Txt(RS_AvecMhtml), 52, 20);
    CreerBoutonOptionsAvancees(p, "EmailBtnPDFOptionsAvancees")->move(mhtml->x() + mhtml->width() + 8, mhtml->y());
    FEmailCBApercu = CreerCase<TVWCheckBox>(p, "EmailCBApercu", Txt(RS_ApercuEmail), 8, 40);
    FEmailCBAjusterDansEditeur = CreerCase<TVWCheckBox>(p, "EmailCBAjusterDansEditeur", Txt(RS_AjusterDansEditeur), 30, 57);
    CreerLabel(p, "EmailLabelFormat", DeuxPoints(Txt(RS_Format)), 345, 5);
    auto* taille = Creer<TVWSkinPanel>(p, "EmailPanelTailleFormat");
    taille->setGeometry(350, 20, 185, 80);
    auto* sep = Creer<TVWSkinPanel>(taille, "EmailPanelSeparateur");
    sep->setGeometry(0, 0, 2, 25);
    sep->hide();
    CreerCase<TVWRadioButton>(taille, "EmailRBA5", Txt(RS_A5), 0, 0);
    CreerCase<TVWRadioButton>(taille, "EmailRBA4", Txt(RS_A4), 0, 20);
    CreerCase<TVWRadioButton>(taille, "EmailRBA3", Txt(RS_A3), 0, 40);
    CreerCase<TVWRadioButton>(taille, "EmailRBPersonnalise", Txt(RS_Personnalise), 42, 0);
    CreerLabel(taille, "EmailLabelL", Txt(RS_L), 55, 22);
    CreerLabel(taille, "EmailLabelH", Txt(RS_H), 55, 42);
    CreerEdit(taille, "EmailEditL", 75, 20, 40);
    CreerEdit(taille, "EmailEditH", 75, 40, 40);
    // FUnites holds the two unit lists of this panel at 0 and 1, and those of the PDF panel at 2
    // and 3. They stay empty until SurNouveauParent fills them.
    FUnites[0] = CreerCombo(taille, "EmailComboL", 120, 20, 50);
    FUnites[1] = CreerCombo(taille, "EmailComboH", 120, 40, 50);
    // This box and the panel below are created hidden; AppliquerLibelles still finds them by name
    // and keeps their captions current.
    CreerCase<TVWCheckBox>(p, "EmailCBAvecIcal", Txt(RS_AvecICAL), 52, 36)->hide();
    auto* ical = Creer<TVWSkinPanel>(p, "EmailPanelIcal");
    ical->setGeometry(240, 35, 270, 34);
    ical->hide();
    CreerCase<TVWRadioButton>(ical, "EmailRBIcalAvecFuseauHoraire", Txt(RS_AvecFuseauHoraire), 0, 0);
    CreerCase<TVWRadioButton>(ical, "EmailRBIcalSansFuseauHoraire", Txt(RS_SansFuseauHoraire), 0, 16);
}

void TVWSkinImprimanteListeDesign::CreerPDF()
{
    auto* p = Enfant<TVWSkinPanel>(this, QStringLiteral("PanelPDF"));
    auto* options = Conteneur(Creer<TVWSkinPanel>(p, "PDFPanelOptions"));
    const QMargins haut6(0, 6, 0, 0);
    Aligner(options, TAlign::alClient, &haut6);
    int32_t y = 0;
    // y grows by one for each row, so the rows overlap until they are docked. Only their order
    // matters: top docking sorts by y and then stacks them using their heights.
    const auto rangee = [&](const char* ANom, int32_t AHauteur) {
        auto* r = Conteneur(Creer<TVWSkinPanel>(options, ANom));
        r->setGeometry(0, y++, r->width(), AHauteur);
        DefinirAlignement(r, TAlign::alTop);
        return r;
    };
    FPDFPanelDocParRess = rangee("PDFPanelDocParRess", 18);
    FPDFCBUnDocumentParRessource = CreerCase<TVWCheckBox>(FPDFPanelDocParRess, "PDFCBUnDocumentParRessource",
                                                          Txt(RS_UnDocPDFParRessource), 0, 0);
    DefinirAlignement(FPDFCBUnDocumentParRessource, TAlign::alLeft);
    auto* protections = rangee("PDFPanelProtectionsPDF", 19);
    int32_t x = 0;
    // x keeps the creation order for the left docking, which then sets the real positions. A
    // control is therefore passed here after its caption has given it its width.
    const auto aGauche = [&](QWidget* AControle) {
        AControle->move(x, 0);
        x += AControle->width() + 1;
        DefinirAlignement(AControle, TAlign::alLeft);
    };
    auto* proteger = CreerCase<TVWCheckBox>(protections, "PDFCBProtegerPDF", Txt(RS_ProtectionPDF), 0, 0);
    proteger->setToolTip(Txt(RS_ProtectionPDFHint));
    aGauche(proteger);
    auto* avance = Creer<TVWFlatBoutonImage>(protections, "PDFBtnProtegerAvance");
    aGauche(avance);
    DefinirMarges(avance, true, QMargins(0, 0, 15, 0));
    auto* imprimable = CreerCase<TVWCheckBox>(protections, "PDFCBPDFImprimable", Txt(RS_PDFImprimable), 0, 0);
    imprimable->setToolTip(Txt(RS_PDFImprimableHint));
    aGauche(imprimable);
    aGauche(CreerBoutonOptionsAvancees(protections, "PDFBtnOptionsPDFAvancees"));
    auto* dossier = rangee("PDFPanelDossier", 18);
    DefinirAlignement(CreerCase<TVWCheckBox>(dossier, "PDFCBOuvertureDossier", Txt(RS_OuvertureDossier), 0, 0), TAlign::alLeft);

    // Docked to the right with a fixed width of 200, so the options panel, the client one, gets
    // the rest although it was created first. Its own children stand at fixed positions and are
    // not docked, so it is not registered.
    auto* format = Creer<TVWSkinPanel>(p, "PDFPanelFormat");
    format->resize(200, format->height());
    DefinirAlignement(format, TAlign::alRight);
    CreerLabel(format, "PDFLabelFormat", DeuxPoints(Txt(RS_Format)), 0, 5);
    CreerCase<TVWRadioButton>(format, "PDFRBA5", Txt(RS_A5), 5, 20);
    CreerCase<TVWRadioButton>(format, "PDFRBA4", Txt(RS_A4), 5, 40);
    CreerCase<TVWRadioButton>(format, "PDFRBA3", Txt(RS_A3), 5, 60);
    CreerCase<TVWRadioButton>(format, "PDFRBPersonnalise", Txt(RS_Personnalise), 45, 20);
    CreerLabel(format, "PDFLabelL", Txt(RS_L), 60, 42);
    CreerLabel(format, "PDFLabelH", Txt(RS_H), 60, 60);
    CreerEdit(format, "PDFEditL", 80, 40, 40);
    CreerEdit(format, "PDFEditH", 80, 60, 40);
    FUnites[2] = CreerCombo(format, "PDFComboL", 125, 40, 50);
    FUnites[3] = CreerCombo(format, "PDFComboH", 125, 60, 50);
}

void TVWSkinImprimanteListeDesign::CreerMiseEnPage()
{
    // Created on the panel; the constructor moves it to the first sheet later.
    FCadreMMP = Conteneur(Creer<TVWSkinPanel>(this, "CadreMMP"));
    FCadreMMP->resize(FCadreMMP->width(), 65);
    DefinirAlignement(FCadreMMP, TAlign::alTop);

    FGBPolice = Conteneur(Creer<TVWGroupBox>(FCadreMMP, "GBPolice"));
    FGBPolice->SetCaption(Espaces(Txt(RS_Police)));
    FGBPolice->resize(185, FGBPolice->height());
    const QMargins droite5(0, 0, 5, 0);
    // The font box is docked left, the margins box right and the orientation box takes the rest.
    // In a client area 600 wide the outer two use 185 + 5 and 200 + 5, which leaves 205 for the
    // orientation. When one of them is hidden, its room goes to the orientation box.
    Aligner(FGBPolice, TAlign::alLeft, &droite5);
    FEFont = CreerCombo(FGBPolice, "EFont", 10, 17, 160);
    CreerLabel(FGBPolice, "TailleFont", Txt(RS_TailleStandard), 10, 42);
    FETailleFont = CreerCombo(FGBPolice, "ETailleFont", 125, 40, 45);

    FGBOrientation = Conteneur(Creer<TVWGroupBox>(FCadreMMP, "GBOrientation"));
    FGBOrientation->SetCaption(Espaces(Txt(RS_Orientation)));
    DefinirAlignement(FGBOrientation, TAlign::alClient);
    CreerCase<TVWRadioButton>(FGBOrientation, "Portrait", Txt(RS_Portrait), 10, 17);
    auto* portrait = Creer<TImagePanneau>(FGBOrientation, "ImagePortrait");
    portrait->move(100, 17);
    portrait->ChargerRessource(QStringLiteral("ImpPortrait"));
    CreerCase<TVWRadioButton>(FGBOrientation, "Paysage", Txt(RS_Paysage), 10, 37);
    auto* paysage = Creer<TImagePanneau>(FGBOrientation, "ImagePaysage");
    paysage->move(100, 40);
    paysage->ChargerRessource(QStringLiteral("ImpPaysage"));

    FGBMarges = Conteneur(Creer<TVWGroupBox>(FCadreMMP, "GBMarges"));
    FGBMarges->SetCaption(Espaces(Txt(RS_Margescm)));
    FGBMarges->resize(200, FGBMarges->height());
    const QMargins gauche5(5, 0, 0, 0);
    Aligner(FGBMarges, TAlign::alRight, &gauche5);
    CreerLabel(FGBMarges, "Haut", Txt(RS_Haut), 10, 19);
    CreerLabel(FGBMarges, "Bas", Txt(RS_Bas), 10, 39);
    CreerEditMarge(FGBMarges, "EHaut", 45, 17);
    CreerEditMarge(FGBMarges, "EBas", 45, 37);
    CreerLabel(FGBMarges, "Gauche", Txt(RS_Gauche), 95, 19);
    CreerLabel(FGBMarges, "Droite", Txt(RS_Droite), 95, 39);
    CreerEditMarge(FGBMarges, "EGauche", 147, 17);
    CreerEditMarge(FGBMarges, "EDroite", 147, 37);

    FGBTitrePage = Conteneur(Creer<TVWGroupBox>(this, "GBTitrePage"));
    FGBTitrePage->SetCaption(Espaces(Txt(RS_TitreDePageEtPiedDePage)));
    FGBTitrePage->resize(FGBTitrePage->width(), 104);
    DefinirAlignement(FGBTitrePage, TAlign::alTop);
    const auto rangee = [this](const char* ANom) {
        auto* r = Conteneur(Creer<TVWSkinPanel>(FGBTitrePage, ANom));
        r->resize(r->width(), 23);
        DefinirAlignement(r, TAlign::alTop);
        return r;
    };
    const QMargins g8(8, 0, 0, 0), g6(6, 0, 0, 0), g5(5, 0, 0, 0);
    FPanelEntete = rangee("PanelEntete");
    Aligner(CreerLabel(FPanelEntete, "ImpressionEntete", DeuxPoints(Txt(RS_LabelEntete)), 0, 0), TAlign::alLeft, &g8);
    // The label stands at x = 0, so the boxes are numbered from 1 to follow it. The numbers give
    // the docking order, not pixel positions that last.
    int32_t x = 1;
    for (const auto& [nom, texte] : {std::pair{"ImpressionDateEtHeure", &RS_DateEtHeure},
                                     std::pair{"ImpressionNumeroPage", &RS_NumeroPage}, std::pair{"AvecNomBase", &RS_NomBase},
                                     std::pair{"ImpressionNomEtablissement", &RS_NomEtablissement}})
        Aligner(CreerCase<TVWCheckBox>(FPanelEntete, nom, Txt(*texte), x++, 0), TAlign::alLeft, &g6);

    FPanelTitrePage = rangee("PanelTitrePage");
    FPanelPiedDePage = rangee("PanelPiedDePage");
    // PanelEntete stays at y = 0. The values 1 and 2 put the title row and then the footer row
    // below it when the docking sorts by y.
    FPanelTitrePage->move(0, 1);
    FPanelPiedDePage->move(0, 2);
    // Builds one row: on the left the label, the box and the edit at x = 0, 1 and 2; on the right
    // the list at 1000 and its label at 999. Right docking starts with the largest x, so the list
    // ends up at the edge and its label just left of it.
    const auto ligne = [&](TVWSkinPanel* ARangee, const char* ALabel, const QString& ATexte, const char* ACase,
                           const char* AEdit, int32_t AMargeEdit, const char* ACombo, const char* AChoix, const QString& AChoixTexte) {
        Aligner(CreerLabel(ARangee, ALabel, ATexte, 0, 0), TAlign::alLeft, &g8);
        auto* chk = CreerCase<TVWCheckBox>(ARangee, ACase, QString(), 1, 0);
        chk->resize(20, chk->height());
        chk->SetAutoSize(true);
        chk->SetWordWrap(true);
        Aligner(chk, TAlign::alLeft, &g5);
        auto* edit = CreerEdit(ARangee, AEdit, 2, 0, 200);
        edit->SetMaxLength(250);
        const QMargins me(AMargeEdit, 0, 0, 0);
        Aligner(edit, TAlign::alLeft, &me);
        auto* combo = CreerCombo(ARangee, ACombo, 1000, 0, 90);
        Aligner(combo, TAlign::alRight, &g5);
        auto* choix = CreerLabel(ARangee, AChoix, AChoixTexte, 999, 0);
        Aligner(choix, TAlign::alRight, &g5);
    };
    ligne(FPanelTitrePage, "ImpressionTitreDePage", DeuxPoints(Txt(RS_TitreDepage)), "ChkTitre", "ETitre", 5,
          "ChoixEnteteEtablissement", "FLblChoixEnteteEtab", Txt(RS_ChoixEntete));
    ligne(FPanelPiedDePage, "ImpressionPiedDePage", DeuxPoints(Txt(RS_PiedDepage)), "ChkPied", "EPied", 6,
          "ChoixPiedDePagePersonnalise", "FLblChoixPied", Txt(RS_ChoixPiedDePage));
}

void TVWSkinImprimanteListeDesign::CreerContenu()
{
    FGBContenu = Conteneur(Creer<TVWGroupBox>(this, "GBContenu"));
    FGBContenu->SetCaption(Espaces(Txt(RS_PersonnalisationColonnes)));
    FGBContenu->resize(FGBContenu->width(), 190);
    DefinirAlignement(FGBContenu, TAlign::alTop);
    auto* selection = Conteneur(Creer<TVWSkinPanel>(FGBContenu, "PanelSelection"));
    const QMargins m(6, 0, 6, 0);
    Aligner(selection, TAlign::alClient, &m);
    FOktSelection = Creer<TVWSkinTransfert>(selection, "OktSelection");
    DefinirAlignement(FOktSelection, TAlign::alClient);
    // The lambdas hold a plain pointer to the panel. A handler added here must also be cleared in
    // the destructor, because the control is deleted after the panel's own members.
    FOktSelection->SetOnListeChange([this](QObject* S) { TransfertListeChange(S); });
    FOktSelection->SetSurRequetePassage([this](QObject* S, uint32_t E, TypeRequete R) { return TransfertRequetePassage(S, E, R); });
    FOktSelection->SetSurAutoriserBoutonBas([this](QObject* S) { return TransfertAutoriserBoutonBas(S); });
    FOktSelection->SetSurAutoriserBoutonHaut([this](QObject* S) { return TransfertAutoriserBoutonHaut(S); });
    FOktSelection->SetOnMoveItem([this](QObject* S, uint32_t I, uint32_t J) { TransfertMoveItem(S, I, J); });
    FOktSelection->SetSurInfoDragDestination([this](QObject* S, int32_t C, int32_t R) { return TransfertInfoDragDestination(S, C, R); });
    FOktSelection->SetSurInfoDragOrigine([this](QObject* S, int32_t C, int32_t R) { return TransfertInfoDragOrigine(S, C, R); });
}

void TVWSkinImprimanteListeDesign::CreerBoutons()
{
    FPanelBoutons = Conteneur(Creer<TVWSkinPanel>(this, "PanelBoutons"));
    FPanelBoutons->resize(FPanelBoutons->width(), 30);
    DefinirAlignement(FPanelBoutons, TAlign::alBottom);
    DefinirMarges(FPanelBoutons, true);
    const QMargins m(2, 3, 0, 0);
    // The order must follow the values of TypeBouton: SetBoutonsVisible turns the index in
    // FBoutons straight into that type.
    const std::pair<const char*, const TResourceString*> boutons[] = {{"BoutonQuitter", &RS_Fermer},
                                                                       {"BoutonPreview", &RS_Apercu},
                                                                       {"BoutonPrint", &RS_Imprimer},
                                                                       {"BoutonFormatImpression", &RS_GestionFormatImpression}};
    for (int32_t i = 0; i < 4; ++i) {
        auto* b = Creer<TVWButton>(FPanelBoutons, boutons[i].first);
        b->SetCaption(Txt(*boutons[i].second));
        FBoutons[i] = b;
    }
    for (int32_t i = 0; i < 3; ++i) Aligner(FBoutons[i], TAlign::alRight, &m);
    const QMargins haut3(0, 3, 0, 0);
    Aligner(FBoutons[3], TAlign::alLeft, &haut3);
    // Hidden to match the initial FBoutonsVisible, which contains only the first three buttons.
    FBoutons[3]->hide();
    // Clicking this button ends the host form with mrCancel.
    FBoutons[0]->ModalResult = mrCancel;
}

// ---- Loading, parent, captions

void TVWSkinImprimanteListeDesign::Loaded()
{
    RemplirPolices();
    RemplirTaillesPolice();
    RemplirCopies();
    // The font, size and copies lists are already filled at this point, so the host's handler can
    // count on them while it fills the transfer control.
    if (OnDefinirContenuListe) OnDefinirContenuListe(this, FOktSelection);
    AppliquerLibelles();
    // RemplirCopies selects its entry with signals blocked, so nothing else would bring the
    // dependent boxes into line with it.
    MettreAJourEtats();
}

bool TVWSkinImprimanteListeDesign::event(QEvent* AEvent)
{
    const bool r = inherited::event(AEvent);
    // Tested after the base class has handled the event. A panel taken out of its parent has no
    // parentWidget(), and nothing is attached then.
    if (AEvent->type() == QEvent::ParentChange && !FEnConstruction && parentWidget()) SurNouveauParent();
    return r;
}

void TVWSkinImprimanteListeDesign::SurNouveauParent()
{
    // This runs at each change of parent, so the steps can be repeated: the unit lists are cleared
    // before they are filled, and AttacherOnglet adds a sheet only once.
    for (TVWComboBox* c : FUnites) RemplirUnitesTaille(c);
    FPageControle->setParent(this);
    DefinirAlignement(FPageControle, TAlign::alClient);
    // Changing the parent hides a widget in Qt, so the tab control has to be shown again.
    FPageControle->show();
    // The sheets are attached in index order so that the tabs follow FOnglets. The last one is
    // attached but kept hidden.
    AttacherOnglet(0, true);
    AttacherOnglet(1, FContenuAffichage);
    AttacherOnglet(2, FOptionsAffichage);
    AttacherOnglet(3, FOptions2Affichage);
    AttacherOnglet(4, false);
    FPageControle->setCurrentIndex(0);
    Realigner();
}

void TVWSkinImprimanteListeDesign::AttacherOnglet(int32_t AIndex, bool AVisible)
{
    QWidget* onglet = FOnglets[AIndex];
    int32_t i = FPageControle->indexOf(onglet);
    // The sheet is added on the first call only; later calls just show or hide its tab. A hidden
    // tab keeps its place, so the order of the others does not change.
    if (i < 0) i = FPageControle->addTab(onglet, TitreOnglet(AIndex));
    FPageControle->setTabVisible(i, AVisible);
}

void TVWSkinImprimanteListeDesign::AppliquerLibelles()
{
    // An empty text here is taken to mean that the string table has nothing to give, and the
    // captions set at creation are kept.
    if (Txt(RS_Configuration).isEmpty()) return;
    FGBRessAImprimer->SetCaption(Espaces(Txt(RS_RessourceAImprimer)));
    FLabelTitreDetailRessources->SetCaption(Txt(RS_Detail));
    FPanelTypeSortie->SetCaption(DeuxPoints(Txt(RS_TypeDeSortie)));
    FLabelImp1->SetCaption(DeuxPoints(Txt(RS_Nom)));
    // The value stays true when the printer list cannot be read, so a failure is shown in the same
    // way as an empty list.
    bool aucune = true;
    try {
        aucune = Printer().Printers().isEmpty();
    } catch (const std::exception&) {
    }
    // The name found at creation is replaced only when there is no printer.
    if (aucune) FLabelImp2->SetCaption(Txt(RS_Aucune));
    FLabelImp2->SetHint(FLabelImp2->Caption());
    FBoutonImprimante->SetHint(Txt(RS_Configuration));
    // Labels and check or radio controls set their captions through different classes, so both are
    // tried. A name that finds neither is skipped without an error.
    const auto texte = [this](const char* ANom, const QString& ATexte) {
        if (auto* l = Enfant<TVWLabel>(this, QString::fromLatin1(ANom))) l->SetCaption(ATexte);
        else if (auto* c = Enfant<TVWCustomRadioCheck>(this, QString::fromLatin1(ANom))) c->SetCaption(ATexte);
    };
    const auto bulle = [this](const char* ANom, const QString& ATexte) {
        if (auto* c = findChild<QWidget*>(QString::fromLatin1(ANom))) c->setToolTip(ATexte);
    };
    texte("LabelFormat", DeuxPoints(Txt(RS_Format)));
    texte("EmailLabelFormat", DeuxPoints(Txt(RS_Format)));
    texte("PDFLabelFormat", DeuxPoints(Txt(RS_Format)));
    texte("LabelCopies", Txt(RS_NombreDeCopies));
    texte("CopiesTriees", Txt(RS_CopiesTriees));
    texte("ImpressionNoirEtBlanc", Txt(RS_ImpressionNoirEtBlanc));
    texte("AdapterLisibiliteNoirEtBlanc", Txt(RS_AdapterLisibilite));
    texte("CBUnDocumentParRessource", Txt(RS_UnDocParRessource));
    texte("RBSelection", Txt(RS_Selection));
    texte("RBExtraction", Txt(RS_Extraction));
    texte("RBTout", Txt(RS_Tout));
    texte("RBSortieImprimante", Txt(RS_SortieImprimante));
    texte("RBSortieEmail", Txt(RS_SortieEmail));
    texte("RBSortiePDF", Txt(RS_SortiePdf));
    texte("RBSortieIcal", Txt(RS_SortieIcal));
    texte("RBSortieMaileva", Txt(RS_SortieMailEva));
    texte("EmailLabelJoindre", Txt(RS_Joindre));
    texte("EmailCBAvecPDF", Txt(RS_AvecPDF));
    for (const char* n : {"EmailCBProtegerPDF", "PDFCBProtegerPDF"}) {
        texte(n, Txt(RS_ProtectionPDF));
        bulle(n, Txt(RS_ProtectionPDFHint));
    }
    for (const char* n : {"EmailCBPDFImprimable", "PDFCBPDFImprimable"}) {
        texte(n, Txt(RS_PDFImprimable));
        bulle(n, Txt(RS_PDFImprimableHint));
    }
    texte("EmailCBAvecMhtml", Txt(RS_AvecMhtml));
    texte("EmailCBApercu", Txt(RS_ApercuEmail));
    texte("EmailCBAjusterDansEditeur", Txt(RS_AjusterDansEditeur));
    // The e-mail and PDF panels name their format controls alike apart from the prefix: the first
    // pass reaches EmailRBA5, the second PDFRBA5.
    for (const char* p : {"Email", "PDF"}) {
        const QByteArray n(p);
        texte(n + "RBA5", Txt(RS_A5));
        texte(n + "RBA4", Txt(RS_A4));
        texte(n + "RBA3", Txt(RS_A3));
        texte(n + "RBPersonnalise", Txt(RS_Personnalise));
        texte(n + "LabelL", Txt(RS_L));
        texte(n + "LabelH", Txt(RS_H));
    }
    texte("EmailCBAvecIcal", Txt(RS_AvecICAL));
    texte("EmailRBIcalAvecFuseauHoraire", Txt(RS_AvecFuseauHoraire));
    texte("EmailRBIcalSansFuseauHoraire", Txt(RS_SansFuseauHoraire));
    texte("PDFCBUnDocumentParRessource", Txt(RS_UnDocPDFParRessource));
    texte("PDFCBOuvertureDossier", Txt(RS_OuvertureDossier));
    texte("IcalCBAvecDateDansNomFichier", Txt(RS_AjoutDateNomFichier));
    texte("IcalCBOuvertureDossier", Txt(RS_OuvertureDossier));
    FGBPolice->SetCaption(Espaces(Txt(RS_Police)));
    texte("TailleFont", Txt(RS_TailleStandard));
    FGBOrientation->SetCaption(Espaces(Txt(RS_Orientation)));
    texte("Portrait", Txt(RS_Portrait));
    texte("Paysage", Txt(RS_Paysage));
    FGBMarges->SetCaption(Espaces(Txt(RS_Margescm)));
    texte("Haut", Txt(RS_Haut));
    texte("Bas", Txt(RS_Bas));
    texte("Gauche", Txt(RS_Gauche));
    texte("Droite", Txt(RS_Droite));
    FGBTitrePage->SetCaption(Espaces(Txt(RS_TitreDePageEtPiedDePage)));
    texte("ImpressionEntete", DeuxPoints(Txt(RS_LabelEntete)));
    texte("ImpressionDateEtHeure", Txt(RS_DateEtHeure));
    texte("ImpressionNumeroPage", Txt(RS_NumeroPage));
    texte("AvecNomBase", Txt(RS_NomBase));
    texte("ImpressionNomEtablissement", Txt(RS_NomEtablissement));
    texte("ImpressionTitreDePage", DeuxPoints(Txt(RS_TitreDepage)));
    texte("ImpressionPiedDePage", DeuxPoints(Txt(RS_PiedDepage)));
    texte("FLblChoixEnteteEtab", Txt(RS_ChoixEntete));
    texte("FLblChoixPied", Txt(RS_ChoixPiedDePage));
    FGBContenu->SetCaption(Espaces(Txt(RS_PersonnalisationColonnes)));
    // A sheet that is not attached yet has index -1 and is skipped; addTab gives it its title
    // later.
    for (int32_t i = 0; i < NombreOnglets; ++i)
        if (const int32_t k = FPageControle->indexOf(FOnglets[i]); k >= 0) FPageControle->setTabText(k, TitreOnglet(i));
    FBoutons[0]->SetCaption(Txt(RS_Fermer));
    FBoutons[1]->SetCaption(Txt(RS_Apercu));
    FBoutons[3]->SetCaption(Txt(RS_GestionFormatImpression));
}

// ---- Lists and states

void TVWSkinImprimanteListeDesign::RemplirPolices()
{
    const QSignalBlocker bloque(FEFont);
    FEFont->clear();
    // a printer brings no fonts of its own here: those of the system are the ones printed with
    QStringList familles = QFontDatabase::families();
    familles.sort();
    FEFont->addItems(familles);
    const int32_t arial = familles.indexOf(QStringLiteral("Arial"));
    // Arial is selected when the system has it, otherwise the first family in alphabetical order.
    // With no family at all the index is -1, which selects nothing.
    FEFont->setCurrentIndex(arial >= 0 ? arial : (familles.isEmpty() ? -1 : 0));
}

void TVWSkinImprimanteListeDesign::RemplirTaillesPolice()
{
    const QSignalBlocker bloque(FETailleFont);
    FETailleFont->clear();
    for (int32_t t = FTailleFontMin; t <= FTailleFontMax; ++t) FETailleFont->addItem(QString::number(t));
    // Size 8 is preferred. With bounds 6 and 40 it stands at index 8 - 6 = 2; with bounds 10 and
    // 40 it is not in the list and the first entry, 10, is taken. Bounds in the wrong order leave
    // the list empty and nothing selected.
    if (FTailleFontMax < FTailleFontMin) FETailleFont->setCurrentIndex(-1);
    else if (FTailleFontMax < 8 || FTailleFontMin > 8) FETailleFont->setCurrentIndex(0);
    else FETailleFont->setCurrentIndex(8 - FTailleFontMin);
}

void TVWSkinImprimanteListeDesign::RemplirCopies()
{
    const QSignalBlocker bloque(FELabelCopies);
    FELabelCopies->clear();
    // Entry k stands for k + 1 copies, so index 0 means a single copy. MettreAJourEtats depends on
    // that.
    for (int32_t n = 1; n <= 50; ++n) FELabelCopies->addItem(QString::number(n));
    FELabelCopies->setCurrentIndex(0);
}

void TVWSkinImprimanteListeDesign::MettreAJourEtats()
{
    // Sorting has a meaning from two copies on, that is, from index 1.
    FCopiesTriees->setEnabled(FELabelCopies->currentIndex() > 0);
    FAdapterLisibiliteNoirEtBlanc->setEnabled(Visible(FAdapterLisibiliteNoirEtBlanc) && FImpressionNoirEtBlanc->Checked());
}

void TVWSkinImprimanteListeDesign::MettreAJourChoixDonnees()
{
    // Compares the option with the state of the control, so the layout is redone only on a real
    // change.
    if (Visible(FGBRessAImprimer) == FAvecChoixDonnees) return;
    FGBRessAImprimer->setVisible(FAvecChoixDonnees);
    AjusterDisposition();
}

void TVWSkinImprimanteListeDesign::RemplirUnitesTaille(TVWComboBox* ACombo)
{
    if (ACombo) RemplirUnites(ACombo);
}

// ---- Option setters

void TVWSkinImprimanteListeDesign::MettreAJourCadreMMP()
{
    // The frame disappears only when its three boxes are all off. Its height then no longer counts
    // in GetHauteurContenuOnglet, and the title box moves up.
    FCadreMMP->setVisible(FAvecChoixOrientation || FAvecChoixMarges || FAvecChoixPolice);
}

void TVWSkinImprimanteListeDesign::SetAvecChoixOrientation(bool AValeur)
{
    if (AValeur == FAvecChoixOrientation) return;
    FAvecChoixOrientation = AValeur;
    FGBOrientation->setVisible(AValeur);
    // The frame's visibility has to be settled before Realigner, which gives no room to hidden
    // controls.
    MettreAJourCadreMMP();
    Realigner();
}

void TVWSkinImprimanteListeDesign::SetAvecChoixMarges(bool AValeur)
{
    if (AValeur == FAvecChoixMarges) return;
    FAvecChoixMarges = AValeur;
    FGBMarges->setVisible(AValeur);
    MettreAJourCadreMMP();
    Realigner();
}

void TVWSkinImprimanteListeDesign::SetAvecChoixPolice(bool AValeur)
{
    FAvecChoixPolice = AValeur;
    FGBPolice->setVisible(AValeur);
    MettreAJourCadreMMP();
    // With the font box gone, the orientation box is the leftmost one, and its left margin would
    // leave a gap at the edge of the frame.
    if (!Visible(FGBPolice)) {
        TAlignementControle a = AlignementDe(FGBOrientation);
        a.Marges.setLeft(0);
        DefinirMarges(FGBOrientation, a.AvecMarges, a.Marges);
    }
    Realigner();
}

void TVWSkinImprimanteListeDesign::SetAvecChoixDonnees(bool AValeur)
{
    FAvecChoixDonnees = AValeur;
    MettreAJourChoixDonnees();
}

bool TVWSkinImprimanteListeDesign::AvecChoixCible() const
{
    // There is no flag for this option: the group's own visibility is the state, so the getter is
    // right even while the host form is hidden.
    return Visible(FGBSortieImpression);
}

void TVWSkinImprimanteListeDesign::SetAvecChoixCible(bool AValeur)
{
    if (AValeur == AvecChoixCible()) return;
    FGBSortieImpression->setVisible(AValeur);
    AjusterDisposition();
}

bool TVWSkinImprimanteListeDesign::AvecChoixInfosPageEntete() const
{
    return Visible(FPanelEntete);
}

bool TVWSkinImprimanteListeDesign::AvecChoixInfosPageTitreDePage() const
{
    return Visible(FPanelTitrePage);
}

bool TVWSkinImprimanteListeDesign::AvecChoixInfosPagePiedDePage() const
{
    return Visible(FPanelPiedDePage);
}

void TVWSkinImprimanteListeDesign::SetAvecChoixInfosPageEntete(bool AValeur)
{
    if (AValeur == Visible(FPanelEntete)) return;
    FPanelEntete->setVisible(AValeur);
    AjusterDisposition();
    AjusterEnteteEtPied();
}

void TVWSkinImprimanteListeDesign::SetAvecChoixInfosPageTitreDePage(bool AValeur)
{
    if (AValeur == Visible(FPanelTitrePage)) return;
    FPanelTitrePage->setVisible(AValeur);
    AjusterDisposition();
    AjusterEnteteEtPied();
}

void TVWSkinImprimanteListeDesign::SetAvecChoixInfosPagePiedDePage(bool AValeur)
{
    if (AValeur == Visible(FPanelPiedDePage)) return;
    FPanelPiedDePage->setVisible(AValeur);
    AjusterDisposition();
    AjusterEnteteEtPied();
}

bool TVWSkinImprimanteListeDesign::AvecOnglets() const
{
    // Without the tab control, GetHauteurNecessaire counts only what lies around it, so the host
    // form can become lower.
    return Visible(FPageControle);
}

void TVWSkinImprimanteListeDesign::SetAvecOnglets(bool AValeur)
{
    if (AValeur == AvecOnglets()) return;
    FPageControle->setVisible(AValeur);
    AjusterDisposition();
}

void TVWSkinImprimanteListeDesign::SetBoutonsVisible(TypeBoutons AValeur)
{
    if (AValeur == FBoutonsVisible) return;
    FBoutonsVisible = AValeur;
    // The margins go together with the last button, so that an empty row adds nothing to the
    // layout.
    DefinirMarges(FPanelBoutons, !AValeur.EstVide());
    // The index is used as the TypeBouton value, so FBoutons must keep the order given in
    // CreerBoutons.
    for (int32_t i = 0; i < 4; ++i) FBoutons[i]->setVisible(AValeur.Contient(TypeBouton(i)));
    FPanelBoutons->setVisible(!AValeur.EstVide());
    AjusterDisposition();
}

void TVWSkinImprimanteListeDesign::SetAffichageUnDocumentParRessource(bool AValeur)
{
    FAffichageUnDocumentParRessource = AValeur;
    FCBUnDocumentParRessource->setVisible(AValeur);
}

void TVWSkinImprimanteListeDesign::SetAffichagePDFUnDocumentParRessource(bool AValeur)
{
    FAffichagePDFUnDocumentParRessource = AValeur;
    // The whole row is hidden, not just the box, so that the rows below it move up instead of
    // leaving a gap.
    FPDFPanelDocParRess->setVisible(AValeur);
    FPDFCBUnDocumentParRessource->setVisible(AValeur);
    if (!FEnConstruction) Realigner();
}

void TVWSkinImprimanteListeDesign::SetAffichageEmailApercuDansLeCorpsDuMail(bool AValeur)
{
    FAffichageEmailApercuDansLeCorpsDuMail = AValeur;
    FEmailCBApercu->setVisible(AValeur);
    FEmailCBAjusterDansEditeur->setVisible(AValeur);
}

void TVWSkinImprimanteListeDesign::SetAffichageAdapterLisibiliteNoirEtBlanc(bool AValeur)
{
    FAffichageAdapterLisibiliteNoirEtBlanc = AValeur;
    FAdapterLisibiliteNoirEtBlanc->setVisible(AValeur);
    // The box can be used only when it is offered and black-and-white printing is checked, the
    // same rule as in MettreAJourEtats.
    FAdapterLisibiliteNoirEtBlanc->setEnabled(AValeur && FImpressionNoirEtBlanc->Checked());
}

void TVWSkinImprimanteListeDesign::SetContenu_Affichage(bool AValeur)
{
    FContenuAffichage = AValeur;
    FGBContenu->setVisible(AValeur);
    // Before the sheets are attached there is no tab to change: the flag alone is kept, and
    // SurNouveauParent applies it.
    if (FPageControle->count() > 0) AttacherOnglet(1, AValeur);
}

void TVWSkinImprimanteListeDesign::SetOptions_Affichage(bool AValeur)
{
    FOptionsAffichage = AValeur;
    if (FPageControle->count() > 0) AttacherOnglet(2, AValeur);
}

void TVWSkinImprimanteListeDesign::SetOptions2_Affichage(bool AValeur)
{
    FOptions2Affichage = AValeur;
    if (FPageControle->count() > 0) AttacherOnglet(3, AValeur);
}

void TVWSkinImprimanteListeDesign::SetB_DetailRessources(bool AValeur)
{
    if (AValeur == FDetailRessources) return;
    FDetailRessources = AValeur;
    if (AValeur) {
        FPanelDetailRessAImprimer->show();
        FLabelTitreDetailRessources->show();
        FLabelDetailRessources->show();
        // The title label goes to x = 0 and the detail label to its right edge, so that left
        // docking, which sorts by x, keeps them in that order.
        FLabelTitreDetailRessources->move(0, FLabelTitreDetailRessources->y());
        FLabelDetailRessources->move(FLabelTitreDetailRessources->x() + FLabelTitreDetailRessources->width(),
                                     FLabelDetailRessources->y());
    } else {
        FPanelDetailRessAImprimer->hide();
    }
    Realigner();
}

namespace {

int32_t LireHauteur(const QWidget* APanneau)
{
    return APanneau->height();
}

void EcrireHauteur(QWidget* APanneau, int32_t AValeur, const QMargins& AMarges)
{
    APanneau->resize(APanneau->width(), AValeur);
    // HauteurMarges adds the margins whenever they are switched on. Turning them off at height 0
    // makes a closed panel count for 0, whereas one opened to 20 with a bottom margin of 8 counts
    // for 28.
    DefinirMarges(APanneau, AValeur != 0, AMarges);
}

} // namespace

int32_t TVWSkinImprimanteListeDesign::HauteurPanelSurChoixDonnees() const
{
    return LireHauteur(FPanelSurChoixDonnees);
}

void TVWSkinImprimanteListeDesign::SetHauteurPanelSurChoixDonnees(int32_t AValeur)
{
    EcrireHauteur(FPanelSurChoixDonnees, AValeur, QMargins(0, 0, 0, 3));
    Realigner();
}

int32_t TVWSkinImprimanteListeDesign::HauteurPanelSousChoixDonnees() const
{
    return LireHauteur(FPanelSousChoixDonnees);
}

void TVWSkinImprimanteListeDesign::SetHauteurPanelSousChoixDonnees(int32_t AValeur)
{
    EcrireHauteur(FPanelSousChoixDonnees, AValeur, QMargins(0, 0, 0, 8));
    Realigner();
}

int32_t TVWSkinImprimanteListeDesign::HauteurPanelSousChoixCible() const
{
    return LireHauteur(FPanelSousChoixCible);
}

void TVWSkinImprimanteListeDesign::SetHauteurPanelSousChoixCible(int32_t AValeur)
{
    EcrireHauteur(FPanelSousChoixCible, AValeur, QMargins(0, 0, 0, 8));
    Realigner();
}

int32_t TVWSkinImprimanteListeDesign::HauteurPanelSousOnglet() const
{
    return LireHauteur(FPanelSousOnglet);
}

// The value is not used: AjusterDisposition sets this panel's height from its contents.
void TVWSkinImprimanteListeDesign::SetHauteurPanelSousOnglet(int32_t)
{
}

void TVWSkinImprimanteListeDesign::SetTailleFontMin(int32_t AValeur)
{
    // Values outside 1 to 39 are ignored. The minimum cannot pass the maximum: with a maximum of
    // 12, asking for 20 gives 12. The list shows new bounds when RemplirTaillesPolice next runs.
    if (AValeur > 0 && AValeur < 40) FTailleFontMin = std::min(AValeur, FTailleFontMax);
}

void TVWSkinImprimanteListeDesign::SetTailleFontMax(int32_t AValeur)
{
    // 40 is the default: a host must be able to set it back
    if (AValeur > 0 && AValeur <= 40) FTailleFontMax = std::max(AValeur, FTailleFontMin);
}

IGestionnaireColonnes* TVWSkinImprimanteListeDesign::Gestionnaire() const
{
    return FGestionnaire->G.Get();
}

void TVWSkinImprimanteListeDesign::SetGestionnaire(IGestionnaireColonnes* AGestionnaire)
{
    // The previous manager is released. With null, the relays below fall back on their default
    // answers.
    FGestionnaire->G = AGestionnaire;
}

// ---- Relays of the transfer control

void TVWSkinImprimanteListeDesign::TransfertListeChange(QObject*)
{
    // A handler set by the host replaces the manager; the two are not called one after the other.
    // The relays for passing an element and for the up and down buttons choose in the same way.
    if (OnOktSelectionListeChange) OnOktSelectionListeChange(this, FOktSelection);
    else if (FGestionnaire->G) FGestionnaire->G->SurListeChange(FOktSelection);
}

bool TVWSkinImprimanteListeDesign::TransfertRequetePassage(QObject*, uint32_t AElement, TypeRequete)
{
    if (OnOktSelectionSurRequetePassage) return OnOktSelectionSurRequetePassage(this, FOktSelection, AElement);
    if (FGestionnaire->G) return FGestionnaire->G->SurRequetePassage(AElement);
    // With neither a handler nor a manager, nothing stands in the way and the element may pass.
    return true;
}

bool TVWSkinImprimanteListeDesign::TransfertAutoriserBoutonBas(QObject*)
{
    if (OnOktSelectionSurAutoriserBoutonBas) return OnOktSelectionSurAutoriserBoutonBas(this, FOktSelection);
    if (FGestionnaire->G) return FGestionnaire->G->SurAutoriserBoutonBas(FOktSelection);
    return true;
}

bool TVWSkinImprimanteListeDesign::TransfertAutoriserBoutonHaut(QObject*)
{
    if (OnOktSelectionSurAutoriserBoutonHaut) return OnOktSelectionSurAutoriserBoutonHaut(this, FOktSelection);
    if (FGestionnaire->G) return FGestionnaire->G->SurAutoriserBoutonHaut(FOktSelection);
    return true;
}

void TVWSkinImprimanteListeDesign::TransfertMoveItem(QObject*, uint32_t AInf, uint32_t ASup)
{
    // Moves and drag texts have no host handler: only the manager is told, and without one a move
    // has no further effect here.
    if (FGestionnaire->G) FGestionnaire->G->SurMoveItem(FOktSelection, AInf, ASup);
}

QString TVWSkinImprimanteListeDesign::TransfertInfoDragDestination(QObject*, int32_t ACol, int32_t ARow)
{
    // Without a manager the drag has no text.
    return FGestionnaire->G ? FGestionnaire->G->SurInfoDragDestination(FOktSelection, ACol, ARow) : QString();
}

QString TVWSkinImprimanteListeDesign::TransfertInfoDragOrigine(QObject*, int32_t ACol, int32_t ARow)
{
    return FGestionnaire->G ? FGestionnaire->G->SurInfoDragOrigine(FOktSelection, ACol, ARow) : QString();
}

// ---- Layout and required height

bool TVWSkinImprimanteListeDesign::eventFilter(QObject* AObjet, QEvent* AEvent)
{
    // Only registered containers are docked. The event then goes on to the base class, so the
    // container still handles its own resize.
    if (AEvent->type() == QEvent::Resize)
        if (auto* w = qobject_cast<QWidget*>(AObjet); w && FConteneurs.contains(w)) AlignerEnfants(w);
    return inherited::eventFilter(AObjet, AEvent);
}

void TVWSkinImprimanteListeDesign::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    // The panel is not in FConteneurs and does not filter itself, so it starts its own docking
    // here.
    Realigner();
}

void TVWSkinImprimanteListeDesign::Realigner()
{
    // The setters can come here while the constructor is still creating controls, when docking
    // would work on an incomplete panel.
    if (FEnConstruction) return;
    AlignerEnfants(this);
    // Resizing a container makes the filter dock its children, but Qt holds back the Resize event
    // of a widget that is not visible. The containers are therefore also docked directly, which
    // lets heights and positions be right before the first display.
    for (QWidget* c : FConteneurs) AlignerEnfants(c);
}

void TVWSkinImprimanteListeDesign::AjusterDisposition()
{
    // In a panel 500 wide with a button of 20 and side margins of 5, the button goes to 500 - 20 -
    // 5 = 475. A name that starts at 60 gets 500 - 60 - 20 - 5 - 5 = 410 and ends at 470, one
    // margin before the button. In a panel that is too narrow, the name's width stops at 0.
    const TAlignementControle b = AlignementDe(FBoutonImprimante);
    FBoutonImprimante->move(FPanelImprimante->width() - FBoutonImprimante->width() - b.Marges.right(), FBoutonImprimante->y());
    FLabelImp2->resize(std::max(0, FPanelImprimante->width() - FLabelImp2->x() - FBoutonImprimante->width() - b.Marges.left()
                                       - b.Marges.right()),
                       FLabelImp2->height());
    // The title box goes when its three rows are all hidden, so that no empty frame remains on the
    // sheet.
    FGBTitrePage->setVisible(Visible(FPanelEntete) || Visible(FPanelTitrePage) || Visible(FPanelPiedDePage));
    // Heights are taken from the contents only once the panel has a parent; until then the
    // controls keep the sizes from their creation.
    if (parentWidget()) {
        FGBTitrePage->AjusterHauteurAuContenu();
        FGBRessAImprimer->AjusterHauteurAuContenu();
        FPanelSousOnglet->resize(FPanelSousOnglet->width(), CalculerTailleMinimale(FPanelSousOnglet, true).Y);
        FPanelSousListe->resize(FPanelSousListe->width(), CalculerTailleMinimale(FPanelSousListe, true).Y);
    }
    // Decided after the heights above, since a panel with no contents ends at height 0.
    FPanelSousOnglet->setVisible(FPanelSousOnglet->height() > 0);
    FPanelSousListe->setVisible(FPanelSousListe->height() > 0);
    // Docking goes by present position, so the order is fixed before Realigner. Each list runs
    // from the edge its controls are docked to inwards; here that is from top to bottom.
    EmpilerControles({FPanelSurChoixDonnees, FGBRessAImprimer, FPanelSousChoixDonnees, FGBSortieImpression, FPanelSousChoixCible});
    // The box takes part in the bottom stack only when it is visible and docked there; otherwise
    // boite is null.
    QWidget* boite = FListeParametrable && Visible(FListeParametrable) && AlignementDe(FListeParametrable).Align == TAlign::alBottom
                         ? FListeParametrable
                         : nullptr;
    EmpilerControles({FPanelBoutons, FPanelSousListe, boite, FPanelSousOnglet});
    EmpilerControles({FBoutons[2], FBoutons[1], FBoutons[0]});
    // Last, because docking reads the sizes, the visibility and the order that the steps above
    // have set.
    Realigner();
}

void TVWSkinImprimanteListeDesign::AjusterEnteteEtPied()
{
    // These names are the ones given in CreerMiseEnPage, and the controls must exist when this
    // runs, since the results are used directly.
    auto* choixPied = findChild<QWidget*>(QStringLiteral("ChoixPiedDePagePersonnalise"));
    auto* lblPied = Enfant<TVWLabel>(this, QStringLiteral("FLblChoixPied"));
    auto* choixEntete = findChild<QWidget*>(QStringLiteral("ChoixEnteteEtablissement"));
    auto* lblEntete = Enfant<TVWLabel>(this, QStringLiteral("FLblChoixEnteteEtab"));
    for (QWidget* w : {choixPied, static_cast<QWidget*>(lblPied), choixEntete, static_cast<QWidget*>(lblEntete)})
        DefinirAlignement(w, TAlign::alRight);
    // The labels take the width of their text before they are stacked beside the lists.
    lblEntete->SetAutoSize(true);
    lblPied->SetAutoSize(true);
    // The list comes first, at the right edge, and its label stands to the left of it.
    EmpilerControles({choixPied, lblPied});
    EmpilerControles({choixEntete, lblEntete});
    EmpilerControles({findChild<QWidget*>(QStringLiteral("ImpressionPiedDePage")), findChild<QWidget*>(QStringLiteral("ChkPied")),
                      findChild<QWidget*>(QStringLiteral("EPied"))});
    EmpilerControles({findChild<QWidget*>(QStringLiteral("ImpressionTitreDePage")), findChild<QWidget*>(QStringLiteral("ChkTitre")),
                      findChild<QWidget*>(QStringLiteral("ETitre"))});
    EmpilerControles({FPanelEntete, FPanelTitrePage, FPanelPiedDePage});
    Realigner();
}

void TVWSkinImprimanteListeDesign::SetListeParametrable(TVWSkinListeParametrable* ABox)
{
    FListeParametrable = ABox;
    // Null only drops the pointer; no control is moved or hidden.
    if (!ABox) return;
    // Qt hides a widget it reparents: the box keeps its own visibility
    const bool visible = Visible(ABox);
    // The panel becomes the box's Qt parent, so it also deletes it with its other children.
    ABox->setParent(this);
    // Only needed when the panel is already on screen; otherwise the box appears together with the
    // panel.
    if (visible && isVisible()) ABox->show();
    PlacerListeParametrable();
}

void TVWSkinImprimanteListeDesign::PlacerListeParametrable()
{
    // A hidden box is not docked, so it keeps its former alignment and does not enter the bottom
    // stack.
    if (!FListeParametrable || !Visible(FListeParametrable)) return;
    DefinirAlignement(FListeParametrable, TAlign::alBottom);
    FListeParametrable->CalculerLargeurZonePX();
}

int32_t TVWSkinImprimanteListeDesign::GetHauteurContenuOnglet(QWidget* AOnglet)
{
    const int32_t i = FPageControle->indexOf(AOnglet);
    // A sheet that is not attached or whose tab is hidden asks for no height.
    if (i < 0 || !FPageControle->isTabVisible(i)) return 0;
    // Adds up the visible children as if stacked from top to bottom, which suits sheets whose
    // contents are docked to the top. Groups of 65 and 104 without margins ask for 169.
    int32_t h = 0;
    for (QWidget* e : ControlesEnfants(AOnglet))
        if (Visible(e)) h += HauteurMarges(e);
    const TAlignementControle a = AlignementDe(AOnglet);
    if (a.AvecMarges) h += a.Marges.top() + a.Marges.bottom();
    return h;
}

int32_t TVWSkinImprimanteListeDesign::GetHauteurSansOnglets()
{
    // These five are counted without a visibility test: when empty they have height 0. The three
    // groups below keep their height while hidden, so they are counted only when visible.
    int32_t h = HauteurMarges(FPanelSurChoixDonnees) + HauteurMarges(FPanelSousChoixDonnees) + HauteurMarges(FPanelSousChoixCible)
                + HauteurMarges(FPanelSousOnglet) + HauteurMarges(FPanelSousListe);
    for (QWidget* w : {static_cast<QWidget*>(FGBRessAImprimer), static_cast<QWidget*>(FGBSortieImpression),
                       static_cast<QWidget*>(FPanelBoutons)})
        if (Visible(w)) h += HauteurMarges(w);
    const TAlignementControle a = AlignementDe(this);
    if (a.AvecMarges) h += a.Marges.top() + a.Marges.bottom();
    // With the data box at 45 + 8 and the output box at 120 + 8, contents margins of 3 at the top
    // and bottom bring the sum to 53 + 128 + 6 = 187, before the button row is added.
    const QMargins c = contentsMargins();
    return h + c.top() + c.bottom();
}

int32_t TVWSkinImprimanteListeDesign::GetHauteurAvecOnglet(QWidget* AOnglet)
{
    const QRect r = FPageControle->RectAffichage();
    // Adds what the tab control needs around its sheet. If it is 200 high and the sheet area
    // starts at 24 and is 173 high, that is 24 + (200 - 197) = 27 for the tabs and the frame. The
    // difference does not depend on how high the tab control happens to be now.
    int32_t h = GetHauteurSansOnglets() + GetHauteurContenuOnglet(AOnglet) + r.top() + (FPageControle->height() - (r.top() + r.height()));
    const TAlignementControle a = AlignementDe(FPageControle);
    if (a.AvecMarges) h += a.Marges.top() + a.Marges.bottom();
    return h;
}

int32_t TVWSkinImprimanteListeDesign::GetHauteurListeParametrable()
{
    return FListeParametrable && Visible(FListeParametrable) ? FListeParametrable->height() : 0;
}

int32_t TVWSkinImprimanteListeDesign::GetHauteurNecessaire()
{
    int32_t h = 0;
    // The highest of the visible sheets decides, so changing tabs does not call for another
    // height: sheets needing 169 and 190 give the result for 190.
    if (Visible(FPageControle))
        for (QWidget* onglet : FOnglets)
            if (const int32_t i = FPageControle->indexOf(onglet); i >= 0 && FPageControle->isTabVisible(i))
                h = std::max(h, GetHauteurAvecOnglet(onglet));
    // No tab control, or no visible tab, leaves only the height of the parts around it.
    if (h == 0) h = GetHauteurSansOnglets();
    const TAlignementControle a = AlignementDe(this);
    // GetHauteurSansOnglets included the panel's own outer margins. They are taken off again
    // because the result is the height of the panel itself; TVWSkinFormImpression adds the
    // position and the bottom margin on its side.
    if (h > 0 && a.AvecMarges) h -= a.Marges.top() + a.Marges.bottom();
    // The box set by SetListeParametrable is not in the sums above, so its height is added at the
    // end, whichever way h was found.
    return h + GetHauteurListeParametrable();
}
