/*
 * Lays out and paints a title band whose setters mostly just raise FPositionnementRequis.
 * PositionnerControles does the placing and lowers the flag; it is reached from resizeEvent, from
 * ForcerPositionnement, and from Tracer through VerifierPositionnement. It works inwards from both
 * ends, buttons on one side, expand button and picture on the other, then shares the remaining
 * span between the title and the three docked lists. The rectangle it leaves in FRectTitre is what
 * Tracer draws in and what TexteBulleTitre tests. The last width and visibility noted for each
 * docked control are what tell a change made by the screen from one made by the layout.
 */
#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/drawing/UtilitairesCouleur.h"

#include "CommunProduits/Affichage/drawing/DPI.h"
#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/PainterCanvas.h"
#include "CommunProduits/Affichage/graphiques/OrnaFontImage.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "core/Format.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolTip>

namespace {

int32_t PPI()
{
    return GetPPICourant();
}

// Uses isHidden rather than isVisible, so a control that was shown still counts while the window
// around it is not on screen yet. A layout computed before the first display therefore reserves
// its room.
bool EstVisible(const QWidget* AControle)
{
    return AControle && !AControle->isHidden();
}

struct TypeBoutonStandard
{
    TypeCodeChar              Glyphe;
    TypeCodeChar              GlypheDown;
    TypeOrnaFontSuperposition Superposition;
    const char*               Hint;
    int32_t                   Groupe;
};

// Entry n - 1 describes button n. A second glyph is given for button 7 only; the group goes to
// SetGroupIndex as it stands, and an empty hint leaves the tooltip for SetHintBouton to fill.
const TypeBoutonStandard BoutonsStandard[TVWCustomPanelTitre::NombreBoutons] = {
    {C_icon_fiche_T, 0, TypeOrnaFontSuperposition::fsAjouter, "", 1},
    {C_icon_photo, 0, TypeOrnaFontSuperposition::fsNone, "Photo", 2},
    {C_icon_uniF2BC, 0, TypeOrnaFontSuperposition::fsNone, "Fiche contact", 3},
    {C_icon_pencil, 0, TypeOrnaFontSuperposition::fsEtoile, "", 4},
    {C_icon_question, 0, TypeOrnaFontSuperposition::fsNone, "Aide", 0},
    {C_icon_pushpin, 0, TypeOrnaFontSuperposition::fsNone, "", 6},
    {C_icon_uniF2D0, C_icon_uniF2D2, TypeOrnaFontSuperposition::fsNone, "", 7},
    {C_icon_cog, 0, TypeOrnaFontSuperposition::fsNone, "Paramètres de l'affichage", 0},
    {C_icon_fermeture_widget, 0, TypeOrnaFontSuperposition::fsNone, "", 0},
};

// Code 0 means no glyph, which is how the buttons without a second picture pass through here.
TypeInfoChar GlypheBouton(TypeCodeChar ACode, TypeOrnaFontSuperposition ASuperposition)
{
    if (ACode == 0) return TypeInfoChar::Empty();
    TypeInfoChar g = TypeInfoChar::CreateFull(ACode, ASuperposition, TVerticalAlignment::taAlignTop,
                                              TypeOrnaFontColor::fcNone, TypeOrnaFontState::efsNormal);
    g.FontColor = clNone;   // the button's state colours
    g.FRatio = TypeOrnaFontRatio::rNormal;
    return g;
}

} // namespace

// TCtrlRef

int32_t TCtrlRef::GetEspacement() const
{
    const int32_t ppi = PPI();
    if (FCtrlsList) {
        const TListeCtrlRef& liste = *FCtrlsList;
        // Walks back from this item to the first visible one and stops there, separator or not.
        // With a separator of spacing 8 followed by A and B of spacing 5, A gets 8, and B gets its
        // own 5 because A is the visible item before it.
        auto it = std::find_if(liste.begin(), liste.end(), [this](const auto& AItem) { return AItem.get() == this; });
        while (it != liste.begin()) {
            --it;
            if (EstVisible((*it)->FCtrl)) {
                if ((*it)->TitleSep) return ScaleValeurDPI((*it)->FCtrlRefSpace, ppi);
                break;
            }
        }
    }
    return ScaleValeurDPI(FCtrlRefSpace, ppi);
}

// TTitleSep

void TTitleSep::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    TPainterCanvas c(p, Rect(0, 0, width(), height()));
    c.Brush = {NuancesGris[5], TBrushStyle::bsSolid};
    c.FillRect(c.Surface());
}

// TVWCustomPanelTitre

TVWCustomPanelTitre::TVWCustomPanelTitre(QWidget* AOwner) : inherited(AOwner)
{
    // The font must be initialised before the level is set, since SetNiveauTitre then overwrites
    // its style and colour and keeps the rest, including the size.
    InitPoliceGras(&FPolice, clWindowText);
    SetNiveauTitre(TypeTitre::TT_Principal);
    FEspacement = 5;
    FStylePoliceTitre = {TFontStyle::fsBold};
    FAfficherCoursSelection = true;
    SetShowCaption(false);
}

TVWCustomPanelTitre::~TVWCustomPanelTitre()
{
    Destroying();
    // The items go, not the controls (Qt frees them with the panel).
    FListeGauche.clear();
    FListeDroite.clear();
    FListeCentre.clear();
}

// Resets the title's style and colour to those of the level, so SetStylePoliceTitre and
// SetCouleurPoliceTitre have to be called after it to last. The size set by SetTaillePoliceTitre
// is kept.
void TVWCustomPanelTitre::SetNiveauTitre(TypeTitre ANiveau)
{
    FNiveauTitre = ANiveau;
    const bool sombre = EstModeSombre();
    FPolice.Style = {TFontStyle::fsBold};
    FPolice.Color = CouleurTexte(true);
    switch (ANiveau) {
    case TypeTitre::TT_Principal: SetColor(sombre ? NuancesGris[8] : NuancesGris[4]); break;
    case TypeTitre::TT_Secondaire:
    case TypeTitre::TT_CommandesApplication: SetColor(CouleurFond()); break;
    case TypeTitre::TT_SecondaireSkin: SetColor(GetCouleurSkin()); break;
    case TypeTitre::TT_PiedDePage:
        // white reads on the dark mode's grey from 4.5:1: #767676, not #808080
        SetColor(sombre ? HtmlColor(0x767676) : NuancesGris[3]);
        FPolice.Style = {};
        break;
    }
    FStylePoliceTitre = FPolice.Style;
    FCouleurPoliceTitre = FPolice.Color;
    AjusterHauteur();
}

void TVWCustomPanelTitre::AjusterHauteur()
{
    // At 96 pixels per inch the band is 22 pixels high, and 22 + 4 = 26 for the principal level;
    // each part is scaled separately.
    FHauteurTitre = ScaleValeurDPI(22, PPI());
    if (FNiveauTitre == TypeTitre::TT_Principal) FHauteurTitre += ScaleValeurDPI(4, PPI());
    // Only the application's command band may be given another height.
    if (FNiveauTitre == TypeTitre::TT_CommandesApplication) {
        // Another level may have fixed the height earlier, and setFixedHeight sets both limits.
        // They must be lifted before the resize, otherwise the band would stay locked at the old
        // height.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        resize(width(), FHauteurTitre);
    } else {
        setFixedHeight(FHauteurTitre);
    }
}

TColor TVWCustomPanelTitre::GetCouleurSkin() const
{
    const TVWSkinData* skin = VWSkinInformations() ? VWSkinInformations()->GetVWSkinData() : nullptr;
    // Without skin data the band falls back to a fixed gold instead of failing.
    if (!skin) return HtmlColor(0xFFD700);
    return EstModeSombre() ? skin->JeuCouleurs.CouleurFoncee : skin->JeuCouleurs.CouleurClaire;
}

void TVWCustomPanelTitre::InitialiserSkinData(TVWSkinData* ASkinData)
{
    inherited::InitialiserSkinData(ASkinData);
    // The colour was copied when the level was set, so it has to be read again when the skin
    // changes. The other levels do not take theirs from the skin.
    if (FNiveauTitre == TypeTitre::TT_SecondaireSkin) SetColor(GetCouleurSkin());
}

void TVWCustomPanelTitre::SetCaption(const QString& AValeur)
{
    inherited::SetCaption(AValeur);
    DemanderPositionnement();
}

void TVWCustomPanelTitre::SetStylePoliceTitre(TFontStyles AStyle)
{
    FStylePoliceTitre = AStyle;
    DemanderPositionnement();
}

void TVWCustomPanelTitre::SetTaillePoliceTitre(int32_t APoints)
{
    FPolice.SetSize(APoints);
    DemanderPositionnement();
}

void TVWCustomPanelTitre::SetCouleurPoliceTitre(TColor ACouleur)
{
    FCouleurPoliceTitre = ACouleur;
    DemanderPositionnement();
}

void TVWCustomPanelTitre::SetGlypheTitre(const TypeInfoChar& AGlyphe)
{
    // The image is created on the first call and reused by later ones, so changing the glyph does
    // not stack widgets on the band.
    if (!FImageGlyphe) {
        FImageGlyphe = new TVWOrnaFontImage(this);
        FImageGlyphe->SetGlyphSize(18);
        FImageGlyphe->show();
    }
    FImageGlyphe->SetInfoChar(AGlyphe);
    FImageGlyphe->setGeometry(0, 0, height(), height());
    FImageTitre = FImageGlyphe;
    DemanderPositionnement();
}

// Places nothing itself: it marks the layout as due and asks for a repaint, and the work is done
// when Tracer runs. Several setters in a row thus cost one layout. Before the first layout no
// repaint is requested, as the first resize or paint will find the flag set.
void TVWCustomPanelTitre::DemanderPositionnement()
{
    FPositionnementRequis = true;
    if (isVisible() && parentWidget() && FPositionneUneFois) update();
}

// For callers that need the geometry at once, such as RectTitre right after a caption change.
// Without a parent widget nothing is placed and the flag stays up for later. OnCtrlPosUpdated is
// not raised on this path.
void TVWCustomPanelTitre::ForcerPositionnement()
{
    FPositionnementRequis = true;
    PositionnerControles();
}

// The standard buttons count as well as the three lists, so neither can be docked a second time
// and be placed twice in one layout.
bool TVWCustomPanelTitre::EstSurLaBarre(const QWidget* AControle) const
{
    for (const auto& b : FBoutons)
        if (b && b.data() == AControle) return true;
    for (const TListeCtrlRef* liste : {&FListeGauche, &FListeDroite, &FListeCentre})
        for (const auto& item : *liste)
            if (item->FCtrl == AControle) return true;
    return false;
}

int32_t TVWCustomPanelTitre::AjouterControle(QWidget* AControle, int32_t AGenre, int32_t AEspacement)
{
    if (!AControle || EstSurLaBarre(AControle)) return -1;
    // The kind is checked before the control is touched, so that a refused control keeps its place.
    TListeCtrlRef* liste = nullptr;
    switch (AGenre) {
    case 0: liste = &FListeGauche; break;
    case 1: liste = &FListeDroite; break;
    case 2: liste = &FListeCentre; break;
    default: return -1;
    }
    auto item = std::make_unique<TCtrlRef>();
    item->FCtrlRefSpace = AEspacement;
    item->FCtrlsList = liste;
    // Must be read before setParent, which hides the widget. A control the screen hid on purpose
    // stays hidden, while one that was simply not shown yet is shown, since a new Qt widget starts
    // hidden and would otherwise get no room.
    const bool cache = AControle->isHidden() && AControle->testAttribute(Qt::WA_WState_ExplicitShowHide);
    if (AControle->parentWidget() != this) AControle->setParent(this);
    if (!cache) AControle->show();
    // Both widths start equal, so the first layout does not mistake the control for one resized by
    // the screen. FLastVisible stays false, which makes VerifierPositionnement notice a visible
    // newcomer at the next paint without an explicit request.
    item->FDefaultWidth = AControle->width();
    item->FLastWidth = AControle->width();
    item->TitleSep = dynamic_cast<TTitleSep*>(AControle) != nullptr;
    item->FCtrl = AControle;
    liste->push_back(std::move(item));
    return static_cast<int32_t>(liste->size()) - 1;
}

TTitleSep* TVWCustomPanelTitre::AjouterSeparateur(int32_t AGenre)
{
    auto* separateur = new TTitleSep(this);
    separateur->setGeometry(0, 1, 1, height() - 2);
    const int32_t position = AjouterControle(separateur, AGenre, 8);
    separateur->setObjectName(Format(QStringLiteral("Sep%d"), position));
    return separateur;
}

bool TVWCustomPanelTitre::GetBouton(int32_t ANumero) const
{
    return Bouton(ANumero) != nullptr;
}

// Null both for a number outside 1 to 9 and for a button that is not present, so callers need a
// single test.
TVWBoutonTitre* TVWCustomPanelTitre::Bouton(int32_t ANumero) const
{
    if (ANumero < 1 || ANumero > NombreBoutons) return nullptr;
    return FBoutons[static_cast<size_t>(ANumero - 1)];
}

void TVWCustomPanelTitre::SetBouton(int32_t ANumero, bool AValeur)
{
    if (ANumero < 1 || ANumero > NombreBoutons) return;
    // The reference is to the guarded pointer itself: creation fills the slot, and deletion
    // empties it without an assignment, since QPointer clears when its object dies.
    QPointer<TVWBoutonTitre>& bouton = FBoutons[static_cast<size_t>(ANumero - 1)];
    // Asking for a button that already exists leaves it untouched, including a hint set through
    // SetHintBouton.
    if (AValeur && !bouton) {
        const TypeBoutonStandard& d = BoutonsStandard[ANumero - 1];
        bouton = new TVWBoutonTitre(this);
        bouton->SetAllowAllUp(true);
        bouton->SetShowHint(true);
        bouton->SetTabStop(false);
        bouton->SetGroupIndex(d.Groupe);
        bouton->SetInfoChars(GlypheBouton(d.Glyphe, d.Superposition),
                             GlypheBouton(d.GlypheDown, TypeOrnaFontSuperposition::fsNone));
        bouton->setToolTip(QString::fromUtf8(d.Hint));
        bouton->OnClick = TNotifyEvent::De<&TVWCustomPanelTitre::ClicBouton>(this);
        // Button 1 is down when the course selection is hidden, the inverse of the flag. A button
        // created late has to take up the current state here.
        if (ANumero == 1 && !FAfficherCoursSelection) bouton->SetDownSansEvenement(true);
        bouton->show();
    } else if (!AValeur && bouton) {
        delete bouton.data();
    }
    DemanderPositionnement();
}

void TVWCustomPanelTitre::SetHintBouton(int32_t ANumero, const QString& ATexte)
{
    if (TVWBoutonTitre* b = Bouton(ANumero)) b->setToolTip(ATexte);
}

// One handler serves all nine buttons and finds the number by comparing the sender with each slot.
// An unknown sender leaves 0 and does nothing.
void TVWCustomPanelTitre::ClicBouton(QObject* ASender)
{
    int32_t numero = 0;
    for (int32_t n = 1; n <= NombreBoutons; ++n)
        if (Bouton(n) == ASender) numero = n;
    switch (numero) {
    case 1:
        // The state is switched before the event, so a handler that reads AfficherCoursSelection
        // gets the new value.
        SetAfficherCoursSelection(!FAfficherCoursSelection);
        if (OnBasculeCoursClick) OnBasculeCoursClick(ASender);
        break;
    case 2: if (OnPhotoClick) OnPhotoClick(ASender); break;
    case 3: if (OnContactClick) OnContactClick(ASender); break;
    case 4: if (OnAssistantClick) OnAssistantClick(ASender); break;
    case 5: {
        RefPtr<IMonsieurFiche> service;
        // The help service comes first, and OnAideClick is only the fallback for an empty
        // identifier or an unavailable service; the two do not both run.
        if (!FIdentifiantAide.isEmpty() && TryGetMonsieurFiche(service))
            service->AfficherFiche(FIdentifiantAide);
        else if (OnAideClick)
            OnAideClick(ASender);
        break;
    }
    case 6: if (OnPunaiseClick) OnPunaiseClick(ASender); break;
    case 7: if (OnPleinEcranClick) OnPleinEcranClick(ASender); break;
    case 8: if (OnConfigurationClick) OnConfigurationClick(ASender); break;
    case 9: if (OnQuitterClick) OnQuitterClick(ASender); break;
    default: break;
    }
}

void TVWCustomPanelTitre::SetAfficherCoursSelection(bool AValeur)
{
    if (AValeur != FAfficherCoursSelection) {
        FAfficherCoursSelection = AValeur;
        if (TVWBoutonTitre* b = Bouton(1)) b->SetDownSansEvenement(!AValeur);
    }
    DemanderPositionnement();
}

void TVWCustomPanelTitre::SetIdentifiantAide(const QString& AValeur)
{
    FIdentifiantAide = AValeur;
    RefPtr<IMonsieurFiche> service;
    // The identifier is stored even when the service is unavailable, but button 5 is then not
    // created. An empty identifier does not remove a button that is already there.
    if (AValeur.isEmpty() || !TryGetMonsieurFiche(service)) return;
    SetBouton(5, true);
    QString titre;
    try {
        titre = service->GetTitreFiche(AValeur);
    } catch (const std::exception&) {
        // no description for it: the button stays, without hint
    }
    SetHintBouton(5, titre);
}

// Collapsible pane

void TVWCustomPanelTitre::SetExpandControl(QWidget* AControle)
{
    if (!AControle) {
        // Detaching removes the button and forgets the pane, which keeps whatever visibility it
        // had. Deleting the button also empties FBoutonExpand.
        delete FBoutonExpand.data();
        FExpandControl = nullptr;
        DemanderPositionnement();
        return;
    }
    // The pane must be a sibling of the band, because MAJVolet places it with the band's own
    // geometry, which is in the parent's coordinates. Any other control is refused silently.
    if (AControle->parentWidget() != parentWidget()) return;
    if (QWidget* parent = parentWidget()) {
        for (QObject* o : parent->children()) {
            auto* autre = dynamic_cast<TVWCustomPanelTitre*>(o);
            if (!autre || autre == this) continue;
            // A pane already driven by another band under the same parent is refused, as two
            // buttons would fight over its visibility.
            if (autre->FExpandControl == AControle) return;
            autre->MAJVolet();
        }
    }
    if (!FBoutonExpand) {
        auto* b = new TVWFlatBoutonImage(this);
        b->SetAllowAllUp(true);
        b->SetShowHint(true);
        b->OnClick = TNotifyEvent::De<&TVWCustomPanelTitre::MAJVolet>(this);
        b->setToolTip(QStringLiteral("Cliquer ici pour déployer le volet"));
        b->SetGroupIndex(-2);
        b->SetDrawButtonFace(false);
        b->SetNomImage(QStringLiteral("DeployerPourBandeau"));
        b->show();
        FBoutonExpand = b;
    }
    FExpandControl = AControle;
    // The button has to exist by now: Expanded reads the state from it and answers false without
    // one, which would hide the pane instead of showing it.
    SetExpanded(true);
    DemanderPositionnement();
}

bool TVWCustomPanelTitre::Expanded() const
{
    return FBoutonExpand && FBoutonExpand->EstEnfonce();
}

void TVWCustomPanelTitre::SetExpanded(bool AValeur)
{
    if (FBoutonExpand) FBoutonExpand->SetDownSansEvenement(AValeur);
    MAJVolet();
}

// Brings the pane into line with the button, which holds the only copy of the expanded state. It
// can be called repeatedly, as each layout does, because the events are raised only when the
// visibility really changes.
void TVWCustomPanelTitre::MAJVolet(QObject*)
{
    QWidget* volet = FExpandControl;
    if (!volet) return;
    const bool deploye = Expanded();
    if (EstVisible(volet) != deploye) {
        volet->setVisible(deploye);
        const TNotifyEvent& evenement = deploye ? OnExpand : OnCollapse;
        if (evenement) evenement(this);
    }
    // Under a layout the pane follows the panel by itself; placed by hand it goes right below it.
    if (EstVisible(volet) && !(volet->parentWidget() && volet->parentWidget()->layout()))
        volet->move(volet->x(), geometry().bottom() + 1);
}

// Measures

bool TVWCustomPanelTitre::ATitre() const
{
    // A caption equal to the object name is treated as a default rather than a title, so it takes
    // no room and is not painted.
    return !Caption().isEmpty() && Caption() != objectName();
}

// Measures with a copy of the font, so that the adjustments made for measuring do not leak into
// FPolice.
TSize TVWCustomPanelTitre::GetTailleTitre()
{
    if (!ATitre()) return TSize{0, 0};
    TFont police = FPolice;
    InitPolice(&police, FStylePoliceTitre, FPolice.Size(), FCouleurPoliceTitre);
    police.Name = QStringLiteral("Arial");
    return TailleTexteSelonDPI(&police, Caption(), PPI());
}

// Adds up the same parts as the layout. At 96 pixels per inch on the principal level, two buttons
// of 20 give 5 + 2 * 25 = 55, a docked control of width 100 and spacing 8 brings 163, and a title
// of 60 brings 163 + 5 + 60 = 228. Preferred widths give the room wanted, current widths the room
// taken after any shrinking.
int32_t TVWCustomPanelTitre::GetLargeurNecessaire(bool AAvecLargeursPreferees)
{
    if (EnDestruction() || !parentWidget()) return width();
    int32_t l = FEspacement;
    for (int32_t n = 1; n <= NombreBoutons; ++n)
        if (TVWBoutonTitre* b = Bouton(n); EstVisible(b)) l += b->width() + FEspacement;
    if (FNiveauTitre == TypeTitre::TT_Secondaire) l += 2 * FEspacement;
    if (EstVisible(FBoutonExpand)) l += FBoutonExpand->width() + FEspacement;
    if (FImageTitre) l += FEspacement + FImageTitre->width();
    for (TListeCtrlRef* liste : {&FListeGauche, &FListeDroite, &FListeCentre}) {
        // Separators are refreshed before the sum because their visibility decides both what is
        // counted and which spacing GetEspacement returns.
        MAJSeparateurs(*liste);
        for (const auto& item : *liste)
            if (EstVisible(item->FCtrl))
                l += item->GetEspacement() + (AAvecLargeursPreferees ? item->FDefaultWidth : item->FCtrl->width());
    }
    if (ATitre()) l += FEspacement + GetTailleTitre().cx;
    return l;
}

// Layout

void TVWCustomPanelTitre::MAJSeparateurs(TListeCtrlRef& AListe)
{
    // Keeps a separator only between two visible controls, and one only where several meet. For S1
    // A S2 S3 B S4 only S2 is shown; if B is hidden, S2 goes too, since nothing visible follows
    // it.
    std::vector<TCtrlRef*> gardes;
    for (const auto& item : AListe) {
        if (!item->FCtrl) continue;
        if (!item->TitleSep) {
            if (EstVisible(item->FCtrl)) gardes.push_back(item.get());
        } else if (!gardes.empty() && !gardes.back()->TitleSep) {
            gardes.push_back(item.get());
        }
    }
    // No separator after the last visible control.
    for (auto it = AListe.rbegin(); it != AListe.rend(); ++it) {
        TCtrlRef* item = it->get();
        if (!item->TitleSep && EstVisible(item->FCtrl)) break;
        if (item->TitleSep) gardes.erase(std::remove(gardes.begin(), gardes.end(), item), gardes.end());
    }
    for (const auto& item : AListe) {
        if (!item->TitleSep || !item->FCtrl) continue;
        const auto pos = std::find(gardes.begin(), gardes.end(), item.get());
        const bool visible = pos != gardes.end() && pos != gardes.begin();
        item->FCtrl->setVisible(visible);
        // Noted at once so that VerifierPositionnement does not take this change for one made by
        // the screen and start another layout.
        item->FLastVisible = visible;
    }
}

void TVWCustomPanelTitre::PlacerControle(int32_t AX, int32_t ALargeur, TCtrlRef& AItem)
{
    QWidget* c = AItem.FCtrl;
    // A control keeps its own height up to that of the band and is centred: 20 in a band of 26
    // starts at y = 3. A separator leaves one pixel above and below.
    const int32_t h = AItem.TitleSep ? height() - 2 : std::min(height(), c->height());
    const int32_t y = std::max(0, (height() - h) / 2);
    c->setGeometry(AX, y, std::max(0, ALargeur), std::max(0, h));
    // The width is read back, not copied from ALargeur, because Qt may bound it by the control's
    // minimum or maximum size. A recorded width that differed from the real one would make every
    // paint lay the band out again.
    AItem.FLastWidth = c->width();
}

void TVWCustomPanelTitre::PositionnerControles()
{
    if (EnDestruction() || !parentWidget() || !FPositionnementRequis) return;
    FPositionneUneFois = true;
    const int32_t H = height();
    // 1. Standard buttons from the right end.
    int32_t droite = width() - FEspacement;
    // From 9 down to 1, so the highest number sits at the far right. In a band of 300 with buttons
    // 8 and 9 of width 20, button 9 goes to 275 and button 8 to 250; the last gap is then given
    // back, so the free span ends at 250.
    for (int32_t n = NombreBoutons; n >= 1; --n) {
        TVWBoutonTitre* b = Bouton(n);
        if (!b) continue;
        if (EstVisible(b)) {
            b->move(droite - b->width(), (H - b->height()) / 2);
            droite = b->x() - FEspacement;
        }
        b->FVisibleDernier = EstVisible(b);
    }
    // 2.
    droite += FEspacement;
    // The secondary level keeps this margin for the small square that Tracer paints there.
    int32_t gauche = FNiveauTitre == TypeTitre::TT_Secondaire ? 2 * FEspacement : 0;
    // 3. Expand button.
    if (FBoutonExpand) {
        gauche += FEspacement;
        FBoutonExpand->move(gauche, (H - FBoutonExpand->height()) / 2);
        gauche += FBoutonExpand->width() + FEspacement;
        // A pane placed by hand does not follow the band's height, so each layout puts it back
        // underneath.
        MAJVolet();
    }
    // 4. Title picture.
    if (FImageTitre) {
        if (gauche == 0) gauche = FEspacement;
        FImageTitre->setGeometry(gauche, 0, H, H);
        // In Qt right() is x + width - 1, hence the + 1 to get the first free pixel. The same
        // holds for the lists below.
        gauche = FImageTitre->geometry().right() + 1;
    }
    // 5. A control resized by the screen keeps its new width as preferred.
    for (TListeCtrlRef* liste : {&FListeGauche, &FListeDroite})
        for (const auto& item : *liste) {
            if (item->TitleSep || !item->FCtrl) continue;
            // FLastWidth holds what the layout itself gave, so a difference means the screen
            // resized the control. Without this comparison a width shrunk for lack of room would
            // become the preferred one and the control would not grow back. The centre list is
            // left out, as its widths are computed from the remainder.
            if (EstVisible(item->FCtrl) && item->FCtrl->width() != item->FLastWidth)
                item->FDefaultWidth = item->FCtrl->width();
            item->FLastVisible = EstVisible(item->FCtrl);
        }
    for (const auto& item : FListeCentre)
        if (!item->TitleSep && item->FCtrl) item->FLastVisible = EstVisible(item->FCtrl);
    // 6.
    MAJSeparateurs(FListeGauche);
    MAJSeparateurs(FListeDroite);
    MAJSeparateurs(FListeCentre);
    // Left empty unless the title is placed below, which stops both its painting and its hint.
    FRectTitre = TRect{};
    const bool commandes = FNiveauTitre == TypeTitre::TT_CommandesApplication;
    if (gauche >= droite && !commandes) {
        // 7. No room at all.
        for (TListeCtrlRef* liste : {&FListeGauche, &FListeDroite})
            for (const auto& item : *liste)
                if (item->FCtrl && EstVisible(item->FCtrl)) {
                    item->FCtrl->resize(0, item->FCtrl->height());
                    // Recording the zero keeps it from being taken as the screen's choice;
                    // FDefaultWidth is intact and serves again once there is room.
                    item->FLastWidth = 0;
                }
    } else if (gauche < droite) {
        // 8a.
        int32_t total = 0;
        for (TListeCtrlRef* liste : {&FListeGauche, &FListeDroite})
            for (const auto& item : *liste)
                if (item->FCtrl && EstVisible(item->FCtrl)) total += item->GetEspacement() + item->FDefaultWidth;
        // b.
        float facteur = 1.0F;
        // With 200 pixels free and 250 wanted the factor is 0.8, and a control preferring 100 gets
        // 80. The command band is not shrunk. Any factor below 1 also drops the title, which gives
        // way before the controls do.
        if (droite - gauche < total && !commandes) {
            facteur = static_cast<float>(droite - gauche) / static_cast<float>(total);
            total = static_cast<int32_t>(static_cast<float>(total) * facteur);
        }
        // c. The title.
        if (facteur == 1.0F && total < droite - gauche && ATitre()) {
            if (gauche == 0 || (FImageTitre && FImageTitre->width() > 0)) gauche += FEspacement;
            // The controls are served first and the title gets the rest: with 300 free and 180 for
            // the controls, a title of 150 is cut to 120, which is when TexteBulleTitre offers the
            // full text.
            const int32_t w = std::max(0, std::min(GetTailleTitre().cx, droite - gauche - total));
            FRectTitre = Rect(gauche, 0, gauche + w, H);
            gauche = FRectTitre.Right;
        }
        auto largeur = [facteur](const TCtrlRef& AItem) {
            // Image buttons keep their width whatever the factor, so the shrunk lists can still
            // need more than the span.
            if (dynamic_cast<TVWFlatBoutonImage*>(AItem.FCtrl.data())) return AItem.FDefaultWidth;
            return static_cast<int32_t>(static_cast<float>(AItem.FDefaultWidth) * facteur);
        };
        // d. Left list.
        for (const auto& item : FListeGauche) {
            if (!item->FCtrl || !EstVisible(item->FCtrl)) continue;
            PlacerControle(gauche + item->GetEspacement(), largeur(*item), *item);
            gauche = item->FCtrl->geometry().right() + 1;
        }
        // e. Right list, from the right end.
        for (const auto& item : FListeDroite) {
            if (!item->FCtrl || !EstVisible(item->FCtrl)) continue;
            const int32_t w = largeur(*item);
            // The first control added ends up rightmost. The bound at gauche keeps the right list
            // from starting before the end of the left one when the room is too short.
            droite = std::max(gauche, droite - w - item->GetEspacement());
            PlacerControle(droite, w, *item);
            droite = item->FCtrl->x();
        }
        // f. Centre list shares what is left.
        int32_t nbVisibles = 0, marges = 0;
        for (const auto& item : FListeCentre) {
            if (item->FCtrl && EstVisible(item->FCtrl)) ++nbVisibles;
            marges += 2 * item->GetEspacement();
        }
        if (droite - gauche > 0 && nbVisibles > 0) {
            // Centre controls share the remainder equally, whatever their preferred widths, with
            // their spacing on both sides. For 300 free and two controls of spacing 5, each gets
            // (300 - 20) / 2 = 140; they start at 5 and 155 from the left of the span.
            const int32_t w = (droite - gauche - marges) / nbVisibles;
            for (const auto& item : FListeCentre) {
                if (!item->FCtrl || !EstVisible(item->FCtrl)) continue;
                PlacerControle(gauche + item->GetEspacement(), w, *item);
                gauche = item->FCtrl->geometry().right() + 1 + item->GetEspacement();
            }
        }
    }
    // Comes after the placing because controls reduced to zero width are left out of the tab
    // order.
    AppliquerOrdreTabulation();
    FPositionnementRequis = false;
}

void TVWCustomPanelTitre::AppliquerOrdreTabulation()
{
    FOrdreTab.clear();
    auto ajouter = [this](QWidget* AControle, bool ASeparateur) {
        if (AControle && !ASeparateur && EstVisible(AControle) && AControle->width() > 0) FOrdreTab.append(AControle);
    };
    for (const auto& item : FListeGauche) ajouter(item->FCtrl, item->TitleSep);
    for (const auto& item : FListeCentre) ajouter(item->FCtrl, item->TitleSep);
    // The right list is stored from the right end inwards, so it is walked backwards to make Tab
    // go from left to right on screen.
    for (auto it = FListeDroite.rbegin(); it != FListeDroite.rend(); ++it) ajouter((*it)->FCtrl, (*it)->TitleSep);
    for (int32_t n = 1; n <= NombreBoutons; ++n) ajouter(Bouton(n), false);
    for (qsizetype i = 1; i < FOrdreTab.size(); ++i) QWidget::setTabOrder(FOrdreTab[i - 1], FOrdreTab[i]);
}

// Docked controls can be shown, hidden or resized without the band being told, so their state is
// compared with the last layout before each paint. The width of a hidden control is ignored until
// it is shown.
void TVWCustomPanelTitre::VerifierPositionnement()
{
    bool du = FPositionnementRequis;
    for (const TListeCtrlRef* liste : {&FListeGauche, &FListeDroite, &FListeCentre})
        for (const auto& item : *liste) {
            if (!item->FCtrl) continue;
            if (EstVisible(item->FCtrl) && item->FCtrl->width() != item->FLastWidth) du = true;
            if (EstVisible(item->FCtrl) != item->FLastVisible) du = true;
        }
    for (int32_t n = 1; n <= NombreBoutons; ++n)
        if (TVWBoutonTitre* b = Bouton(n); b && EstVisible(b) != b->FVisibleDernier) du = true;
    if (!du) return;
    // PositionnerControles returns at once when the flag is down, so a change detected here has to
    // raise it first.
    FPositionnementRequis = true;
    PositionnerControles();
    // Raised only for layouts triggered by painting, not for those made by resizeEvent or
    // ForcerPositionnement.
    if (OnCtrlPosUpdated) OnCtrlPosUpdated(this);
}

void TVWCustomPanelTitre::Tracer(TCanvas& ACanvas)
{
    if (!parentWidget()) return;
    // Has to precede the drawing, since it may move or empty the title rectangle used below.
    VerifierPositionnement();
    inherited::Tracer(ACanvas);   // the panel's colour
    if (ATitre() && !FRectTitre.IsEmpty()) {
        InitPolice(&ACanvas.Font, FStylePoliceTitre, FPolice.Size(), FCouleurPoliceTitre);
        // on a band of the skin's colour the dark mode's white may not read
        if (EstModeSombre()) ACanvas.Font.Color = CouleurLisibleSur(CouleurEffective(), ACanvas.Font.Color);
        ACanvas.Brush = {CouleurEffective(), TBrushStyle::bsSolid};
        ACanvas.SetBkMode(TBkMode::TRANSPARENT);
        TracerTexteDansRect(ACanvas, FRectTitre, Caption(), TAlignment::taLeftJustify,
                            TypeOptionsTexte{TypeOptionTexte::otUneLigne}, clNone);
    }
    if (FNiveauTitre == TypeTitre::TT_Secondaire) {
        ACanvas.Pen = {CouleurBordure(), 1, TPenStyle::psSolid};
        ACanvas.MoveTo(2, height() - 1);
        ACanvas.LineTo(width(), height() - 1);
        const int32_t s = ScaleValeurDPI(3, PPI());
        ACanvas.Pen = {clBlack, 1, TPenStyle::psSolid};
        ACanvas.Brush = {clBlack, TBrushStyle::bsSolid};
        // The square starts at x = 5 and is centred vertically, inside the margin the layout
        // leaves free on this level.
        ACanvas.Rectangle(Bounds(FEspacement, (height() - s) / 2, s, s));
    }
}

void TVWCustomPanelTitre::resizeEvent(QResizeEvent* AEvent)
{
    inherited::resizeEvent(AEvent);
    // A new size makes the positions stale even when nothing else asked for a layout, so the flag
    // is raised for the call below to act.
    FPositionnementRequis = true;
    PositionnerControles();
}

QString TVWCustomPanelTitre::TexteBulleTitre(const QPoint& APoint)
{
    if (!ATitre() || FRectTitre.IsEmpty() || !FRectTitre.Contains(TPoint{APoint.x(), APoint.y()})) return QString();
    // The title is cut when its rectangle is narrower than its measured width; at equal width it
    // is fully readable and needs no hint.
    if (FRectTitre.Width() >= GetTailleTitre().cx) return QString();
    return MarquerChaineHTML(
        Format(QStringLiteral("<div style=\"font-weight: bold\">%s</div>"), TexteVersHTML(Caption())), 0);
}

bool TVWCustomPanelTitre::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::ToolTip) {
        auto* aide = static_cast<QHelpEvent*>(AEvent);
        const QString texte = TexteBulleTitre(aide->pos());
        if (!texte.isEmpty()) {
            QToolTip::showText(aide->globalPos(), texte, this);
            // Handled here only when the title is cut under the pointer; otherwise the event goes
            // on to the base class, so the band's ordinary tooltip still works.
            return true;
        }
    }
    return inherited::event(AEvent);
}
