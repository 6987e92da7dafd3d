// The grid's registry of the drawn controls that columns and row sources place in cells: their
// creation in a zone, the five hooks that let them paint only when the grid can, their place
// in a cell, and the shared drop-down list of the in-cell combo boxes.
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/listsupport/AutoCloseListBox.h"
#include "core/ResourceString.h"

#include <algorithm>

namespace {
// Default hint of the parameters button, used when the caller passes a null QString.
VW_RESOURCESTRING(SOuvrirParametres, "Ouvrir les paramètres");
VW_RESOURCESTRING(SAfficherOptions, "Afficher les options");

constexpr TypeCodeChar GlypheParametres = 0xF013;
constexpr TypeCodeChar GlypheOptions = 0xF107;

// The factory is shared by all the grids and stays empty until SetFabriqueListeDeroulante is
// called. Callers get a reference, so the same function serves for reading and for replacing it.
TVelloriaListe::TFabriqueListeDeroulante& FabriqueListeDeroulante()
{
    // A function-local static is constructed on first use, so the setter may run during static
    // initialisation of another unit.
    static TVelloriaListe::TFabriqueListeDeroulante fabrique;
    return fabrique;
}

// Builds the glyph description for a character code. Code 0 means "no glyph" and gives the empty
// value, which CreerBoutonTroisPoints relies on.
TypeInfoChar Glyphe(TypeCodeChar ACode)
{
    if (ACode == 0) return TypeInfoChar::Empty();
    return TypeInfoChar::CreateBasic(ACode, clNone, TypeOrnaFontState::efsNormal, TypeOrnaFontRatio::rGrand);
}
}   // namespace

// Replaces the factory for later creations. A grid that already has its drop-down list keeps it,
// because CreerComboBox calls the factory only while FListeDeroulante is null.
void TVelloriaListe::SetFabriqueListeDeroulante(TFabriqueListeDeroulante AFabrique)
{
    FabriqueListeDeroulante() = std::move(AFabrique);
}

// Translates Qt's buttons and modifiers into one shift state. The double click comes as a separate
// argument because neither Qt flag set carries it. For example, Shift with the left button and
// ADouble true gives ssShift, ssLeft and ssDouble.
TShiftState TVelloriaListe::EtatTouches(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, bool ADouble)
{
    TShiftState r;
    if (AShift.testFlag(Qt::ShiftModifier)) r.Inclure(TShiftStateElement::ssShift);
    if (AShift.testFlag(Qt::AltModifier)) r.Inclure(TShiftStateElement::ssAlt);
    if (AShift.testFlag(Qt::ControlModifier)) r.Inclure(TShiftStateElement::ssCtrl);
    if (AButtons.testFlag(Qt::LeftButton)) r.Inclure(TShiftStateElement::ssLeft);
    if (AButtons.testFlag(Qt::RightButton)) r.Inclure(TShiftStateElement::ssRight);
    if (AButtons.testFlag(Qt::MiddleButton)) r.Inclure(TShiftStateElement::ssMiddle);
    if (ADouble) r.Inclure(TShiftStateElement::ssDouble);
    return r;
}

// ---------------------------------------------------------------- zones

TypeDrawCtrlKind TVelloriaListe::ZoneControle(TDrawControl* AControle) const
{
    // The zone is not stored: it is deduced from the control's parent widget and, inside the grid,
    // from its edcDirect state. A control created with ABuffered false and one created for the
    // overlay share the same parent, so the parent alone can't tell them apart.
    if (AControle->Liste() == this)
        return AControle->Etats().Contient(TEtatDrawControl::edcDirect) ? TypeDrawCtrlKind::dckInnerCellsOverlay
                                                                        : TypeDrawCtrlKind::dckInnerCells;
    // The panel may not exist, so it is tested before the comparison. On the panel, the owner
    // decides whether the control belongs to the fixed bottom rows.
    if (QWidget* panneau = FOwner->Panneau(); panneau && AControle->Liste() == panneau)
        return FOwner->DessineSurFixedBottomRows(AControle) ? TypeDrawCtrlKind::dckFixedBottomCells
                                                            : TypeDrawCtrlKind::dckInnerCells;
    // A control with any other parent is classed with the inner cells, although
    // PeutPeindreControle refuses to paint it.
    return TypeDrawCtrlKind::dckInnerCells;
}

// Gives the drawing canvas, the display canvas, the parent widget and the buffering mode for a
// zone. A false result means that no control can be created there, and the canvases must then not
// be used.
bool TVelloriaListe::CanevasDeZone(TypeDrawCtrlKind AZone, TCanvas*& ACanvas, TCanvas*& ACanvasAffichage,
                                   QWidget*& AParent, bool& ABuffered) const
{
    // The outputs are reset first, so a refused zone leaves AParent null and ABuffered false
    // whatever the caller had in them.
    ACanvas = ACanvasAffichage = nullptr;
    AParent = nullptr;
    ABuffered = false;
    switch (AZone) {
    case TypeDrawCtrlKind::dckInnerCells:
    case TypeDrawCtrlKind::dckInnerCellsOverlay:
        ACanvas = FDessin->CanvasImage();
        ACanvasAffichage = FCanvasFenetre;
        // The method is const but the new control needs a modifiable parent widget, hence the
        // cast.
        AParent = const_cast<TVelloriaListe*>(this);
        // Both inner zones share canvases and parent; this flag is what separates the overlay from
        // the ordinary cells at creation.
        ABuffered = AZone == TypeDrawCtrlKind::dckInnerCellsOverlay;
        return true;
    case TypeDrawCtrlKind::dckFixedBottomCells:
        // The bottom rows need both the panel and canvases supplied by the owner. If either is
        // lacking, the zone is refused.
        if (!FOwner->Panneau() || !FOwner->CanevasFixedBottomRows(ACanvas, ACanvasAffichage)) return false;
        AParent = FOwner->Panneau();
        return true;
    default:
        // Fixed right columns are never shown: a control there would have no place.
        return false;
    }
}

// Common path of the creation methods: it resolves the zone, builds the control on its canvases
// and registers it. It returns null when the zone is refused, so callers test the result before
// setting properties.
template <typename T>
T* TVelloriaListe::CreerControle(TypeDrawCtrlKind AZone)
{
    TCanvas* canvas = nullptr;
    TCanvas* affichage = nullptr;
    QWidget* parent = nullptr;
    bool buffered = false;
    if (!CanevasDeZone(AZone, canvas, affichage, parent, buffered)) return nullptr;
    T* c = NewObject<T>(parent, canvas, affichage, buffered, CurseurDrawControl);
    // Registration comes before the return, so the hooks are in place when the caller sets texts,
    // sizes or images that may ask for a repaint.
    EnregistrerControle(c);
    return c;
}

// Tells whether a control may paint itself right now, outside a full paint of its parent.
bool TVelloriaListe::PeutPeindreControle(TDrawControl* AControle) const
{
    // In the grid, a control must wait while the edit manager is at work, while the grid itself is
    // painting, or while a capture redirects the drawing.
    if (AControle->Liste() == this) return !FDansGestionnaireEdition && !FEnPeinture && !FDessin->EstEnCapture();
    // On the panel, a pending repaint of the fixed zones takes precedence, since it would cover
    // what the control draws now.
    if (QWidget* panneau = FOwner->Panneau(); panneau && AControle->Liste() == panneau)
        return !FOwner->ZonesFixesAPeindre() && !FDessin->EstEnCapture();
    // A control whose parent is neither the grid nor the panel is not allowed to paint.
    return false;
}

// Installs the hooks and adds the control to the registry. The hooks capture the grid, so a
// registered control must not call them once the grid is destroyed.
void TVelloriaListe::EnregistrerControle(TDrawControl* AControle)
{
    // The hook asks again at each call, because the painting, editing and capture flags change
    // during the control's life.
    AControle->SetOnPeutPeindre([this](TDrawControl* c) { return PeutPeindreControle(c); });
    AControle->SetOnPeutDessinerA([this](TDrawControl* c) {
        QWidget* panneau = FOwner->Panneau();
        // A copy draws the bottom rows into cells of its own: their controls keep their place.
        return (c->Liste() == this || (panneau && c->Liste() == panneau && !FDessin->EstEnCapture()))
               && !FDansGetInfosCell;
    });
    // Runs once a control has painted itself and brings the result to the screen: the grid
    // schedules its own update, while the panel's controls are shown by the owner.
    AControle->SetOnApresPeindre([this](TDrawControl* c) {
        if (c->Liste() == this) {
            // A control of the overlay drew on the window canvas: the overlay is shown.
            if (ZoneControle(c) == TypeDrawCtrlKind::dckInnerCellsOverlay) FSurvolAffiche = true;
            update();
        }
        else if (FOwner->Panneau() && c->Liste() == FOwner->Panneau()) FOwner->MontrerZonesFixes(c);
    });
    // The zoom ratio is read at the time of the call, so a later zoom change reaches existing
    // controls without registering them again.
    AControle->SetOnEchelle([this](TDrawControl*) { return FRatioZoom; });
    AControle->SetOnInitPolice([this](TDrawControl* c) {
        TCanvas* cible = c->GetCanvas();
        // Without a target canvas, or while the grid has neither of its canvases, there is no font
        // to prepare and the control's font is left alone.
        if (!cible || (!FDessin->CanvasImage() && !FDessin->CanvasPeinture())) return;
        TInfoDessinListe info;
        CalcDrawInfo(info);
        // The title font depends on the control's position, so it must be placed before this hook
        // runs. With titles 24 high, a control of the grid at Y = 10 gets the title font and one
        // at Y = 24 the cell font. Combo boxes take the cell font even among the titles.
        const bool titre = c->Liste() == this && c->GetPosition().Y < HauteurTitres(info)
                           && !c->InheritsFrom(TDrawCombobox::StaticClass());
        TCanvas& grille = FDessin->GetCanvas();
        if (titre) {
            FDessin->PreparerFonteTitre();
            grille.Font.Color = FDessin->GetCouleurPoliceTitre();
        } else {
            FDessin->PreparerFonteCellule();
            grille.Font.Color = CouleurTexte(true);
        }
        // The font is prepared on the grid's canvas, then copied if the control draws on a
        // different one. When both are the same canvas the copy is needless.
        if (cible != &grille) cible->Font = grille.Font;
    });
    // Radio buttons alone get this hook, which is what makes the static_cast in ControleCoche
    // valid.
    if (auto* radio = dynamic_cast<TDrawRadioButton*>(AControle))
        radio->SetOnCoche([this](TDrawControl* c) { ControleCoche(c); });
    // Controls are kept in creation order. ControleParNom and ControleEnPoint both return the
    // first match, so this order settles duplicates and overlaps.
    FControlesDessines.append(AControle);
}

// Keeps at most one radio button checked per group. The search covers the whole registry, so a
// group extends across rows, columns and zones, and callers need distinct group numbers for
// independent choices.
void TVelloriaListe::ControleCoche(TDrawControl* AControle)
{
    auto* radio = static_cast<TDrawRadioButton*>(AControle);
    if (radio->Checked()) {
        for (TDrawControl* c : FControlesDessines) {
            auto* autre = dynamic_cast<TDrawRadioButton*>(c);
            // Only radios that are still checked are cleared. If clearing one calls this hook
            // again, that nested call finds its radio unchecked, skips the loop and just
            // invalidates the list.
            if (autre && autre != radio && autre->Groupe() == radio->Groupe() && autre->Checked())
                autre->SetChecked(false);
        }
    }
    // The list is invalidated for an unchecked radio too, so both changes of state become visible.
    InvaliderListe();
}

// ---------------------------------------------------------------- creations

TCellButton* TVelloriaListe::CreerBoutonCellule(const QString& ANom, const QString& ANomPng, const QString& AHint,
                                                TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone)
{
    // ANom is stored as the control's text, and it is by this text that BoutonParNom finds the
    // button later.
    auto* b = CreerControle<TCellButton>(AZone);
    if (!b) return nullptr;
    b->SetTexte(ANom);
    b->ChargerImage(ANomPng);
    b->SetHint(AHint);
    b->SetOnClick(std::move(AOnClick));
    return b;
}

// The click handler receives the control, an index and a flag it can modify through the reference.
TCellGroupedButton* TVelloriaListe::CreerBoutonsGroupes(const QString& ATexte,
                                                        std::function<void(TDrawControl*, int32_t, bool&)> AOnClick,
                                                        TypeDrawCtrlKind AZone)
{
    auto* b = CreerControle<TCellGroupedButton>(AZone);
    if (!b) return nullptr;
    b->SetTexte(ATexte);
    b->SetOnChange(std::move(AOnClick));
    // The starting height is the element size that PlacerControle also uses as its upper limit.
    b->SetHauteur(FDessin->GetTailleElement(0));
    return b;
}

TDrawZoneRects* TVelloriaListe::CreerZonesRects(std::function<void(TDrawControl*, int32_t)> AOnClick,
                                                TypeDrawCtrlKind AZone)
{
    auto* z = CreerControle<TDrawZoneRects>(AZone);
    if (!z) return nullptr;
    z->SetOnZoneClick(std::move(AOnClick));
    z->SetHauteur(FDessin->GetTailleElement(0));
    return z;
}

// Creates an in-cell combo box. All the combo boxes of a grid share one drop-down list, built when
// the first of them is created.
TCellComboBox* TVelloriaListe::CreerComboBox(const QString& ATexte, const QString& AHint,
                                             std::function<void(TDrawControl*, int32_t)> AOnClick,
                                             TypeDrawCtrlKind AZone)
{
    TCanvas* canvas = nullptr;
    TCanvas* affichage = nullptr;
    QWidget* parent = nullptr;
    bool buffered = false;
    // The zone is checked before the shared list is built, so a refused zone doesn't create a list
    // for nothing. CreerControle resolves the zone again for the combo box itself.
    if (!CanevasDeZone(AZone, canvas, affichage, parent, buffered)) return nullptr;
    // Without a factory no list is built, and the combo box receives a null list.
    if (!FListeDeroulante && FabriqueListeDeroulante()) {
        // Its window is a child like no other: hover feedback stays on.
        FCreationListeDeroulante = true;
        // The flag must be lowered on an exception as well. Otherwise the grid would go on
        // behaving as if the list were still being created.
        try {
            FListeDeroulante = FabriqueListeDeroulante()(this);
        } catch (...) {
            FCreationListeDeroulante = false;
            throw;
        }
        FCreationListeDeroulante = false;
    }
    auto* c = CreerControle<TCellComboBox>(AZone);
    c->SetTexte(ATexte);
    c->SetHint(AHint);
    // The combo box gets a plain pointer; the grid keeps ownership of the list, which must outlive
    // the combo boxes using it.
    c->SetListe(FListeDeroulante.get());
    c->SetOnChange(std::move(AOnClick));
    // Bottom-row controls have coordinates relative to their own area, so the list's position
    // needs shifting. The point travels as an empty rectangle to reuse PositionListeDeroulante:
    // with an origin of (0, 300), (10, 5) becomes (10, 305).
    if (AZone == TypeDrawCtrlKind::dckFixedBottomCells)
        c->SetOnPositionListe([this](TDrawControl* s, TPoint& p) {
            TRect r{p.X, p.Y, p.X, p.Y};
            PositionListeDeroulante(s, r);
            p = r.TopLeft();
        });
    return c;
}

// Reuses the glyph button with code 0, hence no glyph, then turns on the frame and the dots. The
// two zeros ask for the default width and height.
TCellButton* TVelloriaListe::CreerBoutonTroisPoints(const QString& ANom, const QString& AHint,
                                                    TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone)
{
    TCellButton* b = CreerBoutonGlyphe(ANom, 0, AHint, std::move(AOnClick), 0, 0, AZone);
    if (!b) return nullptr;
    b->SetCadre(true);
    b->SetPoints(true);
    return b;
}

// The other glyph button creators end here. A width or height of 0 is replaced by the default box
// size, each independently: with a box of 24, a width of 0 and a height of 20 give a button 24
// wide and 20 high.
TCellButton* TVelloriaListe::CreerBoutonCelluleGlyphes(const QString& ANom, const TypeInfoChar& AGlyphe,
                                                       const TypeInfoChar& AGlypheBas, const QString& AHint,
                                                       TNotifyEventControle AOnClick, int32_t ALargeur,
                                                       int32_t AHauteur, TypeDrawCtrlKind AZone)
{
    auto* b = CreerControle<TCellButton>(AZone);
    if (!b) return nullptr;
    const int32_t boite = FDessin->GetTailleElement(1);
    b->SetTexte(ANom);
    // SetGlyphes takes the height before the width, the reverse of this method's own parameters.
    b->SetGlyphes(AGlyphe, AGlypheBas, AHauteur == 0 ? boite : AHauteur, ALargeur == 0 ? boite : ALargeur);
    b->SetLargeur(ALargeur == 0 ? boite : ALargeur);
    b->SetHauteur(AHauteur == 0 ? boite : AHauteur);
    b->SetHint(AHint);
    b->SetOnClick(std::move(AOnClick));
    return b;
}

// One glyph given by its code. The second glyph is left empty.
TCellButton* TVelloriaListe::CreerBoutonGlyphe(const QString& ANom, TypeCodeChar ACodeChar, const QString& AHint,
                                               TNotifyEventControle AOnClick, int32_t ALargeur, int32_t AHauteur,
                                               TypeDrawCtrlKind AZone)
{
    return CreerBoutonCelluleGlyphes(ANom, Glyphe(ACodeChar), TypeInfoChar::Empty(), AHint, std::move(AOnClick),
                                     ALargeur, AHauteur, AZone);
}

// Either code may be 0, which leaves the matching glyph empty.
TCellButton* TVelloriaListe::CreerBoutonGlyphes(const QString& ANom, TypeCodeChar ACodeChar, TypeCodeChar ACodeCharBas,
                                                const QString& AHint, TNotifyEventControle AOnClick, int32_t ALargeur,
                                                int32_t AHauteur, TypeDrawCtrlKind AZone)
{
    return CreerBoutonCelluleGlyphes(ANom, Glyphe(ACodeChar), Glyphe(ACodeCharBas), AHint, std::move(AOnClick),
                                     ALargeur, AHauteur, AZone);
}

// Takes ready-made glyph descriptions, so the caller can choose colour, style and ratio instead of
// the fixed ones that Glyphe applies to a code.
TCellButton* TVelloriaListe::CreerBoutonInfoChars(const QString& ANom, const TypeInfoChar& AGlyphe,
                                                  const TypeInfoChar& AGlypheBas, const QString& AHint,
                                                  TNotifyEventControle AOnClick, int32_t ALargeur, int32_t AHauteur,
                                                  TypeDrawCtrlKind AZone)
{
    return CreerBoutonCelluleGlyphes(ANom, AGlyphe, AGlypheBas, AHint, std::move(AOnClick), ALargeur, AHauteur, AZone);
}

TCellButton* TVelloriaListe::CreerBoutonInfoChar(const QString& ANom, const TypeInfoChar& AGlyphe, const QString& AHint,
                                                 TNotifyEventControle AOnClick, int32_t ALargeur, int32_t AHauteur,
                                                 TypeDrawCtrlKind AZone)
{
    return CreerBoutonCelluleGlyphes(ANom, AGlyphe, TypeInfoChar::Empty(), AHint, std::move(AOnClick), ALargeur,
                                     AHauteur, AZone);
}

// ANom serves for lookup by name and ACaption is set apart from it, so one can change without
// affecting the other.
TDrawCheckbox* TVelloriaListe::CreerCheckbox(const QString& ANom, const QString& ACaption, const QString& AHint,
                                             TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone)
{
    auto* c = CreerControle<TDrawCheckbox>(AZone);
    if (!c) return nullptr;
    c->SetTexte(ANom);
    c->SetCaption(ACaption);
    c->SetHint(AHint);
    c->SetOnClick(std::move(AOnClick));
    return c;
}

TDrawRadioButton* TVelloriaListe::CreerRadioButton(const QString& ANom, const QString& ACaption, const QString& AHint,
                                                   int32_t AGroupe, TNotifyEventControle AOnClick,
                                                   TypeDrawCtrlKind AZone)
{
    auto* r = CreerControle<TDrawRadioButton>(AZone);
    if (!r) return nullptr;
    r->SetTexte(ANom);
    r->SetCaption(ACaption);
    r->SetHint(AHint);
    // The group is set before the click handler and before the caller can check the button, since
    // ControleCoche compares group numbers.
    r->SetGroupe(AGroupe);
    r->SetOnClick(std::move(AOnClick));
    return r;
}

TDrawToggleSwitch* TVelloriaListe::CreerToggleSwitch(const QString& ANom, const QString& ATexteOui,
                                                     const QString& ATexteNon, const QString& AHint,
                                                     TNotifyEventControle AOnClick, TypeDrawCtrlKind AZone)
{
    auto* s = CreerControle<TDrawToggleSwitch>(AZone);
    if (!s) return nullptr;
    s->SetTexte(ANom);
    // Off on the left, on on the right: checked moves the switch to the right.
    s->SetLibelles(ATexteNon, ATexteOui);
    s->SetHint(AHint);
    s->SetOnClick(std::move(AOnClick));
    return s;
}

TDrawImage* TVelloriaListe::CreerImage(const QString& ANom, const QString& ANomPng, const QString& AHint,
                                       TypeDrawCtrlKind AZone)
{
    auto* i = CreerControle<TDrawImage>(AZone);
    if (!i) return nullptr;
    i->SetTexte(ANom);
    i->ChargerImage(ANomPng);
    i->SetHint(AHint);
    return i;
}

TDrawImage* TVelloriaListe::CreerImageGlyphe(const QString& ANom, const TypeInfoChar& AGlyphe, const QString& AHint,
                                             int32_t AHauteur, TypeDrawCtrlKind AZone)
{
    auto* i = CreerControle<TDrawImage>(AZone);
    if (!i) return nullptr;
    // The glyph is given a square box: AHauteur serves as both height and width, and 0 selects the
    // default element size.
    const int32_t h = AHauteur == 0 ? FDessin->GetTailleElement(1) : AHauteur;
    i->SetTexte(ANom);
    i->SetGlyphe(AGlyphe, h, h);
    i->SetHint(AHint);
    return i;
}

TCellZoneClick* TVelloriaListe::CreerZoneClic(const QString& ANom, const QString& AHint, TNotifyEventControle AOnClick,
                                              TypeDrawCtrlKind AZone)
{
    auto* z = CreerControle<TCellZoneClick>(AZone);
    if (!z) return nullptr;
    z->SetTexte(ANom);
    z->SetHint(AHint);
    z->SetOnClick(std::move(AOnClick));
    return z;
}

// Clears the grid's references to a control about to be freed. It must be called before each
// FreeObject, otherwise the next mouse event could reach a destroyed control.
void TVelloriaListe::OublierControle(const TDrawControl* AControle)
{
    // The hovered or pressed control must not outlive its removal.
    if (FControleSurvole == AControle) FControleSurvole = nullptr;
    if (FControleEnfonce == AControle) FControleEnfonce = nullptr;
}

void TVelloriaListe::ViderControles()
{
    // The registry is emptied before the first control is freed. Code that runs during the
    // destruction and searches the registry therefore can't meet a freed control.
    const QList<TDrawControl*> controles = std::exchange(FControlesDessines, {});
    for (TDrawControl* c : controles) {
        OublierControle(c);
        FreeObject(c);
    }
}

// Frees a control if the registry holds it. A pointer that isn't registered, null included, is
// ignored, so it is compared but not dereferenced.
void TVelloriaListe::RetirerControle(TDrawControl* AControle)
{
    if (FControlesDessines.removeOne(AControle)) {
        OublierControle(AControle);
        FreeObject(AControle);
    }
}

void TVelloriaListe::RetirerControlesDeClasse(TClass AClasse)
{
    // The walk goes backwards because removal shifts the following entries: removing index 3 of 5
    // moves entry 4 to index 3, and that entry has already been examined.
    for (qsizetype i = FControlesDessines.size() - 1; i >= 0; --i) {
        TDrawControl* c = FControlesDessines[i];
        // Descendants of AClasse are removed as well as the class itself.
        if (c->InheritsFrom(AClasse)) {
            FControlesDessines.removeAt(i);
            OublierControle(c);
            FreeObject(c);
        }
    }
}

// ---------------------------------------------------------------- services

TDrawControl* TVelloriaListe::ControleParNom(const QString& ANom, TClass AClasse) const
{
    // Names need not be unique: the oldest matching control wins. The class filter accepts
    // descendants, and null is returned when nothing matches.
    for (TDrawControl* c : FControlesDessines)
        if (c->InheritsFrom(AClasse) && c->GetTexte() == ANom) return c;
    return nullptr;
}

TDrawButton* TVelloriaListe::BoutonParNom(const QString& ANom) const
{
    // The class filter guarantees the type, so a static cast is enough, and a null result passes
    // through it unchanged.
    return static_cast<TDrawButton*>(ControleParNom(ANom, TDrawButton::StaticClass()));
}

// Creates the button on the first call and reuses it afterwards, with AButton holding it between
// calls. A reused button gets the new hint and caption but keeps its first glyph and click
// handler.
void TVelloriaListe::ObtenirBoutonGlyphe(const TypeInfoChar& AGlyphe, const QString& AHint,
                                         TNotifyEventControle AOnClick, const QString& ACaption, TDrawButton*& AButton)
{
    if (!AButton)
        AButton = CreerBoutonInfoChar(QString(), AGlyphe, AHint, std::move(AOnClick), 0, 0,
                                      TypeDrawCtrlKind::dckInnerCells);
    else AButton->SetHint(AHint);
    if (AButton) AButton->SetCaption(ACaption);
}

void TVelloriaListe::ObtenirBoutonParametres(const QString& AHint, TNotifyEventControle AOnClick,
                                             TDrawButton*& AButton)
{
    // A null hint selects the default text, while an empty but non-null string is passed on as it
    // is, which lets a caller ask for no hint.
    ObtenirBoutonGlyphe(Glyphe(GlypheParametres), AHint.isNull() ? LoadResString(SOuvrirParametres) : AHint,
                        std::move(AOnClick), QString(), AButton);
}

void TVelloriaListe::ObtenirBoutonOptions(TVWPopupMenu* AMenu, const QString& AHint, TNotifyEventControle AOnClick,
                                          TDrawButton*& AButton)
{
    // Must be read before the call below, which fills AButton and would hide that the button is
    // new.
    const bool creation = AButton == nullptr;
    ObtenirBoutonGlyphe(Glyphe(GlypheOptions), AHint.isNull() ? LoadResString(SAfficherOptions) : AHint,
                        std::move(AOnClick), QString(), AButton);
    // The menu is attached at creation only; a later call with another AMenu does not change it.
    if (creation && AButton) AButton->SetMenu(AMenu);
}

// Finds the control under a point among the zones requested. Disabled controls are skipped in
// every case, inactive ones unless AAussiInactifs is true. Where controls overlap, the one created
// first is returned.
TDrawControl* TVelloriaListe::ControleEnPoint(int32_t X, int32_t Y, TZonesControle AZones, bool AAussiInactifs) const
{
    for (TDrawControl* c : FControlesDessines) {
        if (!AZones.Contient(ZoneControle(c)) || !c->GetEnabled()) continue;
        if (!AAussiInactifs && !c->GetActif()) continue;
        if (c->ContientPoint({X, Y})) return c;
    }
    return nullptr;
}

// Sizes a control to its cell, aligns it and moves it there, returning the resulting rectangle in
// ARect. AHAlign is 1 for right and 2 for centre, AVAlign 1 for bottom and 2 for centre; other
// values mean left and top.
void TVelloriaListe::PlacerControle(TRect& ARect, TDrawControl* AControle, const TRect& ACellRect, int32_t AHAlign,
                                    bool AAvecMarge, int32_t AVAlign)
{
    const int32_t padding = FDessin->GetCellPadding();
    const bool marge = AControle->GetTag() != 0;
    // The horizontal margin is the full padding on request, otherwise half of it for a control
    // with a nonzero tag, otherwise none. With a padding of 4 that gives 4, 2 or 0.
    const int32_t m = AAvecMarge ? padding : marge ? padding / 2 : 0;
    const TRect e = FDessin->GetRectElement(ACellRect, 3);
    // The size is first raised to the minimum the theme gives for this cell. The limits of the
    // cell are applied afterwards, so they prevail.
    AControle->SetLargeur(std::max(AControle->GetLargeur(), e.Width()));
    AControle->SetHauteur(std::max(AControle->GetHauteur(), e.Height()));
    int32_t w = ACellRect.Width() - 2 * m;
    // A centred control takes the full width between the margins, whatever alignment was asked
    // for. Others take their content or own width, cut to what the cell offers.
    if (AControle->Centre()) AHAlign = 2;
    else w = std::min(w, AControle->LargeurAuto() ? AControle->GetLargeurContenu() : AControle->GetLargeur());
    AControle->SetLargeur(w);
    // With a cell from 0 to 100, a margin of 4 and a width of 30, x is 66 on the right, 35 in the
    // centre and 4 on the left.
    const int32_t x = AHAlign == 1   ? ACellRect.Right - w - m
                      : AHAlign == 2 ? ACellRect.Left + (ACellRect.Width() - w) / 2
                                     : ACellRect.Left + m;
    // The vertical margin depends on the tag alone; AAvecMarge has no effect on it.
    const int32_t g = marge ? padding / 2 : 0;
    const int32_t h = std::min(FDessin->GetTailleElement(0), AControle->GetHauteur());
    AControle->SetHauteur(h);
    const int32_t y = AVAlign == 1   ? ACellRect.Bottom - h - g
                      : AVAlign == 2 ? ACellRect.Top + (ACellRect.Height() - h) / 2
                                     : ACellRect.Top + g;
    ARect = Rect(x, y, x + w, y + h);
    // The move comes last, once width and height are final, because it may draw the control at
    // once.
    AControle->DessinerA({x, y});
}

// Converts a list rectangle from the bottom rows' coordinates by adding their origin. For the
// other zones ARect is left unchanged.
void TVelloriaListe::PositionListeDeroulante(TDrawControl* AControle, TRect& ARect) const
{
    if (ZoneControle(AControle) != TypeDrawCtrlKind::dckFixedBottomCells) return;
    const TPoint o = FOwner->GetOrigineFixedBottomRows();
    ARect.Offset(o.X, o.Y);
}
